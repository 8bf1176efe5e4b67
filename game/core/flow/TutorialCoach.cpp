/*
 * Teaches a tutorial one step at a time by watching what the player really does. BeginStep clears
 * the counters for the step shown; from then on Update runs each frame, refreshes the text with
 * the current bindings, sends out flies where the step needs them and asks Done whether the goal
 * is met. Once it is, a short wait follows and Deroulement is told to show the next step. Done and
 * KeepFliesComing share the eaten-flies baseline, so a set of flies can be replaced without losing
 * the player's count. Nothing advances while the game is paused or the menu is open.
 */
#include "game/core/flow/TutorialCoach.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputTypes.h"
#include "engine/input/Player.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/controllers/ControllerMapperFaceManager.h"
#include "game/core/base/Helpers.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/UIManager.h"
#include "game/economy/StarsManager.h"
#include "game/level/Mouche.h"
#include "game/level/SceneManager.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"
#include "game/resources/LocalizationManager.h"
#include "game/ui/ControlsSummary.h"

namespace Korvane::Tessalon {

namespace {

// The tutorial's flies are level 1's, at the tutorial's half speed.
constexpr int kTutorialFliesLevel = 1;
constexpr float kReleaseSeconds = 1.5f;  // real time between two flies released

// Empty references are skipped, so the count covers the current set only and can fall when that
// set is replaced; Done allows for this.
int EatenFlies(const Deroulement& flow) {
    return int(std::count_if(flow.Opponents.begin(), flow.Opponents.end(),
                             [](const engine::Ref<Mouche>& fly) { return fly && fly->isEaten; }));
}

}  // namespace

// The tables are static, so the returned reference stays valid. Both end with a Menu step, which
// Update relies on when it asks for step + 1. Another tutorial value gets an empty list.
const std::vector<TutorialCoach::Step>& TutorialCoach::Steps(TutorialEnum which) {
    using G = Goal;
    static const std::vector<Step> basics = {
        {"TUTO_BASICS_1", G::Move, {"Move Horizontal", "Move Vertical"}},
        {"TUTO_BASICS_2", G::ShootFlies, {"Fire"}},
        {"TUTO_BASICS_3", G::Slash, {"Aim", "Fire"}},
        {"TUTO_BASICS_4", G::Dodge, {"Dodge"}},
        {"TUTO_BASICS_5", G::ChangeWeapon, {"Weapon2"}},
        {"TUTO_DONE", G::Menu, {}},
    };
    static const std::vector<Step> bonuses = {
        {"TUTO_BONUSES_1", G::AnyBonus, {}},       {"TUTO_BONUSES_2", G::Bonus1, {"Bonus1"}},
        {"TUTO_BONUSES_3", G::Bonus2, {"Bonus2"}}, {"TUTO_BONUSES_4", G::Bonus3, {"Bonus3"}},
        {"TUTO_BONUSES_5", G::Bonus4, {"Bonus4"}}, {"TUTO_DONE", G::Menu, {}},
    };
    static const std::vector<Step> none;
    return which == TutorialEnum::BASICS ? basics : which == TutorialEnum::BONUSES ? bonuses : none;
}

std::string TutorialCoach::Binding(const std::string& action) {
    using Kind = ControllerMapperFaceManager::Kind;
    using engine::ControllerType;
    const ControllerMapperFaceManager* faces = ControllerMapperFaceManager::Instance();
    // With no controller known yet, the keyboard and mouse bindings are given.
    const bool pad =
        faces && faces->currentController && faces->currentKind != Kind::Keyboard && faces->currentKind != Kind::Mouse;
    LocalizationManager* texts = LocalizationManager::Instance();
    const std::string bound = pad ? ControlsSummary::Bindings(action, {ControllerType::Joystick},
                                                              texts ? texts->controlmapperLabels : nullptr)
                                  : ControlsSummary::Bindings(action, {ControllerType::Keyboard, ControllerType::Mouse},
                                                              texts ? texts->controlmapperLabels : nullptr);
    if (!bound.empty()) return bound;
    // Unbound: the action's own name, which the remapping screen lists.
    const std::string name = texts ? texts->GetLocalizedValue(action) : std::string();
    return "« " + (name.empty() ? action : name) + " »";
}

// Two placeholders at most are filled; a step with fewer actions passes empty strings for the
// rest.
std::string TutorialCoach::StepText(const Step& step) {
    std::string first = step.actions.size() > 0 ? Binding(step.actions[0]) : std::string();
    std::string second = step.actions.size() > 1 ? Binding(step.actions[1]) : std::string();
    return StarsManager::FormatText(LocalizationManager::Localized(step.key), {std::move(first), std::move(second)});
}

void TutorialCoach::BeginStep(int shown) {
    step = shown;
    stepDone = false;
    fliesShot = 0;
    moved = 0;
    frogPointKnown_ = false;
    doneFor_ = 0;
    const Deroulement* flow = Deroulement::Instance();
    // Flies eaten before the step do not count: with 2 already eaten, the third one shot in this
    // step is the fifth eaten overall.
    eatenAtStart_ = flow ? EatenFlies(*flow) : 0;
}

namespace {
// Holding the first mouse button counts as steering just as a non-zero axis does.
bool PlayerSteers(const RobotFrog& frog) {
    const engine::Player* p = frog.player;
    const bool axes = p && (p->GetAxis("Move Horizontal") != 0 || p->GetAxis("Move Vertical") != 0);
    return axes || engine::Input::GetMouseButton(0);
}
}  // namespace

// Called from Update only, which has already checked that the flow exists; the frog and the
// weapons are checked here.
bool TutorialCoach::Done(Goal goal) {
    Deroulement* flow = Deroulement::Instance();
    RobotFrog* frog = RobotFrog::Instance();
    switch (goal) {
        case Goal::Move:
        case Goal::Dodge: {
            if (!frog) return false;
            const engine::Vector2 point = Helpers::WorldToScreenPosition2D(frog->transform().position().xy());
            // The first frame after a step begins or a pause ends has no earlier point to compare
            // with, so it measures 0 instead of a false leap.
            const float step = frogPointKnown_ ? (point - lastFrogPoint_).Magnitude() : 0;
            lastFrogPoint_ = point;
            frogPointKnown_ = true;
            // Only the player's own flight counts: the frog also glides back by itself after berserk.
            if (goal == Goal::Move && !PlayerSteers(*frog)) return false;
            // The last point was stored before the steering test, so a glide is not added in one
            // lump when the player steers again. This sums the path flown, not the distance from
            // the start: on a safe area 1000 wide, 150 is enough.
            moved += step;
            if (goal == Goal::Move) return moved >= kMoveShare * engine::Screen::safeArea().width;
            // A dodge leaps in one frame farther than any flight does; a slash dashes too, but is not a dodge.
            return !frog->isSlashing && step >= kDodgeShare * RobotFrog::DODGE_X_MOVE;
        }
        case Goal::ShootFlies: {
            const int eaten = EatenFlies(*flow);
            // A fresh set of flies (a reload, a new wave) starts the count from its own.
            if (eaten < eatenAtStart_) eatenAtStart_ = eaten - fliesShot;
            // The count never goes down. With a baseline of 2 and one fly shot, a fresh set with
            // none eaten moves the baseline to -1, and the next fly gives 1 - (-1) = 2.
            fliesShot = std::max(fliesShot, eaten - eatenAtStart_);
            return fliesShot >= kFliesToShoot;
        }
        case Goal::Slash:
            return frog && frog->isSlashing;
        // Any weapon but the first will do, so a player who already holds another one passes at
        // once.
        case Goal::ChangeWeapon: {
            const MunitionsManager* weapons = MunitionsManager::Instance();
            return weapons && weapons->CurrentType() != ArmeEnum::Arme_001;
        }
        case Goal::AnyBonus:
            return flow->bonus1Active || flow->bonus2Activebouclierantibombe || flow->bonus3Activerouedentee ||
                   flow->bonus4ActiveMiniFrogs;
        case Goal::Bonus1:
            return flow->bonus1Active;
        case Goal::Bonus2:
            return flow->bonus2Activebouclierantibombe;
        case Goal::Bonus3:
            return flow->bonus3Activerouedentee;
        case Goal::Bonus4:
            return flow->bonus4ActiveMiniFrogs;
        case Goal::Menu:
            return false;  // its arrow leads back to the menu
    }
    return false;
}

// Releases one fly at a time, in real time. The wait keeps running down while enough flies are in
// the air, so a fly shot after it has run out is replaced without further delay.
void TutorialCoach::KeepFliesComing() {
    Deroulement* flow = Deroulement::Instance();
    releaseWait_ -= engine::Time::unscaledDeltaTime;
    if (releaseWait_ > 0) return;
    int flying = 0;
    Mouche* next = nullptr;
    for (const engine::Ref<Mouche>& fly : flow->Opponents) {
        if (!fly) continue;
        if (!fly->isActivated)
            next = next ? next : fly.get();
        else if (!fly->isEaten && !fly->isLost)
            ++flying;
    }
    if (flying >= kFliesAtOnce) return;
    if (!next) {
        // Every fly of the set was released: those still flying go on, a fresh set follows.
        SceneManager* builder = SceneManager::Instance();
        if (!builder) return;
        flow->LiberateOpponents(false);
        flow->Opponents = builder->InitializeScene(kTutorialFliesLevel, true, false, true);
        // None of the new flies is eaten yet, so a negative baseline keeps the score: with 2 shot,
        // the first new one gives 1 - (-2) = 3.
        eatenAtStart_ = -fliesShot;
        if (flow->Opponents.empty() || !flow->Opponents.front()) return;
        next = flow->Opponents.front().get();
    }
    next->sceneObject()->SetActive(true);
    next->isActivated = true;
    releaseWait_ = kReleaseSeconds;
}

void TutorialCoach::Update() {
    Deroulement* flow = Deroulement::Instance();
    const UIManager* ui = UIManager::Instance();
    if (!flow || !flow->tutorialMode || flow->jeuEnPause || (ui && ui->isMenuOpen)) {
        // The frog may be elsewhere when play resumes; forgetting its point keeps that jump from
        // passing as a dodge.
        frogPointKnown_ = false;
        return;
    }
    const std::vector<Step>& steps = Steps(flow->currentTuto);
    if (step < 0 || size_t(step) >= steps.size()) return;
    const Step& current = steps[size_t(step)];
    // The bindings follow a remap or a change of device.
    if (++textFrames_ % 30 == 0 && flow->uiTxtTrainingMessage) {
        std::string text = StepText(current);
        if (flow->uiTxtTrainingMessage->text != text) flow->uiTxtTrainingMessage->text = std::move(text);
    }
    // The slash step gets flies as targets too, though Done asks only for the slash, not for a
    // hit.
    if (current.goal == Goal::ShootFlies || current.goal == Goal::Slash) KeepFliesComing();
    // Latched, because a slash or a dodge is true for a moment only while the wait below lasts
    // many frames.
    if (!stepDone && Done(current.goal)) stepDone = true;
    if (!stepDone || current.goal == Goal::Menu) return;
    // A beat to see it done, then the next step.
    doneFor_ += engine::Time::unscaledDeltaTime;
    if (doneFor_ >= kNextStepSeconds) flow->ShowTutorialStep(step + 1);
}

// The counters keep their last values after a tutorial ends; only the step total and the message
// fall back to 0 and empty.
engine::Json TutorialCoach::StateJson() const {
    const Deroulement* flow = Deroulement::Instance();
    const bool running = flow && flow->tutorialMode;
    return {{"running", running},
            {"step", step},
            {"steps", running ? Steps(flow->currentTuto).size() : 0},
            {"stepDone", stepDone},
            {"fliesShot", fliesShot},
            {"moved", moved},
            {"message", running && flow->uiTxtTrainingMessage ? flow->uiTxtTrainingMessage->text : std::string()}};
}

}  // namespace Korvane::Tessalon
