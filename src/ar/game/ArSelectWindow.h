#pragma once

#include "src/shell/windows/BaseWindow.h"

namespace game {

// The AR mode's choice (window ArSelect): the single-player balloon hunt, the multi-player game with nearby
// phones where the platform offers it, or back to the home screen on its match tab. No entry or exit
// animation, no bus listener, and the device's back key does nothing here. Layout parts: "singleBtn",
// "multiBtn", "backBtn". Main thread only.
class ArSelectWindow : public BaseWindow {
public:
    static constexpr int kSingleMode = 6;
    static constexpr int kMultiMode = 7;

    void Awake() override;

    void OnClickSingle();
    void OnClickMulti();
    void OnClickBack();
};

}  // namespace game
