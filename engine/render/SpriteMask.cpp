/*
 * Lists the enabled masks in the order they were enabled, and works out for a mask the world box
 * it clips to and whether a renderer's sorting position falls in its range.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderable.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<SpriteMask*>& masks() {
    static std::vector<SpriteMask*> list;
    return list;
}
// Packs both orders into one number: layer 1 with order -5 gives 65531, above layer 0 with order
// 10. Layers stay apart while orders fit in 16 signed bits.
int64_t Rank(int layerOrder, int order) { return int64_t(layerOrder) * 65536 + order; }
}  // namespace

const std::vector<SpriteMask*>& SpriteMask::allMasks() { return masks(); }

void SpriteMask::OnEnable() { masks().push_back(this); }
void SpriteMask::OnDisable() { std::erase(masks(), this); }

Rect SpriteMask::bounds() const {
    Vector3 p = transform().position();
    if (!sprite) return {p.x, p.y, 0, 0};
    const Matrix4x4& m = transform().LocalToWorld();
    Rect r = sprite->bounds();
    float xs[4], ys[4];
    const float lx[4] = {r.xMin(), r.xMax(), r.xMax(), r.xMin()}, ly[4] = {r.yMin(), r.yMin(), r.yMax(), r.yMax()};
    for (int i = 0; i < 4; ++i) {
        Vector3 w = m.MultiplyPoint({lx[i], ly[i], 0});
        xs[i] = w.x;
        ys[i] = w.y;
    }
    float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteMask::AppliesTo(const Renderable& r) const {
    if (!isCustomRangeActive) return true;
    int64_t v = Rank(r.sortingLayerOrder(), r.sortingOrder());
    // The back end is excluded and the front end included, so equal ends let nothing through.
    return v > Rank(SortingLayers::Order(backSortingLayerName), backSortingOrder) &&
           v <= Rank(SortingLayers::Order(frontSortingLayerName), frontSortingOrder);
}

}  // namespace engine
