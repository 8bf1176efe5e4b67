#pragma once
// The interface's look, shared by the menu and the in-level screens: colours
// per role, fonts, the pictures of the ui and sprites bundles, and factories
// for the pieces every panel is made of (rectangles, pictures, texts, buttons,
// modal cards). Sizes are canvas units of the 1920 x 1080 reference.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class EventSystem;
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
    // Colours by role; buttons and bars are drawn in greys and tinted with these.
    static constexpr engine::Color outline{0.122f, 0.145f, 0.2f, 1};    // #1f2533, every dark line
    static constexpr engine::Color play{0.33f, 0.84f, 0.38f, 1};        // green: resume, start, next
    static constexpr engine::Color info{0.27f, 0.66f, 0.98f, 1};        // blue: info, options, neutral
    static constexpr engine::Color shop{1.0f, 0.64f, 0.16f, 1};         // orange: arsenal, stars
    static constexpr engine::Color danger{0.98f, 0.36f, 0.34f, 1};      // red: quit, erase, close
    static constexpr engine::Color style{0.70f, 0.48f, 1.0f, 1};        // purple: customisation, maker
    static constexpr engine::Color gold{1.0f, 0.82f, 0.23f, 1};         // titles, star counts
    static constexpr engine::Color ink{0.16f, 0.19f, 0.26f, 1};         // body text on cream cards
    static constexpr engine::Color hudBar{0.20f, 0.25f, 0.40f, 0.92f};  // the in-level top bar
    static constexpr engine::Color dim{0.05f, 0.07f, 0.14f, 0.62f};     // behind a modal card
    static constexpr engine::Color shadow{0.0f, 0.02f, 0.08f, 0.45f};

    static constexpr const char* titleFont = "Bangers";  // titles, buttons, big numbers
    static constexpr const char* bodyFont = "";          // the default font: longer texts
    static constexpr float minTouch = 96;                // smallest button side

    // Opens the ui and sprites bundles of the data folder once and keeps their
    // pictures by name.
    static void LoadPictures();
    // A picture of either bundle; the interface's rounded rectangle when neither
    // has it (never null).
    static std::shared_ptr<engine::Sprite> Picture(const std::string& name);
    // The same, or null when no bundle has it (for pictures that are better
    // missing than replaced).
    static std::shared_ptr<engine::Sprite> PictureOrNull(const std::string& name);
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

    // The ring around the control a pad or the keys have selected: the game's
    // dark line around a bright band, so it reads on the sky, the cream cards
    // and every button colour.
    static void ApplyFocusStyle(engine::EventSystem* events);

    // A full-screen canvas at the reference resolution with a safe-area child;
    // returns the child.
    static engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder, engine::SceneObject** root);

    // Keeps a rectangle on the screen's safe area (insets in pixels become canvas
    // units).
    class SafeArea : public engine::Cloneable<SafeArea> {
    public:
        void Apply();
        void LateUpdate() override { Apply(); }
        void Awake() override { Apply(); }

    private:
        engine::Vector4 lastInsets_{-1, -1, -1, -1};
        float lastScale_ = -1;
        int lastW_ = -1, lastH_ = -1;
    };

private:
    static std::map<std::string, std::shared_ptr<engine::Sprite>>& pictures();
};

}  // namespace Korvane::Tessalon
