// The data folder's settings.json: the bytes are its text. Only web addresses within the cap come out of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/base/MenuState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::quiet = true;
    using Korvane::Tessalon::MenuState;
    const MenuState::WebLinks links =
        MenuState::ParseWebLinks(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
    for (const std::string& url : {links.homePageUrl, links.manualUrl})
        if (!engine::Application::IsWebAddress(url)) std::abort();
    return 0;
}
