#include "engine/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

void UiBatch::Begin(SDL_Renderer* renderer, uint32_t generation, int screenHeight, bool copyPath) {
    renderer_ = renderer;
    generation_ = generation;
    screenHeight_ = screenHeight;
    current_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls = 0;
    quads = 0;
    copyPath_ = copyPath && submit;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Color UiBatch::ToSdl(Color c) {
    auto b = [](float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void UiBatch::Flush() {
    if (!renderer_ || !submit || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (current_) SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, current_, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    ++drawCalls;
    vertices_.clear();
    indices_.clear();
}

void UiBatch::SetClip(const Rect* clip) {
    Flush();
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = int(std::floor(clip->xMin())), x1 = int(std::ceil(clip->xMax()));
    int y0 = int(std::floor(clip->yMin())), y1 = int(std::ceil(clip->yMax()));
    // An empty clip rect means "no clip" to SDL: keep one off-screen pixel instead.
    SDL_Rect r{x0, screenHeight_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void UiBatch::Bind(Texture* texture) {
    SDL_Texture* t = !texture ? nullptr
                     : submit  ? texture->Native(renderer_, generation_)
                               : reinterpret_cast<SDL_Texture*>(texture);  // identity only: never drawn
    if (t != current_) {
        Flush();
        current_ = t;
    }
}

void UiBatch::AddQuad(Texture* texture, const Vector2 corners[4], float u0, float v0, float u1, float v1,
                      Color color) {
    ++quads;
    const Vector2* c = corners;
    bool upright = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    if (copyPath_ && texture && upright && c[0].x < c[3].x && c[0].y < c[1].y) {
        // The software renderer maps triangles imprecisely; an upright picture is a plain blit there.
        Bind(texture);
        Flush();
        if (!current_) return;
        float tw = float(texture->width()), th = float(texture->height());
        SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                     int(std::lround((v1 - v0) * th))};
        if (src.w <= 0 || src.h <= 0) return;
        // Whole-pixel edges, rounded edge by edge: neighbouring slices of a nine-slice picture then meet
        // exactly instead of leaving a hairline between them.
        float x0 = std::round(c[0].x), x1 = std::round(c[3].x);
        float yTop = std::round(float(screenHeight_) - c[1].y), yBottom = std::round(float(screenHeight_) - c[0].y);
        if (x1 <= x0 || yBottom <= yTop) return;
        SDL_FRect dst{x0, yTop, x1 - x0, yBottom - yTop};
        SDL_Color k = ToSdl(color);
        SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(current_, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(current_, k.a);
        SDL_RenderCopyF(renderer_, current_, &src, &dst);
        SDL_SetTextureColorMod(current_, 255, 255, 255);
        SDL_SetTextureAlphaMod(current_, 255);
        ++drawCalls;
        return;
    }
    int* idx;
    int first;
    SDL_Vertex* v = AddGeometry(texture, 4, 6, &idx, &first);
    SDL_Color col = ToSdl(color);
    const float us[4] = {u0, u0, u1, u1}, vs[4] = {v1, v0, v0, v1};
    for (int i = 0; i < 4; ++i) v[i] = {ToSdl(corners[i]), col, {us[i], vs[i]}};
    // SDL's software renderer turns an exactly upright pair of triangles into a copy that can turn the picture;
    // a hundredth of a pixel keeps them triangles.
    if (upright) v[1].position.x += 0.01f;
    const int q[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) idx[i] = first + q[i];
}

SDL_Vertex* UiBatch::AddGeometry(Texture* texture, int vertexCount, int indexCount, int** indices, int* firstVertex) {
    Bind(texture);
    *firstVertex = int(vertices_.size());
    vertices_.resize(vertices_.size() + size_t(vertexCount));
    indices_.resize(indices_.size() + size_t(indexCount));
    *indices = indices_.data() + indices_.size() - size_t(indexCount);
    return vertices_.data() + *firstVertex;
}

}  // namespace engine
