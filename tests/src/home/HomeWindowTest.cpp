/*
 * Drives the home window through its real UI: tabs, badges, the back key, the exit prompt, the
 * wheel windows and the ways into it from the lobby. Tests set static state such as the login
 * flag, caches and page targets, open the window, act by click, back key or bus message, then read
 * back page objects, toggles, recorded messages and analytics events. Much of this state is read
 * while the window enters, so it has to be set before the window is shown. Most cases run as
 * tables, and each round opens the window afresh so that one row does not lean on the last.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "src/challenge/rank/RankWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/cache/RankData.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeGameChoosePanel.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/home/login/LoginWindow.h"
#include "src/hunting/HuntingGame.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/platform/AdFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// ShownPages reports names in this order. ChoosePage is not in the list, so an open chooser does
// not count as a shown page.
constexpr const char* kPages[] = {"InboxPage", "EquipPage", "MatchPage", "ShopPage", "RankPage"};

// Fixture for a home window inside a real UIManager, with the ad fakes of AdFixture underneath.
// Helpers that start from Root or Home use the result without a null check, so they need the
// window to exist; that is why tests assert on Open or on a wait first.
class HomeWindowTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // quitting ends the app
        UIRoot::Create();
        // A fatal failure in SetUp makes gtest skip the test body, so a broken path table is
        // reported here once and not as a row of windows that never open.
        ASSERT_TRUE(ui().PathTableValid());
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        InterstitialController::ReadRecord();
    }

    // Narrowed to float to stamp TimeManager::GetWheelVideoMoment, the moment from which the wheel
    // tests let a cool-down run.
    static float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
    static UIManager& ui() { return *UIManager::Instance(); }
    static bool Showing(UIWindowName name) { return ui().IsWindowInShowing(name); }
    static engine::GameObject* Root(UIWindowName name) {
        BaseWindow* window = ui().GetWindow(name);
        return window ? window->GetGameObject() : nullptr;
    }
    // Stricter than Showing, which is already true while the window is still entering. Tests that
    // want to catch the window in mid-enter wait on Showing instead.
    static bool Entered(UIWindowName name) {
        BaseWindow* window = ui().GetWindow(name);
        return window && Showing(name) && window->CurState() == UIWindowState::DidEnter;
    }
    static HomeWindow* Home() { return dynamic_cast<HomeWindow*>(ui().GetWindow(UIWindowName::Home)); }

    // A fresh home window on `page`, entered.
    HomeWindow* Open(HomePageEnum page) {
        // Closes what an earlier round left and gives it two frames to go, so that the Show below
        // is a new enter. The page is handed over in the callback because the enter step already
        // acts on it.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ui().Show(UIWindowName::Home, true, [page](BaseWindow* window) {
            if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = page;
        });
        // On a timeout the warnings and errors logged so far become test failures, which shows why
        // the window did not come. The caller then gets null and has to stop with an assertion.
        if (!FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); })) {
            for (const engine::LogLine& line : log.Lines())
                if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
            return nullptr;
        }
        // Entering can record events of its own: opening on Equip while logged in records
        // "click_equipment". They are dropped here, so callers see only what they cause
        // afterwards. A test that wants the enter's events has to open the window itself.
        fakes->analytics.designEvents.clear();
        return Home();
    }
    // A part that cannot be found counts as hidden, so a false result alone does not prove that
    // the object exists.
    bool Active(const char* part) {
        engine::GameObject* object = Root(UIWindowName::Home)->FindChild(part);
        return object && object->ActiveSelf();
    }
    // The pages shown, by name.
    std::vector<std::string> ShownPages() {
        std::vector<std::string> shown;
        for (const char* page : kPages)
            if (Active(page)) shown.push_back(page);
        return shown;
    }
    engine::Toggle* Tab(const std::string& toggle) {
        return Root(UIWindowName::Home)->FindChild("Tabs/" + toggle)->GetComponent<engine::Toggle>();
    }
    float IconScale(const std::string& toggle) {
        return Root(UIWindowName::Home)
            ->FindChild("Tabs/" + toggle + "/Image")
            ->GetTransform()
            .LocalScale()
            .x;
    }
    bool IconGrey(const std::string& toggle) {
        return Root(UIWindowName::Home)
            ->FindChild("Tabs/" + toggle + "/Image")
            ->GetComponent<engine::Image>()
            ->Grey();
    }
    // Returned by value, so a result kept in a variable stays a snapshot while the live counts go
    // on rising.
    static std::vector<int> Switches() { return InterstitialController::OpData->pageSwitchRecord; }
    // `counts` with one more page switch `id` (-1: none).
    static std::vector<int> Plus(std::vector<int> counts, int id) {
        // Works on its own copy of the counts. With {0, 0, 0, 0, 0} and id 3 the result is {0, 0,
        // 0, 1, 0}; with -1 the counts come back as they were. An id must lie inside the vector.
        if (id >= 0) ++counts[id];
        return counts;
    }
    // The listeners run inside this call: several tests check the new page on the very next line,
    // with no frame stepped between.
    static void Send(HomePageEnum page) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, page);
    }
    static void CacheRankings() {
        // Empty rankings are enough. The Rank tab opens on whether the data is present, not on
        // what it holds.
        DataCache::Instance().nationalData = RankData{};
        DataCache::Instance().globalData = RankData{};
    }
    // The dialog's text at `part`, once it has entered; "" when none came.
    std::string Prompt(const char* part) {
        // The empty string on a timeout makes the caller's text comparison fail, and keeps the
        // read below from starting at a null root.
        if (!FrameDriver::RunUntil([] { return Entered(UIWindowName::TipsDoubleButton); })) return "";
        return UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), part);
    }
    // Here the left button acts and the right one cancels. The exit prompt is the other way round,
    // with Cancel on the left, so a test that clicks by side must know which prompt it has.
    void ExpectLoginPrompt() {
        EXPECT_EQ(Prompt("Bg/contentTxt"), Tips::Term("Lose connection,please login!"));
        EXPECT_EQ(Prompt("Bg/leftButton/leftButtonTxt"), Tips::Term("Login"));
        EXPECT_EQ(Prompt("Bg/rightButton/rightButtonTxt"), Tips::Term("Cancel"));
    }
};

TEST_F(HomeWindowTest, TabsAnswerByLoginAndRankingsCacheAsATable) {
    struct Case {
        const char* toggle;
        bool loggedIn;
        bool rankingsCached;
        const char* page;  // shown after the tap; null: Match stays
        int switchId;      // -1: none counted
        const char* event;
        bool prompt;
    };
    // The logged-out rows keep the rankings cached, so the refusal of the Rank tab can come only
    // from the login. The last row does the reverse: logged in but without rankings, the tab turns
    // on, yet no page, count, event or prompt follows. Shop records its event but adds no page
    // switch, hence its -1.
    const Case cases[] = {
        {"InboxToggle", false, true, nullptr, -1, nullptr, true},
        {"EquipToggle", false, true, nullptr, -1, nullptr, true},
        {"ShopToggle", false, true, nullptr, -1, nullptr, true},
        {"RankToggle", false, true, nullptr, -1, nullptr, true},
        {"EquipToggle", true, false, "EquipPage", 3, "click_equipment", false},
        {"ShopToggle", true, false, "ShopPage", -1, "click_shop", false},
        {"RankToggle", true, true, "RankPage", 4, "click_ranking", false},
        {"RankToggle", true, false, nullptr, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toggle) + (c.loggedIn ? " logged in" : " logged out") +
                     (c.rankingsCached ? ", rankings cached" : ""));
        // Login and caches are set before Open, so that the entering window and the tap after it
        // see the same state.
        HttpNetWork::isLogin = c.loggedIn;
        DataCache::Instance().nationalData.reset();
        DataCache::Instance().globalData.reset();
        if (c.rankingsCached) CacheRankings();
        ASSERT_NE(Open(HomePageEnum::Match), nullptr);
        // Taken after the opening, so that only the tap can account for a difference.
        const std::vector<int> before = Switches();
        BusRecorder relogin({MessageDefine::Msg_ReLogin});
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), std::string("Tabs/") + c.toggle));

        for (const char* grey : {"InboxToggle", "EquipToggle", "ShopToggle", "RankToggle"})
            EXPECT_EQ(IconGrey(grey), !c.loggedIn) << grey;
        // Match is the one tab open without a login, so its icon keeps its colour in both states.
        EXPECT_FALSE(IconGrey("MatchToggle"));
        EXPECT_EQ(Switches(), Plus(before, c.switchId));
        EXPECT_EQ(fakes->analytics.designEvents,
                  c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        if (c.prompt) {
            // Waits for the dialog to enter, so frames have run by the time the tabs are checked
            // below. The fall back to Match must therefore hold, not just flash up.
            ExpectLoginPrompt();
            EXPECT_TRUE(Tab("MatchToggle")->IsOn()) << "back on Match";
            EXPECT_FALSE(Tab(c.toggle)->IsOn());
            EXPECT_EQ(ShownPages(), std::vector<std::string>{"MatchPage"});
            EXPECT_FLOAT_EQ(IconScale("MatchToggle"), HomeWindow::kSelectedScale);
            EXPECT_FLOAT_EQ(IconScale(c.toggle), 1);
            ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
            // The message does not have to come within the click itself, so frames are run until
            // the recorder has it. The recorder was made before the tap, which means it cannot
            // miss an early one.
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return !relogin.Empty(); })) << "Login logs in again";
            EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
        } else if (c.page) {
            EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
            EXPECT_EQ(ShownPages(), std::vector<std::string>{c.page});
            EXPECT_FLOAT_EQ(IconScale(c.toggle), HomeWindow::kSelectedScale);
            EXPECT_FLOAT_EQ(IconScale("MatchToggle"), 1);
        } else {
            EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
            EXPECT_TRUE(Tab(c.toggle)->IsOn()) << "the tab turns on but shows nothing";
            EXPECT_TRUE(ShownPages().empty());
        }
    }
}

TEST_F(HomeWindowTest, MessageAndEnterSwitchesRunTheTapHandlers) {
    struct Case {
        const char* name;
        bool loggedIn;
        bool byEnter;  // else by "Msg_HomeShowPage" from Match
        HomePageEnum page;
        int switchId;
        std::vector<std::string> events;
        bool prompt;
    };
    // The same page must give the same result by either way in: Equip counts switch 3 and records
    // "click_equipment" by message and by enter. Inbox counts switch 2 but records no event.
    // Without a login both ways end in the prompt with Match selected.
    const Case cases[] = {
        {"message, equipment", true, false, HomePageEnum::Equip, 3, {"click_equipment"}, false},
        {"message, logged out", false, false, HomePageEnum::Equip, -1, {}, true},
        {"enter, equipment", true, true, HomePageEnum::Equip, 3, {"click_equipment"}, false},
        {"enter, shop logged out", false, true, HomePageEnum::Shop, -1, {}, true},
        {"message, inbox", true, false, HomePageEnum::Inbox, 2, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpNetWork::isLogin = c.loggedIn;
        // Taken before the window opens, unlike in the tap test, because in the enter rows the
        // opening itself makes the switch. For the message rows this also proves that opening on
        // Match adds no count: for Equip the whole rise, opening and message together, is one at
        // index 3.
        const std::vector<int> before = Switches();
        std::vector<std::string> events;
        if (c.byEnter) {
            // The events of the enter itself are the ones looked for: record from before the opening.
            ui().CloseAllWindow(false, true);
            FrameDriver::Step(2);
            fakes->analytics.designEvents.clear();
            const HomePageEnum page = c.page;
            ui().Show(UIWindowName::Home, true, [page](BaseWindow* window) {
                if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = page;
            });
            ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Home); }));
            FrameDriver::Step(2);
        } else {
            ASSERT_NE(Open(HomePageEnum::Match), nullptr);
            Send(c.page);
        }
        EXPECT_EQ(Switches(), Plus(before, c.switchId));
        EXPECT_EQ(fakes->analytics.designEvents, c.events);
        if (c.prompt) {
            ExpectLoginPrompt();
            EXPECT_TRUE(Tab("MatchToggle")->IsOn());
        } else {
            EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
        }
    }
}

TEST_F(HomeWindowTest, InboxOnAsksForTheWheelAtOnceAndInboxOffClosesIt) {
    // Recording starts before the window is shown because Msg_PopWheel goes out during the enter
    // step. Open cannot be used here: it returns only after DidEnter, too late to see the state
    // checked below.
    BusRecorder bus({MessageDefine::Msg_PopWheel, MessageDefine::Msg_HomeCloseWheelWindow});
    ui().Show(UIWindowName::Home, true, [](BaseWindow* window) {
        if (auto* home = dynamic_cast<HomeWindow*>(window)) home->page = HomePageEnum::Inbox;
    });
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !bus.Empty(); }));
    EXPECT_EQ(Home()->CurState(), UIWindowState::Enter) << "in the enter step, before the window has entered";
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_PopWheel"});
    EXPECT_TRUE(Tab("InboxToggle")->IsOn());
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"InboxPage"});

    // No frame has run since the wait above ended, so the switch to Match is sent while the window
    // is still entering. The cleared recorder leaves only the closing message to find.
    bus.Clear();
    Send(HomePageEnum::Match);
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_HomeCloseWheelWindow"});
    EXPECT_TRUE(Tab("MatchToggle")->IsOn());
}

TEST_F(HomeWindowTest, EnterResetsTheLobbyStateAndAsksForWhatTheLoginAllows) {
    struct Case {
        bool loggedIn;
        bool rankInfo;
        std::vector<std::string> sent;
    };
    // The order of sending is checked too: first the two stop messages, then the two entry list
    // requests if logged in, then the two ranking requests if they are due. With both conditions
    // met that makes 2 + 2 + 2 = 6 messages.
    const std::vector<std::string> always = {"Msg_StopHeartBeat", "Msg_StopServer"};
    const Case cases[] = {
        {false, false, always},
        {true, false, {"Msg_StopHeartBeat", "Msg_StopServer", "Msg_GetEnryInfo", "Msg_GetHuntingEnryInfo"}},
        {false,
         true,
         {"Msg_StopHeartBeat", "Msg_StopServer", "Msg_RequestNationalInfo", "Msg_RequestGlobalInfo"}},
        {true,
         true,
         {"Msg_StopHeartBeat", "Msg_StopServer", "Msg_GetEnryInfo", "Msg_GetHuntingEnryInfo",
          "Msg_RequestNationalInfo", "Msg_RequestGlobalInfo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loggedIn ? "logged in" : "logged out") +
                     (c.rankInfo ? ", rankings due" : ""));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        HttpNetWork::isLogin = c.loggedIn;
        HomeGamePanel::isRequstRankInfo = c.rankInfo;
        // Each value from here to willGoto is put in the state that entering has to undo: scale
        // 0.25 must return to 1, the challenge must be allowed again and the Shop target must fall
        // back to Match. Left at their usual values, the checks below would pass without any
        // reset.
        LoginWindow::firstLogin = true;
        engine::Time::SetTimeScale(0.25f);
        SDKManager::SetChallengeEnable(false);
        HomeWindow::willGoto = HomePageEnum::Shop;
        BusRecorder bus({MessageDefine::Msg_StopHeartBeat, MessageDefine::Msg_StopServer,
                         MessageDefine::Msg_GetEnryInfo, MessageDefine::Msg_GetHuntingEnryInfo,
                         MessageDefine::Msg_RequestNationalInfo, MessageDefine::Msg_RequestGlobalInfo});
        ui().Show(UIWindowName::Home);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }));
        EXPECT_EQ(bus.Entries(), c.sent);
        // The flag is used up by the enter whether or not the player is logged in, so a second
        // enter would not ask for the rankings again.
        EXPECT_FALSE(HomeGamePanel::isRequstRankInfo);
        EXPECT_EQ(LoginWindow::firstLogin, !c.loggedIn)
            << "a window made while logged in ends the first login";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_TRUE(SDKManager::CanEnterChallenge());
        EXPECT_EQ(HomeWindow::willGoto, HomePageEnum::Match);
        // Although willGoto held Shop, a plain Show lands on Match: entering clears the target
        // without following it. Following it is left to the lobby return, tested next.
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"MatchPage"});
        EXPECT_TRUE(Home()->Interactable());
    }
    ui().Close(UIWindowName::Home);
    // Both checks read through the closed window, so it must still be held by the manager right
    // after Close.
    EXPECT_FALSE(Home()->Interactable());
    EXPECT_TRUE(ShownPages().empty()) << "leaving hides every page";
}

TEST_F(HomeWindowTest, LobbyReturnOpensTopThenHomeOnWillGotoOnce) {
    // The order of the two rounds matters. Only the first sets willGoto; the second sets nothing
    // and expects Match, which proves that the first return used the target up.
    for (const HomePageEnum expected : {HomePageEnum::Shop, HomePageEnum::Match}) {
        SCOPED_TRACE(ToString(expected));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The opening order is read from the log further down, so lines from the earlier round
        // have to go first.
        log.Clear();
        if (expected == HomePageEnum::Shop) HomeWindow::willGoto = HomePageEnum::Shop;
        engine::GameObject* lobby = engine::GameObject::Create("Menu");
        lobby->AddComponent<Menu>()->GoToView = UIWindowName::Home;
        FrameDriver::Step();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LoadingUIExitOver);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }));
        EXPECT_TRUE(Showing(UIWindowName::Top));
        std::vector<std::string> opened;
        // Matches only lines that begin with the prefix. The prefix is 17 characters long, so "UI:
        // PushWindow : Top" yields "Top"; if the logged text changes, the prefix and the 17 have
        // to change with it.
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("UI: PushWindow : ", 0) == 0) opened.push_back(line.text.substr(17));
        EXPECT_EQ(opened, (std::vector<std::string>{"Top", "Home"}));
        log.Clear();
        EXPECT_EQ(Home()->page, expected);
        EXPECT_EQ(ShownPages(),
                  std::vector<std::string>{expected == HomePageEnum::Shop ? "ShopPage" : "MatchPage"});
        // Removed so that the next round's message does not also reach this round's Menu.
        engine::Destroy(lobby);
    }
}

TEST_F(HomeWindowTest, ShopHandOffKeepsTheSendersSectionAndJumpsWhenTheShopShows) {
    ASSERT_NE(Open(HomePageEnum::Match), nullptr);
    auto* shop = Root(UIWindowName::Home)->FindChild("ShopPage")->GetComponent<CoinShopWindow>();
    ASSERT_NE(shop, nullptr);

    // Two different sections tell the sources apart: Coin is the home screen's choice, Cash the
    // sender's. A switch by message must leave Cash in place.
    HomeWindow::ifShopGotoPos = ShopPageEnum::Coin;
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    Send(HomePageEnum::Shop);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"ShopPage"});
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash) << "the sender's section, not the home screen's";

    fakes->analytics.designEvents.clear();
    // The shop is already showing, so this message turns no toggle and the window has to make the
    // jump itself. The section is shown at once, and both targets go back to Normal so that
    // neither is used twice.
    CoinShopWindow::gotoPage = ShopPageEnum::Box;
    Send(HomePageEnum::Shop);
    EXPECT_EQ(shop->ShownSection(), ShopPageEnum::Box);
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Normal);
    EXPECT_EQ(HomeWindow::ifShopGotoPos, ShopPageEnum::Normal);
    EXPECT_TRUE(fakes->analytics.designEvents.empty()) << "no toggle turned";
    EXPECT_TRUE(Tab("ShopToggle")->IsOn());

    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "Tabs/MatchToggle"));
    // The same pair of choices, but now with a tap. This time the home screen's HwBox must replace
    // the leftover Cash.
    HomeWindow::ifShopGotoPos = ShopPageEnum::HwBox;
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "Tabs/ShopToggle"));
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::HwBox) << "by hand: the home screen's own choice";

    // A hand-off refused for want of a login must not keep the sender's section for a later tap.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "Tabs/MatchToggle"));
    HttpNetWork::isLogin = false;
    // Cash is the refused sender's section. After the prompt is closed and the login is back, the
    // tap must take Coin; finding Cash would mean that the refused hand-off was still remembered.
    CoinShopWindow::gotoPage = ShopPageEnum::Cash;
    Send(HomePageEnum::Shop);
    ASSERT_TRUE(Showing(UIWindowName::TipsDoubleButton));
    ui().Close(UIWindowName::TipsDoubleButton, false, true);
    FrameDriver::Step(2);
    HttpNetWork::isLogin = true;
    HomeWindow::ifShopGotoPos = ShopPageEnum::Coin;
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "Tabs/ShopToggle"));
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Coin);
}

TEST_F(HomeWindowTest, BackKeyLeavesTabsForMatchAndAsksOnceBeforeExiting) {
    // Without cached rankings the Rank page would not show, and its round would have no page to
    // leave.
    CacheRankings();
    for (const HomePageEnum page :
         {HomePageEnum::Inbox, HomePageEnum::Equip, HomePageEnum::Shop, HomePageEnum::Rank}) {
        SCOPED_TRACE(ToString(page));
        ASSERT_NE(Open(page), nullptr);
        for (const char* button : {"btnSetting", "btnLogin"})
            EXPECT_FALSE(UiDriver::Find(Root(UIWindowName::Home), button)->ActiveSelf())
                << button << ": the home screen's own, off the other pages";
        // One press does one thing: it returns to Match and must not also raise the exit prompt.
        // Only a press on Match itself asks about leaving.
        ui().OnBackPress();
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"MatchPage"});
        EXPECT_TRUE(UiDriver::Find(Root(UIWindowName::Home), "btnSetting")->ActiveSelf());
        EXPECT_EQ(Home()->page, HomePageEnum::Match);
        EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    }

    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // Shown directly because Open would wait until the window has entered, and the next press has
    // to fall before that.
    ui().Show(UIWindowName::Home);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Home); }));
    Home()->BackPress();
    FrameDriver::Step(2);
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton)) << "not interactive while entering";
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }));

    ui().OnBackPress();
    // The flag is set at the press, before the dialog exists. It marks that an exit prompt is
    // already on its way when the second press arrives.
    EXPECT_TRUE(Home()->IsCreateExit());
    ui().OnBackPress();  // the prompt is still loading
    EXPECT_EQ(Prompt("Bg/contentTxt"), Tips::Term("Do you want to exit game?"));
    EXPECT_EQ(Prompt("Bg/leftButton/leftButtonTxt"), Tips::Term("Cancel"));
    EXPECT_EQ(Prompt("Bg/rightButton/rightButtonTxt"), Tips::Term("Exit"));

    ui().OnBackPress();  // on the prompt: Cancel
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Home()->IsCreateExit(); }));
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    // A press on a window that is not interactive is ignored, as shown above. Without this wait
    // the next press could be lost and the prompt would not return.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Home()->Interactable(); }));
    EXPECT_FALSE(engine::Application::QuitRequested());

    ui().OnBackPress();
    // The button can be clicked only after the dialog has entered. Here the right button is Exit,
    // which leads to the quit request.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::TipsDoubleButton); }))
        << "asks again";
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return engine::Application::QuitRequested(); }));
    // The request is held statically by Application, so it is cleared before it can reach a later
    // test.
    engine::Application::ClearQuit();
}

TEST_F(HomeWindowTest, WheelBadgeFollowsFreeSpinCoolDownAndVideoAndPollsOnlyTheText) {
    StartLoaded();
    // The video adds one to the badge, so every number below rests on an ad being available from
    // the start.
    ASSERT_TRUE(SDKManager::IsRewardADAvailable(HomeWindow::kWheelVideo));
    struct Case {
        bool freeSpin;
        bool coolDown;
        const char* text;  // null: hidden
    };
    ASSERT_NE(Open(HomePageEnum::Match), nullptr);
    engine::GameObject* home = Root(UIWindowName::Home);
    // The badge is the free spin plus a video that is available and not cooling down. With both
    // free spin and cool-down it is 1 + 0 = 1, without the cool-down 1 + 1 = 2, with neither 0 + 1
    // = 1. A cool-down without a free spin gives 0, and the badge hides.
    for (const Case& c : {Case{true, true, "1"}, Case{true, false, "2"}, Case{false, true, nullptr},
                          Case{false, false, "1"}}) {
        SCOPED_TRACE(std::string(c.freeSpin ? "free spin" : "no free spin") +
                     (c.coolDown ? ", cool-down" : ""));
        UserData::GetInstance().freeSpin = c.freeSpin;
        DataCache::Instance().spinResetTime = c.coolDown ? 600 : 0;
        TimeManager::GetWheelVideoMoment = Now();
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
        EXPECT_EQ(Active("rightDot"), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(UiDriver::ReadText(home, "rightDot/rightDotTxt"), c.text);
        }
    }

    // A cool-down that runs out refreshes the badge by itself.
    UserData::GetInstance().freeSpin = false;
    DataCache::Instance().spinResetTime = 2;
    TimeManager::GetWheelVideoMoment = Now();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
    EXPECT_FALSE(Active("rightDot"));
    // The cool-down is 2 seconds from the stamp. After 1.5 it is still running and the stored
    // value is still 2, so it is not counted down in place. At about 2.1 it has run out: the value
    // drops to 0 and the badge appears with no message sent.
    FrameDriver::RunFor(1.5f);
    EXPECT_FALSE(Active("rightDot")) << "one whole second left";
    EXPECT_EQ(DataCache::Instance().spinResetTime, 2);
    FrameDriver::RunFor(0.6f);
    EXPECT_EQ(DataCache::Instance().spinResetTime, 0);
    EXPECT_TRUE(Active("rightDot"));
    EXPECT_EQ(UiDriver::ReadText(home, "rightDot/rightDotTxt"), "1");

    // The poll rewrites the count only: a free spin read now, the visibility untouched.
    UserData::GetInstance().freeSpin = true;
    // The extra tenth of a second makes sure that at least one poll falls inside the run. The
    // count goes from 1 to 2, the new free spin plus the video.
    FrameDriver::RunFor(HomeWindow::kBadgePollSeconds + 0.1f);
    EXPECT_EQ(UiDriver::ReadText(home, "rightDot/rightDotTxt"), "2");
    // An emptied pool: the poll leaves the text, until the next full refresh.
    engine::Destroy(centre->GetGameObject());
    FrameDriver::RunFor(HomeWindow::kBadgePollSeconds + 0.1f);
    EXPECT_EQ(UiDriver::ReadText(home, "rightDot/rightDotTxt"), "2");
    // With the ads gone only the free spin counts, so the full refresh brings 2 down to 1.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
    EXPECT_EQ(UiDriver::ReadText(home, "rightDot/rightDotTxt"), "1");
}

TEST_F(HomeWindowTest, BadgesCountNewItemsAndRankingsAndTheChooserNeedsItsEntryList) {
    struct Case {
        bool loggedIn;
        DotRecord dots;
        int national, global;
        const char* equip;  // null: hidden
        const char* rank;
    };
    // The equipment badge adds up the sizes of the three lists, 2 + 0 + 1 = 3 in the first row;
    // the ranking badge adds both dots, 1 + 1 = 2. A sum of zero hides the badge. In the third row
    // the lists hold two items, but the missing login hides the equipment badge, while the ranking
    // badge still shows 1 + 0 = 1.
    const Case cases[] = {
        {true, {{101, 102}, {}, {301}}, 1, 1, "3", "2"},
        {true, {}, 0, 1, nullptr, "1"},
        {false, {{101}, {201}, {}}, 1, 0, nullptr, "1"},
        {false, {}, 0, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loggedIn ? "logged in" : "logged out");
        HttpNetWork::isLogin = c.loggedIn;
        UserData::GetInstance().dotRecord = c.dots;
        DataCache::Instance().rankNationalDot = c.national;
        DataCache::Instance().rankGlobalDot = c.global;
        ASSERT_NE(Open(HomePageEnum::Match), nullptr);
        EXPECT_EQ(Active("EquipDot"), c.equip != nullptr);
        if (c.equip) {
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Home), "EquipDot/Text"), c.equip);
        }
        EXPECT_EQ(Active("RankDot"), c.rank != nullptr);
        if (c.rank) {
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Home), "RankDot/Text"), c.rank);
        }
    }

    // From here on the window stays open, so the badges must change by message alone and not by a
    // new enter.
    HttpNetWork::isLogin = true;
    UserData::GetInstance().dotRecord = {{101}, {}, {}};
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateEquipDot);
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Home), "EquipDot/Text"), "1");
    DataCache::Instance().rankNationalDot = 0;
    DataCache::Instance().rankGlobalDot = 0;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateRankDot);
    EXPECT_FALSE(Active("RankDot"));

    auto* chooser = Root(UIWindowName::Home)->FindChild("ChoosePage")->GetComponent<HomeGameChoosePanel>();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GotoPvpChoose);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GotoHuntingChoose);
    EXPECT_FALSE(Active("ChoosePage")) << "no entry lists cached";
    // An empty entry list is enough: the chooser asks only whether one is cached, and each mode
    // asks for its own.
    DataCache::Instance().huntingEntryData = EntryCondom{};
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GotoHuntingChoose);
    EXPECT_TRUE(Active("ChoosePage"));
    EXPECT_EQ(chooser->Model(), HomeGameChoosePanel::ChooseModel::HUNTING);
    EXPECT_TRUE(Active("ChoosePage/huntingPanel"));
    EXPECT_FALSE(Active("ChoosePage/pvpPanel"));
    // The hunting list does not stand in for the arena's, so the chooser stays open in its present
    // mode.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GotoPvpChoose);
    EXPECT_EQ(chooser->Model(), HomeGameChoosePanel::ChooseModel::HUNTING)
        << "no arena list: nothing changes";
    DataCache::Instance().entryData = EntryCondom{};
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GotoPvpChoose);
    EXPECT_EQ(chooser->Model(), HomeGameChoosePanel::ChooseModel::PVP);
    EXPECT_TRUE(Active("ChoosePage/pvpPanel"));
    EXPECT_FALSE(Active("ChoosePage/huntingPanel"));
}

TEST_F(HomeWindowTest, RankTabsFollowTheLocks) {
    CacheRankings();
    struct Case {
        bool national, global;
        bool nationalShown, globalShown, ladderShown;
        const char* selected;
    };
    // A lock hides its own tab, and the ladder tab hides only when both are locked. The national
    // tab is selected while it is open; once it is locked the choice goes to rankToggle, even with
    // global still open. In the last row rankToggle is on although all three tabs are hidden.
    const Case cases[] = {
        {false, false, true, true, true, "nationalToggle"},
        {true, false, false, true, true, "rankToggle"},
        {true, true, false, false, false, "rankToggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.national ? "national locked" : "national open") +
                     (c.global ? ", global locked" : ", global open"));
        RankWindow::isNationalLock = c.national;
        RankWindow::isGlobleLock = c.global;
        ASSERT_NE(Open(HomePageEnum::Rank), nullptr);
        FrameDriver::Step(2);
        EXPECT_EQ(Active("RankPage/nationalToggle"), c.nationalShown);
        EXPECT_EQ(Active("RankPage/globalToggle"), c.globalShown);
        EXPECT_EQ(Active("RankPage/rankToggle"), c.ladderShown);
        EXPECT_TRUE(Root(UIWindowName::Home)
                        ->FindChild(std::string("RankPage/") + c.selected)
                        ->GetComponent<engine::Toggle>()
                        ->IsOn());
    }
}

TEST_F(HomeWindowTest, WheelWindowsReturnToHomeOnTheirPageAndAskForTheBadge) {
    struct Case {
        UIWindowName wheel;
        const char* how;
        HomePageEnum page;
    };
    // Three ways of closing a wheel lead back to Match. The fourth names a page in its message,
    // and that page must survive the change of window.
    const Case cases[] = {
        {UIWindowName::LuckyWheel, "close button", HomePageEnum::Match},
        {UIWindowName::SuperWheel, "back key", HomePageEnum::Match},
        {UIWindowName::LuckyWheel, "Msg_HomeCloseWheelWindow", HomePageEnum::Match},
        {UIWindowName::SuperWheel, "Msg_HomeShowPage", HomePageEnum::Shop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.wheel)) + " by " + c.how);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ui().Show(c.wheel);
        const UIWindowName wheel = c.wheel;
        ASSERT_TRUE(FrameDriver::RunUntil([wheel] { return Entered(wheel); }));
        // Turned off while the wheel is up, so that the check at the end proves that entering home
        // allowed it again.
        SDKManager::SetChallengeEnable(false);
        // Recorded only from here, so that messages sent while the wheel opened are not counted.
        // The return must ask for the badge exactly once.
        BusRecorder initDot({MessageDefine::Msg_InitDot});
        const std::string how = c.how;
        if (how == "close button") {
            ASSERT_TRUE(UiDriver::Click(Root(c.wheel), "btnClose"));
        }
        if (how == "back key") ui().OnBackPress();
        if (how == "Msg_HomeCloseWheelWindow")
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeCloseWheelWindow);
        if (how == "Msg_HomeShowPage") Send(HomePageEnum::Shop);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }));
        EXPECT_FALSE(Showing(c.wheel));
        EXPECT_EQ(Home()->page, c.page);
        EXPECT_EQ(initDot.Count(), 1u);
        EXPECT_TRUE(SDKManager::CanEnterChallenge());
    }
}

TEST_F(HomeWindowTest, ButtonsAndTheHuntingShortcutGoWhereTheySay) {
    // GotoHunting puts its controller under the current scene, so a scene root has to be in place
    // first. The last check compares the controller's parent with it.
    ManagerScene::CurScene = &engine::GameObject::Create("Scene")->GetTransform();
    ASSERT_NE(Open(HomePageEnum::Match), nullptr);
    BusRecorder bus({MessageDefine::Msg_ReLogin, MessageDefine::CLOSE_MENU});
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "btnLogin"));
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_ReLogin"});
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Home), "btnSetting"));
    // Both buttons have been clicked by now, so the single event also shows that the login button
    // records none.
    EXPECT_EQ(fakes->analytics.designEvents, std::vector<std::string>{"click_setting"});

    bus.Clear();
    Home()->GotoHunting();
    // CLOSE_MENU goes out within the call. The loading window may take some frames, which is why
    // only that is waited for.
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"CLOSE_MENU"});
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Loading); }));
    EXPECT_FALSE(Showing(UIWindowName::Home));
    engine::GameObject* controller = ManagerScene::CurSceneController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->GetComponent<HuntingGame>(), nullptr);
    EXPECT_EQ(controller->GetTransform().Parent(), ManagerScene::CurScene) << "under the scene root";
}

}  // namespace
}  // namespace game
