/*
 * Stores a local pose and derives the world pose from it on demand. Local setters mark the subtree
 * dirty, and a world read brings the parent chain up to date first, then caches its own result.
 * World setters convert their target into the parent's space and end in the local setters, so one
 * path does the marking. Hierarchy calls are passed on to the GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform() = default;

void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    InvalidateWorld();
    // A UI object's move is taken into its anchored position by the next layout.
    GetGameObject()->MarkLayoutDirty();
}

void Transform::SetLocalRotationExact(Quaternion q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    InvalidateWorld();
}

void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // Children of a dirty transform are dirty already, so moving an object many times between
    // reads walks its subtree only once.
    if (worldDirty_) return;
    worldDirty_ = true;
    const GameObject* object = GetGameObject();
    for (size_t i = 0; i < object->ChildCount(); ++i) object->Child(i)->GetTransform().InvalidateWorld();
}

// Each value is derived from the parent's exactly as a walk up the chain would, so cached and walked
// results are the same floats.
void Transform::EnsureWorld() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* parent = Parent()) {
        // Must come first: the lines below read the parent's cached fields directly.
        parent->EnsureWorld();
        worldPosition_ = parent->localToWorld_.MultiplyPoint3x4(localPosition_);
        worldRotation_ = (parent->worldRotation_ * localRotation_).Normalized();
        // Multiplies the scales without regard to rotation, so a rotated child under an unevenly
        // scaled parent gets an approximation; the matrix below keeps the full effect.
        lossyScale_ = Vector3::Scale(parent->lossyScale_, localScale_);
        localToWorld_ = parent->localToWorld_ * local;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
        localToWorld_ = local;
    }
    // The parent is clean by now, so no clean transform ends up under a dirty one.
    worldDirty_ = false;
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject()->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    EnsureWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    // Undoes the parent's scale as well as its pose: under an unrotated parent at x 10 with scale
    // 2, world x 14 becomes local x 2.
    SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    EnsureWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // target.
    SetLocalRotationExact(parent ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized());
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    EnsureWorld();
    return lossyScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    EnsureWorld();
    return localToWorld_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // The delta is turned by the rotation but not scaled, so its length is in world units in both
    // spaces.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotationExact((localRotation_ * q).Normalized());
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotationExact((localRotation_ * Quaternion::AngleAxis(degrees, axis)).Normalized());
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from the point: 180 degrees about y around x 1 takes an object from x 3 to
    // x -1. The rotation then turns by the same amount.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - Position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
    return GetGameObject()->SetParent(parent ? parent->GetGameObject() : nullptr, keepWorldPose);
}

size_t Transform::ChildCount() const { return GetGameObject()->ChildCount(); }

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = GetGameObject()->Child(index);
    return c ? &c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = GetGameObject()->FindChild(path);
    return c ? &c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return GetGameObject()->SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GetGameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { GetGameObject()->SetSiblingIndex(1 << 30); }
Transform* Transform::Root() const { return &GetGameObject()->Root()->GetTransform(); }

}  // namespace engine
