/*
 * Books one granted reward in the player's data and starts its display, choosing between coins,
 * cash and everything else by item id. Coins and cash end in the AddCurrency pop-up, while other
 * ids go to the GetItem window and the item table.
 */
#include "src/rewards/mystery/MysteryGrant.h"

#include "src/data/cache/RewardData.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

void MysteryGrant(const MysteryGetRewardItem& got, bool balances) {
    using Show = ServerBalances::Show;
    UserData& user = UserData::GetInstance();
    if (got.item_id == RewardData::kCoin) {
        user.SetCoin(user.GetCoin() + got.count, false);
        if (balances) got.balances.Apply("MysteryGrant", Show::Skip, Show::Now);
        AddCurrencyWindow::Open(CurrencyAnimType::Coin, got.count);
        return;
    }
    if (got.item_id == RewardData::kCash) {
        // The reply's cash already includes the grant, so adding the count as well would count it
        // twice; only a claim adds locally, as 50 + 20 = 70.
        if (balances) {
            got.balances.Apply("MysteryGrant", Show::Skip, Show::Later);
        } else {
            user.SetCash(user.GetCash() + got.count, false);
        }
        AddCurrencyWindow::Open(CurrencyAnimType::Cash, got.count);
        return;
    }
    if (balances) got.balances.Apply("MysteryGrant", Show::Now, Show::Now, ServerBalances::Order::CashFirst);
    const RewardData reward(got.item_id, got.count);
    if (UIManager* ui = UIManager::Instance()) {
        // The reward is captured by value, so the callback doesn't depend on this call's locals.
        ui->Show(UIWindowName::GetItem, false, [reward](BaseWindow* window) {
            if (auto* item = dynamic_cast<GetItemWindow*>(window)) item->reward = reward;
        });
    }
    GameData& game = GameData::GetInstance();
    game.AddItem(got.item_id, got.count, true);
    game.RefreshAndUpdateItemTable();
}

}  // namespace game
