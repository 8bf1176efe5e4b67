#pragma once
// The player's robot frog.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class RobotFrog : public Singleton<RobotFrog> {
public:
    bool isInitialized = false;

    bool malade = false;     // sick after a toxic fly; the time scale runs fast meanwhile
    bool isBerserk = false;
    float vieCounter = 1;    // life: 1 full, 0 or less dead
    engine::Ref<engine::Image> BarreDeVie;     // life bar (fill 0 to 1)
    engine::Ref<engine::Image> BarreDeFureur;  // fury bar (fill 0 to 1)
    float fureurArme2Counter = 0;
    float fureurArme3Counter = 0;
    float fureurArme4Counter = 0;
    float fureurbonusCounter = 0;

    // Last recorded place of the frog; bombs fall in its column.
    float currentXWorldPosition = 0;
    float currentXScreenPosition = 0;
    float currentYWorldPosition = 0;
    float currentYScreenPosition = 0;

    engine::Ref<engine::SceneObject> bouche;
    engine::Ref<engine::SceneObject> dessusBouche;
    engine::Ref<engine::SceneObject> fingerTouch;
    engine::Ref<engine::SpriteRenderer> flyingfrogSR, boucheSR, bouche_dessusSR, ventre_maskSR;

    // Vibration requests: level 1.0, 0.5 or 0.2 for some seconds, unless a stronger one is under way.
    void VibrateHard(float duration);
    void VibrateMedium(float duration);
    void VibrateLow(float duration);
    // Motor 0's level now (0 once its duration has run out).
    float CurrentVibrationLevel() const;

    // Back to a fresh frog for a new level: routines stopped (not in a tutorial), not sick, mouth and touch
    // marker hidden, position recorded, vibration stopped. Life and fury are the flow controller's business.
    void ReinitFrog();
    // The four tinted layers back to pure green.
    void SetFrogTrueColor();
    void RecordPosition();

private:
    void Request(float level, float duration);
    float motorLevel = 0;
    double motorUntil = 0;  // real time
};

}  // namespace Korvane::Tessalon
