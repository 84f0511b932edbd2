/*
 * Finds the old balance by subtracting the count from cash already credited: 500 held after
 * winning 20 rolls from 480.
 */
#include "src/rewards/boxes/opening/OpenBoxCashPanel.h"

#include "src/data/player/UserData.h"

namespace game {

void OpenBoxCashPanel::Start() {
    const int64_t end = UserData::GetInstance().GetCash();
    const int64_t start = end - data.count;
    FillCurrency("CASH", start);
    Invoke("roll", kRollDelay, [this, start, end] { RollTotal(start, end, kRollSeconds); });
}

}  // namespace game
