#include "engine/render/RenderBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <immintrin.h>
#endif

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
// Kept copies of sprites not drawn in the last passes give their memory back; all of them stay under a cap.
constexpr uint64_t kUnusedPasses = 2;
constexpr size_t kMaxKeptBytes = size_t(32) << 20;
}  // namespace

void FrameClear::Start(SDL_Surface* surface, uint32_t argb) {
    surface_ = surface;
    argb_ = argb;
    pending_ = surface != nullptr;
    covered_.assign(surface ? size_t(surface->h) : 0, 0);
}

void FrameClear::Cover(int y0, int y1) {
    for (int y = std::max(y0, 0); y < std::min(y1, int(covered_.size())); ++y) covered_[size_t(y)] = 1;
}

void FrameClear::Finish() {
    if (!pending_) return;
    pending_ = false;
    rowsCleared_ = 0;
    // Plain stores: SDL's streaming clear would leave the frame out of the cache just before the blits read it.
    for (int y = 0; y < surface_->h; ++y) {
        if (covered_[size_t(y)]) continue;
        ++rowsCleared_;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
        std::fill(row, row + surface_->w, argb_);
    }
}

void RenderBatch::CoverOrClear(const Texture::Spans& spans, SDL_Rect from, int x, int y) {
    if (!clear_ || !clear_->pending()) return;
    const int w = std::min(from.w, spans.w - from.x);
    if (spans.opaque && !clipped_ && from.x >= 0 && from.y >= 0 && x <= 0 && x + w >= blitTarget_->w)
        clear_->Cover(y, y + std::min(from.h, spans.h - from.y));
    else
        clear_->Finish();
}

void RenderBatch::Begin(SDL_Renderer* renderer, uint32_t generation, const Camera& camera, int w, int h, QuadPath path,
                        SDL_Surface* blitTarget, SDL_Surface* turnTarget, FrameClear* clear) {
    renderer_ = renderer;
    blitTarget_ = blitTarget;
    clear_ = blitTarget ? clear : nullptr;
    turnTarget_ = turnTarget;
    queueEmpty_ = false;
    generation_ = generation;
    path_ = path;
    stats = {};
    worldRect_ = camera.WorldRectFor(w, h);
    Vector2 c = camera.center();
    cx_ = c.x;
    cy_ = c.y;
    k_ = camera.PixelsPerUnit(h);
    halfW_ = float(w) * 0.5f;
    halfH_ = float(h) * 0.5f;
    hasCurrent_ = false;
    modKnown_ = false;
    vertices_.clear();
    indices_.clear();
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!blitTarget_) return;
    ++pass_;
    std::erase_if(kept_, [this](const Kept& k) {
        const bool old = k.usedAt + kUnusedPasses < pass_;
        if (old && k.copy) keptBytes_ -= k.copy->bytes();
        return old;
    });
}

const Texture::Spans* RenderBatch::KeptCopy(Texture* texture, int level, SDL_Rect src, int w, int h, bool mirrored,
                                            SDL_Color color) {
    const uint64_t version = texture->version();
    for (Kept& k : kept_) {
        if (k.texture != texture || k.version != version || k.level != level || !SDL_RectEquals(&k.src, &src) ||
            k.w != w || k.h != h || k.mirrored != mirrored || k.color.r != color.r || k.color.g != color.g ||
            k.color.b != color.b || k.color.a != color.a)
            continue;
        k.usedAt = pass_;
        if (k.copy) return k.copy.get();
        if (keptBytes_ + size_t(w) * size_t(h) * 4 > kMaxKeptBytes) return nullptr;
        k.copy = Texture::DrawnRuns(w, h, mirrored, [&](SDL_Surface* out) {
            return texture->CopyRegion(level, src, color, out, {0, 0, w, h});
        });
        if (k.copy) keptBytes_ += k.copy->bytes();
        return k.copy.get();
    }
    kept_.push_back({texture, version, level, src, w, h, mirrored, color, nullptr, pass_});
    return nullptr;
}

// A kept copy with its top-left corner at (x, y), cut to the clip.
void RenderBatch::BlitClipped(const Texture::Spans& spans, int x, int y) {
    FlushToSurface();
    SDL_Rect to{x, y, spans.w, spans.h};
    if (clipped_ && !SDL_IntersectRect(&to, &clip_, &to)) return;
    BlitSpans(spans, {to.x - x, to.y - y, to.w, to.h}, to.x, to.y, blitTarget_);
}

void RenderBatch::End() {
    ClearFirst();
    Flush();
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
}

void RenderBatch::SetClip(const SDL_Rect* clip) {
    if (!clip && !clipped_) return;
    if (clip && clipped_ && SDL_RectEquals(clip, &clip_)) return;
    Flush();
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
    SDL_RenderSetClipRect(renderer_, clip);
}

bool RenderBatch::Bind(Texture* texture, BlendMode blend, int level) {
    SDL_Texture* native = texture ? texture->Native(renderer_, generation_, level) : nullptr;
    if (texture && !native) return false;
    if (!hasCurrent_ || native != current_ || blend != currentBlend_) {
        Flush();
        current_ = native;
        currentBlend_ = blend;
        hasCurrent_ = true;
        modKnown_ = false;
    }
    return true;
}

void RenderBatch::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (current_) {
        // Copies leave a colour modulation on the texture; geometry brings its own per vertex.
        if (!modKnown_) {
            SDL_GetTextureColorMod(current_, &mod_.r, &mod_.g, &mod_.b);
            SDL_GetTextureAlphaMod(current_, &mod_.a);
            modKnown_ = true;
        }
        if (mod_.r != 255 || mod_.g != 255 || mod_.b != 255 || mod_.a != 255) {
            SDL_SetTextureColorMod(current_, 255, 255, 255);
            SDL_SetTextureAlphaMod(current_, 255);
            mod_ = {255, 255, 255, 255};
        }
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(current_, &mode);
        if (mode != ToSdl(currentBlend_)) SDL_SetTextureBlendMode(current_, ToSdl(currentBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(currentBlend_));
    }
    SDL_RenderGeometry(renderer_, current_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    queueEmpty_ = false;
    ++stats.geometryCalls;
    ++stats.drawCalls;
    stats.vertices += int(vertices_.size());
    vertices_.clear();
    indices_.clear();
}

namespace {
// Blends n pixels over the frame as SDL's own alpha blits do, d + (s - d) a / 256 rounded down, which is
// (s a + d (256 - a)) / 256: no sum of two such products leaves 16 bits. The frame's alpha blends towards 255,
// so an opaque frame stays opaque.
// Whole: the weight is a + a / 128 instead, nearer a / 255, so that opaque pixels cover and transparent ones
// leave the frame as it is, for runs that mix all three.
#if defined(__x86_64__) && defined(__GNUC__)
// The same blend eight pixels at a time, on processors that have AVX2; every step is the SSE2 one's, lane by lane.
template <bool Whole>
__attribute__((target("avx2"))) int BlendRunAvx2(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256(), c256 = _mm256_set1_epi16(256);
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i a = _mm256_srli_epi32(sv, 24);
        if constexpr (Whole) a = _mm256_add_epi32(a, _mm256_srli_epi32(a, 7));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a, a), aHi = _mm256_unpackhi_epi32(a, a);
        const __m256i s = _mm256_or_si256(sv, alpha);
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), aLo),
                                      _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), _mm256_sub_epi16(c256, aLo)));
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), aHi),
                                      _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), _mm256_sub_epi16(c256, aHi)));
        lo = _mm256_srli_epi16(lo, 8);
        hi = _mm256_srli_epi16(hi, 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return has;
}
#endif

template <bool Whole = false>
void BlendRun(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= 8 && HasAvx2()) i = BlendRunAvx2<Whole>(src, dst, n);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256), alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a = _mm_srli_epi32(sv, 24);
        if constexpr (Whole) a = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of each pixel
        const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
        const __m128i s = _mm_or_si128(sv, alpha);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo),
                                   _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(c256, aLo)));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi),
                                   _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(c256, aHi)));
        lo = _mm_srli_epi16(lo, 8);
        hi = _mm_srli_epi16(hi, 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i] | 0xFF000000u, d = dst[i], a = (src[i] >> 24) + (Whole ? src[i] >> 31 : 0);
        auto mix = [a, p, d](int shift) {
            return ((((p >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (256 - a)) >> 8) << shift;
        };
        dst[i] = mix(24) | mix(16) | mix(8) | mix(0);
    }
}
}  // namespace

// The rectangle `from` of the spans to (x, y) on the surface, cut to the surface: opaque runs are copied,
// translucent ones blended, transparent pixels never touched.
void RenderBatch::BlitSpans(const Texture::Spans& spans, SDL_Rect from, int x, int y, SDL_Surface* target) {
    if (from.x < 0) from.w += from.x, x -= from.x, from.x = 0;
    if (from.y < 0) from.h += from.y, y -= from.y, from.y = 0;
    from.w = std::min(from.w, spans.w - from.x), from.h = std::min(from.h, spans.h - from.y);
    if (x < 0) from.x -= x, from.w += x, x = 0;
    if (y < 0) from.y -= y, from.h += y, y = 0;
    from.w = std::min(from.w, target->w - x), from.h = std::min(from.h, target->h - y);
    if (from.w <= 0 || from.h <= 0) return;
    const int x0 = from.x, x1 = from.x + from.w;
    for (int r = 0; r < from.h; ++r) {
        const int sy = from.y + r;
        const uint32_t* srcRow = spans.pixels.data() + size_t(sy) * size_t(spans.w);
        auto* dstRow =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + (y + r) * target->pitch) + (x - x0);
        for (uint32_t i = spans.rowStart[size_t(sy)]; i < spans.rowStart[size_t(sy) + 1]; ++i) {
            const Texture::Spans::Run& run = spans.runs[i];
            const int a = std::max(int(run.x), x0), b = std::min(int(run.x) + int(run.count), x1);
            if (a >= b) continue;
            if (run.opaque)
                std::memcpy(dstRow + a, srcRow + a, size_t(b - a) * 4);
            else
                BlendRun(srcRow + a, dstRow + a, b - a);
        }
    }
}

// The smallest level still at least as large as the quad on screen in whole pixels (the software renderer
// truncates destination sizes), so the blit is 1:1 or a mild down-scale instead of skipping through a large
// picture. GPU renderers take the same levels: SDL gives them no mipmaps, and sampling a picture at a
// quarter of its size aliases.
int RenderBatch::LevelFor(const Texture& t, const SDL_FPoint c[4], float srcW, float srcH) {
    const float dstW = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    const float dstH = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    const float needW = std::max(std::floor(dstW + 1e-2f), 1.0f), needH = std::max(std::floor(dstH + 1e-2f), 1.0f);
    int level = 0;
    float w = srcW * 0.5f, h = srcH * 0.5f;
    while (level + 1 < t.levelCount() && w + 1e-3f >= needW && h + 1e-3f >= needH) {
        ++level;
        w *= 0.5f;
        h *= 0.5f;
    }
    return level;
}

void RenderBatch::AddQuad(Texture* texture, BlendMode blend, const SDL_FPoint c[4], float u0, float v0, float u1,
                          float v1, SDL_Color color, QuadHint hint) {
    int level = 0;
    float tw = 0, th = 0;
    if (texture) {
        tw = float(texture->width());
        th = float(texture->height());
        level = LevelFor(*texture, c, std::fabs(u1 - u0) * tw, std::fabs(v1 - v0) * th);
        if (level > 0) {
            // Same region in the level's coordinates: its pixels are 2^level picture pixels wide.
            const float lw = float(texture->levelWidth(level)), lh = float(texture->levelHeight(level));
            const float fx = tw / (lw * float(1 << level)), fy = th / (lh * float(1 << level));
            u0 *= fx, u1 *= fx, v0 *= fy, v1 *= fy;
            tw = lw;
            th = lh;
        }
    }
    if (!Bind(texture, blend, level)) return;
    ++stats.quads;
    const bool upright = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    // Only a plain upright blit may cover whole rows and spare their clear.
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (!(path_ == QuadPath::Copy && texture && upright && hint != QuadHint::Particle && blend == BlendMode::Alpha &&
          white))
        ClearFirst();
    if (level > 0) ++stats.levelQuads;
    if (hint == QuadHint::Particle && turnTarget_ && path_ == QuadPath::Copy && texture &&
        DrawTurned(texture, level, c, u0, v0, u1, v1, tw, th, color, blend))
        return;
    if (path_ == QuadPath::Copy && texture && upright) {
        // Axis-aligned: a mirrored quad becomes a flip of the blit.
        Flush();
        int flip = SDL_FLIP_NONE;
        if ((c[0].x > c[1].x) != (u0 > u1)) flip |= SDL_FLIP_HORIZONTAL;
        if ((c[0].y < c[3].y) != (v0 > v1)) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect src{int(std::lround(std::fmin(u0, u1) * tw)), int(std::lround(std::fmin(v0, v1) * th)),
                     int(std::lround(std::fabs(u1 - u0) * tw)), int(std::lround(std::fabs(v1 - v0) * th))};
        SDL_FRect dst{std::fmin(c[0].x, c[1].x), std::fmin(c[0].y, c[3].y), std::fabs(c[1].x - c[0].x),
                      std::fabs(c[0].y - c[3].y)};
        // The software renderer truncates sizes: 31.99997 would make it stretch (slowly) to 31 pixels.
        if (std::fabs(dst.w - std::round(dst.w)) < 1e-2f) dst.w = std::round(dst.w);
        if (std::fabs(dst.h - std::round(dst.h)) < 1e-2f) dst.h = std::round(dst.h);
        // The software renderer truncates the destination to whole pixels and blits unscaled copies with
        // SDL_BlitSurface; our blit of the level's runs skips its transparent pixels, copies opaque runs, blends
        // four translucent pixels at a time and gives the same picture (its exact rounding may put a translucent
        // pixel a step away from SDL's). A quad mirrored
        // left to right blits from a mirrored copy.
        const bool plain = blitTarget_ && (flip & SDL_FLIP_VERTICAL) == 0 && !clipped_ && blend == BlendMode::Alpha &&
                           color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
        if (plain && int(dst.w) == src.w && int(dst.h) == src.h) {
            const bool mirrored = flip != SDL_FLIP_NONE;
            if (const Texture::Spans* spans = texture->BlitSpans(level, mirrored)) {
                FlushToSurface();
                SDL_Rect from = src;
                if (mirrored) from.x = spans->w - src.x - src.w;
                CoverOrClear(*spans, from, int(dst.x), int(dst.y));
                BlitSpans(*spans, from, int(dst.x), int(dst.y), blitTarget_);
                ++stats.copyCalls;
                ++stats.blitCalls;
                ++stats.drawCalls;
                return;
            }
        }
        // A whole picture stretched (a full-width background): SDL would stretch it into a temporary surface
        // on every copy; the stretched copy is kept and blitted 1:1 instead.
        if (plain && flip == SDL_FLIP_NONE && level == 0 && src.x == 0 && src.y == 0 && src.w == int(tw) &&
            src.h == int(th) && int(dst.w) > 0 && int(dst.h) > 0) {
            if (const Texture::Spans* spans = texture->StretchedSpans(int(dst.w), int(dst.h))) {
                FlushToSurface();
                CoverOrClear(*spans, {0, 0, spans->w, spans->h}, int(dst.x), int(dst.y));
                BlitSpans(*spans, {0, 0, spans->w, spans->h}, int(dst.x), int(dst.y), blitTarget_);
                ++stats.copyCalls;
                ++stats.blitCalls;
                ++stats.stretchedBlits;
                ++stats.drawCalls;
                return;
            }
        }
        ClearFirst();
        // Any other upright sprite (a down-scaled level, a tint, a mask's clip): from its kept copy.
        if (hint == QuadHint::MayTurn && blitTarget_ && blend == BlendMode::Alpha && (flip & SDL_FLIP_VERTICAL) == 0 &&
            int(dst.w) > 0 && int(dst.h) > 0 && int(dst.w) <= 65535) {
            if (const Texture::Spans* copy =
                    KeptCopy(texture, level, src, int(dst.w), int(dst.h), flip != SDL_FLIP_NONE, color)) {
                BlitClipped(*copy, int(dst.x), int(dst.y));
                ++stats.copyCalls;
                ++stats.blitCalls;
                ++stats.keptBlits;
                ++stats.drawCalls;
                return;
            }
        }
        if (!modKnown_) {
            SDL_GetTextureColorMod(current_, &mod_.r, &mod_.g, &mod_.b);
            SDL_GetTextureAlphaMod(current_, &mod_.a);
            SDL_BlendMode mode;
            SDL_GetTextureBlendMode(current_, &mode);
            if (mode != ToSdl(blend)) SDL_SetTextureBlendMode(current_, ToSdl(blend));
            modKnown_ = true;
        }
        if (mod_.r != color.r || mod_.g != color.g || mod_.b != color.b)
            SDL_SetTextureColorMod(current_, color.r, color.g, color.b);
        if (mod_.a != color.a) SDL_SetTextureAlphaMod(current_, color.a);
        mod_ = color;
        // The software renderer's CopyEx goes through its rotation code even at angle 0: plain copies when
        // nothing is mirrored.
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, current_, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, current_, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
        queueEmpty_ = false;
        ++stats.copyCalls;
        ++stats.drawCalls;
        return;
    }
    if (hint == QuadHint::MayTurn && turnTarget_ && path_ == QuadPath::Copy && texture && blend == BlendMode::Alpha &&
        DrawTurned(texture, level, c, u0, v0, u1, v1, tw, th, color, blend))
        return;
    int base = int(vertices_.size());
    SDL_FPoint c1 = c[1];
    // SDL's software renderer blits two triangles that form an exactly upright rectangle as a copy that maps
    // the uv diagonal straight onto the screen diagonal, which turns a quarter-turned picture. A hundredth
    // of a pixel keeps such a quad a pair of triangles.
    if (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y) c1.x += 0.01f;
    vertices_.push_back({c[0], color, {u0, v1}});
    vertices_.push_back({c1, color, {u1, v1}});
    vertices_.push_back({c[2], color, {u1, v0}});
    vertices_.push_back({c[3], color, {u0, v0}});
    // Two triangles sharing the diagonal 0-2, in the order SDL's software path recognises as a rectangle.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) indices_.push_back(base + i);
}

void RenderBatch::FlushToSurface() {
    Flush();
    if (queueEmpty_) return;
    SDL_RenderFlush(renderer_);
    // The queue may have left a mask's clip on the surface.
    SDL_SetClipRect(turnTarget_ ? turnTarget_ : blitTarget_, nullptr);
    queueEmpty_ = true;
}

namespace {
// x / 255 rounded down, for x below 65535.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
#ifdef __SSE2__
inline __m128i Div255(__m128i x) {  // in each 16-bit lane
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// Every channel of n pixels times the tint's, over 255 rounded down, as SDL modulates a copy.
void Modulate(uint32_t* p, int n, SDL_Color c) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);  // ARGB words: B, G, R, A bytes
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), k));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t v = p[i];
        p[i] = Div255((v >> 24) * c.a) << 24 | Div255(((v >> 16) & 0xFF) * c.r) << 16 |
               Div255(((v >> 8) & 0xFF) * c.g) << 8 | Div255((v & 0xFF) * c.b);
    }
}

// SDL's add over n pixels: the colour premultiplied by its alpha, added with saturation; the frame's alpha
// unchanged.
void AddRun(const uint32_t* src, uint32_t* dst, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a = _mm_srli_epi32(sv, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of each pixel
        const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi32(a, a)));
        const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi32(a, a)));
        const __m128i premultiplied = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(dv, premultiplied));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t p = src[i], d = dst[i], a = p >> 24;
        auto add = [&](int shift) {
            return std::min(Div255(((p >> shift) & 0xFF) * a) + ((d >> shift) & 0xFF), 255u) << shift;
        };
        dst[i] = (d & 0xFF000000u) | add(16) | add(8) | add(0);
    }
}
}  // namespace

// Pixel centres inside the parallelogram take the texel under them (SDL's software geometry samples the
// nearest texel too). A row's texels are gathered, tinted and blended (or added) four pixels at a time.
bool RenderBatch::DrawTurned(Texture* texture, int level, const SDL_FPoint* c, float u0, float v0, float u1, float v1,
                             float tw, float th, SDL_Color color, BlendMode blend) {
    // SDL's software renderer truncates corners to whole pixels, for copies as for geometry, and texture
    // coordinates to whole texels; so do we, or a sprite would shift half a pixel as it starts to turn.
    if (std::fabs(c[0].x + c[2].x - c[3].x - c[1].x) > 1e-2f || std::fabs(c[0].y + c[2].y - c[3].y - c[1].y) > 1e-2f)
        return false;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {std::trunc(c[i].x), std::trunc(c[i].y)};
    c = p;
    u0 = std::trunc(u0 * tw) / tw, u1 = std::trunc(u1 * tw) / tw, v0 = std::trunc(v0 * th) / th,
    v1 = std::trunc(v1 * th) / th;
    // Picture axes from its top-left corner: e to the top-right, f to the bottom-left.
    const float ex = c[2].x - c[3].x, ey = c[2].y - c[3].y, fx = c[0].x - c[3].x, fy = c[0].y - c[3].y;
    SDL_Surface* src = texture->LevelPixels(level);
    if (!src) return false;
    ++stats.turnedBlits;
    ++stats.drawCalls;
    const float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-6f) return true;  // no area: nothing to draw
    FlushToSurface();
    SDL_Surface* dst = turnTarget_;
    // The region's texels; samples are clamped into it so rounding at the edges never reads beyond.
    const int rx0 = int(std::lround(std::fmin(u0, u1) * tw)), ry0 = int(std::lround(std::fmin(v0, v1) * th));
    const int rx1 = std::min(rx0 + std::max(int(std::lround(std::fabs(u1 - u0) * tw)), 1), src->w) - 1;
    const int ry1 = std::min(ry0 + std::max(int(std::lround(std::fabs(v1 - v0) * th)), 1), src->h) - 1;
    if (rx1 < rx0 || ry1 < ry0) return true;
    // s (along e) and t (along f) in 0..1 cover the picture; both are linear in the pixel's centre.
    const float sdx = fy / det, sdy = -fx / det, tdx = -ey / det, tdy = ex / det;
    const float s0 = -(c[3].x * sdx + c[3].y * sdy), t0 = -(c[3].x * tdx + c[3].y * tdy);
    const float du = (u1 - u0) * tw, dv = (v1 - v0) * th, ou = u0 * tw, ov = v0 * th;
    int xMin = 0, yMin = 0, xMax = dst->w, yMax = dst->h;  // exclusive ends
    if (clipped_) {
        xMin = std::max(xMin, clip_.x), yMin = std::max(yMin, clip_.y);
        xMax = std::min(xMax, clip_.x + clip_.w), yMax = std::min(yMax, clip_.y + clip_.h);
    }
    const float bx0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), bx1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float by0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), by1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    xMin = std::max(xMin, int(std::floor(bx0))), xMax = std::min(xMax, int(std::ceil(bx1)) + 1);
    yMin = std::max(yMin, int(std::floor(by0))), yMax = std::min(yMax, int(std::ceil(by1)) + 1);
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const bool additive = blend == BlendMode::Additive;
    if (rowTexels_.size() < size_t(dst->w)) rowTexels_.resize(size_t(dst->w));
    const auto* srcPixels = static_cast<const uint8_t*>(src->pixels);
    // The pixels of a row where a linear value a + b x lies in [0, 1).
    auto span = [](float a, float b, float& lo, float& hi) {
        if (b == 0) {
            if (a < 0 || a >= 1) lo = 1, hi = 0;
            return;
        }
        float x0 = -a / b, x1 = (1 - a) / b;
        if (x0 > x1) std::swap(x0, x1);
        lo = std::max(lo, x0), hi = std::min(hi, x1);
    };
    // Upright (a particle, a blast): s follows x alone and t follows y alone, so each column's texel is found
    // once for the whole quad instead of at every pixel.
    const bool upright = sdy == 0 && tdx == 0;
    int colLo = xMax, colHi = xMin - 1;  // the columns inside the picture
    if (upright) {
        if (columns_.size() < size_t(dst->w)) columns_.resize(size_t(dst->w));
        for (int x = xMin; x < xMax; ++x) {
            const float sx = s0 + (float(x) + 0.5f) * sdx;
            const bool in = sx >= 0 && sx < 1;
            columns_[size_t(x - xMin)] = in ? std::clamp(int(ou + sx * du), rx0, rx1) : -1;
            if (in) colLo = std::min(colLo, x), colHi = std::max(colHi, x);
        }
    }
    uint32_t* texels = rowTexels_.data();
    for (int y = yMin; y < yMax; ++y) {
        const float py = float(y) + 0.5f;
        const float sRow = s0 + py * sdy, tRow = t0 + py * tdy;
        int x, xEnd;
        if (upright) {
            if (tRow < 0 || tRow >= 1 || colLo > colHi) continue;
            x = colLo, xEnd = colHi;
            const auto* row =
                reinterpret_cast<const uint32_t*>(srcPixels + std::clamp(int(ov + tRow * dv), ry0, ry1) * src->pitch);
            for (int i = x; i <= xEnd; ++i) {
                const int column = columns_[size_t(i - xMin)];
                texels[i - x] = column < 0 ? 0 : row[column];
            }
        } else {
            float lo = float(xMin) + 0.5f, hi = float(xMax) - 0.5f;
            span(sRow, sdx, lo, hi);
            span(tRow, tdx, lo, hi);
            if (lo > hi) continue;
            x = std::max(xMin, int(std::ceil(lo - 0.5f)));
            xEnd = std::min(xMax - 1, int(std::floor(hi - 0.5f)));
            float s = sRow + (float(x) + 0.5f) * sdx, t = tRow + (float(x) + 0.5f) * tdx;
            for (int i = x; i <= xEnd; ++i, s += sdx, t += tdx) {
                // Truncation is the floor here: a sample below 0 is clamped to the region's first texel anyway.
                const int ix = std::clamp(int(ou + s * du), rx0, rx1), iy = std::clamp(int(ov + t * dv), ry0, ry1);
                const uint32_t p = reinterpret_cast<const uint32_t*>(srcPixels + iy * src->pitch)[ix];
                texels[i - x] = s < 0 || s >= 1 || t < 0 || t >= 1 ? 0 : p;  // the span's ends, rounded
            }
        }
        // The row's texels first, then one pass of tint and one of blending over the whole span.
        const int n = xEnd - x + 1;
        if (n <= 0) continue;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch) + x;
        if (tinted) Modulate(texels, n, color);
        if (additive)
            AddRun(texels, out, n);
        else
            BlendRun<true>(texels, out, n);
    }
    return true;
}

SDL_Vertex* RenderBatch::AddGeometry(Texture* texture, BlendMode blend, int vertexCount, int indexCount, int** indices,
                                     int* firstVertex) {
    ClearFirst();
    if (!Bind(texture, blend, 0)) return nullptr;
    int base = int(vertices_.size());
    vertices_.resize(vertices_.size() + size_t(vertexCount));
    size_t firstIndex = indices_.size();
    indices_.resize(indices_.size() + size_t(indexCount));
    *indices = indices_.data() + firstIndex;
    *firstVertex = base;
    return vertices_.data() + base;
}

}  // namespace engine
