#pragma once
// Collects the world's quads and triangles in draw order and hands runs that share a texture, blend mode and
// clip to SDL in one call. The buffers are kept from frame to frame, so a steady frame allocates nothing.
// RenderBatch.cpp batches for SDL; RenderBatchBlits.cpp is the software blitter that draws straight onto the
// frame's surface where SDL's software renderer would be slow (blits of runs, turned sprites, kept copies).
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/FrameClear.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Texture;

class RenderBatch {
public:
    // Starts a pass through a camera onto a target of w x h pixels. blitTarget: the surface the software renderer
    // draws into, when quads may be blitted onto it directly (see AddQuad); null keeps every quad in SDL's queue.
    // turnTarget: the same surface, when turned sprites may be drawn onto it directly (see AddQuad).
    // clear: the blit target's pending clear, finished before the first draw that does not cover whole rows.
    void Begin(SDL_Renderer* renderer, uint32_t generation, const Camera& camera, int w, int h, QuadPath path,
               SDL_Surface* blitTarget = nullptr, SDL_Surface* turnTarget = nullptr, FrameClear* clear = nullptr);
    void End();

    // The world -> target pixel mapping of the pass (pixels from the top left, as SDL wants).
    SDL_FPoint ToPixel(float x, float y) const { return {(x - cx_) * k_ + halfW_, halfH_ - (y - cy_) * k_}; }
    const Rect& worldRect() const { return worldRect_; }
    float pixelsPerUnit() const { return k_; }

    // Clip following draws to a rectangle in target pixels; null clears.
    void SetClip(const SDL_Rect* clip);

    // A textured quad, corners in target pixels in the order bottom-left, bottom-right, top-right, top-left of
    // the picture; uv (u0, v0) is the top-left of the region, (u1, v1) its bottom-right. A quad at half its
    // region's pixel size or less is drawn from the texture's pre-scaled level nearest above that size.
    // With a blit target, an unclipped upright quad that copies its level 1:1, untinted and not upside down,
    // is blitted from the level's runs (mirrored when the quad is): the picture SDL's copy would give,
    // without its queue and per-copy setup.
    // With a turn target, a quad that may turn (mayTurn) and is not upright is drawn by our own nearest-texel
    // rasteriser straight onto the surface, as SDL's software geometry would draw it (same level, same blend)
    // without its temporary surface per triangle.
    // With a blit target, any other upright alpha quad of a MayTurn sprite is blitted from a kept copy of its
    // region stretched and tinted as SDL would, once the same copy was asked for twice.
    void AddQuad(Texture* texture, BlendMode blend, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                 SDL_Color color, QuadHint hint = QuadHint::Fixed);
    // Room for free geometry: vertexCount vertices and indexCount indices to fill; indices count from
    // *firstVertex. Texture may be null for flat colour. The pointers stay valid until the next Add.
    SDL_Vertex* AddGeometry(Texture* texture, BlendMode blend, int vertexCount, int indexCount, int** indices,
                            int* firstVertex);

    RenderStats stats;
    size_t keptBytes() const { return keptBytes_; }  // the kept stretched or tinted copies

    // The rectangle `from` of the spans to (x, y) on an ARGB8888 surface, cut to it. Whatever SDL has queued
    // for that surface must be drawn first.
    static void BlitSpans(const Texture::Spans& spans, SDL_Rect from, int x, int y, SDL_Surface* target);

private:
    bool Bind(Texture* texture, BlendMode blend, int level);  // false: the texture cannot be drawn
    // False when the quad is not a parallelogram or the level has no pixels: the caller draws it as geometry.
    bool DrawTurned(Texture* texture, int level, const SDL_FPoint corners[4], float u0, float v0, float u1, float v1,
                    float tw, float th, SDL_Color color, BlendMode blend);
    void FlushToSurface();
    // A region of a level as a copy stretched to w x h and tinted; null until asked for twice.
    const Texture::Spans* KeptCopy(Texture* texture, int level, SDL_Rect src, int w, int h, bool mirrored,
                                   SDL_Color color);
    void BlitClipped(const Texture::Spans& spans, int x, int y);
    void ClearFirst() {
        if (clear_ && clear_->pending()) clear_->Finish();
    }
    // Before blitting `from` of the spans at (x, y): its rows are covered when it is opaque and full-width.
    void CoverOrClear(const Texture::Spans& spans, SDL_Rect from, int x, int y);
    static int LevelFor(const Texture& texture, const SDL_FPoint corners[4], float srcW, float srcH);
    void Flush();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* blitTarget_ = nullptr;
    SDL_Surface* turnTarget_ = nullptr;
    FrameClear* clear_ = nullptr;
    bool queueEmpty_ = false;  // nothing sent to SDL since the last flush of its queue
    uint32_t generation_ = 0;
    QuadPath path_ = QuadPath::Geometry;
    float cx_ = 0, cy_ = 0, k_ = 1, halfW_ = 0, halfH_ = 0;
    Rect worldRect_;
    SDL_Texture* current_ = nullptr;
    BlendMode currentBlend_ = BlendMode::Alpha;
    bool hasCurrent_ = false;
    bool modKnown_ = false;  // mod_ holds the current texture's colour modulation
    SDL_Color mod_{255, 255, 255, 255};
    bool clipped_ = false;
    SDL_Rect clip_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<uint32_t> rowTexels_;  // DrawTurned's texels of a row
    std::vector<int> columns_;         // and the texel column of each pixel column of an upright quad

    struct Kept {
        Texture* texture;
        uint64_t version;
        int level;
        SDL_Rect src;
        int w, h;
        bool mirrored;
        SDL_Color color;
        std::unique_ptr<Texture::Spans> copy;  // null: asked for once
        uint64_t usedAt;
    };
    std::vector<Kept> kept_;
    // The regions SDL copies sprites from, each a texture of its own: SDL's copy of it is then the region's size,
    // not a second copy of the whole page.
    struct Region {
        std::shared_ptr<Texture> texture;
        uint64_t usedAt = 0;
    };
    std::unordered_map<std::string, Region> regions_;
    Texture* RegionOf(Texture* texture, int level, SDL_Rect src);  // null: copy from the texture itself
    size_t keptBytes_ = 0;
    uint64_t pass_ = 0;
};

}  // namespace engine
