#pragma once

#include "src/shell/PopUpWindow.h"

namespace game {

// The gift of the push notification that opened the app (window ReturnGift), claimed with the one-use code
// its opener stored in `HttpNetWork.vertificationCode`. "Msg_ReturnGiftWindowClose" follows every closing.
// Main thread.
class ReturnGiftWindow : public PopUpWindow {
protected:
    void OnClosed() override;
};

}  // namespace game
