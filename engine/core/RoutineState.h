#pragma once

// Scheduler bookkeeping of started routines: for the engine's own routine code only (Routine.cpp), not for
// game code, which holds RoutineHandles.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Routine };

// Scheduler bookkeeping of one started routine. Owned by shared_ptr from the scheduler and from handles.
struct RoutineState {
    Routine::Coro coro;
    Handle<Component> owner;
    WaitKind wait = WaitKind::None;
    double until = 0;         // GameSeconds/RealSeconds: resume when that clock reaches this
    long long waitFrame = 0;  // frame in which the wait began; frame waits resume in a later frame
    long long waitPass = 0;   // scheduler pass in which the wait began; never resumed in that same pass
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;                 // WaitKind::Routine
    bool awaitedIsChild = false;                           // stopping this one stops the awaited child
    std::vector<std::weak_ptr<RoutineState>> waiters;      // resumed when this one ends
    std::weak_ptr<RoutineState> self;
    RoutineScheduler* scheduler = nullptr;
    bool running = false;
    bool done = false;     // finished or stopped
    bool stopped = false;  // stopped before finishing
};

}  // namespace engine
