#pragma once

#include <cstdint>
#include <functional>

#include "engine/anim/Ease.h"

namespace engine {

class Component;
class GameObject;
class Tween;
class WaitForTween;

enum class LoopType { Restart, Yoyo };

// Refers to a tween kept by the TweenManager; safe to keep in fields across frames. It goes empty (IsActive()
// false) once the tween has completed or been killed: a slot index plus a generation that the manager bumps
// when the slot is freed, so a later tween in the same slot is never mistaken for this one.
// Every setter is a no-op on an empty handle and returns the handle, so calls chain:
//   Tweens::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Main thread only.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    Tween* Get() const;
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one loop (a sequence's whole timeline), and seconds played since the start (after the
    // delay).
    float Duration() const;
    float Elapsed() const;

    TweenHandle& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    TweenHandle& SetDelay(float seconds);
    // loops: 1 plays once, -1 without end.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value instead of replacing it.
    TweenHandle& SetRelative(bool relative = true);
    // true: unscaled real time (slow motion does not stretch it); false (default): game time.
    TweenHandle& SetUpdate(bool realTime);
    // Ties the tween to an owner: it is killed without callbacks when the owner is destroyed or the owner's
    // object is deactivated.
    TweenHandle& SetTarget(Component* owner);
    TweenHandle& SetTarget(GameObject* owner);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnKill(std::function<void()> callback);
    // An explicit start value instead of the getter's; applied at once. Logs a refusal when T is not the
    // tween's value type. Defined in ValueTween.h.
    template <class T>
    TweenHandle& From(const T& value);

    // Kill: the tween stops where it is and never calls OnComplete, unless `complete`, which first jumps to
    // the end as Complete() does. OnKill runs in both cases.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    // `co_await handle.WaitForCompletion()` in a routine; see WaitForTween.h, which callers include.
    WaitForTween WaitForCompletion() const;

    uint32_t Index() const { return index_; }
    uint32_t Generation() const { return generation_; }
    bool operator==(const TweenHandle&) const = default;

private:
    uint32_t index_ = 0;  // 0: empty
    uint32_t generation_ = 0;
};

}  // namespace engine
