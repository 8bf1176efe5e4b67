/*
 * Turns pointer and arrow input into a value from 0 to 1 and shows it by moving the handle's
 * anchors within its parent, the track. Track presses, drags and arrow moves end in Set, which
 * clamps, snaps, redraws and then notifies listeners. OnPointerDown has to come before OnDrag,
 * because it stores the grab offset that FromPointer subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    handleRect = handleRect.Remapped(map);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    s = Mathf::Clamp01(s);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Snaps to the nearest of the evenly spaced stops: with 5 steps, 0.3 becomes round(1.2) / 4 =
    // 0.25. Snapping before the comparison below means a drag that stays within one stop raises no
    // event.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    // The handle's near edge travels only the room the handle leaves free: value 0.25 with size
    // 0.2 gives 0.2, or 1 - 0.2 - 0.2 = 0.6 when reversed.
    float start = value_ * (1 - size_);
    if (reversed()) start = 1 - size_ - start;
    Vector2 amin = h->anchorMin(), amax = h->anchorMax();
    if (horizontal())
        amin.x = start, amax.x = start + size_;
    else
        amin.y = start, amax.y = start + size_;
    h->SetAnchors(amin, amax);
}

// The value that puts the handle's grabbed point under the pointer.
float Scrollbar::FromPointer(Vector2 screen) const {
    RectTransform* track = handleRect ? handleRect->parentRect() : rectTransform();
    if (!track) return value_;
    Vector2 l = track->ScreenToLocal(screen);
    Rect r = track->rect();
    float len = horizontal() ? r.width : r.height;
    float pos = horizontal() ? l.x - r.xMin() : l.y - r.yMin();
    float free = len * (1 - size_);
    // A handle as long as the track has nowhere to go; keeping the value also avoids dividing by
    // zero.
    if (free <= 0) return value_;
    float start = (pos - grabOffset_) / free;
    return reversed() ? 1 - start : start;
}

void Scrollbar::OnPointerDown(const PointerEventData& d) {
    Selectable::OnPointerDown(d);
    if (!IsInteractable()) return;
    // Grabbing the handle keeps its offset; a press on the track centres the handle there.
    RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
    float len = 0;
    if (track) len = horizontal() ? track->rect().width : track->rect().height;
    grabOffset_ = len * size_ / 2;
    if (handleRect && handleRect->ContainsScreenPoint(d.position) && track) {
        Vector2 l = track->ScreenToLocal(d.position);
        Rect hr = handleRect->screenRect();
        Vector2 hl = track->ScreenToLocal({hr.xMin(), hr.yMin()});
        grabOffset_ = horizontal() ? l.x - hl.x : l.y - hl.y;
        return;
    }
    SetValue(FromPointer(d.position));
}

void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& d) {
    if (IsInteractable()) SetValue(FromPointer(d.position));
}

bool Scrollbar::OnMove(Vector2 dir) {
    if (!IsInteractable()) return false;
    float along = horizontal() ? dir.x : dir.y;
    if (along == 0) return false;
    if (reversed()) along = -along;
    // With steps, one arrow press moves a full stop, since anything under half a stop would be
    // rounded back by Set.
    float step = numberOfSteps > 1 ? 1.0f / float(numberOfSteps - 1) : 0.1f;
    SetValue(value_ + (along > 0 ? step : -step));
    return true;
}

}  // namespace engine
