/*
 * Runs a coroutine by hand, one wait at a time. MoveNext resumes the body up to its next co_yield,
 * which stores the wait as a routine in the promise's `current`, and TakeCurrent hands that
 * routine to the holder. Copies share one frame, so advancing one advances them all.
 */
#include "src/shell/util/WaitingStep.h"

#include <exception>
#include <functional>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

// These overloads wrap a plain wait in a routine, so `current` needs only one type.
engine::Routine Wait(engine::NextFrame wait) { co_await wait; }
engine::Routine Wait(engine::WaitSeconds wait) { co_await wait; }
engine::Routine Wait(engine::WaitRealSeconds wait) { co_await wait; }

}  // namespace

// Sole owner of the handle; a copy would destroy the same coroutine twice.
struct WaitingStep::Frame {
    Coro coro;
    explicit Frame(Coro c) : coro(c) {}
    ~Frame() {
        if (coro) coro.destroy();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
};

WaitingStep WaitingStep::promise_type::get_return_object() { return WaitingStep(Coro::from_promise(*this)); }

std::suspend_always WaitingStep::promise_type::yield_value(engine::Routine wait) {
    current = std::move(wait);
    return {};
}

std::suspend_always WaitingStep::promise_type::yield_value(engine::NextFrame wait) {
    current = Wait(wait);
    return {};
}

std::suspend_always WaitingStep::promise_type::yield_value(engine::WaitSeconds wait) {
    current = Wait(wait);
    return {};
}

std::suspend_always WaitingStep::promise_type::yield_value(engine::WaitRealSeconds wait) {
    current = Wait(wait);
    return {};
}

void WaitingStep::promise_type::unhandled_exception() {
    current = engine::Routine();
    try {
        // Rethrown to learn its type. Returning normally afterwards takes the coroutine to its
        // final suspend, so Done answers true.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Waiting step ended by an exception: ") + e.what());
    } catch (...) {
        engine::Log::Error("Waiting step ended by an unknown exception");
    }
}

WaitingStep::WaitingStep(Coro coro) : frame_(std::make_shared<Frame>(coro)) {}

bool WaitingStep::Done() const { return !frame_ || frame_->coro.done(); }

bool WaitingStep::MoveNext() {
    // Resuming a finished coroutine is undefined behaviour.
    if (Done()) return false;
    // Clears a wait nobody took, so it cannot be mistaken for a new one if the body now ends.
    frame_->coro.promise().current = engine::Routine();
    frame_->coro.resume();
    return !frame_->coro.done();
}

engine::Routine WaitingStep::TakeCurrent() {
    if (!frame_) return engine::Routine();
    return std::move(frame_->coro.promise().current);
}

size_t WaitingStep::HashCode() const {
    return std::hash<const void*>{}(frame_ ? frame_->coro.address() : nullptr);
}

}  // namespace game
