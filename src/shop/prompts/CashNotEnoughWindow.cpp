/*
 * Offers a video for cash and, once granted, swaps this prompt for the reward pop-up. Awake binds
 * the claim once, while OnEnter asks again on each entering whether a video is ready.
 */
#include "src/shop/prompts/CashNotEnoughWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

void CashNotEnoughWindow::Awake() {
    ShopPrompt::Awake();
    // The amount the video's pop-up reads, shown on the offer itself.
    if (engine::Text* num = Part<engine::Text>(*GetGameObject(), "Bg/videoBtn/num"))
        num->SetText("+" + std::to_string(kPopUpAmount));
    // Type 2 with no amount function sends 0 coins; the callback ignores the amount and uses the
    // fixed pop-up figure instead.
    video_.Bind(*this, GetGameObject()->FindChild("Bg/videoBtn"),
                {kVideoTag, 2, nullptr, true, [this](const CoinShopData& balances, int) {
                     // The balance goes in first because the pop-up opened below only displays it.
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
