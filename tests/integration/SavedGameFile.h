#pragma once
// The saved game as the tests write and read it: Base64 of the record's JSON, in a throwaway folder per test.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace savedfile {

inline constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline std::string Base64(const std::string& in) {
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

inline std::string Unbase64(const std::string& in) {
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : in) {
        const char* at = std::strchr(kAlphabet, c);
        if (c == '=' || !at || !c) continue;
        v = v << 6 | unsigned(at - kAlphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((v >> bits) & 0xff);
        }
    }
    return out;
}

// A fresh folder named after the running process and test; removed by the caller.
inline std::filesystem::path FreshFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessalon-it-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline void Write(const std::filesystem::path& folder, const nlohmann::json& record) {
    std::ofstream(folder / "SavedGame.dat") << Base64(record.dump());
}

inline nlohmann::json Read(const std::filesystem::path& folder) {
    std::ifstream in(folder / "SavedGame.dat");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(Unbase64(text.str()));
}

// One read of the file as another program would make it while the game writes: whole, absent, empty or torn.
enum class Seen { Whole, Missing, Empty, Torn };
inline Seen Look(const std::filesystem::path& file, nlohmann::json* record = nullptr) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Seen::Missing;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(fd);
    if (text.empty()) return Seen::Empty;
    nlohmann::json j = nlohmann::json::parse(Unbase64(text), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("currentLevel")) return Seen::Torn;
    if (record) *record = std::move(j);
    return Seen::Whole;
}

}  // namespace savedfile
