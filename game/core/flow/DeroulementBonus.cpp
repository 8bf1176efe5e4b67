// The four in-level bonuses: slowed time, glass shield, saw wheel, mini frogs. Each runs 30 seconds of unpaused
// real time, shown by a draining ring on its button.
#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/Ui.h"
#include "game/core/flow/BulleBDManager.h"
#include "game/core/flow/Deroulement.h"
#include "game/player/MiniFrog.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

// Maps each bonus to its stock, button, icon, ring and count label, as pointers to members, so
// that using, adding and refreshing a bonus share one code path. The row order is the contract:
// row 0 is bonus 1, the index is both the BonusEnum value and the click number minus one, and
// kTimerNames follows the same order.
const std::array<Deroulement::BonusSlot, 4>& Deroulement::BonusSlots() {
    static constexpr std::array<BonusSlot, 4> slots{{
        {&FlowState::nbBonus1, &Deroulement::uiBtnBonus1, &Deroulement::iconBtnBonus1, &Deroulement::timerBtnBonus1,
         &Deroulement::uiTextBtnBonus1},
        {&FlowState::nbBonus2, &Deroulement::uiBtnBonus2, &Deroulement::iconBtnBonus2, &Deroulement::timerBtnBonus2,
         &Deroulement::uiTextBtnBonus2},
        {&FlowState::nbBonus3, &Deroulement::uiBtnBonus3, &Deroulement::iconBtnBonus3, &Deroulement::timerBtnBonus3,
         &Deroulement::uiTextBtnBonus3},
        {&FlowState::nbBonus4, &Deroulement::uiBtnBonus4, &Deroulement::iconBtnBonus4, &Deroulement::timerBtnBonus4,
         &Deroulement::uiTextBtnBonus4},
    }};
    return slots;
}

namespace {
// One routine name per row of BonusSlots. Separate names let UseBonus stop and restart one bonus's
// countdown without touching the other three.
constexpr const char* kTimerNames[] = {"AnimateTimer1", "AnimateTimer2", "AnimateTimer3", "AnimateTimer4"};

// Clamps before formatting, so a label never exceeds two characters: 7 gives "07", 120 gives "99"
// and -3 gives "00".
std::string TwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", std::clamp(value, 0, 99));
    return buffer;
}

void PlayStopRoueDenteeSound(bool play) {
    if (MunitionsManager* weapons = MunitionsManager::Instance()) weapons->PlayStopRoueDenteeSound(play);
}

void SetIconScale(const engine::Ref<engine::Image>& icon, engine::Vector3 scale) {
    if (icon) icon->transform().SetLocalScale(scale);
}
}  // namespace

void Deroulement::uiBtnBonus1_onClick() { UseBonus(1); }
void Deroulement::uiBtnBonus2_onClick() { UseBonus(2); }
void Deroulement::uiBtnBonus3_onClick() { UseBonus(3); }
void Deroulement::uiBtnBonus4_onClick() { UseBonus(4); }

// Common path of the four buttons; n must be 1 to 4, since it indexes the tables without a check.
// Refusals come first and change nothing; after them the effect starts, the stock is paid, and the
// countdown that will end the bonus through StopBonus is started.
void Deroulement::UseBonus(int n) {
    std::lock_guard lock(syncLock());
    // Listed in slot order, because active[i] must speak of the same bonus as BonusSlots()[i].
    const bool active[] = {bonus1Active, bonus2Activebouclierantibombe, bonus3Activerouedentee, bonus4ActiveMiniFrogs};
    const BonusSlot& slot = BonusSlots()[size_t(n - 1)];
    const int i = n - 1;
    RobotFrog* frog = RobotFrog::Instance();
    const bool free = trainingMode || tutorialMode;
    // A bonus already running is refused, so a second click neither costs stock nor extends the
    // thirty seconds.
    if ((uiMenuPanel && uiMenuPanel->activeSelf()) || niveauTermine || active[i]) return;
    // During berserk the wheel belongs to that mode; StopBonus also leaves it alone then.
    if (n == 3 && frog && frog->isBerserk) return;
    if (this->*slot.stock <= 0 && !free) return;

    // Clears what an earlier wheel may have left, including a pop or hide animation still under
    // way, before PopSawWheel starts a new one. It also resets the active flag, so it has to come
    // before the switch sets it.
    if (n == 3) StopBonus3Immediate();
    if (this->*slot.button) StartRoutine("AnimateBonusButton", AnimateBonusButton(this->*slot.button));
    switch (n) {
        case 1:
            bonus1Active = true;
            // currentTimeScale is kept equal to the slowed rate here; StopBonus later puts it back
            // to 1, and uses it for the real time scale unless the game is paused.
            engine::Time::timeScale = timeScaleDuBonus001;
            currentTimeScale = engine::Time::timeScale;
            break;
        case 2: {
            bonus2Activebouclierantibombe = true;
            // Keeps the shield's own tint and zeroes only its alpha, so the fade changes opacity
            // and not colour.
            engine::Color start = glassShieldSR ? glassShieldSR->color : engine::Color{1, 1, 1, 1};
            start.a = 0;
            if (glassShield) glassShield->SetActive(true);
            StartRoutine("AnimateBonus2GlassShieldPoping", AnimateFadeIn({glassShieldSR}, start));
            break;
        }
        case 3:
            if (frog) frog->PopSawWheel();
            SpeechBubble::Say(Constantes::BULLE_BD_BEWARE_ITLL_SLICE);
            bonus3Activerouedentee = true;
            PlayStopRoueDenteeSound(true);
            break;
        case 4:
            bonus4ActiveMiniFrogs = true;
            ShowMiniFrogs(true);
            StartRoutine("AnimateBonus4MiniFrogsPoping", AnimateFadeIn(MiniFrogRenderers(), engine::Color{0, 1, 0, 0}));
            break;
    }
    // Training and tutorial use bonuses for free: a stock of 3 becomes 2 in a normal level but
    // stays 3 there.
    if (!free) this->*slot.stock = std::clamp(this->*slot.stock - 1, 0, 99);
    SetIconScale(this->*slot.icon, {1, 1, 1});
    StopRoutine(kTimerNames[i]);
    // The icon stays at 0.8 while the bonus runs; StopBonus restores it to full size.
    SetIconScale(this->*slot.icon, {0.8f, 0.8f, 1});
    StartRoutine(kTimerNames[i], AnimateTimer(BonusEnum(i)));
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(false));
}

// Undoes what UseBonus set up for one bonus, normally when AnimateTimer has counted to thirty. It
// doesn't touch the stock or the countdown routine.
void Deroulement::StopBonus(BonusEnum bonus) {
    switch (bonus) {
        case BonusEnum::Bonus_001:
            bonus1Active = false;
            // Ended during a pause (its timer's last second runs on), the game stays paused until resumed.
            currentTimeScale = 1;
            engine::Time::timeScale = jeuEnPause ? 0.0f : currentTimeScale;
            SetIconScale(iconBtnBonus1, {1, 1, 1});
            break;
        case BonusEnum::Bonus_002:
            // The fade must be stopped before the alpha is cleared, or its next step would make
            // the shield visible again.
            StopRoutine("AnimateBonus2GlassShieldPoping");
            if (glassShieldSR) glassShieldSR->color.a = 0;
            if (glassShield) glassShield->SetActive(false);
            SetIconScale(iconBtnBonus2, {1, 1, 1});
            bonus2Activebouclierantibombe = false;
            break;
        case BonusEnum::Bonus_003: {
            SetIconScale(iconBtnBonus3, {1, 1, 1});
            bonus3Activerouedentee = false;
            RobotFrog* frog = RobotFrog::Instance();
            // The flag and icon are already reset at this point, so the bonus counts as over even
            // when berserk keeps the wheel and its sound going.
            if (!frog || frog->isBerserk) break;  // berserk owns the wheel now
            frog->HideSawWheel();
            PlayStopRoueDenteeSound(false);
            frog->isRoueDenteeVisible = false;
            Ui::Show(frog->roueDentee, false);
            break;
        }
        case BonusEnum::Bonus_004:
            // Same order as for the shield: with the fade still running, the colours reset below
            // would be overwritten.
            StopRoutine("AnimateBonus4MiniFrogsPoping");
            for (const engine::Ref<MiniFrog>& mini : {miniFrog1, miniFrog2})
                if (mini) mini->isTourelle = false;
            for (const auto& sr : MiniFrogRenderers())
                if (sr) sr->color = engine::Color{0, 1, 0, 0};
            ShowMiniFrogs(false);
            SetIconScale(iconBtnBonus4, {1, 1, 1});
            bonus4ActiveMiniFrogs = false;
            break;
    }
}

// Unlike the Bonus_003 case of StopBonus, this doesn't ask about berserk and doesn't call
// HideSawWheel: it cancels both wheel animations, then hides the wheel at once. Without a frog,
// the flag, icon and sound are still reset.
void Deroulement::StopBonus3Immediate() {
    RobotFrog* frog = RobotFrog::Instance();
    if (frog) {
        frog->StopRoutine("AnimateBonus6RoueDenteePoping");
        frog->StopRoutine("AnimateBonus6RoueDenteeHiding");
    }
    bonus3Activerouedentee = false;
    SetIconScale(iconBtnBonus3, {1, 1, 1});
    PlayStopRoueDenteeSound(false);
    if (frog) {
        frog->isRoueDenteeVisible = false;
        Ui::Show(frog->roueDentee, false);
    }
}

// Entries may be null, so callers test each one. The list is returned by value, which lets
// AnimateFadeIn keep its own copy across frames.
std::vector<engine::Ref<engine::SpriteRenderer>> Deroulement::MiniFrogRenderers() const {
    return {miniFrog1SR,
            miniFrog2SR,
            miniFrogBouche1SR,
            miniFrogBouche2SR,
            miniFrogBoucheDessus1SR,
            miniFrogBoucheDessus2SR};
}

void Deroulement::ShowMiniFrogs(bool shown) {
    for (const engine::Ref<MiniFrog>& mini : {miniFrog1, miniFrog2})
        if (mini) mini->sceneObject()->SetActive(shown);
}

// Changes the stock at once and leaves the label to catch up in MajBonusesButtons. The total is
// held to 0 to 99, so 98 plus 5 gives 99. A value outside the four slots adds nothing but still
// refreshes the bar.
void Deroulement::AddBonus(BonusEnum typeBonus, int qte) {
    const int i = int(typeBonus);
    if (i >= 0 && i < 4) {
        const BonusSlot& slot = BonusSlots()[size_t(i)];
        if (this->*slot.button) StartRoutine("AnimateBonusButton", AnimateBonusButton(this->*slot.button));
        this->*slot.stock = std::clamp(this->*slot.stock + qte, 0, 99);
    }
    StartRoutine(Constantes::MajBonusesButtons, MajBonusesButtons(true));
}

void Deroulement::SetBtnBonusInteractables(bool b1, bool b2, bool b3, bool b4) {
    const bool values[] = {b1, b2, b3, b4};
    for (int i = 0; i < 4; ++i)
        if (const auto& button = this->*BonusSlots()[size_t(i)].button) button->SetInteractable(values[i]);
}

// Brings the labels in line with the stocks, then enables all four buttons. With dingSound,
// outside training, it counts up from the number on screen; otherwise it writes the figures
// directly. In a tutorial it leaves the bar untouched.
engine::Routine Deroulement::MajBonusesButtons(bool dingSound) {
    if (tutorialMode) co_return;
    const engine::Ref<engine::Text>* texts[4];
    const int32_t* stocks[4];
    for (size_t i = 0; i < 4; ++i) {
        // Pointers to the members rather than copies, so a stock that changes while the routine
        // waits is seen by the loops below.
        texts[i] = &(this->*BonusSlots()[i].count);
        stocks[i] = &(this->*BonusSlots()[i].stock);
    }
    if (trainingMode || !dingSound) {
        for (int i = 0; i < 4; ++i)
            if (*texts[i]) (*texts[i])->text = trainingMode ? "99" : TwoDigits(*stocks[i]);
        SetBtnBonusInteractables(true, true, true, true);
        co_await engine::NextFrame();
        co_return;
    }
    for (int i = 0; i < 4; ++i) {
        if (!*texts[i]) continue;
        int shown = 0;
        try {
            size_t used = 0;
            shown = std::stoi((*texts[i])->text, &used);
            // The label itself holds the starting count, so it must be a whole number: "03" is
            // accepted, while "3x" or an empty text skips the counting and is left to the final
            // pass.
            if (used != (*texts[i])->text.size()) continue;
        } catch (...) {
            continue;
        }
        // One ding per unit, a tenth of a second apart: a label of "03" with a stock of 5 shows
        // "04", then "05". A label at or above the stock makes no sound.
        while (shown < *stocks[i]) {
            if (bonusDingAudioSource) bonusDingAudioSource->Play();
            ++shown;
            if (*texts[i]) (*texts[i])->text = TwoDigits(shown);
            co_await engine::WaitRealtime(0.1f);
            if (bonusDingAudioSource) bonusDingAudioSource->Stop();
        }
    }
    // Corrects what counting up can't: labels that were higher than the stock or couldn't be read.
    for (int i = 0; i < 4; ++i)
        if (*texts[i]) (*texts[i])->text = TwoDigits(*stocks[i]);
    SetBtnBonusInteractables(true, true, true, true);
}

// Scaling relative to the current size makes overlapping pops cancel out: two of them go 1, 2, 4,
// 2, 1. Resetting to a fixed size would need the original scale.
engine::Routine Deroulement::AnimateBonusButton(engine::Ref<engine::Button> button) {
    if (!button) co_return;
    // Doubled, then halved: pops that overlap still end at the button's own size. The button itself draws
    // nothing, so its children's cached rectangles only hear of the new scale through the layout version.
    button->transform().SetLocalScale(button->transform().localScale() * 2.0f);
    engine::RectTransform::MarkLayoutDirty();
    co_await engine::WaitRealtime(0.2f);
    // Tested again because the button may have gone during the wait.
    if (!button) co_return;
    button->transform().SetLocalScale(button->transform().localScale() * 0.5f);
    engine::RectTransform::MarkLayoutDirty();
}

// Counts thirty waits of one second, then ends the bonus itself. Real time is used so that the
// slowed time of bonus 1 doesn't stretch the countdown.
engine::Routine Deroulement::AnimateTimer(BonusEnum bonus) {
    const engine::Ref<engine::Image>& ring = this->*BonusSlots()[size_t(bonus)].ring;
    if (ring) ring->fillAmount = 1;
    int counter = 0;
    while (true) {
        // The ring drops before the wait, so it shows 29/30 during the first second and is
        // practically empty during the last. A pause holds the routine before the next second
        // begins; a second already started runs to its end.
        if (ring) ring->fillAmount -= 1.0f / 30.0f;
        while (jeuEnPause) co_await engine::NextFrame();
        co_await engine::WaitRealtime(1.0f);
        if (++counter >= 30) {
            StopBonus(bonus);
            co_return;
        }
    }
}

// Fades the renderers from the start colour to the same colour at full alpha, until the summed
// frame times reach 1. Null renderers are skipped, and a pause freezes the fade where it stands.
engine::Routine Deroulement::AnimateFadeIn(std::vector<engine::Ref<engine::SpriteRenderer>> renderers,
                                           engine::Color start) {
    engine::Color end = start;
    end.a = 1;
    for (auto& sr : renderers)
        if (sr) sr->color = start;
    float c = 0;
    while (c < 1) {
        const float t = std::clamp(c, 0.0f, 1.0f);
        for (auto& sr : renderers)
            if (sr)
                sr->color = engine::Color{start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t,
                                          start.b + (end.b - start.b) * t, start.a + (end.a - start.a) * t};
        while (jeuEnPause) co_await engine::NextFrame();
        co_await engine::EndOfFrame();
        c += engine::Time::deltaTime;
    }
    // The loop ends without drawing the last step, as its final t is still below 1; this sets full
    // opacity exactly.
    for (auto& sr : renderers)
        if (sr) sr->color = end;
}

}  // namespace Korvane::Tessalon
