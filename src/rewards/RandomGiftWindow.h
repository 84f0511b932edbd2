#pragma once

#include "src/shell/PopUpWindow.h"

namespace game {

// The random lucky-box offer (window RandomGift), on offer while `DataCache.day_active` is set. Main thread.
class RandomGiftWindow : public PopUpWindow {};

}  // namespace game
