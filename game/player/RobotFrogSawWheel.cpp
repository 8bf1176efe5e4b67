// The saw wheel's appearance around the frog: faded in and out over one second of real time, its sound looping
// while it shows. Bonus 3 and berserk both start these by name.
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/player/MunitionsManager.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

namespace {
// Fades the wheel by moving its sprite's alpha between 0 and 1. PopSawWheel and HideSawWheel both
// stop the two routines first, since these write the same alpha, and then start one afresh.
// isRoueDenteeVisible changes only when a fade completes, and DemoAngerDestruction waits for it
// before its first shot.
void SetWheelAlpha(const engine::Ref<engine::SpriteRenderer>& wheel, float alpha) {
    if (wheel) wheel->color.a = alpha;
}

void PlayWheelSound(bool play) {
    if (MunitionsManager* weapons = MunitionsManager::Instance()) weapons->PlayStopRoueDenteeSound(play);
}
}  // namespace

void RobotFrog::PopSawWheel() {
    StopRoutine("AnimateBonus6RoueDenteeHiding");
    StopRoutine("AnimateBonus6RoueDenteePoping");
    StartRoutine("AnimateBonus6RoueDenteePoping", AnimateBonus6RoueDenteePoping());
}

void RobotFrog::HideSawWheel() {
    StopRoutine("AnimateBonus6RoueDenteePoping");
    StopRoutine("AnimateBonus6RoueDenteeHiding");
    StartRoutine("AnimateBonus6RoueDenteeHiding", AnimateBonus6RoueDenteeHiding());
}

engine::Routine RobotFrog::AnimateBonus6RoueDenteePoping() {
    PlayWheelSound(true);
    // Made transparent before it is activated, or it could show at its former alpha.
    SetWheelAlpha(roueDenteeSR, 0);
    if (roueDentee) roueDentee->SetActive(true);
    float t = 0;
    while (t < 1) {
        SetWheelAlpha(roueDenteeSR, std::clamp(t, 0.0f, 1.0f));
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
    }
    // The loop stops short of 1: with frames of 0.3 s it sets 0, 0.3, 0.6 and 0.9, and this line
    // completes the fade.
    SetWheelAlpha(roueDenteeSR, 1);
    isRoueDenteeVisible = true;
}

engine::Routine RobotFrog::AnimateBonus6RoueDenteeHiding() {
    SetWheelAlpha(roueDenteeSR, 1);
    float t = 0;
    while (t < 1) {
        SetWheelAlpha(roueDenteeSR, 1 - std::clamp(t, 0.0f, 1.0f));
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
    }
    SetWheelAlpha(roueDenteeSR, 0);
    if (roueDentee) roueDentee->SetActive(false);
    isRoueDenteeVisible = false;
    // Comes last so that the sound lasts through the whole fade.
    PlayWheelSound(false);
}

}  // namespace Korvane::Tessalon
