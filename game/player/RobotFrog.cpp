#include "game/player/RobotFrog.h"

#include "engine/core/Time.h"
#include "game/core/Deroulement.h"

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

}  // namespace Korvane::Tessalon
