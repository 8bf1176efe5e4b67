#include "game/player/RobotFrog.h"

#include "engine/core/Time.h"
#include "game/core/Deroulement.h"
#include "game/core/Helpers.h"

namespace Korvane::Tessalon {

void RobotFrog::VibrateHard(float duration) { Request(1.0f, duration); }
void RobotFrog::VibrateMedium(float duration) { Request(0.5f, duration); }
void RobotFrog::VibrateLow(float duration) { Request(0.2f, duration); }

float RobotFrog::CurrentVibrationLevel() const {
    return engine::Time::realtimeSinceStartup < motorUntil ? motorLevel : 0.0f;
}

void RobotFrog::Request(float level, float duration) {
    Deroulement* flow = Deroulement::Instance();
    if (!flow || !flow->isVibrationAllowed) return;
    if (CurrentVibrationLevel() >= level) return;
    // Stop whatever runs, then motor 0 at the new level.
    motorLevel = level;
    motorUntil = engine::Time::realtimeSinceStartup + duration;
}

void RobotFrog::ReinitFrog() {
    Deroulement* flow = Deroulement::Instance();
    if (!flow || !flow->tutorialMode) StopAllRoutines();
    malade = false;
    for (auto* obj : {bouche.get(), dessusBouche.get(), fingerTouch.get()})
        if (obj) obj->SetActive(false);
    RecordPosition();
    motorLevel = 0;
    motorUntil = 0;
}

void RobotFrog::RecordPosition() {
    if (!sceneObject()) return;
    const engine::Vector3 world = transform().position();
    const engine::Vector3 screen = Helpers::WorldToScreenPosition2D(world);
    currentXWorldPosition = world.x;
    currentYWorldPosition = world.y;
    currentXScreenPosition = screen.x;
    currentYScreenPosition = screen.y;
}

void RobotFrog::SetFrogTrueColor() {
    for (auto* sr : {flyingfrogSR.get(), boucheSR.get(), bouche_dessusSR.get(), ventre_maskSR.get()})
        if (sr) sr->color = engine::Color{0, 1, 0, 1};
}

}  // namespace Korvane::Tessalon
