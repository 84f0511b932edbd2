#pragma once

#include <functional>

namespace game {

// The pause dialog of the shooting HUDs: the term `question` with "Resume" (closes the dialog) and "Leave
// Game", which runs `leave`, all translated. The caller guards `leave` against its own end. Main thread only.
void ShowLeaveDialog(std::function<void()> leave, const char* question = "Do you want to exit game?");

}  // namespace game
