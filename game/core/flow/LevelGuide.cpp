/*
 * Keeps the in-level help up to date: the rule of a special level, the progress towards the
 * winning score, the boss's life, and two hints that are shown once. Each frame, Update works out
 * whether a level is on screen and whether it belongs to the tour, then hands that answer to the
 * four updaters, which rely on it before using the game flow. Figures are computed afresh from the
 * flow's flies, while texts are rewritten only when their figures change or a periodic refresh is
 * due. The same figures and the texts on screen are offered to automation as JSON.
 */
#include "game/core/flow/LevelGuide.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/Automation.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/base/LevelKind.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/TutorialCoach.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/resources/LocalizationManager.h"

namespace Korvane::Tessalon {

namespace {

// Writes only when the text differs, so the repeated refreshes leave an unchanged text untouched.
// A missing text is ignored.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

// Shows or hides, touching the object only on a change.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (Ui::Shown(object) != shown) Ui::Show(object, shown);
}

}  // namespace

// The first matching kind wins, so the order decides for a level that fits several. Null means
// there is no special rule and nothing is shown.
const char* LevelGuide::RuleKey(int level) {
    if (level <= 0) return nullptr;
    if (LevelKind::Boss(level)) return "RULE_BOSS";
    if (LevelKind::Bomb(level)) return "RULE_BOMB";
    if (LevelKind::ClearTheFlies(level)) return "RULE_CLEAR";
    if (LevelKind::Quiet(level)) return "RULE_QUIET";
    return nullptr;
}

// Without a flow the default Goal is returned. Two eaten flies of initial resistance 3 and 5 give
// flies = 2 and destroyed = 8, to be set against the level's total resistance.
LevelGuide::Goal LevelGuide::GoalProgress() {
    Goal goal;
    const Deroulement* flow = Deroulement::Instance();
    if (!flow) return goal;
    goal.total = flow->resistanceTotale;
    // As the score counts them at the end: every fly eaten, toxic ones included.
    for (const engine::Ref<Mouche>& fly : flow->Opponents)
        if (fly && fly->isEaten) {
            ++goal.flies;
            goal.destroyed += int(fly->ResistanceInitiale);
        }
    return goal;
}

// Reports the first boss that is activated and not yet eaten. life is written only when the result
// is true, so callers must test it before reading the figures.
bool LevelGuide::BossOnScreen(BossLife& life) {
    const Deroulement* flow = Deroulement::Instance();
    if (!flow) return false;
    for (const engine::Ref<Mouche>& fly : flow->Opponents)
        if (fly && fly->isBoss && fly->isActivated && !fly->isEaten) {
            life.initial = int(fly->ResistanceInitiale);
            // Rounded up, so a boss with 0.3 left still shows 1 and not 0. The clamp keeps the
            // figure within the bar's range.
            life.remaining = std::clamp(int(std::ceil(fly->ResistanceActuelle)), 0, life.initial);
            return true;
        }
    return false;
}

// The counter rises once, at the top of Update, so every updater gets the same answer within a
// frame.
bool LevelGuide::Refresh() const { return frames_ % kRefreshFrames == 0; }

void LevelGuide::Update() {
    ++frames_;
    const Deroulement* flow = Deroulement::Instance();
    const UIManager* ui = UIManager::Instance();
    // True only if both the flow and the UIManager exist. The updaters dereference the flow on the
    // strength of this flag or of inTour.
    const bool inLevel = flow && ui && !ui->isMenuOpen && flow->level > 0 && Ui::Visible(uiBarPanel);
    const bool inTour = inLevel && !flow->trainingMode && !flow->tutorialMode;
    UpdateRule(inTour);
    UpdateGoal(inTour);
    UpdateBossBar(inTour);
    UpdateHints(inLevel);
}

void LevelGuide::UpdateRule(bool inTour) {
    const Deroulement* flow = Deroulement::Instance();
    // A key exists only in the tour, so testing it first in the next condition also protects the
    // use of flow.
    const char* key = inTour ? RuleKey(flow->level) : nullptr;
    // Beside the get-ready message only: the ribbon says the other messages too.
    const bool gettingReady = key && !flow->niveauTermine && Ui::Visible(uiMessagePanel) && uiTxtMessage &&
                              uiTxtMessage->text == UIManager::kGetReadyText;
    // Compares the addresses of the keys, which are string literals handed out by RuleKey. The
    // refresh picks up a change of language while the panel is open.
    if (gettingReady && (key != ruleKey_ || Refresh())) SetText(uiTxtLevelRule, LocalizationManager::Localized(key));
    // Forgotten when the panel hides, so the text is written at once the next time it shows.
    ruleKey_ = gettingReady ? key : nullptr;
    Show(uiLevelRulePanel, gettingReady);
}

void LevelGuide::UpdateGoal(bool inTour) {
    const Deroulement* flow = Deroulement::Instance();
    // The levels the score decides; a bomb level is survived and a boss destroyed.
    const bool shown = inTour && !flow->bossLevel && !flow->isBombLevel && flow->resistanceTotale > 0;
    Show(uiGoalPanel, shown);
    if (!shown) return;
    const Goal goal = GoalProgress();
    // The bar stops at full, while the text below gives the percentage without this limit.
    const float share = std::min(goal.percent(), 100.0f);
    if (uiGoalFill) uiGoalFill->fillAmount = share / 100;
    // The text is written again only when its figures change, and now and then for a change of language.
    const int figures = goal.flies * 1000 + int(goal.percent());
    if (figures == goalFigures_ && !Refresh()) return;
    goalFigures_ = figures;
    SetText(uiTxtGoal, StarsManager::FormatText(LocalizationManager::Localized("LBL_GOAL_PROGRESS"),
                                                {std::to_string(goal.flies), std::to_string(int(goal.percent())),
                                                 std::to_string(int(kWinningScore))}));
}

void LevelGuide::UpdateBossBar(bool inTour) {
    const Deroulement* flow = Deroulement::Instance();
    BossLife life;
    // BossOnScreen fills life as part of this test, and the check on initial keeps the division
    // below from dividing by zero.
    const bool shown = inTour && flow->bossLevel && BossOnScreen(life) && life.initial > 0;
    Show(uiBossBarPanel, shown);
    if (!shown) return;
    // Converted to float first: 3 left of 12 gives 0.25, where whole numbers would give 0.
    if (uiBossBarFill) uiBossBarFill->fillAmount = float(life.remaining) / float(life.initial);
    if (life.remaining == bossFigures_ && !Refresh()) return;
    bossFigures_ = life.remaining;
    SetText(uiTxtBossBar, StarsManager::FormatText(LocalizationManager::Localized("LBL_BOSS_BAR"),
                                                   {std::to_string(life.remaining), std::to_string(life.initial)}));
}

// Takes inLevel and not inTour, so the hints can also appear during training and tutorials.
void LevelGuide::UpdateHints(bool inLevel) {
    const Deroulement* flow = Deroulement::Instance();
    const bool playing = inLevel && !flow->jeuEnPause;
    // Must run before the fury hint, since it updates the time that decides whether that one may
    // show.
    ShowHint(uiLifeHint, lifeHintFor_, kLifeHintSeen, playing && Ui::Visible(barreDeVieContainer));
    // One at a time: read in turn, and side by side they would meet on a narrow screen.
    const bool lifeHintOn = lifeHintFor_ >= 0 && lifeHintFor_ < kHintSeconds;
    ShowHint(uiFuryHint, furyHintFor_, kFuryHintSeen, playing && !lifeHintOn && Ui::Visible(barreDeFureurContainer));
    // An empty text is filled without waiting for the refresh, so a hint doesn't open blank.
    auto due = [this](const engine::Ref<engine::Text>& text) { return text && (Refresh() || text->text.empty()); };
    if (Ui::Shown(uiLifeHint) && due(uiTxtLifeHint))
        SetText(uiTxtLifeHint, LocalizationManager::Localized("HINT_LIFE_RING"));
    if (Ui::Shown(uiFuryHint) && due(uiTxtFuryHint))
        SetText(uiTxtFuryHint, StarsManager::FormatText(LocalizationManager::Localized("HINT_FURY_RING"),
                                                        {TutorialCoach::Binding("Fury")}));
}

// shownFor holds the state: negative before the hint has been shown, then the seconds it has been
// visible, and at kHintSeconds or more it is finished for this run.
void LevelGuide::ShowHint(engine::Ref<engine::SceneObject>& hint, float& shownFor, const char* seenKey,
                          bool ringShown) {
    if (shownFor < 0) {
        // Said once: marked seen the moment it shows, so a quit during it does not bring it back.
        if (!ringShown) return;
        if (engine::Prefs::GetInt(seenKey, 0) == 1) {
            shownFor = kHintSeconds;  // said in an earlier run: not looked up again
            return;
        }
        engine::Prefs::SetInt(seenKey, 1);
        engine::Prefs::Save();
        shownFor = 0;
        Show(hint, true);
        return;
    }
    if (shownFor >= kHintSeconds) return;
    // A pause or the menu hides it without using its time up.
    Show(hint, ringShown);
    if (!ringShown) return;
    // Unscaled time gives the same reading time when the game is slowed down.
    shownFor += engine::Time::unscaledDeltaTime;
    if (shownFor >= kHintSeconds) Show(hint, false);
}

// Texts and fills are read from the widgets, whereas the counts are computed again here, so the
// two can be compared. The boss figures are 0 when no boss is on screen.
engine::Json LevelGuide::StateJson() const {
    const Goal goal = GoalProgress();
    BossLife boss;
    const bool bossOn = BossOnScreen(boss);
    auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); };
    engine::Json j = {{"ruleShown", Ui::Visible(uiLevelRulePanel)},
                      {"rule", text(uiTxtLevelRule)},
                      {"goalShown", Ui::Visible(uiGoalPanel)},
                      {"goal", text(uiTxtGoal)},
                      {"goalFlies", goal.flies},
                      {"goalDestroyed", goal.destroyed},
                      {"goalTotal", goal.total},
                      {"goalFill", uiGoalFill ? uiGoalFill->fillAmount : 0.0f},
                      {"bossBarShown", Ui::Visible(uiBossBarPanel)},
                      {"bossBar", text(uiTxtBossBar)},
                      {"bossRemaining", bossOn ? boss.remaining : 0},
                      {"bossInitial", bossOn ? boss.initial : 0},
                      {"bossFill", uiBossBarFill ? uiBossBarFill->fillAmount : 0.0f},
                      {"lifeHintShown", Ui::Visible(uiLifeHint)},
                      {"lifeHint", text(uiTxtLifeHint)},
                      {"furyHintShown", Ui::Visible(uiFuryHint)},
                      {"furyHint", text(uiTxtFuryHint)},
                      {"lifeHintSeen", engine::Prefs::GetInt(kLifeHintSeen, 0) == 1},
                      {"furyHintSeen", engine::Prefs::GetInt(kFuryHintSeen, 0) == 1}};
    // The "tutorial" entry is absent when there is no coach, so readers must not count on it.
    if (const TutorialCoach* coach = TutorialCoach::Instance()) j["tutorial"] = coach->StateJson();
    return j;
}

// Adds the "guide" command. The guide is looked up at each call and not captured, so a call made
// when none exists gets an error instead of using a stale pointer.
void RegisterGuideAutomation() {
    engine::Automation::Get().AddModule([](engine::Automation& a) {
        a.Register("guide", [](const engine::Json&) {
            const LevelGuide* guide = LevelGuide::Instance();
            if (!guide) throw engine::AutomationError("the level guide is gone");
            return guide->StateJson();
        });
    });
}

}  // namespace Korvane::Tessalon
