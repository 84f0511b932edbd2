#pragma once

#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// What the single and the batch box opening share as windows: a pop-up with the box music from entry until
// after the close, input off while paused or closing, a 0.3 s fade out, and a home page change
// ("Msg_HomeShowPage") that closes and destroys it at once. Main thread only.
class BoxRevealWindow : public BaseWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    void OnHomeShowPage(const funmsg::Payload& payload);
    // OK: input off, closed with the fade and destroyed, so every opening starts from a fresh window.
    void OnClickOK();

protected:
    BoxRevealWindow();

    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;  // input off, the box music
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;  // the lobby music back
};

}  // namespace game
