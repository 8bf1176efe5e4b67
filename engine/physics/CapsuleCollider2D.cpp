/*
 * Splits a capsule into a box and two end circles, or one circle when no straight part is left.
 * Setters mark the shape dirty only on a real change.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 s) {
    if (s == size_) return;
    size_ = s;
    MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    if (d == direction_) return;
    direction_ = d;
    MarkShapeDirty();
}

void CapsuleCollider2D::BuildShape(Vector2 scale) {
    Vector2 o = offset();
    Vector2 c{o.x * scale.x, o.y * scale.y};
    float w = size_.x * std::fabs(scale.x), h = size_.y * std::fabs(scale.y);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across / 2;
    // For size 0.5 by 1, vertical and unscaled, r and halfStraight are both 0.25, so the circles
    // sit 0.25 above and below the centre.
    float halfStraight = along / 2 - r;
    if (halfStraight <= 0) {
        AddCircle(c, r);
        return;
    }
    Vector2 axis = vertical ? Vector2{0, 1} : Vector2{1, 0};
    AddBox(c, vertical ? Vector2{r, halfStraight} : Vector2{halfStraight, r});
    AddCircle(c + axis * halfStraight, r);
    AddCircle(c - axis * halfStraight, r);
}

}  // namespace engine
