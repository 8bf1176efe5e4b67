#pragma once
// SIGINT and SIGTERM end the run the way closing the window does: the frame loop sees quitRequested(), and a script
// reader blocked on its input wakes up (a signal that lands while the game is busy interrupts no read).
namespace engine {

class QuitSignals {
public:
    // Before the platform starts: the library then leaves these signals to us.
    static void Install();
    static bool installed() { return wakeFd_ >= 0; }
    // Readable once a quit signal came; -1 before Install.
    static int wakeFd() { return wakeFd_; }

private:
    static void Handle(int signal);
    static inline int wakeFd_ = -1, notifyFd_ = -1;
};

}  // namespace engine
