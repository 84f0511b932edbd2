#pragma once

#include "src/shell/dialogs/OneButtonDialog.h"

namespace game {

// The one-button unlock notice (window TipsSingleUnlock). Its message and button texts are fixed in its
// template; SetTipInfo only stores what it is given. Template parts: "Bg", "Bg/Button".
class TipsSingleUnlockWindow : public OneButtonDialog {};

}  // namespace game
