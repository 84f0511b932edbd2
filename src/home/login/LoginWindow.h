#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/home/login/LoginEntry.h"
#include "src/net/VersionCondom.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"

namespace game {

// The login window (window Login): the first window after every launch, relogin and lost connection.
//
// Attached: it clears what the previous login left (login kind back to guest unless a relogin runs, the
// heartbeats and the Wi-Fi server stopped, logged out, the touch gate open, the login's cached server data
// dropped, every request in flight stopped so no earlier reply reaches it) and preloads the window after the
// login. First frame: the stored login kind (unless a relogin runs) and the logo of the language. Once it has
// appeared, the start-up chain: the server notice, the version with the language pack, then side by side the
// level-file check and the agreement (first run), then the video-reward tiers, and the login decision: the
// silent first login (the held social login, else the stored kind or a guest), the relogin at once, or the
// two buttons (social login, guest). An accepted login hands over to LoginEntry. Every failure ends at the
// network error notice, whose only button quits. The back key does nothing here.
// Template parts: "circle" (busy indicator), "BtnFB", "BtnGuest", "iosBtns"; "logoNormal" and "logoChina"
// may each be absent. Main thread.
class LoginWindow : public GatedWindow {
public:
    // Failed video-reward requests that end the chain at the network error notice.
    static constexpr int kAdConfigTries = 4;
    static constexpr float kRetrySeconds = 0.5f;

    // Set by the relogin and Connect setup callbacks: log in again at once with the current account.
    bool AutoLog = false;
    // Set by the Cancel setup callback: the player declined to reconnect; the login ends at the network
    // error notice.
    bool OfflineLog = false;
    int reqCount = 0;  // failed video-reward requests of this instance; never reset
    VersionData vData;

    // True until the home screen is made while logged in; the decision takes its first-login branches.
    static bool firstLogin;
    // True until the first-run agreement is accepted in this data folder: the chain shows it until then.
    static bool AgreementPending();

    void Awake() override;
    void Start() override;

    // The login decision; also run on "Msg_LoginContinue".
    void JudgeLogin();
    // The network error notice: "Network error!can not connect to server!" with "Exit", which quits.
    static void OffLineTips();
    static void OnClickCancel();

    // The login request with the account this device holds; its reply goes to OnLogin.
    void LogInNow();

    // The two login buttons.
    void OnClickFB();
    void OnClickGuest();

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnDidEnter() override;
    void OnBack() override {}

private:
    void OnBackLogin();
    void PreloadNext();
    void ShowLogo();

    void RequestAnnouncement();
    void OnGetAnnouncement(const NetResponse& response);
    void RequestVersion();
    void OnGetVersion(const NetResponse& response);
    void DownMultiLanSuccess(const funmsg::Payload& data);
    static void ShowUpdateTips();
    static void OnClickUpdate();
    void CheckSingleConfig();
    void OnGetSingleConfig(const NetResponse& response);
    void DidGetVersion();
    void OnAccept(const funmsg::Payload& data);
    void GetAdCoinConfig();
    void OnGetAdInfo(const NetResponse& response);
    void OnContinueLogin(const funmsg::Payload& data);
    void AndroidLogin();
    void OnPlatformLogin(const funmsg::Payload& data);
    // Social SDK callbacks: the silent first login's initialisation, the button's, the interactive login's
    // answer, and the SDK's screen hiding the game (time stands still meanwhile).
    void OnInitComplete();
    void OnInitCompleteIOS();
    void OnLoginResult(const SocialLoginResult& result);
    static void OnHideUnity(bool shown);
    // The held social login, when there is one, becomes the account of the login request.
    bool TakeHeldSocialLogin();
    void SetBtnLoginState();
    void ReSetBtnLoginState();
    void OnLogin(const NetResponse& response);

    struct Listener {
        const char* message;
        void (LoginWindow::*handler)(const funmsg::Payload&);
    };
    static const Listener kListeners[4];

    engine::Handle<engine::GameObject> circle;
    engine::Handle<engine::GameObject> BtnFB;
    engine::Handle<engine::GameObject> BtnGuest;
    engine::Handle<engine::GameObject> iosBtns;
    engine::Handle<engine::GameObject> logoNormal;
    engine::Handle<engine::GameObject> logoChina;
    engine::Handle<LoginEntry> entry_;  // on this window's object: the pending result and the entry
    // The version has been asked for and the language pack's settle message has not come yet; a settle
    // message at any other time belongs to no check of this window.
    bool waitingLanguagePack_ = false;
};

}  // namespace game
