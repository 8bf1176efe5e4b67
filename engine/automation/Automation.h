#pragma once
// Drives a running game by commands: one JSON object in, one JSON answer out.
// The same driver reads scripts for headless runs and serves in-process integration tests.
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

class SceneObject;

// Thrown by a command handler to answer {"ok":false,"error":...}.
struct AutomationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Automation {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;

    static Automation& Get();

    // How frames are run (the application's Step) and whether the run should end.
    std::function<void()> step;
    std::function<void(const std::string& path)> screenshot;

    // Modules add their commands ("click", "action", "state"...). A later registration replaces an earlier one.
    void Register(const std::string& name, Handler handler);
    // A module's registrations, made now and again after every Reset.
    void AddModule(std::function<void(Automation&)> registerCommands);
    // The object a command names by "name" (active ones first) or by "path" ("Root/Child/Leaf").
    static SceneObject* FindObject(const nlohmann::json& command);
    bool Has(const std::string& name) const { return handlers_.count(name) > 0; }

    // Runs one command; never throws. Answers {"ok":true,...} or {"ok":false,"error":...}.
    nlohmann::json Execute(const nlohmann::json& command);
    nlohmann::json Execute(const std::string& line, int lineNumber = 0);

    // Far above any command; a longer line is answered as an error, and no error quotes more than this of it.
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxErrorBytes = 240;

    // Reads a script to its end or to "quit"; writes one answer a line. Returns the number of failed lines.
    int RunScript(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // Input scheduled by commands, applied at the start of the frames to come.
    void ApplyScheduledInput();
    void ScheduleInput(int framesFromNow, std::function<void()> apply);

    void Reset();

private:
    Automation();
    void RegisterBuiltins();
    std::map<std::string, Handler> handlers_;
    std::vector<std::function<void(Automation&)>> modules_;
    struct Pending {
        long frame;
        std::function<void()> apply;
    };
    std::vector<Pending> pending_;
    long framesSeen_ = 0;
    bool quit_ = false;
};

}  // namespace engine
