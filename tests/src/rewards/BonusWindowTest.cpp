/*
 * Opens the reward windows, taps their buttons and compares what they show, what they send to a
 * fake game server and what ends up in the shared player data. Two tests at the top check plain
 * functions; the others build on BonusTest, whose SetUp fills a record that the opening helpers
 * put into DataCache just before a window is shown. A tap leads, with or without a video, to a
 * claim, then to the server's reply, the pop-up and the new balances. DataCache, UserData and the
 * ad counters are shared state, so a test sets what it needs before it opens a window.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/records/AdCoinConfig.h"
#include "src/data/records/AdCoinConfigList.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/ads/LocalOperationData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/gifts/AllBonusWindow.h"
#include "src/rewards/gifts/BonusWindow.h"
#include "src/rewards/gifts/daily/VideoTaskProgress.h"
#include "src/rewards/gifts/daily/VideoTaskWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;
constexpr const char* kClaim = "reward/freeCoin";

TEST(BonusMultiplierTest, TheLastMatchingBracketWinsOverTheWholeBalance) {
    using C = VideoCoinConfig;
    struct Case {
        const char* name;
        // Wide enough for the last case: cut to 32 bits, 3000000000 would become -1294967296,
        // match no bracket and give 2 instead of 7.
        int64_t coins;
        std::vector<C> brackets;
        int times;
    };
    // A bracket holds a lower bound, an optional upper bound and the multiplier. With 5000 coins
    // both match and the later one gives 4; with 3000 the first alone gives 3; with 0 the lower
    // bound itself is shut out and the default of 2 remains. In the case with three bounds, 5000
    // is above the upper bound of 100, and the 999999 changes nothing.
    const std::vector<C> two = {C{{0, 10000}, 3}, C{{4000}, 4}};
    const Case cases[] = {
        {"both match", 5000, two, 4},
        {"the lower bound is exclusive", 0, two, 2},
        {"only the first", 3000, two, 3},
        {"a third bound is ignored", 5000, {C{{0, 100, 999999}, 5}}, 2},
        {"no brackets", 5000, {}, 2},
        {"a balance past 2^31", 3000000000LL, {C{{2147483647LL}, 7}}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(BonusWindow::GetRewardTimes(c.coins, c.brackets), c.times) << c.name;
}

// The bonus panel and the video-box window draw the box of the record's quality; one out of range keeps the
// layout's picture.
TEST(VideoBoxSpriteTest, QualitiesOneToFourHaveTheirBoxAndOthersNone) {
    // Both ends of the range and values outside it; an empty name means there is no picture to
    // set.
    const std::pair<int, const char*> cases[] = {
        {1, "chest/box_1"}, {4, "chest/box_4"}, {0, ""}, {5, ""}, {-3, ""}};
    for (const auto& [quality, sprite] : cases)
        EXPECT_EQ(VideoTaskProgress::BoxSprite(quality), sprite) << quality;
}

class BonusTest : public gifts_test::GiftsTest {
protected:
    void SetUp() override {
        GiftsTest::SetUp();
        AdCoinConfig tier;
        // A single tier wide enough for the balances used here, so its reward_span of 250 is what
        // a coin video pays.
        tier.range = {0, 100000000};
        tier.reward_span = 250;
        DataCache::Instance().AdCoinData = AdCoinConfigList{{tier}};
        record.receive = true;
        record.free_coin = 100;
        record.video_cash = 5;
        record.video_box_target = 5;
        record.video_box_item_id = 102;
        record.video_box_quality = 2;
        record.video_box_receive = true;
        // The tests start from 1000 coins, above the bound of 500, so a free claim after a video
        // is worth 100 times 3.
        record.free_coin_config = {VideoCoinConfig{{500}, 3}};
        // Fresh ad counters, which the tests then raise through the arrow. Counts left by an
        // earlier test would move the video box's progress.
        InterstitialController::OpData = LocalOperationData{};
    }
    engine::GameObject* OpenBonus() {
        DataCache::Instance().bonusData = record;
        // With the daily reward not claimable, the window opens on the bonus tab, which is the
        // panel wanted here.
        UserData::GetInstance().dailyRewardReceive = false;
        EXPECT_TRUE(Open(UIWindowName::AllBonus));
        engine::GameObject* panel = UiDriver::Find(Root(UIWindowName::AllBonus), "bonusPanel");
        // The panel draws its record some time after the window opens, so its texts and buttons
        // are not to be read before Inited(). EXPECT is used because an ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(Settle([panel] { return panel->GetComponent<BonusWindow>()->Inited(); }));
        return panel;
    }
    // Both numbers are balances after the claim, not winnings: 100 coins won on 1000 are answered
    // with 1100. In this class Reply names the method, yet Reply::Ok still finds the type, because
    // the lookup of a name before :: passes over functions.
    void Reply(int64_t coin, int64_t cash) {
        nlohmann::json data = {{"receive", false}, {"reset_time", 3600}, {"current_coin", coin}, {"current_cash", cash}};
        server.SetReply(kClaim, Reply::Ok(data));
    }
    bool Claimed(size_t count) {
        // count is the total of claims so far in the test, not the number of new ones. Once the
        // request is seen, the reply has to come in, and three more frames let the windows act on
        // it; the comma expression makes that step part of the condition.
        return Settle([&] { return server.RequestsTo(kClaim).size() == count; }) && FrameDriver::SettleNetwork() &&
               (FrameDriver::Step(3), true);
    }
    // Returns -1 when no pop-up comes, and then leaves cash untouched. A caller that checks the
    // flag therefore sets it to the wrong value first, so an unwritten flag fails the test.
    int PopUp(bool& cash) {
        auto* pop = dynamic_cast<AddCurrencyWindow*>(ui().GetWindow(UIWindowName::AddCurrency));
        if (!pop || !Settle([] { return Showing(UIWindowName::AddCurrency); })) return -1;
        cash = pop->AnimType == CurrencyAnimType::Cash;
        return pop->AddNum;
    }
    // The run's log, for a failure that depends on what arrived when.
    std::string LogText() const {
        std::string text;
        for (const engine::LogLine& line : log.Lines()) text += line.text + "\n";
        return text;
    }
    // Change this before opening a window; the open window works from what was put into DataCache.
    BonusData record;
};

TEST_F(BonusTest, FreeCoinsWithoutAVideoAreClaimedAtOnceAndThenCountDown) {
    // With no video to offer, the free button claims straight away and the dialog that would offer
    // one is not shown.
    NoVideo();
    Reply(1100, 500);
    // Recording starts before the window opens, so the single message expected below covers the
    // opening and the claim together.
    BusRecorder dots({MessageDefine::Msg_InitDot});
    engine::GameObject* panel = OpenBonus();
    EXPECT_EQ(UiDriver::ReadText(panel, "content/freeBtn/freeTime"), "100");
    ASSERT_TRUE(UiDriver::Click(panel, "content/freeBtn"));
    ASSERT_TRUE(Claimed(1));
    EXPECT_FALSE(Showing(UIWindowName::DailyVideo));
    const auto claim = server.RequestsTo(kClaim)[0];
    // The free claim is type 0; the two video buttons send 1 and 2.
    EXPECT_EQ(claim.Field("type"), "0");
    EXPECT_EQ(claim.Field("code"), "v-1");
    EXPECT_EQ(claim.Field("video_coin"), "100");
    bool cash = true;
    EXPECT_EQ(PopUp(cash), 100);
    EXPECT_FALSE(cash);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1100);
    // The reply's receive of false closes the free claim and its reset_time starts the countdown.
    EXPECT_FALSE(DataCache::Instance().bonus);
    EXPECT_EQ(DataCache::Instance().bonusData->reset_time, 3600);
    EXPECT_EQ(dots.Count(), 1u);
    EXPECT_FALSE(Takes(panel, "content/freeBtn"));
    // 3600 seconds read as 01:00:00. The wait gives the text time to be drawn and is still short
    // enough for the full hour to show.
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(UiDriver::ReadText(panel, "content/freeBtn/freeTime"), "01:00:00");
}

TEST_F(BonusTest, AMultipliedClaimSendsTheFreeCoinsTimesTheBracketWithTheCodeFetchedBeforeTheVideo) {
    auto& table = engine::LocalizationTable::Instance();
    // The texts are set here so that the filled-in multiplier can be compared exactly; {0} takes
    // the 3 from the record's bracket.
    table.SetTranslation("LookNtimesReward", "English", "Watch for {0} times");
    table.SetTranslation("NtimesReward", "English", "X{0}");
    Reply(1300, 500);
    engine::GameObject* panel = OpenBonus();
    ASSERT_TRUE(UiDriver::Click(panel, "content/freeBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::DailyVideo); }));
    EXPECT_EQ(DialogText(UIWindowName::DailyVideo, "Bg/contentTxt"), "Watch for 3 times");
    EXPECT_EQ(DialogText(UIWindowName::DailyVideo, "Bg/rightButton/rightButtonTxt"), "X3");
    // The multiplier is part of the event name, so another bracket would be counted under another
    // name.
    EXPECT_EQ(DesignCount("3reward_show"), 1u);
    PressDialog(UIWindowName::DailyVideo, "Bg/rightButton");
    ASSERT_TRUE(Claimed(1));
    const auto claim = server.RequestsTo(kClaim)[0];
    // The game multiplies before it sends: 100 free coins times 3. The reply of 1300 is the 1000
    // at the start plus these 300.
    EXPECT_EQ(claim.Field("video_coin"), "300");
    EXPECT_EQ(claim.Field("code"), "v-1");
    bool cash = true;
    EXPECT_EQ(PopUp(cash), 300);
    const std::vector<std::string> reports = AdsReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), "VideoButtonShow/3reward_show"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "VideoReward/3reward_video"), reports.end());
}

TEST_F(BonusTest, AnAbandonedVideoOrACancelledClaimGivesTheFreeButtonBack) {
    engine::GameObject* panel = OpenBonus();
    ASSERT_TRUE(UiDriver::Click(panel, "content/freeBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::DailyVideo); }));
    // While the dialog is up the free button takes no taps, so a second claim cannot be started
    // behind it.
    EXPECT_FALSE(Takes(panel, "content/freeBtn"));
    // Queued before the press, because the press is what shows the ad. A video closed early earns
    // nothing, so no claim may follow.
    fakes->ads.QueueShowOutcomes(testing_support::kRewardedUnit, {testing_support::AdShowOutcome::ClosedEarly});
    PressDialog(UIWindowName::DailyVideo, "Bg/rightButton");
    ASSERT_TRUE(Settle([panel] { return Takes(panel, "content/freeBtn"); }));
    // A claim still on its way would not be in the server's list yet, so the network settles
    // before the list is checked.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kClaim).empty());

    // The second half takes the other way back: no video, a claim that the server fails with 500,
    // and a dialog whose left button cancels.
    NoVideo();
    server.SetReply(kClaim, Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(panel, "content/freeBtn"));
    const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Cancel");
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    EXPECT_TRUE(Takes(panel, "content/freeBtn"));
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1000);
}

TEST_F(BonusTest, VideoCoinsAndCashClaimTheirTypesAndShowTheirAmounts) {
    struct Case {
        const char* button;
        const char* type;
        int shown;
        bool cash;
        const char* channel;
    };
    // The amounts come from SetUp: 250 is the tier's reward_span and 5 is the record's video_cash.
    const Case cases[] = {
        {"content/FreeCoinObj/vvedioBtn", "1", 250, false, "video_coins"},
        {"content/FreeCashObj/vvedioBtnCash", "2", 5, true, "video_cash"},
    };
    // One reply serves both claims, so it carries both final balances: 1000 plus 250 coins, and
    // 500 plus 5 cash.
    Reply(1250, 505);
    engine::GameObject* panel = OpenBonus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The server keeps the claims of earlier rounds, so the wait below asks for one more than
        // there were before the tap.
        const size_t claims = server.RequestsTo(kClaim).size();
        // After a video the buttons go grey until the next one has loaded and the window's poll sees it.
        ASSERT_TRUE(Settle([&] { return Takes(panel, c.button); }));
        ASSERT_TRUE(UiDriver::Click(panel, c.button));
        ASSERT_TRUE(Claimed(claims + 1)) << LogText();
        const auto claim = server.RequestsTo(kClaim).back();
        EXPECT_EQ(claim.Field("type"), c.type);
        // A coin claim names its amount in video_coin; a cash claim leaves the field out.
        EXPECT_EQ(claim.json.contains("video_coin"), !c.cash);
        bool cash = !c.cash;
        EXPECT_EQ(PopUp(cash), c.shown);
        EXPECT_EQ(cash, c.cash);
        // Closed here so that PopUp() in the next round cannot find this round's window and its
        // amount.
        ui().Close(UIWindowName::AddCurrency, false, false);
        FrameDriver::Step(3);
        const std::vector<std::string> reports = AdsReports();
        EXPECT_NE(std::find(reports.begin(), reports.end(), std::string("VideoReward/") + c.channel), reports.end());
    }
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1250);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 505);
    ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
    EXPECT_EQ(fakes->analytics.resourceEvents[0].itemId, "video");
}

TEST_F(BonusTest, TheVideoBoxTargetIsFrozenForTheDay) {
    engine::Settings& settings = engine::Settings::Instance();
    // The date key holds a time in seconds, shifted to local time and written as text. The zone
    // offset is in minutes, hence times 60, and 86400 seconds take it back one day.
    const std::string yesterday =
        std::to_string(engine::WallClock::NowUnixSeconds() + GameUtil::LocalEpochOffsetMinutes() * 60 - 86400);
    settings.SetInt(VideoTaskProgress::kLimitKey, 9);
    settings.SetString(VideoTaskProgress::kDateKey, yesterday);
    // Rewarded and interstitial ads both count: 2 plus 1 is 3 of 5, a fill of 0.6.
    InterstitialController::OpData->rewardCount = 2;
    InterstitialController::OpData->interstitialCount = 1;
    record.video_box_target = 5;
    VideoTaskProgress today = VideoTaskProgress::Today(record);
    EXPECT_EQ(today.target, 5) << "yesterday's target is replaced";
    EXPECT_EQ(today.Text(), "3/5");
    EXPECT_FLOAT_EQ(today.fill, 0.6f);
    // The target was stored with today's date by the first call, so a new number in the record
    // does not move it until the date changes.
    record.video_box_target = 8;
    EXPECT_EQ(VideoTaskProgress::Today(record).target, 5) << "today's stands";
    // Once the box has been taken it shows as full, although just 3 ads have been counted.
    record.video_box_receive = false;
    EXPECT_EQ(VideoTaskProgress::Today(record).Text(), "5/5") << "taken";
    // 7 plus 1 is 8, above the target, and the text stops at 5/5.
    InterstitialController::OpData->rewardCount = 7;
    record.video_box_receive = true;
    EXPECT_EQ(VideoTaskProgress::Today(record).Text(), "5/5");
    EXPECT_TRUE(VideoTaskProgress::Today(record).Ready());
    // The stored target and the record's are both 0 now, so there is no target left to divide by.
    settings.SetInt(VideoTaskProgress::kLimitKey, 0);
    record.video_box_target = 0;
    EXPECT_FLOAT_EQ(VideoTaskProgress::Today(record).fill, 1.0f) << "a target of 0 shows full";
}

TEST_F(BonusTest, TheSocialButtonsFollowTheChannelAndTheFacebookLogin) {
    // SetUp leaves the channel alone and nobody is logged in to Facebook, so the login button
    // shows and the share button does not.
    engine::GameObject* panel = OpenBonus();
    EXPECT_TRUE(ActiveAt(panel, "content/social/log"));
    EXPECT_FALSE(ActiveAt(panel, "content/social/FBshare"));
    EXPECT_FALSE(ActiveAt(panel, "content/social/wechatLog"));
    // The window is closed and opened again so that the panel is set up anew under the other
    // channel, where none of the five social buttons may show.
    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    panel = OpenBonus();
    for (const char* b : {"log", "wechatLog", "FBshare", "Normalshare", "Wechatshare"})
        EXPECT_FALSE(ActiveAt(panel, (std::string("content/social/") + b).c_str())) << b;
}

// Adds nothing to the fixture; it gives the tests of the window with its two tabs a suite name of
// their own.
class AllBonusTest : public BonusTest {};

TEST_F(AllBonusTest, ItOpensOnTheDailyTabWhileTheRewardIsClaimable) {
    for (bool claimable : {true, false}) {
        // The week's data and the dailyRewardReceive flag are set to agree, as the first tab must
        // follow whether the reward can be claimed.
        DataCache::Instance().dailyData = Week(1, claimable);
        DataCache::Instance().bonusData = record;
        UserData::GetInstance().dailyRewardReceive = claimable;
        ASSERT_TRUE(Open(UIWindowName::AllBonus));
        engine::GameObject* root = Root(UIWindowName::AllBonus);
        EXPECT_EQ(ActiveAt(root, "dailyPanel"), claimable);
        EXPECT_EQ(ActiveAt(root, "bonusPanel"), !claimable);
        EXPECT_EQ(ActiveAt(root, "dailyToggle/onTxt"), claimable);
        ASSERT_TRUE(UiDriver::Click(root, "btnClose"));
        // The window stops showing before its object is gone, so the two are waited for
        // separately.
        ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::AllBonus); }));
        FrameDriver::RunFor(AllBonusWindow::kFadeSeconds + 0.2f);  // its fade-out, then it is destroyed
        EXPECT_EQ(ui().GetWindow(UIWindowName::AllBonus), nullptr) << "made afresh each time";
    }
}

// The window opens on the daily tab; the bonus panel, hidden before its record was drawn, draws it once its tab
// is tapped.
TEST_F(AllBonusTest, ATabTapShowsThatTabAloneAndTheTabOnStaysOn) {
    DataCache::Instance().dailyData = Week(1, true);
    DataCache::Instance().bonusData = record;
    UserData::GetInstance().dailyRewardReceive = true;
    ASSERT_TRUE(Open(UIWindowName::AllBonus));
    engine::GameObject* root = Root(UIWindowName::AllBonus);
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::AllBonus); }));
    struct Tap {
        const char* tab;
        bool bonus;  // the bonus tab is the one shown after the tap
    };
    // A tab that is already on is tapped again, which would switch a plain toggle off; here it has
    // to stay on and its panel stay visible.
    for (const Tap& tap : {Tap{"bonusToggle", true}, Tap{"bonusToggle", true}, Tap{"dailyToggle", false},
                           Tap{"dailyToggle", false}, Tap{"bonusToggle", true}}) {
        SCOPED_TRACE(std::string(tap.tab) + (tap.bonus ? " -> bonus" : " -> daily"));
        ASSERT_TRUE(UiDriver::Click(root, tap.tab));
        EXPECT_EQ(ActiveAt(root, "bonusPanel"), tap.bonus);
        EXPECT_EQ(ActiveAt(root, "bonusToggle/onTxt"), tap.bonus);
        EXPECT_EQ(ActiveAt(root, "bonusToggle/offTxt"), !tap.bonus);
        EXPECT_EQ(ActiveAt(root, "dailyPanel"), !tap.bonus);
        EXPECT_EQ(ActiveAt(root, "dailyToggle/onTxt"), !tap.bonus);
        EXPECT_EQ(ActiveAt(root, "dailyToggle/offTxt"), tap.bonus);
    }
    auto* panel = UiDriver::Find(root, "bonusPanel")->GetComponent<BonusWindow>();
    // The panel gets its turn once its tab is on, so the content is checked after this wait, when
    // the waiting sign has made way for it.
    EXPECT_TRUE(Settle([panel] { return panel->Inited(); }));
    EXPECT_TRUE(ActiveAt(root, "bonusPanel/content"));
    EXPECT_FALSE(ActiveAt(root, "bonusPanel/waiting"));
}

TEST_F(AllBonusTest, ClosingAnAutomaticOpeningGoesOnWithTheStartUpChain) {
    // The first four flags set the scene, and hot and gift are what should follow. The offer comes
    // before the lucky box: logged in, it asks for the hot info, and logged out nothing follows,
    // though the lucky box is on. Without an offer the lucky box brings the gift window. A manual
    // opening ends the chain whatever the flags say.
    struct Case {
        const char* name;
        bool autoJump, offer, login, lucky;
        bool hot, gift;
    };
    const Case cases[] = {
        {"offer, logged in", true, true, true, true, true, false},
        {"offer, logged out", true, true, false, true, false, false},
        {"lucky box", true, false, false, true, false, true},
        {"manual", false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A static flag that keeps its value from the round before, so it is cleared before each
        // case.
        HomeGamePanel::HomeRequstHot = false;
        DataCache& cache = DataCache::Instance();
        cache.dailyData = Week(1, false);
        cache.bonusData = record;
        cache.popup = c.offer;
        UserData::GetInstance().popGift = c.offer;
        UserData::GetInstance().popSpecialRecord.count = 0;
        HttpNetWork::isLogin = c.login;
        cache.day_active = c.lucky;
        BusRecorder hot({MessageDefine::Msg_RequestHotInfo});
        const bool autoJump = c.autoJump;
        // The callback is handed a BaseWindow, so it is cast before the flag is set. The flag is
        // captured as a copy and does not depend on the loop's variables.
        ui().Show(UIWindowName::AllBonus, true, [autoJump](BaseWindow* w) {
            if (auto* bonus = dynamic_cast<AllBonusWindow*>(w)) bonus->autoJump = autoJump;
        });
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::AllBonus); }));
        Back();
        ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::AllBonus); }));
        FrameDriver::RunFor(AllBonusWindow::kFadeSeconds + 0.2f);  // the chain goes on once it has gone
        EXPECT_EQ(HomeGamePanel::HomeRequstHot, c.hot);
        EXPECT_EQ(hot.Count(), c.hot ? 1u : 0u);
        if (c.gift) {
            EXPECT_TRUE(Settle([] { return Showing(UIWindowName::RandomGift); }));
        } else {
            EXPECT_FALSE(Showing(UIWindowName::RandomGift));
        }
        // The gift window of one case would still be showing in the next, so everything is closed
        // between rounds.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

class VideoTaskTest : public BonusTest {
protected:
    engine::GameObject* OpenTask() {
        DataCache::Instance().bonusData = record;
        EXPECT_TRUE(Open(UIWindowName::VideoTask));
        return Root(UIWindowName::VideoTask);
    }
};

TEST_F(VideoTaskTest, TheBoxOpensAtTheTargetAndIsRevealedByItsQuality) {
    // Seven ads against a target of five: the box is ready, so the open button takes the place of
    // the progress bar.
    InterstitialController::OpData->rewardCount = 7;
    server.SetReply("reward/videoBox/receive",
                    Reply::Ok({{"reward", {{"coin", 200}, {"cash", 3}, {"cards", {{{"id", 10201}, {"count", 2}}}}}},
                               {"current_cash", 503}}));
    BusRecorder states({MessageDefine::Msg_VideoStateChange});
    engine::GameObject* root = OpenTask();
    EXPECT_TRUE(ActiveAt(root, "Bg/blueObj"));
    EXPECT_TRUE(ActiveAt(root, "Bg/OpenObj"));
    EXPECT_FALSE(ActiveAt(root, "Bg/ProgressObj"));
    // The text is filled in even while the object around it is hidden, and it stops at the target.
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/ProgressObj/VideoBoxProgressTxt"), "5/5");
    ASSERT_TRUE(UiDriver::Click(root, "Bg/OpenObj"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    const auto open = server.RequestsTo("reward/videoBox/receive");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].Field("item_id"), "102");
    // Unlike the coin and cash claims of the bonus panel, the box claim names its item and sends
    // no code.
    EXPECT_FALSE(open[0].json.contains("code"));
    // The reply states the cash balance, 503, but no coin balance: 1200 is the 1000 at the start
    // plus the 200 coins won.
    EXPECT_EQ(UserData::GetInstance().GetCash(), 503);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1200);
    EXPECT_FALSE(DataCache::Instance().bonusData->video_box_receive);
    EXPECT_EQ(states.Count(), 1u);
    // The record's quality of 2 is the blue box, here and in the window above, and the same 2 ends
    // the event name below.
    EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::Blue);
    EXPECT_EQ(DesignCount("daily_video_chest_2"), 1u);
    EXPECT_NE(ui().GetWindow(UIWindowName::VideoTask), nullptr) << "kept in the cache";
}

TEST_F(VideoTaskTest, ABoxShortOfItsTargetShowsItsProgressAndAFailureKeepsItReady) {
    InterstitialController::OpData->rewardCount = 2;
    engine::GameObject* root = OpenTask();
    EXPECT_FALSE(ActiveAt(root, "Bg/OpenObj"));
    EXPECT_TRUE(ActiveAt(root, "Bg/ProgressObj"));
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/ProgressObj/VideoBoxProgressTxt"), "2/5");
    ui().CloseAllWindow(false, false);
    FrameDriver::Step(2);

    // 2 rewarded plus 3 interstitial ads make exactly 5, which is enough to open the box.
    InterstitialController::OpData->interstitialCount = 3;
    // The request itself succeeds and the refusal stands in the body, yet the player gets the same
    // kind of retry dialog.
    server.SetReply("reward/videoBox/receive", Reply::Json(R"({"code":"10","success":"false"})"));
    root = OpenTask();
    ASSERT_TRUE(UiDriver::Click(root, "Bg/OpenObj"));
    const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Retry");
    // The flag is cleared by a successful claim alone, so after this failure the box stays ready
    // for another try.
    EXPECT_TRUE(DataCache::Instance().bonusData->video_box_receive);
    EXPECT_TRUE(ActiveAt(root, "Bg/OpenObj"));
}

}  // namespace
}  // namespace game
