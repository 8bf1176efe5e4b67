#pragma once
// A handle that slides along a track: value 0..1 is its position, size 0..1 its length.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Cloneable<Scrollbar, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;  // 0 or 1: continuous
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& d) override;
    void OnBeginDrag(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;
    bool OnMove(Vector2 dir) override;
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float FromPointer(Vector2 screen) const;
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    float value_ = 0, size_ = 0.2f;
    float grabOffset_ = 0;  // where in the handle it was grabbed, so it does not jump
};

}  // namespace engine
