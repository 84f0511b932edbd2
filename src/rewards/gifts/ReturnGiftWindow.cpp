/*
 * Turns the base class's OnClosed hook into a bus message without a payload.
 */
#include "src/rewards/gifts/ReturnGiftWindow.h"

#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void ReturnGiftWindow::OnClosed() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReturnGiftWindowClose);
}

}  // namespace game
