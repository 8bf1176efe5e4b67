// The software blitter of RenderBatch: draws straight onto the frame's surface what SDL's software renderer
// would draw slowly, with the same picture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/PixelKernels.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {
// All kept copies of sprites stay under a cap.
constexpr size_t kMaxKeptBytes = size_t(32) << 20;
}  // namespace

void RenderBatch::CoverOrClear(const Texture::Spans& spans, SDL_Rect from, int x, int y) {
    if (!clear_ || !clear_->pending()) return;
    const int w = std::min(from.w, spans.w - from.x);
    if (spans.opaque && !clipped_ && from.x >= 0 && from.y >= 0 && x <= 0 && x + w >= blitTarget_->w)
        clear_->Cover(y, y + std::min(from.h, spans.h - from.y));
    else
        clear_->Finish();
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
        const uint32_t* srcRow = spans.data + size_t(sy) * size_t(spans.stride);
        auto* dstRow =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + (y + r) * target->pitch) + (x - x0);
        for (uint32_t i = spans.rowStart[size_t(sy)]; i < spans.rowStart[size_t(sy) + 1]; ++i) {
            const Texture::Spans::Run& run = spans.runs[i];
            const int a = std::max(int(run.x), x0), b = std::min(int(run.x) + int(run.count), x1);
            if (a >= b) continue;
            if (run.opaque)
                std::memcpy(dstRow + a, srcRow + a, size_t(b - a) * 4);
            else
                PixelKernels::Blend(srcRow + a, dstRow + a, b - a);
        }
    }
}

// The smallest level still at least as large as the quad on screen in whole pixels (the software renderer
// truncates destination sizes), so the blit is 1:1 or a mild down-scale instead of skipping through a large
// picture. GPU renderers take the same levels: SDL gives them no mipmaps, and sampling a picture at a

void RenderBatch::FlushToSurface() {
    Flush();
    if (queueEmpty_) return;
    SDL_RenderFlush(renderer_);
    // The queue may have left a mask's clip on the surface.
    SDL_SetClipRect(turnTarget_ ? turnTarget_ : blitTarget_, nullptr);
    queueEmpty_ = true;
}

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
        if (tinted) PixelKernels::Modulate(texels, n, color);
        if (additive)
            PixelKernels::Add(texels, out, n);
        else
            PixelKernels::BlendWhole(texels, out, n);
    }
    return true;
}

}  // namespace engine
