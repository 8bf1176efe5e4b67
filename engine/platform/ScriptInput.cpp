/*
 * A stream buffer that sleeps in poll on the script and the quit pipe together, then reads one
 * block of what is there. The quit flag is checked before each wait and each read, so a quit ends
 * the stream even when script data is ready.
 */
#include "engine/platform/ScriptInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Application.h"
#include "engine/platform/QuitSignals.h"

namespace engine {

ScriptInput::int_type ScriptInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (Application::quitRequested()) return traits_type::eof();
        pollfd fds[2] = {{fd_, POLLIN, 0}, {QuitSignals::wakeFd(), POLLIN, 0}};
        // Without installed signals only the script is polled, and fds[1].revents stays 0.
        const int n = ::poll(fds, QuitSignals::wakeFd() >= 0 ? 2 : 1, -1);
        if (n < 0 && errno != EINTR) return traits_type::eof();
        if (n > 0 && fds[1].revents) {
            char drain[64];
            while (::read(QuitSignals::wakeFd(), drain, sizeof drain) > 0) {
            }
        }
        if (n <= 0 || Application::quitRequested() || !fds[0].revents) continue;
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // 0 is the end of the input; other read errors end the script the same way.
        if (got <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(*gptr());
    }
}

}  // namespace engine
