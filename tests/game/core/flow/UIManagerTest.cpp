/*
 * Exercises the menus, level bars, sliding messages, sprite limits, start-up and web links that
 * UIManager runs together with Deroulement. The main fixture builds the scene by hand; a test then
 * sets the state of the flow object, calls a UIManager method or a button handler, and reads back
 * which objects are shown, where the message panel stands and what is selected. Timed behaviour is
 * checked by stepping whole frames, so the frame counts belong to the expectations. Screen size,
 * time scale, volume, loading callbacks and URL settings are global state, which has to be put
 * back after use. The web link tests have a smaller fixture that needs only a temporary folder.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/resources/LoadingProgress.h"
#include "tests/support/GameCoreTest.h"

namespace Korvane::Tessalon::test {
namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

// Searches for the needle as a substring of each captured line, so a test can check for a tag or
// part of a message without fixing the whole text.
bool Logged(const std::vector<engine::Log::Line>& lines, const std::string& needle) {
    for (const auto& line : lines)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

// The sprite has a name but no texture. That is enough for the icon tests, which compare either
// the name or the pointer itself.
std::shared_ptr<engine::Sprite> Named(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// A 1280 x 720 screen, a camera 10 units high, an event system, a canvas holding every reference of the menus
// and the level bars, and the game flow with its own start-up off.
class UIManagerTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::Screen::safeInsets = {};
        reports = 0;
        // Adds up the units passed on each call, so `reports` is a total of units and not a number
        // of calls.
        LoadingProgress::sink = [this](int units) { reports += units; };
        // The callback reads `screenReady` each time it is asked, so a test can change the field
        // between frames and have the waiting start-up see it.
        LoadingProgress::screenInitialized = [this] { return screenReady; };

        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetLocalPosition({0, 0, -10});
        // A half height of 5 gives 10 world units over 720 pixels, that is 72 pixels per unit. The
        // sprite limit test divides by this 72, so a change of screen height or camera size has to
        // be carried over there.
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;
        events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        flow = SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
        flow->SetEnabled(false);
        ui = SceneObject::Create("UIManager")->AddComponent<UIManager>();

        ui->uiMenuPanel = Panel("uiMenuPanel");
        ui->titleLayout = Panel("titleLayout");
        ui->uiBtnReprendre = Btn("uiBtnReprendre", ui->uiMenuPanel.get());
        ui->uiBtnCurrentWorldTour = Btn("uiBtnCurrentWorldTour", ui->uiMenuPanel.get());
        ui->uiBtnKorvane = Btn("uiBtnKorvane", ui->uiMenuPanel.get());
        ui->uiBtnReprendreIcone = Img("uiBtnReprendreIcone", ui->uiBtnReprendre->sceneObject());
        ui->uiNbTotalEtoilesPanel = Panel("uiNbTotalEtoilesPanel");
        // The loop goes over the addresses of the references so that it can assign each one. The
        // panels all get the same name, so they can be told apart only through their references.
        for (auto* p :
             {&ui->uiInfoPanel, &ui->uiGameModesPanel, &ui->uiOptionsPanel, &ui->uiTutorialSelectionPanel,
              &ui->uiArsenalPanel, &ui->uiSelectLevelPanel, &ui->uiStuffCategoriesPanel, &ui->uiStuffListPanel,
              &ui->uiConfirmEquipStuffPanel, &ui->uiConfirmWipeDataPanel, &ui->uiWipeDataPanel, &ui->uiGamePadPanel})
            *p = Panel("subPanel");
        ui->soundIcon = Img("soundIcon", ui->uiOptionsPanel.get());

        ui->uiBarPanel = Panel("uiBarPanel");
        ui->uiBarNiveauPanel = Panel("uiBarNiveauPanel", ui->uiBarPanel.get());
        ui->uiBarScorePanel = Panel("uiBarScorePanel", ui->uiBarPanel.get());
        ui->uiBarModeIconImage = Img("uiBarModeIconImage", ui->uiBarNiveauPanel.get());
        SceneObject* slider = Panel("uiProgressionSlider", ui->uiBarPanel.get());
        ui->uiProgressionSlider = slider->AddComponent<engine::Slider>();
        ui->uiBtnControlMapMentionInUIBar = Btn("uiBtnControlMapMentionInUIBar", ui->uiBarPanel.get());
        ui->uiBonusBarPanel = Panel("uiBonusBarPanel");
        ui->uiArmesBarPanel = Panel("uiArmesBarPanel");
        ui->barreDeVieContainer = Panel("barreDeVieContainer");
        ui->barreDeFureurContainer = Panel("barreDeFureurContainer");
        ui->uiBtnReloadTraining = Btn("uiBtnReloadTraining");
        ui->uiBtnStopTraining = Btn("uiBtnStopTraining");
        ui->uiBtnTrainingMessagePanel = Panel("uiBtnTrainingMessagePanel");
        ui->uiBtnTrainingPreviousStep = Btn("uiBtnTrainingPreviousStep", ui->uiBtnTrainingMessagePanel.get());
        ui->uiBtnTrainingNextStep = Btn("uiBtnTrainingNextStep", ui->uiBtnTrainingMessagePanel.get());

        // Message texts, buttons and star panels are descendants of this panel. As `Shown` looks
        // at the whole parent chain, none of them counts as shown while the message panel is
        // inactive.
        SceneObject* message = Panel("uiMessagePanel");
        message->AddComponent<engine::Image>();
        ui->uiMessagePanel = message;
        ui->uiMessagePanelRectTransform = message->GetComponent<engine::RectTransform>();
        ui->uiTxtMessage = Txt("uiTxtMessage", message);
        ui->uiTxtMessage_surligne = Txt("uiTxtMessage_surligne", message);
        // The parent of the three end-of-level buttons is not given to UIManager; it only adds a
        // level to the hierarchy that has to be active for the buttons to show.
        SceneObject* buttons = Panel("uiEndLevelButtons", message);
        ui->uiBtnNextOrReload = Btn("uiBtnNextOrReload", buttons);
        ui->uiTxtBtnNextOrReload = Txt("uiTxtBtnNextOrReload", ui->uiBtnNextOrReload->sceneObject());
        ui->btnNextOrReloadIcon = Img("btnNextOrReloadIcon", ui->uiBtnNextOrReload->sceneObject());
        ui->uiBtnEndStageSelectLevel = Btn("uiBtnEndStageSelectLevel", buttons);
        ui->uiBtnEndLevelArsenal = Btn("uiBtnEndLevelArsenal", buttons);
        ui->uiScoreStarsPanel = Panel("uiScoreStarsPanel", message);
        ui->uiAdditionalStarsPanel = Panel("uiAdditionalStarsPanel", message);
        ui->bossStarsX3 = Panel("bossStarsX3", message);
        // Hidden at the start, so a test that finds the message shown knows that the code under
        // test activated it.
        message->SetActive(false);

        // Each icon is a separate object with its own name, so a test that finds the wrong picture
        // can tell which one was chosen.
        ui->soundOnSprite = Named("soundon");
        ui->soundOffSprite = Named("soundoff");
        ui->nextIcon = Named("chevron-right");
        ui->reloadLevelIcon = Named("reload-level");
        ui->trainingIcon = Named("training-icon");
        ui->tutorialIcon = Named("tutorial-icon");
        ui->globeIcon = Named("globe");
    }
    // The two loading callbacks capture `this`, so they must be cleared before the fixture is
    // destroyed, or a later call would reach a dead object. Insets, time scale and volume are
    // global and would otherwise carry over into the next test.
    void TearDown() override {
        GameCoreTest::TearDown();
        LoadingProgress::sink = nullptr;
        LoadingProgress::screenInitialized = nullptr;
        engine::Screen::safeInsets = {};
        engine::Time::timeScale = 1;
        engine::Audio::SetGlobalVolume(1);
    }

    // Without a parent the object goes under the canvas, so `canvas` must exist before the first
    // call. The other helpers build on this one, so their objects have a RectTransform too.
    SceneObject* Panel(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvas);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    engine::Button* Btn(const std::string& name, SceneObject* parent = nullptr) {
        return Panel(name, parent)->AddComponent<engine::Button>();
    }
    engine::Image* Img(const std::string& name, SceneObject* parent) {
        return Panel(name, parent)->AddComponent<engine::Image>();
    }
    engine::Text* Txt(const std::string& name, SceneObject* parent) {
        return Panel(name, parent)->AddComponent<engine::Text>();
    }
    // Tells whether the object is active together with all its parents, which differs from its own
    // active flag: a button left active inside a hidden panel gives false. A SceneObject is asked
    // directly, a component through the object it sits on.
    template <class T>
    static bool Shown(const Ref<T>& r) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return r->activeInHierarchy();
        else
            return r->sceneObject()->activeInHierarchy();
    }
    SceneObject* Selected() const { return events->currentSelectedGameObject(); }
    engine::RectTransform* MessageRect() const { return ui->uiMessagePanelRectTransform.get(); }

    UIManager* ui = nullptr;
    Deroulement* flow = nullptr;
    engine::EventSystem* events = nullptr;
    SceneObject* canvas = nullptr;
    // Total of the loading units received through the sink, set back to 0 in `SetUp`.
    int reports = 0;
    // Stays false unless a test sets it. The start-up test shows that UIManager does not finish
    // initializing until then.
    bool screenReady = false;
};

// ---- menus --------------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, ALinkThatOpensNoBrowserSaysSoAndWhereToGo) {
#if defined(__linux__)
    // Saves the three settings when it is built and puts them back in its destructor, so they are
    // restored however the test body is left.
    struct Restore {
        bool record = engine::Application::recordUrlsOnly, headless = engine::Application::headless;
        std::string opener = engine::Application::urlOpener;
        ~Restore() {
            engine::Application::recordUrlsOnly = record;
            engine::Application::headless = headless;
            engine::Application::urlOpener = opener;
        }
    } restore;
    // The fixture does not create this panel or its text. They are made here and the panel hidden,
    // so that the later check sees it opened by the failed link.
    ui->uiLinkProblemPanel = Panel("uiLinkProblemPanel");
    ui->uiTxtLinkProblem = Txt("uiTxtLinkProblem", ui->uiLinkProblemPanel.get());
    ui->uiLinkProblemPanel->SetActive(false);
    Frames(1);
    // Both switches have to be off for `OpenLink` to go as far as starting the opener command,
    // which is where the two failures of this test arise.
    engine::Application::recordUrlsOnly = engine::Application::headless = false;
    // The result is dropped on purpose: failures collected earlier must not open the panel in
    // place of the ones caused below.
    engine::Application::TakeFailedUrls();

    // No opener at all: told at once.
    engine::Application::urlOpener = "/nonexistent/opener";
    // No frame is run between this call and the check, so the panel has to be opened inside
    // `OpenLink` itself.
    ui->OpenLink("https://example.org/manual");
    EXPECT_TRUE(ui->uiLinkProblemPanel->activeSelf());
    EXPECT_NE(ui->uiTxtLinkProblem->text.find("https://example.org/manual"), std::string::npos)
        << ui->uiTxtLinkProblem->text;
    ui->uiBtnCloseLinkProblemPanel_onClick();
    EXPECT_FALSE(ui->uiLinkProblemPanel->activeSelf());

    // An opener that finds no browser: told when it gives up.
    engine::Application::urlOpener = "false";
    // The command `false` starts properly and then exits with an error, so this failure can be
    // known only after the process has ended, unlike the one above.
    ui->OpenLink("https://example.org/home");
    // Waits at most 200 rounds of 10 ms, about 2 seconds, and stops as soon as the panel opens.
    // The sleep gives the process time to end, and the frame lets the game notice it.
    for (int i = 0; i < 200 && !ui->uiLinkProblemPanel->activeSelf(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frames(1);
    }
    EXPECT_TRUE(ui->uiLinkProblemPanel->activeSelf());
    EXPECT_NE(ui->uiTxtLinkProblem->text.find("https://example.org/home"), std::string::npos);
#endif
}

TEST_F(UIManagerTest, OpeningTheMenuHidesTheBarsAndSelectsResumeWhenShownElseTheWorldTour) {
    for (bool resumeShown : {true, false}) {
        SCOPED_TRACE(resumeShown);
        // Closes the menu before each pass, so the second pass really opens it again and does not
        // just find the state left by the first.
        ui->CacherMenu();
        // Whether this button is active decides which one gets the selection: resume when it is
        // shown, the current world tour when it is not.
        ui->uiBtnReprendre->sceneObject()->SetActive(resumeShown);
        ui->AfficherMenu();
        EXPECT_TRUE(ui->isMenuOpen);
        EXPECT_TRUE(ui->stopGetReady);
        EXPECT_TRUE(Shown(ui->uiMenuPanel));
        EXPECT_TRUE(Shown(ui->titleLayout));
        EXPECT_TRUE(Shown(ui->uiNbTotalEtoilesPanel));
        EXPECT_TRUE(Shown(ui->uiBtnKorvane));
        for (auto* hidden :
             {&ui->uiBarPanel, &ui->uiBonusBarPanel, &ui->uiArmesBarPanel, &ui->barreDeVieContainer,
              &ui->barreDeFureurContainer, &ui->uiBtnTrainingMessagePanel, &ui->uiGamePadPanel, &ui->uiMessagePanel})
            EXPECT_FALSE(Shown(*hidden)) << (*hidden)->name();
        EXPECT_FALSE(Shown(ui->uiProgressionSlider));
        EXPECT_EQ(Selected(),
                  resumeShown ? ui->uiBtnReprendre->sceneObject() : ui->uiBtnCurrentWorldTour->sceneObject());
    }
}

TEST_F(UIManagerTest, ClosingTheMenuSetsTheBarsByMode) {
    // One row per mode: the two flags put into the flow object, then what must be visible once the
    // menu is closed. In the training row, for example, the weapons bars are hidden and progress
    // is off, while the controls panel and its button are on.
    struct Case {
        const char* mode;
        bool training, tutorial;
        bool weapons, totalStars, tutorialBar, levelPanel, progress, gamePad, controlsButton;
    };
    const Case cases[] = {
        {"world tour", false, false, true, true, false, true, true, false, false},
        {"training", true, false, true, false, false, true, false, true, true},
        // A tutorial shows the bonus and weapons bars too, so its free bonuses and guns can be tried.
        {"tutorial", false, true, true, false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        flow->trainingMode = c.training;
        flow->tutorialMode = c.tutorial;
        // Opening the menu first hides the bars again, so what is visible after `CacherMenu` comes
        // from this row and not from the one before.
        ui->AfficherMenu();
        // Left open on purpose, to show that closing the menu also closes a sub-panel that was
        // open over it.
        ui->uiOptionsPanel->SetActive(true);
        ui->CacherMenu();
        EXPECT_FALSE(ui->isMenuOpen);
        EXPECT_FALSE(ui->stopGetReady);
        EXPECT_FALSE(Shown(ui->uiMenuPanel));
        EXPECT_FALSE(Shown(ui->uiOptionsPanel));
        EXPECT_FALSE(Shown(ui->uiBtnKorvane));
        EXPECT_TRUE(Shown(ui->uiBarPanel));
        // The score panel stays hidden in all three modes, although the bar that contains it is
        // shown.
        EXPECT_FALSE(Shown(ui->uiBarScorePanel));
        EXPECT_EQ(Shown(ui->uiBonusBarPanel), c.weapons);
        EXPECT_EQ(Shown(ui->uiArmesBarPanel), c.weapons);
        EXPECT_EQ(Shown(ui->uiNbTotalEtoilesPanel), c.totalStars);
        EXPECT_EQ(Shown(ui->uiBtnTrainingMessagePanel), c.tutorialBar);
        EXPECT_EQ(Shown(ui->uiBtnTrainingPreviousStep), c.tutorialBar);
        EXPECT_EQ(Shown(ui->uiBtnTrainingNextStep), c.tutorialBar);
        // The reload and stop buttons sit directly under the canvas, not in the training message
        // panel like the two step buttons, so their visibility has to be set separately.
        EXPECT_EQ(Shown(ui->uiBtnReloadTraining), c.tutorialBar);
        EXPECT_EQ(Shown(ui->uiBtnStopTraining), c.tutorialBar);
        EXPECT_EQ(Shown(ui->uiBarNiveauPanel), c.levelPanel);
        EXPECT_EQ(Shown(ui->uiProgressionSlider), c.progress);
        EXPECT_EQ(Shown(ui->uiGamePadPanel), c.gamePad);
        EXPECT_EQ(Shown(ui->uiBtnControlMapMentionInUIBar), c.controlsButton);
        EXPECT_TRUE(Shown(ui->barreDeVieContainer));
        EXPECT_TRUE(Shown(ui->barreDeFureurContainer));
    }
}

TEST_F(UIManagerTest, SubPanelsHideTogetherButTheControlsPanelStays) {
    // Activated just before the call, so finding it shown afterwards means that `CacherMenuPanels`
    // left it alone.
    ui->uiGamePadPanel->SetActive(true);
    ui->CacherMenuPanels();
    for (auto* p : {&ui->uiInfoPanel, &ui->uiGameModesPanel, &ui->uiOptionsPanel, &ui->uiTutorialSelectionPanel,
                    &ui->uiArsenalPanel, &ui->uiSelectLevelPanel, &ui->uiStuffCategoriesPanel, &ui->uiStuffListPanel,
                    &ui->uiConfirmEquipStuffPanel, &ui->uiConfirmWipeDataPanel, &ui->uiWipeDataPanel,
                    &ui->uiBtnTrainingMessagePanel})
        EXPECT_FALSE(Shown(*p));
    EXPECT_TRUE(Shown(ui->uiGamePadPanel));
}

TEST_F(UIManagerTest, ClosingTheMenuOverAnEndedLevelShowsItsMessageAndButtons) {
    // Whether the stars show follows the score and not the victory: the level lost with 10 has
    // them, the one lost with 0 does not. The next-or-retry button is missing only for the won
    // level 20, which has no next level to offer.
    struct Case {
        const char* what;
        int level;
        bool gagne;
        float score;
        bool next, stars;
    };
    const Case cases[] = {
        {"lost with a score of 0", 5, false, 0, true, false},
        {"won with stars", 5, true, 80, true, true},
        {"won boss level: no next level", 20, true, 100, false, true},
        {"lost boss level: retry", 20, false, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result has to be in the flow object before the menu closes, because `CacherMenu`
        // reads it to decide between the plain bars and the end-of-level message.
        flow->level = c.level;
        flow->niveauTermine = true;
        flow->gagne = c.gagne;
        flow->score = c.score;
        ui->AfficherMenu();
        ui->CacherMenu();
        EXPECT_TRUE(Shown(ui->uiMessagePanel));
        // Anchors from 0 to 1 across mean that the panel already spans the full width. No frame
        // has run, so the message is put in its final place without sliding.
        EXPECT_EQ(MessageRect()->anchorMin(), (Vector2{0, 0.5f}));
        EXPECT_EQ(MessageRect()->anchorMax(), (Vector2{1, 0.5f}));
        EXPECT_EQ(Shown(ui->uiBtnNextOrReload), c.next);
        EXPECT_TRUE(Shown(ui->uiBtnEndStageSelectLevel));
        EXPECT_TRUE(Shown(ui->uiBtnEndLevelArsenal));
        EXPECT_EQ(Shown(ui->uiScoreStarsPanel), c.stars);
        EXPECT_EQ(Shown(ui->uiAdditionalStarsPanel), c.stars);
    }
}

TEST_F(UIManagerTest, OptionsAndInfoPanelsOpenCloseAndMoveTheSelection) {
    // These handlers belong to Deroulement, which holds its own references. They must point to the
    // same objects as those of UIManager, or the checks would look at panels the handlers never
    // touch.
    flow->uiOptionsPanel = ui->uiOptionsPanel;
    flow->uiInfoPanel = ui->uiInfoPanel;
    flow->uiGamePadPanel = ui->uiGamePadPanel;
    flow->uiBtnSound = Btn("uiBtnSound", ui->uiOptionsPanel.get());
    SceneObject* scroll = Panel("Scroll View", ui->uiInfoPanel.get());
    // This scrollbar is what must be selected when the info panel opens, so that the text can be
    // scrolled without a pointer.
    auto* bar = Panel("Scrollbar Vertical", scroll)->AddComponent<engine::Scrollbar>();
    ui->CacherMenuPanels();

    flow->uiBtnOptions_onClick();
    EXPECT_TRUE(Shown(ui->uiOptionsPanel));
    EXPECT_EQ(Selected(), flow->uiBtnSound->sceneObject());
    flow->uiBtnCloseOptionsPanel_onClick();
    EXPECT_FALSE(Shown(ui->uiOptionsPanel));
    // Closing the options leaves nothing selected, so the selection does not stay on a button that
    // is now hidden.
    EXPECT_EQ(Selected(), nullptr);

    flow->uiBtnInfo_onClick();
    EXPECT_TRUE(Shown(ui->uiInfoPanel));
    EXPECT_EQ(Selected(), bar->sceneObject());
    flow->uiBtnCloseInfoPanel_onClick();
    EXPECT_FALSE(Shown(ui->uiInfoPanel));

    // The controls button is a toggle. Starting from hidden, the first click has to show the panel
    // and the second to hide it again.
    ui->uiGamePadPanel->SetActive(false);
    flow->uiBtnControlMapMentionInUIBar_onClick();
    EXPECT_TRUE(Shown(ui->uiGamePadPanel));
    flow->uiBtnControlMapMentionInUIBar_onClick();
    EXPECT_FALSE(Shown(ui->uiGamePadPanel));
}

// ---- sound and icons ----------------------------------------------------------------------------------------

TEST_F(UIManagerTest, SoundButtonMutesAndRestoresTheGlobalVolumeWithItsIcon) {
    // The icon is derived from `isMute`, so the flag is set first. Each click below then has to
    // change the flag, the global volume and the icon together.
    flow->isMute = false;
    ui->SetCorrectSoundIcon();
    EXPECT_EQ(ui->soundIcon->sprite, ui->soundOnSprite);

    flow->uiBtnSound_onClick();
    EXPECT_TRUE(flow->isMute);
    EXPECT_EQ(engine::Audio::GetGlobalVolume(), 0.0f);
    EXPECT_EQ(ui->soundIcon->sprite, ui->soundOffSprite);

    flow->uiBtnSound_onClick();
    EXPECT_FALSE(flow->isMute);
    EXPECT_EQ(engine::Audio::GetGlobalVolume(), 1.0f);
    EXPECT_EQ(ui->soundIcon->sprite, ui->soundOnSprite);
}

TEST_F(UIManagerTest, ModeIconsFollowTheModeAndAreNotReplacedByTheSamePicture) {
    struct Case {
        bool training, tutorial;
        const char* icon;
    };
    for (const Case& c :
         {Case{true, false, "training-icon"}, Case{false, true, "tutorial-icon"}, Case{false, false, "globe"}}) {
        SCOPED_TRACE(c.icon);
        flow->trainingMode = c.training;
        flow->tutorialMode = c.tutorial;
        // Hidden before each case, so the check below proves that setting the icon also makes the
        // image visible.
        ui->uiBarModeIconImage->sceneObject()->SetActive(false);
        ui->SetCorrectUIBarModeIcon();
        ui->SetCorrectIconeReprendre();
        ASSERT_TRUE(ui->uiBarModeIconImage->sprite);
        EXPECT_EQ(ui->uiBarModeIconImage->sprite->name, c.icon);
        EXPECT_EQ(ui->uiBtnReprendreIcone->sprite->name, c.icon);
        EXPECT_TRUE(Shown(ui->uiBarModeIconImage));
        // The level panel ends at the same offset in the three modes, so changing the mode does
        // not move it.
        EXPECT_EQ(ui->uiBarNiveauPanel->GetComponent<engine::RectTransform>()->anchoredPosition(), (Vector2{21, 0}));
    }

    // A picture of the same name stays; a missing one leaves the image as it was.
    auto sameName = Named("globe");
    // The last case left the world tour mode on, so the wanted icon is "globe". This is another
    // object with that name, and the pointer comparison shows that names are compared before a
    // picture is replaced.
    ui->uiBarModeIconImage->sprite = sameName;
    ui->SetCorrectUIBarModeIcon();
    EXPECT_EQ(ui->uiBarModeIconImage->sprite, sameName);
    ui->nextIcon = nullptr;
    // False asks for the reload picture, which is present. True then asks for the next icon, now
    // null, so the reload picture has to stay.
    ui->SetCorrectBtnNextOrReloadIcon(false);
    EXPECT_EQ(ui->btnNextOrReloadIcon->sprite, ui->reloadLevelIcon);
    ui->SetCorrectBtnNextOrReloadIcon(true);
    EXPECT_EQ(ui->btnNextOrReloadIcon->sprite, ui->reloadLevelIcon);
}

TEST_F(UIManagerTest, ProgressSliderResetsToItsMaximumAndAdvances) {
    ui->ResetUiProgressionSlider(12, std::nullopt);
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), 12);
    EXPECT_EQ(ui->uiProgressionSlider->value(), 0);
    // Progress adds to the current value, so 5 and then 2 give 7 out of 12.
    ui->ProgressOnRoad(5);
    ui->ProgressOnRoad(2);
    EXPECT_EQ(ui->uiProgressionSlider->value(), 7);
    // Without arguments the slider falls back to a maximum of 1, and the 7 reached before is
    // cleared to 0.
    ui->ResetUiProgressionSlider();
    EXPECT_EQ(ui->uiProgressionSlider->maxValue(), 1);
    EXPECT_EQ(ui->uiProgressionSlider->value(), 0);
}

// ---- sliding messages ---------------------------------------------------------------------------------------

TEST_F(UIManagerTest, EndOfLevelMessageSlidesInEasedThenItsButtonsFollowAboutOneSecondLater) {
    Frames(1);  // the clock's first frame has no length
    // The same frame counts must hold at full and at half time scale, which shows that both the
    // slide and the delay before the buttons run on real time.
    for (float timeScale : {1.0f, 0.5f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::timeScale = timeScale;
        flow->level = 3;
        flow->niveauTermine = true;
        flow->gagne = false;
        // Clears the message and the buttons left by the first pass; otherwise the check that the
        // buttons are still hidden would fail in the second.
        ui->CacherMessageEtBouton();
        ui->AfficherMessageGlissantEtBoutonRetarde(Color{1, 0, 0, 1}, "Perdu", "Rejouer", true, 1);
        EXPECT_TRUE(Shown(ui->uiMessagePanel));
        // The message is placed as soon as the call returns, before a frame runs: one full width
        // to the left, with anchors from -1 to 0. The pivot follows at half a unit from the left
        // anchor, so -1 gives -0.5 and the final 0 gives 0.5.
        EXPECT_EQ(MessageRect()->anchorMin(), (Vector2{-1, 0.5f}));
        EXPECT_EQ(MessageRect()->pivot(), (Vector2{-0.5f, 0.5f}));
        EXPECT_EQ(ui->uiMessagePanel->GetComponent<engine::Image>()->color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(ui->uiTxtMessage->text, "Perdu");
        EXPECT_EQ(ui->uiTxtMessage_surligne->text, "Perdu");
        EXPECT_EQ(ui->uiTxtBtnNextOrReload->text, "Rejouer");

        float last = -1;
        // For the first 19 frames the panel must move right on each frame without arriving, so
        // `last` begins at the starting anchor of -1.
        for (int frame = 1; frame < 20; ++frame) {
            Frames(1);
            const float left = MessageRect()->anchorMin().x;
            EXPECT_GT(left, last) << frame;
            EXPECT_LT(left, 0) << frame;
            // Both anchors move together, one unit apart, so the panel keeps its full width while
            // it slides.
            EXPECT_FLOAT_EQ(MessageRect()->anchorMax().x, left + 1);
            if (frame == 10) {
                EXPECT_GT(left, -0.5f);  // eased: past half way at half time
            }
            last = left;
        }
        // The 20th frame, a third of a second at 60 frames a second, must land exactly on the
        // final anchors with no rounding left over.
        Frames(1);
        EXPECT_EQ(MessageRect()->anchorMin(), (Vector2{0, 0.5f}));
        EXPECT_EQ(MessageRect()->anchorMax(), (Vector2{1, 0.5f}));
        EXPECT_EQ(MessageRect()->pivot(), (Vector2{0.5f, 0.5f}));

        // Counted from the start of the message: 20 + 34 = 54 frames is 0.9 s, and 10 more make 64
        // frames, about 1.07 s. The two checks thus enclose the one-second mark without depending
        // on the exact frame.
        Frames(34);  // 0.9 s
        EXPECT_FALSE(Shown(ui->uiBtnNextOrReload));
        Frames(10);  // 1.07 s
        EXPECT_TRUE(Shown(ui->uiBtnNextOrReload));
        EXPECT_TRUE(Shown(ui->uiBtnEndStageSelectLevel));
        EXPECT_TRUE(Shown(ui->uiBtnEndLevelArsenal));
        EXPECT_EQ(Selected(), ui->uiBtnNextOrReload->sceneObject());
    }
}

TEST_F(UIManagerTest, AfterAWonBossLevelTheButtonsOfferTheWorldTourInsteadOfANextLevel) {
    flow->level = 30;
    flow->niveauTermine = true;
    flow->gagne = true;
    ui->AfficherMessageGlissantEtBoutonRetarde(Color{0, 1, 0, 1}, "Bravo", "Suivant", true, 1);
    // 70 frames are about 1.17 s, enough for the buttons to have appeared after their delay of one
    // second.
    Frames(70);
    EXPECT_FALSE(Shown(ui->uiBtnNextOrReload));
    EXPECT_TRUE(Shown(ui->uiBtnEndStageSelectLevel));
    // The selection goes to the level choice because the button that normally receives it is
    // hidden here.
    EXPECT_EQ(Selected(), ui->uiBtnEndStageSelectLevel->sceneObject());

    // Training and tutorial have no world tour nor arsenal at the end.
    flow->trainingMode = true;
    ui->CacherMessageEtBouton();
    ui->AfficherMessageGlissantEtBoutonRetarde(Color{0, 1, 0, 1}, "Bravo", "Suivant", true, 1);
    Frames(70);
    // The level is still 30 and still won, yet the button is back: the rule about having no next
    // level after a boss does not apply in training.
    EXPECT_TRUE(Shown(ui->uiBtnNextOrReload));
    EXPECT_FALSE(Shown(ui->uiBtnEndStageSelectLevel));
    EXPECT_FALSE(Shown(ui->uiBtnEndLevelArsenal));
}

TEST_F(UIManagerTest, OpeningTheMenuCancelsThePendingEndOfLevelButtons) {
    flow->level = 3;
    flow->niveauTermine = true;
    ui->AfficherMessageGlissantEtBoutonRetarde(Color{1, 0, 0, 1}, "Perdu", "Rejouer", true, 1);
    // Ten frames are half of the slide, so the menu opens while the message is still moving and
    // its buttons are still to come.
    Frames(10);
    ui->AfficherMenu();
    EXPECT_FALSE(Shown(ui->uiMessagePanel));
    // Both routines have to be gone as soon as the menu is open, without waiting for another
    // frame, so neither can go on changing the message behind it.
    EXPECT_FALSE(ui->IsRoutineRunning("GlisseMessage"));
    EXPECT_FALSE(ui->IsRoutineRunning("AfficherBoutonRetarde"));
    Frames(90);
    EXPECT_FALSE(Shown(ui->uiBtnNextOrReload));
    EXPECT_FALSE(Shown(ui->uiBtnEndStageSelectLevel));
}

TEST_F(UIManagerTest, GetReadySlidesInHoldsOneAndAHalfSecondsOfRealTimeAndLeaves) {
    Frames(1);  // the clock's first frame has no length
    // Closing the menu lowers `isMenuOpen` and `stopGetReady`. With the menu open the message
    // would end at its first step, as the next test shows.
    ui->CacherMenu();
    engine::Time::timeScale = 0.5f;  // slowed time does not stretch it
    // The routine runs up to its first wait inside this call, so the text, colour and starting
    // place can be checked before a frame passes. The name given here is the one
    // `IsRoutineRunning` looks up.
    ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
    EXPECT_TRUE(Shown(ui->uiMessagePanel));
    EXPECT_EQ(ui->uiTxtMessage->text, "GET READY");
    EXPECT_EQ(ui->uiTxtMessage_surligne->text, "GET READY");
    EXPECT_EQ(ui->uiMessagePanel->GetComponent<engine::Image>()->color, (Color{1, 1, 0, 1}));
    // This message starts one full width to the right, with anchors from 1 to 2, whereas the
    // end-of-level message comes from the left.
    EXPECT_EQ(MessageRect()->anchorMin().x, 1);
    EXPECT_EQ(MessageRect()->anchorMax().x, 2);
    EXPECT_EQ(MessageRect()->pivot().x, 1.5f);

    // The whole run is 20 frames in, 90 held (1.5 s) and 20 out, 130 in all. The checks sit on
    // both sides of each border: frames 19 and 20, 109 and 111, 129 and 130.
    Frames(19);
    EXPECT_GT(MessageRect()->anchorMin().x, 0);
    Frames(1);
    EXPECT_EQ(MessageRect()->anchorMin(), (Vector2{0, 0.5f}));
    Frames(89);  // held
    EXPECT_EQ(MessageRect()->anchorMin().x, 0);
    Frames(2);
    EXPECT_GT(MessageRect()->anchorMin().x, 0);  // leaving to the right
    Frames(18);
    EXPECT_TRUE(Shown(ui->uiMessagePanel));
    EXPECT_TRUE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));
    Frames(1);
    EXPECT_FALSE(Shown(ui->uiMessagePanel));
    EXPECT_FALSE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));
}

TEST_F(UIManagerTest, OpeningTheMenuDuringGetReadyHidesItAndEndsItAtItsNextStep) {
    ui->CacherMenu();
    ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
    // 30 frames lie beyond the 20 of the slide, so the menu opens while the message is being held
    // still.
    Frames(30);
    ui->AfficherMenu();
    EXPECT_FALSE(Shown(ui->uiMessagePanel));
    EXPECT_TRUE(ui->stopGetReady);
    // The panel is hidden at once, but the routine ends only when it next runs. It then lowers
    // `stopGetReady` as well, so that an old request does not stop a later message.
    Frames(1);
    EXPECT_FALSE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));
    EXPECT_FALSE(ui->stopGetReady);

    // Started under the menu: gone at its first step, not left over the menu.
    ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
    // `stopGetReady` was just seen to be false, so what ends this message is that the menu is open
    // and not a leftover request to stop.
    Frames(1);
    EXPECT_FALSE(Shown(ui->uiMessagePanel));
    EXPECT_FALSE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));

    // Started just before the menu closes in the same frame (resuming a level): it plays.
    ui->AfficherMenu();
    ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
    // `AfficherMenu` raised the stop flag, and this call lowers it again before the routine
    // reaches its next step in the following frame. The order within the frame therefore lets the
    // message live.
    ui->CacherMenu();
    Frames(30);
    EXPECT_TRUE(Shown(ui->uiMessagePanel));
    EXPECT_TRUE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));
}

TEST_F(UIManagerTest, QuittingStopsTheRoutinesButKeepsTheAccessorUntilDestroyed) {
    ui->CacherMenu();
    ui->StartRoutine("AfficherGetReadyGlissant", ui->AfficherGetReadyGlissant());
    ui->OnApplicationQuit();
    // Only the running routine is ended on quitting. `Instance` must still answer, so that objects
    // shut down later can reach the UIManager.
    EXPECT_FALSE(ui->IsRoutineRunning("AfficherGetReadyGlissant"));
    EXPECT_EQ(UIManager::Instance(), ui);
}

// ---- sprite limits ------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, SpriteLimitsKeepFliesBetweenTheCloudBandAndTheTopBar) {
    // 72 pixels per world unit; the top bar is the upper 100 pixels; the cloud's sprite is 1.5 units high.
    auto* bar = ui->uiBarPanel->GetComponent<engine::RectTransform>();
    // Anchored to the top edge, with its pivot there and a height of 100, the bar covers the
    // pixels from 620 to 720. Its lower edge is 620 - 360 = 260 pixels above the screen centre,
    // which is 260 / 72 world units.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 100});
    auto* armes = ui->uiArmesBarPanel->GetComponent<engine::RectTransform>();
    armes->SetAnchors({0, 0}, {0, 0});
    armes->SetPivot({0, 0});
    // With pivot and anchors in the lower left corner, the bottom edge is at pixel 200 whatever
    // the size of the panel: 160 pixels below the centre, so -160 / 72 in world units.
    armes->SetAnchoredPosition({0, 200});
    SceneObject* cloud = SceneObject::Create("nuageGlidyFrog");
    auto* cloudSprite = cloud->AddComponent<engine::SpriteRenderer>();
    auto picture = std::make_shared<engine::Sprite>();
    picture->texture = engine::Texture::Create(150, 150, "cloud");
    picture->rect = {0, 0, 150, 150};
    // 150 pixels at 100 per unit make the cloud 1.5 units high, which is 1.5 * 72 = 108 pixels on
    // the screen.
    picture->pixelsPerUnit = 100;
    cloudSprite->sprite = picture;
    ui->nuageGlidyFrog = cloud;

    struct Case {
        const char* what;
        engine::Vector4 insets;
    };
    for (const Case& c : {Case{"whole screen", {}}, Case{"notch and home bar", {0, 40, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        engine::Screen::safeInsets = c.insets;
        // The y component is used as the inset at the bottom. With 40, the usable height is 720 -
        // 40 = 680 pixels.
        const float safeBottom = c.insets.y;
        ui->SetUiLimitsForSprites();
        EXPECT_FLOAT_EQ(ui->screenpositionScreenHeight, 720 - safeBottom);
        EXPECT_NEAR(ui->worldpositionScreenHeight, (720 - safeBottom) / 72, 1e-4);
        EXPECT_NEAR(ui->glidyWorldPointHeight, 1.5f, 1e-4);
        // The top of the cloud band is the safe bottom edge plus the height of the cloud. With an
        // inset of 40 that is -320 / 72 + 1.5, about -2.94 units, or pixel 40 + 108 = 148.
        EXPECT_NEAR(ui->glidyWorldPointMaxY, (safeBottom - 360) / 72 + 1.5f, 1e-4);
        EXPECT_NEAR(ui->glidyScreenPointMaxY, safeBottom + 108, 1e-2);
        EXPECT_FLOAT_EQ(ui->glidyScreenPointHeight, ui->glidyScreenPointMaxY);
        EXPECT_NEAR(ui->uiBarScreenPointMinY, 620, 1e-2);
        EXPECT_NEAR(ui->uiBarWorldPointMinY, 260.0f / 72, 1e-4);
        // Measured within the safe height: 100 pixels on the whole screen, and 680 - 620 = 60 with
        // the inset of 40.
        EXPECT_NEAR(ui->uiBarScreenPointHeight, 720 - safeBottom - 620, 1e-2);
        EXPECT_NEAR(ui->uiBarWorldPointHeight, 100.0f / 72, 1e-4);
        EXPECT_NEAR(ui->uiArmesBarScreenPointMinY, 200, 1e-2);
        EXPECT_NEAR(ui->uiArmesBarWorldPointMinY, -160.0f / 72, 1e-4);
    }
}

// ---- start-up -----------------------------------------------------------------------------------------------

TEST_F(UIManagerTest, StartUpLoadsTheNineIconsHidesThePanelsAndReportsTenEvents) {
    const char* data = std::getenv("TESSALON_DATA_DIR");
    const std::string bundlePath = data ? std::string(data) + "/uibundle" : std::string();
    // Loading real icons needs a built bundle, so the test is skipped, not failed, where the
    // variable is unset or the file is absent.
    if (bundlePath.empty() || !std::filesystem::exists(bundlePath)) GTEST_SKIP() << "no built ui bundle";
    ASSERT_TRUE(engine::Renderer::Get().InitHeadless(1280, 720));
    auto* loader = SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
    // The loader is switched off and its fields are filled by hand, so it takes no steps of its
    // own and the test decides which bundle counts as loaded.
    loader->SetEnabled(false);
    loader->assetsBundles[AssetsBundlesEnum::ui] = engine::AssetBundle::Open(bundlePath);
    loader->loadedBundles[AssetsBundlesEnum::ui] = true;
    loader->isInitialized = true;
    // These four had pictures from `SetUp`. Clearing them means that finding them set later shows
    // they were loaded from the bundle.
    ui->soundOnSprite = ui->soundOffSprite = ui->nextIcon = ui->globeIcon = nullptr;
    ui->uiOptionsPanel->SetActive(true);

    Frames(5);
    EXPECT_FALSE(ui->isInitialized);  // waits for the loading screen
    EXPECT_EQ(reports, 0);
    screenReady = true;
    // Stops as soon as the start-up is done. The limit of 600 frames keeps a start-up that never
    // finishes from hanging the test run.
    for (int i = 0; i < 600 && !ui->isInitialized; ++i) Frames(1);
    ASSERT_TRUE(ui->isInitialized);
    // The total has to come to exactly 10, and it is the same in the next test, where no bundle is
    // present. The loading progress therefore advances whether or not the icons are found.
    EXPECT_EQ(reports, 10);
    EXPECT_FALSE(Shown(ui->uiOptionsPanel));
    const std::pair<std::shared_ptr<engine::Sprite>, const char*> icons[] = {
        {ui->soundOffSprite, "soundoff"},    {ui->soundOnSprite, "soundon"},      {ui->hardcoreIcon, "hardcore_icon"},
        {ui->nextIcon, "chevron-right"},     {ui->reloadIcon, "reload"},          {ui->reloadLevelIcon, "reload-level"},
        {ui->trainingIcon, "training-icon"}, {ui->tutorialIcon, "tutorial-icon"}, {ui->globeIcon, "globe"}};
    for (const auto& [sprite, name] : icons) {
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->name, name);
    }
    engine::Renderer::Get().Shutdown();
}

TEST_F(UIManagerTest, StartUpWithoutTheUiBundleStillFinishes) {
    auto* loader = SceneObject::Create("AssetsLoadingHelper")->AddComponent<AssetsLoadingHelper>();
    loader->SetEnabled(false);
    // The loader says it is ready but holds no ui bundle. Start-up must therefore get past the
    // missing bundle and still finish within the three frames below.
    loader->isInitialized = true;
    screenReady = true;
    engine::Log::StartCapture();
    Frames(3);
    const auto lines = engine::Log::StopCapture();
    EXPECT_TRUE(ui->isInitialized);
    EXPECT_EQ(reports, 10);
    EXPECT_TRUE(Logged(lines, "Korvane.Tessalon"));
}

// ---- web links ----------------------------------------------------------------------------------------------

class WebLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::quiet = true;
        // The folder carries the name of the running test, so tests of this fixture do not
        // overwrite each other's settings file.
        dir = std::filesystem::temp_directory_path() /
              ("tessalon-links-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each call replaces the previous contents, so one test can go through many settings in turn.
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned.
    std::string Write(const std::string& text) {
        const std::string path = (dir / "settings.json").string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir;
};

// The addresses are spelled out here, so a deliberate change in the shipped settings has to be
// repeated in this test.
TEST_F(WebLinksTest, ShippedSettingsNameTheMakersSiteAndManual) {
    const std::filesystem::path shipped =
        std::filesystem::path(__FILE__).parent_path() / "../../../assets/settings/settings.json";
    const UIManager::WebLinks links = UIManager::LoadWebLinks(shipped.string());
    EXPECT_EQ(links.homePageUrl, "https://www.korvane.com/");
    EXPECT_EQ(links.manualUrl, "https://www.korvane.com/games/brinwick/manual");
}

TEST_F(WebLinksTest, MissingOrBrokenSettingsGiveTheDefaultsAndALogLine) {
    const UIManager::WebLinks defaults;
    // The file too large (a 100 MB address), or its address nested 100,000 deep: refused whole, nothing echoed.
    const std::string huge = "{\"homePage\": \"https://example.org/" + std::string(100 << 20, 'a') + "\"}";
    const std::string deep = "{\"homePage\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string cases[] = {"", "{ not json", "[1, 2]", huge, deep};
    for (const std::string& text : cases) {
        // Cut to 40 characters because one of the texts is 100 MB long and would otherwise be
        // copied into the trace.
        SCOPED_TRACE(text.substr(0, 40));
        // An empty text means a missing file: nothing is written, and the path names a file that
        // does not exist.
        const std::string path = text.empty() ? (dir / "absent.json").string() : Write(text);
        engine::Log::StartCapture();
        const UIManager::WebLinks links = UIManager::LoadWebLinks(path);
        const auto lines = engine::Log::StopCapture();
        EXPECT_EQ(links.homePageUrl, defaults.homePageUrl);
        EXPECT_EQ(links.manualUrl, defaults.manualUrl);
        EXPECT_TRUE(Logged(lines, "Korvane.Tessalon"));
        for (const auto& l : lines) EXPECT_LT(l.text.size(), 1000u);
    }
}

TEST_F(WebLinksTest, OnlyHttpAndHttpsAddressesAreTaken) {
    const UIManager::WebLinks defaults;
    struct Case {
        const char* value;
        bool taken;
    };
    // The values are raw JSON, quotes included, so a number and a nested array can be tried as
    // well as strings. The upper-case scheme is accepted, while a space inside an address is
    // enough to refuse it.
    const Case cases[] = {{"\"http://example.org/x\"", true},
                          {"\"HTTPS://example.org/manual\"", true},
                          {"\"file:///etc/passwd\"", false},
                          {"\"javascript:alert(1)\"", false},
                          {"\"https://a b\"", false},
                          {"\"ftp://example.org\"", false},
                          {"42", false},
                          {"[[[[\"https://example.org/\"]]]]", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Log::StartCapture();
        const UIManager::WebLinks links = UIManager::LoadWebLinks(
            Write(std::string("{\"homePage\": ") + c.value + ", \"manualPage\": " + c.value + "}"));
        const auto lines = engine::Log::StopCapture();
        // Removes the first and last character, which for the accepted rows are the JSON quotes.
        // An accepted address must come back exactly as written, so HTTPS stays in capitals.
        const std::string raw = std::string(c.value).substr(1, std::string(c.value).size() - 2);
        EXPECT_EQ(links.homePageUrl, c.taken ? raw : defaults.homePageUrl);
        EXPECT_EQ(links.manualUrl, c.taken ? raw : defaults.manualUrl);
        // The message must appear for the refused values and must be absent for the accepted ones,
        // so both directions are checked.
        EXPECT_EQ(Logged(lines, "not an http or https address"), !c.taken);
    }
    // An address past the cap is refused however well formed; the log line quotes a little of it only.
    const std::string longUrl = "https://example.org/" + std::string(3000, 'a');
    engine::Log::StartCapture();
    const UIManager::WebLinks links = UIManager::LoadWebLinks(Write("{\"homePage\": \"" + longUrl + "\"}"));
    const auto lines = engine::Log::StopCapture();
    EXPECT_EQ(links.homePageUrl, defaults.homePageUrl);
    ASSERT_TRUE(Logged(lines, "not an http or https address of at most 2048 bytes"));
    for (const auto& l : lines) EXPECT_LT(l.text.size(), 400u);
}

TEST_F(WebLinksTest, LinkButtonsOpenTheSettingsAddressesAndNothingElse) {
    engine::Log::quiet = true;
    // This fixture does not set up the game, so the scene and the static state of Deroulement are
    // reset here before use and again at the end.
    engine::Scene::Reset();
    Deroulement::ResetForTests();
    auto* flow = SceneObject::Create("Deroulement")->AddComponent<Deroulement>();
    flow->SetEnabled(false);
    // In this mode addresses are added to `openedUrls` instead of being handed to a browser. The
    // list is emptied first because the final check compares all of it.
    engine::Application::recordUrlsOnly = true;
    engine::Application::openedUrls.clear();

    const UIManager::WebLinks links = UIManager::LoadWebLinks(
        Write(R"({"homePage": "https://home.example/", "manualPage": "https://home.example/manual"})"));
    // Two words stand for the configured pages. Another address, as in the third check, comes back
    // unchanged.
    EXPECT_EQ(links.Resolve("manual"), "https://home.example/manual");
    EXPECT_EQ(links.Resolve("home"), "https://home.example/");
    EXPECT_EQ(links.Resolve("https://elsewhere.example/"), "https://elsewhere.example/");
    // The button handlers read the addresses from the flow object, so the loaded ones have to be
    // copied there before the clicks.
    flow->homePageUrl = links.homePageUrl;
    flow->manualUrl = links.manualUrl;
    flow->uiBtnKorvane_onClick();
    flow->uiBtnReadManual_onClick();
    flow->manualUrl = "file:///etc/passwd";  // however it got there, it does not open
    flow->uiBtnReadManual_onClick();
    // Compares the entire list, so besides the order of the first two clicks it proves that the
    // third one, with the file address, added nothing.
    EXPECT_EQ(engine::Application::openedUrls,
              (std::vector<std::string>{"https://home.example/", "https://home.example/manual"}));

    engine::Application::recordUrlsOnly = false;
    engine::Application::openedUrls.clear();
    engine::Scene::Reset();
    Deroulement::ResetForTests();
}

}  // namespace
}  // namespace Korvane::Tessalon::test
