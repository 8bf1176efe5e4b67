/*
 * Turns anchors, pivot, position and size delta into a rectangle and a map to screen pixels.
 * Geometry reads go through Recompute, which asks the parent first, so a chain refreshes from its
 * root down. Results are cached against one version counter shared by all rectangles: a change to
 * one makes the others recompute on their next read too.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
int lastScreenW = -1, lastScreenH = -1;
// Polled from Recompute, so a new screen size invalidates every cached rectangle without anyone
// having to announce it.
void CheckScreen() {
    if (Screen::width == lastScreenW && Screen::height == lastScreenH) return;
    lastScreenW = Screen::width;
    lastScreenH = Screen::height;
    RectTransform::MarkLayoutDirty();
}
}  // namespace

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2{sizeDelta_.x * (1 - pivot_.x), sizeDelta_.y * (1 - pivot_.y)};
}
void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read before anything is stored, so it stays put: with pivot 0.5, size
    // 100 and position 0, an x of -70 gives size 120 and position -10.
    Vector2 max = offsetMax();
    Vector2 size = max - v;
    Set(sizeDelta_, size);
    Set(anchoredPosition_, v + Vector2{size.x * pivot_.x, size.y * pivot_.y});
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    Vector2 size = v - min;
    Set(sizeDelta_, size);
    Set(anchoredPosition_, min + Vector2{size.x * pivot_.x, size.y * pivot_.y});
}
void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    Set(anchoredPosition_, {});
    Set(sizeDelta_, {});
}
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // parentSize_ may be stale until this runs. The size delta is what the anchor span leaves
    // over: in a parent 400 wide with anchors 0 and 1, a size of 300 gives -100.
    Recompute();
    Vector2 sd = sizeDelta_;
    if (horizontal)
        sd.x = size - parentSize_.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize_.y * (anchorMax_.y - anchorMin_.y);
    Set(sizeDelta_, sd);
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* o = sceneObject();
    SceneObject* p = o ? o->parent() : nullptr;
    // Only the direct parent counts; if it has no RectTransform, this rectangle is laid out as a
    // root.
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

Rect RectTransform::rect() const {
    Recompute();
    return rect_;
}

const Affine2D& RectTransform::localToScreen() const {
    Recompute();
    return toScreen_;
}

void RectTransform::Recompute() const {
    CheckScreen();
    SceneObject* obj = sceneObject();
    // Scale and rotation come from the transform; a change there counts as a layout change.
    Vector3 scale = obj ? obj->transform().localScale() : Vector3::one();
    float angle = obj ? obj->transform().localEulerAngles().z : 0;
    if (scale.x != lastScale_.x || scale.y != lastScale_.y || angle != lastAngle_ ||
        (obj ? obj->parent() : nullptr) != lastParent_) {
        lastScale_ = {scale.x, scale.y};
        lastAngle_ = angle;
        lastParent_ = obj ? obj->parent() : nullptr;
        ++version_;
    }
    if (cachedVersion_ == version_) return;

    RectTransform* parent = parentRect();
    Canvas* ownCanvas = obj ? obj->GetComponent<Canvas>() : nullptr;
    Rect pr;
    Affine2D parentToScreen;
    if (parent) {
        pr = parent->rect();
        parentToScreen = parent->localToScreen();
    } else {
        // A root: the whole screen, in canvas units.
        float sf = ownCanvas ? ownCanvas->scaleFactor() : 1.0f;
        if (sf <= 0) sf = 1;
        pr = {0, 0, Screen::width / sf, Screen::height / sf};
        parentToScreen = {sf, 0, 0, sf, 0, 0};
    }
    // Re-read: asking the parent may have bumped the version (its own transform changed).
    parentSize_ = pr.size();
    Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    Vector2 size = amax - amin + sizeDelta_;
    // The pivot's place in the parent's space: the point at the pivot's fraction of the anchor
    // box, moved by the anchored position.
    Vector2 pivotPos = amin + Vector2{(amax.x - amin.x) * pivot_.x, (amax.y - amin.y) * pivot_.y} + anchoredPosition_;
    if (!parent && ownCanvas) {
        // A root canvas always covers the screen.
        size = pr.size();
        pivotPos = {pr.width * pivot_.x, pr.height * pivot_.y};
    }
    // The pivot is the origin: a width of 200 with pivot 0.25 spans -50 to 150.
    rect_ = {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    float rad = angle * Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    // Scale first, then rotation, then the move to the pivot's place in the parent; putting the
    // parent's map in front carries the result on to screen pixels.
    Affine2D local{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pivotPos.x, pivotPos.y};
    toScreen_ = parentToScreen * local;
    // The version as it stands now, not as checked above: the parent may have raised it, and the
    // older number would force a needless recompute.
    cachedVersion_ = version_;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Affine2D& m = localToScreen();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::screenRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    // Testing in the rectangle's own space keeps the check exact when it is rotated; the edges
    // count as inside.
    Vector2 l = ScreenToLocal(p);
    Rect r = rect();
    return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace engine
