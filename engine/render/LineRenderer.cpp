/*
 * Turns a list of points into a textured, coloured band of triangles. Draw first culls by
 * bounds(), then stores each point's world position and its distance along the line in two reused
 * arrays, and finally writes two vertices per point and two triangles per segment into the batch.
 * WorldPoint is the one place where local positions become world ones, so culling and drawing
 * agree.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {
Uint8 Byte(float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

Vector2 LineRenderer::WorldPoint(size_t i) const {
    Vector3 p = positions[i];
    if (!useWorldSpace) p = transform().LocalToWorld().MultiplyPoint(p);
    return {p.x, p.y};
}

Rect LineRenderer::bounds() const {
    if (positions.empty()) {
        Vector3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector2 p = WorldPoint(i);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Half the wider end, by absolute value, since a negative width still spreads the band.
    float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

void LineRenderer::Draw(RenderBatch& batch) {
    size_t n = positions.size();
    // Fewer than two points have no segment, and the direction code below reads world_[1] and
    // world_[n - 2].
    if (n < 2 || !bounds().Overlaps(batch.worldRect())) return;
    world_.resize(n);
    along_.resize(n);
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        world_[i] = WorldPoint(i);
        if (i > 0) total += (world_[i] - world_[i - 1]).Magnitude();
        along_[i] = total;
    }
    int* idx = nullptr;
    int first = 0;
    // Three points take 6 vertices and 12 indices.
    SDL_Vertex* v = batch.AddGeometry(texture.get(), BlendMode::Alpha, int(n * 2), int((n - 1) * 6), &idx, &first);
    if (!v) return;
    for (size_t i = 0; i < n; ++i) {
        // The strip's side at a joint follows the mean of the two segments' directions.
        Vector2 dir = i == 0 ? world_[1] - world_[0]
                      : i == n - 1
                          ? world_[n - 1] - world_[n - 2]
                          : (world_[i] - world_[i - 1]).Normalized() + (world_[i + 1] - world_[i]).Normalized();
        dir = dir.Normalized();
        // Coinciding points, or a line folding straight back, leave no direction; any unit vector
        // keeps the side finite.
        if (dir.SqrMagnitude() == 0) dir = {1, 0};
        // Segments of length 3 and 1 put the middle joint at t = 0.75; when all points coincide,
        // the index stands in for the distance.
        float t = total > 0 ? along_[i] / total : float(i) / float(n - 1);
        float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;
        // The direction turned a quarter to the left, so even vertices lie left of the line and
        // odd ones right for a positive width.
        Vector2 side{-dir.y * half, dir.x * half};
        SDL_Color c = ToSdl(Color::Lerp(startColor, endColor, t));
        Vector2 a = world_[i] + side, b = world_[i] - side;
        v[2 * i] = {batch.ToPixel(a.x, a.y), c, {t, 0}};
        // Off by a hundredth of a pixel on every other joint: SDL's software renderer would otherwise blit an
        // upright segment as a copy with u across the width (see RenderBatch::AddQuad).
        if (i % 2 == 1) v[2 * i].position.x += 0.01f;
        v[2 * i + 1] = {batch.ToPixel(b.x, b.y), c, {t, 1}};
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        // Indices count from the batch's vertex `first`, not from this line's own; the two
        // triangles share the edge b + 1 to b + 2.
        int b = first + int(2 * i);
        int* q = idx + 6 * i;
        q[0] = b, q[1] = b + 1, q[2] = b + 2, q[3] = b + 1, q[4] = b + 3, q[5] = b + 2;
    }
}

}  // namespace engine
