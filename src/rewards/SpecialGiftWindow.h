#pragma once

#include <optional>

#include "src/rewards/SpecialDataList.h"
#include "src/shell/PopUpWindow.h"

namespace game {

// The special-offer window, under three names by the offer's picture frame (windows SpecialGift, GeneralGift,
// HalloweenGift). The opener sets `sData`, the offer shown, in the set-up callback. Main thread.
class SpecialGiftWindow : public PopUpWindow {
public:
    std::optional<SpecialData> sData;
};

}  // namespace game
