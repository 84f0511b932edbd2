#pragma once

#include "src/shell/BaseWindow.h"

namespace game {

// The hunting HUD (window HuntingGame), opened by the match controller at the end of its opening sweep. For
// now it only makes itself the match's HUD when it enters; clock, wind, scores and aiming come with the HUD
// itself.
class HuntingGameWindow : public BaseWindow {
protected:
    void OnEnter() override;
};

}  // namespace game
