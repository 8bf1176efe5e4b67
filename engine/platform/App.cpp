/*
 * Starts the engine from command-line options, runs its frames and shuts it down. Init checks the
 * options before starting SDL, then opens storage, audio and the renderer; a failure returns false
 * with the reason in error_. Step polls input and calls beforeFrame inside Frame::Run, presents
 * the result, and then paces the loop. Pacing relies on vsync or on sleeping, depending on the
 * frame intervals measured from one start to the next.
 */
#include "engine/platform/App.h"

#include <SDL.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
// A full-screen window is made at the display's size and origin: where no window manager honours the request
// (a bare X server), the window would keep its windowed size while SDL draws for the display's, showing a corner.
void FullscreenPlacement(int* x, int* y, int* w, int* h) {
    SDL_Rect display;
    // On failure the outputs keep the caller's values, here a centred window of the requested
    // size.
    if (SDL_GetDisplayBounds(0, &display) != 0 || display.w <= 0 || display.h <= 0) return;
    *x = display.x;
    *y = display.y;
    *w = display.w;
    *h = display.h;
}

std::vector<App::EventHook>& hooks() {
    // Created on first use, so a hook can be added even during static initialisation.
    static std::vector<App::EventHook> h;
    return h;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    // Both numbers must be read, each from 1 to 16384: "1280x" yields only one and is refused.
    return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

std::string DefaultDataPath() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TESSALON_DATA_DIR"); env && *env) return env;
    std::string base;
    if (char* b = SDL_GetBasePath()) {
        base = b;
        SDL_free(b);
    }
    // SDL's base path ends with a separator, so the name is appended directly. Without a base path
    // the result is relative to the working directory.
    return base + "data";
}
}  // namespace

void App::AddEventHook(EventHook hook) { hooks().push_back(std::move(hook)); }

bool App::Init(const Options& o) {
#ifdef __GLIBC__
    // Pictures and sounds are large blocks freed as screens change: mapped one by one, they go back to the system
    // when freed, where glibc's moving threshold would keep them in its heap after the first few.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // Set first, because the time step, SDL drivers, audio output and renderer below all depend on
    // it.
    Application::headless = o.Has("--headless");
    int w = 1280, h = 720;
    if (o.Has("--window") && !ParseSize(o.Get("--window"), w, h)) {
        error_ = "--window wants WxH, for example 1280x720";
        return false;
    }
    if (o.Has("--safe-area")) {
        float l, b, r, t;
        if (std::sscanf(o.Get("--safe-area").c_str(), "%f,%f,%f,%f", &l, &b, &r, &t) != 4 || l < 0 || b < 0 || r < 0 ||
            t < 0) {
            error_ = "--safe-area wants four insets in pixels: L,B,R,T";
            return false;
        }
        Screen::safeInsets = {l, b, r, t};
    }
    // The player may force how a window's frame is drawn: composed on our surface, or by SDL's renderer.
    WindowPath path = WindowPath::Auto;
    {
        const char* env = std::getenv("TESSALON_RENDER_PATH");
        // The command line wins over the environment; an empty name leaves the path on Auto.
        std::string name = o.Has("--render-path") ? o.Get("--render-path") : env ? env : "";
        if (name == "composed")
            path = WindowPath::Composed;
        else if (name == "sdl")
            path = WindowPath::Sdl;
        else if (!name.empty() && name != "auto") {
            error_ = "--render-path (or TESSALON_RENDER_PATH) wants auto, composed or sdl";
            return false;
        }
    }
    if (o.Has("--sim-dt")) {
        auto dt = o.GetNumber("--sim-dt");
        // Zero is refused because Pace takes only a positive simulatedDelta as a simulated clock.
        if (!dt || *dt <= 0 || *dt > 1) {
            error_ = "--sim-dt wants a number of seconds between 0 and 1";
            return false;
        }
        Time::simulatedDelta = *dt;
    } else if (Application::headless) {
        // Without a display to set the rhythm, each headless frame advances by a fixed sixtieth of
        // a second unless --sim-dt says otherwise.
        Time::simulatedDelta = 1.0 / 60.0;
    }
    if (o.Has("--seed")) {
        auto s = o.GetNumber("--seed");
        if (!s || *s < 0) {
            error_ = "--seed wants a whole number";
            return false;
        }
        Application::seed = uint64_t(*s);
    }
    if (o.Has("--lang")) {
        std::string lang = o.Get("--lang");
        if (lang != "fr" && lang != "en") {
            error_ = "--lang wants fr or en";
            return false;
        }
        Application::languageOverride = lang;
    }

    // Face buttons by position (south is "A" on every pad), as the gamepad template expects.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // SDL picks its drivers during initialisation, so these hints must come before SDL_Init.
    if (Application::headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // If the start fails with controller support, it is tried again without it, so that a
    // controller problem alone does not stop the game.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // From here on Shutdown has work to do, including after a later failure in Init; before this
    // point it returns at once.
    initialized_ = true;

    Application::SetDataPath(o.Has("--data-dir") ? o.Get("--data-dir") : DefaultDataPath());
    std::string save = o.Get("--save-dir");
    if (save.empty()) {
        if (char* p = SDL_GetPrefPath("Korvane", "Tessalon")) {
            // Copied before the free, since SDL owns the buffer's allocation. If SDL finds no
            // folder, save stays empty and so does the preferences path.
            save = p;
            SDL_free(p);
        }
    }
    Application::OpenPersistentDataPath(save);  // before anything reads or writes there
    Prefs::Open(save.empty() ? std::string() : save + "/prefs.json");

    // Headless runs play into the null output, which still advances every source.
    Audio::Init(Application::headless ? Audio::Output::Null : Audio::Output::Device);

    // A first value from the requested size; with a window it is replaced below by the renderer's
    // real pixel size.
    Screen::SetSize(w, h);
    Renderer& renderer = Renderer::Get();
    if (Application::headless) {
        if (!renderer.InitHeadless(w, h)) {
            error_ = "cannot create the off-screen renderer";
            return false;
        }
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (o.Has("--fullscreen")) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Replaces the position and size, including any given by --window, when the display's
            // bounds are known.
            FullscreenPlacement(&x, &y, &w, &h);
        }
        SDL_Window* win = SDL_CreateWindow("Tessalon", x, y, w, h, flags);
        if (!win) {
            error_ = std::string("no display to open a window on (") + SDL_GetError() +
                     "); run with --headless to play without one";
            return false;
        }
        // Stored before the renderer starts, so Shutdown can destroy the window if that fails.
        window_ = win;
        if (!renderer.InitWindow(win, true, path)) {
            error_ = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        int pw, ph;
        // On a dense display, a window of 1280x720 points may have 2560x1440 pixels; Screen works
        // in pixels.
        renderer.OutputSize(&pw, &ph);
        Screen::SetSize(pw, ph);
        SDL_DisplayMode mode;
        // SDL reports a rate of 0 when it is unknown; the previous value then stays, as pacing
        // divides by it.
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(win), &mode) == 0 && mode.refresh_rate > 0)
            Screen::currentResolution.refreshRate = mode.refresh_rate;
        float ddpi;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(win), &ddpi, nullptr, nullptr) == 0) Screen::dpi = ddpi;
    }
    return true;
}

// Scales points to pixels and flips y so that it grows upwards. With a 1280x720 window on a
// 2560x1440 screen, (100, 50) becomes (200, 1340).
Vector2 App::WindowToScreen(int x, int y) const {
    // Window points are top-left and may be smaller than pixels on dense displays.
    float sx = 1, sy = 1;
    // Without a window, or with one of zero size, the scale stays 1, which also avoids dividing by
    // zero.
    if (window_) {
        int ww, wh;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = float(Screen::width) / float(ww);
            sy = float(Screen::height) / float(wh);
        }
    }
    return {float(x) * sx, float(Screen::height) - float(y) * sy};
}

void App::PollEvents() {
    // Starts the input frame before the queue is drained, so the events below count towards this
    // frame.
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Hooks see each event before the handling below, including kinds the switch ignores.
        for (auto& h : hooks()) h(e);
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Application::isPaused = true;
                Scene::Active().ApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Application::isPaused = false;
                Scene::Active().ApplicationPause(false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int pw, ph;
                    // The event carries the size in window points, so the pixel size is asked of
                    // the renderer.
                    Renderer::Get().OutputSize(&pw, &ph);
                    Screen::SetSize(pw, ph);
                    Renderer::Get().Resize(pw, ph);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    Renderer::Get().Reshow();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Application::isFocused = false;
                    // Keys released while another window has focus send no key-up here and would
                    // otherwise stay held.
                    Input::ReleaseAll();
                    Scene::Active().ApplicationFocus(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Application::isFocused = true;
                    Scene::Active().ApplicationFocus(true);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    Application::isPaused = true;
                    Scene::Active().ApplicationPause(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && Application::isPaused) {
                    // Leaving the maximised state also sends RESTORED, hence the isPaused test:
                    // only a paused game is resumed.
                    Application::isPaused = false;
                    Scene::Active().ApplicationPause(false);
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so holding a key counts as one press.
                if (!e.key.repeat) Input::SetKey(KeyCode(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP:
                Input::SetKey(KeyCode(e.key.keysym.sym), false);
                break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. The finger cases below already move
                // the pointer, so these copies are skipped.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::SetMousePosition(WindowToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Side buttons are read by the input module through its event hook.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button <= SDL_BUTTON_RIGHT) {
                    // SDL numbers the buttons left, middle, right as 1, 2, 3; Input takes left as
                    // 0, right as 1 and middle as 2.
                    int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                    // The position goes in before the button, so the click lands where it happened
                    // even without a preceding motion event.
                    Input::SetMousePosition(WindowToScreen(e.button.x, e.button.y));
                    Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                Input::AddWheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 from the top left.
                Vector2 p{e.tfinger.x * float(Screen::width), (1.0f - e.tfinger.y) * float(Screen::height)};
                // The position above is already in pixels with y upwards: a finger at y 0.25 on a
                // 720 pixel high screen is at 540.
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::SetTouch(int(e.tfinger.fingerId), p, phase);
                Input::SetMousePosition(p);  // a touch drives the pointer and its first button
                // A moving finger leaves the button as it is; only its start and end change it.
                if (phase != TouchPhase::Moved) Input::SetMouseButton(0, phase == TouchPhase::Began);
                break;
            }
            default:
                break;
        }
    }
}

FrameStats& App::frameStats() {
    static FrameStats stats;
    return stats;
}

void App::Step() {
    const double start = Time::RealNow();
    Frame::Run([this] {
        Renderer::Get().BeginFrame();  // cleared to the camera's background; nothing draws before the render phase
        PollEvents();
        if (beforeFrame) beforeFrame();
    });
    // A headless run has no window to show the frame in.
    if (!Application::headless) Renderer::Get().Present();
    ++frames_;
    // Taken before Pace, so the recorded time leaves out its sleep but includes any wait inside
    // Present.
    frameStats().Add(start, Time::RealNow());
    // The first frame has no earlier start to measure from, which a negative lastFrameStart_
    // marks. The call is made for its counters and its effect on vsyncIgnored_, which Pace reads
    // next.
    if (lastFrameStart_ >= 0 && !Application::headless) VsyncPaces(start - lastFrameStart_);
    lastFrameStart_ = start;
    Pace();
}

// Judges vsync over batches of 120 frames and returns whether presenting can still be relied on
// for pacing. Once vsyncIgnored_ is set, the first test keeps it set.
bool App::VsyncPaces(double interval) {
    if (vsyncIgnored_ || !Renderer::Get().presentWaits() || Application::uncapped) return false;
    // Presents that come back far sooner than the display refreshes were not held back: pace ourselves.
    const double period = 1.0 / std::max(Screen::currentResolution.refreshRate, 1);
    // At 60 Hz the period is about 16.7 ms, so an interval under 8.3 ms counts as fast.
    if (interval < 0.5 * period) ++fastFrames_;
    if (++pacedFrames_ < 120) return true;
    // More than half must be fast: in a batch of 120, 61 fast frames switch to sleeping and 60 do
    // not. A few quick frames after a stall therefore change nothing.
    vsyncIgnored_ = fastFrames_ > pacedFrames_ / 2;
    if (vsyncIgnored_) Log::Info("vsync does not hold presents back here: the game paces its own frames");
    fastFrames_ = pacedFrames_ = 0;
    return !vsyncIgnored_;
}

void App::Pace() {
    // Simulated time does not follow the clock, so sleeping would only slow such a run down.
    if (Time::simulatedDelta > 0 || Application::uncapped || Application::headless) return;
    // A positive target is kept by sleeping even when presenting waits for vsync.
    int fps = Application::targetFrameRate;
    if (fps <= 0) {
        // As fast as the display allows: vsync when presenting waits for it, else the display's refresh rate.
        if (Renderer::Get().presentWaits() && !vsyncIgnored_) return;
        fps = std::max(Screen::currentResolution.refreshRate, 1);
    }
    double now = Time::RealNow();
    double period = 1.0 / fps;
    // On the first frame, or more than a period late, the schedule restarts from now; otherwise a
    // long stall would be followed by a burst of frames without any wait.
    if (nextFrameAt_ <= 0 || now - nextFrameAt_ > period) nextFrameAt_ = now;
    // Counting from the last deadline rather than from now evens out small delays. At 60 fps,
    // being 5 ms past the deadline leaves a wait of about 11.7 ms instead of 16.7.
    nextFrameAt_ += period;
    double wait = nextFrameAt_ - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// A limit of zero or less means running until quit. frames_ counts over the App's whole life, so
// the limit covers frames from earlier calls too.
void App::Run(long maxFrames) {
    while (!Application::quitRequested() && (maxFrames <= 0 || frames_ < maxFrames)) Step();
}

bool App::WriteScreenshot(const std::string& path) {
    if (!Renderer::Get().SavePNG(path)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

void App::Shutdown() {
    // Makes a second call, or one after Init failed early, do nothing.
    if (!initialized_) return;
    // Quit handlers run before the save, so preferences they change are still written.
    Scene::Active().ApplicationQuit();
    Prefs::Save();
    // The scene goes while storage, audio and the renderer are still open, since its objects may
    // use them as they are torn down.
    Scene::Reset();
    Application::ClosePersistentDataPath();
    Audio::Shutdown();
    // The renderer draws into the window, so it is shut down first; SDL itself goes last, after
    // everything that uses it.
    Renderer::Get().Shutdown();
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
    SDL_Quit();
    initialized_ = false;
}

}  // namespace engine
