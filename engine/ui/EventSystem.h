#pragma once
// Routes the pointer (mouse and touches) to the interface: raycasts in drawing order, hover, press, click and
// drag; keeps the selected element; moves the selection by direction; sends submit and cancel.
// Until input actions exist, submit, cancel and directions come from the keyboard (Enter, Escape, arrows);
// the input module replaces them through the hooks.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class SceneObject;

class EventSystem : public Cloneable<EventSystem> {
public:
    static EventSystem* current();

    Ref<SceneObject> firstSelectedGameObject;  // selected by the first direction when nothing is
    float dragThreshold = 10.0f;               // screen pixels
    bool sendNavigationEvents = true;

    // Input seams. Each is asked once per frame; unset ones read the keyboard.
    std::function<bool()> submitPressed;
    std::function<bool()> cancelPressed;
    std::function<Vector2()> navigateDirection;  // a direction pressed this frame, or zero
    UiEvent<> onCancel;                          // cancel pressed, whatever is selected

    // The ring drawn around the selection while it is steered by keys or a pad (canvas units of the selection's
    // canvas). After a click or a touch the pointer's own hover and press colours say enough, so it hides.
    struct FocusStyle {
        Color fill = Color::white();
        Color outline = Color(0, 0, 0, 1);
        float gap = 6;           // between the control's edge and the ring
        float width = 12;        // the whole ring, outline included
        float outlineWidth = 3;  // the dark edge on either side of the fill
        float pulse = 3;         // how far the ring breathes out and back
        float period = 1.1f;     // seconds of real time per breath
    };
    FocusStyle focusStyle;
    // Whether the selection is shown with the focus ring: the last input that touched the interface came from
    // keys or a pad (a direction, submit or cancel), not from the mouse or a finger.
    bool focusVisible() const { return navigating_; }

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(SceneObject* obj);
    // Whether the mouse (or, with a finger id, that touch) is over an element that takes the pointer.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int fingerId) const;
    // The top-most pointer target under a screen point.
    static SceneObject* RaycastObject(Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
    void Update() override;

private:
    struct Pointer {
        int id = -1;
        bool active = false;
        Vector2 last;
        PointerEventData data;
        Ref<SceneObject> hovered, pressed, dragTarget;
    };
    void ProcessPointer(Pointer& p, Vector2 pos, bool down, bool up, bool held);
    void ProcessNavigation();
    Pointer& TouchPointer(int id);

    Ref<SceneObject> selected_;
    bool navigating_ = false;
    float pointerTravel_ = 0;  // mouse movement since the last key or pad input
    Pointer mouse_;
    std::vector<Pointer> touches_;
};

}  // namespace engine
