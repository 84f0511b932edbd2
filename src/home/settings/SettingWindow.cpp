/*
 * Runs the settings pop-up as a thin layer over shared services: the sound state lives in
 * SoundManager and the login state in the social managers, and OnEnter reads both afresh. Awake
 * resolves the parts and binds the buttons, Start attaches the switch handlers, and OnEnter lays
 * out the controls and copies the sound state into the switches. From there a tap runs one
 * handler, which calls a service, opens another window or sends a bus message.
 */
#include "src/home/settings/SettingWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/LinkOpener.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/FacebookConnect.h"
#include "src/platform/social/WechatManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/lists/SwapToggle.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kShareTitle = "Become an archer now!";
constexpr const char* kShareDesc = "Your friends invite you to play Varnholt!";

// The click of a switch; the sound service plays it only while effects are on.
void Click() {
    if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayEffect("all", 1, false);
}

}  // namespace

void SettingWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    // Paths given to this helper are relative to the panel: "log" resolves to "Bg/childPanel/log".
    const auto object = [&root](const char* path) {
        return engine::Handle<engine::GameObject>(TemplateChild(root, std::string("Bg/childPanel/") + path));
    };
    panel_.Bind(root, "Bg/childPanel");
    lobbyToggle = engine::Handle<SwapToggle>(Part<SwapToggle>(root, "Bg/childPanel/lobbyToggle"));
    ingameToggle = engine::Handle<SwapToggle>(Part<SwapToggle>(root, "Bg/childPanel/ingameToggle"));
    soundToggle = engine::Handle<SwapToggle>(Part<SwapToggle>(root, "Bg/childPanel/soundToggle"));
    version = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/childPanel/version"));
    log = object("log");
    FBshare = object("FBshare");
    Normalshare = object("Normalshare");
    wechatLog = object("wechatLog");
    Wechatshare = object("Wechatshare");
    btnCDKey = object("btnCDKey");
    btnFansPage = object("btnFansPage");
    btnAbout = object("btnAbout");
    // Pairs each button's path with its handler, so a new button needs one more row here. Some of
    // these objects are also held as handles above, because LayOut shows and hides them.
    static constexpr std::pair<const char*, void (SettingWindow::*)()> buttons[] = {
        {"Bg/childPanel/btnClose", &SettingWindow::OnClickCLose},
        {"Bg/childPanel/log", &SettingWindow::OnClickFB},
        {"Bg/childPanel/wechatLog", &SettingWindow::OnClickWechat},
        {"Bg/childPanel/FBshare", &SettingWindow::OnClickFBShare},
        {"Bg/childPanel/Normalshare", &SettingWindow::OnClickNormalShare},
        {"Bg/childPanel/Wechatshare", &SettingWindow::OnClickWechatShare},
        {"Bg/childPanel/btnRate", &SettingWindow::OnClickRate},
        {"Bg/childPanel/btnFansPage", &SettingWindow::OnClickFansPage},
        {"Bg/childPanel/btnLanguage", &SettingWindow::OnClickLanguage},
        {"Bg/childPanel/btnCDKey", &SettingWindow::OnClickCDKey},
        {"Bg/childPanel/btnAbout", &SettingWindow::OnClickAbout},
        {"Bg/childPanel/btnThanks", &SettingWindow::OnClickSpecialThanks},
        {"Bg/childPanel/btnContact", &SettingWindow::OnClickContact},
        {"Bg/childPanel/logoutBtn", &SettingWindow::OnClickLogout},
    };
    // The init capture copies the member pointer: C++17 does not let a lambda capture a structured
    // binding by name, and the copy outlives the loop.
    for (const auto& [path, handler] : buttons) BindButton(path, [this, h = handler] { (this->*h)(); });
}

// Replaces any earlier handler, so a switch reports to this window alone.
void SettingWindow::Start() {
    BaseWindow::Start();
    // Pointers to members tie each switch to its handler; the handles must already be filled by
    // Awake, and a switch the layout lacks is skipped.
    static constexpr std::pair<engine::Handle<SwapToggle> SettingWindow::*, void (SettingWindow::*)(bool)> switches[] = {
        {&SettingWindow::lobbyToggle, &SettingWindow::OnLobbyMusicValueChange},
        {&SettingWindow::ingameToggle, &SettingWindow::OnIngameMusicValueChange},
        {&SettingWindow::soundToggle, &SettingWindow::OnSoundValueChange},
    };
    for (const auto& [toggle, handler] : switches) {
        SwapToggle* t = (this->*toggle).Get();
        if (!t) continue;
        t->OnValueChange().RemoveAllListeners();
        t->OnValueChange().AddListener([this, h = handler](bool on) { (this->*h)(on); });
    }
}

// ---- Showing.

void SettingWindow::OnEnter() {
    GatedWindow::OnEnter();
    LayOut();
    if (engine::Text* text = version.Get()) text->SetText(GameData::GetInstance().GetVersionName());
    // A switch already showing the state stays silent; a new instance's switch that differs applies it.
    if (SoundManager* sound = SoundManager::GetInstance()) {
        if (SwapToggle* t = lobbyToggle.Get()) t->SetIsOn(sound->isLobbyBGMOpen());
        if (SwapToggle* t = ingameToggle.Get()) t->SetIsOn(sound->isIngameBGMOpen());
        if (SwapToggle* t = soundToggle.Get()) t->SetIsOn(sound->isEffectOpen());
    }
}

void SettingWindow::LayOut() {
    // This channel gets the CD key in place of the social logins, shares and fan page, and its
    // about button depends on the "kefu" switch. Both branches set the same eight parts, so
    // nothing shown by an earlier layout lingers; a part added to one branch has to be set in the
    // other as well.
    if (GameData::GetInstance().GetChannel() == AppChannel::KESTA) {
        SetShown(btnCDKey, true);
        for (auto* part : {&log, &wechatLog, &FBshare, &Normalshare, &Wechatshare, &btnFansPage})
            SetShown(*part, false);
        SetShown(btnAbout, SDKManager::SwitchState("kefu"));
        return;
    }
    SetShown(btnCDKey, false);
    SetShown(btnAbout, false);
    SetShown(btnFansPage, true);
    const bool wechat = WechatManager::IsSupportWechat();
    // The manager is fetched only where WeChat is supported, and a null one counts as not logged
    // in, which leaves the login button on show.
    WechatManager* wechatLogin = wechat ? WechatManager::GetInstance() : nullptr;
    const bool held = wechat ? (wechatLogin && wechatLogin->IsLoggedIn()) : SocialGraph::Instance().IsLoggedIn();
    // One social network is offered at a time. With WeChat supported and no login held, wechatLog
    // shows while log and all three share buttons are hidden; once the login is held, wechatLog
    // gives way to Wechatshare and Normalshare. Without WeChat, log and FBshare take those roles.
    engine::Handle<engine::GameObject>& login = wechat ? wechatLog : log;
    engine::Handle<engine::GameObject>& share = wechat ? Wechatshare : FBshare;
    SetShown(wechat ? log : wechatLog, false);
    SetShown(wechat ? FBshare : Wechatshare, false);
    SetShown(login, !held);
    SetShown(share, held);
    SetShown(Normalshare, held);
}

// Both animations run on panel_, which is built with the sizes 967 by 200 and 967 by 1688, so only
// the height differs between closed and open.
engine::Routine SettingWindow::EnterAnimatoion() { return panel_.Open(*this); }

engine::Routine SettingWindow::ExitAnimatoion() { return panel_.Shut(*this); }

void SettingWindow::OnBack() {
    // The back key counts as the close button, but only while the window is interactable.
    if (Interactable()) OnClickCLose();
}

void SettingWindow::OnClickCLose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

// ---- Sound switches.

void SettingWindow::OnLobbyMusicValueChange(bool on) {
    SoundManager* sound = SoundManager::GetInstance();
    if (!sound) return;
    if (on) {
        sound->OpenLobbyBGM();
        Click();
        // Only turning the lobby music on is announced on the bus; turning it off ends with the
        // service call and the click.
        Send(MessageDefine::OPEN_LobbyBGM);
    } else {
        sound->CloseLobbyBGM();
        Click();
    }
}

void SettingWindow::OnIngameMusicValueChange(bool on) {
    SoundManager* sound = SoundManager::GetInstance();
    if (!sound) return;
    if (on) {
        sound->OpenIngameBGM();
    } else {
        sound->CloseIngameBGM();
    }
    // The click follows the service call in both directions, as effects have a switch of their
    // own.
    Click();
}

void SettingWindow::OnSoundValueChange(bool on) {
    SoundManager* sound = SoundManager::GetInstance();
    if (!sound) return;
    if (on) {
        // Effects have to be open before the click, or the switch would turn on silently. Turning
        // them off plays no click at all.
        sound->OpenEffect();
        Click();
    } else {
        sound->CloseEffect();
    }
}

// ---- Accounts.

void SettingWindow::OnClickFB() {
    // Without a server login the tap does nothing, not even a prompt; OnClickContact, by contrast,
    // shows one.
    if (HttpNetWork::isLogin) FacebookConnect::LogIn();
}

void SettingWindow::OnClickWechat() {
    if (!HttpNetWork::isLogin) return;
    if (WechatManager* wechat = WechatManager::GetInstance()) wechat->Login();
}

// The social SDK's login ends here too: otherwise the next launch's silent login would take it again.
void SettingWindow::OnClickLogout() {
    DataCache& cache = DataCache::Instance();
    // Has to be read before the next line overwrites the login type, or the WeChat data below
    // would never be reset.
    const bool wasWechat = cache.loginType == LoginType::LoginWechat;
    cache.loginType = LoginType::LoginCustom;
    UserData& user = UserData::GetInstance();
    user.facebook_id.clear();
    user.WriteLoginTypeRecord("");
    SocialGraph::Instance().LogOut();
    if (wasWechat) {
        if (WechatManager* wechat = WechatManager::GetInstance()) wechat->ResetData();
    }
    // Sent last, so whoever handles it finds the login type back at LoginCustom, facebook_id
    // cleared and the social logout already requested.
    Send(MessageDefine::Msg_ReLogin);
}

void SettingWindow::OnClickLogin() { Send(MessageDefine::Msg_ReLogin); }

// ---- Sharing, rating, links.

void SettingWindow::OnClickFBShare() {
    Statistics::GA_DesignEvent("share");
    // The result can arrive after the window is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<SettingWindow> self(this);
    SDKManager::Share(UserData::GetInstance().normal_deeplink, kShareTitle, kShareDesc,
                      [self](const game::ShareResult& result) {
                          if (SettingWindow* window = self.Get()) window->ShareResult(result);
                      });
}

void SettingWindow::OnClickNormalShare() {
    Statistics::GA_DesignEvent("share");
    // No result callback is passed here or in the WeChat share, so of the three share buttons only
    // FBshare can lead to "share_complete".
    SDKManager::ShareNormal(UserData::GetInstance().normal_deeplink, "", "");
}

void SettingWindow::OnClickWechatShare() {
    Statistics::GA_DesignEvent("share");
    WechatManager::Share(UserData::GetInstance().normal_deeplink, kShareTitle, kShareDesc);
}

void SettingWindow::ShareResult(const game::ShareResult& result) {
    // A failed or cancelled share has already been counted as "share" at the tap, but it must not
    // count as completed.
    if (!result.error.empty() || result.cancelled) return;
    Statistics::GA_DesignEvent("share_complete");
    Statistics::Adjust_RoleEvent("shareComplete");
}

void SettingWindow::OnClickRate() {
    engine::Settings& settings = engine::Settings::Instance();
    // A missing value reads as 0, so the first tap stores 1 and reports "rateFirst"; a second tap
    // reads 1 and goes straight to the rating call. Continue in RateWindow sets the same key, so a
    // tap after that is not reported either.
    if (settings.GetInt(PlayerPreferDefine::Rate, 0) == 0) {
        settings.SetInt(PlayerPreferDefine::Rate, 1);
        Statistics::Adjust_RoleEvent("rateFirst");
    }
    SDKManager::Comment();
}

void SettingWindow::OnClickFansPage() {
    Statistics::GA_DesignEvent("FB_button");
    // The address is looked up at each tap and not kept in the window.
    LinkOpener::Instance().Open(PlatformConfig::GetString(kFansPageKey));
}

void SettingWindow::OnClickContact() {
    // Feedback needs a server login; without one the player gets the login prompt and the Contact
    // window stays closed.
    if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
        return;
    }
    Open(UIWindowName::Contact);
}

void SettingWindow::Open(UIWindowName name) {
    // Shared by the handlers that only open a window; with no UIManager the tap has no effect.
    if (UIManager* ui = UIManager::Instance()) ui->Show(name);
}

void SettingWindow::OnClickLanguage() { Open(UIWindowName::Language); }
void SettingWindow::OnClickCDKey() { Open(UIWindowName::CDKey); }
void SettingWindow::OnClickAbout() { Open(UIWindowName::About); }
void SettingWindow::OnClickSpecialThanks() { Open(UIWindowName::SpecialThanks); }

}  // namespace game
