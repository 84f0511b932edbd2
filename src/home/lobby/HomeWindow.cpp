/*
 * Runs the home screen: its tabbed pages, their badges, the mode chooser and the back key. The
 * toggles drive the pages: code turns a toggle through SetTab, and the toggle's change handler
 * checks the login and shows or hides the page through ShowTab. OnEnter is the exception and
 * activates its page directly as well. `page` names the page to enter on and falls back to Match
 * once the window has gone. Badge counts come from the shared DataCache and UserData, redrawn on
 * bus messages, with the wheel's count also polled in Update.
 */
#include "src/home/lobby/HomeWindow.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/challenge/rank/RankWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeGameChoosePanel.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

// Ties a page to its toggle and change handler. The row's index serves both as the Tab and as the
// HomePageEnum value, so a new or moved row must be matched in both.
struct TabRow {
    const char* page;
    const char* toggle;
    void (HomeWindow::*onChange)(bool);
};

// By HomePageEnum value.
constexpr TabRow kTabRows[] = {
    {"InboxPage", "Tabs/InboxToggle", &HomeWindow::OnInboxPageChange},
    {"EquipPage", "Tabs/EquipToggle", &HomeWindow::OnEquipPageChange},
    {"MatchPage", "Tabs/MatchToggle", &HomeWindow::OnMatchPageChange},
    {"ShopPage", "Tabs/ShopToggle", &HomeWindow::OnShopPageChange},
    {"RankPage", "Tabs/RankToggle", &HomeWindow::OnRankPageChange},
};

// Page-switch ids of the interstitial counters.
constexpr int kInboxSwitch = 2;
// These ids share one number range with 0, 1 and 5 in HomeGamePanelButtons.cpp, as all of them go
// to InterstitialController::SwitchPage; a new id must differ from them.
constexpr int kEquipSwitch = 3;
constexpr int kRankSwitch = 4;

}  // namespace

// ---- Creation.

void HomeWindow::Awake() {
    BaseWindow::Awake();
    if (HttpNetWork::isLogin) LoginWindow::firstLogin = false;
    engine::GameObject& root = *GetGameObject();
    auto* group = Part<engine::ToggleGroup>(root, "Tabs");
    for (int tab = 0; tab < kTabCount; ++tab) {
        const TabRow& row = kTabRows[tab];
        TabParts& parts = tabs_[tab];
        parts.pageObject = engine::Handle<engine::GameObject>(TemplateChild(root, row.page));
        engine::Toggle* toggle = Part<engine::Toggle>(root, row.toggle);
        parts.toggle = engine::Handle<engine::Toggle>(toggle);
        parts.icon =
            engine::Handle<engine::GameObject>(TemplateChild(root, std::string(row.toggle) + "/Image"));
        // A tab without a toggle keeps its page handle but gets no group, no handler and no greyed
        // icon.
        if (!toggle) continue;
        toggle->SetGroup(group);
        // The handler is copied into the callback, so it does not depend on the loop's `row`
        // reference.
        toggle->OnValueChanged().AddListener([this, handler = row.onChange](bool b) { (this->*handler)(b); });
        // Every tab but Match needs a login; its icon shows that.
        if (tab == kMatch) continue;
        if (engine::GameObject* icon = parts.icon.Get())
            imgs.emplace_back(icon->GetComponent<engine::Image>());
    }
    EquipDot = engine::Handle<engine::GameObject>(TemplateChild(root, "EquipDot"));
    RankDot = engine::Handle<engine::GameObject>(TemplateChild(root, "RankDot"));
    rightDot = engine::Handle<engine::GameObject>(TemplateChild(root, "rightDot"));
    rightDotTxt = engine::Handle<engine::Text>(Part<engine::Text>(root, "rightDot/rightDotTxt"));
    ChoosePage = engine::Handle<engine::GameObject>(TemplateChild(root, "ChoosePage"));
    // The chooser is held twice: the object to switch it on, the script to tell it which mode to
    // show.
    ChoosePageScript = engine::Handle<HomeGameChoosePanel>(Part<HomeGameChoosePanel>(root, "ChoosePage"));
    shop_ = engine::Handle<CoinShopWindow>(Part<CoinShopWindow>(root, "ShopPage"));
    rank_ = engine::Handle<RankWindow>(Part<RankWindow>(root, "RankPage"));
    BindButton("btnSetting", [this] { OnClickSetting(); });
    BindButton("btnLogin", [this] { OnClickLogin(); });
    // BindButton wires the taps; these handles are there so that ShowHomeButtons can hide both
    // buttons away from the Match page.
    settingButton_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnSetting"));
    loginButton_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnLogin"));
}

// ---- Bus.

void HomeWindow::Listen(bool on) {
    // One table serves both registering and removing, so a message added here is covered in both
    // directions.
    static constexpr std::pair<const char*, void (HomeWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &HomeWindow::ShowPage},
        {MessageDefine::Msg_UpdateEquipDot, &HomeWindow::UpdateEquipDot},
        {MessageDefine::Msg_UpdateRankDot, &HomeWindow::OnCheckRankDot},
        {MessageDefine::Msg_GotoHuntingChoose, &HomeWindow::GotoHuntingChoose},
        {MessageDefine::Msg_GotoPvpChoose, &HomeWindow::GotoPvpChoose},
        {MessageDefine::Msg_InitDot, &HomeWindow::InitDot},
    };
    Bus().Listen(on, this, table);
}

// ---- Life cycle.

void HomeWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // Puts the clock back to normal speed, whatever scale was in force before the home screen came
    // up.
    engine::Time::SetTimeScale(1);
    isCreateExit = false;  // a prompt of an earlier showing went with it
    for (engine::Handle<engine::Image>& image : imgs) {
        // Worked out on every enter, because the login state can change between two showings.
        if (engine::Image* i = image.Get()) i->SetGrey(!HttpNetWork::isLogin);
    }
    SDKManager::SetChallengeEnable(true);
    willGoto = HomePageEnum::Match;
    // The badge handlers ignore their payload, so an empty one is enough for a direct call.
    UpdateEquipDot({});
    OnCheckRankDot({});
    engine::Log::Info(std::string("Home: enters on the page ") + ToString(page));
    // Tabs are in HomePageEnum order; any other value shows the Inbox.
    const int index = static_cast<int>(page);
    // The value 3 gives the Shop; -1 or 7 lies outside the table and gives the Inbox, which keeps
    // the array access below in range.
    const Tab shown = index >= 0 && index < kTabCount ? static_cast<Tab>(index) : kInbox;
    // Chosen before the page is activated, so the shop already knows its section when it comes up.
    if (shown == kShop) CoinShopWindow::gotoPage = ifShopGotoPos;
    // OnExit switches the pages off but leaves the toggles alone, so the toggle may already be on
    // and its handler not run; the page is therefore activated here as well.
    if (engine::GameObject* object = tabs_[shown].pageObject.Get()) object->SetActive(true);
    SetTab(shown, true);
    ShowHomeButtons();
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    Bus().RunListener(MessageDefine::Msg_StopServer);
    if (HttpNetWork::isLogin) {
        Bus().RunListener(MessageDefine::Msg_GetEnryInfo);
        Bus().RunListener(MessageDefine::Msg_GetHuntingEnryInfo);
    }
    if (HomeGamePanel::isRequstRankInfo) {
        // Cleared before the requests go out, so one arena match leads to one fetch however often
        // the home screen is entered afterwards.
        HomeGamePanel::isRequstRankInfo = false;
        Bus().RunListener(MessageDefine::Msg_RequestNationalInfo);
        Bus().RunListener(MessageDefine::Msg_RequestGlobalInfo);
    }
}

engine::Routine HomeWindow::EnterAnimatoion() {
    // There is no fade on the way in: the window is opaque at once, and the routine then only
    // waits out kEnterHoldSeconds.
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
    co_await engine::WaitSeconds{kEnterHoldSeconds};
}

void HomeWindow::OnExit() {
    FadeInOutWindow::OnExit();
    for (TabParts& parts : tabs_) {
        if (engine::GameObject* object = parts.pageObject.Get()) object->SetActive(false);
    }
}

void HomeWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // Reset after the exit, so the next enter lands on Match unless someone sets another page
    // first.
    page = HomePageEnum::Match;
}

// ---- Tabs.

void HomeWindow::SetTab(Tab tab, bool on) {
    // Touches the toggle only; the page follows through the toggle's change handler.
    if (engine::Toggle* toggle = tabs_[tab].toggle.Get()) toggle->SetIsOn(on);
}

void HomeWindow::ShowTab(Tab tab, bool selected) {
    TabParts& parts = tabs_[tab];
    if (engine::GameObject* object = parts.pageObject.Get()) object->SetActive(selected);
    const float scale = selected ? kSelectedScale : 1;
    if (engine::GameObject* icon = parts.icon.Get())
        icon->GetTransform().SetLocalScale({scale, scale, scale});
    // Must come after the page was switched, since the buttons are shown by whether the Match page
    // is active.
    ShowHomeButtons();
}

void HomeWindow::ShowHomeButtons() {
    const bool home = PageActive(kMatch);
    SetShown(settingButton_, home);
    SetShown(loginButton_, home);
}

bool HomeWindow::PageActive(Tab tab) const {
    const engine::GameObject* object = tabs_[tab].pageObject.Get();
    // Looks at the page's own active flag, not at the toggle; a missing page counts as closed.
    return object && object->ActiveSelf();
}

// True means the tap was refused: the prompt is up and the selection is back on Match, so the
// caller must return before it counts a switch or shows its page.
bool HomeWindow::NeedsLogin() {
    if (HttpNetWork::isLogin) return false;
    Tips::NeedLogin();
    SetTab(kMatch, true);
    return true;
}

void HomeWindow::ShowWithTop(HomePageEnum page) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Show(UIWindowName::Top);
    // The page is handed over in the window callback, because the window may not exist yet at the
    // call; the cast leaves any other window type alone.
    ui->Show(UIWindowName::Home, true, [page](BaseWindow* window) {
        if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = page;
    });
}

void HomeWindow::CountPageSwitch(int id) { InterstitialController::SwitchPage(id); }

void HomeWindow::OnInboxPageChange(bool b) {
    if (!b) {
        // The page shown by the enter step goes with its tab, or the back key would find it open forever.
        ShowTab(kInbox, false);
        Bus().RunListener(MessageDefine::Msg_HomeCloseWheelWindow);
        return;
    }
    if (NeedsLogin()) return;
    CountPageSwitch(kInboxSwitch);
    // Selecting this tab shows no page of its own; it sends the message that asks for the wheel,
    // and deselecting it sends the one that closes the wheel window.
    Bus().RunListener(MessageDefine::Msg_PopWheel);
}

void HomeWindow::OnEquipPageChange(bool b) {
    if (!b) {
        ShowTab(kEquip, false);
        return;
    }
    // Checked ahead of the count, so a refused tap neither counts as a page switch nor is recorded
    // as a click.
    if (NeedsLogin()) return;
    CountPageSwitch(kEquipSwitch);
    ShowTab(kEquip, true);
    Statistics::GA_DesignEvent("click_equipment");
}

// Has no login check, and must not get one: NeedsLogin sends refused players to this very tab.
void HomeWindow::OnMatchPageChange(bool b) { ShowTab(kMatch, b); }

void HomeWindow::OnShopPageChange(bool b) {
    if (!b) {
        ShowTab(kShop, false);
        return;
    }
    if (NeedsLogin()) return;
    // A sender's section stays; a tap by hand takes the home screen's own choice.
    if (!outMsg) CoinShopWindow::gotoPage = ifShopGotoPos;
    // Used up by this one opening, so the next tap by hand takes ifShopGotoPos again.
    outMsg = false;
    ShowTab(kShop, true);
    Statistics::GA_DesignEvent("click_shop");
}

void HomeWindow::OnRankPageChange(bool b) {
    if (!b) {
        ShowTab(kRank, false);
        return;
    }
    if (NeedsLogin()) return;
    const DataCache& cache = DataCache::Instance();
    // The page opens only with both rankings in the cache; OnEnter requests them after an arena
    // match.
    if (!cache.nationalData || !cache.globalData) return;
    CountPageSwitch(kRankSwitch);
    ShowTab(kRank, true);
    // Called after ShowTab, so the ranking page is already active when it is filled.
    if (RankWindow* rank = rank_.Get()) rank->Init();
    Statistics::GA_DesignEvent("click_ranking");
}

void HomeWindow::ShowPage(const funmsg::Payload& data) {
    // Null when the payload is missing or holds another type.
    const HomePageEnum* target = PayloadAs<HomePageEnum>(data);
    if (!target) {
        engine::Log::Error("Home: Msg_HomeShowPage without a page; nothing switched");
        return;
    }
    SwitchTo(*target);
}

void HomeWindow::SwitchTo(HomePageEnum target) {
    // Records the wish, not the result: a logged-out player who is sent to Equip ends up on Match,
    // while `page` still says Equip.
    page = target;
    SetTab(kInbox, target == HomePageEnum::Inbox);
    SetTab(kEquip, target == HomePageEnum::Equip);
    SetTab(kMatch, target == HomePageEnum::Match);
    if (target == HomePageEnum::Shop) {
        if (PageActive(kShop)) {
            // With the shop already open its toggle would not change and no handler would run, so
            // the shop is told directly to go to the section.
            if (CoinShopWindow* shop = shop_.Get()) shop->JumpTo();
        } else {
            // Only for this turn of the toggle: a refused one (logged out) must not keep it for a later tap.
            outMsg = true;
            // The handler runs inside this call and sees outMsg, so it keeps the section the
            // sender stored in CoinShopWindow::gotoPage.
            SetTab(kShop, true);
            outMsg = false;
        }
    } else {
        SetTab(kShop, false);
    }
    SetTab(kRank, target == HomePageEnum::Rank);
}

// ---- Buttons and the back key.

void HomeWindow::OnClickSetting() {
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Setting);
    Statistics::GA_DesignEvent("click_setting");
}

void HomeWindow::OnClickLogin() { Bus().RunListener(MessageDefine::Msg_ReLogin); }

void HomeWindow::OnClickExit() { SDKManager::Quit(); }

void HomeWindow::OnBack() {
    // The back key is ignored while the window does not accept input.
    if (!Interactable()) return;
    if (PageActive(kInbox) || PageActive(kEquip)) {
        SwitchTo(HomePageEnum::Match);
    } else if (PageActive(kMatch)) {
        // Keeps it to one exit prompt: pressing back again while the prompt is up does nothing.
        if (!isCreateExit) AskExit();
    } else if (PageActive(kShop)) {
        SwitchTo(HomePageEnum::Match);
    } else if (PageActive(kRank)) {
        RankWindow* rank = rank_.Get();
        // The ranking page gets the key first; only when it reports that it did not use it does
        // the screen return to Match.
        if (!rank || !rank->OnBack()) SwitchTo(HomePageEnum::Match);
    }
}

void HomeWindow::AskExit() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Lowered again by "Cancel", or by the next OnEnter if the prompt went away with the window.
    isCreateExit = true;
    // The prompt's callbacks can run after the window has gone, so they hold a handle and check it
    // instead of using `this`.
    engine::Handle<HomeWindow> self(this);
    Tips::Ask(
        "Do you want to exit game?", "Cancel", "Exit",
        [self] {
            if (HomeWindow* home = self.Get()) home->isCreateExit = false;
        },
        [self] {
            if (HomeWindow* home = self.Get()) home->OnClickExit();
        });
}

// ---- Badges and the chooser.

void HomeWindow::ShowBadge(engine::GameObject* badge, int count) {
    if (!badge) return;
    // A count of 3 shows the badge with "3"; 0 hides it and leaves the old text, which is
    // rewritten before the badge is seen again.
    badge->SetActive(count > 0);
    if (count <= 0) return;
    if (auto* text = TemplatePart<engine::Text>(*badge, "Text")) text->SetText(std::to_string(count));
}

void HomeWindow::UpdateEquipDot(const funmsg::Payload&) {
    // Logged out, the badge keeps its last state instead of being cleared.
    if (!HttpNetWork::isLogin) return;
    ShowBadge(EquipDot.Get(), UserData::GetInstance().dotRecord.GetTotalDots());
}

void HomeWindow::OnCheckRankDot(const funmsg::Payload&) {
    const DataCache& cache = DataCache::Instance();
    // One badge covers both rankings: 2 global and 1 national show as "3".
    ShowBadge(RankDot.Get(), cache.rankGlobalDot + cache.rankNationalDot);
}

void HomeWindow::GotoPvpChoose(const funmsg::Payload&) {
    // Until the arena entry data has arrived, the message has no effect and the chooser stays
    // shut.
    if (!DataCache::Instance().entryData) return;
    if (engine::GameObject* chooser = ChoosePage.Get()) chooser->SetActive(true);
    if (HomeGameChoosePanel* panel = ChoosePageScript.Get())
        panel->SetModel(HomeGameChoosePanel::ChooseModel::PVP);
}

void HomeWindow::GotoHuntingChoose(const funmsg::Payload&) {
    // Waits for its own entry data, so hunting can be open to choose while the arena is not, and
    // the other way round.
    if (!DataCache::Instance().huntingEntryData) return;
    if (engine::GameObject* chooser = ChoosePage.Get()) chooser->SetActive(true);
    if (HomeGameChoosePanel* panel = ChoosePageScript.Get())
        panel->SetModel(HomeGameChoosePanel::ChooseModel::HUNTING);
}

void HomeWindow::InitDot(const funmsg::Payload&) { RefreshWheelDot(); }

void HomeWindow::RefreshWheelDot() {
    if (!HttpNetWork::isLogin) return;
    engine::GameObject* badge = rightDot.Get();
    if (!badge) return;
    // A video spin counts only when the cool-down is over and a rewarded video is available.
    const bool videoReady =
        DataCache::Instance().spinResetTime <= 0 && SDKManager::IsRewardADAvailable(kWheelVideo);
    const bool freeSpin = UserData::GetInstance().freeSpin;
    // A free spin alone shows "1", a free spin and a video "2", and neither hides the badge.
    badge->SetActive(freeSpin || videoReady);
    if (engine::Text* text = rightDotTxt.Get()) text->SetText(freeSpin && videoReady ? "2" : "1");
}

// The wheel's video cool-down runs out, or every 6 seconds the video pool is asked again; the poll only
// rewrites the count, so a badge hidden or shown stays so until the next full refresh.
void HomeWindow::Update() {
    if (CurState() == UIWindowState::None) return;
    DataCache& cache = DataCache::Instance();
    if (cache.spinResetTime > 0) {
        // With spinResetTime 60 and 59.9 seconds gone, the floor is 59 and 1 remains; from 60.0
        // on, 0 remains and the cool-down ends.
        const int remaining =
            cache.spinResetTime - static_cast<int>(std::floor(TimeManager::GetLuckyWheelThroughTime()));
        if (remaining <= 0) {
            // Must be zeroed before the refresh, which tests this value for the video spin; it
            // also sends the following frames on to the poll below.
            cache.spinResetTime = 0;
            RefreshWheelDot();
        }
        // The poll's counter stands still during a cool-down, since the video could not be used
        // yet anyway.
        return;
    }
    counter += engine::Time::DeltaTime();
    if (counter < kBadgePollSeconds) return;
    // Starts over at 0 and drops the overshoot, so the interval is at least kBadgePollSeconds,
    // which is precise enough for a badge.
    counter = 0;
    if (!SDKManager::IsRewardADAvailable(kWheelVideo)) return;
    if (engine::Text* text = rightDotTxt.Get()) text->SetText(UserData::GetInstance().freeSpin ? "2" : "1");
}

// ---- Direct hunting entry.

void HomeWindow::GotoHunting() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The old windows are closed before the loading window is shown, so it is not closed along
    // with them; the game controller is created last, once loading covers the screen.
    ui->CloseAllWindow(false, true);
    ui->Show(UIWindowName::Loading);
    Bus().RunListener(MessageDefine::CLOSE_MENU);
    ManagerScene::CreateController(ManagerScene::HuntingGame);
}

}  // namespace game
