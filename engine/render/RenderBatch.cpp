#include "engine/render/RenderBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
// Kept copies of sprites not drawn in the last passes give their memory back.
constexpr uint64_t kUnusedPasses = 2;
}  // namespace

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
    std::erase_if(regions_, [this](const auto& entry) { return entry.second.usedAt + kUnusedPasses < pass_; });
    std::erase_if(kept_, [this](const Kept& k) {
        const bool old = k.usedAt + kUnusedPasses < pass_;
        if (old && k.copy) keptBytes_ -= k.copy->bytes();
        return old;
    });
}

Texture* RenderBatch::RegionOf(Texture* texture, int level, SDL_Rect src) {
    // A whole picture or level is copied from its own texture: SDL gives a copy of the whole of a texture from
    // another path than a copy of a region, which rounds translucent pixels differently.
    if (!texture ||
        (src.x == 0 && src.y == 0 && src.w == texture->levelWidth(level) && src.h == texture->levelHeight(level)))
        return nullptr;
    std::string key(reinterpret_cast<const char*>(&texture), sizeof texture);
    const uint64_t version = texture->version();
    key.append(reinterpret_cast<const char*>(&version), sizeof version);
    key.append(reinterpret_cast<const char*>(&level), sizeof level);
    key.append(reinterpret_cast<const char*>(&src), sizeof src);
    Region& region = regions_[key];
    region.usedAt = pass_;
    if (!region.texture) {
        region.texture = Texture::FromRegion(texture->shared_from_this(), src, texture->name(), level);
        if (region.texture) region.texture->SetFilterMode(texture->filterMode());
    }
    return region.texture.get();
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
            const bool mirrored = flip != SDL_FLIP_NONE;
            const Texture::Spans* copy = KeptCopy(texture, level, src, int(dst.w), int(dst.h), mirrored, color);
            if (copy) {
                BlitClipped(*copy, int(dst.x), int(dst.y));
                ++stats.copyCalls;
                ++stats.blitCalls;
                ++stats.keptBlits;
                ++stats.drawCalls;
                return;
            }
        }
        // SDL copies the region from a texture of that region alone: the same picture as from the whole page,
        // without a second copy of the page inside SDL.
        if (Texture* region = blitTarget_ ? RegionOf(texture, level, src) : nullptr) {
            texture = region, level = 0, src = {0, 0, src.w, src.h};
        }
        if (!Bind(texture, blend, level)) return;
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
    if (!Bind(texture, blend, level)) return;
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
