#pragma once

#include "src/shell/windows/FadingWindow.h"

namespace game {

// A pop-up over the screen that opened it: it fades in and out, and is closed, kept cached, by its close
// button ("btnClose" unless it names another) or, once it has entered, by the back key while it takes
// input. OnClosed runs after every closing, once the window has been parked: the place for the closing
// message its opener waits for, sent when the pop-up is really gone. Main thread.
class PopUpWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.2f;

    void Awake() override;
    void OnClickClose();

protected:
    PopUpWindow() : PopUpWindow(kFadeSeconds, "btnClose") {}
    PopUpWindow(float fadeSeconds, const char* closeButton);

    void OnBack() override;
    void OnDidExit() override;
    virtual void OnClosed() {}

private:
    const char* closeButton_;
};

}  // namespace game
