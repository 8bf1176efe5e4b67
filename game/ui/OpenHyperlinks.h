#pragma once
// Makes the links of a rich-text block light up under the pointer and open when clicked, while the menus'
// information panel is shown. Only web addresses open.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class OpenHyperlinks : public engine::Cloneable<OpenHyperlinks>, public engine::PointerHandler {
public:
    bool doesColorChangeOnHover = true;
    engine::Color hoverColor{0.23529412f, 0.47058824f, 1, 1};
    // The panel that must be shown for the links to work (the menus' information panel); when unset, the
    // block's own object stands for it.
    engine::Ref<engine::SceneObject> uiInfoPanel;

    engine::Ref<engine::Text> pText;  // the rich-text block on this object
    engine::Ref<engine::Canvas> pCanvas;
    engine::Ref<engine::Camera> pCamera;  // interface canvases draw as screen overlays: always none
    int pCurrentLink = -1;
    // Saved colours of the highlighted link: per character, its four vertices.
    std::vector<std::vector<engine::Color>> pOriginalVertexColors;
    bool isInitialized = false;

    bool isLinkHighlighted() const { return pCurrentLink != -1; }
    // Colours each visible character of a link with f(character index within the link, vertex index) and returns
    // the colours it had. Empty before start-up has finished.
    using VertexColorFunction = std::function<engine::Color(int charIndex, int vertexIndex)>;
    std::vector<std::vector<engine::Color>> SetLinkToColor(int linkIndex, const VertexColorFunction& colorFor);

    void Start() override;
    void LateUpdate() override;

    bool WantsPress(engine::Vector2 screenPoint) override;
    bool WantsHover() const override { return false; }
    void OnPointerClick(const engine::PointerEventData& d) override;

private:
    engine::Routine StartUp();
    bool PanelShown() const;
    // The link under the pointer when the pointer is inside the block, else -1.
    int LinkUnderPointer() const;
    void RestoreColors();
};

}  // namespace Korvane::Tessalon
