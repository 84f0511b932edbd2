#pragma once

#include "src/shell/PopUpWindow.h"

namespace game {

// The not-enough-coins pop-up (window GotoCoinShop), opened over the screen whose price the player cannot
// pay. Main thread.
class GotoCoinShopWindow : public PopUpWindow {};

}  // namespace game
