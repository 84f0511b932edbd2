/*
 * Books an accepted batch purchase into the player's data, then hands the batch window the values
 * from before it. Apply changes balances and items at once, so the reveal only replays them; with
 * no UIManager the rewards still stand and nothing is shown.
 */
#include "src/rewards/boxes/opening/BatchBoxOpening.h"

#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"
#include "src/shell/windows/UIManager.h"

namespace game {

BatchBoxOpening::ItemOrigin BatchBoxOpening::Apply(const BatchBoxList& data, int64_t& coinBefore) {
    UserData& user = UserData::GetInstance();
    // Read before the reply's balances are applied, because the window counts its coin cards up
    // from this value.
    coinBefore = user.GetCoin();
    data.balances.Apply("BatchBoxOpening", ServerBalances::Show::Now, ServerBalances::Show::Now,
                        ServerBalances::Order::CashFirst);
    GameData& game = GameData::GetInstance();
    ItemOrigin origin;
    for (const BatchBoxReward& box : data.list) {
        for (const BatchBoxOneCard& card : box.reward) {
            // Noted at an id's first card only: with 5 owned and cards of 3 and 2 to come, the
            // origin stays 5.
            if (!origin.contains(card.id)) {
                auto owned = game.OwnItemDic.find(card.id);
                origin[card.id] = owned == game.OwnItemDic.end() ? 0 : owned->second.exp;
            }
            game.AddItem(card.id, card.count, true);
        }
    }
    game.RefreshAndUpdateItemTable();
    return origin;
}

void BatchBoxOpening::ApplyAndReveal(BoxLevel box, const BatchBoxList& data) {
    int64_t coinBefore = 0;
    ItemOrigin origin = Apply(data, coinBefore);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::OpenBatchBox, true, [box, data, coinBefore, origin](BaseWindow* window) {
        if (auto* batch = dynamic_cast<OpenBatchBoxWindow*>(window)) {
            batch->box = box;
            batch->rewardList = data;
            batch->UserCoin = coinBefore;
            batch->itemOrigin = origin;
        }
    });
}

}  // namespace game
