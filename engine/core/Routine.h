#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineState;
class RoutineScheduler;

// A deferred step written as a C++20 coroutine: `Routine Blink() { co_await WaitSeconds(0.5f); ... }`.
// Nothing runs until a component starts it (Component::StartRoutine), which runs it synchronously up to its
// first wait. A routine belongs to its component: it stops when the component is destroyed or its object is
// deactivated. Main thread only.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Coro = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Coro coro) : coro_(coro) {}
    Routine(Routine&& other) noexcept : coro_(other.coro_) { other.coro_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(coro_); }
    Coro Release() {
        Coro c = coro_;
        coro_ = nullptr;
        return c;
    }

    // `co_await Child()` runs the child under the same owner and resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Coro coro_;
};

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return !child.Valid(); }
    bool await_suspend(Coro parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

// Refers to a started routine. Copyable; empty when default-made.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    bool Valid() const { return state_ != nullptr; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

    // `co_await handle` waits until that routine has finished or been stopped.
    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Coro waiter);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables for the waits the game uses.
// Constructors rather than aggregates, so `WaitSeconds(x)` builds with clang as it does with GCC.
struct WaitSeconds {  // game time: scaled, frozen at time scale 0
    constexpr WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro coro) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds {  // unscaled real time
    constexpr WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro coro) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro coro) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {  // after every LateUpdate of the current frame
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Coro coro) const;
    void await_resume() const noexcept {}
};
// Checked once per frame, from the next frame on.
//
// GCC 12 mishandles temporaries inside a co_await expression that are aggregates or lambdas holding
// non-trivial captures: it copies them bitwise and destroys both copies. Awaitables here are therefore
// classes with constructors, and a condition given as a temporary must be trivially copyable (capture by
// reference or `this`); a lambda that captures by value goes in a named variable first:
//   auto loaded = [request] { return request->IsDone(); };
//   co_await WaitUntil(loaded);
class WaitUntil {
public:
    template <class F>
        requires(std::is_lvalue_reference_v<F> || std::is_trivially_copyable_v<std::remove_cvref_t<F>>)
    explicit WaitUntil(F&& condition) : condition_(std::forward<F>(condition)) {}
    // For functions that build the awaitable outside a coroutine body (the bug above does not apply there).
    static WaitUntil FromFunction(std::function<bool()> condition) { return WaitUntil(Unchecked{}, std::move(condition)); }

    bool await_ready() const { return condition_(); }
    void await_suspend(Routine::Coro coro);
    void await_resume() const noexcept {}

private:
    struct Unchecked {};
    WaitUntil(Unchecked, std::function<bool()> condition) : condition_(std::move(condition)) {}
    std::function<bool()> condition_;
};

// The per-frame driver of every routine; owned by the World.
class RoutineScheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(const Component* owner);

    void RunFramePass();  // after Update: frame, time and condition waits
    void RunEndOfFramePass();
    void Clear();         // destroys every routine without running it further
    size_t LiveCount() const;
    static long long CurrentPass() { return pass_; }

private:
    friend struct Routine::ChildAwaiter;

    // Starts a child routine for `parent` (which must be running) and runs it up to its first wait.
    std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine child);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool Due(const RoutineState& state, bool endOfFrame) const;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    static inline long long pass_ = 0;
};

}  // namespace engine
