/*
 * Keeps a shared list of enabled widgets and gives each its state, colour fade and neighbours for
 * directional navigation. Pointer callbacks set flags, currentState ranks them, and Update moves
 * the target graphic's tint towards the matching colour frame by frame. Selection is not stored
 * here: it lives in the current EventSystem, and the widgets ask it. FindSelectable walks the list
 * of raw pointers, so a widget has to leave it when disabled or destroyed.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

// Copies settings only. Hover, press and fade progress start afresh, so the copy's first
// transition jumps straight to its colour instead of fading from the original's.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      PointerHandler(o),
      colors(o.colors),
      navigation(o.navigation),
      targetGraphic(o.targetGraphic),
      interactable_(o.interactable_) {}

void Selectable::OnCloned(const CloneMap& map) {
    targetGraphic = targetGraphic.Remapped(map);
    navigation.selectOnUp = navigation.selectOnUp.Remapped(map);
    navigation.selectOnDown = navigation.selectOnDown.Remapped(map);
    navigation.selectOnLeft = navigation.selectOnLeft.Remapped(map);
    navigation.selectOnRight = navigation.selectOnRight.Remapped(map);
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins; otherwise one on the same object is used.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto& r = registry();
    // The search keeps a repeated enable from listing the widget twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
    ApplyTransition(true);
}

void Selectable::OnDisable() {
    std::erase(registry(), this);
    // Cleared so the widget does not come back highlighted or pressed when it is enabled again.
    hovered_ = pressed_ = false;
    // isSelected is true only when there is a current EventSystem, so the pointer needs no check
    // of its own.
    if (isSelected()) EventSystem::current()->SetSelectedGameObject(nullptr);
}

void Selectable::OnDestroy() { std::erase(registry(), this); }

const std::vector<Selectable*>& Selectable::all() { return registry(); }

RectTransform* Selectable::rectTransform() const { return GetComponent<RectTransform>(); }

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v && isSelected()) EventSystem::current()->SetSelectedGameObject(nullptr);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(sceneObject()); }

Selectable::State Selectable::currentState() const {
    // The order is the priority: a selected widget that is also hovered and pressed reports
    // Pressed, and one that is not interactable reports Disabled whatever else holds.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (isSelected()) return State::Selected;
    return State::Normal;
}

Color Selectable::targetColor() const {
    Color c;
    switch (currentState()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::ApplyTransition(bool instant) {
    Color target = targetColor();
    if (instant || !hasCurrent_ || colors.fadeDuration <= 0) {
        current_ = target;
    } else {
        // The share of the fade this frame covers: 0.02 s of a 0.1 s fade gives 0.2 per channel,
        // so a full change from 0 to 1 takes five frames and smaller ones end sooner.
        float step = Time::unscaledDeltaTime / colors.fadeDuration;
        auto move = [step](float& v, float t) { v = Mathf::MoveTowards(v, t, step); };
        move(current_.r, target.r);
        move(current_.g, target.g);
        move(current_.b, target.b);
        move(current_.a, target.a);
    }
    hasCurrent_ = true;
    if (Graphic* g = targetGraphic.get()) g->tint = current_;
}

void Selectable::Update() { ApplyTransition(false); }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Select();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(sceneObject());
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == sceneObject();
}

Selectable* Selectable::FindInDirection(Vector2 dir, const Ref<Selectable>& explicitTarget) const {
    if (navigation.mode == Navigation::Mode::Explicit) return explicitTarget.get();
    if (navigation.mode == Navigation::Mode::None) return nullptr;
    return FindSelectable(dir);
}

// The best candidate is ahead in the direction and near: score = dot / distance squared, measured from the
// edge of this rectangle that faces the direction.
Selectable* Selectable::FindSelectable(Vector2 dir) const {
    dir = dir.Normalized();
    RectTransform* rt = rectTransform();
    if (!rt) return nullptr;
    Rect own = rt->screenRect();
    // Direction (1, 0) starts from the middle of the right edge, so a wide widget does not count
    // its own width as distance.
    Vector2 from = own.center() + Vector2{dir.x * own.width / 2, dir.y * own.height / 2};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : registry()) {
        if (s == this || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None) continue;
        if (!s->sceneObject()->activeInHierarchy()) continue;
        RectTransform* ort = s->rectTransform();
        if (!ort) continue;
        const Vector2 centre = ort->screenRect().center();
        Vector2 to = centre - from;
        float dot = Vector2::Dot(dir, to);
        if (dot <= 0) continue;
        // Straight ahead, 100 away scores 100 / 10000 = 0.01 and 200 away 0.005; a target 100
        // ahead and 100 aside also scores 0.005. The floor keeps the division finite when the
        // centre almost touches the starting point.
        float score = dot / std::max(to.SqrMagnitude(), 1e-6f);
        // On equal scores the widget that was enabled first stays the best.
        if (score <= bestScore) continue;
        // A control under a panel drawn above it (a modal's dim) cannot be reached: the pad would vanish behind.
        // Asked last, of the few that would win: a raycast walks the whole interface.
        if (SceneObject* top = EventSystem::RaycastObject(centre);
            top && top != s->sceneObject() && !top->IsChildOf(s->sceneObject()))
            continue;
        bestScore = score;
        best = s;
    }
    return best;
}

}  // namespace engine
