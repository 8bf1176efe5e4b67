#pragma once
// Moves a content rectangle inside a viewport by dragging (and the wheel); clamped to the edges, elastic past
// them, or unrestricted; keeps optional scrollbars in step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll rect's own rectangle
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    // Permanent: always shown. AutoHide: shown only when the content is larger than the view along its axis.
    // AutoHideAndExpandViewport: the same, and the viewport (stretched over the scroll rect) gives up the bar's
    // room only while the bar shows.
    enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };
    ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
    float horizontalScrollbarSpacing = 0, verticalScrollbarSpacing = 0;
    UiEvent<Vector2> onValueChanged;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollRect>(*this); }
    void OnCloned(const CloneMap& map) override;

    // 0..1 along each axis: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    bool WantsPress(Vector2) override { return false; }
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;
    void OnEndDrag(const PointerEventData& d) override;
    void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(const PointerEventData&) override { hovered_ = false; }

    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content bounds and view bounds in the view's space.
    void Bounds(Rect& contentRect, Rect& viewRect) const;
    // How far the content must move to sit inside the view (zero when it does).
    Vector2 Offset(Vector2 delta) const;
    void MoveContent(Vector2 delta);
    void SyncScrollbars();
    void UpdateScrollbarVisibility();
    float ScreenScale() const;

    bool dragging_ = false, hovered_ = false;
    bool UnderMouse() const;
    Vector2 velocity_;
    Vector2 lastPointer_;
    Vector2 lastBarValues_{-1, -1};  // what the scrollbars were last set to; other values came from the user
};

}  // namespace engine
