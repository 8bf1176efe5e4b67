/*
 * Checks the small interface components by their state, without comparing pixels. Each test builds
 * a few objects by hand, runs frames, presses a button or moves the mouse, then reads the
 * component's fields. TwoSizedPanelTest loads its carets from a small bundle written to a
 * temporary folder, so it must wait for the loading. OpenHyperlinksTest marks the texts as ready
 * by hand and has web addresses recorded instead of opened. Both change settings shared by the
 * process and put them back in TearDown.
 */
#include <chrono>
#include <filesystem>
#include <thread>

#include "UiTestFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/remap/ControlMapper.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/base/Helpers.h"
#include "game/resources/LocalizedText.h"
#include "game/ui/DataTag.h"
#include "game/ui/OpenHyperlinks.h"
#include "game/ui/TwoSizedPanel.h"
#include "game/ui/UiTextFinder.h"
#include "tests/engine/assets/BundleWriter.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

TEST_F(UiTest, DataTagStringsStartEmptyAndTravelWithCopies) {
    SceneObject* obj = SceneObject::Create("uiBtnOKBuyLevel");
    auto* tag = obj->AddComponent<DataTag>();
    for (const std::string* v : {&tag->value1, &tag->value2, &tag->value3, &tag->value4, &tag->value5})
        EXPECT_TRUE(v->empty());
    tag->value1 = "Level03";
    tag->value5 = "five";
    // The values were set on the source object before the copy, so finding them here shows that
    // they travel with it.
    auto* copy = engine::Scene::Instantiate(obj)->GetComponent<DataTag>();
    EXPECT_EQ(copy->value1, "Level03");
    EXPECT_EQ(copy->value5, "five");
}

// A panel 300 wide holding a wrapped text and a caret button with its image, over a data folder whose ui bundle
// has the two carets.
class TwoSizedPanelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dataDir = testbundles::TempDir("TwoSizedPanel");
        // The data path and the bundle are in place before AssetsLoadingHelper is created, and so
        // before any frame can start loading.
        engine::Application::SetDataPath(dataDir.string());
        testbundles::BundleWriter()
            .Manifest(R"({"bundle": "uibundle", "assets": {
                "caret-top": {"kind": "image", "file": "top.png"},
                "caret-bottom": {"kind": "image", "file": "bottom.png"}}})")
            .File("top.png", testbundles::MakeSolidPng(4, 4, 0xff0000ff), true)
            .File("bottom.png", testbundles::MakeSolidPng(4, 4, 0x00ff00ff), true)
            .Write((dataDir / "uibundle").string());
        SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
        canvas = MakeCanvas();
        panelObj = SceneObject::Create("uiInfoTextPanel", canvas);
        // 60 is also the folded height set below, so the panel starts out folded.
        panelObj->AddComponent<RectTransform>()->SetSizeDelta({300, 60});
        SceneObject* textObj = SceneObject::Create("Text", panelObj);
        textObj->AddComponent<RectTransform>()->Stretch();
        text = textObj->AddComponent<engine::Text>();
        text->fontSize = 20;
        button = Helpers::CreateUIButton("uiBtnCaret", "", 30, 30, true);
        button->sceneObject()->SetParent(panelObj, false);
        SceneObject* caret = SceneObject::Create("Caret", button->sceneObject());
        caret->AddComponent<RectTransform>();
        caretImg = caret->AddComponent<engine::Image>();
        // Added after the text, button and caret exist: none of them is assigned to the panel,
        // which has to find them itself during start-up.
        panel = panelObj->AddComponent<TwoSizedPanel>();
        panel->heightMin = 60;
        panel->heightMax = 150;
    }
    void TearDown() override {
        // The scene is dropped first, so the objects that use the bundle are gone before its
        // folder is deleted.
        UiTest::TearDown();
        engine::Application::SetDataPath("");
        std::filesystem::remove_all(dataDir);
    }
    bool RunUntilInitialised() {
        // Simulated frames pass faster than real time, so the short sleep gives the loading some
        // real time to finish. The wait lasts at least 0.6 s (3000 x 200 microseconds) before it
        // gives up, and then returns false.
        for (int i = 0; i < 3000 && !panel->isInitialized; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return panel->isInitialized;
    }
    // The height the panel has now, as opposed to heightMax, which is only the height it would
    // unfold to.
    float Height() { return panelObj->GetComponent<RectTransform>()->rect().height; }

    std::filesystem::path dataDir;
    SceneObject* canvas = nullptr;
    SceneObject* panelObj = nullptr;
    engine::Text* text = nullptr;
    engine::Button* button = nullptr;
    engine::Image* caretImg = nullptr;
    TwoSizedPanel* panel = nullptr;
};

TEST_F(TwoSizedPanelTest, CaretButtonFoldsAndUnfoldsAndSwapsTheCaret) {
    ASSERT_TRUE(RunUntilInitialised());
    // Both must be real sprites, or the picture comparisons below could succeed by matching two
    // empty pointers.
    ASSERT_NE(panel->toMinSprite, nullptr);
    ASSERT_NE(panel->toMaxSprite, nullptr);
    EXPECT_EQ(panel->uiToMinOrMaxButton.get(), button);
    EXPECT_EQ(panel->toMinOrToMaxImage.get(), caretImg);
    EXPECT_EQ(panel->text.get(), text);

    button->Press();
    EXPECT_TRUE(panel->isMax);
    EXPECT_FLOAT_EQ(Height(), 150);
    EXPECT_FLOAT_EQ(panelObj->GetComponent<RectTransform>()->rect().width, 300) << "the width stays";
    // The caret shows what the next press will do: an unfolded panel carries the sprite for
    // folding, and a folded one the sprite for unfolding.
    EXPECT_EQ(caretImg->sprite, panel->toMinSprite) << "unfolded shows caret-top";
    button->Press();
    EXPECT_FALSE(panel->isMax);
    EXPECT_FLOAT_EQ(Height(), 60);
    EXPECT_EQ(caretImg->sprite, panel->toMaxSprite);

    // Folding a hidden panel shows it again.
    panelObj->SetActive(false);
    panel->SetToMaxSize();
    EXPECT_TRUE(panelObj->activeSelf());
}

TEST_F(TwoSizedPanelTest, CaretFoundLateStillTogglesOncePerClick) {
    // Removed before any frame has run, so start-up finds the button but no caret and must still
    // complete.
    engine::Scene::DestroyImmediate(caretImg->sceneObject());
    ASSERT_TRUE(RunUntilInitialised());
    EXPECT_FALSE(panel->toMinOrToMaxImage);
    SceneObject* caret = SceneObject::Create("Caret", button->sceneObject());
    caret->AddComponent<RectTransform>();
    caretImg = caret->AddComponent<engine::Image>();
    panel->SetCorrectImage();  // finds the image now
    EXPECT_EQ(panel->toMinOrToMaxImage.get(), caretImg);
    // If the late look-up had connected the button a second time, one press would toggle twice and
    // leave isMax false.
    button->Press();
    EXPECT_TRUE(panel->isMax) << "one click, one change";
}

TEST_F(TwoSizedPanelTest, DynamicHeightFollowsTheTextWithinItsLimits) {
    // From here heightMax is computed from the text, and the fixture's 150 no longer counts.
    panel->dynamicHeightMax = true;
    ASSERT_TRUE(RunUntilInitialised());

    text->text = "One line";
    Frames(1);
    float oneLine = text->preferredSize().y;
    // Makes sure the case is a real one: text plus the margin of 20 is below 60, so the 60 that
    // follows comes from the lower limit.
    ASSERT_LT(oneLine + 20, 60);
    EXPECT_EQ(panel->heightMax, 60) << "never below the folded height";

    text->text = "1\n2\n3\n4";
    Frames(1);
    // The fraction is dropped before the margin is added: a preferred height of 88.6 would give 88
    // + 20 = 108.
    int expected = int(text->preferredSize().y) + 20;
    // The two assertions keep the value strictly between the limits, so that neither 60 nor 200
    // can be mistaken for it.
    ASSERT_GT(expected, 60);
    ASSERT_LT(expected, 200);
    EXPECT_EQ(panel->heightMax, expected);
    EXPECT_FLOAT_EQ(Height(), 60) << "a folded panel keeps its height";

    // Sixty line breaks make 61 lines, far taller than the upper limit of 200.
    text->text = std::string(60, '\n') + "end";
    Frames(1);
    EXPECT_EQ(panel->heightMax, 200);
    button->Press();
    EXPECT_FLOAT_EQ(Height(), 200) << "unfolding uses the latest value";

    // The same text as before must give the same height, this time applied to the panel itself
    // without another press.
    text->text = "1\n2\n3\n4";
    Frames(1);
    EXPECT_FLOAT_EQ(Height(), float(expected)) << "an unfolded panel follows at once";

    panel->m_ShuttingDown = true;
    // A short text would normally bring heightMax down to 60, so an unchanged value shows that the
    // update was skipped.
    text->text = "short";
    Frames(1);
    EXPECT_EQ(panel->heightMax, expected) << "inert while shutting down";
}

// A rich-text block with two links on a shown information panel, texts ready.
class OpenHyperlinksTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* texts = SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
        // Disabled before any frame runs, so that start-up cannot replace the state set by hand
        // here.
        texts->SetEnabled(false);  // no loading: the tables are simply ready
        texts->isReady = true;
        // Puts an empty table in place: the texts count as ready although no key has a
        // translation.
        texts->localizedText.emplace();
        // The list of opened addresses is shared by the process, so it is emptied here and again
        // in TearDown.
        engine::Application::recordUrlsOnly = true;
        engine::Application::openedUrls.clear();
        canvas = MakeCanvas();
        MakeEventSystem();
        infoPanel = SceneObject::Create("uiInfoPanel", canvas);
        infoPanel->AddComponent<RectTransform>()->Stretch();
        SceneObject* block = SceneObject::Create("uiInfoText", infoPanel);
        auto* rt = block->AddComponent<RectTransform>();
        // Wide enough for the text to stay on a single line, which PointOnLink relies on when it
        // scans only the middle row.
        rt->SetSizeDelta({1800, 100});
        text = block->AddComponent<engine::Text>();
        text->fontSize = 40;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = Color::black();
        text->text =
            "Home <link=\"https://korvane.example\">SITE</link> and <link=\"file:///etc/passwd\">FILE</link> end";
        links = block->AddComponent<OpenHyperlinks>();
        // Set before the first frame, so the component has its panel when it starts up.
        links->uiInfoPanel = infoPanel;
        Frames(1);
    }
    void TearDown() override {
        engine::Application::recordUrlsOnly = false;
        engine::Application::openedUrls.clear();
        UiTest::TearDown();
    }
    // The screen point at the middle of a link: scanned along the block's middle row.
    Vector2 PointOnLink(int index) {
        engine::Rect r = text->rectTransform()->screenRect();
        // Steps of two pixels find the left edge of the link, and the returned point lies 10
        // pixels further in, clear of the edge. Each link has four letters at size 40, which is
        // wider than that.
        for (float x = r.x; x < r.xMax(); x += 2)
            if (text->FindLinkIndex({x, r.center().y}) == index) return {x + 10, r.center().y};
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and the origin returned.
        ADD_FAILURE() << "no link " << index;
        return {};
    }
    // Reads only the link's first character, and the index must be that of an existing link.
    Color LinkColor(int index) { return text->GetCharacterColor(text->linkInfo()[size_t(index)].firstCharacterIndex); }

    SceneObject* canvas = nullptr;
    SceneObject* infoPanel = nullptr;
    engine::Text* text = nullptr;
    OpenHyperlinks* links = nullptr;
};

TEST_F(OpenHyperlinksTest, HoverRecoloursOneLinkAtATimeAndRestoresTheOther) {
    ASSERT_TRUE(links->isInitialized);
    ASSERT_EQ(text->linkInfo().size(), 2u);
    // Counts the visible letters of SITE; the tags around them are not characters.
    EXPECT_EQ(text->linkInfo()[0].characterCount, 4);
    // This is (60, 120, 255) on the 0 to 255 scale.
    const Color hover{0.23529412f, 0.47058824f, 1, 1};

    Mouse(PointOnLink(0));
    EXPECT_EQ(links->pCurrentLink, 0);
    EXPECT_TRUE(links->isLinkHighlighted());
    EXPECT_EQ(LinkColor(0), hover);
    // One saved colour for each of the link's four characters, kept so that they can be restored
    // when the pointer leaves.
    EXPECT_EQ(links->pOriginalVertexColors.size(), 4u);

    // The pointer goes straight from one link to the other, so the first must be restored and the
    // second coloured in the same frame.
    Mouse(PointOnLink(1));
    EXPECT_EQ(links->pCurrentLink, 1);
    EXPECT_EQ(LinkColor(0), Color::black()) << "the first link got its colours back";
    EXPECT_EQ(LinkColor(1), hover);

    Mouse({5, 5});  // outside the block
    EXPECT_FALSE(links->isLinkHighlighted());
    EXPECT_EQ(LinkColor(1), Color::black());
    EXPECT_TRUE(links->pOriginalVertexColors.empty());

    // With recolouring off, the link under the pointer is still tracked and only its colour is
    // left alone.
    links->doesColorChangeOnHover = false;
    Mouse(PointOnLink(0));
    EXPECT_EQ(links->pCurrentLink, 0);
    EXPECT_EQ(LinkColor(0), Color::black());
}

TEST_F(OpenHyperlinksTest, OnlyWebLinksOpenAndOnlyWhileTheInfoPanelIsShown) {
    struct Case {
        const char* what;
        int link;  // -1: a point off every link
        bool panelShown;
        std::vector<std::string> opened;
    } cases[] = {{"web link", 0, true, {"https://korvane.example"}},
                 {"file link", 1, true, {}},
                 {"off the links", -1, true, {}},
                 {"panel hidden", 0, false, {}}};
    for (const Case& c : cases) {
        engine::Application::openedUrls.clear();
        Vector2 p = c.link >= 0 ? PointOnLink(c.link) : text->rectTransform()->screenRect().center();
        // Canvas units equal pixels at this window size, so the block reaches 50 above its centre.
        // 45 stays inside it, while the centred line of size 40 text ends well below.
        if (c.link < 0) p.y += 45;  // inside the block, above the line of text
        // A hidden panel hides the block too; the link must still be refused by the panel test, so the block is
        // moved out first and left shown.
        if (!c.panelShown) {
            // This case has to stay last, since neither the block's parent nor the panel's
            // visibility is put back afterwards.
            text->sceneObject()->SetParent(canvas, false);
            infoPanel->SetActive(false);
        }
        // Capturing covers both the press and the release, so it does not matter which of them
        // logs the refusal.
        engine::Log::StartCapture();
        // Press and release at the same point make one click. The exact comparison of the list
        // also shows that the two frames together open the address only once.
        Mouse(p, 1);
        Mouse(p, -1);
        auto logged = engine::Log::StopCapture();
        EXPECT_EQ(engine::Application::openedUrls, c.opened) << c.what;
        if (c.link == 1) {
            bool refused = false;
            for (auto& l : logged) refused |= l.text.find("file:///etc/passwd") != std::string::npos;
            EXPECT_TRUE(refused) << "a refused link is logged";
        }
    }
}

TEST_F(UiTest, CanvasInteractableManagerFreezesTheMenuWhileRemappingIsOpen) {
    SceneObject* canvas = MakeCanvas();
    MakeEventSystem();
    SceneObject* menu = SceneObject::Create("uiMenu", canvas);
    menu->AddComponent<RectTransform>()->Stretch();
    auto* group = menu->AddComponent<engine::CanvasGroup>();
    SceneObject* mapperObj = SceneObject::Create("controlmapper", canvas);
    mapperObj->AddComponent<RectTransform>()->Stretch();
    auto* mapper = mapperObj->AddComponent<engine::ControlMapper>();
    auto* manager = SceneObject::Create("CanvasInteractableManager")->AddComponent<CanvasInteractableManager>();
    EXPECT_EQ(CanvasInteractableManager::Instance(), manager);

    // Runs with both of the manager's references empty, which must neither fail nor touch the
    // group.
    Frames(1);
    EXPECT_TRUE(group->interactable) << "no remapping screen set: left alone";
    manager->canvasMenu = group;
    manager->controlMapper = mapper;
    mapper->Open();
    // The manager is not called directly; a frame is run after each Open and Close so that it can
    // pick up the change.
    Frames(1);
    EXPECT_FALSE(group->interactable);
    mapper->Close();
    Frames(1);
    EXPECT_TRUE(group->interactable);
}

TEST_F(UiTest, LocalizedTextSetsAnInterfaceText) {
    RegisterUiTextFinder();
    RegisterUiTextFinder();  // twice is harmless
    auto* texts = SceneObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    texts->SetEnabled(false);
    // The table must be created before the entry below is written, because the optional holds
    // nothing until then.
    texts->localizedText.emplace();
    (*texts->localizedText)["BTN_OK"] = "D'accord";
    texts->isReady = true;
    SceneObject* obj = SceneObject::Create("uiBtnOKText");
    obj->AddComponent<RectTransform>();
    auto* text = obj->AddComponent<engine::Text>();
    // The key is set before the first frame, so it is there when the component first looks up its
    // text.
    obj->AddComponent<LocalizedText>()->key = "BTN_OK";
    Frames(2);
    EXPECT_EQ(text->text, "D'accord");
}

TEST_F(UiTest, LoadingScreenDrivesItsSliderAndHandle) {
    SceneObject* canvas = MakeCanvas();
    auto* screen = SceneObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    // Update is called by hand throughout, and no frames run, so the frame counts set below stay
    // as they are.
    screen->SetEnabled(false);  // no start-up: the bar is driven by hand
    SceneObject* sliderObj = SceneObject::Create("loadingSlider", canvas);
    sliderObj->AddComponent<RectTransform>();
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    SceneObject* handle = SceneObject::Create("handleImg", sliderObj);
    handle->AddComponent<RectTransform>();
    auto* img = handle->AddComponent<engine::Image>();
    screen->loadingSlider = slider;
    screen->handleImg = img;
    // Two blank sprites are enough, as only the pointers are compared.
    screen->imgjump = std::make_shared<engine::Sprite>();
    screen->imgnojump = std::make_shared<engine::Sprite>();

    screen->barMaximum = 112;
    // isInitialized is still false here, so the bar must follow its value before start-up has
    // finished.
    screen->barValue = 30;
    engine::Time::frameCount = 1;
    screen->Update();
    EXPECT_FLOAT_EQ(slider->minValue(), 0);
    EXPECT_FLOAT_EQ(slider->maxValue(), 112);
    EXPECT_FLOAT_EQ(slider->value(), 30);
    EXPECT_EQ(img->sprite, screen->imgnojump);

    // 500 is far beyond the maximum of 112, and the slider has to stop at 112.
    screen->barValue = 500;
    screen->isInitialized = true;
    engine::Time::frameCount = 40;
    screen->Update();
    EXPECT_FLOAT_EQ(slider->value(), 112) << "reports past the total leave the bar full";
    EXPECT_EQ(img->sprite, screen->imgjump);
    EXPECT_TRUE(img->enabled());

    screen->imgnojump = nullptr;  // failed to load: the handle hides in that phase
    // Frame 80 falls in the same phase as frame 1, which uses imgnojump. That sprite is now empty,
    // so the image is switched off rather than drawn without a picture.
    engine::Time::frameCount = 80;
    screen->Update();
    EXPECT_EQ(img->sprite, nullptr);
    EXPECT_FALSE(img->enabled());
}

}  // namespace
}  // namespace Korvane::Tessalon::test
