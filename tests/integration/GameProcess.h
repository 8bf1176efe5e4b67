#pragma once
// Runs the game headless in a child process and talks to it through the automation script on its stdin.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> answers;  // one per answered command
    std::string stderrText;
};

// Runs `tessalon --headless <args> --script -` with the given commands and waits for it to end.
inline RunResult RunGame(const std::vector<std::string>& args, const std::vector<nlohmann::json>& commands = {},
                         bool script = true) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tessalon-it-" + std::to_string(::getpid()));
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
