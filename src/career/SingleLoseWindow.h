#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/career/TaskRows.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The result of a lost career level (window SingleLose): the score reached and the level's tasks, a replay
// or the way back to the map. Opened by the career controller after it closed the HUD, or by the lose-side
// offer of more arrows with the HUD still open below. Layout parts: "Bg" with "score", "task1".."task3",
// "task1Num".."task3Num", "menuBtn" and "retryBtn". Main thread only.
class SingleLoseWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    SingleLoseWindow() : FadeInOutWindow(kFadeSeconds) {}

    void Awake() override;

    void OnClickMenu();
    void OnClickRetry();

protected:
    void OnEnter() override;
    void OnBack() override;

private:
    engine::Handle<engine::Text> score;
    TaskRows tasks_;
};

}  // namespace game
