/*
 * Sends a failed check to the handler in place or, when there is none, logs it and aborts. Fail
 * and SetHandler share one handler behind a mutex, and AssertHandlerScope swaps it through
 * SetHandler.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex mutex;
Assert::Handler handler;
}  // namespace

std::string Assert::Describe(std::string_view message, const std::source_location& where) {
    return Log::Stamp("Assert", std::string(message) + " (" + where.file_name() + ":" + std::to_string(where.line()) +
                                    ", " + where.function_name() + ")");
}

void Assert::Fail(std::string_view message, std::source_location where) {
    Handler current;
    {
        std::lock_guard lock(mutex);
        // The copy is called after the lock is released, so a handler may itself call SetHandler
        // or Fail without deadlock.
        current = handler;
    }
    if (current) {
        current(std::string(message), where);
        return;
    }
    Log::Write(LogLevel::Error, Describe(message, where));
    std::abort();
}

Assert::Handler Assert::SetHandler(Handler next) {
    std::lock_guard lock(mutex);
    Handler previous = std::move(handler);
    handler = std::move(next);
    return previous;
}

}  // namespace engine
