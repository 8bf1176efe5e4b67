/*
 * Runs named JSON commands against the game and gives a JSON answer to each. RunScript reads
 * lines, Execute parses one and calls its handler from handlers_, and a handler reports failure by
 * throwing, which becomes an answer with "ok" false, so the script goes on. Input commands take no
 * effect at once: they wait in pending_ until ApplyScheduledInput finds them due by the count in
 * framesSeen_. The "frames" command moves the game on by calling step, so a script queues input
 * first and then runs frames.
 */
#include "engine/automation/Automation.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {
using nlohmann::json;

namespace {
// Gives the class name without its namespace, so engine::AudioSource answers as AudioSource. If
// demangling fails, the raw type name is used. The demangler allocates with malloc, hence the
// std::free deleter.
std::string TypeName(const Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                             std::free);
    std::string n = status == 0 && d ? d.get() : typeid(c).name();
    auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

// Throws for a missing key as well as for a value of another type; Execute turns the exception
// into the error answer.
std::string RequireString(const json& c, const char* key) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_string()) throw AutomationError(std::string("missing string \"") + key + "\"");
    return it->get<std::string>();
}

double RequireNumber(const json& c, const char* key, double lo, double hi) {
    auto it = c.find(key);
    if (it == c.end() || !it->is_number()) throw AutomationError(std::string("missing number \"") + key + "\"");
    std::optional<double> v = JsonNumber(*it, lo, hi);
    auto text = [](double d) {
        char buf[32];
        // Prints a limit of 1e7 as 10000000, without trailing decimals.
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return std::string(buf);
    };
    if (!v) throw AutomationError("\"" + std::string(key) + "\" must be between " + text(lo) + " and " + text(hi));
    return *v;
}

// Far beyond any screen, and small enough for every conversion to pixels.
constexpr double kMaxPointer = 1e6;

}  // namespace

// A "path" wins over a "name" when both are given. The path is split at its first slash only:
// "Canvas/Panel/Ok" looks up "Canvas" in the scene, then asks it for the child "Panel/Ok". Without
// a slash the root itself is the result. Returns null when nothing matches.
SceneObject* Automation::FindObject(const json& c) {
    Scene& s = Scene::Active();
    if (c.contains("path")) {
        std::string path = RequireString(c, "path");
        auto slash = path.find('/');
        SceneObject* root = s.Find(path.substr(0, slash), true);
        if (!root || slash == std::string::npos) return root;
        return root->FindChild(path.substr(slash + 1));
    }
    std::string name = RequireString(c, "name");
    if (SceneObject* o = s.Find(name)) return o;
    return s.Find(name, true);
}

Automation& Automation::Get() {
    static Automation a;
    return a;
}

Automation::Automation() { RegisterBuiltins(); }

// Built-ins come first and modules follow in the order they were added, so a module that replaced
// a built-in replaces it again. Commands registered outside a module are lost. Clearing handlers_
// destroys the stored functions, so a handler must not call this while it runs.
void Automation::Reset() {
    handlers_.clear();
    pending_.clear();
    framesSeen_ = 0;
    quit_ = false;
    RegisterBuiltins();
    for (auto& m : modules_) m(*this);
}

void Automation::AddModule(std::function<void(Automation&)> registerCommands) {
    // Called before the move below, which would leave the function unusable here. The stored copy
    // lets Reset register the commands again.
    registerCommands(*this);
    modules_.push_back(std::move(registerCommands));
}

// A second registration under the same name replaces the first.
void Automation::Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

// A delay of 0 means the next ApplyScheduledInput, not this moment. With framesSeen_ at 10, delays
// of 0 and 1 are due at 10 and 11, so two calls in a row apply them.
void Automation::ScheduleInput(int framesFromNow, std::function<void()> apply) {
    pending_.push_back({framesSeen_ + framesFromNow, std::move(apply)});
}

void Automation::ApplyScheduledInput() {
    // Applied in scheduling order, so a tap's press lands before its release.
    std::vector<Pending> later;
    // The functions run here must not schedule more input: pending_ is being walked, and is
    // replaced after the loop.
    for (auto& p : pending_) {
        if (p.frame <= framesSeen_)
            p.apply();
        else
            later.push_back(std::move(p));
    }
    pending_ = std::move(later);
    ++framesSeen_;
}

void Automation::RegisterBuiltins() {
    Register("frames", [this](const json& c) {
        const double n = RequireNumber(c, "n", 0, 1e7);
        if (!step) throw AutomationError("no game loop to run frames");
        // "until": stop as soon as the "state" command answers these values, or numbers of at least
        // {"atLeast": x} (scripts cannot branch). Every key must be one the state answers, or the wait could
        // never end.
        const json* until = c.contains("until") ? &c["until"] : nullptr;
        if (until && (!until->is_object() || !Has("state")))
            throw AutomationError("\"until\" needs an object and a \"state\" command");
        // Calls the handler directly, not through Execute, so an exception from it fails the whole
        // "frames" command.
        auto state = [this] { return handlers_.at("state")(json{{"cmd", "state"}}); };
        // The keys and thresholds are checked once before the first step, so a mistyped condition
        // fails without running a frame.
        if (until) {
            const json s = state();
            for (const auto& [key, value] : until->items()) {
                if (!s.contains(key)) throw AutomationError("\"until\": the state has no \"" + key + "\"");
                if (value.is_object() &&
                    (value.size() != 1 || !value.contains("atLeast") || !value["atLeast"].is_number()))
                    throw AutomationError("\"until\": \"" + key + "\" wants a value or {\"atLeast\": a number}");
            }
        }
        // An object is a threshold: {"atLeast": 10} holds for 10 and 12, but not for a value that
        // is no number. Anything else must be equal.
        auto holds = [](const json& actual, const json& wanted) {
            if (wanted.is_object())
                return actual.is_number() && actual.get<double>() >= wanted["atLeast"].get<double>();
            return actual == wanted;
        };
        auto reached = [&] {
            const json s = state();
            for (const auto& [key, value] : until->items())
                if (!s.contains(key) || !holds(s[key], value)) return false;
            return true;
        };
        bool done = false;
        // The condition is tested after each step, so at least one frame runs even if it held
        // beforehand. With "n" at 0 no frame runs and "reached" is false. A fraction is cut off:
        // 2.9 runs 2 frames.
        for (long i = 0; i < long(n) && !Application::quitRequested() && !done; ++i) {
            step();
            done = until && reached();
        }
        json answer{{"frame", Time::frameCount}};
        if (until) answer["reached"] = done;
        return answer;
    });
    Register("key", [this](const json& c) {
        std::string name = RequireString(c, "key");
        std::string state = RequireString(c, "state");
        KeyCode k = Input::KeyFromName(name);
        if (!k) throw AutomationError("unknown key \"" + name + "\"");
        if (state == "down")
            ScheduleInput(0, [k] { Input::SetKey(k, true); });
        else if (state == "up")
            ScheduleInput(0, [k] { Input::SetKey(k, false); });
        else if (state == "tap") {
            ScheduleInput(0, [k] { Input::SetKey(k, true); });
            // Released by the following call, so the key stays down between the two. Both in one
            // call would leave it up again before that call returned.
            ScheduleInput(1, [k] { Input::SetKey(k, false); });
        } else
            throw AutomationError("\"state\" must be down, up or tap");
        return json::object();
    });
    Register("pointer", [this](const json& c) {
        Vector2 p{float(RequireNumber(c, "x", -kMaxPointer, kMaxPointer)),
                  float(RequireNumber(c, "y", -kMaxPointer, kMaxPointer))};
        // A missing "state" means move; one that is not a string makes value() throw, and the
        // command fails.
        std::string state = c.value("state", "move");
        auto move = [p] { Input::SetMousePosition(p); };
        if (state == "move")
            ScheduleInput(0, move);
        else if (state == "wheel") {
            // The wheel turned by "dy" notches (up positive) with the pointer at the point.
            const float dy = float(RequireNumber(c, "dy", -1000, 1000));
            ScheduleInput(0, [p, dy] {
                Input::SetMousePosition(p);
                Input::AddWheel(dy);
            });
        } else if (state == "down")
            ScheduleInput(0, [p] {
                // The position is set before the button, so the press happens at the given point
                // and not where the pointer was.
                Input::SetMousePosition(p);
                Input::SetMouseButton(0, true);
            });
        else if (state == "up")
            ScheduleInput(0, [p] {
                Input::SetMousePosition(p);
                Input::SetMouseButton(0, false);
            });
        else if (state == "tap") {
            ScheduleInput(0, [p] {
                Input::SetMousePosition(p);
                Input::SetMouseButton(0, true);
            });
            // Needs no position of its own; the release happens wherever the pointer is by then.
            ScheduleInput(1, [p] { Input::SetMouseButton(0, false); });
        } else
            throw AutomationError("\"state\" must be move, wheel, down, up or tap");
        return json::object();
    });
    Register("find", [](const json& c) {
        SceneObject* o = FindObject(c);
        // A missing object is a normal answer, with "ok" true and "found" false, so a script can
        // check that something is absent. Only a command without a usable "path" or "name" fails.
        if (!o) return json{{"found", false}};
        Vector3 p = o->transform().position();
        json comps = json::array();
        for (auto& comp : o->components()) comps.push_back(TypeName(*comp));
        return json{{"found", true},
                    {"name", o->name()},
                    {"active", o->activeInHierarchy()},
                    {"activeSelf", o->activeSelf()},
                    {"tag", o->tag()},
                    {"position", {p.x, p.y, p.z}},
                    {"children", o->childCount()},
                    {"components", comps}};
    });
    Register("screenshot", [this](const json& c) {
        std::string file = RequireString(c, "file");
        if (!screenshot) throw AutomationError("no renderer to take a screenshot");
        screenshot(file);
        return json{{"file", file}};
    });
    // What a long run watches for growth.
    Register("stats", [](const json&) {
        Scene& s = Scene::Active();
        return json{{"objects", s.ObjectCount()}, {"routines", s.scheduler().Count()}};
    });
    // The output resized as a window manager would resize the window: the drawable, and everything sized from it,
    // follow from the next frame. Headless only; a real window is resized by its window manager.
    Register("resize", [](const json& c) {
        // Range-checked before they become ints: 1e300 is no width.
        auto side = [&c](const char* key) { return c.contains(key) ? JsonInt(c[key], 1, 16384) : std::nullopt; };
        // An absent side and one out of range both come out empty and share one message.
        const std::optional<int> width = side("width"), height = side("height");
        if (!width || !height) throw AutomationError("\"width\" and \"height\" must be from 1 to 16384");
        const int w = *width, h = *height;
        if (!Application::headless) throw AutomationError("resize the window through its window manager");
        // Resized before Screen is told, so a refused size leaves Screen at its old values.
        if (!Renderer::Get().Resize(w, h)) throw AutomationError("the off-screen output cannot take that size");
        Screen::SetSize(w, h);
        return json{{"width", Screen::width}, {"height", Screen::height}};
    });
    // Frame times since the last reset, and how the frame was drawn; "reset": true starts a new window.
    Register("frameStats", [](const json& c) {
        const FrameStats::Summary s = App::frameStats().Summarise();
        const Renderer& r = Renderer::Get();
        const RenderStats& world = r.stats();
        // "fps" is 0 while no time has passed, which avoids a division by zero. "sdlCopies" leaves
        // out the blits: 50 copies of which 30 are blits answer as 20 and 30.
        json answer{{"frames", s.frames},
                    {"seconds", s.seconds},
                    {"fps", s.seconds > 0 ? double(s.frames) / s.seconds : 0.0},
                    {"intervalMs", {{"p50", s.intervalP50}, {"p99", s.intervalP99}}},
                    {"workMs", {{"p50", s.workP50}, {"p99", s.workP99}}},
                    {"renderer", r.windowRendererName()},
                    {"composed", r.composed()},
                    {"framesUnchanged", r.framesUnchanged()},
                    {"drawCalls", {{"world", world.drawCalls}, {"ui", r.uiDrawCalls}, {"window", r.windowDrawCalls()}}},
                    {"world",
                     {{"geometryCalls", world.geometryCalls},
                      {"sdlCopies", world.copyCalls - world.blitCalls},
                      {"blits", world.blitCalls},
                      {"turnedBlits", world.turnedBlits},
                      {"keptBlits", world.keptBlits},
                      {"quads", world.quads}}}};
        // Done after the summary was taken, so this answer still covers the window that ends here
        // and the next one starts from now.
        if (c.value("reset", false)) App::frameStats().Reset(Time::RealNow());
        return answer;
    });
    // What holds memory, in bytes: pictures and their copies, the frame, kept copies; and the resident set.
    Register("memory", [](const json& c) {
        const Texture::Memory t = Texture::MemoryInUse();
        const Renderer& r = Renderer::Get();
        json answer{{"textures", t.textures}, {"decoding", t.decoding},  {"pictures", t.pictures},
                    {"levels", t.levels},     {"runs", t.runs},          {"stretched", t.stretched},
                    {"natives", t.natives},   {"frame", r.frameBytes()}, {"worldKept", r.worldKeptBytes()},
                    {"uiKept", r.uiKeptBytes}};
        // "detail": true lists the pictures that hold the most, each with what it holds.
        if (c.value("detail", false)) {
            json list = json::array();
            for (const auto& [name, m] : Texture::MemoryByTexture()) {
                // Keeps the first 40 entries in the order MemoryByTexture gives them, which bounds
                // the size of the answer.
                if (list.size() == 40) break;
                list.push_back({{"name", name},
                                {"pictures", m.pictures},
                                {"levels", m.levels},
                                {"runs", m.runs},
                                {"stretched", m.stretched},
                                {"natives", m.natives}});
            }
            answer["byTexture"] = list;
        }
        // On Linux the second number in this file is the count of resident pages, taken here as
        // 4096 bytes each: 1000 pages answer as 4096000. Where the file cannot be opened or read,
        // "resident" is left out and the command still succeeds.
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            long pages = 0, resident = 0;
            if (std::fscanf(f, "%ld %ld", &pages, &resident) == 2) answer["resident"] = resident * 4096;
            std::fclose(f);
        }
        return answer;
    });
    Register("quit", [this](const json&) {
        // Ends RunScript's loop once this answer has been written; Reset clears it.
        quit_ = true;
        Application::Quit();
        return json::object();
    });
}

// Runs one command and catches whatever derives from std::exception, so JSON type errors become
// answers just as AutomationError does.
json Automation::Execute(const json& command) {
    try {
        if (!command.is_object()) throw AutomationError("a command is a JSON object");
        std::string name = RequireString(command, "cmd");
        auto it = handlers_.find(name);
        if (it == handlers_.end()) throw AutomationError("unknown command \"" + name + "\"");
        json answer = it->second(command);
        // A handler may return a bare value: 5 becomes {"ok": true, "value": 5}.
        if (!answer.is_object()) answer = json{{"value", answer}};
        json out{{"ok", true}};
        // The handler's keys overwrite those already there, so a handler can answer "ok": false
        // without throwing. Its "ok" must be a boolean, because the callers read it as one.
        out.update(answer);
        return out;
    } catch (const std::exception& e) {
        // Errors quote the command's own strings: cut and escaped, an answer never carries what it was sent.
        return json{{"ok", false}, {"error", Printable(e.what(), kMaxErrorBytes)}};
    }
}

// Parses a line within limits on size and nesting, then runs it. Only a failed answer gets "line",
// and only for a number above 0, so a caller without line numbers can pass 0.
json Automation::Execute(const std::string& line, int lineNumber) {
    std::string error;
    const json command = ParseJson(line, &error, {.maxBytes = kMaxLineBytes, .maxDepth = 16});
    json answer = command.is_discarded() ? json{{"ok", false}, {"error", "not JSON: " + error}} : Execute(command);
    if (!answer["ok"].get<bool>() && lineNumber > 0) answer["line"] = lineNumber;
    return answer;
}

// Returns the number of failed lines, so 0 means that no command that ran has failed.
int Automation::RunScript(std::istream& in, std::ostream& out) {
    int failures = 0, number = 0;
    std::string line;
    bool tooLong = false;
    // A line is kept up to kMaxLineBytes; the rest of a longer one is read and dropped.
    auto readLine = [&] {
        line.clear();
        tooLong = false;
        // Reads from the buffer directly, so the stream's own end and error flags are not updated.
        std::streambuf* buf = in.rdbuf();
        for (int c = buf->sbumpc();; c = buf->sbumpc()) {
            // A last line without a newline still counts; an end with nothing read stops the
            // script.
            if (c == std::char_traits<char>::eof()) return !line.empty() || tooLong;
            if (c == '\n') return true;
            if (line.size() < kMaxLineBytes)
                line += char(c);
            else
                tooLong = true;
        }
    };
    // A quit that cut a line short (a signal while it was read) ends the script before that piece of it.
    while (!quit_ && !Application::quitRequested() && readLine() && !Application::quitRequested()) {
        // Blank lines are counted as well, so the numbers in answers match the lines of the
        // script.
        ++number;
        if (!tooLong && line.find_first_not_of(" \t\r") == std::string::npos) continue;
        json answer = tooLong ? json{{"ok", false},
                                     {"error", "a line longer than " + std::to_string(kMaxLineBytes) + " bytes"},
                                     {"line", number}}
                              : Execute(line, number);
        // Indent -1 keeps the answer on one line. Invalid UTF-8 is replaced, since dump would
        // otherwise throw, and here nothing catches it.
        const std::string text = answer.dump(-1, ' ', false, json::error_handler_t::replace);
        if (!answer["ok"].get<bool>()) {
            ++failures;
            Log::Error("Automation", "script line " + std::to_string(number) + " failed: " + text);
        }
        // Flushed after each answer, so a program on the other end of a pipe can read it before it
        // sends the next command.
        out << text << std::endl;
    }
    return failures;
}

}  // namespace engine
