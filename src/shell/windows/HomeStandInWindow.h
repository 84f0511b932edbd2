#pragma once

#include "src/shell/windows/FadingWindow.h"

namespace game {

// A full-screen window that stands in for the home screen: its opener closed the top bar and the home screen
// first. Its leave button and the back key (while it takes input) close it, kept cached, and bring both back
// on the Match page, once per showing. Derived windows that override a step call this one's. Main thread.
class HomeStandInWindow : public FadingWindow {
public:
    void Awake() override;
    void Leave();

protected:
    // `leavePath`: the leave button under the window's root.
    HomeStandInWindow(const char* leavePath, float enterSeconds, float exitSeconds)
        : FadingWindow(enterSeconds, exitSeconds), leavePath_(leavePath) {}

    void OnEnter() override;
    void OnBack() override;

private:
    const char* leavePath_;
    bool leaving_ = false;
};

}  // namespace game
