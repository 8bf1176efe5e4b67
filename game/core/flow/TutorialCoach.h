#pragma once
// The tutorials teach by doing: each step says what to do with the player's own binding for it (keyboard and mouse,
// or the pad, whichever was used last) and ends once the player has done it. The basics tutorial brings a few slow
// flies to shoot; its last step leads back to the menu.
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/core/base/Singleton.h"
#include "game/core/base/TutorialEnum.h"

namespace Korvane::Tessalon {

class TutorialCoach : public Singleton<TutorialCoach> {
public:
    enum class Goal { Move, ShootFlies, Slash, Dodge, ChangeWeapon, AnyBonus, Bonus1, Bonus2, Bonus3, Bonus4, Menu };
    struct Step {
        const char* key;
        Goal goal;
        std::vector<const char*> actions;  // their bindings fill the text's {0}, {1}...
    };
    static const std::vector<Step>& Steps(TutorialEnum which);

    static constexpr int kFliesToShoot = 3;
    static constexpr int kFliesAtOnce = 2;        // slow flies flying at a time while the shooting is taught
    static constexpr float kMoveShare = 0.15f;    // of the screen's width: flying that far counts as having moved
    static constexpr float kDodgeShare = 0.75f;   // of the dodge's leap: less at a screen edge still counts
    static constexpr float kNextStepSeconds = 1;  // real time between a step done and the next one

    // What the player's maps bind to the action on the device last used ("Fire" itself when nothing is).
    static std::string Binding(const std::string& action);
    static std::string StepText(const Step& step);

    // The flow shows step `step` of the running tutorial; the coach starts watching for it.
    void BeginStep(int step);
    int step = 0;
    bool stepDone = false;
    int fliesShot = 0;
    float moved = 0;

    void Update() override;
    engine::Json StateJson() const;

private:
    bool Done(Goal goal);
    void KeepFliesComing();
    engine::Vector2 lastFrogPoint_{};
    bool frogPointKnown_ = false;
    int eatenAtStart_ = 0;
    float releaseWait_ = 0;
    float doneFor_ = 0;
    int textFrames_ = 0;
};

}  // namespace Korvane::Tessalon
