#pragma once

#include <functional>
#include <string>

namespace game {

// The pause dialog of the shooting HUDs: `content` (a term, translated here) with "Resume" (closes the
// dialog) and "Leave Game", which runs `leave`; opened asynchronously when `async`. The caller guards `leave`
// against its own end. Main thread only.
void ShowLeaveDialog(const std::string& content, bool async, std::function<void()> leave);
// The same with "Do you want to exit game?", opened asynchronously.
void ShowLeaveDialog(std::function<void()> leave);

}  // namespace game
