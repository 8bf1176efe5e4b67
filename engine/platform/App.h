#pragma once
// The application: platform start-up from the flags, the main loop, clean shutdown.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Options.h"

union SDL_Event;

namespace engine {

class App {
public:
    // Applies the engine's flags (window, headless, clock, folders, language, seed). Returns false on bad values.
    bool Init(const Options& options);
    void Shutdown();

    // One frame: events, the engine frame, frame pacing.
    void Step();
    // Frames until quit, the window closes, or maxFrames (0: no limit).
    void Run(long maxFrames = 0);
    long framesRun() const { return frames_; }

    // Engine modules that need raw events (gamepads, text entry) listen here.
    using EventHook = std::function<void(const SDL_Event&)>;
    static void AddEventHook(EventHook hook);

    // Called between frames with injected input (automation).
    std::function<void()> beforeFrame;

    bool WriteScreenshot(const std::string& path);
    // The frames since the last reset (benchmarks of a real window read them through automation).
    static FrameStats& frameStats();
    const std::string& error() const { return error_; }

private:
    void PollEvents();
    Vector2 WindowToScreen(int x, int y) const;
    void Pace();
    // Whether the display's vsync really holds presents back (some drivers ignore it).
    bool VsyncPaces(double interval);
    void* window_ = nullptr;
    long frames_ = 0;
    double nextFrameAt_ = 0;
    double lastFrameStart_ = -1;
    int fastFrames_ = 0, pacedFrames_ = 0;
    bool vsyncIgnored_ = false;
    bool initialized_ = false;
    std::string error_;
};

}  // namespace engine
