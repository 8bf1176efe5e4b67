// The frog's slash: a dash to the crosshair and back, cutting through the flies on the way.
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/Ui.h"
#include "game/player/Munition.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

namespace {
using engine::Vector2;
using engine::Vector3;

constexpr float kTrailLag = 1.8f;  // world units the slash trail's centre follows behind the frog
}  // namespace

void RobotFrog::StartSlash() {
    mustSlash = false;
    const Vector3 to = crosshairs ? crosshairs->transform().position() : transform().position();
    StartRoutine("Slash", Slash({transform().position(), to}));
}

engine::Routine RobotFrog::Slash(std::array<Vector3, 2> startToEndWorldPositions) {
    const Vector3 a = startToEndWorldPositions[0];
    const Vector3 b = startToEndWorldPositions[1];
    // The frog's collider may be a trigger all along (bombs enter it): give it back as it was.
    const bool wasTrigger = collider && collider->isTrigger();
    auto end = [this, wasTrigger] {
        Ui::Show(slashTrail, false);
        if (collider) collider->SetIsTrigger(wasTrigger);
        if (slashSaber) slashSaber->SetEnabled(false);
        isSlashing = false;
    };
    isSlashing = true;
    if (slashSaber) slashSaber->SetEnabled(true);
    if (collider) collider->SetIsTrigger(true);
    if (slashTrail) {
        slashTrail->transform().SetPosition(a);
        Ui::Show(slashTrail, true);
    }
    const engine::Rect safe = engine::Screen::safeArea();
    const Vector2 bottomLeft = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMin(), safe.yMin()});
    const Vector2 topRight = Helpers::ScreenToWorldPosition2D(Vector2{safe.xMax(), safe.yMax()});
    const float diagonal = Vector2::Distance(bottomLeft, topRight);
    const float d = Vector3::Distance(a, b);
    if (d == 0 || diagonal == 0) {
        // The trail stays for the next frame's handler to hide.
        if (collider) collider->SetIsTrigger(wasTrigger);
        if (slashSaber) slashSaber->SetEnabled(false);
        isSlashing = false;
        co_return;
    }
    const float legTime = d * 0.2f / diagonal;
    for (int leg = 0; leg < 2; ++leg) {
        const Vector3 from = leg == 0 ? a : b;
        const Vector3 to = leg == 0 ? b : a;
        // The trail's picture sweeps to its right: turn it along this leg, just behind the frog.
        const Vector3 along = (to - from) * (1.0f / d);
        if (slashTrail) slashTrail->transform().SetEulerAngles({0, 0, std::atan2(along.y, along.x) * engine::Rad2Deg});
        for (float c = 0; c < legTime;) {
            co_await engine::EndOfFrame();
            c += engine::Time::unscaledDeltaTime;
            transform().SetPosition(Vector3::Lerp(from, to, engine::Mathf::Clamp01(c / legTime)));
            if (slashTrail) slashTrail->transform().SetPosition(transform().position() - along * kTrailLag);
            RecordPosition();
        }
        if (leg == 0) {
            FlowState* flow = FlowState::Instance();
            if (!flow || !flow->trainingMode) {
                fureurbonusCounter += 0.2f;
                const float fury = fureurArme2Counter + fureurArme3Counter + fureurArme4Counter + fureurbonusCounter;
                if (BarreDeFureur) BarreDeFureur->fillAmount = std::clamp(fury / 100.0f, 0.0f, 1.0f);
            }
        }
    }
    end();
}

}  // namespace Korvane::Tessalon
