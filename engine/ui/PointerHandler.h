#pragma once
// Implemented by components that react to the pointer. The event system sends presses and clicks to the
// nearest object at or above the hit that wants presses, and drags to the nearest that wants drags.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether a press at this screen point is for this handler (else it goes further up).
    virtual bool WantsPress(Vector2 screenPoint) { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual bool WantsHover() const { return true; }
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
