#pragma once

#include "src/shell/dialogs/TipsDoubleButtonWindow.h"

namespace game {

// The mystery shop's own two-button dialog (window MysteryTipsDoubleButton): the career bonus tab offers its
// purchase in it. It behaves as the common two-button dialog does (texts from SetTipInfo, the panel "Bg"
// scaling in over 0.3 s while it fades in, a 0.5 s fade-out, the back key as the left button, the chosen
// action run once after the exit), under a name of its own so that it never takes the place of a common
// dialog that is showing. Template parts: those of TipsDoubleButtonWindow. Main thread.
class MysteryTipsDoubleButtonWindow : public TipsDoubleButtonWindow {};

}  // namespace game
