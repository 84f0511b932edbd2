#pragma once

#include <array>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/ShopPageEnum.h"

namespace game {

class CoinShopWindow;
class HomeGameChoosePanel;
class RankWindow;

// The home screen (window Home): five tab pages behind five toggles of one group, the settings and login
// buttons, the badges of the Equip tab, the Rank tab and the lucky wheel, and the mode chooser over the
// Match page. Only Match is open to a player who is not logged in; the other tabs answer with a login
// prompt and fall back to Match. A switch made by "Msg_HomeShowPage" or by the enter step turns the toggles,
// so it runs the same handlers as a tap.
//
// Openers set `page` in the show callback, which runs before the enter step; each showing ends back on
// Match, so a cached instance reused by a later opener that sets nothing does not open on an old choice.
// `willGoto` is the lobby controller's page, reset by every enter so that a requested shop visit happens
// once. Made while the player is logged in, the window ends the app's first login: later login windows no
// longer log in silently. Main thread.
//
// Layout parts: "InboxPage", "EquipPage", "MatchPage", "ShopPage" (with a CoinShopWindow), "RankPage" (with a
// RankWindow); "Tabs" (a ToggleGroup) with "InboxToggle", "EquipToggle", "MatchToggle", "ShopToggle",
// "RankToggle", each with a child "Image"; "EquipDot" and "RankDot", each with a child "Text"; "rightDot"
// with "rightDotTxt"; "ChoosePage" (with a HomeGameChoosePanel); "btnSetting", "btnLogin". The icons of the
// four tabs that need a login (`imgs`) are drawn grey while logged out.
class HomeWindow : public FadeInOutWindow {
public:
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kBadgePollSeconds = 6;
    static constexpr float kEnterHoldSeconds = 1;
    static constexpr float kExitFadeSeconds = 0.3f;
    static constexpr const char* kWheelVideo = "Rewarded-01";

    HomeWindow() : FadeInOutWindow(kExitFadeSeconds) {}

    static inline ShopPageEnum& ifShopGotoPos = Lobby::shopSection;
    static inline HomePageEnum& willGoto = Lobby::willGoto;

    HomePageEnum page = HomePageEnum::Match;

    // Shows the top bar and then the home screen on `page`: the way back from a window that closed both.
    static void ShowWithTop(HomePageEnum page);

    void Awake() override;
    void Update() override;

    // Tab handlers, with the toggle's new state.
    void OnInboxPageChange(bool b);
    void OnEquipPageChange(bool b);
    void OnMatchPageChange(bool b);
    void OnShopPageChange(bool b);
    void OnRankPageChange(bool b);
    void OnClickSetting();
    void OnClickLogin();
    void OnClickExit();
    // Straight into the hunting scene (no control of the layout uses it yet).
    void GotoHunting();

    bool IsCreateExit() const { return isCreateExit; }

protected:
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnExit() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    enum Tab { kInbox, kEquip, kMatch, kShop, kRank, kTabCount };
    struct TabParts {
        engine::Handle<engine::GameObject> pageObject;
        engine::Handle<engine::Toggle> toggle;
        engine::Handle<engine::GameObject> icon;  // the toggle's "Image"
    };

    void Listen(bool on) override;
    void ShowPage(const funmsg::Payload& data);
    void SwitchTo(HomePageEnum target);
    void UpdateEquipDot(const funmsg::Payload&);
    void OnCheckRankDot(const funmsg::Payload&);
    void GotoPvpChoose(const funmsg::Payload&);
    void GotoHuntingChoose(const funmsg::Payload&);
    void InitDot(const funmsg::Payload&);
    void RefreshWheelDot();

    void SetTab(Tab tab, bool on);
    void ShowTab(Tab tab, bool selected);  // page shown and selected look, or both off
    void ShowHomeButtons();
    bool PageActive(Tab tab) const;
    bool NeedsLogin();  // logged out: login prompt and back to Match
    void CountPageSwitch(int id);
    void AskExit();
    static void ShowBadge(engine::GameObject* badge, int count);

    std::array<TabParts, kTabCount> tabs_;
    engine::Handle<engine::GameObject> EquipDot;
    engine::Handle<engine::GameObject> RankDot;
    engine::Handle<engine::GameObject> rightDot;
    // The home screen's own settings and login buttons: shown with the match page, the home screen itself,
    // so they never stand over another page's header.
    engine::Handle<engine::GameObject> settingButton_, loginButton_;
    engine::Handle<engine::Text> rightDotTxt;
    std::vector<engine::Handle<engine::Image>> imgs;
    engine::Handle<engine::GameObject> ChoosePage;
    engine::Handle<HomeGameChoosePanel> ChoosePageScript;
    engine::Handle<CoinShopWindow> shop_;
    engine::Handle<RankWindow> rank_;

    float counter = 0;
    bool outMsg = false;
    bool isCreateExit = false;
};

}  // namespace game
