#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/windows/GatedWindow.h"
#include "src/shell/windows/GrowingPanel.h"

namespace game {

class SwapToggle;

// The settings pop-up (window Setting): the three sound switches, the version, the account and share controls,
// the rating and fan-page links and the ways to the language choice, the CD key, the about, thanks and feedback
// windows. Every showing lays the controls out again from the channel and the held social logins and sets the
// switches from the sound service; the window keeps no state of its own. The first rating tap on a device is
// stored as "rate". Main thread.
//
// Layout parts under "Bg": "childPanel" (canvas group) holding "lobbyToggle", "ingameToggle", "soundToggle"
// (SwapToggle), "version" (text) and the buttons "log", "FBshare", "Normalshare", "wechatLog",
// "Wechatshare", "btnCDKey", "btnFansPage", "btnAbout", "logoutBtn", "btnRate", "btnLanguage",
// "btnThanks", "btnContact", "btnClose".
class SettingWindow : public GatedWindow {
public:
    static constexpr const char* kFansPageKey = "fansPageUrl";  // the platform file's fan page address
    static constexpr float kWidth = 967;
    static constexpr float kClosedHeight = 200;
    static constexpr float kOpenHeight = 1688;

    void Awake() override;
    void Start() override;

    void OnClickCLose();
    void OnClickFB();
    void OnClickWechat();
    void OnClickFBShare();
    void OnClickNormalShare();
    void OnClickWechatShare();
    void OnClickRate();
    void OnClickFansPage();
    void OnClickLanguage();
    void OnClickCDKey();
    void OnClickAbout();
    void OnClickSpecialThanks();
    void OnClickContact();
    void OnClickLogin();
    void OnClickLogout();
    void OnLobbyMusicValueChange(bool on);
    void OnIngameMusicValueChange(bool on);
    void OnSoundValueChange(bool on);
    void ShareResult(const game::ShareResult& result);

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    engine::Routine ExitAnimatoion() override;
    void OnBack() override;

private:
    void LayOut();
    void Open(UIWindowName name);

    GrowingPanel panel_{{kWidth, kClosedHeight}, {kWidth, kOpenHeight}};
    engine::Handle<SwapToggle> lobbyToggle, ingameToggle, soundToggle;
    engine::Handle<engine::Text> version;
    engine::Handle<engine::GameObject> log, FBshare, Normalshare, wechatLog, Wechatshare;
    engine::Handle<engine::GameObject> btnCDKey, btnFansPage, btnAbout;
};

}  // namespace game
