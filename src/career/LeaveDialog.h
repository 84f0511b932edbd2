#pragma once

#include <functional>

namespace game {

// The pause dialog of the shooting HUDs: "Do you want to exit game?" with "Resume" (closes the dialog) and
// "Leave Game", which runs `leave`. The caller guards `leave` against its own end. Main thread only.
void ShowLeaveDialog(std::function<void()> leave);

}  // namespace game
