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

}  // namespace
}  // namespace engine::test
