#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/GatedWindow.h"
#include "src/shell/windows/Lobby.h"
#include "src/shop/OwnProfileOpener.h"

namespace game {

struct SocialLoginResult;

// The lobby's top bar (window Top) over the home screen and the career map: settings, the own profile (the
// head), login again, the coin and cash shop shortcuts, the social login, the inbox with its unread dot and
// the cross-promotion button. The balances beside the shortcuts are the shop's labels; the bar draws none.
//
// `canTouch` is the app-wide touch gate, true at start: while it is false the head and the two shop
// shortcuts do nothing at all (the wheels clear it during a spin; the login entry and every teardown of the
// login state set it again). The back key never closes the bar. Main thread.
//
// Layout parts: "headBtn", "addCoin" and "addCash" (images with buttons), "btnSetting", "btnLogin", "btnFB",
// "btnEmail", "extendBtn" (a button) and "InboxDot" with a child "Text".
class LobbyWindow : public GatedWindow {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kEnterSeconds = 0.06f;

    static inline bool& canTouch = Lobby::canTouch;

    void Awake() override;

    void OnClickSetting();
    void OnClickHead();
    void OnClickLogin();
    void OnClickCoinShop();
    void OnClickCashShop();
    void OnClickFB();
    void OnClickPlay();
    void OnClickEmail();

    int TryTime() const { return profile_.TryTime(); }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override {}

private:
    void Listen(bool on) override;
    void Init();
    void PlayAdsLoadOver(const funmsg::Payload&);
    void UpdateInboxDot(const funmsg::Payload&);
    void OnLoginResult(const SocialLoginResult& res);
    void OpenShop(bool cash);

    engine::Handle<engine::Image> addCoin;
    engine::Handle<engine::Image> addCash;
    engine::Handle<engine::GameObject> extendBtn;
    engine::Handle<engine::GameObject> InboxDot;
    engine::Handle<engine::Text> inboxCount;
    OwnProfileOpener profile_{*this};
};

}  // namespace game
