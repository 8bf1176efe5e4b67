#pragma once
// A text panel the player folds and unfolds with a caret button; unfolded, it can grow with its text.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class TwoSizedPanel : public engine::Cloneable<TwoSizedPanel> {
public:
    int heightMin = 60;
    int heightMax = 200;  // follows the text when dynamicHeightMax
    bool isMax = false;   // true while unfolded
    bool dynamicHeightMax = false;

    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::Button> uiToMinOrMaxButton;  // the first button among the panel's children
    engine::Ref<engine::Image> toMinOrToMaxImage;    // the image of that button's first child
    std::shared_ptr<engine::Sprite> toMinSprite;     // "caret-top", shown while unfolded
    std::shared_ptr<engine::Sprite> toMaxSprite;     // "caret-bottom", shown while folded
    engine::Ref<engine::Text> text;                  // the first text among the panel's children
    bool isInitialized = false;
    bool m_ShuttingDown = false;

    void uiToMinOrMaxButton_onClick();
    void SetToMinSize();
    void SetToMaxSize();
    void SetCorrectImage();

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_ShuttingDown = true; }
    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine StartUp();
    void FindButtonAndImage();
    void BindClick();
    void SetHeight(int height);
    bool clickBound_ = false;
};

}  // namespace Korvane::Tessalon
