#pragma once

#include "src/career/MoreArrowWindow.h"

namespace game {

// The offer of more arrows before a loss (window SingleMoreArrow); declined, it opens SingleLose over the HUD.
class SingleMoreArrowWindow : public MoreArrowWindow {
public:
    SingleMoreArrowWindow()
        : MoreArrowWindow({UIWindowName::SingleMoreArrow, true, "single_lose_video", "singlelose"}) {}
};

}  // namespace game
