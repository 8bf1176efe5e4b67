// Tessalon: start-up from the command line, the main loop, the automation driver.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/input/InputAutomation.h"
#include "engine/input/InputManager.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/ScriptInput.h"
#include "engine/ui/UiAutomation.h"
#include "game/core/flow/Deroulement.h"
#include "game/core/flow/LevelGuide.h"
#include "game/level/LevelDump.h"
#include "game/player/AutoPlayer.h"
#include "game/scene/GameScene.h"

// Exit codes: 2 for a command line that cannot be used, 1 for an unreadable script or a start-up,
// script or screenshot failure, 0 otherwise; a level dump returns its own code. Options are
// checked before App::Init, so a bad one ends the run before the engine starts.
int main(int argc, char** argv) {
    engine::Options options;
    // The game's flags must be known before Parse reads the arguments and before Usage lists them.
    Korvane::Tessalon::GameScene::AddFlags(options);
    if (!options.Parse(argc, argv)) {
        std::fprintf(stderr, "tessalon: %s\n\n%s", options.error().c_str(), options.Usage("tessalon").c_str());
        return 2;
    }
    if (options.Has("--help")) {
        std::printf("Tessalon %s: a robot frog on its cloud against the flies.\n\n%s",
                    engine::Application::version().c_str(), options.Usage("tessalon").c_str());
        return 0;
    }
    // Checks the level early, while a bad one can still end the run cheaply; the dump itself needs
    // the built scene and runs further down.
    if (Korvane::Tessalon::LevelDump::Requested(options)) {
        std::string error;
        if (!Korvane::Tessalon::LevelDump::ParseLevel(options, error)) {
            std::fprintf(stderr, "tessalon: %s\n", error.c_str());
            return 2;
        }
    }
    {
        std::string error;
        if (!Korvane::Tessalon::Deroulement::ApplyFlags(options, error)) {
            std::fprintf(stderr, "tessalon: %s\n", error.c_str());
            return 2;
        }
    }
    long maxFrames = 0;
    if (options.Has("--frames")) {
        auto n = options.GetNumber("--frames");
        // Refuses a value that is no number, below 1 or fractional: 2.5 differs from long(2.5),
        // which is 2. Without the option maxFrames stays 0.
        if (!n || *n < 1 || *n != long(*n)) {
            std::fprintf(stderr, "tessalon: --frames wants a whole number of frames\n");
            return 2;
        }
        maxFrames = long(*n);
    }
    std::ifstream scriptFile;
    // Declared out here, with the stream on it, because script keeps a plain pointer to one of the
    // two streams until RunScript has finished.
    engine::ScriptInput scriptPipe(0);
    std::istream scriptStdin(&scriptPipe);
    std::istream* script = nullptr;
    if (options.Has("--script")) {
        std::string path = options.Get("--script");
        if (path == "-") {
            script = &scriptStdin;
        } else {
            scriptFile.open(path);
            if (!scriptFile) {
                std::fprintf(stderr, "tessalon: cannot read the script %s\n", path.c_str());
                return 1;
            }
            script = &scriptFile;
        }
    }

    engine::QuitSignals::Install();
    engine::App app;
    if (!app.Init(options)) {
        std::fprintf(stderr, "tessalon: %s\n", app.error().c_str());
        app.Shutdown();
        return 1;
    }
    engine::InputManager::Get().Init();
    if (!Korvane::Tessalon::GameScene::Build(options)) {
        app.Shutdown();
        return 1;
    }
    Korvane::Tessalon::AutoPlayer::StartIfRequested(options);

    if (Korvane::Tessalon::LevelDump::Requested(options)) {
        // The dump gets a way to step frames and takes the place of the main loop, so the
        // automation is not set up for it.
        int rc = Korvane::Tessalon::LevelDump::Main(
            options, [&app] { app.Step(); }, std::cout, std::cerr);
        app.Shutdown();
        return rc;
    }

    engine::Automation& automation = engine::Automation::Get();
    engine::RegisterUiAutomation();
    engine::RegisterInputAutomation();
    Korvane::Tessalon::RegisterGameAutomation();
    Korvane::Tessalon::RegisterGuideAutomation();
    automation.step = [&app] { app.Step(); };
    automation.screenshot = [&app](const std::string& path) {
        if (!app.WriteScreenshot(path)) throw engine::AutomationError("cannot write " + path);
    };
    app.beforeFrame = [&automation] { automation.ApplyScheduledInput(); };

    int failures = 0;
    if (script) {
        failures = automation.RunScript(*script, std::cout);
        // Goes on after the script only when it ran fewer frames than --frames asked for; without
        // that option the program ends with the script.
        if (maxFrames > app.framesRun()) app.Run(maxFrames);
    } else {
        app.Run(maxFrames);
    }
    if (app.framesRun() == 0) app.Step();  // a screenshot needs a rendered frame
    // Written before Shutdown, and counted in the exit code even when the script passed.
    bool shotOk = !options.Has("--screenshot") || app.WriteScreenshot(options.Get("--screenshot"));
    app.Shutdown();
    if (failures) std::fprintf(stderr, "tessalon: %d script line(s) failed\n", failures);
    return failures || !shotOk ? 1 : 0;
}
