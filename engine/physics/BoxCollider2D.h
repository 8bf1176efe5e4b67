#pragma once
// An axis-aligned box in the object's frame, scaled by its world scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);

protected:
    void BuildShape(Vector2 scale) override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
