#pragma once
// The frog's speech bubble as the features ask for it. The bubble manager (game/core/flow/BulleBDManager) is the
// one implementation.
#include <string>

#include "engine/core/Routine.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowFacade.h"

namespace Korvane::Tessalon {

class SpeechBubble : public FlowFacade<SpeechBubble> {
public:
    // Started by name ("SaySomething"). A new line replaces the shown one at once; the earlier line's end still
    // hides the bubble.
    virtual engine::Routine SaySomething(std::string localizedTextKey) = 0;

    // The one way to make the frog say a line: it starts SaySomething on the bubble, when there is one.
    static engine::RoutineId Say(const std::string& localizedTextKey) {
        SpeechBubble* bubble = Instance();
        if (!bubble) return {};
        return bubble->StartRoutine(Constantes::SaySomething, bubble->SaySomething(localizedTextKey));
    }
};

}  // namespace Korvane::Tessalon
