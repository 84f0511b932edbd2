#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Routine.h"

namespace engine {

// `co_await WaitForTween(handle);` in a routine: resumes in the first routine pass after the tween is gone
// (completed or killed); at once when it already is. Routines run before tweens in a frame, so a tween that
// ends in frame N resumes its waiter in frame N + 1.
class WaitForTween {
public:
    explicit WaitForTween(TweenHandle tween) : tween_(tween) {}

    bool await_ready() const { return !tween_.IsActive(); }
    void await_suspend(Routine::Coro coro) const {
        const TweenHandle tween = tween_;
        WaitUntil::FromFunction([tween] { return !tween.IsActive(); }).await_suspend(coro);
    }
    void await_resume() const noexcept {}

private:
    TweenHandle tween_;
};

}  // namespace engine
