// The controls: the bytes are read as a bindings file and as the controls stored in the preferences.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::quiet = true;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputConfiguration config;
    std::string why;
    if (!engine::InputBindings::ParseConfiguration(text, config, why) && why.empty()) std::abort();
    // The stored controls are read over the built-in bindings at each start.
    engine::Prefs::SetString(engine::InputManager::kPrefsKey, text);
    engine::InputManager::Get().Init();
    engine::InputManager::Get().Shutdown();
    return 0;
}
