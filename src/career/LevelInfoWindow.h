#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/career/TaskRows.h"
#include "src/shell/windows/GatedWindow.h"
#include "src/shell/windows/GrowingPanel.h"

namespace game {

// The pop-up the career map opens for an unlocked level (window LevelInfo): the level's number and its three
// tasks, and the play button that leaves the lobby for the level. `Level` is set by the opener in the show
// callback and holds for that showing only. Layout parts: "Bg" (the panel whose size is animated),
// "Bg/childPanelCanvas" (its content's fade group) with "level", "task1".."task3", "task1Num".."task3Num",
// "playBtn" and "closeBtn". Main thread only.
class LevelInfoWindow : public GatedWindow {
public:
    static constexpr engine::Vector2 kShutSize{981, 200};
    static constexpr engine::Vector2 kOpenSize{981, 1018};

    int Level = 0;

    // Opens the window (loaded at once) for `level`, set before it enters.
    static void ShowLevel(int level);

    void Awake() override;

    void OnClickPlay();
    void OnClickClose();

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    GrowingPanel panel_{kShutSize, kOpenSize};
    engine::Handle<engine::Text> level;
    TaskRows tasks_;
};

}  // namespace game
