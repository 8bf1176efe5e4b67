/*
 * Holds a number between two limits and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track and then a value, arrow keys add a step, and both go
 * through Set, which clamps, rounds, redraws and notifies only on a real change. Setters of the
 * limits pass the old value through Set again, so it is refitted to the new range.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    fillRect = fillRect.Remapped(map);
    handleRect = handleRect.Remapped(map);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits may be given in either order, while the clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Set redraws only if the value changed, but a new limit moves the handle even when it did
    // not: 5 is halfway along 0..10 and a quarter along 0..20.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    Set(value_, true);
    UpdateVisuals();
}

// An empty range has no fraction to compute, so it counts as the start of the track.
float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = horizontal() ? 0 : 1;
    auto set = [&](RectTransform* rt, bool fill) {
        // Starts from the present anchors so the cross axis stays untouched. At 0.3 reversed, the
        // fill spans 0.7 to 1 and the handle sits at 0.7.
        Vector2 amin = rt->anchorMin(), amax = rt->anchorMax();
        float* lo = axis == 0 ? &amin.x : &amin.y;
        float* hi = axis == 0 ? &amax.x : &amax.y;
        if (fill) {
            if (reversed())
                *lo = 1 - n, *hi = 1;
            else
                *lo = 0, *hi = n;
        } else {
            *lo = *hi = reversed() ? 1 - n : n;
        }
        rt->SetAnchors(amin, amax);
    };
    if (RectTransform* f = fillRect.get()) set(f, true);
    if (RectTransform* h = handleRect.get()) set(h, false);
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the area the handle (or the fill) moves in.
    RectTransform* track = nullptr;
    if (handleRect) track = handleRect->parentRect();
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track) track = rectTransform();
    if (!track) return;
    Vector2 l = track->ScreenToLocal(screen);
    Rect r = track->rect();
    float n = horizontal() ? Mathf::InverseLerp(r.xMin(), r.xMax(), l.x) : Mathf::InverseLerp(r.yMin(), r.yMax(), l.y);
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& d) {
    Selectable::OnPointerDown(d);
    if (IsInteractable()) SetFromPointer(d.position);
}

void Slider::OnDrag(const PointerEventData& d) {
    if (IsInteractable()) SetFromPointer(d.position);
}

bool Slider::OnMove(Vector2 dir) {
    if (!IsInteractable()) return false;
    float along = horizontal() ? dir.x : dir.y;
    float across = horizontal() ? dir.y : dir.x;
    // A mostly crosswise direction is reported as unused; an exact diagonal still counts as along
    // the track.
    if (along == 0 || std::fabs(across) > std::fabs(along)) return false;
    float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    if (reversed()) along = -along;
    SetValue(value_ + (along > 0 ? step : -step));
    return true;
}

}  // namespace engine
