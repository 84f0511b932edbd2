#include "src/rewards/mystery/MysteryGrant.h"

#include "src/data/GameData.h"
#include "src/data/UserData.h"
#include "src/rewards/RewardData.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/shell/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

void MysteryGrant(const MysteryGetRewardItem& got, bool balances) {
    UserData& user = UserData::GetInstance();
    if (got.item_id == RewardData::kCoin) {
        user.SetCoin(user.GetCoin() + got.count, false);
        if (balances) user.SetCash(got.current_cash, true);
        AddCurrencyWindow::Open(CurrencyAnimType::Coin, got.count);
        return;
    }
    if (got.item_id == RewardData::kCash) {
        user.SetCash(balances ? got.current_cash : user.GetCash() + got.count, false);
        AddCurrencyWindow::Open(CurrencyAnimType::Cash, got.count);
        return;
    }
    if (balances) {
        user.SetCash(got.current_cash, true);
        user.SetCoin(got.current_coin, true);
    }
    const RewardData reward(got.item_id, got.count);
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GetItem, false, [reward](BaseWindow* window) {
            if (auto* item = dynamic_cast<GetItemWindow*>(window)) item->reward = reward;
        });
    }
    GameData& game = GameData::GetInstance();
    game.AddItem(got.item_id, got.count, true);
    game.RefreshAndUpdateItemTable();
}

}  // namespace game
