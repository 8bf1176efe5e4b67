#pragma once
// The controls panel of the in-level canvas and the button pictures of every prompt. The panel shows a gamepad
// drawn like the player's own, each bound element carrying its action's name on a callout, lit while pressed;
// without a pad it shows the keyboard-and-mouse table instead. The builder also places the controls diagram's
// two managers (the screen component and the prompts' manager) and hands them every prompt image of the game.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ControlMapper;
class GridLayoutGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Korvane::Tessalon {

struct ArsenalScene;
struct StuffScene;
struct HudScene;
struct MenuScene;
struct WorldTourScene;
class ControlsSummary;
class FitInParent;

class ControlsPanelBuilder {
public:
    // Builds the panel, hidden, on the in-level canvas (root), fills the panel's references of the hud, adds the
    // in-level pad hints and places the diagram's managers.
    static void Build(HudScene& hud, engine::SceneObject* root);
    // Gives the prompts' manager the prompt images of the menu's panels, the arsenal and the world tour (adding
    // those the panels lack) and the remapping screen.
    static void WirePrompts(const MenuScene& menu, const ArsenalScene& arsenal, const WorldTourScene& tour,
                            const StuffScene& stuff, engine::ControlMapper* mapper);
    // The actions with their keyboard-and-mouse bindings (and pad bindings when asked) in a grid of rows.
    static ControlsSummary* BuildTable(engine::SceneObject* parent, bool withPadColumn);

    // Lays the panel out for the screen's shape (wide: the callouts beside the diagram; tall: a narrower, taller
    // card), and stacks each side's callouts in the order of their elements, joined to them by a line.
    class PanelLayout : public engine::Cloneable<PanelLayout> {
    public:
        struct Callout {
            engine::Ref<engine::SceneObject> holder;    // shown by its widget while it has a label
            engine::Ref<engine::SceneObject> lineRoot;  // its line and dot, on the diagram: shown with it
            engine::Ref<engine::RectTransform> box, line, dot;
            engine::Ref<engine::Text> text;
            engine::Vector2 at;                        // the point it names, diagram units
            engine::Ref<engine::RectTransform> group;  // the movable group the point belongs to, if any
            bool right = false;                        // its column
            float radius = 0;                          // the line stops this far from the point (the element's edge)
        };
        engine::Ref<engine::RectTransform> card, body, padArea, keysArea, diagram, bottomRow, remapButton, chord;
        engine::Ref<FitInParent> fit;
        engine::Ref<engine::SceneObject> noPadPanel;  // the table shows instead of the diagram: a taller card
        std::vector<engine::Ref<engine::GridLayoutGroup>> tables;
        std::vector<Callout> callouts;

        static constexpr engine::Vector2 kWideCard{1400, 860}, kTallCard{880, 1500};
        static constexpr float kTallCardWithPad = 1120;
        bool tall() const { return tall_; }
        void Apply();
        void LateUpdate() override { Apply(); }
        void OnCloned(const engine::CloneMap& map) override;

    private:
        void PlaceCallouts(float scale, engine::Vector2 origin, float columnWidth, float areaHalfHeight);
        bool tall_ = false, table_ = false;
        bool applied_ = false;
    };

    // The in-level hints for a pad: how to aim and, while the aim is held, the slash, the leap and the bomb types,
    // and the d-pad beside the bonuses. Shown only while a pad is the controller in use and a level is on screen.
    class PadHints : public engine::Cloneable<PadHints> {
    public:
        engine::Ref<engine::SceneObject> bar;                // the in-level top bar: the hints show with it
        engine::Ref<engine::SceneObject> aim, aiming, dpad;  // the two hint strips and the d-pad hint
        // A strip shows only with all its pictures: a pad without one for a button hints nothing wrong.
        std::vector<engine::Ref<engine::Image>> aimPictures, aimingPictures;
        void LateUpdate() override;
        void OnCloned(const engine::CloneMap& map) override;
    };
};

}  // namespace Korvane::Tessalon
