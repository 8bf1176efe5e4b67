#pragma once
// Something the interface draws in its rectangle: a colour, and whether it catches the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class UiBatch;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // alpha: the product of the canvas groups above.
    virtual void Draw(UiBatch& batch, float alpha) = 0;
    // Whether a screen point hits this graphic (its rectangle by default).
    virtual bool Raycast(Vector2 screenPoint) const;

    // Transitions of selectables tint on top of the colour without changing it.
    Color tint = Color::white();
    Color drawColor(float alpha) const {
        Color c = color * tint;
        c.a *= alpha;
        return c;
    }
};

}  // namespace engine
