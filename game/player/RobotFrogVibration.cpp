// The frog's vibrations on the player's pad: a weaker request never cuts a stronger one short.
#include "engine/input/Player.h"
#include "game/core/base/FlowState.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

void RobotFrog::VibrateHard(float duration) { RequestVibration(VIBRATION_LEVEL_HARD, duration); }
void RobotFrog::VibrateMedium(float duration) { RequestVibration(VIBRATION_LEVEL_MEDIUM, duration); }
void RobotFrog::VibrateLow(float duration) { RequestVibration(VIBRATION_LEVEL_LOW, duration); }

void RobotFrog::Vibrate(ArmeEnum arme) {
    switch (arme) {
        case ArmeEnum::Arme_002:
            RequestVibration(VIBRATION_LEVEL_LOW, VIBRATION_DURATION_ARME002);
            break;
        case ArmeEnum::Arme_003:
            RequestVibration(VIBRATION_LEVEL_VERY_LOW, VIBRATION_DURATION_ARME003);
            break;
        case ArmeEnum::Arme_004:
            RequestVibration(VIBRATION_LEVEL_MEDIUM, VIBRATION_DURATION_ARME004);
            break;
        default:
            break;
    }
}

float RobotFrog::CurrentVibrationLevel() const { return player ? player->GetVibration(0) : 0.0f; }

void RobotFrog::RequestVibration(float level, float duration) {
    FlowState* flow = FlowState::Instance();
    if (!flow || !flow->isVibrationAllowed || !player) return;
    // A weaker request never interrupts a stronger one under way.
    if (player->GetVibration(0) >= level) return;
    player->StopVibration();
    player->SetVibration(0, level, duration);
}

}  // namespace Korvane::Tessalon
