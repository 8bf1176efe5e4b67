/*
 * Places the speech bubble against a known camera and screen, so each expected corner can be
 * worked out in pixels, and follows a spoken line from its key to its text and its disappearance.
 * The fixture builds the canvas, the cloud and the texts first, wires them into the manager, and
 * only then runs a frame for its start-up. Placement tests move the cloud and read the bubble's
 * rectangle; timing tests start the speaking routine and step frames. Screen insets, time scale
 * and the manager's static state outlive a test, so they are put back on teardown.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/flow/BulleBDManager.h"
#include "tests/support/GameCoreTest.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::SceneObject;
using engine::Vector2;

// A 1280 x 720 screen seen by a camera 10 units high (72 pixels per unit, aspect 16/9), a 300 x 120 bubble on
// an unscaled canvas, the frog's cloud, and the texts ready with two lines.
class BulleBDTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        BulleBDManager::ResetForTests();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};

        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;

        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        SceneObject* bubble = SceneObject::Create("bulleBD", canvas);
        bubbleRect = bubble->AddComponent<engine::RectTransform>();
        // Anchors and pivot at the lower left make the bubble's position its lower-left corner,
        // which is what the expected values give.
        bubbleRect->SetAnchors({0, 0}, {0, 0});
        bubbleRect->SetPivot({0, 0});
        bubbleRect->SetSizeDelta({300, 120});
        SceneObject* text = SceneObject::Create("bulleBDTxt", bubble);
        text->AddComponent<engine::RectTransform>()->Stretch();

        texts = SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Kept from starting, so the two lines, the fallback text and the ready flag set below by
        // hand are what the bubble reads.
        texts->SetEnabled(false);
        texts->localizedText =
            std::map<std::string, std::string>{{"BULLE_BD_OLE", "Olé !"}, {"BULLE_BD_IT_HURTS", "Aïe !"}};
        texts->missingTextString = "???";
        texts->isReady = true;

        glidy = SceneObject::Create("nuageGlidy");
        bulle = SceneObject::Create("BulleBDManager")->AddComponent<BulleBDManager>();
        bulle->bulleBD = bubble;
        bulle->bulleBDTxt = text->AddComponent<engine::Text>();
        bulle->nuageGlidy = glidy;
        Frames(1);  // start-up; and the clock's first frame has no length
    }
    void TearDown() override {
        GameCoreTest::TearDown();
        BulleBDManager::ResetForTests();
        engine::Screen::safeInsets = {};
        // One test leaves the time scale at 0.
        engine::Time::timeScale = 1;
    }
    // Takes the key of a text, not the text. The routine's first step runs at once, so the bubble
    // can be checked without a frame in between.
    void Say(const std::string& key) { bulle->StartRoutine("SaySomething", bulle->SaySomething(key)); }
    bool BubbleShown() const { return bulle->bulleBD->activeSelf(); }
    void RunSeconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }

    SceneObject* canvas = nullptr;
    SceneObject* glidy = nullptr;
    engine::RectTransform* bubbleRect = nullptr;
    LocalizationManager* texts = nullptr;
    BulleBDManager* bulle = nullptr;
};

TEST_F(BulleBDTest, StartUpHidesTheBubbleThatThenFollowsTheCloud) {
    EXPECT_EQ(bulle->rt.get(), bubbleRect);
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(bulle->isDisplayed);
    // The cloud at (0, -2): the anchor is (-2.5, 0.5) x 16/9 away, at screen (320, 280).
    glidy->transform().SetPosition({0, -2, 0});
    Frames(1);
    EXPECT_NEAR(bubbleRect->screenRect().x, 320, 0.05f);
    EXPECT_NEAR(bubbleRect->screenRect().y, 280, 0.05f);
    glidy->transform().SetPosition({1, -2, 0});
    Frames(1);
    EXPECT_NEAR(bubbleRect->screenRect().x, 392, 0.05f);
}

// Each cloud position would put the bubble past at least one edge. For the left edge, x comes to
// 640 + (-6 - 4.444) x 72 = -112 and is clamped to 0, while y stays at 360 + 64 = 424.
TEST_F(BulleBDTest, BubbleIsClampedInsideTheSafeAreaAtEveryEdge) {
    struct Case {
        const char* what;
        engine::Vector4 insets;  // left, bottom, right, top
        bool scaledCanvas;       // drawn at 2/3: 200 x 80 pixels
        Vector2 cloud;
        Vector2 expected;  // lower-left corner, screen pixels
    };
    // Right and top limits subtract the bubble's size as drawn: 1280 - 300 = 980, with insets 1280
    // - 60 - 300 = 920, and at 2/3 scale 1280 - 200 = 1080. The scaled case must stay last,
    // because the scaler added for it is never removed.
    const Case cases[] = {
        {"left edge", {}, false, {-6, 0}, {0, 424}},
        {"right edge", {}, false, {12, 0}, {980, 424}},
        {"bottom edge", {}, false, {0, -8}, {320, 0}},
        {"top edge", {}, false, {0, 6}, {320, 600}},
        {"top-left corner", {}, false, {-6, 6}, {0, 600}},
        {"notch: top-left", {80, 30, 60, 20}, false, {-6, 6}, {80, 580}},
        {"notch: bottom-right", {80, 30, 60, 20}, false, {12, -8}, {920, 30}},
        {"scaled canvas: top-right", {}, true, {12, 6}, {1080, 640}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Screen::safeInsets = c.insets;
        if (c.scaledCanvas && !canvas->GetComponent<engine::CanvasScaler>()) {
            canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0;
            canvas->GetComponent<engine::Canvas>()->CheckScale();  // as the interface does every frame
        }
        glidy->transform().SetPosition({c.cloud.x, c.cloud.y, 0});
        // Called directly, so no frame has to pass between moving the cloud and reading the
        // rectangle.
        bulle->PlaceBubble();
        const engine::Rect r = bubbleRect->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.05f);
        EXPECT_NEAR(r.y, c.expected.y, 0.05f);
        const engine::Rect safe = engine::Screen::safeArea();
        EXPECT_GE(r.xMin(), safe.xMin() - 0.05f);
        EXPECT_GE(r.yMin(), safe.yMin() - 0.05f);
        EXPECT_LE(r.xMax(), safe.xMax() + 0.05f);
        EXPECT_LE(r.yMax(), safe.yMax() + 0.05f);
    }
}

TEST_F(BulleBDTest, ALineShowsForTwoSecondsOfRealTimeEvenDuringAPause) {
    Say("BULLE_BD_OLE");
    EXPECT_TRUE(BubbleShown());
    EXPECT_TRUE(bulle->isDisplayed);
    EXPECT_EQ(bulle->bulleBDTxt->text, "Olé !");
    // Stopping game time here shows that the two seconds are counted on the real clock: the bubble
    // is still there at 1.9 seconds and gone at 2.1.
    engine::Time::timeScale = 0;
    RunSeconds(1.9f);
    EXPECT_TRUE(BubbleShown());
    RunSeconds(0.2f);
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(bulle->isDisplayed);

    // A key with no entry shows the fallback text instead of leaving the old line.
    Say("BULLE_BD_UNKNOWN");
    EXPECT_EQ(bulle->bulleBDTxt->text, "???");
}

TEST_F(BulleBDTest, ASecondLineReplacesTheFirstAndEndsWithIt) {
    Say("BULLE_BD_OLE");
    RunSeconds(1);
    // The first routine is not cancelled and its clock is not restarted. It hides the bubble 2
    // seconds after the first line, here between 1.9 and 2.1, so the second line is seen for only
    // about one second. Its text stays in the hidden bubble.
    Say("BULLE_BD_IT_HURTS");
    EXPECT_EQ(bulle->bulleBDTxt->text, "Aïe !");
    RunSeconds(0.9f);
    EXPECT_TRUE(BubbleShown());
    RunSeconds(0.2f);  // past the first line's end: the second is cut short
    EXPECT_FALSE(BubbleShown());
    EXPECT_FALSE(bulle->isDisplayed);
    EXPECT_EQ(bulle->bulleBDTxt->text, "Aïe !");
}

}  // namespace
}  // namespace Korvane::Tessalon::test
