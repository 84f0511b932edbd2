/*
 * Stores the server's current week under a per-user settings key on entering, and broadcasts
 * Msg_LadderClose on closing.
 */
#include "src/challenge/LadderCheckOutWindow.h"

#include "engine/core/Settings.h"
#include "src/data/DataCache.h"
#include "src/data/UserData.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void LadderCheckOutWindow::OnEnter() {
    PopUpWindow::OnEnter();
    const DataCache& cache = DataCache::Instance();
    // Without a week nothing is written, so a value stored for an earlier week stays as it is.
    if (!cache.current_week) {
        engine::Log::Warning(
            "LadderCheckOut: no current week from the server; the week is not marked as seen");
        return;
    }
    engine::Settings::Instance().SetString(WeekKey(UserData::GetInstance().user_id), *cache.current_week);
}

void LadderCheckOutWindow::OnClosed() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LadderClose);
}

}  // namespace game
