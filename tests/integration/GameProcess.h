#pragma once
// Runs the game headless in a child process and talks to it through the automation script on its stdin.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// Whether two answers of "rect" cover some of the same screen.
inline bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
    const float ax = a["rect"][0], ay = a["rect"][1], aw = a["rect"][2], ah = a["rect"][3];
    const float bx = b["rect"][0], by = b["rect"][1], bw = b["rect"][2], bh = b["rect"][3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;  // one per answered command
    std::string stderrText;
};

// The folder RunGame works in, one per test process: its save folder outlives each run, so a test can restart the
// game on the same save. It is removed when the process ends, unless a test failed or TESSALON_KEEP_TEST_FILES is
// set, so the answers and the log of a failed run can still be read.
inline const std::filesystem::path& RunGameFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tessalon-it-" + std::to_string(::getpid()));
        ~Folder() {
            const bool failed = ::testing::UnitTest::GetInstance()->Failed();
            if (failed || std::getenv("TESSALON_KEEP_TEST_FILES")) {
                std::fprintf(stderr, "kept %s\n", path.c_str());
                return;
            }
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// Runs `tessalon --headless <args> --script -` with the given commands and waits for it to end.
inline RunResult RunGame(const std::vector<std::string>& args, const std::vector<nlohmann::json>& commands = {},
                         bool script = true) {
    namespace fs = std::filesystem;
    const fs::path& dir = RunGameFolder();
    fs::create_directories(dir);
    fs::path in = dir / "script.jsonl", out = dir / "out.txt", err = dir / "err.txt";
    {
        std::FILE* f = std::fopen(in.c_str(), "w");
        for (auto& c : commands) std::fprintf(f, "%s\n", c.dump().c_str());
        std::fclose(f);
    }
    std::string cmd = std::string(TESSALON_BIN) + " --headless --data-dir " + TESSALON_DATA + " --save-dir " +
                      (dir / "save").string();
    for (auto& a : args) cmd += " " + a;
    if (script) cmd += " --script " + in.string();
    cmd += " >" + out.string() + " 2>" + err.string();
    RunResult r;
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::FILE* f = std::fopen(out.c_str(), "r")) {
        char buf[1 << 16];
        while (std::fgets(buf, sizeof buf, f)) {
            try {
                r.answers.push_back(nlohmann::json::parse(buf));
            } catch (...) {
            }
        }
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen(err.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.stderrText.append(buf, n);
        std::fclose(f);
    }
    return r;
}

// A copy of the game running beside the test, driven line by line: commands go to its stdin when the test sends
// them, its answers and its log go to files of its own folder.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& work, const std::filesystem::path& saveDir,
                std::vector<std::string> args = {})
        : out_(work / "out.txt"), err_(work / "err.txt") {
        ::signal(SIGPIPE, SIG_IGN);  // a copy that ended refuses the next line instead of ending the test
        std::filesystem::create_directories(work);
        std::vector<std::string> argv = {TESSALON_BIN, "--headless",     "--data-dir", TESSALON_DATA,
                                         "--save-dir", saveDir.string(), "--script",   "-"};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, TESSALON_BIN, &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[0]);
        stdin_ = pipeFds[1];
    }
    ~GameProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdin_ >= 0) ::close(stdin_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    void Send(const nlohmann::json& command) {
        const std::string line = command.dump() + "\n";
        if (stdin_ >= 0 && ::write(stdin_, line.data(), line.size()) != ssize_t(line.size())) {
            ::close(stdin_);
            stdin_ = -1;
        }
    }
    std::vector<nlohmann::json> Answers() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(out_);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    // The answers once there are at least n of them, or what there is after the time is up.
    std::vector<nlohmann::json> WaitForAnswers(size_t n, double seconds = 120) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::vector<nlohmann::json> a = Answers();
        while (a.size() < n && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            a = Answers();
        }
        return a;
    }
    // The next answer not taken yet, waiting at most `seconds`; discarded when none came or the copy ended. Reads
    // on from where the last call stopped, so a long run costs no more per answer than a short one.
    nlohmann::json NextAnswer(double seconds = 120) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        if (!reader_.is_open()) reader_.open(out_);
        for (;;) {
            std::string piece;
            reader_.clear();
            std::getline(reader_, piece);
            partial_ += piece;
            if (!reader_.eof()) {  // a whole line
                std::string line;
                line.swap(partial_);
                nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
                if (!j.is_discarded()) return j;
                continue;
            }
            if (pid_ > 0 && ::waitpid(pid_, &endStatus_, WNOHANG) == pid_) pid_ = -1;
            if (pid_ <= 0 || std::chrono::steady_clock::now() > until)
                return nlohmann::json(nlohmann::json::value_t::discarded);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Ends the script (the run ends with it) and waits; the exit code, or -1 when it did not exit by itself.
    int Finish() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
        int status = endStatus_;
        if (pid_ > 0 && ::waitpid(pid_, &status, 0) != pid_) return -1;
        if (pid_ <= 0 && status < 0) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Sends a signal and waits at most `seconds` for the copy to end: its exit code, -1 when a signal ended it,
    // -2 when it was still running (it is killed then).
    int SignalAndWait(int signal, double seconds) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                Kill();
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string Log() const {
        std::ifstream in(err_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path out_, err_;
    std::ifstream reader_;
    std::string partial_;
    int endStatus_ = -1;  // as waitpid gave it, once the copy was seen to end
    pid_t pid_ = -1;
    int stdin_ = -1;
};
