#include "src/shop/purchase/PurchaseRestoreWindow.h"

#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void PurchaseRestoreWindow::OnClosed() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RestoreClose);
}

}  // namespace game
