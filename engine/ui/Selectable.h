#pragma once
// Base of the interactive widgets: interactable flag, colour transitions of a target graphic, selection and
// directional navigation (automatic by geometry, explicit, or none).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class RectTransform;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

struct Navigation {
    enum class Mode { None, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    Ref<class Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    ColorBlock colors;
    Navigation navigation;
    Ref<Graphic> targetGraphic;

    Selectable() = default;
    Selectable(const Selectable& o);
    void OnCloned(const CloneMap& map) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    State currentState() const;
    // The colour the transition heads for in the current state.
    Color targetColor() const;

    RectTransform* rectTransform() const;
    void Select();
    bool isSelected() const;

    // Directional neighbours: the explicit ones, or the nearest in that direction (automatic).
    Selectable* FindSelectableOnLeft() const { return FindInDirection({-1, 0}, navigation.selectOnLeft); }
    Selectable* FindSelectableOnRight() const { return FindInDirection({1, 0}, navigation.selectOnRight); }
    Selectable* FindSelectableOnUp() const { return FindInDirection({0, 1}, navigation.selectOnUp); }
    Selectable* FindSelectableOnDown() const { return FindInDirection({0, -1}, navigation.selectOnDown); }
    Selectable* FindSelectable(Vector2 direction) const;

    // Submit (Enter) or a click by automation: what a press of this widget does.
    virtual void Press() {}
    virtual void OnSubmit() {
        if (IsInteractable()) Press();
    }
    virtual void OnCancel() {}
    // Arrow keys while selected; true when the widget used the direction itself (a slider's value).
    virtual bool OnMove(Vector2 direction) { return false; }

    void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Enabled selectables, in the order they were enabled.
    static const std::vector<Selectable*>& all();

protected:
    void ApplyTransition(bool instant);

private:
    Selectable* FindInDirection(Vector2 dir, const Ref<Selectable>& explicitTarget) const;
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    Color current_ = Color::white();
    bool hasCurrent_ = false;
};

}  // namespace engine
