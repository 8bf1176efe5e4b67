#pragma once
// The factory of the pieces every panel is made of (rectangles, pictures, texts, buttons, modal cards, scroll views,
// canvases), built from the Helpers operations' pieces in the look of SceneTheme with the pictures of
// ScenePictures. Sizes are canvas units of the 1920 x 1080 reference.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Scrollbar;
class ScrollRect;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

class SceneStyle {
public:
    // Lets LocalizedText reach the engine's interface texts (registered once).
    static void RegisterTextFinder();

    // Named points of a parent, for anchors and pivots.
    struct Anchor {
        static constexpr engine::Vector2 bottomLeft{0, 0}, bottom{0.5f, 0}, bottomRight{1, 0};
        static constexpr engine::Vector2 left{0, 0.5f}, centre{0.5f, 0.5f}, right{1, 0.5f};
        static constexpr engine::Vector2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
    };
    // Where a rectangle sits in its parent, field by field: a point anchor (anchor) or the anchors of its two
    // corners (anchorMin, anchorMax), its pivot, its position from the anchors and its size (a stretched rectangle's
    // size is what it adds to the stretch). Fields left out keep the parent's centre.
    struct Box {
        std::optional<engine::Vector2> anchor;
        engine::Vector2 anchorMin = Anchor::centre;
        engine::Vector2 anchorMax = Anchor::centre;
        engine::Vector2 pivot = Anchor::centre;
        engine::Vector2 position{};
        engine::Vector2 size{};
    };
    static engine::RectTransform* Rect(const std::string& name, engine::SceneObject* parent, const Box& box);
    // Fills the parent, inset by a margin.
    static engine::RectTransform* Fill(const std::string& name, engine::SceneObject* parent, float inset = 0);

    static engine::Image* AddImage(engine::SceneObject* obj, const std::string& picture,
                                   engine::Color color = engine::Color::white(), bool sliced = false);
    // A picture child that does not take the pointer (icons, decorations): a square of `side` centred at
    // `position` from `anchor`.
    struct IconSpec {
        std::string picture;
        engine::Vector2 anchor = Anchor::centre;
        engine::Vector2 position{};
        float side = 0;
    };
    static engine::Image* Icon(const std::string& name, engine::SceneObject* parent, const IconSpec& icon);
    // A soft shadow under a rectangle: its first child. A parent's own picture is
    // drawn before its children, so whatever casts a shadow carries its picture
    // on a "Skin" child made after it.
    static void DropShadow(engine::SceneObject* obj, float spread = 18, engine::Vector2 offset = {0, -12});

    static engine::Image* Skin(engine::SceneObject* obj, const std::string& picture,
                               engine::Color color = engine::Color::white(), bool sliced = false);

    // A text filling its object; key: a text-table key set through LocalizedText ("" for texts set by code).
    struct TextSpec {
        std::string key;
        std::string font;  // "" for the body font
        int size = 0;
        engine::Color color = engine::Color::white();
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
        std::string initial;
    };
    static engine::Text* AddText(engine::SceneObject* obj, const TextSpec& text);
    // A label in the title font with a dark copy behind it (the copy is named after the label + suffix).
    struct LabelSpec {
        std::string key;
        int size = 0;
        engine::Color color = engine::Color::white();
        std::string shadowSuffix = "Shadow";
        engine::Vector2 shadowOffset{0, -6};
        std::string initial;
    };
    static engine::Text* ShadowedLabel(const std::string& name, engine::SceneObject* parent, const LabelSpec& label);

    struct ButtonParts {
        engine::SceneObject* obj = nullptr;
        engine::Button* button = nullptr;
        engine::Image* skin = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* label = nullptr;
    };
    // A pill button tinted by role: an icon on the left (optional) and a label in the title font, centred at
    // `position` from `anchor`.
    struct PillSpec {
        engine::Vector2 anchor = Anchor::centre;
        engine::Vector2 position{};
        engine::Vector2 size{};
        engine::Color role = engine::Color::white();
        std::string label;  // a text key
        std::string icon;
        int fontSize = 52;
    };
    static ButtonParts PillButton(const std::string& name, engine::SceneObject* parent, const PillSpec& pill);
    // A round button holding one icon.
    struct RoundSpec {
        engine::Vector2 anchor = Anchor::centre;
        engine::Vector2 position{};
        float side = 0;
        engine::Color role = engine::Color::white();
        std::string icon;
    };
    static ButtonParts RoundButton(const std::string& name, engine::SceneObject* parent, const RoundSpec& round);
    // A large tile centred at `position`: a big icon above a title and a line of details.
    struct TileSpec {
        engine::Vector2 position{};
        engine::Vector2 size{};
        engine::Color role = engine::Color::white();
        std::string icon;
        std::string title;    // a text key
        std::string details;  // a text key, "" for none
    };
    static ButtonParts Tile(const std::string& name, engine::SceneObject* parent, const TileSpec& tile);

    struct Modal {
        engine::SceneObject* root = nullptr;  // the panel: a dimmed screen that catches stray touches
        engine::SceneObject* card = nullptr;  // the rounded card, centred in the safe area
        engine::SceneObject* body = nullptr;  // the card's inside, below the title
    };
    // A modal panel with a title ribbon; the close button is added by the caller.
    struct ModalSpec {
        engine::Vector2 cardSize{};
        std::string title;  // a text key
        engine::Color titleColor = engine::Color::white();
    };
    static Modal ModalPanel(const std::string& name, engine::SceneObject* parent, const ModalSpec& modal);
    // The round red close button at the card's top-right corner.
    static ButtonParts CloseButton(const std::string& name, const Modal& modal);
    // A scroll view on `view`: `content` moves inside `viewport` along one axis, kept in step with a scrollbar
    // drawn on `barRect` (its track and handle pictures; a vertical bar runs bottom to top).
    struct ScrollParts {
        engine::Scrollbar* bar = nullptr;
        engine::ScrollRect* scroll = nullptr;
    };
    struct ScrollSpec {
        engine::RectTransform* viewport = nullptr;
        engine::RectTransform* content = nullptr;
        engine::RectTransform* barRect = nullptr;
        bool horizontal = false;
        std::string trackPicture, handlePicture;
        engine::Color handleColor = engine::Color::white();
        float handleInset = 0;
    };
    static ScrollParts ScrollView(engine::SceneObject* view, const ScrollSpec& scroll);
    // An empty picture slot for a controller prompt, shown by the prompt code
    // when a gamepad is in use.
    static engine::Image* PromptSlot(const std::string& name, engine::SceneObject* button);

    // A full-screen canvas at the reference resolution with a safe-area child;
    // returns the child.
    static engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder, engine::SceneObject** root);
};

}  // namespace Korvane::Tessalon
