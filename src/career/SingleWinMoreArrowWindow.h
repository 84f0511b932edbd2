#pragma once

#include "src/career/MoreArrowWindow.h"

namespace game {

// The offer of more arrows after a win with fewer than three stars (window SingleWinMoreArrow); declined, it
// closes the HUD, counts the result and opens SingleWin.
class SingleWinMoreArrowWindow : public MoreArrowWindow {
public:
    SingleWinMoreArrowWindow()
        : MoreArrowWindow({UIWindowName::SingleWinMoreArrow, false, "single_no3_video", "singlewin"}) {}
};

}  // namespace game
