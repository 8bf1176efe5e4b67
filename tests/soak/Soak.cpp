// The long run: one copy of the game, headless on the simulated clock, the built-in player through levels 1 to 80
// and then the training for half an hour of game time. It fails on any sanitizer report (the game ends or prints
// one), on a resident set or an object count that keeps growing, and prints its figures. Run by scripts/soak.
//
//   soak [--first N] [--last N] [--training-minutes M]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../integration/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kSimDt = 0.05;         // 20 frames a simulated second
constexpr int kLevelFrames = 20 * 600;  // a level that has not ended after ten minutes is left
constexpr int kMinuteFrames = 20 * 60;

long ResidentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Sample {
    std::string at;
    long rssKb = 0;
    long objects = 0, routines = 0;
};

class Soak {
public:
    Soak(const fs::path& work, std::vector<std::string> args) : game_(work, work / "save", std::move(args)) {}

    // One command and its answer; a copy that stopped answering ends the soak.
    json Ask(const json& command, double seconds = 1800) {
        game_.Send(command);
        json a = game_.NextAnswer(seconds);
        if (a.is_discarded()) Fail("no answer to " + command.dump());
        if (!a.value("ok", false)) Fail("failed: " + command.dump() + " -> " + a.dump());
        return a;
    }
    json Frames(int n, const json& until = nullptr) {
        json c{{"cmd", "frames"}, {"n", n}};
        if (!until.is_null()) c["until"] = until;
        return Ask(c);
    }
    Sample Take(const std::string& at) {
        const json s = Ask({{"cmd", "stats"}});
        Sample sample{at, ResidentKb(game_.pid()), s["objects"].get<long>(), s["routines"].get<long>()};
        samples_.push_back(sample);
        return sample;
    }
    [[noreturn]] void Fail(const std::string& why) {
        std::fprintf(stderr, "soak: %s\n--- the game's log (end) ---\n", why.c_str());
        const std::string log = game_.Log();
        std::fprintf(stderr, "%s\n", log.substr(log.size() > 20000 ? log.size() - 20000 : 0).c_str());
        std::exit(1);
    }
    GameProcess& game() { return game_; }
    const std::vector<Sample>& samples() const { return samples_; }

private:
    GameProcess game_;
    std::vector<Sample> samples_;
};

// Growth between two stretches of samples: the smallest of the later one over the largest of the earlier one,
// so that neither a level's flies nor a burst of explosions reads as growth.
double Growth(const std::vector<Sample>& s, size_t firstBegin, size_t firstEnd, size_t lastBegin, long Sample::*field) {
    long early = 0, late = -1;
    for (size_t i = firstBegin; i < firstEnd && i < s.size(); ++i) early = std::max(early, s[i].*field);
    for (size_t i = lastBegin; i < s.size(); ++i) late = late < 0 ? s[i].*field : std::min(late, s[i].*field);
    return early > 0 && late >= 0 ? double(late) / double(early) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 80, trainingMinutes = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--first")
            first = std::atoi(value.c_str());
        else if (flag == "--last")
            last = std::atoi(value.c_str());
        else if (flag == "--training-minutes")
            trainingMinutes = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "soak: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path work = fs::temp_directory_path() / ("tessalon-soak-" + std::to_string(::getpid()));
    fs::remove_all(work);
    Soak soak(work, {"--window", "640x360", "--sim-dt", std::to_string(kSimDt), "--seed", "21", "--autoplay", "--lang",
                     "en", "--level", std::to_string(first)});
    if (!soak.game().running()) soak.Fail("the game did not start");
    soak.Frames(3000, {{"isInitialized", true}});

    // The levels, each to its end (or ten minutes), then straight to the next one.
    int won = 0, lost = 0, unfinished = 0;
    std::string results;
    const size_t levelsStart = soak.samples().size();
    for (int level = first; level <= last; ++level) {
        if (level > first) soak.Ask({{"cmd", "level"}, {"n", level}});
        soak.Frames(20);
        soak.Take("level " + std::to_string(level));
        const json end = soak.Frames(kLevelFrames, {{"niveauTermine", true}});
        const json s = soak.Ask({{"cmd", "state"}});
        const char* mark = "?";
        if (!end["reached"].get<bool>()) {
            ++unfinished;
        } else if (s["gagne"].get<bool>()) {
            ++won;
            mark = "W";
        } else {
            ++lost;
            mark = "L";
        }
        results += std::to_string(level) + mark + " ";
        std::fprintf(stderr, "soak: level %d %s at frame %ld, score %g\n", level, mark, end["frame"].get<long>(),
                     s["score"].get<double>());
    }
    // The first area again: a level replayed late in the run must build no more objects than the first time.
    const int replayLast = std::min(last, first + 9);
    for (int level = first; level <= replayLast; ++level) {
        soak.Ask({{"cmd", "level"}, {"n", level}});
        soak.Frames(20);
        soak.Take("level " + std::to_string(level) + " again");
        soak.Frames(kLevelFrames, {{"niveauTermine", true}});
    }
    const size_t levelsEnd = soak.samples().size();

    // The training from the menu, sampled each simulated minute; a training that ends is started again.
    soak.Ask({{"cmd", "click"}, {"name", "uiBtnPause"}});
    soak.Frames(5);
    soak.Ask({{"cmd", "click"}, {"name", "uiBtnNouvellePartie"}});
    soak.Frames(5);
    soak.Ask({{"cmd", "click"}, {"name", "uiBtnTraining"}});
    int restarts = 0;
    for (int minute = 1; minute <= trainingMinutes; ++minute) {
        const json end = soak.Frames(kMinuteFrames, {{"niveauTermine", true}});
        if (end["reached"].get<bool>()) {
            ++restarts;
            soak.Ask({{"cmd", "click"}, {"name", "uiBtnReloadTraining"}});
        }
        soak.Take("training minute " + std::to_string(minute));
    }
    soak.Ask({{"cmd", "quit"}});
    const int rc = soak.game().Finish();
    const std::string log = soak.game().Log();
    const auto& s = soak.samples();
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;

    std::printf("soak: levels %d-%d: %d won, %d lost, %d unfinished (%s)\n", first, last, won, lost, unfinished,
                results.c_str());
    std::printf("soak: training %d simulated minutes, %d restart(s)\n", trainingMinutes, restarts);
    auto row = [](const Sample& x) {
        std::printf("soak:   %-22s RSS %6ld MB, %5ld objects, %4ld routines\n", x.at.c_str(), x.rssKb / 1024, x.objects,
                    x.routines);
    };
    for (const Sample& x : s) row(x);
    std::printf("soak: %.1f minutes of real time, exit code %d\n", minutes, rc);

    // Growth. Levels: each replayed level against its first time (objects), the resident set of their last quarter
    // against their second (the first fills the allocator's caches). Training: its last quarter against its second.
    std::vector<std::string> failures;
    const size_t played = size_t(last - first + 1);
    for (size_t i = 0; levelsStart + played + i < levelsEnd; ++i) {
        const Sample &once = s[levelsStart + i], &again = s[levelsStart + played + i];
        if (double(again.objects) > double(once.objects) * 1.02 + 10)
            failures.push_back(again.at + ": " + std::to_string(again.objects) + " objects, " +
                               std::to_string(once.objects) + " the first time");
    }
    if (played >= 8) {
        // Medians: the first level of each area loads its pictures and peaks.
        auto median = [&](size_t begin, size_t end) {
            std::vector<long> v;
            for (size_t i = begin; i < end; ++i) v.push_back(s[i].rssKb);
            std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
            return double(v[v.size() / 2]);
        };
        const size_t q = played / 4;
        const double rss =
            median(levelsStart + 3 * q, levelsStart + played) / median(levelsStart + q, levelsStart + 2 * q);
        std::printf("soak: levels: median RSS of the last quarter over the second: x%.3f\n", rss);
        if (rss > 1.15) failures.push_back("levels: the resident set grows");
    }
    const size_t training = s.size() - levelsEnd;
    if (training >= 8) {
        const size_t q = training / 4;
        const double rss = Growth(s, levelsEnd + q, levelsEnd + 2 * q, levelsEnd + 3 * q, &Sample::rssKb);
        const double objects = Growth(s, levelsEnd + q, levelsEnd + 2 * q, levelsEnd + 3 * q, &Sample::objects);
        std::printf("soak: training: last quarter over second: RSS x%.3f, objects x%.3f\n", rss, objects);
        if (rss > 1.10) failures.push_back("training: the resident set grows");
        if (objects > 1.10) failures.push_back("training: the object count grows");
    }
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (log.find(report) != std::string::npos) failures.push_back(std::string("sanitizer report: ") + report);
    if (rc != 0) failures.push_back("exit code " + std::to_string(rc));
    for (const std::string& f : failures) std::printf("soak: FAILED: %s\n", f.c_str());
    if (failures.empty())
        fs::remove_all(work);
    else
        std::printf("soak: the game's files are in %s\n", work.c_str());
    return failures.empty() ? 0 : 1;
}
