#pragma once
// Collects the interface's triangles in drawing order and sends runs that share a texture and clip to SDL in one
// call. Positions arrive in screen pixels with the origin at the bottom left. Buffers are kept between frames.
#include <SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class UiBatch {
public:
    // copyPath: upright textured quads are blitted one by one (the software renderer) instead of batched.
    void Begin(SDL_Renderer* renderer, uint32_t generation, int screenHeight, bool copyPath);
    void End() { Flush(); }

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
    // Off: everything is prepared but nothing reaches SDL (benchmarks of the interface's own cost).
    bool submit = true;

private:
    void Bind(Texture* texture);
    void Flush();

    SDL_Renderer* renderer_ = nullptr;
    uint32_t generation_ = 0;
    int screenHeight_ = 0;
    bool copyPath_ = false;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
