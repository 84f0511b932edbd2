/*
 * Keeps a table of step tasks by name and passes start, pause, resume and stop on to the task
 * found there. AddTask puts a task in, already started if asked, and only Remove takes one out, so
 * a stopped task can still be found and started by name.
 */
#include "src/shell/util/StepTaskManager.h"

#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {
[[maybe_unused]] const bool kStepTaskManagerRegistered = (GameSingletons::OnReset([] { StepTaskManager::taskId = 1; }), true);
}

void StepTaskManager::Awake() { instance_ = this; }

void StepTaskManager::OnDestroy() {
    // Its routines die with it; the tasks must not look as if they still ran.
    for (auto& [name, task] : dic) task->Stop();
    // Cleared only while it still points here, so destroying an older manager leaves a newer one
    // in place.
    if (instance_.Get() == this) instance_.Reset();
}

std::string StepTaskManager::AddTask(WaitingStep c, StepTask::FinishCallback cb, bool autoStart) {
    std::shared_ptr<StepTask> task = StepTask::Make(std::move(c), std::move(cb));
    if (autoStart) task->Start();
    return AddTask(task);
}

std::string StepTaskManager::AddTask(const std::shared_ptr<StepTask>& task) {
    dic.emplace(task->Name, task);
    return task->Name;
}

std::shared_ptr<StepTask> StepTaskManager::Find(const std::string& n) const {
    auto it = dic.find(n);
    return it == dic.end() ? nullptr : it->second;
}

void StepTaskManager::StartTask(const std::string& n) {
    if (auto task = Find(n)) task->Start();
}

void StepTaskManager::Pause(const std::string& n) {
    if (auto task = Find(n)) task->Pause();
}

void StepTaskManager::Resume(const std::string& n) {
    if (auto task = Find(n)) task->Resume();
}

void StepTaskManager::Stop(const std::string& n) {
    if (auto task = Find(n)) task->Stop();
}

void StepTaskManager::Remove(const std::string& n) {
    auto it = dic.find(n);
    if (it == dic.end()) return;
    // Moved out before the erase, so the task outlives its entry and Stop runs with the name
    // already gone.
    std::shared_ptr<StepTask> task = std::move(it->second);
    dic.erase(it);
    task->Stop();
}

}  // namespace game
