/*
 * Turns SIGINT and SIGTERM into a quit flag and a byte in a pipe, so that a polling loop and a
 * reader asleep in poll both notice. Install does nothing once it has succeeded.
 */
#include "engine/platform/QuitSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Application.h"

namespace engine {

void QuitSignals::Handle(int) {
    // write may change errno, and the signal can land between a call and its errno check in the
    // interrupted code.
    const int saved = errno;
    Application::Quit();  // a lock-free atomic store
    if (notifyFd_ >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(notifyFd_, &byte, 1);
    }
    errno = saved;
}

void QuitSignals::Install() {
    if (installed()) return;
    int fds[2];
    // Non-blocking, so a full pipe cannot hang the handler. On failure the signals keep their
    // former handling.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeFd_ = fds[0];
    notifyFd_ = fds[1];
    struct sigaction action = {};
    action.sa_handler = &QuitSignals::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the readers wait on wakeFd, not on an interrupted call
    for (int s : {SIGINT, SIGTERM}) ::sigaction(s, &action, nullptr);
}

}  // namespace engine
