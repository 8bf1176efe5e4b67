#pragma once
// The log: stderr, plus a capture that tests read. A line names its channel (the class or module that writes it):
// Log::Error("SavedGameManager", "...") writes "Korvane.Tessalon.SavedGameManager: ...".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view channel, std::string_view msg) { Write(LogLevel::Info, Stamp(channel, msg)); }
    static void Warning(std::string_view channel, std::string_view msg) {
        Write(LogLevel::Warning, Stamp(channel, msg));
    }
    static void Error(std::string_view channel, std::string_view msg) { Write(LogLevel::Error, Stamp(channel, msg)); }
    // "Korvane.Tessalon.<channel>: <msg>".
    static std::string Stamp(std::string_view channel, std::string_view msg);

    // A line whose whole text is given: a text fixed by a file format the game shares, or one a module that does not
    // name its channel yet writes.
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    struct Line {
        LogLevel level;
        std::string text;
    };
    // While capturing, lines are also kept in memory.
    static void StartCapture();
    static std::vector<Line> StopCapture();
    static const std::vector<Line>& Captured();
    static bool CapturedContains(std::string_view needle);
    static inline bool quiet = false;  // no stderr output (tests)
    static inline LogLevel minLevel = LogLevel::Info;
};

}  // namespace engine
