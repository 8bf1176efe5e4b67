/*
 * Turns each frame's input into calls on PointerHandler components and on the selected Selectable.
 * Update feeds the touches, or the mouse when there are none, through ProcessPointer and then runs
 * ProcessNavigation for directions, submit and cancel. ProcessPointer raycasts once, climbs from
 * the hit object to the nearest one that wants the event, and keeps what is hovered, pressed and
 * dragged in a Pointer between frames. Both paths share navigating_: navigation input sets it, a
 * press or enough pointer movement clears it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
EventSystem* currentSystem = nullptr;

// Climbs from obj towards the root and returns the first object with an enabled handler that
// satisfies pred, so a hit on a child can reach the control around it. A null obj gives null.
template <class Pred>
SceneObject* FindHandler(SceneObject* obj, Pred pred) {
    for (SceneObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled())
                if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && pred(*h)) return o;
    return nullptr;
}

// Calls f on the enabled handlers of this one object and does not pass the event on to parents.
// Null and inactive objects are skipped, so callers need no check of their own.
template <class F>
void Send(SceneObject* obj, F f) {
    if (!obj || !obj->activeInHierarchy()) return;
    // Handlers may add components or change the tree: index, not iterators.
    for (size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        if (c->enabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c)) f(*h);
    }
}

SceneObject* AnyHandler(SceneObject* obj) {
    return FindHandler(obj, [](PointerHandler& h) { return h.WantsHover(); });
}
}  // namespace

EventSystem* EventSystem::current() { return currentSystem; }

void EventSystem::OnEnable() {
    currentSystem = this;
    UiSystem::Get().EnsureAdded();
}

void EventSystem::OnDisable() {
    // A system enabled later may have become the current one, and it must stay so when this one
    // goes.
    if (currentSystem == this) currentSystem = nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) { selected_ = obj; }

SceneObject* EventSystem::RaycastObject(Vector2 p) {
    Graphic* g = UiSystem::Get().Raycast(p);
    return g ? g->sceneObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastObject(Input::mousePosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (auto& t : Input::touches())
        if (t.fingerId == fingerId) return RaycastObject(t.position) != nullptr;
    return false;
}

EventSystem::Pointer& EventSystem::TouchPointer(int id) {
    for (auto& p : touches_)
        if (p.id == id) return p;
    // The returned reference points into touches_, so adding another touch can invalidate it;
    // Update uses it for one ProcessPointer call and then looks up the next.
    touches_.push_back({});
    touches_.back().id = id;
    return touches_.back();
}

void EventSystem::Update() {
    // While any touch exists the mouse is not processed, so mouse_ keeps its last position and
    // hover until the touches are gone.
    if (!Input::touches().empty()) {
        for (auto& t : Input::touches()) {
            bool down = t.phase == TouchPhase::Began;
            bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            // held is also true on the Began frame; ProcessPointer keeps that frame out of
            // dragging with its !down test.
            ProcessPointer(TouchPointer(t.fingerId), t.position, down, up, !up);
        }
        // Fingers that lifted leave nothing hovered.
        std::erase_if(touches_, [](const Pointer& p) {
            for (auto& t : Input::touches())
                if (t.fingerId == p.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return false;
            return true;
        });
    } else {
        ProcessPointer(mouse_, Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                       Input::GetMouseButton(0));
    }
    if (sendNavigationEvents) ProcessNavigation();
}

void EventSystem::ProcessPointer(Pointer& p, Vector2 pos, bool down, bool up, bool held) {
    PointerEventData& d = p.data;
    d.pointerId = p.id;
    // The first frame of a pointer has no earlier position, so its delta is zero instead of a
    // jump.
    d.delta = p.active ? pos - p.last : Vector2{};
    // A press hides the focus ring at once; a mouse that travels a little does too (a resting mouse jitters).
    if (down) navigating_ = false;
    // Travel adds up over frames, and only while the ring shows: at a threshold of 10, moves of 4,
    // 4 and 3 pixels reach 11 and hide it on the third.
    if (navigating_ && (pointerTravel_ += d.delta.Magnitude()) >= dragThreshold) navigating_ = false;
    d.position = pos;
    p.last = pos;
    p.active = true;

    SceneObject* hit = RaycastObject(pos);
    SceneObject* hover = AnyHandler(hit);
    if (hover != p.hovered.get()) {
        Send(p.hovered.get(), [&](PointerHandler& h) { h.OnPointerExit(d); });
        p.hovered = hover;
        Send(hover, [&](PointerHandler& h) { h.OnPointerEnter(d); });
    }

    if (down) {
        d.pressPosition = pos;
        d.dragging = false;
        SceneObject* press = FindHandler(hit, [pos](PointerHandler& h) { return h.WantsPress(pos); });
        p.pressed = press;
        // Press and drag are looked up separately from the same hit, so an inner control can take
        // the press while an object around it takes the drag.
        p.dragTarget = FindHandler(hit, [](PointerHandler& h) { return h.WantsDrag(); });
        d.pointerPress = press;
        // A press on nothing (or on something that cannot be selected) clears the selection.
        Selectable* sel = press ? press->GetComponent<Selectable>() : nullptr;
        if (!sel || !sel->IsInteractable()) SetSelectedGameObject(nullptr);
        Send(press, [&](PointerHandler& h) { h.OnPointerDown(d); });
    }

    if (held && !down && p.dragTarget) {
        // The distance is taken from the press position, not the last frame, so a slow movement
        // still becomes a drag.
        if (!d.dragging && Vector2::Distance(pos, d.pressPosition) >= dragThreshold) {
            d.dragging = true;
            Send(p.dragTarget.get(), [&](PointerHandler& h) { h.OnBeginDrag(d); });
            // A drag taken by something else (a scroll view) cancels the press below it.
            if (p.pressed.get() != p.dragTarget.get()) {
                Send(p.pressed.get(), [&](PointerHandler& h) { h.OnPointerUp(d); });
                p.pressed.reset();
            }
        }
        // The frame that starts the drag gets here too, so OnBeginDrag and the first OnDrag can
        // come in the same frame.
        if (d.dragging && d.delta != Vector2{}) Send(p.dragTarget.get(), [&](PointerHandler& h) { h.OnDrag(d); });
    }

    if (up) {
        SceneObject* press = p.pressed.get();
        Send(press, [&](PointerHandler& h) { h.OnPointerUp(d); });
        // A click needs the release to resolve to the object that was pressed; sliding off it
        // first gives OnPointerUp alone. When another object took the drag, p.pressed is already
        // empty and neither is sent.
        SceneObject* release = FindHandler(hit, [pos](PointerHandler& h) { return h.WantsPress(pos); });
        if (press && release == press) Send(press, [&](PointerHandler& h) { h.OnPointerClick(d); });
        if (d.dragging) Send(p.dragTarget.get(), [&](PointerHandler& h) { h.OnEndDrag(d); });
        d.dragging = false;
        p.pressed.reset();
        p.dragTarget.reset();
        d.pointerPress = nullptr;
        // The mouse keeps the id -1 and goes on hovering after its button is released.
        if (p.id >= 0) {
            // A lifted finger hovers nothing.
            Send(p.hovered.get(), [&](PointerHandler& h) { h.OnPointerExit(d); });
            p.hovered.reset();
        }
    }
}

void EventSystem::ProcessNavigation() {
    bool submit = submitPressed ? submitPressed() : Input::GetKeyDown(Keys::Return);
    bool cancel = cancelPressed ? cancelPressed() : Input::GetKeyDown(Keys::Escape);
    Vector2 dir;
    if (navigateDirection) {
        dir = navigateDirection();
    } else {
        if (Input::GetKeyDown(Keys::Left)) dir.x -= 1;
        if (Input::GetKeyDown(Keys::Right)) dir.x += 1;
        if (Input::GetKeyDown(Keys::Up)) dir.y += 1;
        if (Input::GetKeyDown(Keys::Down)) dir.y -= 1;
    }
    if (dir != Vector2{} || submit || cancel) {
        navigating_ = true;
        pointerTravel_ = 0;
    }
    SceneObject* selObj = selected_.get();
    // A selection that went inactive counts as none here, though selected_ still holds it, so the
    // next direction goes to firstSelectedGameObject.
    if (selObj && !selObj->activeInHierarchy()) selObj = nullptr;
    Selectable* sel = selObj ? selObj->GetComponent<Selectable>() : nullptr;

    if (dir != Vector2{}) {
        if (!sel) {
            if (SceneObject* first = firstSelectedGameObject.get(); first && first->activeInHierarchy())
                SetSelectedGameObject(first);
        } else if (!sel->OnMove(dir)) {
            // One axis at a time, the larger first, as a stick would.
            Vector2 axis = std::fabs(dir.x) >= std::fabs(dir.y) ? Vector2{dir.x > 0 ? 1.0f : -1.0f, 0}
                                                                : Vector2{0, dir.y > 0 ? 1.0f : -1.0f};
            // Reached only when OnMove returned false. For dir (0.4, -0.9) the y axis wins, axis
            // is (0, -1) and the element below is looked up.
            Selectable* next = axis.x < 0   ? sel->FindSelectableOnLeft()
                               : axis.x > 0 ? sel->FindSelectableOnRight()
                               : axis.y > 0 ? sel->FindSelectableOnUp()
                                            : sel->FindSelectableOnDown();
            if (next) next->Select();
        }
    }
    // sel was read before the move above, so a submit in the same frame as a direction goes to the
    // element that was selected before it.
    if (submit && sel) sel->OnSubmit();
    if (cancel) {
        if (sel) sel->OnCancel();
        onCancel.Invoke();
    }
}

}  // namespace engine
