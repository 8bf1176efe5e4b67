#pragma once
// A circle; its radius follows the larger of the object's x and y world scale.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShape(Vector2 scale) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
