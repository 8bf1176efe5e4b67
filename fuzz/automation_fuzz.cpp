// Automation scripts: the bytes are a script, run line by line over a game loop that only counts frames and a
// "state" command with a few values. Every answer must be one JSON line that quotes little of its command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "engine/automation/Automation.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputAutomation.h"
#include "engine/input/InputManager.h"
#include "engine/platform/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::quiet = true;
    // A fresh input state each time: pads plugged by one script are gone for the next.
    engine::InputManager::Get().Shutdown();
    engine::InputManager::Get().Init();
    engine::Automation& a = engine::Automation::Get();
    a.Reset();
    engine::RegisterInputAutomation();
    engine::Application::ResetQuit();
    // Frames cost nothing here, so a script's budget of them is what keeps one input short.
    long budget = 300;
    a.step = [&budget] {
        if (--budget < 0) throw engine::AutomationError("the fuzzer's frames are spent");
        ++engine::Time::frameCount;
    };
    a.Register("state", [](const engine::Json&) {
        return engine::Json{{"frame", engine::Time::frameCount % 100}, {"level", 3}, {"name", "x"}};
    });
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    a.RunScript(in, out);
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);) {
        const engine::Json j = engine::ParseJson(line, nullptr, {.maxBytes = 1 << 20, .maxDepth = 8});
        if (!j.is_object() || !j.contains("ok")) std::abort();
        if (j.contains("error") && j["error"].get<std::string>().size() > engine::Automation::kMaxErrorBytes + 200)
            std::abort();
    }
    return 0;
}
