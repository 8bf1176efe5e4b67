/*
 * Derives world values from local ones along the parent chain. Setters change the local fields and
 * mark the subtree dirty; LocalToWorld rebuilds a matrix on the next read, parent first. Rotation
 * and scale in world space are not cached and walk up the chain on each call.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    if (owner_)
        for (auto& c : owner_->children()) c->transform().MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

// Keeps the angles as given, so 370 reads back as 370, whereas SetLocalRotation derives them from
// the quaternion.
void Transform::SetLocalEulerAngles(Vector3 d) {
    localEuler_ = d;
    localRotation_ = Quaternion::Euler(d);
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    localEuler_ = q.EulerAngles();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

// Only the parent's matrix is inverted, so the object's own rotation and scale play no part.
void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->LocalToWorld().InverseAffine().MultiplyPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetEulerAngles(Vector3 degrees) {
    Transform* p = parent();
    Quaternion world = Quaternion::Euler(degrees);
    if (p)
        SetLocalRotation(p->rotation().Inverse() * world);
    else
        SetLocalEulerAngles(degrees);
}

// Multiplies the scales per axis: 2 above 3 gives 6. Rotations between the levels are ignored, so
// under uneven scales the result is approximate.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

// Multiplying on the right applies the turn about the object's own axes.
void Transform::Rotate(Vector3 degrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(degrees)); }

}  // namespace engine
