#pragma once
// Position, Euler rotation and scale relative to the parent; world values are derived and cached.
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    Vector3 localEulerAngles() const { return localEuler_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p);
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return LocalToWorld().GetPosition(); }
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees);
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }  // in world space
    // Rotates about the object's own axes by the given degrees (z, then x, then y).
    void Rotate(Vector3 degrees);
    void Rotate(float x, float y, float z) { Rotate(Vector3{x, y, z}); }

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return LocalToWorld().InverseAffine().MultiplyPoint(world); }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

    const Matrix4x4& LocalToWorld() const;
    SceneObject* sceneObject() const { return owner_; }
    Transform* parent() const;

    // Called when this transform or a parent changes.
    void MarkDirty();

private:
    SceneObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{};
    mutable bool dirty_ = true;
};

}  // namespace engine
