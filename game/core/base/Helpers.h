#pragma once
// Small geometry and utility functions shared by the whole game.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/base/ScrollViewElementsEnum.h"

namespace engine {
class Button;
class Camera;
class Component;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

// How a built scroll view scrolls.
enum class ScrollViewMode : int32_t { vertical = 0, horizontal = 1, verticalAndHorizontal = 2 };
// What a text does with a line wider than its rectangle, and with lines below it.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Helpers {
public:
    // Screen pixels (origin bottom left) to world; the 3D form keeps the input's z, the 2D form converts at depth 0.
    static engine::Vector3 ScreenToWorldPosition2D(engine::Vector3 screenposition);
    static engine::Vector2 ScreenToWorldPosition2D(engine::Vector2 screenposition);
    static engine::Vector3 WorldToScreenPosition2D(engine::Vector3 worldposition);
    static engine::Vector2 WorldToScreenPosition2D(engine::Vector2 worldposition);

    // Planar distance: z is ignored.
    static float Distance2D(engine::Vector3 position, engine::Vector3 target);
    static float Distance2D(engine::Vector3 position, engine::Vector2 target);
    static float Distance2D(engine::Vector2 position, engine::Vector3 target);
    static float Distance2D(engine::Vector2 position, engine::Vector2 target);

    // The camera's view rendered once at 240 x 320 (portrait) or 320 x 240, as RGB PNG bytes; empty on failure.
    static std::vector<uint8_t> TakeScreenshot(bool portrait);

    template <class T>
    static T* GetOrAddComponent(engine::SceneObject* obj) {
        if (T* found = obj->GetComponent<T>()) return found;
        return obj->AddComponent<T>();
    }

    // The main camera, searched for once and again only when the kept one is gone; null when there is none.
    static engine::Camera* MainCamera();

    // True when the mouse, or any current touch, is over an interface element that takes the pointer.
    static bool IsPointerOverGameObject();
    // Normal, highlighted and selected colours become `color`; the rest of the colour set stays.
    static void ChangeButtonColor(engine::Button* button, engine::Color color);

    // Interface construction. Each call makes one new object, unparented, for the caller to place.
    // The engine's built-in interface pictures and fonts, by exact name; found names are remembered.
    static std::shared_ptr<engine::Sprite> GetDefaultVexelUISpriteByName(const std::string& name);
    // The font name when a font of that name exists, else empty (a text with no font uses the default).
    static std::string GetDefaultVexelUIFontByName(const std::string& name);
    // A sliced panel that catches clicks.
    static engine::SceneObject* CreateUIPanel(const std::string& name, const std::string& backgroundName,
                                              float opacite);
    // A decorative panel, placed: it lets clicks through to what lies beneath.
    static engine::SceneObject* CreateUIPanel(engine::Vector3 position, engine::Vector2 sizeDelta,
                                              engine::Vector2 minAnchor, engine::Vector2 maxAnchor,
                                              engine::Vector2 pivot, const std::string& name,
                                              const std::string& backgroundName, float opacite);
    static engine::SceneObject* CreateUIImage(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                              bool preserveAspect, engine::Image::Type type,
                                              float pixelPerUnitMultiplier);
    // Black text stretched over its parent.
    static engine::SceneObject* CreateUIText(const std::string& name, const std::string& text,
                                             const std::string& fontName, engine::TextAnchor position, int size,
                                             HorizontalWrapMode horizontalWrap, VerticalWrapMode verticalWrap);
    static engine::Button* CreateUIButton(const std::string& name, const std::string& text, float width, float height,
                                          bool interactable);
    // content -> its RectTransform, scrollrect -> the ScrollRect, the two scrollbars -> their Scrollbar.
    static std::map<ScrollViewElementsEnum, engine::Component*> CreateUIScrollView(ScrollViewMode scrollViewMode,
                                                                                   const std::string& name);
    static engine::SceneObject* CreateUIScrollviewViewport(ScrollViewMode scrollViewMode, float contentsize);
    // Null for a mode that has no single direction.
    static engine::Scrollbar* CreateUISCrollbar(ScrollViewMode scrollViewMode, bool interactable, float value);
    static engine::SceneObject* CreateUIScrollbarHandle(ScrollViewMode scrollViewMode);
    static engine::SceneObject* CreateUIScrollbarSlidingArea();

    // The pieces the operations above are made of. The scene's styled widgets are built from them too, so the game
    // has one interface factory.
    // A new interface object with its rectangle, scale 1, under parent (none: unparented).
    static engine::SceneObject* CreateUIObject(const std::string& name, engine::SceneObject* parent = nullptr);
    static engine::Image* AddUIImage(engine::SceneObject* obj, std::shared_ptr<engine::Sprite> sprite,
                                     engine::Image::Type type, engine::Color color, bool raycastTarget);
    // The text's content, font, alignment and colour; the rest keeps the text's defaults.
    static engine::Text* AddUIText(engine::SceneObject* obj, const std::string& text, const std::string& font,
                                   engine::TextAnchor alignment, engine::Color color);
    // A scrollbar on its track object, moving handle and tinting handleImage.
    static engine::Scrollbar* AddUIScrollbar(engine::SceneObject* track, engine::RectTransform* handle,
                                             engine::Image* handleImage, bool horizontal);

    // Caches of the lookups above; they live for the whole run and only grow.
    static inline std::map<std::string, std::shared_ptr<engine::Sprite>> defaultVexelUISprites;
    static inline std::map<std::string, std::string> defaultVexelUIFonts;

private:
    static inline engine::Ref<engine::Camera> mainCamera_;
    static inline bool warnedNoCamera_ = false;
};

}  // namespace Korvane::Tessalon
