/*
 * Drives sliders and toggles through whole frames on a headless 192 x 108 canvas and checks the
 * values, pictures and callbacks that result. Helpers build the widgets from plain rectangles, and
 * one of them feeds a frame of pointer input at a time. The steps of a test share their widgets,
 * so an expectation often depends on the state left by the steps before it.
 */
#include "UiFixture.h"
#include "engine/core/Frame.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAutomation.h"

namespace engine::test {
namespace {

class Widgets : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A reference equal to the screen makes the scale factor 1 instead of the fixture's 0.1,
        // so the positions below are canvas units and pixels alike. The base SetUp must run first
        // because it creates the scaler.
        scaler->referenceResolution = {float(width), float(height)};
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // A 100-wide slider centred on the canvas (x 46..146) with a fill area and a handle area of its size.
    Slider* MakeSlider() {
        auto* rt = Rt("Slider", {0, 0}, {100, 20});
        rt->sceneObject()->AddComponent<Image>();
        auto* area = Rt("Fill Area", {}, {}, rt->sceneObject());
        area->Stretch();
        auto* fill = Rt("Fill", {}, {}, area->sceneObject());
        fill->SetSizeDelta({0, 0});
        auto* handleArea = Rt("Handle Area", {}, {}, rt->sceneObject());
        handleArea->Stretch();
        auto* handle = Rt("Handle", {}, {10, 0}, handleArea->sceneObject());
        auto* s = rt->sceneObject()->AddComponent<Slider>();
        s->fillRect = fill;
        s->handleRect = handle;
        s->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return s;
    }
    // Runs one frame. A positive press pushes the left button and a negative one releases it; zero
    // leaves it as it was, so a move after a press is a drag.
    void Mouse(Vector2 p, int press = 0) {
        Input::BeginFrame();
        Input::SetMousePosition(p);
        if (press > 0) Input::SetMouseButton(0, true);
        if (press < 0) Input::SetMouseButton(0, false);
        Frame::Run();
    }
    std::vector<float> changes;
};

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider* s = MakeSlider();
    s->SetMinValue(0);
    s->SetMaxValue(10);
    struct Case {
        bool whole;
        float set, expected;
    } cases[] = {{false, 3.3f, 3.3f}, {false, -2, 0},  {false, 12, 10},
                 {true, 3.4f, 3},     {true, 3.6f, 4}, {true, 99, 10}};
    for (auto& c : cases) {
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.set << (c.whole ? " whole" : "");
    }
    changes.clear();
    s->SetValue(10);  // unchanged
    s->SetValueWithoutNotify(5);
    EXPECT_TRUE(changes.empty());
    // The silent 5 lies above the new maximum, so it is clamped to 4, and that single change is
    // notified.
    s->SetMaxValue(4);  // the value follows a smaller range
    EXPECT_FLOAT_EQ(s->value(), 4);
    EXPECT_EQ(changes, std::vector<float>{4});
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
}

TEST_F(Widgets, SliderFollowsThePointerAndPlacesFillAndHandle) {
    Slider* s = MakeSlider();
    s->SetMaxValue(10);
    s->SetWholeNumbers(true);
    // The value is the share of the 100-wide track times the range: 32 gives 3.2, rounded to 3.
    // Later x 400 lies past the track's end at 146 and is held at 10.
    Mouse({46 + 32, 54}, 1);  // 32 % along the track
    EXPECT_FLOAT_EQ(s->value(), 3);
    Mouse({46 + 80, 54});  // dragging (past the threshold)
    EXPECT_FLOAT_EQ(s->value(), 8);
    Mouse({400, 54});
    EXPECT_FLOAT_EQ(s->value(), 10);
    Mouse({400, 54}, -1);
    s->SetValue(5);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax().x, 0.5f);
    EXPECT_NEAR(s->handleRect->screenRect().center().x, 96, 1e-3f);

    // The arrows step whole numbers; up and down are left to navigation.
    Input::BeginFrame();
    Input::SetKey(Keys::Right, true);
    Frame::Run();
    EXPECT_FLOAT_EQ(s->value(), 6);
    EXPECT_FALSE(s->OnMove({0, 1}));

    s->direction = Slider::Direction::RightToLeft;
    // Counted from the right, 20 % from the left end is 80 % of the range, hence 8.
    Mouse({46 + 20, 54}, 1);
    EXPECT_FLOAT_EQ(s->value(), 8);
}

TEST_F(Widgets, TogglesFlipTheirGraphicAndGroupsKeepOneOn) {
    auto make = [&](const char* name, Vector2 pos) {
        auto* rt = Rt(name, pos, {20, 20});
        rt->sceneObject()->AddComponent<Image>();
        auto* check = Rt("Check", {}, {10, 10}, rt->sceneObject())->sceneObject()->AddComponent<Image>();
        auto* t = rt->sceneObject()->AddComponent<Toggle>();
        t->graphic = check;
        return t;
    };
    Toggle* a = make("A", {-30, 0});
    Toggle* b = make("B", {30, 0});
    std::vector<bool> seen;
    a->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // A's centre is at 96 - 30 = 66; the click takes two frames, one to press and one to release.
    Mouse({66, 54}, 1);
    Mouse({66, 54}, -1);
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(a->graphic->color.a, 1.0f);
    ClickUiElement(a->sceneObject());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(a->graphic->color.a, 0.0f);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    auto* group = canvasObj->AddComponent<ToggleGroup>();
    a->group = group;
    b->group = group;
    a->SetIsOn(true);
    ClickUiElement(b->sceneObject());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    ClickUiElement(b->sceneObject());  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    ClickUiElement(b->sceneObject());
    EXPECT_FALSE(b->isOn());
}

}  // namespace
}  // namespace engine::test
