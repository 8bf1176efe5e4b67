// Moving through the world tour with a controller: area to area, into the open buy sub-panel, up to the close button.
#include "WorldTourFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/WorldTourSceneBuilder.h"

namespace Korvane::Tessalon::tourtest {
namespace {

// Uses the panel made and wired by the scene builder in place of the bare one, so the moves are
// tested on the game's own arrangement of areas, sub-panels and close button.
class WorldTourNavigationTest : public WorldTourTest {
protected:
    WorldTourScene tour;
    // The next move to hand to the event system; zero means no input.
    engine::Vector2 direction;
    void BuildPanel() override {
        engine::SceneObject* canvas = engine::SceneObject::Create("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        tour = WorldTourSceneBuilder::Build(canvas);
        WorldTourSceneBuilder::Wire(tour, *selector);
        selector->uiBtnCurrentWorldTour = Make<engine::Button>("uiBtnCurrentWorldTour", nullptr);
        // Reading the direction clears it, so one Move is one step even if more frames follow.
        engine::EventSystem::current()->navigateDirection = [this] {
            engine::Vector2 d = direction;
            direction = {};
            return d;
        };
        // Submit and cancel are held off so that moving the focus is the only input in these
        // tests.
        engine::EventSystem::current()->submitPressed = [] { return false; };
        engine::EventSystem::current()->cancelPressed = [] { return false; };
    }
    void Move(engine::Vector2 d) {
        direction = d;
        Frames(1);
    }
};

TEST_F(WorldTourNavigationTest, AControllerMovesBetweenAreasIntoTheBuySubPanelAndBack) {
    // Areas 1 and 2 are open, the boss of area 2 is beaten and the wallet holds 150 stars, which
    // together make area 3 the one that can be bought.
    StartWith("11000000", "01000000", 150);
    tour.uiSelectLevelPanel->SetActive(true);
    selector->OnSelectLevelPanelEnable();  // area 3 can be bought: its unlock button has the focus
    Frames(2);
    LevelSelector::LevelRefs three = At(LevelEnum::Level03);
    ASSERT_EQ(Focused(), (*three.unlock)->sceneObject());
    // A positive y is up: the cancel button lies below the unlock button, and the area's own
    // button above both.
    Move({0, -1});
    EXPECT_EQ(Focused(), (*three.cancel)->sceneObject());
    Move({0, 1});
    EXPECT_EQ(Focused(), (*three.unlock)->sceneObject());
    Move({0, 1});
    EXPECT_EQ(Focused(), (*three.select)->sceneObject());
    Move({0, -1});
    EXPECT_EQ(Focused(), (*three.unlock)->sceneObject()) << "down from the area goes into its open sub-panel";
    Move({1, 0});
    EXPECT_EQ(Focused(), (*At(LevelEnum::Level04).select)->sceneObject());
    Move({0, -1});
    EXPECT_EQ(Focused(), (*At(LevelEnum::Level04).select)->sceneObject()) << "no sub-panel open there";
    Move({0, 1});
    EXPECT_EQ(Focused(), tour.uiBtnCloseSelectLevelPanel->sceneObject());
    // Area 4 is where the focus left from, so a fixed way down, for instance to area 1, would fail
    // here.
    Move({0, -1});
    EXPECT_EQ(Focused(), (*At(LevelEnum::Level04).select)->sceneObject()) << "back to the area it came from";
}

}  // namespace
}  // namespace Korvane::Tessalon::tourtest
