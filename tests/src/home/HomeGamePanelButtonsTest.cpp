/*
 * Works the controls of the home screen's match page and checks which window, request, dialog or
 * bus message each one leads to. OpenHome builds the screen anew, a fake server answers the
 * requests behind the wheel, the mystery shop and the head button, and the badges are redrawn on
 * bus messages or by a direct call. Login, connection and cached data sit in statics and
 * singletons that a test writes itself, so a case has to set again what an earlier one changed.
 * Requests pile up on the server during a test, hence the running totals and the counts taken
 * before a tap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "src/challenge/asymmetry/AsymmetryWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = testing_support::FakeGameServer::Reply;

// Builds the answer of spin/info. A cost of 0 means a free spin, and a videoTime of 0 means that
// the video cool-down is over. The super wheel's price and the discount flag are fixed, as no test
// here varies them.
nlohmann::json Wheel(int cost, int videoTime) {
    return {{"cost", cost}, {"super_cost", 60}, {"discount", false}, {"video_time", videoTime}};
}

// The home screen on Match with the top bar over it, logged in as "me" with nothing due, on the loopback
// server.
class HomeGamePanelButtonsTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        UserData::GetInstance().HomeAutoJump2Bonus = false;
        // Seen before: the arenas' first-visit tip would cover the screen.
        engine::Settings::Instance().SetInt(AsymmetryWindow::kFirstKey, 1);
        auto& table = engine::LocalizationTable::Instance();
        // Each term becomes its own translation, so dialog texts can be compared with the term
        // names whatever wording the real table has.
        for (const char* term : {"OK", "AR_CANNOT_USE"}) table.SetTranslation(term, "English", term);
        // One recorder listens for the whole test, so a test that wants the messages of a single
        // step clears it first.
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{MessageDefine::Msg_ReLogin,
                                                                     MessageDefine::Msg_GotoPvpChoose,
                                                                     MessageDefine::Msg_GotoHuntingChoose});
    }
    void TearDown() override {
        // The recorder was made after the base set-up, so it is released before the base
        // tear-down.
        bus.reset();
        LobbyTest::TearDown();
    }

    // Top and Home on Match, entered; false when they did not get there.
    bool OpenHome() {
        // Old windows are closed and get two frames to go, so calling this again within a test
        // gives a new home window with its first frame still to come. The page is set in the
        // callback, on the instance being shown.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ui().Show(UIWindowName::Top);
        ui().Show(UIWindowName::Home, true,
                  [](BaseWindow* window) { dynamic_cast<HomeWindow*>(window)->page = HomePageEnum::Match; });
        return FrameDriver::RunUntil([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); },
                                     240);
    }
    // Looked up again at each call, because OpenHome replaces the window; a page pointer kept from
    // an earlier round would no longer belong to the open screen.
    static engine::GameObject* Page() { return Root(UIWindowName::Home)->FindChild("MatchPage"); }
    static HomeGamePanel* Panel() { return Page()->GetComponent<HomeGamePanel>(); }
    static ::testing::AssertionResult Tap(const char* control) { return UiDriver::Click(Page(), control); }
    // Returns the live list by reference, so a test can clear it just before the step it wants to
    // observe.
    std::vector<std::string>& Events() { return fakes->analytics.designEvents; }
    // Tells whether the event occurs at all, not how many times.
    bool Recorded(const std::string& event) {
        return std::find(Events().begin(), Events().end(), event) != Events().end();
    }

    std::unique_ptr<BusRecorder> bus;
};

// ---- Mode buttons.

TEST_F(HomeGamePanelButtonsTest,
       ModeButtonsCloseTheHomeScreenAndOpenTheirModeCountingPageSwitchesOnlyLoggedIn) {
    // One row is one tap on a newly opened home screen, with the state expected once the mode's
    // window has been entered.
    struct Case {
        const char* control;
        bool loggedIn;
        UIWindowName opens;
        bool topKept;
        int switchId;  // -1: none counted
        const char* event;
    };
    // Being logged out does not block these modes, it only stops the page switch from being
    // counted: singleBtn opens the map both times, but gives switch id 0 logged in and leaves -1
    // logged out.
    const Case cases[] = {
        // The buttons shown for the mode are settled at the panel's first frame, in the first case.
        {"asymmetricBtn", true, UIWindowName::Asymmetry, false, -1, nullptr},
        {"singleBtn", true, UIWindowName::Map, true, 0, nullptr},
        {"singleBtn", false, UIWindowName::Map, true, -1, nullptr},
        {"wifiBtn", true, UIWindowName::HomeSearch, false, 1, "pvp_button_click_times"},
        {"wifiBtn", false, UIWindowName::HomeSearch, false, -1, "pvp_button_click_times"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << (c.loggedIn ? " logged in" : " logged out"));
        HttpNetWork::isLogin = c.loggedIn;
        UserData::GetInstance().asymmetric = true;
        ASSERT_TRUE(OpenHome());
        // Both statics survive from row to row, so they start at values the tap has to replace: -1
        // becomes the counted id, and mode 1 has to become 4 on the way to the Wi-Fi search.
        InterstitialController::CurrentSwitchId = -1;
        GameShare::CurMode = 1;
        Events().clear();
        ASSERT_TRUE(Tap(c.control));
        ASSERT_TRUE(FrameDriver::RunUntil([&c] { return Entered(c.opens); }, 240));
        EXPECT_FALSE(Showing(UIWindowName::Home));
        EXPECT_EQ(Showing(UIWindowName::Top), c.topKept);
        EXPECT_EQ(InterstitialController::CurrentSwitchId, c.switchId);
        // A row without an event looks for the name "-" instead and expects not to find it, which
        // says nothing about other events that may have been recorded.
        EXPECT_EQ(Recorded(c.event ? c.event : "-"), c.event != nullptr);
        if (c.opens == UIWindowName::HomeSearch) {
            EXPECT_EQ(GameShare::CurMode, 4) << "the lobby makes it a Wi-Fi duel";
        }
    }
}

// Both taps use the same open page, so the first must not close it: the panel only posts its
// message, and the second button still has to be there to click.
TEST_F(HomeGamePanelButtonsTest, ArenaAndHuntingButtonsHandTheChoiceToTheHomeWindow) {
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(Tap("pvpBtn"));
    ASSERT_TRUE(Tap("huntingBtn"));
    EXPECT_EQ(bus->Count(MessageDefine::Msg_GotoPvpChoose), 1u);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_GotoHuntingChoose), 1u);
}

TEST_F(HomeGamePanelButtonsTest, StandInWindowsLeadBackToTopAndHomeOnMatch) {
    for (const auto& [control, window, back] :
         {std::tuple{"asymmetricBtn", UIWindowName::Asymmetry, "btnBack"},
          std::tuple{"wifiBtn", UIWindowName::HomeSearch, "btnClose"}}) {
        SCOPED_TRACE(control);
        // The flag is set before OpenHome, because the panel settles which mode buttons it shows
        // at its first frame.
        UserData::GetInstance().asymmetric = std::string(control) == "asymmetricBtn";
        ASSERT_TRUE(OpenHome());
        ASSERT_TRUE(Tap(control));
        // The window id is copied into w, because before C++20 a lambda cannot capture a
        // structured binding by name.
        ASSERT_TRUE(FrameDriver::RunUntil([w = window] { return Entered(w); }, 240));
        FrameDriver::RunFor(0.5f);  // the home screen's fade-out is over
        ASSERT_TRUE(UiDriver::Click(Root(window), back));
        ASSERT_TRUE(FrameDriver::RunUntil(
            [] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); }, 240));
        EXPECT_FALSE(Showing(window));
        EXPECT_TRUE(Page()->ActiveSelf()) << "back on Match";
    }
}

// Runs the refused case first and then the offered one, each on a new home screen with the switch
// id and the event list reset.
TEST_F(HomeGamePanelButtonsTest, ArButtonOpensTheChoiceOnlyWhereThePlatformOffersAr) {
    for (const bool supported : {false, true}) {
        SCOPED_TRACE(supported ? "AR offered" : "no AR");
        engine::Settings::Instance().SetInt(CppBridge::kSupportARKey, supported ? 1 : 0);
        ASSERT_TRUE(OpenHome());
        InterstitialController::CurrentSwitchId = -1;
        Events().clear();
        // The handler is called directly instead of through a tap, so the refusal is tested in the
        // handler itself, whether or not the page shows the button.
        Panel()->OnClickAR();
        // The refusal has no effect beyond its dialog: the home screen stays, no page switch is
        // counted and no click is recorded.
        if (!supported) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
                      (std::vector<std::string>{"AR_CANNOT_USE", "OK"}));
            EXPECT_TRUE(Showing(UIWindowName::Home));
            EXPECT_EQ(InterstitialController::CurrentSwitchId, -1);
            EXPECT_FALSE(Recorded("click_ar"));
            continue;
        }
        FrameDriver::Step(3);
        EXPECT_FALSE(Showing(UIWindowName::Home));
        EXPECT_FALSE(Showing(UIWindowName::Top));
        EXPECT_EQ(InterstitialController::CurrentSwitchId, 5);
        EXPECT_TRUE(Recorded("click_ar"));
        EXPECT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::ArSelect); }, 240))
            << "the AR choice opens";
    }
}

// ---- The wheel.

TEST_F(HomeGamePanelButtonsTest, WheelAnswerChoosesTheWheelByCostCoolDownVideoAndMailLink) {
    // A tap leads to the lucky wheel if the spin is free, or if the cool-down is over and a video
    // is ready; otherwise to the super wheel. Cost 100 with cool-down 0 therefore gives the super
    // wheel without a video and the lucky one with it, while cool-down 50 gives the super wheel
    // even with a video. A mail link naming a wheel overrides all this.
    struct Case {
        const char* name;
        std::function<void(HomeGamePanel&)> ask;
        int cost;
        int videoTime;
        bool video;
        std::optional<UIWindowName> opens;
        bool click;
    };
    // ASSERT_TRUE returns from the lambda only, so after a failed tap the row still goes on to its
    // checks and reports more than one failure.
    const auto tap = [](HomeGamePanel&) { ASSERT_TRUE(Tap("wheelBtn")); };
    // Makes a step that posts a mail link. The inner lambda keeps just the pointer, so the link
    // has to outlive the table, as a string literal does.
    const auto mail = [](const char* link) {
        return [link](HomeGamePanel&) {
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_Jump2Wheel, std::string(link));
        };
    };
    // The inbox message carries no link, so the wheel is chosen from the answer alone, as for a
    // tap.
    const auto pop = [](HomeGamePanel&) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PopWheel);
    };
    // The cases without a video come first: once the ad centre is up its video stays ready.
    const Case cases[] = {
        {"free spin without a video", tap, 0, 3600, false, UIWindowName::LuckyWheel, true},
        {"paid, video cool-down over, no video", tap, 100, 0, false, UIWindowName::SuperWheel, true},
        {"mail asks the lucky wheel", mail("lucky_wheel"), 100, 3600, false, UIWindowName::LuckyWheel, false},
        {"mail asks the super wheel", mail("super_wheel"), 0, 0, false, UIWindowName::SuperWheel, false},
        {"mail names no wheel", mail("gold_wheel"), 0, 0, false, std::nullopt, false},
        {"inbox tab pops the wheel", pop, 0, 3600, false, UIWindowName::LuckyWheel, false},
        {"paid, cool-down over, video ready", tap, 100, 0, true, UIWindowName::LuckyWheel, true},
        {"paid, cool-down running, video ready", tap, 100, 50, true, UIWindowName::SuperWheel, true},
        {"super link whatever the state", mail("super_wheel"), 0, 0, true, UIWindowName::SuperWheel, false},
    };
    bool centre = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.video && !centre) {
            testing_support::StartAdCentre();
            centre = true;
        }
        ASSERT_TRUE(OpenHome());
        // Checks the row's premise before anything is asked: with another ad state the expected
        // wheel would be meaningless.
        ASSERT_EQ(SDKManager::IsRewardADAvailable(HomeGamePanel::kVideo), c.video);
        server.SetReply("spin/info", Reply::Ok(Wheel(c.cost, c.videoTime)));
        // Requests of earlier rows are still on the server's list, so the answer to wait for is
        // the one after the count taken here.
        const size_t before = server.RequestsTo("spin/info").size();
        // Emptied first, so that the data found below can only come from this row's reply.
        DataCache::Instance().wheelData.reset();
        Events().clear();
        c.ask(*Panel());
        EXPECT_TRUE(Showing(UIWindowName::Waiting));
        ASSERT_TRUE(Answered("spin/info", before + 1));
        FrameDriver::Step(3);
        ASSERT_TRUE(DataCache::Instance().wheelData);
        EXPECT_EQ(DataCache::Instance().wheelData->cost, c.cost);
        EXPECT_EQ(DataCache::Instance().spinResetTime, c.videoTime);
        // This holds even for the mail link that names no wheel: the home screen goes although
        // neither wheel opens.
        EXPECT_FALSE(Showing(UIWindowName::Home)) << "the wheel stands in for the home screen";
        // An empty optional is unequal to either window id, so the row without a wheel expects
        // both to be hidden.
        EXPECT_EQ(Showing(UIWindowName::LuckyWheel), c.opens == UIWindowName::LuckyWheel);
        EXPECT_EQ(Showing(UIWindowName::SuperWheel), c.opens == UIWindowName::SuperWheel);
        // The click event belongs to the tap alone; mail and the inbox reach the same wheels
        // without recording it.
        EXPECT_EQ(Recorded("click_wheel"), c.click);
    }
}

TEST_F(HomeGamePanelButtonsTest, WheelFailuresOfferRetryLoginOrTheCodesMessage) {
    // The same request fails in three ways. A transport failure offers Retry while the network is
    // up and a login when it is down; a refusal shows the message of its code, with no retry on
    // offer.
    struct Case {
        const char* name;
        Reply reply;
        bool connected;
        UIWindowName dialog;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"transport failure, network up",
         Reply::Status(500),
         true,
         UIWindowName::TipsDoubleButton,
         {"Connection error", "Cancel", "Retry"}},
        {"transport failure, network down",
         Reply::Status(500),
         false,
         UIWindowName::TipsSingleButton,
         {"Lose connection,please login!", "Continue"}},
        {"refused", Refused("16"), true, UIWindowName::TipsSingleButton, {"", "Continue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenHome());
        server.SetReply("spin/info", c.reply);
        // Set after the home screen is up, so that only the wheel request meets the changed
        // connection state.
        HttpNetWork::isConnect = c.connected;
        const size_t before = server.RequestsTo("spin/info").size();
        ASSERT_TRUE(Tap("wheelBtn"));
        ASSERT_TRUE(Answered("spin/info", before + 1));
        std::vector<std::string> shown = DialogTexts(c.dialog);
        // The size is asserted before the first text is read, since indexing an empty list would
        // be undefined.
        ASSERT_EQ(shown.size(), c.texts.size());
        // An empty expected text accepts any message that is not empty. The shown one is then
        // cleared, so the whole list can be compared in one go.
        if (c.texts[0].empty()) {
            EXPECT_FALSE(shown[0].empty()) << "the code's translated message";
            shown[0].clear();
        }
        EXPECT_EQ(shown, c.texts);
        EXPECT_TRUE(Showing(UIWindowName::Home)) << "nothing else happens";
        EXPECT_FALSE(Showing(UIWindowName::LuckyWheel) || Showing(UIWindowName::SuperWheel));
        // The flag is static and the next row opens the home screen before setting it again, so it
        // is put back here.
        HttpNetWork::isConnect = true;
    }
    // The first dialog's Retry asks again: shown once more, now answered.
    ASSERT_TRUE(OpenHome());
    server.SetReply("spin/info", Reply::Status(500));
    const size_t before = server.RequestsTo("spin/info").size();
    ASSERT_TRUE(Tap("wheelBtn"));
    ASSERT_TRUE(Answered("spin/info", before + 1));
    ASSERT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
    // The reply is swapped while the dialog is still up, so the request made by Retry gets the
    // good answer. It is number before + 2, after the failed one, and its cost of 0 leads to the
    // lucky wheel.
    server.SetReply("spin/info", Reply::Ok(Wheel(0, 100)));
    // Retry is the right button in the wheel's dialog; the dialog of the head button has it on the
    // left.
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    ASSERT_TRUE(Answered("spin/info", before + 2));
    EXPECT_TRUE(Settle([] { return Showing(UIWindowName::LuckyWheel); }));
}

// The login question replaces the request instead of following a failed one, so both request lists
// have to be empty at the end.
TEST_F(HomeGamePanelButtonsTest, LoggedOutTheWheelBonusAndMysteryShopAskForALoginWithLoginOnTheRight) {
    HttpNetWork::isLogin = false;
    for (const char* control : {"wheelBtn", "mysteryBtn"}) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(OpenHome());
        // The first control's login message is still in the recorder when the second round starts,
        // and each round expects exactly one.
        bus->Clear();
        ASSERT_TRUE(Tap(control));
        EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
                  (std::vector<std::string>{"Lose connection,please login!", "Cancel", "Login"}));
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        EXPECT_EQ(bus->Count(MessageDefine::Msg_ReLogin), 1u);
    }
    EXPECT_TRUE(server.RequestsTo("spin/info").empty());
    EXPECT_TRUE(server.RequestsTo("arcane/shop").empty());
}

// ---- The mystery shop.

nlohmann::json Mystery(int readyBoxes, int claimable) {
    // Builds the answer of arcane/shop. A box without cool-down counts as ready and a bonus with
    // status 1 as claimable, so Mystery(2, 1) gives a box counter of 2, a reward counter of 1 and
    // a badge of 3; the single card is already bought and adds nothing.
    nlohmann::json boxes = nlohmann::json::array();
    for (int i = 0; i < readyBoxes; ++i) boxes.push_back({{"boxType", 1}, {"coolDown", 0}});
    // Starting from an explicit array keeps a count of 0 an empty list; a default json value would
    // be null.
    nlohmann::json bonus = nlohmann::json::array();
    for (int i = 0; i < claimable; ++i) bonus.push_back({{"id", i + 1}, {"status", 1}});
    return {{"boxesList", {{"items", boxes}}},
            {"cardsList", {{"items", {{{"isBuy", true}}}}, {"coolDown", 3600}}},
            {"bonusList", {{"items", bonus}}}};
}

// The static flag tells whether the shop was fetched since the last win. While it is false, an
// arena list starts one request without the overlay, and its reply sets the flag; after that the
// message only redraws the badge.
TEST_F(HomeGamePanelButtonsTest,
       AfterACareerWinOneArenaListMakesOneSilentRefreshAndLaterListsOnlyRedrawTheBadge) {
    ASSERT_TRUE(OpenHome());
    server.SetReply("arcane/shop", Reply::Ok(Mystery(2, 1)));
    // Within this test the local name hides the fixture's recorder and means the message centre
    // itself.
    auto& bus = UnsafeMsgCenter::Instance();
    HomeGamePanel::isRequstMysteryInfo = false;  // a career win
    bus.RunListener(MessageDefine::Msg_GetEnryInfoSuccess);
    EXPECT_FALSE(Showing(UIWindowName::Waiting)) << "silent";
    ASSERT_TRUE(Answered("arcane/shop", 1));
    EXPECT_TRUE(HomeGamePanel::isRequstMysteryInfo);
    EXPECT_EQ(DataCache::Instance().boxDot, 2);
    EXPECT_EQ(DataCache::Instance().rewardDot, 1);
    EXPECT_TRUE(Page()->FindChild("mysteryDot")->ActiveSelf());
    EXPECT_EQ(UiDriver::ReadText(Page(), "mysteryDot/mysteryDotTxt"), "3");
    EXPECT_TRUE(Showing(UIWindowName::Home)) << "a refresh opens nothing";

    // The counters are changed by hand behind the panel's back. A new fetch would bring 2 and 1
    // again, so a hidden badge together with an unchanged request total proves that the message
    // only redrew.
    DataCache::Instance().boxDot = 0;
    DataCache::Instance().rewardDot = 0;
    bus.RunListener(MessageDefine::Msg_GetEnryInfoSuccess);
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(server.RequestsTo("arcane/shop").size(), 1u) << "fetched since the last win";
    EXPECT_FALSE(Page()->FindChild("mysteryDot")->ActiveSelf()) << "the badge redrawn from the counters";

    // The flag is still true here, so a list of newly opened arenas is a second reason to fetch,
    // independent of a win.
    DataCache::Instance().openAniList = {3};  // an arena just unlocked
    bus.RunListener(MessageDefine::Msg_GetEnryInfoSuccess);
    EXPECT_TRUE(Answered("arcane/shop", 2));
}

// The first half opens the shop by a tap and comes back to the home screen; the second half lets a
// silent refresh fail on that screen.
TEST_F(HomeGamePanelButtonsTest, ATapOpensTheShopBehindWaitingAndAFailedSilentRefreshsRetryOpensItToo) {
    ASSERT_TRUE(OpenHome());
    server.SetReply("arcane/shop", Reply::Ok(Mystery(0, 0)));
    Events().clear();
    ASSERT_TRUE(Tap("mysteryBtn"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(Answered("arcane/shop", 1));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::MysteryShop); }, 240));
    FrameDriver::RunFor(0.5f);  // the home screen's fade-out is over
    EXPECT_FALSE(Showing(UIWindowName::Home));
    EXPECT_FALSE(Showing(UIWindowName::Top));
    EXPECT_TRUE(DataCache::Instance().mysteryInfo);
    EXPECT_TRUE(Recorded("click_mystery"));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::MysteryShop), "btnBack"));
    ASSERT_TRUE(
        FrameDriver::RunUntil([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); }, 240));

    server.SetReply("arcane/shop", Reply::Status(500));
    HomeGamePanel::isRequstMysteryInfo = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GetEnryInfoSuccess);
    ASSERT_TRUE(Answered("arcane/shop", 2));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Connection error", "Cancel", "Retry"}))
        << "a silent refresh that fails says so";
    // After a failure the flag stays false, so the next arena list would ask the server again.
    EXPECT_FALSE(HomeGamePanel::isRequstMysteryInfo);
    server.SetReply("arcane/shop", Reply::Ok(Mystery(1, 0)));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    EXPECT_FALSE(Showing(UIWindowName::Waiting)) << "the retry asks without the overlay";
    ASSERT_TRUE(Answered("arcane/shop", 3));
    // A silent refresh that succeeds leaves the home screen alone, but a retry chosen by the
    // player ends in the shop like a tap.
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::MysteryShop); }, 240));
}

// ---- The head.

TEST_F(HomeGamePanelButtonsTest, HeadIsIgnoredWhileAWheelSpinsAndAsksALoggedOutPlayerWithLoginOnTheLeft) {
    ASSERT_TRUE(OpenHome());
    // The click itself still succeeds while touch is off; the handler drops it, so there is no
    // request, no overlay and no dialog.
    LobbyWindow::canTouch = false;
    ASSERT_TRUE(Tap("headBtn"));
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(server.RequestsTo("career/info").empty());
    EXPECT_FALSE(Showing(UIWindowName::Waiting) || Showing(UIWindowName::TipsDoubleButton));

    // Touch has to be back on first, otherwise the tap would be dropped before the login state
    // matters.
    LobbyWindow::canTouch = true;
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(Tap("headBtn"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Lose connection,please login!", "Login", "Cancel"}));
    bus->Clear();
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_EQ(bus->Count(MessageDefine::Msg_ReLogin), 1u);
    EXPECT_TRUE(server.RequestsTo("career/info").empty());
}

TEST_F(HomeGamePanelButtonsTest, HeadRetriesTwiceSilentlyThenAsksAndASuccessOpensTheOwnProfile) {
    ASSERT_TRUE(OpenHome());
    // The failing reply stays in place for the tap and both automatic repeats, so the dialog comes
    // only after the third answer.
    server.SetReply("career/info", Reply::Status(500));
    ASSERT_TRUE(Tap("headBtn"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(Answered("career/info", 3));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Connection error", "Retry", "Cancel"}));
    // These extra frames would let a fourth automatic request show up before the total is checked.
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(server.RequestsTo("career/info").size(), 3u) << "one tap, two silent retries";
    // The button has to be usable again after the failures, since the end of this test taps it
    // once more.
    EXPECT_TRUE(Page()->FindChild("headBtn")->GetComponent<engine::Button>()->IsInteractable());

    server.SetReply("career/info", Reply::Ok({{"record", "3-1"}, {"guest_id", "G1"}, {"cost_cash", 100}}));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    // The fourth answer is the one to the dialog's Retry, after the three that failed.
    ASSERT_TRUE(Answered("career/info", 4));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Profile); }, 240));
    ASSERT_TRUE(DataCache::Instance().careerData);
    EXPECT_EQ(DataCache::Instance().careerData->record, "3-1");
    auto* profile = dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
    EXPECT_TRUE(profile->IsSelf);
    EXPECT_TRUE(ProfileWindow::IsOnHome);
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Profile), "Bg/idTxt"), "ID:G1");

    // A refusal is not retried.
    ui().Close(UIWindowName::Profile, false, false);
    // A refusal is an answer, so one tap adds just one request: four so far and this one make
    // five, and half a second later there is still no sixth.
    server.SetReply("career/info", Refused("16"));
    ASSERT_TRUE(Tap("headBtn"));
    ASSERT_TRUE(Answered("career/info", 5));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton).size(), 2u);
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(server.RequestsTo("career/info").size(), 5u);
}

// ---- Badges.

TEST_F(HomeGamePanelButtonsTest, BonusBadgeCountsWhatIsClaimableAndPlaysTheAnimationOnlyThen) {
    // The expected count is the number of true flags in the row: two give "2", either one alone
    // gives "1", and none hides the badge.
    struct Case {
        bool daily;
        bool bonus;
        const char* count;  // nullptr: hidden
    };
    ASSERT_TRUE(OpenHome());
    auto* spine = Page()->FindChild("BounsGo/spineBonus")->GetComponent<engine::SkeletalAnimation2D>();
    EXPECT_EQ(spine->TimeScale(), 0) << "frozen at set-up";
    // The row with nothing to claim comes last, so it has to undo what the others started: track 0
    // is empty again and the time scale is back at 0.
    for (const Case& c : {Case{true, true, "2"}, Case{true, false, "1"}, Case{false, true, "1"},
                          Case{false, false, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "daily " << c.daily << " bonus " << c.bonus);
        UserData::GetInstance().dailyRewardReceive = c.daily;
        DataCache::Instance().bonus = c.bonus;
        // The checks follow with no frame in between, so badge and animation have to be updated
        // within the message call itself.
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
        EXPECT_EQ(Page()->FindChild("leftDot")->ActiveSelf(), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(UiDriver::ReadText(Page(), "leftDot/leftDotTxt"), c.count);
            ASSERT_TRUE(spine->Current(0));
            EXPECT_EQ(spine->Current(0)->animation, "animation");
            EXPECT_TRUE(spine->Current(0)->loop);
            EXPECT_EQ(spine->TimeScale(), 1);
        } else {
            EXPECT_EQ(spine->Current(0), nullptr) << "the set-up pose";
            EXPECT_EQ(spine->TimeScale(), 0);
        }
    }
}

TEST_F(HomeGamePanelButtonsTest, FreeMarkOnlyInEnglishAndTheMysteryBadgeAddsTheShopsThreeCounters) {
    auto& table = engine::LocalizationTable::Instance();
    // French is added so that the switch below has a language other than English to go to.
    table.AddLanguage("French", "fr");
    ASSERT_TRUE(OpenHome());
    EXPECT_TRUE(Page()->FindChild("freeObj")->ActiveSelf());
    // No frame is run before the check, so the mark has to react to the language change and not
    // wait for the page to be opened again.
    table.SetCurrentLanguage("French");
    EXPECT_FALSE(Page()->FindChild("freeObj")->ActiveSelf()) << "follows the language change";
    table.SetCurrentLanguage("English");
    EXPECT_TRUE(Page()->FindChild("freeObj")->ActiveSelf());

    DataCache& cache = DataCache::Instance();
    // The badge shows the sum of the three counters, here 1 + 1 + 2 = 4. A sum of 0 hides it
    // instead of showing a zero.
    cache.boxDot = 1;
    cache.cardDot = 1;
    cache.rewardDot = 2;
    Panel()->SetMysteryDot();
    EXPECT_EQ(UiDriver::ReadText(Page(), "mysteryDot/mysteryDotTxt"), "4");
    EXPECT_TRUE(Page()->FindChild("mysteryDot")->ActiveSelf());
    cache.boxDot = cache.cardDot = cache.rewardDot = 0;
    Panel()->SetMysteryDot();
    EXPECT_FALSE(Page()->FindChild("mysteryDot")->ActiveSelf());
}

}  // namespace
}  // namespace game
