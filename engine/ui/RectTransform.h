#pragma once
// A rectangle laid out in its parent's rectangle by anchors, pivot, anchored position and size delta, in canvas
// units. Its mapping to screen pixels (origin bottom left) is cached and recomputed only after a layout change.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class SceneObject;

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

class RectTransform : public Cloneable<RectTransform> {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
    void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Set(anchorMin_, min);
        Set(anchorMax_, max);
    }
    void SetPivot(Vector2 v) { Set(pivot_, v); }
    void SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }
    void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Fills the parent: anchors 0..1, offsets zero.
    void Stretch();
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in its own space (pivot at the origin), canvas units.
    Rect rect() const;
    // Own space -> screen pixels.
    const Affine2D& localToScreen() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the corners in screen pixels.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 p) const;
    Vector2 ScreenToLocal(Vector2 p) const { return localToScreen().Inverse().Apply(p); }

    // The canvas this rectangle belongs to (nearest above, itself included) and its scale factor.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Anything that moves a rectangle bumps this; caches compare against it.
    static uint64_t layoutVersion() { return version_; }
    static void MarkLayoutDirty() { ++version_; }

private:
    void Set(Vector2& field, Vector2 v) {
        if (field == v) return;
        field = v;
        ++version_;
    }
    void Recompute() const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};

    mutable uint64_t cachedVersion_ = ~uint64_t(0);
    mutable Rect rect_;
    mutable Affine2D toScreen_;
    mutable Vector2 parentSize_;
    mutable Vector2 lastScale_{1, 1};
    mutable float lastAngle_ = 0;
    mutable SceneObject* lastParent_ = nullptr;
    static inline uint64_t version_ = 1;
};

}  // namespace engine
