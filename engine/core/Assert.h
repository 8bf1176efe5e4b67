#pragma once
// A check that fails loudly. The default handler writes the message and the source place to the log, then aborts;
// a test puts its own handler in place (AssertHandlerScope) to catch the failure and go on.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

class Assert {
public:
    using Handler = std::function<void(const std::string& message, const std::source_location& where)>;

    // Fails when the condition is false. The message is built by the caller: keep it cheap on hot paths, or test
    // first and call Fail.
    static void That(bool condition, std::string_view message,
                     std::source_location where = std::source_location::current()) {
        if (!condition) Fail(message, where);
    }
    // Returns only when a replaced handler returns.
    static void Fail(std::string_view message, std::source_location where = std::source_location::current());

    // The line the default handler logs: "Korvane.Tessalon.Assert: <message> (<file>:<line>, <function>)".
    static std::string Describe(std::string_view message, const std::source_location& where);
    // Puts a handler in place and returns the one it replaced; an empty handler restores the default.
    static Handler SetHandler(Handler handler);
};

// A handler for one scope, the previous one back at its end.
class AssertHandlerScope {
public:
    explicit AssertHandlerScope(Assert::Handler handler) : previous_(Assert::SetHandler(std::move(handler))) {}
    ~AssertHandlerScope() { Assert::SetHandler(std::move(previous_)); }
    AssertHandlerScope(const AssertHandlerScope&) = delete;
    AssertHandlerScope& operator=(const AssertHandlerScope&) = delete;

private:
    Assert::Handler previous_;
};

}  // namespace engine
