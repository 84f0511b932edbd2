/*
 * Offers two ways to get coins, the shop section through the base class and a rewarded video
 * through video_. The coin tier is read twice: on entering for the label, and again whenever a
 * claim is sent.
 */
#include "src/shop/prompts/GotoCoinShopWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

void GotoCoinShopWindow::Awake() {
    ShopGotoPrompt::Awake();
    engine::GameObject& root = *GetGameObject();
    // Kept as a handle because OnEnter rewrites the label on each entering.
    num_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/videoBtn/num"));
    video_.Bind(*this, root.FindChild("Bg/videoBtn"),
                {kVideoTag, 1,
                 [this] {
                     // The tier of the balance at this moment, resends included.
                     AddCoinNum = DataCache::Instance().GetMyConfig().reward_span;
                     return AddCoinNum;
                 },
                 false,
                 [](const CoinShopData& balances, int amount) {
                     // Stores the coins before the pop-up opens, since the pop-up displays a
                     // balance and never changes one.
                     balances.Apply("GotoCoinShop", ServerBalances::Show::Now, ServerBalances::Show::Skip);
                     // The amount is the one sent with the answered claim, not the figure the
                     // label has shown since entering.
                     AddCurrencyWindow::Open(CurrencyAnimType::Coin, amount);
                     UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
                 }});
}

// Without the bonus data the label keeps its old text and the video is greyed, even when one is
// ready. With it, a tier of 1500 reads "1,500" in a culture that groups by commas.
void GotoCoinShopWindow::OnEnter() {
    ShopGotoPrompt::OnEnter();
    const bool info = DataCache::Instance().bonusData.has_value();
    if (info) {
        if (engine::Text* num = num_.Get())
            num->SetText(engine::NumberFormat::Format("{0:N0}",
                                                      DataCache::Instance().GetMyConfig().reward_span,
                                                      ProjectConst::GetCurrentCulture()));
    }
    video_.Show(info && SDKManager::IsRewardADAvailable(PromptVideo::kPlacement));
}

}  // namespace game
