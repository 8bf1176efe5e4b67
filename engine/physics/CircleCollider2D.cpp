/*
 * Builds one circle at the offset scaled per axis; absolute scales keep mirroring from turning the
 * radius negative.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShape(Vector2 scale) {
    Vector2 o = offset();
    AddCircle({o.x * scale.x, o.y * scale.y}, radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
