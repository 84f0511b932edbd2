/*
 * Turns transform moves, scales, turns, shakes and paths into tweens registered with TweenManager.
 * Each transform shortcut wraps its transform in a handle, captures that handle in the callbacks
 * that read and write it, and targets the tween at the transform so that Kill can find it. Value
 * tweens call their reader when they start, not when the shortcut is called, so a delayed or
 * queued one begins from wherever the transform is by then. Once the transform is gone the
 * callbacks do nothing or yield a neutral value.
 */
#include "engine/anim/Tweens.h"

#include <utility>

#include "engine/anim/PathTween.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/ShakeTween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace {

// Lambdas hold handles, not raw pointers: a tween can outlive its transform by the rest of a frame.
TweenHandle Vector3Tween(Transform& transform, Vector3 end, float duration, Vector3 (Transform::*get)() const,
                         void (Transform::*set)(Vector3)) {
    Handle<Transform> t(&transform);
    // The zero vector only stands in when the transform is gone; the setter then writes nothing,
    // so it never lands on an object.
    return To<Vector3>([t, get]() { return t ? (t.Get()->*get)() : Vector3{}; },
                       [t, set](const Vector3& v) {
                           if (t) (t.Get()->*set)(v);
                       },
                       end, duration)
        .SetTarget(&transform);
}

// Moves each end angle to the equivalent one nearest the start. From 350 to 10 the delta is +20,
// so the end becomes 370 and the blend runs 350 to 370 instead of back through 180. Results may
// therefore lie outside 0..360.
Vector3 ShortestEuler(const Vector3& start, const Vector3& end) {
    return {start.x + Mathf::DeltaAngle(start.x, end.x), start.y + Mathf::DeltaAngle(start.y, end.y),
            start.z + Mathf::DeltaAngle(start.z, end.z)};
}

// The space is fixed at creation, and reader and writer must agree on it, or the start would be
// measured in one space and applied in another.
TweenHandle EulerTween(Transform& transform, Vector3 endEuler, float duration, bool local) {
    Handle<Transform> t(&transform);
    auto tween = std::make_unique<ValueTween<Vector3>>(
        [t, local]() { return t ? (local ? t->LocalEulerAngles() : t->EulerAngles()) : Vector3{}; },
        [t, local](const Vector3& v) {
            if (!t) return;
            if (local) {
                t->SetLocalEulerAngles(v);
            } else {
                t->SetEulerAngles(v);
            }
        },
        endEuler, duration);
    // Set while the concrete type is still in hand, since Add takes a plain Tween. Startup runs
    // the resolver once the start value is known and any relative end has been added to it.
    tween->SetEndResolver(ShortestEuler);
    return TweenManager::Instance().Add(std::move(tween)).SetTarget(&transform);
}

}  // namespace

TweenHandle LocalMove(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, end, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

// The end is a world point, so a parent that moves meanwhile does not shift it, whereas the end of
// LocalMove travels with the parent.
TweenHandle Move(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, end, duration, &Transform::Position, &Transform::SetPosition);
}

TweenHandle LocalScale(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, end, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

// Sets all three axes alike: a scale of (1, 2, 3) with end 2 finishes at (2, 2, 2).
TweenHandle LocalScale(Transform& transform, float end, float duration) {
    return LocalScale(transform, Vector3{end, end, end}, duration);
}

TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
    return EulerTween(transform, endEuler, duration, true);
}

TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration) {
    return EulerTween(transform, endEuler, duration, false);
}

// Blends the whole rotation by slerp rather than three separate angles, so there is no per-axis
// end to resolve.
TweenHandle LocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
    Handle<Transform> t(&transform);
    return To<Quaternion>([t]() { return t ? t->LocalRotation() : Quaternion::identity(); },
                          [t](const Quaternion& q) {
                              if (t) t->SetLocalRotation(q);
                          },
                          end, duration)
        .SetTarget(&transform);
}

TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    Handle<Transform> t(&transform);
    // Shared because both callbacks need the same value after this function has returned: one
    // stores the resting position, the other reads it.
    auto base = std::make_shared<Vector3>();
    auto tween = std::make_unique<ShakeTween>(
        [t, base] {
            if (t) *base = t->LocalPosition();
        },
        [t, base](const Vector3& offset) {
            // Offsets are added to the stored base, not to the current position, so they don't
            // pile up: base x 1 with offsets 0.2 and then -0.1 gives 1.2 and then 0.9. Other
            // writes to the local position during the shake are overwritten.
            if (t) t->SetLocalPosition(*base + offset);
        },
        duration, strength, vibrato, randomness, fadeOut);
    return TweenManager::Instance().Add(std::move(tween)).SetTarget(&transform);
}

TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}

TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    Handle<Transform> t(&transform);
    auto base = std::make_shared<Quaternion>();
    auto tween = std::make_unique<ShakeTween>(
        [t, base] {
            if (t) *base = t->LocalRotation();
        },
        [t, base](const Vector3& offset) {
            // The offset is multiplied on the right, so it applies before the base rotation and
            // shakes the transform about its own axes.
            if (t) t->SetLocalRotation(*base * Quaternion::Euler(offset));
        },
        duration, strength, vibrato, randomness, fadeOut);
    return TweenManager::Instance().Add(std::move(tween)).SetTarget(&transform);
}

TweenHandle ShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}

TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration, bool local) {
    Handle<Transform> t(&transform);
    auto tween = std::make_unique<PathTween>(
        [t, local]() { return t ? (local ? t->LocalPosition() : t->Position()) : Vector3{}; },
        [t, local](const Vector3& p) {
            if (!t) return;
            if (local) {
                t->SetLocalPosition(p);
            } else {
                t->SetPosition(p);
            }
        },
        std::move(waypoints), duration);
    return TweenManager::Instance().Add(std::move(tween)).SetTarget(&transform);
}

SequenceHandle Sequence() {
    // The class needs its namespace here because this function's name hides it. No target is set,
    // unlike in the transform shortcuts.
    return SequenceHandle(TweenManager::Instance().Add(std::make_unique<engine::Sequence>()));
}

int Kill(Component& target, bool complete) { return TweenManager::Instance().KillAll(target, complete); }

int Kill(GameObject& target, bool complete) { return TweenManager::Instance().KillAll(target, complete); }

}  // namespace engine::Tweens
