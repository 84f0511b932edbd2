#pragma once

#include "src/shell/PopUpWindow.h"

namespace game {

// The restore of store purchases the server has not verified yet (window PurchaseRestore), opened while the
// purchase journal holds entries. "Msg_RestoreClose" follows every closing. Main thread.
class PurchaseRestoreWindow : public PopUpWindow {
protected:
    void OnClosed() override;
};

}  // namespace game
