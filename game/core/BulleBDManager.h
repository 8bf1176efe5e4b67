#pragma once
// The frog's comic-strip speech bubble: a localised line shown beside the frog for two seconds.
#include <mutex>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace Korvane::Tessalon {

class BulleBDManager : public Singleton<BulleBDManager> {
public:
    engine::Ref<engine::SceneObject> bulleBD;
    engine::Ref<engine::Text> bulleBDTxt;
    engine::Ref<engine::SceneObject> nuageGlidy;
    bool isDisplayed = false;
    static std::recursive_mutex& syncLock();

    // Started by name ("SaySomething"); shows the key's text for 2 seconds of real time.
    engine::Routine SaySomething(std::string localizedTextKey);
};

}  // namespace Korvane::Tessalon
