/*
 * Runs one step as a routine on the manager: Make numbers and builds the task, Start launches Run,
 * and Run advances the step wait by wait until it ends or Stop clears the running flag.
 */
#include "src/shell/util/StepTask.h"

#include "engine/core/Log.h"
#include "src/shell/util/StepTaskManager.h"

namespace game {

std::shared_ptr<StepTask> StepTask::Make(WaitingStep c, FinishCallback cb) {
    std::shared_ptr<StepTask> task(new StepTask(StepTaskManager::taskId++, std::move(c), std::move(cb)));
    engine::Log::Info(task->Name);
    return task;
}

// Name is declared before step_, so it reads the hash code before the step is moved away.
StepTask::StepTask(int id, WaitingStep step, FinishCallback cb)
    : ID(id),
      Name(std::to_string(step.HashCode()) + " id:" + std::to_string(id)),
      step_(std::move(step)),
      finishCallback_(std::move(cb)) {}

void StepTask::Start() {
    if (running_) return;  // a second runner would advance the same step twice
    StepTaskManager* manager = StepTaskManager::Instance();
    if (!manager) {
        engine::Log::Error("StepTask " + Name + ": no StepTaskManager in the scene; the task cannot start");
        return;
    }
    running_ = true;
    // The routine holds a shared pointer to the task, so the task outlives its other owners while
    // running.
    runner_ = manager->StartRoutine(Run(shared_from_this()));
}

void StepTask::Stop() {
    paused_ = false;
    running_ = false;
    if (StepTaskManager* manager = StepTaskManager::Instance(); manager && runner_.IsRunning()) {
        manager->StopRoutine(runner_);
    }
    runner_ = engine::RoutineHandle();
}

engine::Routine StepTask::Run(std::shared_ptr<StepTask> self) {
    while (self->running_) {
        if (self->paused_) {
            co_await engine::NextFrame{};
            continue;
        }
        if (!self->step_.MoveNext()) {
            // The state is reset before the callback, which therefore sees a stopped task and may
            // call Start.
            self->paused_ = false;
            self->running_ = false;
            self->runner_ = engine::RoutineHandle();
            if (self->finishCallback_) self->finishCallback_(true);
            co_return;
        }
        engine::Routine wait = self->step_.TakeCurrent();
        co_await std::move(wait);
    }
}

}  // namespace game
