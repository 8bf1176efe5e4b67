/*
 * Places the sprite's box in the world as four corners; bounds() boxes them, and Draw() skips the
 * sprite when that box misses the batch's world rectangle, else sends the corners on as pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {
// Rounds to the nearest byte: 0.5 gives 128.
Uint8 Byte(float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); }

Rect BoxOf(const Vector2 p[4]) {
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

bool SpriteRenderer::WorldCorners(Vector2 out[4]) const {
    if (!sprite || !sprite->texture) return false;
    const float* m = transform().LocalToWorld().m;
    Rect r = sprite->bounds();
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // Corner 0 keeps the picture's left edge, now on the other side of the origin: x from -1 to 3
    // becomes 1 to -3.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    // The matrix is stored by columns, with the translation in m[12] and m[13].
    for (int i = 0; i < 4; ++i) out[i] = {m[0] * lx[i] + m[4] * ly[i] + m[12], m[1] * lx[i] + m[5] * ly[i] + m[13]};
    return true;
}

Rect SpriteRenderer::bounds() const {
    Vector2 c[4];
    if (!WorldCorners(c)) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    return BoxOf(c);
}

void SpriteRenderer::Draw(RenderBatch& batch) {
    Vector2 c[4];
    if (!WorldCorners(c) || color.a <= 0) return;
    if (!BoxOf(c).Overlaps(batch.worldRect())) return;
    SDL_FPoint px[4];
    for (int i = 0; i < 4; ++i) px[i] = batch.ToPixel(c[i].x, c[i].y);
    Texture* tex = sprite->texture.get();
    float tw = float(tex->width()), th = float(tex->height());
    const Rect& r = sprite->rect;
    // Texture coordinates are fractions of the texture's size: x 32 of 128 is 0.25.
    batch.AddQuad(tex, BlendMode::Alpha, px, r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th,
                  SDL_Color{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}, QuadHint::MayTurn);
}

}  // namespace engine
