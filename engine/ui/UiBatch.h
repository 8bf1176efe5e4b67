#pragma once
// Collects the interface's triangles in drawing order and sends runs that share a texture and clip to SDL in one
// call. Positions arrive in screen pixels with the origin at the bottom left. Buffers are kept between frames.
#include <SDL_render.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class UiBatch {
public:
    // copyPath: upright textured quads are blitted one by one (the software renderer) instead of batched.
    // target: the headless frame, where a graphic drawn the same way two passes running is kept as one
    // picture and blitted from then on (null: never kept).
    void Begin(SDL_Renderer* renderer, uint32_t generation, int screenHeight, bool copyPath,
               SDL_Surface* target = nullptr);
    void End() { Flush(); }

    // The quads of one graphic come between these two calls, so they can be kept whole.
    void BeginGraphic(const void* owner);
    void EndGraphic();

    // Clip following draws to a rectangle of screen pixels; null clears.
    void SetClip(const Rect* clip);
    // A quad: corners bottom-left, top-left, top-right, bottom-right; uv (u0, v0) top-left, (u1, v1) bottom-right.
    void AddQuad(Texture* texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, Color color);
    // Free triangles; indices count from the returned first vertex.
    SDL_Vertex* AddGeometry(Texture* texture, int vertexCount, int indexCount, int** indices, int* firstVertex);
    static SDL_Color ToSdl(Color c);
    SDL_FPoint ToSdl(Vector2 p) const { return {p.x, float(screenHeight_) - p.y}; }

    int drawCalls = 0;  // of the last pass
    int quads = 0;      // quads and fans of the last pass
    int keptBlits = 0;  // graphics of the last pass blitted from their kept picture
    size_t keptBytes() const { return keptBytes_; }
    // Off: everything is prepared but nothing reaches SDL (benchmarks of the interface's own cost).
    bool submit = true;

private:
    // An upright copy as the software renderer gets it: a region of the picture, a whole-pixel destination.
    // Or triangles (vertexCount > 0): their vertices and indices are kept apart, dst is their bounds.
    struct Piece {
        Texture* texture;
        uint64_t version;
        SDL_Rect src, dst;
        SDL_Color color;
        int vertexCount = 0, indexCount = 0;
        bool operator==(const Piece& o) const;
    };
    // A graphic's pieces, relative to their bounds, and the picture they make once composed.
    struct Kept {
        std::vector<Piece> pieces;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::unique_ptr<Texture::Spans> picture;
        uint64_t usedAt = 0;
    };

    void Bind(Texture* texture);
    void Flush();
    void DrawPiece(const Piece& piece);
    void DrawTriangles(const Piece& piece, const SDL_Vertex* vertices, const int* indices);
    void DrawRecorded();
    bool Compose(Kept& kept, int w, int h);
    void BlitKept(const Texture::Spans& picture, int x, int y);
    static size_t Bytes(const Kept& kept);

    SDL_Renderer* renderer_ = nullptr;
    uint32_t generation_ = 0;
    int screenHeight_ = 0;
    bool copyPath_ = false;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    SDL_Surface* target_ = nullptr;
    bool clipped_ = false;
    SDL_Rect clip_{};
    const void* owner_ = nullptr;  // the graphic whose pieces are being recorded
    std::vector<Piece> recorded_, relative_;
    std::vector<SDL_Vertex> recordedVertices_, relativeVertices_;  // the triangles' own, recorded in order
    std::vector<int> recordedIndices_;                             // each from its piece's first vertex
    std::unordered_map<const void*, Kept> kept_;
    // On the software renderer, the regions pieces are copied from, each with SDL's copy of itself alone: a copy
    // of a whole atlas page would be a second page in memory.
    struct Region {
        std::shared_ptr<Texture> texture;
        uint64_t usedAt = 0;
    };
    std::unordered_map<std::string, Region> regions_;
    Texture* RegionOf(const Piece& piece);
    size_t keptBytes_ = 0;
    uint64_t pass_ = 0;
};

}  // namespace engine
