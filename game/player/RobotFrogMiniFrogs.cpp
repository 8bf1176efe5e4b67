// The frog leads the two mini frogs of bonus 4: they keep their places beside it, or stay behind as turrets where
// it jumps to its crosshair.
#include "game/core/base/FlowState.h"
#include "game/player/MiniFrog.h"
#include "game/player/RobotFrog.h"

namespace Korvane::Tessalon {

void RobotFrog::LeadMiniFrogs() {
    FlowState* flow = FlowState::Instance();
    if (!flow) return;
    for (const engine::Ref<MiniFrog>& mini : {flow->miniFrog1, flow->miniFrog2})
        if (mini && !mini->isTourelle) mini->InitializePosition(transform().position(), false);
}

void RobotFrog::LeaveMiniFrogsAsTurrets() {
    FlowState* flow = FlowState::Instance();
    if (!flow || !flow->bonus4ActiveMiniFrogs) return;
    for (const engine::Ref<MiniFrog>& mini : {flow->miniFrog1, flow->miniFrog2}) {
        if (!mini) continue;
        mini->isTourelle = true;
        mini->InitializePosition(transform().position(), false);
        mini->tourellePositionWithOffsetFromFrog = mini->transform().position();
    }
}

}  // namespace Korvane::Tessalon
