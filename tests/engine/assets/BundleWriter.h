#pragma once
// Builds small bundle files for the tests: a zip with a manifest and the files it names.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testbundles {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A PNG of w x h pixels; pixel(x, y) gives RGBA.
template <class F>
Bytes MakePng(int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgba = pixel(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = uint8_t(rgba >> 24), p[1] = uint8_t(rgba >> 16), p[2] = uint8_t(rgba >> 8), p[3] = uint8_t(rgba);
        }
    Bytes out(size_t(w) * size_t(h) * 5 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    IMG_SavePNG_RW(s, rw, 0);
    out.resize(size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

inline Bytes MakeSolidPng(int w, int h, uint32_t rgba) {
    return MakePng(w, h, [rgba](int, int) { return rgba; });
}

// 16-bit mono PCM WAV of `frames` samples of a square wave.
inline Bytes MakeWav(int frames, int rate = 22050) {
    Bytes b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + frames * 2);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(uint16_t((i / 50) % 2 ? 8000 : -8000));
    return b;
}

class BundleWriter {
public:
    // Adds a file; stored (not compressed) when `store`, as bundles keep PNG and Ogg.
    BundleWriter& File(const std::string& name, Bytes bytes, bool store = false) {
        files_[name] = {std::move(bytes), store};
        return *this;
    }
    BundleWriter& Manifest(const std::string& json) { return File("manifest.json", ToBytes(json)); }

    void Write(const std::string& path) const {
        std::filesystem::remove(path);
        int err = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        for (auto& [name, f] : files_) {
            zip_source_t* src = zip_source_buffer(z, f.bytes.data(), f.bytes.size(), 0);
            zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE);
            zip_set_file_compression(z, zip_uint64_t(i), f.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        }
        zip_close(z);
    }

private:
    struct F {
        Bytes bytes;
        bool store;
    };
    std::map<std::string, F> files_;
};

// A fresh temporary folder per test.
inline std::filesystem::path TempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("tessalon_assets_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace testbundles
