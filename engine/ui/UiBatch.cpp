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
           color.a == o.color.a && vertexCount == o.vertexCount && indexCount == o.indexCount;
}

namespace {
bool SameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SDL_Vertex &p = a[i], &q = b[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.tex_coord.x != q.tex_coord.x ||
            p.tex_coord.y != q.tex_coord.y || p.color.r != q.color.r || p.color.g != q.color.g ||
            p.color.b != q.color.b || p.color.a != q.color.a)
            return false;
    }
    return true;
}

// The whole pixels of a w x h picture that triangles' texture coordinates reach.
SDL_Rect UsedArea(const SDL_Vertex* v, int count, int w, int h) {
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int i = 0; i < count; ++i) {
        u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
        v0 = std::min(v0, v[i].tex_coord.y), v1 = std::max(v1, v[i].tex_coord.y);
    }
    const int x0 = std::clamp(int(std::floor(u0 * float(w))), 0, w - 1);
    const int y0 = std::clamp(int(std::floor(v0 * float(h))), 0, h - 1);
    const int x1 = std::clamp(int(std::ceil(u1 * float(w))), x0 + 1, w);
    const int y1 = std::clamp(int(std::ceil(v1 * float(h))), y0 + 1, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Triangles drawn by SDL's own software renderer into the picture, replacing its pixels (no blend), from a copy
// of only the texture's region they use.
bool ComposeTriangles(Texture* texture, std::vector<SDL_Vertex> v, const int* indices, int indexCount,
                      SDL_Surface* out) {
    SDL_Surface* view = nullptr;
    if (texture) {
        SDL_Surface* from = texture->LevelPixels(0);
        if (!from) return false;
        const SDL_Rect a = UsedArea(v.data(), int(v.size()), from->w, from->h);
        view = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(from->pixels) + a.y * from->pitch + a.x * 4,
                                                  a.w, a.h, 32, from->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!view) return false;
        for (SDL_Vertex& p : v) {
            p.tex_coord.x = (p.tex_coord.x * float(from->w) - float(a.x)) / float(a.w);
            p.tex_coord.y = (p.tex_coord.y * float(from->h) - float(a.y)) / float(a.h);
        }
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* t = renderer && view ? SDL_CreateTextureFromSurface(renderer, view) : nullptr;
    bool ok = renderer && (t || !view);
    if (ok) {
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        ok = SDL_RenderGeometry(renderer, t, v.data(), int(v.size()), indices, indexCount) == 0;
        SDL_RenderFlush(renderer);
    }
    if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (view) SDL_FreeSurface(view);
    return ok;
}
}  // namespace

void UiBatch::Begin(SDL_Renderer* renderer, uint32_t generation, int screenHeight, bool copyPath, SDL_Surface* target) {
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
    std::erase_if(regions_, [this](const auto& entry) { return entry.second.usedAt + kUnusedPasses < pass_; });
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (it->second.usedAt + kUnusedPasses >= pass_) {
            ++it;
            continue;
        }
        keptBytes_ -= Bytes(it->second);
        it = kept_.erase(it);
    }
}

size_t UiBatch::Bytes(const Kept& kept) { return kept.picture ? kept.picture->bytes() : 0; }

void UiBatch::BeginGraphic(const void* owner) {
    if (!target_) return;
    owner_ = owner;
    recorded_.clear();
    recordedVertices_.clear();
    recordedIndices_.clear();
}

void UiBatch::DrawRecorded() {
    const SDL_Vertex* v = recordedVertices_.data();
    const int* i = recordedIndices_.data();
    for (const Piece& p : recorded_) {
        if (p.vertexCount == 0) {
            DrawPiece(p);
            continue;
        }
        DrawTriangles(p, v, i);
        v += p.vertexCount;
        i += p.indexCount;
    }
    recorded_.clear();
}

void UiBatch::DrawTriangles(const Piece& p, const SDL_Vertex* vertices, const int* indices) {
    // On our own surface SDL draws them from a texture of only the region they use, as a kept graphic is
    // composed: SDL's copy of a whole page would be a second page in memory.
    SDL_Rect area{};
    Texture* region = nullptr;
    if (copyPath_ && p.texture && p.vertexCount > 0) {
        SDL_Surface* from = p.texture->LevelPixels(0);
        if (from) {
            area = UsedArea(vertices, p.vertexCount, from->w, from->h);
            Piece used = p;
            used.src = area;
            region = RegionOf(used);
        }
    }
    Bind(region ? region : p.texture);
    const int first = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + p.vertexCount);
    const float w = p.texture ? float(p.texture->width()) : 0, h = p.texture ? float(p.texture->height()) : 0;
    if (region)
        for (auto v = vertices_.begin() + first; v != vertices_.end(); ++v) {
            v->tex_coord.x = (v->tex_coord.x * w - float(area.x)) / float(area.w);
            v->tex_coord.y = (v->tex_coord.y * h - float(area.y)) / float(area.h);
        }
    for (int k = 0; k < p.indexCount; ++k) indices_.push_back(first + indices[k]);
}

void UiBatch::EndGraphic() {
    const void* owner = owner_;
    owner_ = nullptr;
    if (!owner || recorded_.empty()) return;
    // Triangles: their bounds in whole pixels.
    const SDL_Vertex* v = recordedVertices_.data();
    for (Piece& p : recorded_) {
        if (p.vertexCount == 0) continue;
        float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
        for (int k = 1; k < p.vertexCount; ++k) {
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
        }
        const int left = int(std::floor(x0)), top = int(std::floor(y0));
        p.dst = {left, top, std::max(int(std::ceil(x1)) - left, 1), std::max(int(std::ceil(y1)) - top, 1)};
        v += p.vertexCount;
    }
    int x0 = recorded_[0].dst.x, y0 = recorded_[0].dst.y, x1 = x0, y1 = y0;
    for (const Piece& p : recorded_) {
        x0 = std::min(x0, p.dst.x), y0 = std::min(y0, p.dst.y);
        x1 = std::max(x1, p.dst.x + p.dst.w), y1 = std::max(y1, p.dst.y + p.dst.h);
    }
    relative_ = recorded_;
    for (Piece& p : relative_) p.dst.x -= x0, p.dst.y -= y0;
    relativeVertices_ = recordedVertices_;
    for (SDL_Vertex& p : relativeVertices_) p.position.x -= float(x0), p.position.y -= float(y0);
    Kept& kept = kept_[owner];
    kept.usedAt = pass_;
    if (kept.pieces == relative_ && SameVertices(kept.vertices, relativeVertices_) &&
        kept.indices == recordedIndices_) {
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
        kept.vertices.swap(relativeVertices_);
        kept.indices = recordedIndices_;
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
    kept.picture = Texture::DrawnRuns(w, h, false, [&](SDL_Surface* out) {
        size_t vertex = 0, index = 0;
        for (const Piece& p : pieces) {
            if (p.vertexCount == 0) {
                if (!p.texture->CopyRegion(0, p.src, p.color, out, p.dst)) return false;
                continue;
            }
            const auto first = kept.vertices.begin() + long(vertex);
            if (!ComposeTriangles(p.texture, {first, first + p.vertexCount}, kept.indices.data() + index, p.indexCount,
                                  out))
                return false;
            vertex += size_t(p.vertexCount), index += size_t(p.indexCount);
        }
        return true;
    });
    keptBytes_ += Bytes(kept);
    return kept.picture != nullptr;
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
                     : submit ? texture->Native(renderer_, generation_)
                              : reinterpret_cast<SDL_Texture*>(texture);  // identity only: never drawn
    if (t != current_) {
        Flush();
        current_ = t;
    }
}

void UiBatch::AddQuad(Texture* texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, Color color) {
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
        if (owner_)
            recorded_.push_back(piece);
        else
            DrawPiece(piece);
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

Texture* UiBatch::RegionOf(const Piece& p) {
    std::string key(reinterpret_cast<const char*>(&p.texture), sizeof p.texture);
    key.append(reinterpret_cast<const char*>(&p.version), sizeof p.version);
    key.append(reinterpret_cast<const char*>(&p.src), sizeof p.src);
    Region& region = regions_[key];
    region.usedAt = pass_;
    if (!region.texture) {
        region.texture = Texture::FromRegion(p.texture->shared_from_this(), p.src, p.texture->name());
        if (region.texture) region.texture->SetFilterMode(p.texture->filterMode());
    }
    return region.texture.get();
}

void UiBatch::DrawPiece(const Piece& p) {
    // The software renderer copies a region the same from the page as from a texture of that region alone.
    Texture* region = copyPath_ && p.texture ? RegionOf(p) : nullptr;
    Bind(region ? region : p.texture);
    Flush();
    if (!current_) return;
    const SDL_Rect src = region ? SDL_Rect{0, 0, p.src.w, p.src.h} : p.src;
    const SDL_FRect dst{float(p.dst.x), float(p.dst.y), float(p.dst.w), float(p.dst.h)};
    SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(current_, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(current_, p.color.a);
    SDL_RenderCopyF(renderer_, current_, &src, &dst);
    SDL_SetTextureColorMod(current_, 255, 255, 255);
    SDL_SetTextureAlphaMod(current_, 255);
    ++drawCalls;
}

SDL_Vertex* UiBatch::AddGeometry(Texture* texture, int vertexCount, int indexCount, int** indices, int* firstVertex) {
    if (owner_) {
        // Recorded with the graphic's other pieces; the indices count from this piece's first vertex.
        recorded_.push_back({texture, texture ? texture->version() : 0, {}, {}, {}, vertexCount, indexCount});
        recordedVertices_.resize(recordedVertices_.size() + size_t(vertexCount));
        recordedIndices_.resize(recordedIndices_.size() + size_t(indexCount));
        *firstVertex = 0;
        *indices = recordedIndices_.data() + recordedIndices_.size() - size_t(indexCount);
        return recordedVertices_.data() + recordedVertices_.size() - size_t(vertexCount);
    }
    Bind(texture);
    *firstVertex = int(vertices_.size());
    vertices_.resize(vertices_.size() + size_t(vertexCount));
    indices_.resize(indices_.size() + size_t(indexCount));
    *indices = indices_.data() + indices_.size() - size_t(indexCount);
    return vertices_.data() + *firstVertex;
}

}  // namespace engine
