#pragma once
// The engine log: stderr, plus a capture that tests read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    static void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    static void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, std::string_view msg);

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
