#pragma once

#include "src/shell/windows/FadingWindow.h"

namespace game {

// A pop-up over the screen that opened it: it fades in and out, and is closed by its "btnClose" button or,
// once it has entered, by the back key. OnClosed runs after every closing, once the window has been parked:
// the place for the closing message its opener waits for, sent when the pop-up is really gone. Main thread.
class PopUpWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void Awake() override;
    void OnClickClose();

protected:
    PopUpWindow();

    void OnBack() override;
    void OnDidExit() override;
    virtual void OnClosed() {}
};

}  // namespace game
