#pragma once

#include "src/shell/BaseWindow.h"

namespace game {

// The mail inbox (window Email). So far the frame the lobby bar opens: it fades in, takes input once
// entered, and closes (kept cached) by its close button ("btnClose") or the back key. Main thread.
class EmailWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void Awake() override;
    void OnClickClose();

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;
};

}  // namespace game
