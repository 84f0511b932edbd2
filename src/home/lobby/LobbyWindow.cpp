/*
 * Runs the top bar's buttons and badges. Awake finds the layout parts by path and ties each button
 * to a handler. Each entry then reads the login state and the cached badge data afresh, and two
 * bus messages update the badges between entries. Taps leave as window openings through UIManager
 * or as bus messages, so the bar needs no pointer to the home screen. The social login is the one
 * path that answers later; when it yields an account, it closes every window and hands over to the
 * login window.
 */
#include "src/home/lobby/LobbyWindow.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/social/FacebookConnect.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

// ---- Creation.

void LobbyWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    profile_.SetButton(Part<engine::Button>(root, "headBtn"));
    addCoin = TemplatePartHandle<engine::Image>(root, "addCoin");
    addCash = TemplatePartHandle<engine::Image>(root, "addCash");
    extendBtn = engine::Handle<engine::GameObject>(TemplateChild(root, "extendBtn"));
    InboxDot = engine::Handle<engine::GameObject>(TemplateChild(root, "InboxDot"));
    inboxCount = TemplatePartHandle<engine::Text>(root, "InboxDot/Text");
    BindButton("btnSetting", [this] { OnClickSetting(); });
    BindButton("headBtn", [this] { OnClickHead(); });
    BindButton("btnLogin", [this] { OnClickLogin(); });
    BindButton("addCoin", [this] { OnClickCoinShop(); });
    BindButton("addCash", [this] { OnClickCashShop(); });
    BindButton("btnFB", [this] { OnClickFB(); });
    BindButton("extendBtn", [this] { OnClickPlay(); });
    BindButton("btnEmail", [this] { OnClickEmail(); });
}

// ---- Bus.

void LobbyWindow::Listen(bool on) {
    // One table serves both directions, so whatever is registered with `on` true is removed again
    // with `on` false. Neither handler reads its payload, which lets OnEnter call them directly
    // with an empty one.
    static constexpr std::pair<const char*, void (LobbyWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_PlayAdsLoadOver, &LobbyWindow::PlayAdsLoadOver},
        {MessageDefine::Msg_UpdateInboxDot, &LobbyWindow::UpdateInboxDot},
    };
    Bus().Listen(on, this, table);
}

// ---- Life cycle.

void LobbyWindow::OnEnter() {
    GatedWindow::OnEnter();
    Init();
    UpdateInboxDot({});
    // The ads may have finished loading before the bar was listening, so the flag is checked here
    // as well as waiting for the message.
    if (DataCache::Instance().isLoadPlayOver) PlayAdsLoadOver({});
}

// The shop shortcuts look grey while logged out.
void LobbyWindow::Init() {
    // This look is set at entry and does not block taps; OpenShop checks the login state again for
    // itself.
    for (engine::Handle<engine::Image>* image : {&addCoin, &addCash}) {
        if (engine::Image* i = image->Get()) i->SetGrey(!HttpNetWork::isLogin);
    }
}

// The fade runs on after the entry has ended.
engine::Routine LobbyWindow::EnterAnimatoion() {
    // Started as its own routine instead of awaited: the fade takes 0.2 s while the entry ends
    // after 0.06 s, so about 0.14 s of it plays on an already entered bar.
    StartRoutine(FadeWindow(1, kFadeSeconds, 0.0f));
    co_await engine::WaitSeconds(kEnterSeconds);
}

engine::Routine LobbyWindow::ExitAnimatoion() { co_await engine::NextFrame{}; }

// ---- Badges.

void LobbyWindow::PlayAdsLoadOver(const funmsg::Payload&) {
    if (engine::GameObject* button = extendBtn.Get()) button->SetActive(true);
}

void LobbyWindow::UpdateInboxDot(const funmsg::Payload&) {
    const DataCache& cache = DataCache::Instance();
    // With the inbox loaded, the unread mails are counted from it; before that the cached number
    // stands in. With no inbox and `unreadEmails` at 3 the dot shows "3"; at 0 the dot is hidden
    // and its old text stays, unseen, because the label is a child of the dot.
    const int count = cache.inboxData ? cache.GenarateUnreadEmailNumber() : cache.unreadEmails;
    engine::GameObject* dot = InboxDot.Get();
    if (!dot) return;
    dot->SetActive(count > 0);
    if (count <= 0) return;
    if (engine::Text* text = inboxCount.Get()) text->SetText(std::to_string(count));
}

// ---- Buttons.

void LobbyWindow::OnClickSetting() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Setting);
}

void LobbyWindow::OnClickLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

void LobbyWindow::OnClickHead() { profile_.Open(); }

void LobbyWindow::OnClickCoinShop() { OpenShop(false); }
void LobbyWindow::OnClickCashShop() { OpenShop(true); }

void LobbyWindow::OpenShop(bool cash) {
    // The touch gate comes before the login check, so a closed gate also keeps the login prompt
    // from appearing.
    if (!canTouch) return;
    if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
        return;
    }
    Bus().RunListener(MessageDefine::PLAY_EFFECT, MicData{"go_shop", false});
    // The section must be written before the message goes out, since handling the message may open
    // the shop page at once.
    CoinShopWindow::gotoPage = cash ? ShopPageEnum::Cash : ShopPageEnum::Coin;
    Bus().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
}

void LobbyWindow::OnClickFB() {
    // The answer can arrive after the bar is gone; the handle then gives null and the result is
    // dropped.
    engine::Handle<LobbyWindow> self(this);
    SocialGraph::Instance().LogInWithReadPermissions({FacebookConnect::kReadPermission},
                                                     [self](const SocialLoginResult& res) {
                                                         if (LobbyWindow* bar = self.Get())
                                                             bar->OnLoginResult(res);
                                                     });
}

void LobbyWindow::OnLoginResult(const SocialLoginResult& res) {
    // Guest is set first, so an error, a cancel or an empty user id all leave through the early
    // return with that type in place. The type changes again only once an account id is known.
    DataCache::Instance().loginType = LoginType::LoginCustom;
    if (!res.error.empty() || res.cancelled || res.userId.empty()) {
        engine::Log::Info("Top: the social login ended without an account; the player stays a guest");
        return;
    }
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    SocialGraph::Instance().SetCurrentUserId(res.userId);
    UserData::GetInstance().facebook_id = res.userId;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Destroys this bar too: nothing of it is touched after.
    ui->CloseAllWindow(false, true);
    // The flag is set in the show callback, before the window's enter step, so that the login can
    // go ahead without a tap.
    ui->Show(UIWindowName::Login, true, [](BaseWindow* window) {
        if (auto* login = dynamic_cast<LoginWindow*>(window)) login->AutoLog = true;
    });
}

void LobbyWindow::OnClickPlay() {
    if (!DataCache::Instance().isLoadPlayOver) return;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Extend);
}

void LobbyWindow::OnClickEmail() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Email);
    Statistics::GA_DesignEvent("click_inbox");
}

}  // namespace game
