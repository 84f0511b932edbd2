#pragma once

#include "src/shell/FadingWindow.h"

namespace game {

// The matchmaking window (window Match), opened after the home screen and its top bar have closed. The
// opener sets, in the set-up callback, `FreeMatch` (true: no entry fee is charged, a rewarded video paid
// for it) and `isHuntingModel` (matchmaking for the hunting mode). Its "btnClose" gives up and brings the
// home screen back. Main thread.
class MatchWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    MatchWindow() : FadingWindow(kFadeSeconds) {}

    bool FreeMatch = false;
    bool isHuntingModel = false;

    void Awake() override;
    void OnClickClose();

protected:
    void OnBack() override;
};

}  // namespace game
