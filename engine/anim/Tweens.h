#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/SequenceHandle.h"
#include "engine/anim/TweenHandle.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/ValueTween.h"
#include "engine/anim/WaitForTween.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Shortcuts that make and register tweens. Transform shortcuts target the transform, so the tween dies with
// its object (see Tween). Defaults: ease OutQuad for value tweens, Linear for shakes, paths and sequences.
namespace Tweens {

// Any tweenable value through a getter and a setter (float, Vector2, Vector3, Color, Quaternion). Widget
// properties (anchored position, size, fill amount, group alpha, scroll position, field of view) are
// one-liners on top of it with the widget as target:
//   Tweens::To<float>(*image, [image] { return image->FillAmount(); },
//                     [image](const float& v) { image->SetFillAmount(v); }, 1.0f, 0.3f);
template <class T>
TweenHandle To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return TweenManager::Instance().Add(
        std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}
template <class T>
TweenHandle To(Component& target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
               float duration) {
    return To<T>(std::move(getter), std::move(setter), end, duration).SetTarget(&target);
}

TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle Move(Transform& transform, Vector3 end, float duration);  // world position
TweenHandle LocalScale(Transform& transform, Vector3 end, float duration);
TweenHandle LocalScale(Transform& transform, float end, float duration);
// Local Euler angles in degrees; each axis turns the short way round.
TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration);
// World Euler angles in degrees; each axis turns the short way round.
TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration);
TweenHandle LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

// Shakes of the local position (strength in local units) and the local rotation (strength in degrees);
// vibrato in shakes a second, randomness in degrees (0..180). The transform ends where it started.
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

// Catmull-Rom path from the current position through the waypoints (world space, or local with `local`).
TweenHandle Path(Transform& transform, std::vector<Vector3> waypoints, float duration, bool local = false);

SequenceHandle Sequence();

// Kills every top-level tween targeted at the component, or at the object or any of its components.
int Kill(Component& target, bool complete = false);
int Kill(GameObject& target, bool complete = false);

}  // namespace Tweens

}  // namespace engine
