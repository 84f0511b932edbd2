/*
 * Switches between the daily and the bonus tab and, after closing, carries on the start-up chain.
 * Awake collects each tab's parts by name, Start attaches the toggle listeners, and OnEnter picks
 * the tab to open on. Show is the one place where a tab's labels and panel change, whether a tap
 * or Init asked for it. OnDidExit reads autoJump to decide whether anything follows.
 */
#include "src/rewards/gifts/AllBonusWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

AllBonusWindow::AllBonusWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void AllBonusWindow::Awake() {
    FadingWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    // Both tabs are laid out alike, so the prefix gives all four parts: "daily" leads to
    // "dailyToggle", "dailyToggle/onTxt", "dailyToggle/offTxt" and "dailyPanel".
    auto bind = [&root](Tab& tab, const std::string& name) {
        tab.toggle = engine::Handle<engine::Toggle>(Part<engine::Toggle>(root, (name + "Toggle").c_str()));
        tab.onTxt = engine::Handle<engine::GameObject>(TemplateChild(root, name + "Toggle/onTxt"));
        tab.offTxt = engine::Handle<engine::GameObject>(TemplateChild(root, name + "Toggle/offTxt"));
        tab.panel = engine::Handle<engine::GameObject>(TemplateChild(root, name + "Panel"));
    };
    bind(bonus_, "bonus");
    bind(daily_, "daily");
    // One tab is on at a time: switching one on switches the other off, and the one on stays on when tapped.
    if (auto* group = root.GetComponent<engine::ToggleGroup>()) {
        for (Tab* tab : {&daily_, &bonus_})
            if (engine::Toggle* t = tab->toggle.Get()) t->SetGroup(group);
    }
    BindButton("btnClose", [this] { OnClickClose(); });
}

void AllBonusWindow::Start() {
    FadingWindow::Start();
    if (engine::Toggle* t = bonus_.toggle.Get()) t->OnValueChanged().AddListener([this](bool on) { OnBonusChange(on); });
    if (engine::Toggle* t = daily_.toggle.Get()) t->OnValueChanged().AddListener([this](bool on) { OnDailyChange(on); });
}

void AllBonusWindow::OnEnter() {
    FadingWindow::OnEnter();
    Init();
}

void AllBonusWindow::Init() {
    const bool daily = UserData::GetInstance().dailyRewardReceive;
    // The toggles are set silently and both handlers are then called by hand. A toggle that
    // already has the wanted value would report no change, and its labels and panel would keep the
    // template's state.
    if (engine::Toggle* t = daily_.toggle.Get()) t->SetIsOnWithoutNotify(daily);
    if (engine::Toggle* t = bonus_.toggle.Get()) t->SetIsOnWithoutNotify(!daily);
    OnBonusChange(!daily);
    OnDailyChange(daily);
}

void AllBonusWindow::Show(const Tab& tab, bool on) {
    if (engine::GameObject* o = tab.onTxt.Get()) o->SetActive(on);
    if (engine::GameObject* o = tab.offTxt.Get()) o->SetActive(!on);
    if (engine::GameObject* o = tab.panel.Get()) o->SetActive(on);
}

void AllBonusWindow::OnBonusChange(bool on) { Show(bonus_, on); }
void AllBonusWindow::OnDailyChange(bool on) { Show(daily_, on); }

void AllBonusWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::AllBonus, true, true);
}

void AllBonusWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void AllBonusWindow::OnDidExit() {
    FadingWindow::OnDidExit();
    // Closing a window that was not opened by the chain ends here.
    if (!autoJump) return;
    autoJump = false;
    engine::Log::Info("GIFT:应该跳转！！！！");
    // The first condition that holds takes the step alone. When a special offer is due but the
    // player is not logged in, the method returns without trying the random gift or the
    // interstitial.
    if (UserData::GetInstance().shouldPopSpecial()) {
        engine::Log::Info("GIFT:应该弹出！！！！");
        if (!HttpNetWork::isLogin) return;
        engine::Log::Info("GIFT:请求信息！！！！");
        // Set before the message is sent, so whatever reacts to the message already finds the flag
        // on.
        Lobby::requestHot = true;
        ShowWaiting();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHotInfo);
    } else if (DataCache::Instance().day_active) {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::RandomGift);
    } else if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath)) {
        InterstitialController::Show();
    }
}

}  // namespace game
