#include "UiFixture.h"
#include "engine/core/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine::test {
namespace {

// Four buttons:      C (40, 30)
//          A (-40, 0)    B (40, 0)       E (90, 4)
//          D (-40, -30)
class Navigating : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        a = Make("A", {-40, 0});
        b = Make("B", {40, 0});
        c = Make("C", {40, 30});
        d = Make("D", {-40, -30});
        e = Make("E", {90, 4});
    }
    Button* Make(const char* name, Vector2 pos) {
        auto* rt = Rt(name, pos, {20, 10});
        rt->sceneObject()->AddComponent<Image>();
        auto* btn = rt->sceneObject()->AddComponent<Button>();
        btn->onClick.AddListener([this, name] { clicked.push_back(name); });
        return btn;
    }
    void Tap(KeyCode k) {
        Input::BeginFrame();
        Input::SetKey(k, true);
        Frame::Run();
        Input::BeginFrame();
        Input::SetKey(k, false);
        Frame::Run();
    }
    std::string Selected() {
        SceneObject* s = events->currentSelectedGameObject();
        return s ? s->name() : "";
    }
    EventSystem* events = nullptr;
    Button *a, *b, *c, *d, *e;
    std::vector<std::string> clicked;
};

TEST_F(Navigating, AutomaticPicksTheNearestInTheDirection) {
    EXPECT_EQ(a->FindSelectableOnRight(), b);
    EXPECT_EQ(b->FindSelectableOnUp(), c);
    EXPECT_EQ(b->FindSelectableOnRight(), e);
    EXPECT_EQ(a->FindSelectableOnDown(), d);
    EXPECT_EQ(d->FindSelectableOnLeft(), nullptr);
    b->SetInteractable(false);  // skipped: C, nearer than E though less straight ahead
    EXPECT_EQ(a->FindSelectableOnRight(), c);
}

TEST_F(Navigating, AControlUnderAPanelDrawnAboveIsNotReached) {
    // A later sibling over B and C, as a modal's dim over the menu would be.
    Rt("Panel", {40, 15}, {40, 50})->sceneObject()->AddComponent<Image>();
    EXPECT_EQ(a->FindSelectableOnRight(), e);
    EXPECT_EQ(d->FindSelectableOnUp(), a);
}

TEST_F(Navigating, ExplicitAndNoneOverrideGeometry) {
    a->navigation.mode = Navigation::Mode::Explicit;
    a->navigation.selectOnRight = c;
    EXPECT_EQ(a->FindSelectableOnRight(), c);
    EXPECT_EQ(a->FindSelectableOnDown(), nullptr);
    c->navigation.mode = Navigation::Mode::None;  // neither moves nor is reached automatically
    EXPECT_EQ(c->FindSelectableOnDown(), nullptr);
    EXPECT_EQ(b->FindSelectableOnUp(), nullptr);
}

TEST_F(Navigating, KeysMoveTheSelectionSubmitAndCancel) {
    events->firstSelectedGameObject = a->sceneObject();
    Tap(Keys::Right);  // nothing selected yet: the first one
    EXPECT_EQ(Selected(), "A");
    Tap(Keys::Right);
    EXPECT_EQ(Selected(), "B");
    Tap(Keys::Up);
    EXPECT_EQ(Selected(), "C");
    Tap(Keys::Return);
    EXPECT_EQ(clicked, std::vector<std::string>{"C"});
    int cancels = 0;
    events->onCancel.AddListener([&] { ++cancels; });
    Tap(Keys::Escape);
    EXPECT_EQ(cancels, 1);

    // The input module's hooks replace the keyboard.
    Vector2 dir{0, -1};
    bool submit = false;
    events->navigateDirection = [&] { return std::exchange(dir, Vector2{}); };
    events->submitPressed = [&] { return std::exchange(submit, false); };
    Frame::Run();
    EXPECT_EQ(Selected(), "B");
    Tap(Keys::Up);  // the keyboard is no longer read
    EXPECT_EQ(Selected(), "B");
    submit = true;
    Frame::Run();
    EXPECT_EQ(clicked.back(), "B");

    // Selection by code; a hidden selection is dropped.
    d->Select();
    EXPECT_EQ(Selected(), "D");
    d->sceneObject()->SetActive(false);
    EXPECT_EQ(Selected(), "");
}

// A ring 2 to 6 pixels outside the selected control: blue edges around a green band.
class FocusRing : public Navigating {
protected:
    void SetUp() override {
        Navigating::SetUp();
        events->firstSelectedGameObject = a->sceneObject();
        events->focusStyle = {Color::green(), Color(0, 0, 1), 2, 4, 1, 0, 1};
    }
    // Whether the ring's band shows just right of a control centred at canvas x (all controls sit on y 0).
    bool RingRightOf(float x) {
        Draw();
        return Near(Pixel(int(96 + x + 10 + 4), 54), Color::green());
    }
    void MoveMouse(Vector2 p) {
        Input::BeginFrame();
        Input::SetMousePosition(p);
        Frame::Run();
    }
};

TEST_F(FocusRing, FollowsTheSelectionWhileKeysSteerIt) {
    Draw();
    EXPECT_FALSE(RingRightOf(-40)) << "nothing selected";
    a->Select();
    EXPECT_FALSE(RingRightOf(-40)) << "selected by code before any key: no ring";
    Tap(Keys::Right);
    EXPECT_EQ(Selected(), "B");
    EXPECT_TRUE(RingRightOf(40));
    EXPECT_FALSE(RingRightOf(-40));
    a->Select();  // a handler moving the selection keeps the ring on
    EXPECT_TRUE(RingRightOf(-40));
    EXPECT_FALSE(RingRightOf(40));
}

TEST_F(FocusRing, HidesAfterAPressOrAMouseThatTravels) {
    MoveMouse({136, 54});  // resting on B
    Tap(Keys::Right);
    ASSERT_TRUE(RingRightOf(-40));
    // A click on B, without moving, selects it without a ring.
    Input::BeginFrame();
    Input::SetMouseButton(0, true);
    Frame::Run();
    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    Frame::Run();
    EXPECT_EQ(Selected(), "B");
    EXPECT_FALSE(RingRightOf(40));

    Tap(Keys::Left);
    EXPECT_EQ(Selected(), "A");
    ASSERT_TRUE(RingRightOf(-40));
    MoveMouse({140, 55});  // a jitter is not a choice of the mouse
    EXPECT_TRUE(RingRightOf(-40));
    MoveMouse({140, 75});
    EXPECT_FALSE(RingRightOf(-40));
    EXPECT_EQ(Selected(), "A");

    // A finger's touch hides it too; the pad's submit brings it back.
    Tap(Keys::Return);
    ASSERT_TRUE(RingRightOf(-40));
    Input::BeginFrame();
    Input::SetTouch(1, {56, 54}, TouchPhase::Began);
    Frame::Run();
    EXPECT_EQ(Selected(), "A");
    EXPECT_FALSE(RingRightOf(-40));
    Input::BeginFrame();
    Input::SetTouch(1, {56, 54}, TouchPhase::Ended);
    Frame::Run();
}

}  // namespace
}  // namespace engine::test
