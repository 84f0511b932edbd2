/*
 * Runs coroutines step by step on behalf of components. Start and StartChild bind a coroutine to a
 * RoutineState and run it at once up to its first wait, and the awaiters record in that state what
 * it waits for. The frame and end-of-frame passes ask Due which suspended routines may go on and
 * hand those to Resume, which passes an ended or stopped one to Finish. Finish destroys the
 * coroutine frame and wakes the routines that awaited it.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

RoutineState& StateOf(Routine::Coro coro) { return *coro.promise().state; }

// Stamps the wait with the current frame and pass, which Due compares so that a wait is not
// satisfied by the pass it began in.
void BeginWait(Routine::Coro coro, WaitKind kind) {
    RoutineState& s = StateOf(coro);
    s.wait = kind;
    s.waitFrame = Time::FrameCount();
    s.waitPass = RoutineScheduler::CurrentPass();
}

}  // namespace

// The routine ends here (its body is left at the throw); its owner and its other routines go on.
void Routine::promise_type::unhandled_exception() {
    // Returning normally takes the coroutine to its final suspend point, so Resume then sees it as
    // done and finishes it.
    LogCaughtException("a routine step", state ? state->owner.Get() : nullptr);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (coro_) coro_.destroy();
        coro_ = other.coro_;
        other.coro_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (coro_) coro_.destroy();
}

// Returning true leaves the parent suspended; false resumes it immediately, without going through
// the scheduler.
bool Routine::ChildAwaiter::await_suspend(Coro parent) {
    RoutineState& ps = StateOf(parent);
    if (ps.stopped) return true;  // stopped while running: it ends at this suspension, its child never starts
    started = ps.scheduler->StartChild(ps, std::move(child));
    if (!started || started->done) {
        ps.wait = WaitKind::None;
        ps.awaited.reset();
        return false;  // the child ended without waiting: carry on in the same step
    }
    return true;
}

// Also true while the routine is suspended in a wait, not just while a step executes.
bool RoutineHandle::IsRunning() const { return state_ && !state_->done; }

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !target || target->done; }

void RoutineHandle::Awaiter::await_suspend(Routine::Coro waiter) {
    RoutineState& ws = StateOf(waiter);
    BeginWait(waiter, WaitKind::Routine);
    ws.awaited = target;
    // Marks the target as not owned by the waiter, so stopping the waiter leaves the target going.
    ws.awaitedIsChild = false;
    target->waiters.push_back(ws.self);
}

void WaitSeconds::await_suspend(Routine::Coro coro) const {
    BeginWait(coro, WaitKind::GameSeconds);
    // An absolute deadline: 0.5 seconds begun at game time 10 gives 10.5. Due also requires a
    // later frame, so a wait of 0 still skips to the next one.
    StateOf(coro).until = Time::GameTime() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Coro coro) const {
    BeginWait(coro, WaitKind::RealSeconds);
    StateOf(coro).until = Time::RealtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Coro coro) const { BeginWait(coro, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Coro coro) const { BeginWait(coro, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Coro coro) {
    BeginWait(coro, WaitKind::Condition);
    StateOf(coro).condition = std::move(condition_);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("Routine not started: its object \"" + owner.GetGameObject()->Name() + "\" is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->coro = routine.Release();
    // The awaiters reach the state through this pointer, so it must be set before the first
    // Resume.
    state->coro.promise().state = state.get();
    state->owner = Handle<Component>(&owner);
    state->self = state;
    state->scheduler = this;
    routines_.push_back(state);
    owner.TrackRoutine(state);
    Resume(state);
    return RoutineHandle(state);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    Component* owner = parent.owner.Get();
    if (!owner || !child.Valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->coro = child.Release();
    state->coro.promise().state = state.get();
    state->owner = parent.owner;
    state->self = state;
    state->scheduler = this;
    routines_.push_back(state);
    owner->TrackRoutine(state);

    // Recorded before the child's first step, so that if this step stops the parent, Stop can find
    // the child and stop it too.
    parent.wait = WaitKind::Routine;
    parent.waitFrame = Time::FrameCount();
    parent.waitPass = pass_;
    parent.awaited = state;
    parent.awaitedIsChild = true;
    state->waiters.push_back(parent.self);
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->running || state->stopped) return;
    state->wait = WaitKind::None;
    state->condition = nullptr;
    state->awaited.reset();
    // While this is set, Stop only marks the routine, since a coroutine frame must not be
    // destroyed while it executes; the check after the step then finishes it.
    state->running = true;
    state->coro.resume();
    state->running = false;
    if (state->stopped || state->coro.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    // Done alone is not enough to leave: Clear marks a running routine done but keeps its
    // coroutine, which is destroyed here once its step returns.
    if (state->done && !state->coro) return;
    state->done = true;
    if (state->stopped && state->awaitedIsChild && state->awaited) Stop(state->awaited);
    if (state->coro) {
        state->coro.destroy();
        state->coro = nullptr;
    }
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        // Waiters go on at once, in the same pass. A parent still marked running is skipped: its
        // child ended within its first step, and ChildAwaiter lets the parent carry on itself.
        if (waiter && !waiter->done && !waiter->stopped && !waiter->running && waiter->wait == WaitKind::Routine &&
            waiter->awaited == state) {
            Resume(waiter);
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    // Set before the child is stopped: finishing the child walks its waiters, and this flag keeps
    // the parent from being resumed there.
    state->stopped = true;
    if (state->awaitedIsChild && state->awaited) {
        auto child = state->awaited;
        Stop(child);
    }
    if (!state->running) Finish(state);  // a running routine ends when it next suspends
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    if (!owner) return;
    // Iterates over a copy, because stopping a routine can resume its waiters, and these may start
    // routines on the same owner.
    auto tracked = owner->TrackedRoutines();
    for (auto& weak : tracked) {
        if (auto state = weak.lock()) Stop(state);
    }
}

bool RoutineScheduler::Due(const RoutineState& s, bool endOfFrame) const {
    // Pass and frame are both needed. An end-of-frame wait begun in pass 7 is due in pass 8 of the
    // same frame. A NextFrame wait begun between passes 8 and 9 passes this test in pass 9, but is
    // held back until the frame number has grown.
    if (s.waitPass >= pass_) return false;
    if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
    const bool laterFrame = s.waitFrame < Time::FrameCount();
    switch (s.wait) {
        case WaitKind::NextFrame: return laterFrame;
        case WaitKind::GameSeconds: return laterFrame && Time::GameTime() >= s.until;
        case WaitKind::RealSeconds: return laterFrame && Time::RealtimeSinceStartup() >= s.until;
        case WaitKind::Condition: return laterFrame && (!s.condition || s.condition());
        case WaitKind::Routine: return !s.awaited || s.awaited->done;
        case WaitKind::None:
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

static void RunPass(std::vector<std::shared_ptr<RoutineState>>& routines, RoutineScheduler& scheduler,
                    const std::function<bool(const RoutineState&)>& due,
                    const std::function<void(const std::shared_ptr<RoutineState>&)>& resume) {
    // Routines started during the pass are appended beyond this count and wait for the next pass.
    // Indexing and the copied pointer stay valid if the vector reallocates, and finished entries
    // are erased only after the loop so that indices do not shift.
    const size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = routines[i];
        if (s->done || s->running) continue;
        Component* owner = s->owner.Get();
        if (!owner || !owner->GetGameObject()->ActiveInHierarchy()) {
            // An inactive object ends its routines for good; reactivating it does not continue
            // them.
            scheduler.Stop(s);
            continue;
        }
        if (due(*s)) resume(s);
    }
    std::erase_if(routines, [](const auto& s) { return s->done; });
}

void RoutineScheduler::RunFramePass() {
    ++pass_;
    RunPass(routines_, *this, [this](const RoutineState& s) { return Due(s, false); },
            [this](const auto& s) { Resume(s); });
}

void RoutineScheduler::RunEndOfFramePass() {
    ++pass_;
    RunPass(routines_, *this, [this](const RoutineState& s) { return Due(s, true); },
            [this](const auto& s) { Resume(s); });
}

void RoutineScheduler::Clear() {
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) {
        // Dropping the waiters and marking each routine done ensures that nothing is resumed while
        // the frames are destroyed. A routine that is executing keeps its frame until Resume gets
        // control back.
        s->waiters.clear();
        s->stopped = true;
        s->done = true;
        if (s->coro && !s->running) {
            s->coro.destroy();
            s->coro = nullptr;
        }
    }
}

size_t RoutineScheduler::LiveCount() const {
    // Finished routines stay in the list until a pass erases them, so the list's size could be too
    // high.
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
        return !s->done;
    }));
}

}  // namespace engine
