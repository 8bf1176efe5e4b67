/*
 * Switches the screen between the menu and the level, runs the message ribbon with its
 * end-of-level buttons, and loads the icons and measures the screen limits at start-up. StartUp
 * waits for the loading screen and the asset loader before it touches the ui bundle. Later calls
 * read the mode and the result from Deroulement to choose what to show. The messages share one
 * ribbon, so a new one stops the named routines of the one before. The get-ready slide is stopped
 * differently: opening the menu sets flags that it checks each frame.
 */
#include "game/core/flow/UIManager.h"

#include <type_traits>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LevelKind.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

// The features reach this manager as MenuState::Instance().
[[maybe_unused]] const bool kMenuStateReachable = (
    MenuState::reach = []() -> MenuState* { return UIManager::Instance(); }, true);

namespace {

// Slides start fast and settle; slides out leave slowly, then fast.
float EaseOut(float t) {
    // Half-way through the time, 1 - 0.5³ = 0.875 of the way is already covered.
    const float u = 1 - engine::Mathf::Clamp01(t);
    return 1 - u * u * u;
}
// The mirror case: half-way through the time only 0.5³ = 0.125 of the way is covered.
float EaseIn(float t) {
    const float c = engine::Mathf::Clamp01(t);
    return c * c * c;
}
// Tolerates the rounding of summed frame times.
bool SlideDone(float elapsed) { return elapsed + 1e-4f >= UIManager::kSlideSeconds; }

const char* const kLog = "UIManager";

}  // namespace

// Must equal the reports StartUp makes, nine icons and one for the panels and limits, or the
// loading bar would stop short or overrun.
int UIManager::GetInitialLoadingEventsNumber() const { return 10; }

void UIManager::Start() {
    Ui::OnClick(uiBtnCloseLinkProblemPanel, this, &UIManager::uiBtnCloseLinkProblemPanel_onClick);
    StartRoutine("StartUp", StartUp());
}

// Only a failure known at once is told here; one found later comes through Update.
void UIManager::OpenLink(const std::string& url) {
    if (!engine::Application::OpenURL(url)) TellNoBrowser(url);
}

void UIManager::Update() {
    // An opener that started may still find no browser, after the press.
    for (const std::string& url : engine::Application::TakeFailedUrls()) TellNoBrowser(url);
}

void UIManager::TellNoBrowser(const std::string& url) {
    engine::Log::Warning(kLog, "no browser opened " + url);
    std::string message = LocalizationManager::Localized("MSG_NO_BROWSER");
    // The address is what the player needs most: kept even when the text has no place for it.
    if (const size_t at = message.find("{0}"); at != std::string::npos)
        message.replace(at, 3, url);
    else
        message += " " + url;
    if (uiTxtLinkProblem) uiTxtLinkProblem->text = message;
    Ui::Show(uiLinkProblemPanel, true);
    // The timer starts afresh, otherwise the one left from an earlier failure would close this
    // message too soon.
    StopRoutine("HideLinkProblemLater");
    StartRoutine("HideLinkProblemLater", HideLinkProblemLater());
}

void UIManager::uiBtnCloseLinkProblemPanel_onClick() {
    StopRoutine("HideLinkProblemLater");
    Ui::Show(uiLinkProblemPanel, false);
}

engine::Routine UIManager::HideLinkProblemLater() {
    // Real time, so the panel also goes away while the game's time is stopped.
    co_await engine::WaitRealtime(kLinkProblemSeconds);
    Ui::Show(uiLinkProblemPanel, false);
}

engine::Routine UIManager::StartUp() {
    // Both are needed: the loading screen must have finished its own set-up, and the loader must
    // have the bundles ready to hand out.
    auto ready = [] {
        if (!LoadingProgress::ScreenInitialized()) return false;
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        return loader && loader->isInitialized;
    };
    while (!ready()) co_await engine::NextFrame();

    if (AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance())
        uiBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::ui);
    if (!uiBundle) engine::Log::Error(kLog, "the ui bundle is not open; the icons stay empty");

    // Ties an asset's name to the member that receives it, so one loop can fill them all. A new
    // entry here also raises the number of loading events announced.
    struct Icon {
        const char* name;
        std::shared_ptr<engine::Sprite>* slot;
    };
    const Icon icons[] = {
        {"soundoff", &soundOffSprite},    {"soundon", &soundOnSprite},      {"hardcore_icon", &hardcoreIcon},
        {"chevron-right", &nextIcon},     {"reload", &reloadIcon},          {"reload-level", &reloadLevelIcon},
        {"training-icon", &trainingIcon}, {"tutorial-icon", &tutorialIcon}, {"globe", &globeIcon}};
    for (const Icon& icon : icons) {
        if (uiBundle) {
            std::shared_ptr<engine::AssetRequest> request = uiBundle->LoadAssetAsync<engine::Sprite>(icon.name);
            while (!request->isDone()) co_await engine::NextFrame();
            *icon.slot = request->asset<engine::Sprite>();
        }
        // Reported with or without the bundle, so that a missing one leaves icons empty but does
        // not hold up the loading bar.
        LoadingProgress::Report(1);
    }

    CacherMenuPanels();
    SetUiLimitsForSprites();
    LoadingProgress::Report(1);
    // Set last: whoever waits for it finds the icons loaded, the panels hidden and the limits
    // measured.
    isInitialized = true;
}

void UIManager::OnDisable() { StopAllRoutines(); }

void UIManager::OnApplicationQuit() { StopAllRoutines(); }

// ---- modes --------------------------------------------------------------------------------------------------

bool UIManager::InTrainingOrTutorial() const {
    Deroulement* flow = Deroulement::Instance();
    return flow && (flow->trainingMode || flow->tutorialMode);
}

// Refused in one case only: a boss level finished and won outside training and the tutorials.
// SelectEndLevelButton uses the same test, so the selection and the visible buttons agree.
bool UIManager::NextOrReloadAllowed() const {
    Deroulement* flow = Deroulement::Instance();
    if (!flow) return true;
    return flow->trainingMode || flow->tutorialMode || !LevelKind::Boss(flow->level) || !flow->niveauTermine ||
           !flow->gagne;
}

// ---- menu ---------------------------------------------------------------------------------------------------

void UIManager::CacherMenuPanels() {
    for (const auto* panel : {&uiGameModesPanel, &uiInfoPanel, &uiBtnTrainingMessagePanel, &uiTutorialSelectionPanel,
                              &uiArsenalPanel, &uiSelectLevelPanel, &uiStuffCategoriesPanel, &uiStuffListPanel,
                              &uiConfirmEquipStuffPanel, &uiOptionsPanel, &uiConfirmWipeDataPanel, &uiWipeDataPanel})
        Ui::Show(*panel, false);
}

// Puts the menu over the level. CacherMenu is its counterpart, so a panel changed in one usually
// needs a look in the other.
void UIManager::AfficherMenu() {
    Ui::Show(uiMenuPanel, true);
    Ui::Show(titleLayout, true);

    Ui::Show(uiBarPanel, false);
    Ui::Show(uiBonusBarPanel, false);
    Ui::Show(uiArmesBarPanel, false);
    Ui::Show(uiProgressionSlider, false);
    Ui::Show(uiNbTotalEtoilesPanel, true);
    Ui::Show(uiBtnKorvane, true);
    Ui::Show(uiBtnTrainingMessagePanel, false);
    Ui::Show(barreDeFureurContainer, false);
    Ui::Show(barreDeVieContainer, false);
    Ui::Show(uiGamePadPanel, false);

    // This stops the sliding message and the delayed button but not the get-ready slide, which
    // ends by itself on the two flags set next.
    CacherMessageEtBouton();
    isMenuOpen = true;
    stopGetReady = true;

    Ui::ClearSelection();
    // With a game to resume, its button gets the selection; otherwise the world tour does. This
    // must come after the panels are shown, since it depends on what is visible.
    if (Ui::Visible(uiBtnReprendre))
        Ui::Select(uiBtnReprendre);
    else
        Ui::Select(uiBtnCurrentWorldTour);
}

void UIManager::CacherMenu() {
    CacherMenuPanels();
    Ui::Show(uiMenuPanel, false);
    Ui::Show(titleLayout, false);
    Ui::Show(uiBarPanel, true);
    Ui::Show(uiBtnKorvane, false);

    Deroulement* flow = Deroulement::Instance();
    const bool training = flow && flow->trainingMode;
    const bool tutorial = flow && flow->tutorialMode;
    // Opening the menu hid the end-of-level message; a finished tour level gets it back here, or
    // the player would be left without its buttons.
    if (flow && flow->niveauTermine && !training && !tutorial) AfficherMessageEtBouton();

    // The tutorials too: their bonuses and weapons are free to try.
    Ui::Show(uiBonusBarPanel, true);
    Ui::Show(uiArmesBarPanel, true);
    if (!training && !tutorial && uiBarScorePanel)
        if (auto* rt = uiBarScorePanel->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({-25, 0});
    Ui::Show(uiBarScorePanel, false);
    Ui::Show(uiNbTotalEtoilesPanel, !training && !tutorial);
    Ui::Show(uiBtnReloadTraining, tutorial);
    Ui::Show(uiBtnStopTraining, tutorial);
    Ui::Show(uiBtnTrainingMessagePanel, tutorial);
    Ui::Show(uiBtnTrainingPreviousStep, tutorial);
    Ui::Show(uiBtnTrainingNextStep, tutorial);
    Ui::Show(uiBarNiveauPanel, !tutorial);
    Ui::Show(uiProgressionSlider, !training);
    if (training) Ui::Show(uiGamePadPanel, true);
    Ui::Show(uiBtnControlMapMentionInUIBar, training);

    Ui::Show(barreDeFureurContainer, true);
    Ui::Show(barreDeVieContainer, true);
    isMenuOpen = false;
    // Withdraws the stop request made when the menu opened, so that the next get-ready message is
    // not ended on its first frame.
    stopGetReady = false;
}

// ---- messages -----------------------------------------------------------------------------------------------

void UIManager::PlaceMessage(float left, float right, float pivotX) {
    // The anchors are fractions of the parent's width: 0 to 1 fills it, -1 to 0 lies one width to
    // the left, 1 to 2 one to the right. Callers move the pivot along with them, at the left
    // anchor plus 0.5.
    engine::RectTransform* rt = uiMessagePanelRectTransform.get();
    if (!rt && uiMessagePanel) rt = uiMessagePanel->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetAnchors({left, 0.5f}, {right, 0.5f});
    rt->SetPivot({pivotX, 0.5f});
}

void UIManager::CacherMessageEtBouton() {
    // The routines are stopped before the hiding, otherwise a delayed button could appear again
    // after its message has gone.
    StopRoutine("AfficherBoutonRetarde");
    StopRoutine("GlisseMessage");
    Ui::Show(uiMessagePanel, false);
    Ui::Show(uiBtnNextOrReload, false);
    Ui::Show(uiBtnEndStageSelectLevel, false);
    Ui::Show(uiBtnEndLevelArsenal, false);
    Ui::Show(uiScoreStarsPanel, false);
    Ui::Show(uiAdditionalStarsPanel, false);
    Ui::Show(bossStarsX3, false);
    Ui::Show(uiResultPanel, false);
}

void UIManager::ShowMessage(engine::Color color, const std::string& message, const std::string& buttonText) {
    if (uiMessagePanel)
        if (auto* image = uiMessagePanel->GetComponent<engine::Image>()) image->color = color;
    if (uiTxtMessage) uiTxtMessage->text = message;
    if (uiTxtMessage_surligne) uiTxtMessage_surligne->text = message;
    if (uiTxtBtnNextOrReload) uiTxtBtnNextOrReload->text = buttonText;
    Ui::Show(uiMessagePanel, true);
}

void UIManager::AfficherMessageGlissantEtBoutonRetarde(engine::Color color, std::string message, std::string buttonText,
                                                       bool bouton, float retardement) {
    // A new message replaces a slide or a delay still running.
    StopRoutine("GlisseMessage");
    StopRoutine("AfficherBoutonRetarde");
    // Starts just outside the left edge, because the routine does not move the ribbon until the
    // end of a frame and it would otherwise flash in its final place.
    PlaceMessage(-1, 0, -0.5f);
    ShowMessage(color, message, buttonText);
    StartRoutine("GlisseMessage", GlisseMessage());
    if (bouton) StartRoutine("AfficherBoutonRetarde", AfficherBoutonRetarde(retardement));
}

void UIManager::AfficherMessageEtBoutonRetarde(engine::Color color, std::string message, std::string buttonText,
                                               bool bouton, float retardement) {
    // A slide still running would pull this fixed message out of the centre.
    StopRoutine("GlisseMessage");
    StopRoutine("AfficherBoutonRetarde");
    PlaceMessage(0, 1, 0.5f);
    ShowMessage(color, message, buttonText);
    if (bouton) StartRoutine("AfficherBoutonRetarde", AfficherBoutonRetarde(retardement));
}

// Brings the ribbon in from the left. It runs on unscaled time, so slowed game time does not slow
// it. At half the slide time the offset is -1 + 0.875 = -0.125.
engine::Routine UIManager::GlisseMessage() {
    float elapsed = 0;
    while (true) {
        co_await engine::EndOfFrame();
        elapsed += engine::Time::unscaledDeltaTime;
        if (SlideDone(elapsed)) break;
        const float offset = -1 + EaseOut(elapsed / kSlideSeconds);
        PlaceMessage(offset, offset + 1, offset + 0.5f);
    }
    // The loop ends without placing the last frame, so the exact resting place is set here.
    PlaceMessage(0, 1, 0.5f);
}

// Returns whether the level belongs to neither training nor a tutorial; AfficherMessageEtBouton
// uses this to decide on the stars and the results.
bool UIManager::ShowEndLevelButtons() {
    Ui::Show(uiBtnNextOrReload, NextOrReloadAllowed());
    const bool others = !InTrainingOrTutorial();
    Ui::Show(uiBtnEndStageSelectLevel, others);
    Ui::Show(uiBtnEndLevelArsenal, others);
    return others;
}

// The next button is hidden when it is not allowed, so the selection goes to the level choice
// instead; a pad or keyboard player is not left on an invisible button.
void UIManager::SelectEndLevelButton() {
    Ui::ClearSelection();
    if (NextOrReloadAllowed())
        Ui::Select(uiBtnNextOrReload);
    else
        Ui::Select(uiBtnEndStageSelectLevel);
}

// For a delay of 2 at time scale 0.5 it waits 1 game second, which lasts 2 real ones. The scale is
// read once, when the wait begins.
engine::Routine UIManager::AfficherBoutonRetarde(float retardement) {
    // Game time times the time scale: about `retardement` real seconds, slowed time or not.
    co_await engine::WaitSeconds(retardement * engine::Time::timeScale);
    ShowEndLevelButtons();
    SelectEndLevelButton();
}

// Brings the ribbon back with the text and colour it last had. The stars need a finished level
// with a score above 0, outside training and the tutorials.
void UIManager::AfficherMessageEtBouton() {
    PlaceMessage(0, 1, 0.5f);
    Ui::Show(uiMessagePanel, true);
    const bool others = ShowEndLevelButtons();
    Deroulement* flow = Deroulement::Instance();
    if (flow && flow->niveauTermine && others && flow->score > 0) {
        Ui::Show(uiScoreStarsPanel, true);
        Ui::Show(uiAdditionalStarsPanel, true);
    }
    // The figures read whatever the score, a lost level's too.
    Ui::Show(uiResultPanel, flow && flow->niveauTermine && others);
}

void UIManager::AfficherBouton(std::string buttonText) {
    if (uiTxtBtnNextOrReload) uiTxtBtnNextOrReload->text = buttonText;
    ShowEndLevelButtons();
    SelectEndLevelButton();
}

engine::Routine UIManager::AfficherGetReadyGlissant() {
    PlaceMessage(0, 1, 0.5f);
    if (uiMessagePanel)
        if (auto* image = uiMessagePanel->GetComponent<engine::Image>()) image->color = engine::Color{1, 1, 0, 1};
    if (uiTxtMessage) uiTxtMessage->text = kGetReadyText;
    if (uiTxtMessage_surligne) uiTxtMessage_surligne->text = kGetReadyText;
    Ui::Show(uiResultPanel, false);
    Ui::Show(uiMessagePanel, true);
    // Awaited rather than started apart, so whoever awaits this routine goes on only once the
    // ribbon has left or was stopped.
    co_await GlisseMessageRightToLeftThenLeftToRight();
}

engine::Routine UIManager::GlisseMessageRightToLeftThenLeftToRight() {
    // Each step ends the routine when the menu opened meanwhile, or is open: the menu hid the panel, and one
    // started under the open menu is hidden here so it does not stay over it.
    auto stopped = [this] {
        // Both flags are tested because the stop request is used up by the slide that obeys it;
        // one started later under the same open menu still has to end.
        if (!stopGetReady && !isMenuOpen) return false;
        stopGetReady = false;
        if (isMenuOpen) Ui::Show(uiMessagePanel, false);
        return true;
    };

    // The ribbon waits outside the right edge, slides to the centre, stays there, then leaves on
    // the same side.
    PlaceMessage(1, 2, 1.5f);
    float elapsed = 0;
    while (true) {
        co_await engine::EndOfFrame();
        if (stopped()) co_return;
        elapsed += engine::Time::unscaledDeltaTime;
        if (SlideDone(elapsed)) break;
        // Runs from 1 down to 0: at half the slide time it is 1 - 0.875 = 0.125, nearly in place.
        const float offset = 1 - EaseOut(elapsed / kSlideSeconds);
        PlaceMessage(offset, offset + 1, offset + 0.5f);
    }
    PlaceMessage(0, 1, 0.5f);

    float held = 0;
    // The same small tolerance as in SlideDone, so that rounding in the summed frame times does
    // not cost an extra frame.
    while (held + 1e-4f < kGetReadyHoldSeconds) {
        co_await engine::EndOfFrame();
        if (stopped()) co_return;
        held += engine::Time::unscaledDeltaTime;
    }

    elapsed = 0;
    while (true) {
        co_await engine::EndOfFrame();
        if (stopped()) co_return;
        elapsed += engine::Time::unscaledDeltaTime;
        if (SlideDone(elapsed)) break;
        // Leaves slowly at first: at half the slide time the ribbon has moved only 0.125 of its
        // width.
        const float offset = EaseIn(elapsed / kSlideSeconds);
        PlaceMessage(offset, offset + 1, offset + 0.5f);
    }
    PlaceMessage(1, 2, 1.5f);
    Ui::Show(uiMessagePanel, false);
}

// ---- icons --------------------------------------------------------------------------------------------------

void UIManager::SetIcon(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    // A missing picture leaves the image as it was; the same picture is not set again.
    if (!image || !sprite) return;
    // Pictures are compared by name, so another handle to a picture of the same name does not
    // replace the one shown.
    if (!image->sprite || image->sprite->name != sprite->name) image->sprite = sprite;
}

// Training is tested first, and the globe stands for the ordinary tour as well as for no flow at
// all. It returns a reference to the member, which is empty until StartUp has loaded that icon.
const std::shared_ptr<engine::Sprite>& UIManager::ModeIcon() const {
    Deroulement* flow = Deroulement::Instance();
    if (flow && flow->trainingMode) return trainingIcon;
    if (flow && flow->tutorialMode) return tutorialIcon;
    return globeIcon;
}

void UIManager::SetCorrectUIBarModeIcon() {
    SetIcon(uiBarModeIconImage.get(), ModeIcon());
    Ui::Show(uiBarModeIconImage, true);
    if (uiBarNiveauPanel)
        if (auto* rt = uiBarNiveauPanel->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({21, 0});
}

void UIManager::SetCorrectIconeReprendre() {
    SetIcon(uiBtnReprendreIcone.get(), ModeIcon());
    Ui::Show(uiBtnReprendreIcone, true);
}

// With no flow to ask, the sound counts as on.
void UIManager::SetCorrectSoundIcon() {
    Deroulement* flow = Deroulement::Instance();
    SetIcon(soundIcon.get(), flow && flow->isMute ? soundOffSprite : soundOnSprite);
}

void UIManager::SetCorrectBtnNextOrReloadIcon(bool success) {
    SetIcon(btnNextOrReloadIcon.get(), success ? nextIcon : reloadLevelIcon);
}

// ---- progress bar -------------------------------------------------------------------------------------------

void UIManager::ResetUiProgressionSlider(std::optional<int> maxValue, std::optional<int> currentValue) {
    engine::Slider* slider = uiProgressionSlider.get();
    if (!slider) return;
    // The value is emptied first, then set again once the new maximum is in, so it is measured
    // against the new range. Without arguments the bar is empty and runs to 1.
    slider->SetValue(0);
    slider->SetMaxValue(float(maxValue.value_or(1)));
    slider->SetValue(float(currentValue.value_or(0)));
}

// Adds to the present value rather than replacing it, so the caller passes a step and not a total.
void UIManager::ProgressOnRoad(int progressValue) {
    if (engine::Slider* slider = uiProgressionSlider.get()) slider->SetValue(slider->value() + float(progressValue));
}

// ---- sprite limits ------------------------------------------------------------------------------------------

void UIManager::SetUiLimitsForSprites() {
    using engine::Vector2;
    // The limits follow the safe area, not the full screen, and are worked out when this is
    // called; a later change of screen size does not reach them by itself.
    const engine::Rect safe = engine::Screen::safeArea();
    const float centreX = safe.center().x;
    screenpositionScreenHeight = safe.height;
    const Vector2 worldTop = Helpers::ScreenToWorldPosition2D(Vector2{centreX, safe.yMax()});
    const Vector2 worldBottom = Helpers::ScreenToWorldPosition2D(Vector2{centreX, safe.yMin()});
    worldpositionScreenHeight = Helpers::Distance2D(worldTop, worldBottom);

    // Without the cloud or its sprite the height stays 0, and its top limit falls on the bottom
    // edge of the safe area.
    glidyWorldPointHeight = 0;
    if (engine::SceneObject* glidy = nuageGlidyFrog.get())
        if (auto* glidySprite = glidy->GetComponent<engine::SpriteRenderer>())
            glidyWorldPointHeight = glidySprite->bounds().height;
    const Vector2 worldBottomLeft = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMin(), safe.yMin()});
    // With the bottom edge at -5 and a sprite 2 high, the top limit is -3 in world units.
    glidyWorldPointMaxY = worldBottomLeft.y + glidyWorldPointHeight;
    glidyScreenPointMaxY = Helpers::WorldToScreenPosition2D(Vector2{worldBottomLeft.x, glidyWorldPointMaxY}).y;
    glidyScreenPointHeight = glidyScreenPointMaxY;

    // The bar's rectangle is laid out in screen pixels; without a bar the sprites may use the whole height.
    uiBarScreenPointMinY = safe.yMax();
    if (engine::SceneObject* bar = uiBarPanel.get())
        if (auto* rt = bar->GetComponent<engine::RectTransform>()) uiBarScreenPointMinY = rt->GetWorldCorners()[0].y;
    uiBarWorldPointMinY = Helpers::ScreenToWorldPosition2D(Vector2{0, uiBarScreenPointMinY}).y;
    uiBarScreenPointHeight = safe.height - uiBarScreenPointMinY;
    uiBarWorldPointHeight = Helpers::Distance2D(worldTop, Vector2{0, uiBarWorldPointMinY});

    // Without a weapons bar the limit is the bottom of the safe area; otherwise it is the y of the
    // first corner of the bar's rectangle, then converted to world units.
    uiArmesBarScreenPointMinY = safe.yMin();
    if (engine::SceneObject* armes = uiArmesBarPanel.get())
        if (auto* rt = armes->GetComponent<engine::RectTransform>())
            uiArmesBarScreenPointMinY = rt->GetWorldCorners()[0].y;
    uiArmesBarWorldPointMinY = Helpers::ScreenToWorldPosition2D(Vector2{centreX, uiArmesBarScreenPointMinY}).y;
}

}  // namespace Korvane::Tessalon
