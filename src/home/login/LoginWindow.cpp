/*
 * Runs the login as a chain of steps in which each reply starts the next. Once the window has
 * entered, it asks for the notice, the version, the language pack, the agreement if still pending
 * and the ad-coin configuration; JudgeLogin then chooses the kind of login, and OnLogin reads the
 * account and hands over to LoginEntry. Some steps resume through bus messages, so the listeners
 * must be registered before the chain starts. DataCache carries the notice and the login kind from
 * step to step, and most failures end in the network error notice.
 */
#include "src/home/login/LoginWindow.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/records/AdCoinConfigList.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/login/LoginEntry.h"
#include "src/net/ConfigDownloads.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/SingleConfigNetData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/FacebookConnect.h"
#include "src/platform/social/LoginPlatform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

bool Reachable() { return engine::Reachability::IsReachable(); }

// The reply's `data` read as T; a reply that carries none, or none that reads, gives T's defaults, which the
// chain goes on with as they come.
template <class T>
T DataOf(const std::string& text) {
    std::optional<SyncReply<T>> reply = SyncReply<T>::Read(text, JsonMapper::Mode::Plain);
    return reply && reply->data ? std::move(*reply->data) : T{};
}

}  // namespace

// The lambda runs once, at static initialisation: it registers the hook that makes the flag true
// again on a singleton reset, and its return value is the starting value.
bool LoginWindow::firstLogin = [] {
    GameSingletons::OnReset([] { LoginWindow::firstLogin = true; });
    return true;
}();

// Registration and removal both walk this table, so a message added here is covered by both.
const LoginWindow::Listener LoginWindow::kListeners[4] = {
    {MessageDefine::Msg_AcceptLicense, &LoginWindow::OnAccept},
    {MessageDefine::Msg_LoginContinue, &LoginWindow::OnContinueLogin},
    {MessageDefine::Msg_PlatformLoginResult, &LoginWindow::OnPlatformLogin},
    {MessageDefine::Msg_DownMultiLanSuccess, &LoginWindow::DownMultiLanSuccess},
};

void LoginWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    struct Named {
        const char* path;
        engine::Handle<engine::GameObject>& part;
    };
    for (const Named& named : {Named{"circle", circle}, Named{"BtnFB", BtnFB}, Named{"BtnGuest", BtnGuest},
                               Named{"iosBtns", iosBtns}}) {
        named.part = root.FindChild(named.path);
        // A missing part is logged and its handle stays empty; the rest of the window is still set
        // up.
        if (!named.part)
            engine::Log::Error("UI: " + root.Name() + " lacks " + named.path + "; check its template");
    }
    // The pairs copy the handles as they stand now, so this loop has to come after the one that
    // fills them.
    for (auto [part, handler] :
         {std::pair{BtnFB, &LoginWindow::OnClickFB}, std::pair{BtnGuest, &LoginWindow::OnClickGuest}}) {
        engine::GameObject* object = part.Get();
        // `handler` lives for one turn of the loop, so the closure takes its own copy for the
        // later click.
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
            button->OnClick().AddListener([this, handler = handler] { (this->*handler)(); });
    }
    // Sits on the window's own object; OnLogin hands over to it through this handle once the
    // account is read.
    entry_ = root.AddComponent<LoginEntry>();
    // The logos and the version label are looked up without an error when the template lacks them.
    logoNormal = root.FindChild("logoNormal");
    logoChina = root.FindChild("logoChina");
    if (engine::GameObject* label = root.FindChild("version")) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->SetText("v" + GameData::GetInstance().GetVersionName());
    }
}

// ---- Entry.

void LoginWindow::RegisterWindowEvent() {
    for (const Listener& l : kListeners)
        UnsafeMsgCenter::Instance().Register(l.message, funmsg::Bind(this, l.handler));
    PreloadNext();
    // Each registration also resets the session, so the window starts from a logged-out state.
    OnBackLogin();
}

void LoginWindow::RemoveWindowEvent() {
    // Uses the same object and handler pairs as the registration, so that what was added is what
    // gets removed.
    for (const Listener& l : kListeners)
        UnsafeMsgCenter::Instance().Remove(l.message, funmsg::Bind(this, l.handler));
}

void LoginWindow::PreloadNext() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Makes the same test as LoginEntry::EnterGame: 1 leads to the home screen, any other value or
    // an absent setting to the guide.
    const bool guided = engine::Settings::Instance().GetInt(PlayerPreferDefine::CompleteGuide, 0) == 1;
    ui->Preload(guided ? UIWindowName::Home : UIWindowName::Guide);
}

void LoginWindow::OnBackLogin() {
    GameShare::player1Tex.reset();
    // A relogin keeps the kind of the session before it; otherwise the kind falls back to guest
    // until Start reads the stored record.
    if (!SDKManager::reLogin) DataCache::Instance().loginType = LoginType::LoginCustom;
    Send(MessageDefine::Msg_StopHeart);
    Send(MessageDefine::Msg_StopHeartBeat);
    Send(MessageDefine::Msg_StopServer);
    OneVsOneGameConfig::battleData.reset();
    HttpNetWork::isLogin = false;
    LobbyWindow::canTouch = true;
    DataCache::Instance().ClearAtLogout();
    // Existing() can give null, in which case there are no requests to stop.
    if (HttpNetWork* net = HttpNetWork::Existing()) net->StopAllRequest();
}

void LoginWindow::Start() {
    BaseWindow::Start();
    // Skipped on a relogin, so the stored kind does not replace the one OnBackLogin has just kept.
    if (!SDKManager::reLogin) UserData::GetInstance().ReadLoginTypeRecord();
    ShowLogo();
}

void LoginWindow::ShowLogo() {
    const std::string& language = engine::LocalizationTable::Instance().CurrentLanguage();
    const bool chinese = language == "Chinese" || language == "Chinese (Traditional)";
    SetShown(logoNormal, !chinese);
    SetShown(logoChina, chinese);
}

void LoginWindow::OnDidEnter() {
    GatedWindow::OnDidEnter();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_LobbyBGM, MicData{"lobby_bgm", true});
    if (Reachable()) {
        RequestAnnouncement();
    } else {
        // Offline, the notice, version and language pack are skipped. The ad-coin request then
        // fails, and JudgeLogin shows the network error notice.
        DidGetVersion();
    }
}

// ---- The chain.

void LoginWindow::RequestAnnouncement() {
    HttpNetWork::GetInstance()->GetAnnouncementInfo(NetCallback::Bind(this, &LoginWindow::OnGetAnnouncement));
}

void LoginWindow::OnGetAnnouncement(const NetResponse& response) {
    if (response.IsError) {
        OffLineTips();
        return;
    }
    const AnnouncementData notice = DataOf<AnnouncementData>(response.Data);
    // Stored before the branches, because AnnouncementWindow reads its text and buttons from here
    // and JudgeLogin does not go on without it.
    DataCache::Instance().announcementData = notice;
    if (!notice.stop_server) {
        // Tested again, as the connection may have been lost since the request was sent.
        if (Reachable()) {
            RequestVersion();
        } else {
            DidGetVersion();
        }
    } else if (notice.show_announcement) {
        // The chain halts here. The window's Offline button sends Msg_LoginContinue, which reaches
        // JudgeLogin; with stop_server still set, that ends in the network error notice.
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Announcement);
    }
    // Stopped without a notice to show: the window stays as it is.
}

void LoginWindow::RequestVersion() {
    HttpNetWork::GetInstance()->GetVersion(NetCallback::Bind(this, &LoginWindow::OnGetVersion));
}

void LoginWindow::OnGetVersion(const NetResponse& response) {
    if (response.IsError) {
        OffLineTips();
        return;
    }
    std::optional<VersionCondom> reply = VersionCondom::Parse(response.Data);
    // A reply that cannot be read gives default version data, and the chain goes on with it.
    vData = reply && reply->data ? *reply->data : VersionData{};
    DataCache::Instance().apkUrl = vData.apk_url;
    // Raised before the message goes out, so an answer sent while RunListener is still running is
    // accepted.
    waitingLanguagePack_ = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CheckMultiLan, vData);
}

void LoginWindow::DownMultiLanSuccess(const funmsg::Payload&) {
    // Lets one answer through for each version check; without it, a language pack fetched at
    // another time would start the chain's next step again.
    if (!waitingLanguagePack_) return;
    waitingLanguagePack_ = false;
    if (vData.CompareVersion()) {
        // Loaded before the dialog, whose text is looked up through Tips::Term.
        ConfigDownloads::LoadLocalization();
        ShowUpdateTips();
        return;
    }
    DidGetVersion();
    // Runs beside the login and does not hold it up: DidGetVersion has already started the next
    // step.
    CheckSingleConfig();
}

void LoginWindow::ShowUpdateTips() {
    Tips::Single(Tips::Term("There is a new version of the game, please update it now"), "Yes",
                 &LoginWindow::OnClickUpdate);
}

void LoginWindow::OnClickUpdate() {
    SDKManager::Comment();
    // Opens the notice again after each press, so the chain does not move on from here.
    ShowUpdateTips();
}

void LoginWindow::CheckSingleConfig() {
    HttpNetWork::GetInstance()->RequestSingleConfig(NetCallback::Bind(this, &LoginWindow::OnGetSingleConfig));
}

// Only an accepted reply naming an address starts a download: a refusal reads as an empty digest, which
// would otherwise differ from the stored one and ask for a file from nowhere.
void LoginWindow::OnGetSingleConfig(const NetResponse& response) {
    if (response.IsError) {
        OffLineTips();
        return;
    }
    std::optional<SingleConfigNetData> reply =
        SingleConfigNetData::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data || reply->data->url.empty()) {
        engine::Log::Info(
            "Login: no level file to fetch (" +
            (reply ? "code " + reply->code + (reply->data ? "" : ", " + reply->error) : "not a reply") + ")");
        return;
    }
    // An equal digest means the stored level file is the current one, and nothing is fetched.
    if (reply->data->md5 == ConfigDownloads::ReadSingleConfig()) return;
    // Set before the message, so the new digest is in place when the download's listener runs.
    ConfigDownloads::singleCongfigMd5 = reply->data->md5;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CheckSingleConfig, reply->data->url);
}

bool LoginWindow::AgreementPending() {
    // An absent setting counts as 1, so a fresh install has the agreement pending until OnAccept
    // writes 0.
    return engine::Settings::Instance().GetInt(PlayerPreferDefine::FirstInstall, 1) == 1;
}

void LoginWindow::DidGetVersion() {
    if (AgreementPending()) {
        // The chain waits here until the window's Accept sends Msg_AcceptLicense, which resumes it
        // in OnAccept.
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::License);
        return;
    }
    GetAdCoinConfig();
}

void LoginWindow::OnAccept(const funmsg::Payload&) {
    engine::Settings::Instance().SetInt(PlayerPreferDefine::FirstInstall, 0);
    GetAdCoinConfig();
}

void LoginWindow::GetAdCoinConfig() {
    HttpNetWork::GetInstance()->GetAdCoinInfo(NetCallback::Bind(this, &LoginWindow::OnGetAdInfo));
}

void LoginWindow::OnGetAdInfo(const NetResponse& response) {
    if (!response.IsError) {
        // A reply that cannot be read gives an empty configuration and does not stop the login.
        DataCache::Instance().AdCoinData = DataOf<AdCoinConfigList>(response.Data);
        JudgeLogin();
        return;
    }
    if (!Reachable()) {
        // Without a connection there is no point in retrying; JudgeLogin makes the same test and
        // shows the error notice.
        JudgeLogin();
        return;
    }
    // The count goes up before the test, so the limit includes the first request: with a limit of
    // 3, the first two failures would each schedule another request and the third would show the
    // notice.
    if (++reqCount < kAdConfigTries) {
        Invoke("GetAdCoinConfig", kRetrySeconds, [this] { GetAdCoinConfig(); });
    } else {
        OffLineTips();
    }
}

// ---- The decision.

void LoginWindow::OnContinueLogin(const funmsg::Payload&) { JudgeLogin(); }

void LoginWindow::JudgeLogin() {
    SetInteractable(true);
    const std::optional<AnnouncementData>& notice = DataCache::Instance().announcementData;
    // The notice can be empty when the chain began offline and skipped its request, so a
    // connection that has come back since does not lead to a login by itself.
    if (!Reachable() || !notice || notice->stop_server) {
        OffLineTips();
        return;
    }
    // Channels other than KESTA take the social or guest route; KESTA uses the partner login,
    // whose answer comes back as Msg_PlatformLoginResult.
    if (GameData::GetInstance().GetChannel() != AppChannel::KESTA) {
        SetShown(iosBtns, false);
        AndroidLogin();
    } else if (firstLogin) {
        SetShown(circle, true);
        SetShown(BtnFB, false);
        SetShown(BtnGuest, false);
        DataCache::Instance().loginType = LoginType::LoginCustom;
        LoginPlatform::Login();
    } else if (AutoLog || !OfflineLog) {
        LogInNow();
    } else {
        // Reached only with OfflineLog set and AutoLog not set.
        OffLineTips();
    }
}

// The login choice outside the partner channel.
void LoginWindow::AndroidLogin() {
    if (firstLogin) {
        SetShown(circle, true);
        SetShown(BtnFB, false);
        SetShown(BtnGuest, false);
        SocialGraph& social = SocialGraph::Instance();
        // An SDK that is already initialised is not initialised again; the login goes on at once.
        if (social.IsInitialized()) {
            social.ActivateApp();
            OnInitComplete();
        } else {
            // Initialisation can end after the window has gone, and the handle then drops the
            // callback.
            engine::Handle<LoginWindow> self(this);
            social.Init(
                [self] {
                    if (LoginWindow* login = self.Get()) login->OnInitComplete();
                },
                &LoginWindow::OnHideUnity);
        }
    } else if (AutoLog) {
        LogInNow();
    } else if (OfflineLog) {
        OffLineTips();
    } else {
        // With neither flag set, the player chooses again with the buttons.
        ReSetBtnLoginState();
    }
}

bool LoginWindow::TakeHeldSocialLogin() {
    SocialGraph& social = SocialGraph::Instance();
    // Nothing is changed when no login is held. OnInitComplete then keeps the kind it had, while
    // OnInitCompleteIOS goes on to ask for a login.
    if (!social.IsLoggedIn()) return false;
    UserData::GetInstance().facebook_id = social.CurrentUserId();
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    return true;
}

// Without a held social login the kind stays as the login-type file left it (or a guest).
void LoginWindow::OnInitComplete() {
    TakeHeldSocialLogin();
    LogInNow();
}

void LoginWindow::OnClickFB() {
    SetBtnLoginState();
    SocialGraph& social = SocialGraph::Instance();
    if (!social.IsInitialized()) {
        engine::Handle<LoginWindow> self(this);
        social.Init(
            [self] {
                if (LoginWindow* login = self.Get()) login->OnInitCompleteIOS();
            },
            &LoginWindow::OnHideUnity);
        return;
    }
    OnInitCompleteIOS();
}

void LoginWindow::OnInitCompleteIOS() {
    // A login still held by the SDK is used directly, which spares the player the permission
    // dialog.
    if (TakeHeldSocialLogin()) {
        LogInNow();
        return;
    }
    engine::Handle<LoginWindow> self(this);
    SocialGraph::Instance().LogInWithReadPermissions({FacebookConnect::kReadPermission},
                                                     [self](const SocialLoginResult& result) {
                                                         if (LoginWindow* login = self.Get())
                                                             login->OnLoginResult(result);
                                                     });
}

void LoginWindow::OnLoginResult(const SocialLoginResult& result) {
    // Guest is set first, so each way of failing below leaves that kind behind; only a complete
    // result turns it into a social login.
    DataCache::Instance().loginType = LoginType::LoginCustom;
    // All four must hold: no error, not cancelled, a user id, and an SDK that itself reports a
    // login.
    if (result.error.empty() && !result.cancelled && !result.userId.empty() &&
        SocialGraph::Instance().IsLoggedIn()) {
        UserData::GetInstance().facebook_id = result.userId;
        DataCache::Instance().loginType = LoginType::LoginFacebook;
        LogInNow();
        return;
    }
    engine::Log::Info("Login: the social login ended without an account (" +
                      (!result.error.empty() ? "error: " + result.error
                       : result.cancelled    ? std::string("cancelled")
                                             : std::string("no token")) +
                      "); the buttons again");
    ReSetBtnLoginState();
}

// Scale 0 freezes scaled time while the app is hidden, and 1 lets it run again. It is static, so
// it works without a window.
void LoginWindow::OnHideUnity(bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); }

void LoginWindow::OnClickGuest() {
    DataCache::Instance().loginType = LoginType::LoginCustom;
    SetShown(circle, true);
    SetShown(BtnFB, false);
    SetShown(BtnGuest, false);
    SetShown(iosBtns, false);
    LogInNow();
}

void LoginWindow::SetBtnLoginState() {
    SetShown(circle, true);
    SetShown(BtnGuest, false);
    SetShown(iosBtns, false);
}

void LoginWindow::ReSetBtnLoginState() {
    SetShown(circle, false);
    SetShown(BtnFB, true);
    SetShown(BtnGuest, true);
}

// The partner's answer: accepted goes on as a guest login carrying the partner's id and token; refused
// starts the partner login again after half a second, without limit.
void LoginWindow::OnPlatformLogin(const funmsg::Payload& data) {
    const bool* accepted = PayloadAs<bool>(data);
    // A payload that is not a bool is ignored; it neither logs in nor retries.
    if (!accepted) return;
    if (!*accepted) {
        Invoke("LogIn", kRetrySeconds, [] { LoginPlatform::Login(); });
        return;
    }
    OnClickGuest();
}

void LoginWindow::LogInNow() {
    HttpNetWork::GetInstance()->Login(NetCallback::Bind(this, &LoginWindow::OnLogin));
}

void LoginWindow::OnLogin(const NetResponse& response) {
    // A failed request is not parsed, so it shares the branch below with an unreadable reply and a
    // code other than 200.
    const std::optional<NetBaseData> header =
        response.IsError ? std::nullopt : NetBaseData::Parse(response.Data);
    if (!header || header->code != "200") {
        engine::Log::Warning("Login: the login failed (" +
                             (response.IsError ? "request: " + response.Error
                              : header         ? "code " + header->code
                                               : std::string("not a reply")) +
                             ")");
        OffLineTips();
        return;
    }
    // Cleared only after the server has accepted, so a failed try leaves the relogin state as it
    // was.
    SDKManager::reLogin = false;
    DataCache::Instance().ClearAtLogin();
    UserData& user = UserData::GetInstance();
    // The steps below build on user_id, for the crash reports and the settings key, so they do not
    // run when the account cannot be read.
    if (!user.JsonToUserData(response.Data)) return;
    SDKManager::BindTimeManager();
    CrashReporter::Instance().SetUserId(user.user_id);
    engine::Settings& settings = engine::Settings::Instance();
    // The key carries the player's id, so the event is sent once per account on this device and
    // not once per install.
    const std::string firstKey = std::string(PlayerPreferDefine::Start) + user.user_id;
    if (settings.GetInt(firstKey, 0) == 0) {
        settings.SetInt(firstKey, 1);
        Statistics::Adjust_RoleEvent("firstLogin");
    }
    Send(MessageDefine::Msg_StartHeart);
    Send(MessageDefine::Msg_UploadLanguage);
    Send(MessageDefine::Msg_RequsetPlayAds);
    // Copied before the entry starts, so the kind written to the record at the end is the one this
    // login used, whatever the entry steps do to the cache.
    const LoginType kind = DataCache::Instance().loginType;
    engine::Log::Info(std::string("Login: logged in as ") + ToString(kind) + ", player " + user.user_id);
    if (LoginEntry* entry = entry_.Get()) {
        entry->RestorePvpLogic();
    } else {
        engine::Log::Error("Login: the window lost its entry part; the game cannot be entered");
    }
    user.WriteLoginTypeRecord(ToString(kind));
}

// ---- The network error notice.

void LoginWindow::OffLineTips() {
    // Its single button quits the app, so a step that ends here does not go on. The handler is
    // static and does not need the window to be alive.
    Tips::Single(Tips::Term("Network error!can not connect to server!"), "Exit", &LoginWindow::OnClickCancel);
}

void LoginWindow::OnClickCancel() { SDKManager::Quit(); }

}  // namespace game
