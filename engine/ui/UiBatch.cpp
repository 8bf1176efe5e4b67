#include "engine/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderBatch.h"

namespace engine {
namespace {
// Kept pictures give their memory back once their graphic has not been drawn for this many passes (a closed
// panel), and never take more than this in all.
constexpr uint64_t kUnusedPasses = 120;
constexpr size_t kMaxKeptBytes = size_t(64) << 20;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 22;
}  // namespace

bool UiBatch::Piece::operator==(const Piece& o) const {
    return texture == o.texture && version == o.version && SDL_RectEquals(&src, &o.src) &&
           SDL_RectEquals(&dst, &o.dst) && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a;
}

void UiBatch::Begin(SDL_Renderer* renderer, uint32_t generation, int screenHeight, bool copyPath,
                    SDL_Surface* target) {
    renderer_ = renderer;
    generation_ = generation;
    screenHeight_ = screenHeight;
    current_ = nullptr;
    vertices_.clear();
    indices_.clear();
    drawCalls = 0;
    quads = 0;
    keptBlits = 0;
    copyPath_ = copyPath && submit;
    target_ = copyPath_ ? target : nullptr;
    clipped_ = false;
    owner_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!target_) return;
    ++pass_;
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.usedAt + kUnusedPasses >= pass_) {
            ++it;
            continue;
        }
        keptBytes_ -= Bytes(it->second);
        it = kept_.erase(it);
    }
}

size_t UiBatch::Bytes(const Kept& kept) {
    const Texture::Spans* p = kept.picture.get();
    return p ? p->pixels.size() * 4 + p->runs.size() * sizeof(Texture::Spans::Run) + p->rowStart.size() * 4 : 0;
}

void UiBatch::BeginGraphic(const void* owner) {
    if (!target_) return;
    owner_ = owner;
    recorded_.clear();
}

void UiBatch::DrawRecorded() {
    for (const Piece& p : recorded_) DrawPiece(p);
    recorded_.clear();
}

void UiBatch::EndGraphic() {
    const void* owner = owner_;
    owner_ = nullptr;
    if (!owner || recorded_.empty()) return;
    int x0 = recorded_[0].dst.x, y0 = recorded_[0].dst.y, x1 = x0, y1 = y0;
    for (const Piece& p : recorded_) {
        x0 = std::min(x0, p.dst.x), y0 = std::min(y0, p.dst.y);
        x1 = std::max(x1, p.dst.x + p.dst.w), y1 = std::max(y1, p.dst.y + p.dst.h);
    }
    relative_ = recorded_;
    for (Piece& p : relative_) p.dst.x -= x0, p.dst.y -= y0;
    Kept& kept = kept_[owner];
    kept.usedAt = pass_;
    if (kept.pieces == relative_) {
        // Drawn the same way twice running: composed once, then one blit a pass while it stays so.
        if (kept.picture || Compose(kept, x1 - x0, y1 - y0)) {
            BlitKept(*kept.picture, x0, y0);
            ++keptBlits;
            recorded_.clear();
            return;
        }
    } else {
        keptBytes_ -= Bytes(kept);
        kept.picture.reset();
        kept.pieces.swap(relative_);
    }
    DrawRecorded();
}

// The pieces composed as the software renderer would draw them, without the final blend: each region is
// stretched the way it stretches it, then tinted, into a transparent picture that is later blended whole.
// Pieces must not overlap, since composing replaces pixels instead of blending them.
bool UiBatch::Compose(Kept& kept, int w, int h) {
    const std::vector<Piece>& pieces = kept.pieces;
    if (w <= 0 || h <= 0 || w > 65535 || int64_t(w) * h > kMaxPicturePixels ||
        keptBytes_ + size_t(w) * size_t(h) * 4 > kMaxKeptBytes)
        return false;
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (SDL_HasIntersection(&pieces[i].dst, &pieces[j].dst)) return false;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return false;
    SDL_FillRect(out, nullptr, 0);
    bool ok = true;
    for (const Piece& p : pieces)
        if (!(ok = p.texture->CopyRegion(0, p.src, p.color, out, p.dst))) break;
    if (ok) {
        kept.picture = std::make_unique<Texture::Spans>();
        Texture::CutIntoRuns(out, false, *kept.picture);
        keptBytes_ += Bytes(kept);
    }
    SDL_FreeSurface(out);
    return ok;
}

void UiBatch::BlitKept(const Texture::Spans& picture, int x, int y) {
    // Everything queued before reaches the frame first.
    Flush();
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(target_, nullptr);
    SDL_Rect to{x, y, picture.w, picture.h};
    if (clipped_ && !SDL_IntersectRect(&to, &clip_, &to)) return;
    RenderBatch::BlitSpans(picture, {to.x - x, to.y - y, to.w, to.h}, to.x, to.y, target_);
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
    clipped_ = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    int x0 = int(std::floor(clip->xMin())), x1 = int(std::ceil(clip->xMax()));
    int y0 = int(std::floor(clip->yMin())), y1 = int(std::ceil(clip->yMax()));
    // An empty clip rect means "no clip" to SDL: keep one off-screen pixel instead.
    SDL_Rect r{x0, screenHeight_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    clip_ = r;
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
        float tw = float(texture->width()), th = float(texture->height());
        SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                     int(std::lround((v1 - v0) * th))};
        if (src.w <= 0 || src.h <= 0) return;
        // Whole-pixel edges, rounded edge by edge: neighbouring slices of a nine-slice picture then meet
        // exactly instead of leaving a hairline between them.
        float x0 = std::round(c[0].x), x1 = std::round(c[3].x);
        float yTop = std::round(float(screenHeight_) - c[1].y), yBottom = std::round(float(screenHeight_) - c[0].y);
        if (x1 <= x0 || yBottom <= yTop) return;
        const Piece piece{texture, texture->version(), src,
                          SDL_Rect{int(x0), int(yTop), int(x1 - x0), int(yBottom - yTop)}, ToSdl(color)};
        if (owner_) recorded_.push_back(piece);
        else DrawPiece(piece);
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

void UiBatch::DrawPiece(const Piece& p) {
    Bind(p.texture);
    Flush();
    if (!current_) return;
    const SDL_FRect dst{float(p.dst.x), float(p.dst.y), float(p.dst.w), float(p.dst.h)};
    SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(current_, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(current_, p.color.a);
    SDL_RenderCopyF(renderer_, current_, &p.src, &dst);
    SDL_SetTextureColorMod(current_, 255, 255, 255);
    SDL_SetTextureAlphaMod(current_, 255);
    ++drawCalls;
}

SDL_Vertex* UiBatch::AddGeometry(Texture* texture, int vertexCount, int indexCount, int** indices, int* firstVertex) {
    // Triangles cannot be kept: what the graphic recorded so far is drawn as it came.
    if (owner_) {
        DrawRecorded();
        owner_ = nullptr;
    }
    Bind(texture);
    *firstVertex = int(vertices_.size());
    vertices_.resize(vertices_.size() + size_t(vertexCount));
    indices_.resize(indices_.size() + size_t(indexCount));
    *indices = indices_.data() + indices_.size() - size_t(indexCount);
    return vertices_.data() + *firstVertex;
}

}  // namespace engine
