#pragma once
// The player's robot frog.
#include <cstdint>

#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class RobotFrog : public Singleton<RobotFrog> {
public:
    bool isInitialized = false;

    // Vibration requests: level 1.0, 0.5 or 0.2 for some seconds, unless a stronger one is under way.
    void VibrateHard(float duration);
    void VibrateMedium(float duration);
    void VibrateLow(float duration);
    // Motor 0's level now (0 once its duration has run out).
    float CurrentVibrationLevel() const;

private:
    void Request(float level, float duration);
    float motorLevel = 0;
    double motorUntil = 0;  // real time
};

}  // namespace Korvane::Tessalon
