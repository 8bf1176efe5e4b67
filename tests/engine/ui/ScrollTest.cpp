#include "UiFixture.h"
#include "engine/core/Frame.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace engine::test {
namespace {

// A 100 x 50 view at the centre (y 29..79) over a 100 x 200 content whose top starts at the view's top.
class Scrolling : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scaler->referenceResolution = {float(width), float(height)};
        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* view = Rt("View", {0, 0}, {100, 50});
        view->sceneObject()->AddComponent<Image>();
        view->sceneObject()->AddComponent<Mask>();
        content = Rt("Content", {}, {0, 200}, view->sceneObject());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto* item = Rt("Item", {0, -25}, {80, 20}, content->sceneObject());
        item->sceneObject()->AddComponent<Image>();
        item->sceneObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        scroll = view->sceneObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
    }
    void Mouse(Vector2 p, int press = 0) {
        Input::BeginFrame();
        Input::SetMousePosition(p);
        if (press > 0) Input::SetMouseButton(0, true);
        if (press < 0) Input::SetMouseButton(0, false);
        Frame::Run();
    }
    // Press at y0, move to y1 in steps, release there.
    void Drag(float y0, float y1) {
        Mouse({96, y0}, 1);
        for (int i = 1; i <= 5; ++i) Mouse({96, y0 + (y1 - y0) * i / 5.0f});
        Mouse({96, y1}, -1);
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(Scrolling, ClampedStopsAtBothEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // showing the top
    Drag(60, 40);                                           // pulling down at the top: nothing moves
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    Drag(35, 75);  // up by 40 in steps of 8, less the two steps taken before the drag passed its threshold
    EXPECT_NEAR(content->anchoredPosition().y, 24, 1e-3f);
    EXPECT_EQ(clicks, 0);  // a drag that started on the button is no click
    for (int i = 0; i < 6; ++i) Drag(30, 78);
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->anchoredPosition().y, 75, 1e-3f);

    // The wheel scrolls while the pointer is over the view: towards the top for a positive step.
    Input::BeginFrame();
    Input::SetMousePosition({96, 54});
    Input::AddWheel(1);
    Frame::Run();
    EXPECT_NEAR(content->anchoredPosition().y, 75 - scroll->scrollSensitivity, 1e-3f);
}

TEST_F(Scrolling, ElasticOvershootsThenSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Mouse({96, 40}, 1);
    for (int i = 1; i <= 4; ++i) Mouse({96, 40 - 8.0f * i});
    EXPECT_LT(content->anchoredPosition().y, -5);  // pulled past the top, at half speed
    EXPECT_GT(content->anchoredPosition().y, -16);
    Mouse({96, 8}, -1);
    for (int i = 0; i < 60; ++i) Mouse({96, 8});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(Scrolling, ScrollbarFollowsAndDrivesTheContent) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    auto* barRt = Rt("Bar", {60, 0}, {10, 50});
    barRt->sceneObject()->AddComponent<Image>();
    auto* area = Rt("Sliding Area", {}, {}, barRt->sceneObject());
    area->Stretch();
    auto* handle = Rt("Handle", {}, {}, area->sceneObject());
    handle->SetSizeDelta({0, 0});
    auto* bar = barRt->sceneObject()->AddComponent<Scrollbar>();
    bar->handleRect = handle;
    bar->direction = Scrollbar::Direction::BottomToTop;
    scroll->verticalScrollbar = bar;
    Mouse({5, 5});
    EXPECT_NEAR(bar->size(), 0.25f, 1e-4f);
    EXPECT_NEAR(bar->value(), 1, 1e-4f);
    EXPECT_NEAR(handle->screenRect().yMax(), 79, 1e-3f);
    bar->SetValue(0);
    Mouse({5, 5});
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    EXPECT_NEAR(handle->screenRect().yMin(), 29, 1e-3f);
}

}  // namespace
}  // namespace engine::test
