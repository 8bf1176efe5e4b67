/*
 * Checks the command line against a table of known flags and keeps those given as text, by flag
 * name. The constructor fills in the engine's flags; others have to be added before Parse, which
 * stops at the first error. The getters then read the map, and Usage prints the same table. A
 * switch is stored with an empty value, so Has is the way to ask for one.
 */
#include "engine/platform/Options.h"

#include <cstdlib>
#include <sstream>

namespace engine {

Options::Options() {
    flags_ = {
        {"--help", "", "list the flags and exit"},
        {"--headless", "", "no window, no audio device: software rendering off screen"},
        {"--sim-dt", "S", "simulated clock: every frame advances S seconds (headless default 1/60)"},
        {"--frames", "N", "stop after N frames"},
        {"--screenshot", "FILE", "write the last rendered frame as PNG when the run ends"},
        {"--script", "FILE", "read automation commands (one JSON object a line; - for stdin)"},
        {"--data-dir", "DIR", "the read-only data folder (the bundles)"},
        {"--save-dir", "DIR", "the persistent data folder (saved game, preferences)"},
        {"--lang", "fr|en", "override the device language"},
        {"--window", "WxH", "window size (default 1280x720)"},
        {"--fullscreen", "", "full screen"},
        {"--safe-area", "L,B,R,T", "a simulated safe area: insets in pixels"},
        {"--seed", "N", "seed every pseudo-random generator"},
        {"--render-path", "auto|composed|sdl",
         "how a window is drawn: composed on the processor (auto: where the renderer is a software one) or by SDL"},
    };
}

bool Options::Parse(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        // Only an argument starting with -- is split, and at its first =, so --data-dir=a=b gives
        // the value a=b.
        if (auto eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Flag* flag = nullptr;
        // The search runs to the end, so of two flags with one name the last added counts.
        for (auto& f : flags_)
            if (f.name == arg) flag = &f;
        if (!flag) {
            error_ = "unknown flag: " + arg;
            return false;
        }
        // An empty placeholder marks a switch: --headless=1 is an error rather than ignored.
        if (flag->value.empty()) {
            if (hasInline) {
                error_ = arg + " takes no value";
                return false;
            }
            values_[arg] = "";
            continue;
        }
        if (hasInline) {
            values_[arg] = inlineValue;
        } else if (i + 1 < argc) {
            // The next argument is the value whatever it looks like, which lets a lone - through
            // for stdin. A repeated flag overwrites its earlier value.
            values_[arg] = argv[++i];
        } else {
            error_ = arg + " needs a value (" + flag->value + ")";
            return false;
        }
    }
    return true;
}

std::string Options::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

std::optional<double> Options::GetNumber(const std::string& name) const {
    auto it = values_.find(name);
    // An empty value, as a switch or --frames= leaves, has to be caught here: strtod would give 0
    // for it and stop at the terminator.
    if (it == values_.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text has to be a number: 12abc gives nullopt, not 12.
    if (!end || *end != '\0') return std::nullopt;
    return v;
}

std::string Options::Usage(const std::string& program) const {
    std::ostringstream out;
    out << "usage: " << program << " [flags]\n\nflags:\n";
    for (auto& f : flags_) {
        std::string left = f.name + (f.value.empty() ? "" : " " + f.value);
        // Lines the help up in one column: --headless has 10 characters and gets 14 spaces. A left
        // part of 24 or more gets a single space.
        out << "  " << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << f.help << "\n";
    }
    return out.str();
}

}  // namespace engine
