#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "src/shell/util/WaitingStep.h"

namespace game {

// A named, pausable run of one waiting step under the StepTaskManager. Its runner advances the step one wait
// at a time and, while paused, holds it between two waits, checking once a frame. When the step ends the
// task stops and calls the finish callback once with true; a stopped task calls nothing. Main thread only.
class StepTask : public std::enable_shared_from_this<StepTask> {
public:
    using FinishCallback = std::function<void(bool)>;

    // Takes the manager's next number and logs the name.
    static std::shared_ptr<StepTask> Make(WaitingStep c, FinishCallback cb);

    const int ID;
    const std::string Name;  // the step's hash code in decimal, " id:", ID

    bool Paused() const { return paused_; }
    bool Running() const { return running_; }

    // Starts the runner on the manager (logged and refused without one); a running task goes on as it is.
    void Start();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    // Ends the runner where it is; Start later continues the step after the wait it was in.
    void Stop();

private:
    StepTask(int id, WaitingStep step, FinishCallback cb);
    static engine::Routine Run(std::shared_ptr<StepTask> self);

    WaitingStep step_;
    FinishCallback finishCallback_;
    engine::RoutineHandle runner_;
    bool paused_ = false;
    bool running_ = false;
};

}  // namespace game
