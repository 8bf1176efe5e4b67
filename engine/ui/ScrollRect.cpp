/*
 * Moves a content rectangle behind a view by dragging, wheel, scrollbars and leftover velocity.
 * Drag events move the content at once; LateUpdate then takes in moved scrollbars, applies wheel,
 * spring and inertia, and finally writes the position back to the bars. Bounds expresses content
 * and view in the view's space, Offset tells how far the content must return to cover the view,
 * and MoveContent applies a step within the allowed axes. lastBarValues_ holds what was last
 * written to the bars, so a differing value means someone else moved them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

void ScrollRect::OnCloned(const CloneMap& map) {
    content = content.Remapped(map);
    viewport = viewport.Remapped(map);
    horizontalScrollbar = horizontalScrollbar.Remapped(map);
    verticalScrollbar = verticalScrollbar.Remapped(map);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::ScreenScale() const {
    RectTransform* v = View();
    if (!v) return 1;
    const Affine2D& m = v->localToScreen();
    // The length of a unit x step on screen, which rotation does not change; the fallback to 1
    // keeps OnDrag from dividing by zero.
    float s = std::sqrt(m.a * m.a + m.b * m.b);
    return s > 0 ? s : 1;
}

// Content and view must both exist, as neither pointer is checked here.
void ScrollRect::Bounds(Rect& c, Rect& v) const {
    RectTransform* view = View();
    RectTransform* ct = content.get();
    v = view->rect();
    auto corners = ct->GetWorldCorners();
    Vector2 lo = view->ScreenToLocal(corners[0]), hi = view->ScreenToLocal(corners[2]);
    // Two opposite corners are enough while content and view are turned alike; min and fabs keep
    // the size positive if the content is mirrored.
    c = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
    // Content smaller than the view behaves as if it were as large, grown around its pivot.
    Vector2 pivot = ct->pivot();
    // Content 100 wide at x 100, with pivot 0.5, in a view 300 wide at x 0 becomes 0 to 300, so it
    // rests there without an offset.
    if (c.width < v.width) {
        float extra = v.width - c.width;
        c.x -= extra * pivot.x;
        c.width = v.width;
    }
    if (c.height < v.height) {
        float extra = v.height - c.height;
        c.y -= extra * pivot.y;
        c.height = v.height;
    }
}

// The correction needed if the content first moved by delta: a left edge that would land 20 inside
// the view gives -20. Bounds makes the content at least as large as the view, so only one edge per
// axis can leave a gap.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Rect c, v;
    Bounds(c, v);
    Vector2 off;
    if (horizontal) {
        float min = c.xMin() + delta.x, max = c.xMax() + delta.x;
        if (min > v.xMin())
            off.x = v.xMin() - min;
        else if (max < v.xMax())
            off.x = v.xMax() - max;
    }
    if (vertical) {
        float min = c.yMin() + delta.y, max = c.yMax() + delta.y;
        if (min > v.yMin())
            off.y = v.yMin() - min;
        else if (max < v.yMax())
            off.y = v.yMax() - max;
    }
    return off;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* ct = content.get();
    if (!ct) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // A zero step ends here, so idle frames do not fire onValueChanged.
    if (delta == Vector2{}) return;
    // At an edge the correction cancels the step: +20 with the left edges already level becomes 0.
    if (movementType == MovementType::Clamped) delta += Offset(delta);
    ct->SetAnchoredPosition(ct->anchoredPosition() + delta);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() {
    if (!content || !View()) return {};
    Rect c, v;
    Bounds(c, v);
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Without overflow there is no range to divide by, so the result is just one end or the
        // other.
        if (cSize <= vSize + 1e-4f) return (vMin > cMin + 1e-4f) ? 1.0f : 0.0f;
        // Content 500 wide at x -50 in a view 300 wide at x 0 gives 50 / 200 = 0.25.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.xMin(), c.width, v.xMin(), v.width), axis(c.yMin(), c.height, v.yMin(), v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!content || !View()) return;
    Rect c, v;
    Bounds(c, v);
    // The inverse of normalizedPosition: 0.25 with those sizes puts the content's left edge at
    // -50. p is not clamped, so values outside 0 to 1 place the content past an edge.
    Vector2 target{v.xMin() - p.x * (c.width - v.width), v.yMin() - p.y * (c.height - v.height)};
    Vector2 delta{horizontal ? target.x - c.xMin() : 0, vertical ? target.y - c.yMin() : 0};
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    // Otherwise inertia would carry the content away from the position just set.
    velocity_ = {};
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData& d) {
    dragging_ = true;
    velocity_ = {};
    lastPointer_ = d.position;
}

void ScrollRect::OnDrag(const PointerEventData& d) {
    if (!content) return;
    // Pointer positions are in screen pixels: 30 pixels at a scale of 2 move the content by 15.
    Vector2 delta = (d.position - lastPointer_) / ScreenScale();
    lastPointer_ = d.position;
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the pointer at half speed.
        Vector2 off = Offset(delta);
        if (off.x != 0) delta.x *= 0.5f;
        if (off.y != 0) delta.y *= 0.5f;
    }
    MoveContent(delta);
    float dt = Time::unscaledDeltaTime;
    // Blending half of the old speed with half of the new evens out jerky frames before release.
    // It uses the requested step, since MoveContent clamps only its own copy.
    if (dt > 0) velocity_ = Vector2::Lerp(velocity_, delta / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::Start() { SyncScrollbars(); }

void ScrollRect::LateUpdate() {
    if (!content || !View()) return;
    // A scrollbar the user moved drives the content.
    if (Scrollbar* h = horizontalScrollbar.get(); h && h->value() != lastBarValues_.x && lastBarValues_.x >= 0) {
        Vector2 p = normalizedPosition();
        SetNormalizedPosition({h->value(), p.y});
    }
    if (Scrollbar* v = verticalScrollbar.get(); v && v->value() != lastBarValues_.y && lastBarValues_.y >= 0) {
        // Read again, so a horizontal move made just above is kept.
        Vector2 p = normalizedPosition();
        SetNormalizedPosition({p.x, v->value()});
    }
    float dt = Time::unscaledDeltaTime;
    if (hovered_ && Input::mouseWheel() != 0) {
        // With a positive sensitivity, a positive wheel value lowers the content and so shows what
        // lies above; if vertical scrolling is off, the same amount moves it sideways.
        Vector2 delta{0, -Input::mouseWheel() * scrollSensitivity};
        if (!vertical) delta = {delta.y, 0};
        MoveContent(delta);
    }
    if (!dragging_ && dt > 0) {
        Vector2 off = Offset({});
        if (movementType == MovementType::Elastic && off != Vector2{}) {
            // Springs back over about `elasticity` seconds.
            float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
            // An axis that is springing back loses its speed, or inertia would pull against the
            // spring.
            velocity_ = {off.x != 0 ? 0 : velocity_.x, off.y != 0 ? 0 : velocity_.y};
            Vector2 step = off * k;
            // Shares of a gap never quite reach zero, so the last half unit is closed in one step.
            if (std::fabs(off.x) < 0.5f) step.x = off.x;
            if (std::fabs(off.y) < 0.5f) step.y = off.y;
            MoveContent(step);
        }
        if (inertia && velocity_ != Vector2{}) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.1, a tenth
            // of the speed is left after one second, however many frames it took.
            velocity_ *= std::pow(decelerationRate, dt);
            if (velocity_.Magnitude() < 1) velocity_ = {};
            MoveContent(velocity_ * dt);
            if (movementType == MovementType::Clamped) {
                Vector2 o = Offset({});
                if (o.x != 0) velocity_.x = 0;
                if (o.y != 0) velocity_.y = 0;
            }
        } else if (!inertia) {
            velocity_ = {};
        }
    }
    // Visibility goes first because it can resize the view, and the bar sizes set next depend on
    // that.
    UpdateScrollbarVisibility();
    SyncScrollbars();
}

void ScrollRect::UpdateScrollbarVisibility() {
    using V = ScrollbarVisibility;
    Scrollbar* hBar = horizontalScrollbar.get();
    Scrollbar* vBar = verticalScrollbar.get();
    bool hAuto = hBar && horizontalScrollbarVisibility != V::Permanent;
    bool vAuto = vBar && verticalScrollbarVisibility != V::Permanent;
    if (!hAuto && !vAuto) return;
    bool hExpand = hAuto && horizontalScrollbarVisibility == V::AutoHideAndExpandViewport;
    bool vExpand = vAuto && verticalScrollbarVisibility == V::AutoHideAndExpandViewport;
    RectTransform* own = GetComponent<RectTransform>();
    RectTransform* view = viewport.get();
    // Only a separate viewport is resized; the scroll rect's own rectangle is the room being
    // divided up.
    bool driveView = (hExpand || vExpand) && view && own && view != own;
    // Whether the content overflows is judged against the whole room, as the bars would leave it.
    Rect room = driveView ? own->rect() : View()->rect();
    Vector2 size = content->rect().size();
    auto barSize = [](Scrollbar* b, bool horizontalBar) {
        RectTransform* rt = b ? b->rectTransform() : nullptr;
        return rt ? (horizontalBar ? rt->rect().height : rt->rect().width) : 0.0f;
    };
    bool hNeeded = size.x > room.width + 0.01f;
    bool vNeeded = size.y > room.height + 0.01f;
    auto show = [](Scrollbar* b, bool on) {
        if (b && b->sceneObject()->activeSelf() != on) b->sceneObject()->SetActive(on);
    };
    if (hAuto) show(hBar, hNeeded);
    if (vAuto) show(vBar, vNeeded);
    if (driveView) {
        view->SetAnchors({0, 0}, {1, 1});
        view->SetAnchoredPosition({});
        float w = vExpand && vNeeded ? barSize(vBar, false) + verticalScrollbarSpacing : 0;
        float h = hExpand && hNeeded ? barSize(hBar, true) + horizontalScrollbarSpacing : 0;
        // On a stretched view a negative delta is an inset: a bar 20 wide with spacing 4 gives
        // -24. The pivot decides where the gap opens; (0, 1) leaves it at the right and bottom.
        view->SetSizeDelta({-w, -h});
    }
}

void ScrollRect::SyncScrollbars() {
    if (!content || !View()) return;
    Rect c, v;
    Bounds(c, v);
    Vector2 p = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        // The visible share: a view of 300 over content of 500 gives 0.6. Bounds has already grown
        // small content, so it does not exceed 1.
        h->SetSize(c.width > 0 ? v.width / c.width : 1);
        h->SetValueWithoutNotify(p.x);
        // Read back from the bar rather than copied from p, so LateUpdate compares against what
        // the bar really holds and does not take a rounded value for a user's move.
        lastBarValues_.x = h->value();
    }
    if (Scrollbar* s = verticalScrollbar.get()) {
        s->SetSize(c.height > 0 ? v.height / c.height : 1);
        s->SetValueWithoutNotify(p.y);
        lastBarValues_.y = s->value();
    }
}

}  // namespace engine
