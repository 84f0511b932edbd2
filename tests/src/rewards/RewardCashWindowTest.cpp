/*
 * Plays a rewarded-video offer from opening to closing against a fake game server and fake ad and
 * analytics services, and checks what is sent, what is reported and what the player is paid. A
 * test opens the window through UIManager with an Offer, taps its video button, lets frames and
 * network calls run, and then reads the server's request log, the recorded bus messages and the
 * balances. The failure counters and the failure reply are shared pointers that the server's
 * handlers capture in SetUp, so a test can change the answers after the handlers are installed.
 * The request log runs on through a whole test, which is why looped cases take counts first and
 * compare against them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::AdShowOutcome;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// The two claim endpoints, cash first and coins second. The tests use the same strings to install
// handlers, to count requests and to choose the expected claim.
constexpr const char* kLucky = "reward/receive_luck_reward";
constexpr const char* kCoins = "reward/match/freeCoin";

// What an opener writes into the window. The tests fill it by position, so the field order
// matters: {99, 0, 3, true, false} is cash 99, mode 0, level 3, a coin offer and no hunt.
struct Offer {
    // Coin offers ignore this amount: the tests pass 99 there and expect the tier's 1500 instead.
    int cash = 15;
    // Sent as the claim's "type" and part of the event names: 0 gives "arena7_lucky_video" at
    // level 7, 1 gives "single_lucky_video" with no level in it.
    int mode = 0;
    // Sent as the "match_id" of a cash claim.
    int level = 7;
    bool coin = false;
    // Takes precedence over the sets won: a hunt at 2 to 0 is still tagged
    // "coin_hunting_video_end" and not "pvpwin".
    bool hunting = false;
};

// A logged-in player with 500 coins and 40 cash, a rewarded video loaded, an ad-coin tier of 1,500 coins for
// the match end, a fresh verification code per request (after `codeFailures` unreachable ones) and both
// claims answered with new balances (after `claimFailures` of `failure`).
class RewardCashWindowTest : public shop_test::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        testing_support::StartAdCentre();
        // A static switch, so it outlives the test; TearDown sets it back to keep it from leaking
        // into the next one.
        Statistics::forceEvent = true;
        // With one tier in the list there is a single candidate amount, 1500, which the tests
        // expect in the label, the claim and the pop-up.
        AdCoinConfig tier;
        tier.range = {0, 1000000};
        tier.match_end_span = 1500;
        DataCache::Instance().AdCoinData = AdCoinConfigList{{tier}};
        UserData::GetInstance().SetCoin(500, true);
        UserData::GetInstance().SetCash(40, true);
        // The set counts are static too and would otherwise carry over from an earlier match or
        // test.
        OneVsOneGameConfig::Player1WonSet = 0;
        OneVsOneGameConfig::Player2WonSet = 0;
        // Held by shared pointer because the handler outlives this function, and atomic so that
        // the handler may run on another thread than the test.
        auto codes = std::make_shared<std::atomic<int>>(0);
        // The handler holds the failure counter itself and not its value, so a test can arm it
        // later. With one failure armed, the first request gets a 500 and the second gets "v-1": a
        // failed request uses up no code number.
        server.SetHandler("verificationCode", [codes, fail = codeFailures](const FakeGameServer::Request&) {
            if (fail->load() > 0) {
                --*fail;
                return Reply::Status(500);
            }
            return Reply::Ok({{"code", "v-" + std::to_string(++*codes)}});
        });
        // The replies match the starting balances plus the rewards: 40 + 15 = 55 cash for the
        // first claim and 500 + 1500 = 2000 coins for the second.
        Answer(kLucky, Reply::Ok({{"current_coin", 500}, {"current_cash", 55}}));
        Answer(kCoins, Reply::Ok({{"current_coin", 2000}, {"current_cash", 40}}));
        auto& table = engine::LocalizationTable::Instance();
        // The "en:" prefix shows that a text went through the table: an untranslated title would
        // read "Lucky Reward" and not "en:Lucky Reward".
        for (const char* term : {"Lucky Reward", "coinReward"})
            table.SetTranslation(term, "English", std::string("en:") + term);
        table.SetCurrentLanguage("English");
    }
    void TearDown() override {
        Statistics::forceEvent = false;
        ShopTest::TearDown();
    }

    // Installs a handler that first uses up the armed failures and then gives `ok`. Both claim
    // paths count down the same counter, so one armed failure hits whichever claim arrives first.
    // The failure reply is read through its pointer when the request comes, so it may be replaced
    // after this call.
    void Answer(const char* path, Reply ok) {
        server.SetHandler(path,
                          [ok, fail = claimFailures, failure = failure](const FakeGameServer::Request&) {
                              if (fail->load() > 0) {
                                  --*fail;
                                  return *failure;
                              }
                              return ok;
                          });
    }

    // Shows the window, fills it from the offer and returns it. With `entered` true it also waits
    // for the entry to finish; with false it returns straight after Show, for tests that look at
    // the entry itself. The result is null if the window does not exist.
    RewardCashWindow* Open(const Offer& o, bool entered = true) {
        UIManager::Instance()->Show(UIWindowName::RewardCash, false, [o](BaseWindow* window) {
            auto* offer = dynamic_cast<RewardCashWindow*>(window);
            if (!offer) return;
            offer->CashNum = o.cash;
            offer->Mode = o.mode;
            offer->Level = o.level;
            offer->isRewardCoin = o.coin;
            offer->isHunting = o.hunting;
        });
        if (entered) {
            EXPECT_TRUE(Entered(UIWindowName::RewardCash));
        }
        return Window();
    }
    // Null once the window has been destroyed, since a cast of null stays null; Gone relies on
    // that.
    static RewardCashWindow* Window() {
        return dynamic_cast<RewardCashWindow*>(UIManager::Instance()->GetWindow(UIWindowName::RewardCash));
    }
    engine::GameObject* View() { return Root(UIWindowName::RewardCash); }
    // Waits until the manager no longer has the window, which is stricter than its being hidden: a
    // window kept in the cache would fail this.
    bool Gone() {
        return FrameDriver::RunUntil([] { return Window() == nullptr; }, 600);
    }
    // Both signs are needed: a grey picture that still took taps, or a dead button that looked
    // live, gives false. The window must be open, because the button is used without a null check.
    bool VideoGrey() {
        engine::GameObject* button = UiDriver::Find(View(), "Bg/sureBtn");
        return button->GetComponent<engine::Image>()->Grey() &&
               !button->GetComponent<engine::Button>()->Interactable();
    }
    // Taps the video button and lets the code arrive and the video play to its end.
    void Watch() {
        // Counted before the tap, so the wait below is for a new request even when earlier cases
        // have fetched codes.
        const size_t codes = Sent("verificationCode");
        // A failed ASSERT in this helper leaves the helper and not the calling test, which then
        // goes on to its own checks.
        ASSERT_TRUE(UiDriver::Click(View(), "Bg/sureBtn"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Sent("verificationCode") > codes; }));
        // The request count shows that the server was asked; the grey button shows that the window
        // has moved on from there.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return VideoGrey(); }));
        // The first settle finishes the requests already under way. The three frames let the
        // window react to the end of the video, which may send the claim, and the second settle
        // waits for that claim's answer.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(3);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
    }
    // Counts the requests that reached the server since the test began, including those answered
    // with a failure.
    size_t Sent(const std::string& path) const { return server.RequestsTo(path).size(); }
    // Compares whole names, so "arena7_lucky_video" does not also count
    // "arena7_lucky_video_complete".
    size_t Events(const std::string& name) const {
        const auto& all = fakes->analytics.designEvents;
        return static_cast<size_t>(std::count(all.begin(), all.end(), name));
    }
    // The channels of the ad reports of `type` after the first `from` reports.
    std::vector<std::string> AdReports(const std::string& type, size_t from = 0) const {
        std::vector<std::string> channels;
        const auto all = server.RequestsTo("ads/upload");
        // `from` is an index into the uploads of every type, so a case passes the total it counted
        // before opening. With no upload since then the result is empty.
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].Field("type") == type) channels.push_back(all[i].Field("ad_channel"));
        return channels;
    }
    // Sends the end-of-video message by hand, without a video, to imitate a late message or one
    // meant for another window.
    static void VideoOver(bool earned) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, earned);
    }

    // Number of code requests still to fail. The member initialisers run before SetUp, so the
    // pointers exist when the handlers capture them.
    std::shared_ptr<std::atomic<int>> codeFailures = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> claimFailures = std::make_shared<std::atomic<int>>(0);
    // Change the reply through the pointer, as in *failure = ...; assigning a new pointer would
    // leave the installed handlers with the old reply.
    std::shared_ptr<Reply> failure = std::make_shared<Reply>(Reply::Status(500));
};

// Runs six variants through the full path: open, watch, claim, pop-up, close. For coin offers the
// sets won choose the tag: 2 to 1 gives "pvpwin", while 1 to 2 and also a draw at 1 to 1 give
// "pvplose".
TEST_F(RewardCashWindowTest, EachVariantWatchesUnderItsTagClaimsOnceWithTheCodeAndClosesAfterThePopUp) {
    struct Case {
        const char* name;
        Offer offer;
        // Sets won by player 1 and player 2, copied into the match configuration before the offer
        // opens.
        int mine, theirs;
        // Expected value of SDKManager::videoPos after the video, the tag by which the window
        // knows the video as its own.
        const char* tag;
        const char* shownEvent;  // the design event of the video's start
        const char* claim;
        std::vector<std::string> rewardReports;  // "VideoReward" channels
    };
    const Case cases[] = {
        {"arena lucky cash",
         {15, 0, 7, false, false},
         2,
         0,
         "reward_cash",
         "arena7_lucky_video",
         kLucky,
         {"arena7_lucky_video"}},
        {"career lucky cash",
         {15, 1, 7, false, false},
         0,
         0,
         "reward_cash",
         "single_lucky_video",
         kLucky,
         {"single_lucky_video"}},
        {"coins after a win on sets",
         {99, 0, 3, true, false},
         2,
         1,
         "pvpwin",
         "pvpwin",
         kCoins,
         {"video_win"}},
        {"coins after a loss on sets",
         {99, 0, 3, true, false},
         1,
         2,
         "pvplose",
         "pvplose",
         kCoins,
         {"video_lose"}},
        {"coins after a drawn set count",
         {99, 0, 3, true, false},
         1,
         1,
         "pvplose",
         "pvplose",
         kCoins,
         {"video_lose"}},
        {"coins after a hunt",
         {99, 0, 3, true, true},
         2,
         0,
         "coin_hunting_video_end",
         "hunting_video_end3",
         kCoins,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts before the case starts. The server's log is not cleared between cases, so the
        // checks below look at the growth.
        const size_t lucky = Sent(kLucky), coins = Sent(kCoins), ads = Sent("ads/upload");
        // One side is made a std::string so that the texts are compared and not the two pointers.
        const size_t claims = c.claim == std::string(kLucky) ? lucky : coins;
        fakes->analytics.designEvents.clear();
        // The previous case was paid, so the balances go back to 500 and 40 to make the sums below
        // hold again.
        UserData::GetInstance().SetCoin(500, true);
        UserData::GetInstance().SetCash(40, true);
        OneVsOneGameConfig::Player1WonSet = c.mine;
        OneVsOneGameConfig::Player2WonSet = c.theirs;
        // Recording starts before the offer opens, so a close message sent too early would be
        // counted as well.
        BusRecorder bus({MessageDefine::Msg_AdRewardClose});
        ASSERT_NE(Open(c.offer), nullptr);
        Watch();
        EXPECT_EQ(SDKManager::videoPos, c.tag);
        EXPECT_EQ(Events(c.shownEvent), 1u);
        ASSERT_EQ(Sent(c.claim), claims + 1) << "one claim";
        // The sum of both endpoints grew by one, and so did the expected one, so the other
        // endpoint received nothing.
        EXPECT_EQ(Sent(kLucky) + Sent(kCoins), lucky + coins + 1) << "and only of its kind";
        // Kept as a copy, because its fields are still read further down after more frames have
        // run.
        const FakeGameServer::Request claim = server.RequestsTo(c.claim).back();
        // Checked on its own, as two empty codes would pass the comparison that follows.
        EXPECT_FALSE(claim.Field("code").empty());
        EXPECT_EQ(claim.Field("code"), HttpNetWork::vertificationCode) << "the code fetched for the video";
        EXPECT_EQ(AdReports("VideoReward", ads), c.rewardReports);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::AddCurrency); }, 120));
        auto* pop =
            dynamic_cast<AddCurrencyWindow*>(UIManager::Instance()->GetWindow(UIWindowName::AddCurrency));
        ASSERT_NE(pop, nullptr);
        if (c.offer.coin) {
            EXPECT_EQ(claim.Field("video_coin"), "1500") << "the tier's amount, not the opener's";
            EXPECT_EQ(pop->AnimType, CurrencyAnimType::Coin);
            EXPECT_EQ(pop->AddNum, 1500);
            EXPECT_EQ(UserData::GetInstance().GetCoin(), 2000) << "the reply's balance";
            EXPECT_EQ(UserData::GetInstance().GetCash(), 40);
        } else {
            // For the first case these are "0" and "7", the offer's mode and level as text.
            EXPECT_EQ(claim.Field("type"), std::to_string(c.offer.mode));
            EXPECT_EQ(claim.Field("match_id"), std::to_string(c.offer.level));
            EXPECT_EQ(Events(std::string(c.shownEvent) + "_complete"), 1u);
            EXPECT_EQ(pop->AnimType, CurrencyAnimType::Cash);
            EXPECT_EQ(pop->AddNum, 15);
            EXPECT_EQ(UserData::GetInstance().GetCash(), 55) << "the balance plus the offer, not the reply's";
            EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
        }
        EXPECT_EQ(bus.Count(MessageDefine::Msg_AdRewardClose), 0u) << "open until the pop-up is over";
        ASSERT_TRUE(Gone());
        EXPECT_EQ(bus.Count(MessageDefine::Msg_AdRewardClose), 1u);
        // Another earned video end after the offer is gone. The frames and the settle give a wrong
        // second claim time to reach the server before the count is checked.
        VideoOver(true);
        FrameDriver::Step(3);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Sent(c.claim), claims + 1) << "a closed offer claims nothing more";
        // Clears the windows that this case leaves behind, so the next case does not mistake an
        // old pop-up for its own.
        UIManager::Instance()->CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

// Checks the view of both kinds and the delay of the close button. The video is not watched here,
// so closing must report the close without fetching a code.
TEST_F(RewardCashWindowTest, TheVariantsShowTheirAmountTitleAndPanelAndTheCloseButtonAfterASecond) {
    struct Case {
        const char* name;
        Offer offer;
        const char* panel;
        const char* hidden;
        const char* number;
        const char* title;
        size_t buttonShows;  // "VideoButtonShow" reports
    };
    const Case cases[] = {
        {"lucky cash", {15, 0, 7, false, false}, "Bg/cashPanel", "Bg/coinPanel", "x15", "en:Lucky Reward", 1},
        {"coins", {99, 0, 7, true, false}, "Bg/coinPanel", "Bg/cashPanel", "1,500", "en:coinReward", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t ads = Sent("ads/upload");
        fakes->analytics.designEvents.clear();
        BusRecorder bus({MessageDefine::Msg_AdRewardClose});
        // Opened without waiting for the entry, since that wait could use up the time in which the
        // close button must still be hidden.
        ASSERT_NE(Open(c.offer, false), nullptr);
        FrameDriver::Step(2);
        EXPECT_TRUE(UiDriver::Find(View(), c.panel)->ActiveInHierarchy());
        EXPECT_FALSE(UiDriver::Find(View(), c.hidden)->ActiveInHierarchy());
        EXPECT_EQ(UiDriver::ReadText(View(), std::string(c.panel) + (c.offer.coin ? "/coinNum" : "/cashNum")),
                  c.number);
        EXPECT_EQ(UiDriver::ReadText(View(), "Bg/title"), c.title);
        EXPECT_FALSE(UiDriver::Find(View(), "Bg/closeBtn")->ActiveInHierarchy());
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(AdReports("VideoButtonShow", ads).size(), c.buttonShows);
        // The close button is due after one second: 0.8 s stays short of it, and the further 0.3 s
        // makes 1.1 s, just past it.
        FrameDriver::RunFor(0.8f);
        EXPECT_FALSE(UiDriver::Find(View(), "Bg/closeBtn")->ActiveInHierarchy()) << "not before a second";
        FrameDriver::RunFor(0.3f);
        ASSERT_TRUE(UiDriver::Click(View(), "Bg/closeBtn"));
        ASSERT_TRUE(Gone()) << "every close destroys the offer";
        // The coin case expects the same name, as it is built from mode 0 and level 7; the count
        // is 1 because the events were cleared at the start of the case.
        EXPECT_EQ(Events("arena7_lucky_video_close"), 1u);
        EXPECT_EQ(bus.Count(MessageDefine::Msg_AdRewardClose), 1u);
        EXPECT_EQ(Sent("verificationCode"), 0u);
    }
}

// Sends the same key twice, once during the entry and once after it; the second press must close
// the offer just as the close button does, with its event and its message.
TEST_F(RewardCashWindowTest, TheBackKeyClosesOnlyOnceTheOfferHasEntered) {
    BusRecorder bus({MessageDefine::Msg_AdRewardClose});
    Open({15, 1, 1, false, false}, false);
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step(2);
    EXPECT_NE(Window(), nullptr) << "still entering";
    ASSERT_TRUE(Entered(UIWindowName::RewardCash));
    engine::Input::KeyDown(engine::KeyCode::Escape);
    ASSERT_TRUE(Gone());
    EXPECT_EQ(Events("single_lucky_video_close"), 1u);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_AdRewardClose), 1u);
}

TEST_F(RewardCashWindowTest, AnUnearnedVideoOrAnotherWindowsTagClaimsNothingAndTheOfferOnlyCloses) {
    Open({99, 0, 3, true, false});
    // Queued before the video is asked for, so that this showing ends early and earns nothing.
    fakes->ads.QueueShowOutcomes(testing_support::kRewardedUnit, {AdShowOutcome::ClosedEarly});
    Watch();
    EXPECT_TRUE(VideoGrey()) << "one video per offer";
    // The tag is shared by the windows that play videos. With a foreign tag in place, an end
    // message must be ignored even though it says "earned".
    SDKManager::videoPos = "single_win_video";
    VideoOver(true);
    FrameDriver::Step(3);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kCoins).empty());
    EXPECT_TRUE(server.RequestsTo(kLucky).empty());
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
    (void)UiDriver::Click(View(), "Bg/sureBtn");
    FrameDriver::Step(2);
    // The count is 1 from the first tap; the tap on the grey button must not raise it.
    EXPECT_EQ(Sent("verificationCode"), 1u) << "the grey button fetches no second code";
    // Past the second after which the close button appears.
    FrameDriver::RunFor(1.1f);
    ASSERT_TRUE(UiDriver::Click(View(), "Bg/closeBtn"));
    EXPECT_TRUE(Gone());
}

// Every failure keeps the offer open behind its dialog; the retry repeats the failed step, a claim with the
// code it already holds, and a failed claim changes no balance.
TEST_F(RewardCashWindowTest, FailuresOfferARetryOnTheirSideThatRepeatsTheStepWithTheSameCode) {
    struct Case {
        const char* name;
        Offer offer;
        const char* path;
        // Used by the claim handlers alone; the code handler answers its armed failures with a 500
        // whatever stands here.
        Reply failure;
        // The retry sits on the left for the code and the coins and on the right for the lucky
        // cash.
        const char* retryButton;
    };
    const Case cases[] = {
        {"the code, unreachable",
         {15, 0, 7, false, false},
         "verificationCode",
         Reply::Status(500),
         "Bg/leftButton"},
        {"the lucky cash, unreachable",
         {15, 0, 7, false, false},
         kLucky,
         Reply::Status(500),
         "Bg/rightButton"},
        {"the lucky cash, not granted",
         {15, 0, 7, false, false},
         kLucky,
         Reply::Json(R"({"code":"200","success":"false"})"),
         "Bg/rightButton"},
        {"the lucky cash, refused",
         {15, 0, 7, false, false},
         kLucky,
         Reply::Json(R"({"code":"1","success":"false"})"),
         "Bg/rightButton"},
        {"the coins, unreachable", {99, 0, 7, true, false}, kCoins, Reply::Status(500), "Bg/leftButton"},
        {"the coins, refused",
         {99, 0, 7, true, false},
         kCoins,
         Reply::Json(R"({"code":"14","success":"false"})"),
         "Bg/leftButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Sent(c.path), codes = Sent("verificationCode");
        UserData::GetInstance().SetCoin(500, true);
        UserData::GetInstance().SetCash(40, true);
        // Arms one failure for the step under test, so the first call fails and the retry meets
        // the normal answer.
        const bool codeFails = c.path == std::string("verificationCode");
        *failure = c.failure;
        *(codeFails ? codeFailures : claimFailures) = 1;
        Open(c.offer);
        ASSERT_TRUE(UiDriver::Click(View(), "Bg/sureBtn"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Sent(c.path) == before + 1; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
        EXPECT_EQ(UserData::GetInstance().GetCash(), 40);
        EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
        // Read after the failure, because the claim's retry must carry this same code. The code
        // case does not use it.
        const std::string heldCode = HttpNetWork::vertificationCode;
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), c.retryButton));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Sent(c.path) == before + 2; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        // A retried code leads on through the video to the claim, so this branch repeats the waits
        // of Watch. A retried claim needs no second video, hence the check that the code count
        // rose by one in all.
        if (codeFails) {
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return VideoGrey(); }));
            ASSERT_TRUE(FrameDriver::SettleNetwork());
            FrameDriver::Step(3);
            ASSERT_TRUE(FrameDriver::SettleNetwork());
        } else {
            EXPECT_EQ(server.RequestsTo(c.path).back().Field("code"), heldCode) << "the stored code again";
            EXPECT_EQ(Sent("verificationCode"), codes + 1);
        }
        // After the retry both branches must end as a normal offer does, with the pop-up and then
        // the close.
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::AddCurrency); }, 120));
        EXPECT_TRUE(Gone());
        UIManager::Instance()->CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

}  // namespace
}  // namespace game
