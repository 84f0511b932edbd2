#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform() = default;

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject()->Parent();
    return p ? &p->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* parent = Parent();
    localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * q).Normalized() : q.Normalized();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        localRotation_ = (localRotation_ * q).Normalized();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(degrees, axis)).Normalized();
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - Position();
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
