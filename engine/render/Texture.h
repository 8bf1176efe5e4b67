#pragma once
// A picture in memory. The pixels stay on the CPU side (ARGB8888) so the GPU copy can be made lazily on the
// main thread, remade when the renderer is recreated (headless resize, lost context), and read back.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class PictureDecode;

enum class FilterMode { Point, Bilinear };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Pixels are rows from the top, 4 bytes each in R, G, B, A order.
    static std::shared_ptr<Texture> FromRGBA(int width, int height, std::span<const uint8_t> rgba,
                                             std::string name = {});
    // Copies the surface (any format).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // A region of another texture's picture (or of one of its levels), sharing its pixels (the other is kept alive; it
    // must not be written while the region is used). Writing the region's own pixels gives it a copy first. Null when
    // the region does not lie inside the picture. A region of a picture still being decoded waits for it only when
    // its own pixels are first read.
    static std::shared_ptr<Texture> FromRegion(std::shared_ptr<Texture> from, SDL_Rect region, std::string name = {},
                                               int level = 0);
    // Decodes PNG (or any format SDL_image reads) bytes; null and a log line when they do not decode.
    static std::shared_ptr<Texture> FromEncoded(std::span<const uint8_t> bytes, std::string name = {});
    // Takes an ARGB8888 surface as the picture, without copying it (another format is converted and freed).
    static std::shared_ptr<Texture> Adopt(SDL_Surface* surface, std::string name = {});
    // A picture of a known size whose pixels are still being decoded: they are waited for (or decoded at once)
    // the first time anything reads them, so a scene can be laid out while its pictures decode in parallel.
    static std::shared_ptr<Texture> Decoding(int width, int height, std::shared_ptr<PictureDecode> decode,
                                             std::string name = {});
    // The decode still to wait for before the pixels are there (null once they are); safe to wait on anywhere.
    std::shared_ptr<PictureDecode> pendingDecode() const;
    // How a picture read from a file is decoded again (a bundle's page): its pixels may then be given back while
    // nothing reads them, and are decoded again, on the reader's thread, when something does.
    using Source = std::function<SDL_Surface*(std::string& error)>;
    void SetSource(Source source) { source_ = std::move(source); }
    // Gives back the pixels of pictures that have a source and that nothing has read in the last `frames` frames:
    // a page loaded for a screen not shown yet (never read), a background drawn only from its stretched copy
    // (making that copy is no use of the picture). A picture that was read and has no stretched copy is kept: its
    // sprites may be drawn from copies of their own for a while, and need the picture again when they change.
    // Returns the bytes freed.
    static size_t ReleaseUnread(int64_t frames);
    // A blank (transparent) texture to be filled with SetPixels.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode() const { return filter_; }
    // Changes whenever the pixels or the filter do, and is never given to two textures: a copy made from a
    // texture is still right while its version is the same.
    uint64_t version() const { return version_; }
    void SetFilterMode(FilterMode f);

    // Replaces every pixel: width * height colours, rows from the top.
    void SetPixels(std::span<const Color> pixels);
    void SetPixelsRGBA(std::span<const uint8_t> rgba);
    Color GetPixel(int x, int y) const;  // x from the left, y from the top

    // Pre-scaled copies for pictures drawn far below their size: level n is the picture halved n times with a
    // box filter (colour weighted by alpha), ceil(width / 2^n) x ceil(height / 2^n), so its pixel i covers the
    // picture's pixels [i 2^n, (i + 1) 2^n). Made on first use, remade after the pixels change.
    static constexpr int maxLevels = 12;
    int levelCount() const { return levelCount_; }  // the smallest level is 1 x 1 (or thin) at most
    int levelWidth(int level) const { return LevelSize(width_, level); }
    int levelHeight(int level) const { return LevelSize(height_, level); }
    int builtLevels() const;  // levels made so far, the picture itself included
    Color GetLevelPixel(int level, int x, int y);

    // A level cut into runs for alpha blits onto an ARGB8888 surface: transparent pixels are left out, opaque
    // runs are copied and translucent ones blended. Mirrored left to right when asked:
    // column x of the level is column w - 1 - x of the mirror. Made on first use, remade after the pixels change.
    struct Spans {
        struct Run {
            uint16_t x, count;
            bool opaque;
        };
        int w = 0, h = 0;
        const uint32_t* data = nullptr;      // h rows from the top, `stride` pixels apart: `pixels`, or the level's own
        int stride = 0;                      // surface
        std::unique_ptr<uint32_t[]> pixels;  // the copy, when the runs could not read the surface itself
        size_t pixelCount = 0;
        std::vector<Run> runs;
        std::vector<uint32_t> rowStart;  // h + 1 offsets into runs
        bool opaque = false;             // every pixel
        size_t bytes() const { return pixelCount * 4 + runs.size() * sizeof(Run) + rowStart.size() * 4; }
    };
    const Spans* BlitSpans(int level, bool mirrored = false);
    // Any ARGB8888 surface cut into runs the same way. borrow: the runs read the surface's own pixels (unless
    // mirrored), which must then outlive them, so a picture is not kept twice.
    static void CutIntoRuns(const SDL_Surface* from, bool mirrored, Spans& out, bool borrow = false);
    // A transparent w x h picture that draw fills, cut into runs; null when the surface cannot be made or draw
    // fails.
    static std::unique_ptr<Spans> DrawnRuns(int w, int h, bool mirrored, const std::function<bool(SDL_Surface*)>& draw);
    // The region `src` of a level, stretched to the size of `to` and tinted as the software renderer does it
    // before it blends a copy, written (not blended) at `to` on an ARGB8888 surface. False when it cannot be.
    bool CopyRegion(int level, SDL_Rect src, SDL_Color tint, SDL_Surface* into, SDL_Rect to);
    // The picture stretched to w x h as the software renderer stretches it (bilinear, or nearest for Point),
    // cut into runs, so a picture drawn at the same size frame after frame (a full-width background) is
    // stretched once instead of on every copy. Kept for one size; null until that size is asked for twice
    // running, so a sprite that keeps changing size is never stretched whole for nothing, except for a copy the
    // size of a screen, which SDL would stretch whole on every copy anyway.
    const Spans* StretchedSpans(int w, int h);
    // The ARGB8888 pixels of a level, made on first use; null when they cannot be made. Not to be written.
    SDL_Surface* LevelPixels(int level) { return level >= 0 && level < levelCount_ ? LevelSurface(level) : nullptr; }
    // Whether a level's pixels can be had (decoded now if need be), without counting as a use of the picture.
    bool HasLevelPixels(int level);

    // The renderer's copy of a level, made on first use for that renderer.
    SDL_Texture* Native(SDL_Renderer* renderer, uint32_t rendererGeneration, int level = 0);
    // The generation of the live renderer (0: none); copies of older ones were freed with them.
    static inline uint32_t liveGeneration = 0;
    // Frames counted by the renderer, so copies can tell how long they have gone unused.
    static inline int64_t nativeFrame = 0;
    // Frees the renderer's copies unused for idleFrames. Where the renderer is a software one a copy is a second
    // picture in memory, made again in milliseconds if needed; our own pixels stay. Returns the bytes freed.
    static size_t ReleaseIdleNatives(int64_t idleFrames);

    // What every live texture holds, in bytes: decoded pictures, pre-scaled levels, copies cut into runs (the
    // parts not read from a level itself), stretched copies, the renderer's copies.
    struct Memory {
        int textures = 0, decoding = 0;
        size_t pictures = 0, levels = 0, runs = 0, stretched = 0, natives = 0;
        size_t total() const { return pictures + levels + runs + stretched + natives; }
    };
    static Memory MemoryInUse();
    // The same, texture by texture (those holding anything), largest first.
    static std::vector<std::pair<std::string, Memory>> MemoryByTexture();

private:
    Texture();
    static Memory MemoryOf(const Texture& t);
    void EnsurePixels() const;  // the decoded picture in level 0, once it is needed (and marks it read)
    void MakeView();            // level 0 as the region of viewOf_'s picture
    bool ReleasePixels();       // level 0 given back, to be decoded again from source_
    // The runs of the pixels `out` already points at.
    static void FindRuns(Spans& out);
    void MarkChanged();
    void SetSize(int w, int h);
    static int LevelSize(int size, int level) { return ((size - 1) >> level) + 1; }
    SDL_Surface* LevelSurface(int level);  // null when it cannot be made

    struct Level {
        SDL_Surface* surface = nullptr;   // ARGB8888; level 0 is the picture
        std::unique_ptr<Spans> spans[2];  // BlitSpans' copies: as is, mirrored
        bool spansStale[2] = {};
        SDL_Texture* native = nullptr;
        uint32_t nativeGeneration = 0;
        int64_t nativeUsedAt = 0;
        bool nativeStale = false;
        bool pixelsStale = false;  // levels > 0: the picture changed since this was filtered
    };
    Level levels_[maxLevels];
    std::unique_ptr<Spans> stretched_;
    bool stretchedStale_ = false;
    int askedW_ = 0, askedH_ = 0;  // the size StretchedSpans was last asked for
    int levelCount_ = 1;
    std::shared_ptr<PictureDecode> decode_;  // owns level 0's surface when the picture came from it
    bool decodeOwnsPixels_ = false;
    std::shared_ptr<Texture> viewOf_;  // level 0 is a region of this texture's picture
    SDL_Rect region_{};                // the region, in the pixels of viewOf_'s level regionLevel_
    int regionLevel_ = 0;
    Source source_;
    int64_t madeAt_ = nativeFrame;    // when the picture was laid out, or given back
    int64_t readAt_ = -1;             // when level 0 was last read since (-1: not yet)
    bool released_ = false;           // given back; decode_ makes the picture again when it is read
    int views_ = 0;                   // regions whose level 0 points into this picture's pixels
    void OwnPixels();                 // a copy of the shared region, before the pixels are written
    bool listedWithNatives_ = false;  // in the list ReleaseIdleNatives walks
    uint64_t version_ = NextVersion();
    static uint64_t NextVersion();
    int width_ = 0, height_ = 0;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
};

}  // namespace engine
