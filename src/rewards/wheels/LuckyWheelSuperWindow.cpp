/*
 * Sells spins for cash on top of the shared flow in WheelWindow. A tap compares the player's cash
 * with the cached `super_cost`, then either locks the window and asks for a code or sends the
 * player towards the cash shop. Once the reply is accepted the cash is settled, and the later
 * refresh redraws showcase, badge and price through Init.
 */
#include "src/rewards/wheels/LuckyWheelSuperWindow.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

void LuckyWheelSuperWindow::Awake() {
    WheelWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    price_ = Part<engine::Text>(root, "btnSpin/price");
    offObj_ = TemplateChild(root, "offObj");
    off_ = Part<engine::Text>(root, "offObj/off");
    BindButton("btnSuper", [this] { OnClickNormal(); });
}

void LuckyWheelSuperWindow::OnEnter() {
    WheelWindow::OnEnter();
    Init();
}

void LuckyWheelSuperWindow::Init() {
    InitShowcase();
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return;
    if (engine::GameObject* badge = offObj_.Get()) badge->SetActive(wheel->discount);
    // A `super_cost` of 80 reads as 100 - 80, "20% OFF".
    if (engine::Text* off = off_.Get(); off && wheel->discount)
        off->SetText(std::to_string(kFullPrice - wheel->super_cost) + "% OFF");
    if (engine::Text* price = price_.Get())
        price->SetText(engine::NumberFormat::Format("{0:N0}", wheel->super_cost, ProjectConst::GetCurrentCulture()));
}

void LuckyWheelSuperWindow::OnClickSpin() {
    const std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return;
    UserData& user = UserData::GetInstance();
    if (user.GetCash() >= wheel->super_cost) {
        DesignEvent("super_wheel");
        LockForSpin();
        RequestCode();
        return;
    }
    if (!user.NoTipJump2Shop) {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::GotoCashShop);
        return;
    }
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    // The base class listens for this message too: its OnShowShop closes the wheel and opens the
    // home screen on the shop page, so nothing is closed here.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void LuckyWheelSuperWindow::OnClickNormal() { SwitchToOther(); }

// The cash after the spin is the reply's; only a reply without it has the price taken off here, and the
// server is asked for the balances.
void LuckyWheelSuperWindow::OnSpinAccepted() {
    std::optional<LuckyWheelData>& wheel = DataCache::Instance().wheelData;
    if (!wheel) return;
    if (!result().balances.Apply("LuckyWheelSuper", ServerBalances::Show::Skip, ServerBalances::Show::Now)) {
        UserData& user = UserData::GetInstance();
        user.SetCash(user.GetCash() - wheel->super_cost, true);
    }
    // Set back only after the fallback above has read the old price; the next spin counts as full
    // price until spin/info replaces the state.
    wheel->super_cost = kFullPrice;
}

void LuckyWheelSuperWindow::AfterSpinStarted() {
    // Reports the reply's own cost, because OnSpinAccepted has already put `super_cost` back to
    // 100 by now.
    AnalyticsSink::Instance().Resource(
        {ResourceFlow::Sink, "cash", static_cast<float>(result().cost_cash), "cashItem", "luckyWheel"});
}

}  // namespace game
