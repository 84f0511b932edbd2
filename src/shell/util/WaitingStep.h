#pragma once

#include <coroutine>
#include <cstddef>
#include <memory>

#include "engine/core/Routine.h"

namespace game {

// A waiting step whose holder advances it one wait at a time, so it can be held between its waits: a
// coroutine that `co_yield`s each wait it wants (engine::NextFrame, engine::WaitSeconds,
// engine::WaitRealSeconds, or an engine::Routine to run to its end) and never waits by itself with co_await.
// Copies share the same coroutine; it is destroyed with the last copy. An exception thrown by the step is
// logged and ends it. Main thread only.
class WaitingStep {
public:
    struct promise_type {
        engine::Routine current;
        WaitingStep get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(engine::Routine wait);
        std::suspend_always yield_value(engine::NextFrame wait);
        std::suspend_always yield_value(engine::WaitSeconds wait);
        std::suspend_always yield_value(engine::WaitRealSeconds wait);
        void return_void() {}
        void unhandled_exception();
    };
    using Coro = std::coroutine_handle<promise_type>;

    WaitingStep() = default;  // no step: finished from the start

    // Runs the step up to its next wait; false once it has ended (or there is none).
    bool MoveNext();
    // The wait the step yielded last, taken out; an empty routine when there is none.
    engine::Routine TakeCurrent();
    bool Done() const;
    // Identifies the coroutine (not the copy): equal for copies of one step.
    size_t HashCode() const;

private:
    explicit WaitingStep(Coro coro);
    struct Frame;
    std::shared_ptr<Frame> frame_;
};

}  // namespace game
