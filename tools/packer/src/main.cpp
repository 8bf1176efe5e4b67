// packer --bundle NAME --manifest FILE --assets DIR --out FILE --work DIR
//        [--required FILE] [--depfile FILE] [--sfxgen EXE] [--musicgen EXE]
//        [--rsvg-convert EXE] [--jobs N]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "packer/packer.hpp"

namespace {

// Returns 2, so a bad command line can be told from a failed pack, which returns 1.
int usage() {
    std::fprintf(stderr,
                 "usage: packer --bundle NAME --manifest FILE --assets DIR --out FILE --work DIR\n"
                 "              [--required FILE] [--depfile FILE] [--sfxgen EXE] [--musicgen EXE]\n"
                 "              [--rsvg-convert EXE] [--jobs N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        // Every option takes a value, so a trailing name without one is refused. Unknown names are
        // stored but not read, and a repeated option keeps its last value.
        if (!key.starts_with("--") || i + 1 >= argc) return usage();
        args[key.substr(2)] = argv[++i];
    }
    for (const char* needed : {"bundle", "manifest", "assets", "out", "work"})
        if (!args.count(needed)) return usage();

    packer::Options opt;
    opt.bundle = args["bundle"];
    opt.manifest = args["manifest"];
    opt.assetsRoot = args["assets"];
    opt.output = args["out"];
    opt.workDir = args["work"];
    // For an option that was not given, operator[] yields an empty string, and an empty path means
    // the feature is off.
    opt.required = args["required"];
    opt.depfile = args["depfile"];
    opt.sfxgen = args["sfxgen"];
    opt.musicgen = args["musicgen"];
    // Assigned only when given, because an empty string would replace the default in Options.
    if (args.count("rsvg-convert")) opt.rsvgConvert = args["rsvg-convert"];
    if (args.count("jobs")) opt.jobs = static_cast<unsigned>(std::stoul(args["jobs"]));

    const auto start = std::chrono::steady_clock::now();
    try {
        packer::Report r = packer::pack(opt);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // With an error code, file_size does not throw, so a failed size query cannot turn a
        // finished pack into an error.
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(opt.output, ec);
        std::printf("packer: %s: %zu assets (%zu generated, %zu cached, %zu atlas pages), %ju bytes, %.1f s\n",
                    opt.bundle.c_str(), r.assets, r.generated, r.cached, r.atlasPages,
                    static_cast<std::uintmax_t>(bytes), seconds);
        // Lacking names are only a warning; the exit code stays 0.
        if (!r.lacking.empty()) {
            std::string names;
            for (const auto& n : r.lacking) names += (names.empty() ? "" : ", ") + n;
            std::fprintf(stderr, "packer: warning: %s lacks %zu required asset(s): %s\n", opt.bundle.c_str(),
                         r.lacking.size(), names.c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "packer: error: %s\n", e.what());
        return 1;
    }
}
