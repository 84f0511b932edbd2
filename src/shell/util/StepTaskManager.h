#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "src/shell/util/StepTask.h"

namespace game {

// Developer tool: runs named, pausable waiting steps (StepTask) as its own routines. Nothing in the game
// places it; a developer puts one on a scene object. Actions on a name not in the table do nothing. Main
// thread only.
class StepTaskManager : public engine::Component {
public:
    // The manager whose object was created last; null before any and after it is destroyed.
    static StepTaskManager* Instance() { return instance_.Get(); }
    static inline int taskId = 1;  // the next task's number; only grows

    // Makes a task for `c`, starts it at once when `autoStart` is set, adds it and answers its name.
    std::string AddTask(WaitingStep c, StepTask::FinishCallback cb, bool autoStart);
    // Adds the task under its name unless the name is taken (the table then keeps the old task).
    std::string AddTask(const std::shared_ptr<StepTask>& task);

    void StartTask(const std::string& n);
    void Pause(const std::string& n);
    void Resume(const std::string& n);
    void Stop(const std::string& n);
    void Remove(const std::string& n);  // stops the task and takes it out of the table

    std::shared_ptr<StepTask> Find(const std::string& n) const;  // null when not in the table

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<StepTaskManager> instance_;
    std::map<std::string, std::shared_ptr<StepTask>> dic;
};

}  // namespace game
