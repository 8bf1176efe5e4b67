/*
 * Keeps a picture as a chain of ever smaller surfaces, with copies derived from them: renderer
 * textures, runs of visible pixels and one stretched picture. The full-size level is there from
 * the start, taken from a decode at the first read, or a view into another texture's pixels;
 * EnsurePixels() settles which, so it runs before pixels are touched. A write calls OwnPixels()
 * first and MarkChanged() last, which flags the derived copies to be remade when next asked for.
 * ReleaseUnread() and ReleaseIdleNatives() give memory back by walking the static lists, counting
 * age in frames.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/LinearStretch.h"
#include "engine/render/PictureDecode.h"

namespace engine {
namespace {
// Textures that have (or had) a renderer's copy, for ReleaseIdleNatives.
std::vector<Texture*>& WithNatives() {
    static auto* list = new std::vector<Texture*>();
    return *list;
}
// Every live texture, for MemoryInUse; textures are made and freed on the main thread.
// Never destroyed: textures held by other statics are freed after the end of main.
std::vector<Texture*>& AllTextures() {
    static auto* list = new std::vector<Texture*>();
    return *list;
}
// The format of the software renderer's target: blits from it take SDL's fastest blending path.
constexpr uint32_t kFormat = SDL_PIXELFORMAT_ARGB8888;
// A stretched copy this large is made at the first copy asked for: SDL stretches a picture whole into a
// temporary surface on every copy, so asking twice saves nothing there.
constexpr int64_t kScreenPixels = int64_t(1) << 20;

// Adding a half rounds to the nearest byte instead of cutting off: 0.999 gives 255, not 254.
uint8_t ToByte(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// The list holds plain pointers, so the destructor has to take this one out again.
Texture::Texture() { AllTextures().push_back(this); }

namespace {
// Four bytes a pixel, without the padding at row ends.
size_t SurfaceBytes(const SDL_Surface* s) { return s ? size_t(s->h) * size_t(s->w) * 4 : 0; }
}  // namespace

Texture::Memory Texture::MemoryOf(const Texture& t) {
    Memory m;
    m.textures = 1;
    // The decode stays on after its surface has been taken as level 0, so the surface test keeps
    // the same pixels from being counted twice. A picture given back also holds a decode, which
    // released_ keeps out of the count.
    m.decoding = t.decode_ && !t.levels_[0].surface && !t.released_;
    if (m.decoding) m.pictures += t.decode_->bytes();  // decoded on a worker, not read yet
    for (int i = 0; i < maxLevels; ++i) {
        const Level& l = t.levels_[i];
        if (i > 0)
            m.levels += SurfaceBytes(l.surface);
        else if (!t.viewOf_)
            m.pictures += SurfaceBytes(l.surface);  // a region's pixels are its page's
        for (const auto& spans : l.spans)
            if (spans) m.runs += spans->bytes();
        // A renderer's copy has the size of its surface and is counted as such. One from an
        // earlier renderer went with that renderer and counts for nothing.
        if (l.native && l.nativeGeneration == liveGeneration && l.surface) m.natives += SurfaceBytes(l.surface);
    }
    if (t.stretched_) m.stretched += t.stretched_->bytes();
    return m;
}

Texture::Memory Texture::MemoryInUse() {
    Memory m;
    for (const Texture* t : AllTextures()) {
        const Memory one = MemoryOf(*t);
        m.textures += one.textures, m.decoding += one.decoding;
        m.pictures += one.pictures, m.levels += one.levels, m.runs += one.runs;
        m.stretched += one.stretched, m.natives += one.natives;
    }
    return m;
}

std::vector<std::pair<std::string, Texture::Memory>> Texture::MemoryByTexture() {
    std::vector<std::pair<std::string, Memory>> list;
    for (const Texture* t : AllTextures())
        if (Memory m = MemoryOf(*t); m.total() > 0) list.emplace_back(t->name_, m);
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.second.total() > b.second.total(); });
    return list;
}

Texture::~Texture() {
    std::erase(AllTextures(), this);
    // A region is counted in its page's views_ only once MakeView() has succeeded. One that was
    // never read has no surface yet and must not be taken off the count.
    if (viewOf_ && levels_[0].surface) --viewOf_->views_;
    if (listedWithNatives_) std::erase(WithNatives(), this);
    for (Level& l : levels_) {
        // A texture of a renderer that is already gone was freed with it.
        if (l.native && l.nativeGeneration == liveGeneration) SDL_DestroyTexture(l.native);
        // Pixels that came from the decode belong to it and go with it. For a region only the
        // surface header is freed; viewOf_ is let go after this body, so the page outlives the
        // view.
        if (l.surface && !(&l == &levels_[0] && decodeOwnsPixels_)) SDL_FreeSurface(l.surface);
    }
}

// Gives the decode that a read would have to wait for, or null when there is none. A region asks
// its page, and so on up through regions of regions.
std::shared_ptr<PictureDecode> Texture::pendingDecode() const {
    if (levels_[0].surface) return nullptr;
    if (viewOf_) return viewOf_->pendingDecode();
    return released_ ? nullptr : decode_;  // given back: decoded again at once when read, nothing to wait for
}

// Const because reading methods call it, though it fills in level 0 on the first read. The frame
// is noted even when the pixels are already there, since ReleaseUnread() judges by the last read.
void Texture::EnsurePixels() const {
    auto* self = const_cast<Texture*>(this);
    self->readAt_ = nativeFrame;
    if (levels_[0].surface) return;
    if (viewOf_) return self->MakeView();
    if (!decode_) return;
    SDL_Surface* s = decode_->Wait();
    // Size and level count were set from the announced size before the decode ended. A surface of
    // another size would send the pixel loops outside its memory, so it is treated as a failed
    // decode.
    if (s && s->w == width_ && s->h == height_ && s->format->format == kFormat) {
        self->levels_[0].surface = s;
        // The surface stays the decode's property, so decode_ has to be kept for as long as level
        // 0 points at it.
        self->decodeOwnsPixels_ = true;
        return;
    }
    Log::Error("texture \"" + name_ +
               "\" does not decode: " + (s ? std::string("not the size announced") : decode_->error()));
    // Transparent at the size announced: whatever already uses the picture draws nothing rather than failing.
    self->levels_[0].surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kFormat);
    if (self->levels_[0].surface) SDL_FillRect(self->levels_[0].surface, nullptr, 0);
    self->decode_.reset();
}

void Texture::SetSize(int w, int h) {
    width_ = w;
    height_ = h;
    levelCount_ = 1;
    // Adds a level while the last one counted is still wider or higher than one pixel: 4 x 1 goes
    // 4, 2, 1 and has three levels, if maxLevels allows as many.
    while (levelCount_ < maxLevels && (LevelSize(w, levelCount_ - 1) > 1 || LevelSize(h, levelCount_ - 1) > 1))
        ++levelCount_;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    if (width <= 0 || height <= 0) {
        Log::Error("texture \"" + name + "\": invalid size");
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!s) {
        Log::Error(std::string("texture \"") + name + "\": " + SDL_GetError());
        return nullptr;
    }
    // A new texture starts fully transparent.
    SDL_FillRect(s, nullptr, 0);
    t->levels_[0].surface = s;
    t->SetSize(width, height);
    t->name_ = std::move(name);
    return t;
}

// Takes over the surface, which the caller must not free afterwards. One already in the right
// format is kept without a copy; another is converted and then freed, even when the conversion
// fails.
std::shared_ptr<Texture> Texture::Adopt(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    if (surface->format->format != kFormat) {
        auto t = FromSurface(surface, std::move(name));
        SDL_FreeSurface(surface);
        return t;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->levels_[0].surface = surface;
    t->SetSize(surface->w, surface->h);
    t->name_ = std::move(name);
    return t;
}

// The size is known before the pixels are, so the texture can be measured and placed at once; the
// surface is fetched by the first EnsurePixels().
std::shared_ptr<Texture> Texture::Decoding(int width, int height, std::shared_ptr<PictureDecode> decode,
                                           std::string name) {
    if (width <= 0 || height <= 0 || !decode) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    t->decode_ = std::move(decode);
    t->SetSize(width, height);
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::FromRGBA(int width, int height, std::span<const uint8_t> rgba, std::string name) {
    auto t = Create(width, height, std::move(name));
    if (t) t->SetPixelsRGBA(rgba);
    return t;
}

// Works on a converted copy, so the caller still owns the surface it passed.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
    if (!converted) {
        Log::Error(std::string("texture \"") + name + "\": " + SDL_GetError());
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture());
    t->levels_[0].surface = converted;
    t->SetSize(converted->w, converted->h);
    t->name_ = std::move(name);
    return t;
}

// The rectangle is in pixels of the chosen level, not of the full picture, and must lie wholly
// inside it; otherwise the result is null.
std::shared_ptr<Texture> Texture::FromRegion(std::shared_ptr<Texture> from, SDL_Rect r, std::string name, int level) {
    if (!from || level < 0 || level >= from->levelCount_ || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 ||
        r.x + r.w > from->levelWidth(level) || r.y + r.h > from->levelHeight(level))
        return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture());
    // Has to be worked out before the next line moves the pointer. A region of a picture not yet
    // read puts off its view until its own first read, so that making the region does not wait for
    // the decode. A region of a smaller level is made at once, as that level has to be built from
    // the pixels.
    const bool waits = level == 0 && !from->levels_[0].surface;
    t->viewOf_ = std::move(from);
    t->region_ = r;
    t->regionLevel_ = level;
    t->SetSize(r.w, r.h);
    t->name_ = std::move(name);
    if (!waits) t->MakeView();
    return t;
}

void Texture::MakeView() {
    // Reads the page first, which may finish its decode or build the level.
    SDL_Surface* page = viewOf_->LevelPixels(regionLevel_);
    const SDL_Rect& r = region_;
    SDL_Surface* view =
        page ? SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(page->pixels) + r.y * page->pitch + r.x * 4,
                                                  r.w, r.h, 32, page->pitch, kFormat)
             : nullptr;
    if (view) {
        levels_[0].surface = view;  // freeing it leaves the page's pixels alone
        // While this count is above zero ReleasePixels() refuses, since freeing the page would
        // leave the view pointing at freed memory.
        ++viewOf_->views_;
        return;
    }
    Log::Error("texture \"" + name_ + "\": " + SDL_GetError());
    // A transparent picture of its own, so whatever draws the region draws nothing rather than failing.
    viewOf_.reset();
    levels_[0].surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kFormat);
    if (levels_[0].surface) SDL_FillRect(levels_[0].surface, nullptr, 0);
}

// Gives back pictures that can be decoded again from their source and returns the bytes freed. A
// picture never read goes once it is old enough: made at frame 100 with a limit of 600, it
// qualifies from frame 700. One that was read goes only if a stretched copy exists that can still
// be drawn in its place.
size_t Texture::ReleaseUnread(int64_t frames) {
    size_t freed = 0;
    for (Texture* t : AllTextures()) {
        // Without a source there is nothing to decode again, and a region has no pixels of its own
        // to free.
        if (!t->source_ || t->viewOf_) continue;
        const bool unread =
            t->readAt_ < 0 ? nativeFrame - t->madeAt_ >= frames : t->stretched_ && nativeFrame - t->readAt_ >= frames;
        if (!unread) continue;
        // Measured before the release, after which there is nothing left to measure.
        const size_t bytes = MemoryOf(*t).pictures;
        if (t->ReleasePixels()) freed += bytes;
    }
    return freed;
}

bool Texture::ReleasePixels() {
    // A picture still being decoded is left to finish; one that was written has nothing to be made again from;
    // one that regions read from in place is kept for them.
    if (views_ > 0) return false;
    // This also turns away a picture already given back whose new decode has not been done.
    if (decode_ && !levels_[0].surface && !decode_->done()) return false;
    if (!decode_ && !levels_[0].surface) return false;
    if (levels_[0].surface && !decodeOwnsPixels_) SDL_FreeSurface(levels_[0].surface);
    // A surface owned by the decode is only forgotten here; it goes when decode_ is replaced
    // below.
    levels_[0].surface = nullptr;
    decodeOwnsPixels_ = false;
    // Upright runs may point straight into the freed surface (see BlitSpans), so they cannot
    // outlive it. The smaller levels and the stretched copy have their own memory and stay.
    levels_[0].spans[0].reset(), levels_[0].spans[1].reset();
    decode_ = std::make_shared<PictureDecode>(source_);
    released_ = true;
    // The age starts again from now, as for a new texture that nobody has read.
    madeAt_ = nativeFrame;
    readAt_ = -1;
    return true;
}

// Prepares for a write. The pixels are fetched first, because a write may cover only what is
// already there, and a region then gets its own copy so that the page and its other regions keep
// their pixels.
void Texture::OwnPixels() {
    EnsurePixels();
    source_ = nullptr;  // written: not to be decoded again
    if (!viewOf_) return;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(levels_[0].surface, kFormat, 0);
    if (!copy) return Log::Error("texture \"" + name_ + "\": " + SDL_GetError());
    SDL_FreeSurface(levels_[0].surface);
    levels_[0].surface = copy;
    // The page is no longer read in place, so it may be given back again once its other views are
    // gone too.
    --viewOf_->views_;
    viewOf_.reset();
}

std::shared_ptr<Texture> Texture::FromEncoded(std::span<const uint8_t> bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL_image close the stream, also when loading fails. The encoded bytes are not
    // needed after this call.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("texture \"" + name + "\" does not decode: " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s, std::move(name));
    SDL_FreeSurface(s);
    return t;
}

// One counter serves all textures, so two changes never get the same number, even on different
// textures. Relaxed order is enough because only uniqueness matters.
uint64_t Texture::NextVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::SetFilterMode(FilterMode f) {
    // Only the stretched copy has the filter worked into its pixels; levels and runs do not depend
    // on it. Setting the same mode again keeps the copy.
    if (f != filter_) stretchedStale_ = true, version_ = NextVersion();
    filter_ = f;
    // Existing renderer textures are switched here; later ones take the mode from filter_ in
    // Native().
    for (Level& l : levels_)
        if (l.native && l.nativeGeneration == liveGeneration)
            SDL_SetTextureScaleMode(l.native, f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void Texture::SetPixelsRGBA(std::span<const uint8_t> rgba) {
    OwnPixels();
    if (rgba.size() < size_t(width_) * size_t(height_) * 4) {
        Log::Error("texture \"" + name_ + "\": SetPixels needs width * height pixels");
        return;
    }
    // RGBA32 means the bytes R, G, B, A in memory on any processor. The input rows are packed
    // tight, while the surface's rows are pitch bytes apart.
    SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4, kFormat,
                      levels_[0].surface->pixels, levels_[0].surface->pitch);
    MarkChanged();
}

void Texture::SetPixels(std::span<const Color> pixels) {
    OwnPixels();
    if (pixels.size() < size_t(width_) * size_t(height_)) {
        Log::Error("texture \"" + name_ + "\": SetPixels needs width * height pixels");
        return;
    }
    for (int y = 0; y < height_; ++y) {
        SDL_Surface* surface = levels_[0].surface;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width_; ++x) {
            const Color& c = pixels[size_t(y) * size_t(width_) + size_t(x)];
            // Packs the pixel as 0xAARRGGBB, so opaque red is 0xFFFF0000.
            row[x] = uint32_t(ToByte(c.a)) << 24 | uint32_t(ToByte(c.r)) << 16 | uint32_t(ToByte(c.g)) << 8 |
                     uint32_t(ToByte(c.b));
        }
    }
    MarkChanged();
}

Color Texture::GetPixel(int x, int y) const {
    // Tested before EnsurePixels(), so asking outside the picture neither waits for a decode nor
    // counts as a read.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    EnsurePixels();
    const SDL_Surface* s = levels_[0].surface;
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    return Color::FromBytes(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
}

Color Texture::GetLevelPixel(int level, int x, int y) {
    if (level < 0 || level >= levelCount_ || x < 0 || y < 0 || x >= levelWidth(level) || y >= levelHeight(level))
        return Color::clear();
    SDL_Surface* s = LevelSurface(level);
    if (!s) return Color::clear();
    uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
    return Color::FromBytes(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24));
}

// Counts the levels that have a surface, stale ones included. Only level 0 is fetched for it; no
// smaller level is built.
int Texture::builtLevels() const {
    EnsurePixels();
    int n = 0;
    for (const Level& l : levels_) n += l.surface != nullptr;
    return n;
}

// To be called after the pixels are written. It only sets flags, so several writes in a row cost
// one rebuild, when a copy is next wanted.
void Texture::MarkChanged() {
    levels_[0].nativeStale = levels_[0].native != nullptr;
    // The renderer copies of these levels are flagged later, when LevelSurface() has rebuilt the
    // pixels to upload.
    for (int i = 1; i < maxLevels; ++i) levels_[i].pixelsStale = true;
    for (Level& l : levels_) l.spansStale[0] = l.spansStale[1] = true;
    stretchedStale_ = true;
    version_ = NextVersion();
}

// May decode or build the level, but puts the read time back afterwards, so that the question does
// not keep the picture from ReleaseUnread().
bool Texture::HasLevelPixels(int level) {
    const int64_t readAt = readAt_;
    const bool has = LevelPixels(level) != nullptr;
    readAt_ = readAt;
    return has;
}

// Returns a level's pixels, building them from the level before when missing or stale. The
// recursion brings the chain up to date from the top: asking for level 3 after a change rebuilds
// 1, then 2, then 3. The level must be between 0 and levelCount_ - 1; callers check that.
SDL_Surface* Texture::LevelSurface(int level) {
    EnsurePixels();
    Level& l = levels_[level];
    if (level == 0 || (l.surface && !l.pixelsStale)) return l.surface;
    SDL_Surface* from = LevelSurface(level - 1);
    if (!from) return nullptr;
    const int w = levelWidth(level), h = levelHeight(level);
    // A stale level keeps its surface and is written over, since the size never changes.
    if (!l.surface) {
        l.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
        if (!l.surface) {
            Log::Error(std::string("texture \"") + name_ + "\": " + SDL_GetError());
            return nullptr;
        }
    }
    // Each pixel is the mean of a 2 x 2 block of the level above (the last row or column repeats on odd
    // sizes); colour is weighted by alpha so transparent pixels do not darken the edges.
    const int fw = from->w, fh = from->h;
    for (int y = 0; y < h; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, fh - 1);
        const auto* r0 =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y0 * from->pitch);
        const auto* r1 =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y1 * from->pitch);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(l.surface->pixels) + y * l.surface->pitch);
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, fw - 1);
            const uint32_t px[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (uint32_t p : px) {
                uint32_t pa = p >> 24;
                a += pa;
                r += ((p >> 16) & 0xFF) * pa;
                g += ((p >> 8) & 0xFF) * pa;
                b += (p & 0xFF) * pa;
            }
            uint32_t c = 0;
            // Colour is divided by the sum of alphas, not by four, and half the divisor is added
            // to round. One opaque pixel of red 200 beside three clear ones sums to alpha 255 and
            // red 51000, giving alpha 64 and red still 200. Four clear pixels stay 0, which also
            // avoids dividing by zero.
            if (a > 0) c = ((a + 2) / 4) << 24 | ((r + a / 2) / a) << 16 | ((g + a / 2) / a) << 8 | ((b + a / 2) / a);
            out[x] = c;
        }
    }
    l.pixelsStale = false;
    // The upload itself is left to Native(), which needs the renderer.
    l.nativeStale = l.native != nullptr;
    l.spansStale[0] = l.spansStale[1] = true;
    return l.surface;
}

// The surface's pixels and their runs: transparent pixels left out, opaque and translucent runs apart.
void Texture::CutIntoRuns(const SDL_Surface* from, bool mirrored, Spans& out, bool borrow) {
    const int w = from->w, h = from->h;
    out.w = w;
    out.h = h;
    // Borrowing points the runs at the surface's own memory instead of copying it. It cannot serve
    // mirrored rows, and the stride counts whole pixels, so the pitch must divide by 4.
    borrow = borrow && !mirrored && from->pitch % 4 == 0;
    const size_t count = borrow ? 0 : size_t(w) * size_t(h);
    // The buffer is kept when the pixel count is the same as before. Borrowing asks for none, so
    // an earlier buffer is freed.
    if (count != out.pixelCount) out.pixels.reset(count ? new uint32_t[count] : nullptr), out.pixelCount = count;
    out.data = borrow ? static_cast<const uint32_t*>(from->pixels) : out.pixels.get();
    out.stride = borrow ? from->pitch / 4 : w;
    if (!borrow)
        for (int y = 0; y < h; ++y) {
            const auto* in =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y * from->pitch);
            uint32_t* copy = out.pixels.get() + size_t(y) * size_t(w);
            if (mirrored)
                std::reverse_copy(in, in + w, copy);
            else
                std::memcpy(copy, in, size_t(w) * 4);
        }
    FindRuns(out);
}

// Fills in the runs from data, stride, w and h, which must be set before. The runs of row y are
// those from rowStart[y] up to rowStart[y + 1]; the extra last entry closes the last row.
void Texture::FindRuns(Spans& out) {
    const int w = out.w, h = out.h;
    out.runs.clear();
    out.rowStart.assign(size_t(h) + 1, 0);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = out.data + size_t(y) * size_t(out.stride);
        out.rowStart[size_t(y)] = uint32_t(out.runs.size());
        for (int x = 0; x < w;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x;
            while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
            // Alphas 0, 255, 255, 128, 0 give two runs: column 1, two pixels, opaque; and column
            // 3, one pixel, translucent.
            out.runs.push_back({uint16_t(x), uint16_t(end - x), opaque});
            x = end;
        }
    }
    out.rowStart[size_t(h)] = uint32_t(out.runs.size());
    // The picture is opaque when each row is a single opaque run of full width. The count alone
    // would not do: one row with two runs and an empty one also average one per row.
    out.opaque = out.runs.size() == size_t(h) && w > 0;
    for (size_t i = 0; i < out.runs.size() && out.opaque; ++i)
        out.opaque = out.runs[i].opaque && out.runs[i].x == 0 && out.runs[i].count == w;
}

// Writes a tinted part of a level into another surface, stretched where the sizes differ. It
// replaces what was there instead of blending, and returns false when the source rectangle leaves
// the level or SDL fails.
bool Texture::CopyRegion(int level, SDL_Rect src, SDL_Color tint, SDL_Surface* into, SDL_Rect to) {
    SDL_Surface* from = LevelPixels(level);
    if (!from || src.w <= 0 || src.h <= 0 || to.w <= 0 || to.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > from->w || src.y + src.h > from->h)
        return false;
    // The region as a surface of its own (no copy), so its blend and colour state are ours to set.
    SDL_Surface* region = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<uint8_t*>(from->pixels) + src.y * from->pitch + src.x * 4, src.w, src.h, 32, from->pitch, kFormat);
    if (!region) return false;
    SDL_Surface* sized = region;
    const bool stretched = src.w != to.w || src.h != to.h;
    const bool linear = filter_ == FilterMode::Bilinear;
    if (stretched && linear) {
        // The software renderer stretches into a temporary surface, then blits that with the tint.
        sized = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, kFormat);
        if (sized && SDL_SoftStretchLinear(region, nullptr, sized, nullptr) != 0) {
            SDL_FreeSurface(sized);
            sized = nullptr;
        }
    }
    bool ok = false;
    if (sized) {
        // A surface with alpha blends by default in SDL; with blending off the tinted pixels
        // arrive with their alpha intact, to be blended when the result is drawn.
        SDL_SetSurfaceBlendMode(sized, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(sized, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(sized, tint.a);
        ok = (stretched && !linear ? SDL_BlitScaled(sized, nullptr, into, &to)
                                   : SDL_BlitSurface(sized, nullptr, into, &to)) == 0;
        // Without a linear stretch sized is the region itself, which is freed once, below.
        if (sized != region) SDL_FreeSurface(sized);
    }
    SDL_FreeSurface(region);
    return ok;
}

// Hands a transparent surface to draw and cuts what it leaves there into runs. Null means that the
// surface could not be made or that draw returned false.
std::unique_ptr<Texture::Spans> Texture::DrawnRuns(int w, int h, bool mirrored,
                                                   const std::function<bool(SDL_Surface*)>& draw) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    std::unique_ptr<Spans> runs;
    if (draw(out)) {
        runs = std::make_unique<Spans>();
        // These runs need pixels of their own, because the surface is freed just after.
        CutIntoRuns(out, mirrored, *runs);
    }
    SDL_FreeSurface(out);
    return runs;
}

// Upright and mirrored runs are kept apart for each level and cut again only when stale. The
// texture owns the result, which is good until the pixels change or are given back.
const Texture::Spans* Texture::BlitSpans(int level, bool mirrored) {
    if (level < 0 || level >= levelCount_) return nullptr;
    Level& l = levels_[level];
    SDL_Surface* from = LevelSurface(level);
    if (!from) return nullptr;
    std::unique_ptr<Spans>& spans = l.spans[mirrored];
    if (spans && !l.spansStale[mirrored]) return spans.get();
    if (!spans) spans = std::make_unique<Spans>();
    // Borrowing works here because the level's surface belongs to this texture, and
    // ReleasePixels() drops the runs together with it.
    CutIntoRuns(from, mirrored, *spans, true);
    l.spansStale[mirrored] = false;
    return spans.get();
}

const Texture::Spans* Texture::StretchedSpans(int w, int h) {
    // Runs keep 16-bit columns; a copy past 16 M pixels would cost more memory than it saves time.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || int64_t(w) * h > (int64_t(1) << 24)) return nullptr;
    // A kept copy is returned without touching the picture, so drawing at this size goes on after
    // the picture has been given back.
    if (stretched_ && !stretchedStale_ && stretched_->w == w && stretched_->h == h) return stretched_.get();
    const bool again = askedW_ == w && askedH_ == h;
    askedW_ = w, askedH_ = h;
    // A smaller size is stretched only when asked for twice in a row, so a size that changes at
    // each call is never copied. 1024 x 1024 reaches the limit and is made at the first request.
    if (!again && int64_t(w) * h < kScreenPixels) return nullptr;
    if (!HasLevelPixels(0)) return nullptr;  // stretching is no use of the picture: it may be given back after
    SDL_Surface* from = levels_[0].surface;
    auto copy = std::make_unique<Spans>();
    copy->w = w, copy->h = h;
    copy->pixelCount = size_t(w) * size_t(h);
    copy->pixels.reset(new uint32_t[copy->pixelCount]);
    copy->data = copy->pixels.get();
    copy->stride = w;
    // The same stretch the software renderer does into its temporary surface before blending it.
    bool done = filter_ == FilterMode::Bilinear && LinearStretch::Run(from, copy->pixels.get(), w, h, size_t(w));
    // Reached with the Point filter, or when LinearStretch did not do the job. SDL then writes
    // into the same buffer through a surface wrapped around it.
    if (!done) {
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(copy->pixels.get(), w, h, 32, w * 4, kFormat);
        done = to && (filter_ == FilterMode::Point ? SDL_SoftStretch(from, nullptr, to, nullptr)
                                                   : SDL_SoftStretchLinear(from, nullptr, to, nullptr)) == 0;
        if (to) SDL_FreeSurface(to);
    }
    // An earlier copy is left in place, since stretched_ is replaced only after success.
    if (!done) return nullptr;
    FindRuns(*copy);
    stretched_ = std::move(copy);
    stretchedStale_ = false;
    return stretched_.get();
}

// Returns the renderer's texture for a level, made on first use and uploaded again only after a
// change. The generation tells whether the kept one still belongs to this renderer.
SDL_Texture* Texture::Native(SDL_Renderer* renderer, uint32_t generation, int level) {
    if (!renderer || level < 0 || level >= levelCount_) return nullptr;
    EnsurePixels();
    Level& l = levels_[level];
    // A smaller level must be up to date before its surface is measured and uploaded below.
    if (level > 0 && (!l.surface || l.pixelsStale) && !LevelSurface(level)) return nullptr;
    if (l.native && l.nativeGeneration != generation) l.native = nullptr;  // freed with its renderer
    if (!l.native) {
        l.native = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, l.surface->w, l.surface->h);
        if (!l.native) {
            Log::Error("texture \"" + name_ + "\": " + SDL_GetError());
            return nullptr;
        }
        l.nativeGeneration = generation;
        if (!listedWithNatives_) WithNatives().push_back(this), listedWithNatives_ = true;
        SDL_SetTextureBlendMode(l.native, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(l.native, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // A new texture has no defined contents, so the first upload is forced.
        l.nativeStale = true;
    }
    if (l.nativeStale) {
        SDL_UpdateTexture(l.native, nullptr, l.surface->pixels, l.surface->pitch);
        l.nativeStale = false;
    }
    // ReleaseIdleNatives() counts idle time from this frame.
    l.nativeUsedAt = nativeFrame;
    return l.native;
}

size_t Texture::ReleaseIdleNatives(int64_t idleFrames) {
    size_t freed = 0;
    for (Texture* t : WithNatives())
        for (Level& l : t->levels_) {
            // With 60 idle frames, a copy last used at frame 100 is kept through 159 and let go at
            // 160.
            if (!l.native || l.nativeUsedAt + idleFrames > nativeFrame) continue;
            if (l.nativeGeneration == liveGeneration && l.surface) {
                SDL_DestroyTexture(l.native);
                freed += size_t(l.surface->w) * size_t(l.surface->h) * 4;
            }
            // The next Native() call finds no texture, so it makes one and uploads the pixels
            // again. The owner stays in the list, and listedWithNatives_ prevents a second entry.
            l.native = nullptr;
            l.nativeStale = false;
        }
    return freed;
}

}  // namespace engine
