#pragma once

#include <functional>
#include <string>

#include "src/shell/windows/UIWindowName.h"

namespace game {

// How the AR games take the screen from the lobby and hand it back. Main thread only.
namespace ArModeSwitch {

// Into an AR game: `mode` into GameShare.CurMode, "CLOSE_MENU", the controller `controller` made under the
// scene root (world pose kept), every window closed unanimated and destroyed, `window` shown, then the
// design event `event`. A controller without a resource changes nothing (logged): false.
bool Enter(int mode, const std::string& controller, UIWindowName window, const std::string& event);

// Out of an AR game whose window `window` has stopped its own timed steps: "CLOSE_ONEVSONE", the lobby
// controller made under the scene root, `window` closed (animated, destroyed), then `showNext`.
void Leave(UIWindowName window, const std::function<void()>& showNext);

// The lobby as the single-player game and the choice window leave it for: Bg, Top and Home on its match tab.
void ShowHomeOnMatch();

// TipsSingleButton with the translated `term` and "OK"; the button runs `then` (none: it only closes).
void Notice(const char* term, std::function<void()> then = nullptr);

}  // namespace ArModeSwitch

}  // namespace game
