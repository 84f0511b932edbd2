#include "src/shop/prompts/CashNotEnoughWindow.h"

#include "engine/core/GameObject.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

void CashNotEnoughWindow::Awake() {
    ShopPrompt::Awake();
    video_.Bind(*this, GetGameObject()->FindChild("Bg/videoBtn"),
                {kVideoTag, 2, nullptr, true, [this](const CoinShopData& balances, int) {
                     balances.Apply("CashNotEnough", ServerBalances::Show::Skip, ServerBalances::Show::Later);
                     OnClickClose();
                     AddCurrencyWindow::Open(CurrencyAnimType::Cash, kPopUpAmount);
                 }});
}

void CashNotEnoughWindow::OnEnter() {
    ShopPrompt::OnEnter();
    video_.Show(SDKManager::IsRewardADAvailable(PromptVideo::kPlacement));
}

}  // namespace game
