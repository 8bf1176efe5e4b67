/*
 * Builds one box at the scaled offset; half sizes use the absolute scale, so mirroring does not
 * turn them negative.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShape(Vector2 scale) {
    Vector2 o = offset();
    AddBox({o.x * scale.x, o.y * scale.y}, {size_.x * std::fabs(scale.x) / 2, size_.y * std::fabs(scale.y) / 2});
}

}  // namespace engine
