// Picture decoding on the shipped bundles' own PNG files: SDL_image (libpng, then a conversion to the frame's
// ARGB8888), libpng's simplified reader straight into ARGB8888, libspng into RGBA then swizzled, and the game's
// own (libdeflate and its unfiltering, libpng for other kinds), which must give SDL_image's pixels exactly.
// Reads the bundles from TESSALON_DATA_DIR (default: ./data).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PictureFile.h"
#include "engine/core/Log.h"

namespace {

// The bytes stay PNG-encoded, so the timed passes decode from memory without touching the disk.
struct File {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Reads a bundle's pictures once per process and keeps them by bundle name. The returned reference
// stays valid when other bundles are added, because std::map does not move its elements. An empty
// result is not remembered as such: the next call tries the bundle again.
const std::vector<File>& Pictures(const char* bundleName) {
    static std::map<std::string, std::vector<File>> byBundle;
    auto& files = byBundle[bundleName];
    if (!files.empty()) return files;
    const char* d = std::getenv("TESSALON_DATA_DIR");
    auto bundle = engine::AssetBundle::Open(std::string(d && *d ? d : "data") + "/" + bundleName);
    if (!bundle) return files;
    std::set<std::string> seen;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        const auto* e = bundle->FindEntry(name);
        // Several assets may name the same file; insert reports false for a repeat, so each file
        // is kept and decoded once.
        if (e->kind != "image" || !seen.insert(e->file).second) continue;
        if (auto bytes = bundle->ReadFile(e->file)) files.push_back({e->file, std::move(*bytes)});
    }
    return files;
}

size_t DecodeSdlImage(const File& f) {
    // SDL reads straight from f.bytes without copying them, and the final 1 makes IMG_Load_RW
    // close the stream even when loading fails.
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size())), 1);
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    size_t n = argb ? size_t(argb->w) * argb->h : 0;
    // Both surfaces may be null here, which SDL_FreeSurface accepts.
    SDL_FreeSurface(s);
    SDL_FreeSurface(argb);
    return n;
}

size_t DecodeLibpng(const File& f) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, f.bytes.data(), f.bytes.size())) return 0;
    image.format = PNG_FORMAT_BGRA;  // ARGB8888 on a little-endian machine
    // PNG_IMAGE_SIZE works from image.format, so the format has to be set before the buffer is
    // sized. At four bytes a pixel, a 10x10 picture takes 400 bytes.
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) return 0;
    return out.size() / 4;
}

size_t DecodeSpng(const File& f) {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, f.bytes.data(), f.bytes.size());
    size_t size = 0;
    spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
    std::vector<uint8_t> out(size);
    const bool ok = spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, 0) == 0;
    // The context is freed before the result is tested, so both outcomes release it.
    spng_ctx_free(ctx);
    if (!ok) return 0;
    auto* p = reinterpret_cast<uint32_t*>(out.data());
    // Swaps red and blue and leaves alpha and green in place. On a little-endian machine the bytes
    // 11 22 33 44 read as 0x44332211 and become 0x44112233, which is ARGB8888.
    for (size_t i = 0; i < size / 4; ++i) p[i] = (p[i] & 0xFF00FF00u) | (p[i] & 0xFFu) << 16 | (p[i] >> 16 & 0xFFu);
    return size / 4;
}

// The pictures are fetched before the timed loop, so reading the bundle is not measured. Decoders
// return 0 for a picture they cannot decode, and the error is raised only if the whole run yields
// no pixels.
void Decode(benchmark::State& state, const char* bundle, size_t (*decode)(const File&)) {
    engine::Log::quiet = true;
    const auto& files = Pictures(bundle);
    size_t pixels = 0;
    for (auto _ : state)
        for (const File& f : files) pixels += decode(f);
    if (files.empty() || pixels == 0) state.SkipWithError("no pictures decoded");
    state.counters["files"] = double(files.size());
}

// The decoder the game uses against SDL_image's picture, pixel for pixel, on every file of the bundles.
void BM_SamePixels(benchmark::State& state, const char* bundle) {
    const auto& files = Pictures(bundle);
    size_t differing = 0;
    for (auto _ : state)
        for (const File& f : files) {
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(f.bytes.data(), int(f.bytes.size())), 1);
            SDL_Surface* want = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            std::string error;
            SDL_Surface* got = engine::PictureFile::Decode(f.bytes, error);
            // A failed decode on either side or a difference in size counts once for the whole
            // picture; otherwise each differing row counts once.
            if (!want || !got || want->w != got->w || want->h != got->h)
                ++differing;
            else
                for (int y = 0; y < want->h; ++y)
                    differing +=
                        std::memcmp(static_cast<uint8_t*>(want->pixels) + y * want->pitch,
                                    static_cast<uint8_t*>(got->pixels) + y * got->pitch, size_t(want->w) * 4) != 0;
            SDL_FreeSurface(s);
            SDL_FreeSurface(want);
            SDL_FreeSurface(got);
        }
    if (differing) state.SkipWithError("the game's decoder gives other pixels than SDL_image");
    state.counters["differingRows"] = double(differing);
}

size_t DecodeGame(const File& f) {
    std::string error;
    SDL_Surface* s = engine::PictureFile::Decode(f.bytes, error);
    size_t n = s ? size_t(s->w) * s->h : 0;
    SDL_FreeSurface(s);
    return n;
}

// These wrappers fix the decoder, since the captured benchmarks below pass only a bundle name.
void BM_SdlImage(benchmark::State& state, const char* bundle) { Decode(state, bundle, DecodeSdlImage); }
void BM_Game(benchmark::State& state, const char* bundle) { Decode(state, bundle, DecodeGame); }
void BM_Libpng(benchmark::State& state, const char* bundle) { Decode(state, bundle, DecodeLibpng); }
void BM_Spng(benchmark::State& state, const char* bundle) { Decode(state, bundle, DecodeSpng); }

}  // namespace

// The bare token serves twice: as the case name and, through #bundle, as the string given to
// Pictures. The pixel check runs once, as repeating it would only add the same differences again.
#define DECODERS(bundle)                                                                             \
    BENCHMARK_CAPTURE(BM_SamePixels, bundle, #bundle)->Unit(benchmark::kMillisecond)->Iterations(1); \
    BENCHMARK_CAPTURE(BM_SdlImage, bundle, #bundle)->Unit(benchmark::kMillisecond);                  \
    BENCHMARK_CAPTURE(BM_Libpng, bundle, #bundle)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(BM_Spng, bundle, #bundle)->Unit(benchmark::kMillisecond);                      \
    BENCHMARK_CAPTURE(BM_Game, bundle, #bundle)->Unit(benchmark::kMillisecond);
DECODERS(uibundle)
DECODERS(spritesbundle)
DECODERS(backgroundsbundle)

BENCHMARK_MAIN();
