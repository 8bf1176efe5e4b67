#pragma once
// Command-line flags: the engine's and the game's, listed together by --help.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Options {
public:
    struct Flag {
        std::string name;   // "--frames"
        std::string value;  // placeholder of its value ("N"), empty for a switch
        std::string help;
    };
    Options();  // knows the engine's flags
    void Add(Flag f) { flags_.push_back(std::move(f)); }

    // False on an unknown flag or a missing value; error() says which.
    bool Parse(int argc, const char* const* argv);
    bool Has(const std::string& name) const { return values_.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback = "") const;
    std::optional<double> GetNumber(const std::string& name) const;  // nullopt when absent or not a number
    const std::string& error() const { return error_; }
    std::string Usage(const std::string& program) const;

private:
    std::vector<Flag> flags_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace engine
