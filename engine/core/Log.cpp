/*
 * Builds log lines, filters them to stderr and keeps a copy in memory while a capture is on. The
 * capture state is shared by the whole process, so a new StartCapture discards what an earlier one
 * collected.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex mutex;
bool capturing = false;
std::vector<Log::Line> lines;
}  // namespace

std::string Log::Stamp(std::string_view channel, std::string_view msg) {
    std::string line;
    line.reserve(18 + channel.size() + msg.size());
    line.append("Korvane.Tessalon.").append(channel).append(": ").append(msg);
    return line;
}

void Log::Write(LogLevel level, std::string_view msg) {
    std::lock_guard lock(mutex);
    // Captured before the filter, so a test sees lines that quiet or minLevel keep off stderr.
    if (capturing) lines.push_back({level, std::string(msg)});
    if (quiet || level < minLevel) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The length is passed along because a string_view need not end in a null byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, int(msg.size()), msg.data());
}

void Log::StartCapture() {
    std::lock_guard lock(mutex);
    capturing = true;
    lines.clear();
}

std::vector<Log::Line> Log::StopCapture() {
    std::lock_guard lock(mutex);
    capturing = false;
    // Moving the list out hands it to the caller and leaves the log's own list empty.
    return std::move(lines);
}

const std::vector<Log::Line>& Log::Captured() { return lines; }

bool Log::CapturedContains(std::string_view needle) {
    std::lock_guard lock(mutex);
    for (auto& l : lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
