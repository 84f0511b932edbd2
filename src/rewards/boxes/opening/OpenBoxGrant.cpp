/*
 * Credits a granted reward to the local player data and then opens the reveal. The two Apply
 * overloads differ in where the cash comes from and share the coin and card steps. Apply has to
 * come before Reveal, because the reveal panels read the new balances and subtract the count to
 * find the old ones.
 */
#include "src/rewards/boxes/opening/OpenBoxGrant.h"

#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void OpenBoxGrant::Apply(const OpenBoxReward& reward) {
    UserData& user = UserData::GetInstance();
    user.SetCash(user.GetCash() + reward.cash, true);
    AddCoinsAndCards(reward);
}

void OpenBoxGrant::Apply(const OpenBoxReward& reward, const ServerBalances& paid) {
    // The reward's own cash is not added here; the cash comes from `paid`, while coins and cards
    // are still added from the reward.
    paid.Apply("OpenBoxGrant", ServerBalances::Show::Skip, ServerBalances::Show::Now);
    AddCoinsAndCards(reward);
}

void OpenBoxGrant::AddCoinsAndCards(const OpenBoxReward& reward) {
    UserData& user = UserData::GetInstance();
    user.SetCoin(user.GetCoin() + reward.coin, true);
    GameData& game = GameData::GetInstance();
    for (const OpenBoxOneCard& card : reward.cards) game.AddItem(card.id, card.count, true);
    // Called once after the loop, so a reward of many cards does not refresh the table for each
    // one.
    game.RefreshAndUpdateItemTable();
}

void OpenBoxGrant::Reveal(BoxLevel box, const OpenBoxReward& reward) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Box and reward are captured by value, so the callback does not depend on the caller's reward
    // still existing.
    ui->Show(UIWindowName::OpenBox, true, [box, reward](BaseWindow* window) {
        if (auto* open = dynamic_cast<OpenBoxWindow*>(window)) {
            open->box = box;
            open->rewardData = reward;
        }
    });
}

void OpenBoxGrant::ApplyAndReveal(BoxLevel box, const OpenBoxReward& reward) {
    Apply(reward);
    Reveal(box, reward);
}

void OpenBoxGrant::ApplyAndReveal(BoxLevel box, const OpenBoxReward& reward, const ServerBalances& paid) {
    Apply(reward, paid);
    Reveal(box, reward);
}

}  // namespace game
