/*
 * Drives a rewarded video from the show call to the bus messages that windows act on, with a fake
 * ad SDK underneath. A test queues what the coming shows will report, shows the video through the
 * bridge, and steps some frames so the reports can arrive. It then checks the messages caught by
 * the recorders, the static flags of the bridge and the calls the fakes counted. The fixture loads
 * a video before each test body, so a body can show one at once. Flags, bus and data cache are
 * shared by the whole process, which makes the order of setup and teardown matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "src/data/cache/DataCache.h"
#include "src/data/records/AdLimitData.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/src/platform/AdFixture.h"

namespace game {
namespace {

using testing_support::AdShowOutcome;

constexpr const char* kVideoPlacement = "Rewarded-01";

class RewardedVideoTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // attribution goes out
        // Two different tokens let a test tell the first-time event from the recurring one in the
        // fake's list.
        Statistics::SetEventToken("videoFirst", "vfirst");
        Statistics::SetEventToken("videoEvery", "vevery");
        over = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_VideoOver});
        stateChanges = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_VideoStateChange});
        allowance = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_RequestAdLimitInfo});
        StartLoaded();
    }

    // Shows the loaded video and lets every report arrive.
    void Watch() {
        // A failed ASSERT leaves only this helper; the calling test body still runs on.
        ASSERT_TRUE(SDKManager::IsRewardADAvailable(kVideoPlacement));
        SDKManager::ShowRewardVideo(kVideoPlacement);
        Step(3);
    }

    void TearDown() override {
        // As plain members the recorders would live until after the base teardown, so they are
        // released here while the fixture is still set up.
        over.reset();
        stateChanges.reset();
        allowance.reset();
        AdFixture::TearDown();
    }

    // Made after the game reset, which empties the bus.
    std::unique_ptr<testing_support::BusRecorder> over;
    std::unique_ptr<testing_support::BusRecorder> stateChanges;
    std::unique_ptr<testing_support::BusRecorder> allowance;
};

TEST_F(RewardedVideoTest, EachClosedVideoSendsOneOutcomeRewardedOnlyWhenTheRewardCameFirst) {
    // Each show takes the next queued outcome: the first Watch completes and gives true, the
    // second closes early and gives false.
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::Completed, AdShowOutcome::ClosedEarly});
    Watch();
    EXPECT_EQ(over->Values<bool>(), std::vector<bool>{true});
    EXPECT_FALSE(SDKManager::isPlayingVideo);
    EXPECT_EQ(Loads(kRewardId), 2u);  // the close reloads at once
    // Gives the reload frames to finish, because the second Watch asserts that a video is
    // available.
    Step(3);
    Watch();
    EXPECT_EQ(over->Values<bool>(), (std::vector<bool>{true, false}));
    // Two videos, two requests: the one closed early asks for the allowance as well.
    ASSERT_EQ(allowance->Count(), 2u);
    EXPECT_EQ(*allowance->Messages()[0].As<int>(), 1);
    EXPECT_TRUE(MopubCenter::CurrentShowingVideo.empty());
}

// The availability is announced once the pool has taken the load: a window redrawing on the announcement
// finds the video ready.
TEST_F(RewardedVideoTest, TheReloadsAnnouncementFindsTheVideoReady) {
    struct Probe {
        std::vector<bool> ready;
        // Asks from inside the handler, so the answer shows the pool as it is during the
        // announcement and not some frames later.
        void On(const funmsg::Payload&) { ready.push_back(SDKManager::IsRewardADAvailable(kVideoPlacement)); }
    } probe;
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_VideoStateChange, funmsg::Bind(&probe, &Probe::On));
    Watch();
    Step(3);
    // Removed before the first ASSERT of this body, which may return early, so the bus is not left
    // with a pointer to the local probe.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_VideoStateChange, funmsg::Bind(&probe, &Probe::On));
    EXPECT_EQ(Loads(kRewardId), 2u) << "the close reloads at once";
    ASSERT_FALSE(probe.ready.empty());
    // Earlier announcements, such as the one for the show, may come while no video is ready, so
    // only the last answer counts.
    EXPECT_TRUE(probe.ready.back()) << "the reload's announcement";
}

TEST_F(RewardedVideoTest, ADisplayFailureSendsNoOutcomeAndReleasesTheClickGuard) {
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::DisplayFailed});
    SingleEntry::clickedVideo = true;
    // The recorder has been listening since before the first load, so its messages are dropped to
    // count only those of this show.
    stateChanges->Clear();
    SDKManager::ShowRewardVideo(kVideoPlacement);
    Step(3);
    EXPECT_EQ(stateChanges->Count(), 2u);  // the show and the failure
    EXPECT_EQ(over->Count(), 0u);
    EXPECT_EQ(allowance->Count(), 0u);
    EXPECT_FALSE(SDKManager::isPlayingVideo);
    EXPECT_TRUE(SDKManager::canEnterChallenge);
    EXPECT_FALSE(SingleEntry::clickedVideo);
    const auto& events = fakes->analytics.designEvents;
    EXPECT_EQ(events,
              (std::vector<std::string>{"AllShowVideo", "RealAllShowVideo", "RewardedVideoFailedToPlay"}));
    EXPECT_TRUE(Pool(AdType::RewardVideo)->LoadedVideo().empty());  // waits in the queue
}

TEST_F(RewardedVideoTest, RepeatedRewardReportGrantsOnce) {
    // NoReport keeps the fake silent after the show, so the test can send the reports itself and
    // repeat the reward.
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::NoReport});
    SDKManager::ShowRewardVideo(kVideoPlacement);
    fakes->ads.EmitDisplayed(AdFormat::Rewarded, kRewardId);
    fakes->ads.EmitReward(kRewardId, {"coin", 1});
    fakes->ads.EmitReward(kRewardId, {"coin", 1});
    Step(2);
    // The reward does not end the show: both flags hold, and the outcome goes out once the video
    // is hidden.
    EXPECT_TRUE(SDKManager::isPlayingVideo);
    EXPECT_FALSE(SDKManager::canEnterChallenge);
    fakes->ads.EmitHidden(AdFormat::Rewarded, kRewardId);
    Step(2);
    EXPECT_EQ(over->Values<bool>(), std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, OnlyTheWindowWhoseTagIsCurrentActsOnTheOutcome) {
    // Two windows of the protocol: each sets its tag on the tap and acts on its own tag only.
    struct Offer {
        std::string tag;
        int granted = 0;
        void On(const funmsg::Payload& p) {
            if (SDKManager::videoPos == tag && *PayloadAs<bool>(p)) ++granted;
        }
    };
    Offer wheel{"free_wheel_video"};
    Offer daily{"7day_double_video"};
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(&wheel, &Offer::On));
    bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(&daily, &Offer::On));
    SDKManager::videoPos = wheel.tag;
    SDKManager::ShowRewardVideo(kVideoPlacement);
    // The tag is one static string, read when the outcome is delivered and not when the show
    // began. Replacing it here means wheel sees a foreign tag and stays at 0, while daily counts
    // 1.
    SDKManager::videoPos = daily.tag;  // another window offered before the outcome arrived
    Step(3);
    bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(&wheel, &Offer::On));
    bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(&daily, &Offer::On));
    EXPECT_EQ(wheel.granted, 0);
    EXPECT_EQ(daily.granted, 1);
    EXPECT_EQ(SDKManager::videoPos, daily.tag);  // the bridge never writes the tag
}

TEST_F(RewardedVideoTest, AllowanceUsedUpHidesTheLoadedVideoUntilItGrows) {
    EXPECT_TRUE(SDKManager::IsRewardADAvailable(kVideoPlacement));  // no allowance record yet
    // Only the second number differs between the two records: 0 hides the video and 3 shows it
    // again.
    DataCache::Instance().AdData = AdLimitData{10, 0};
    EXPECT_FALSE(SDKManager::IsRewardADAvailable(kVideoPlacement));
    EXPECT_EQ(Pool(AdType::RewardVideo)->LoadedVideo(), kRewardId);  // still loaded
    DataCache::Instance().AdData = AdLimitData{10, 3};
    EXPECT_TRUE(SDKManager::IsRewardADAvailable(kVideoPlacement));
}

TEST_F(RewardedVideoTest, AskingAfterTheSdkLostTheVideoConsumesThePool) {
    // The fake SDK loses the video while the pool still lists it, so the next query has to ask the
    // SDK, and then empties the pool.
    fakes->ads.Expire(kRewardId);
    EXPECT_FALSE(SDKManager::IsRewardADAvailable(kVideoPlacement));
    EXPECT_TRUE(Pool(AdType::RewardVideo)->LoadedVideo().empty());
    EXPECT_EQ(fakes->ads.CallCount("IsAdReady"), 1u);
    EXPECT_FALSE(SDKManager::IsRewardADAvailable(kVideoPlacement));
    EXPECT_EQ(fakes->ads.CallCount("IsAdReady"), 1u);  // a unit that is not ready is not asked again
}

TEST_F(RewardedVideoTest, FirstVideoEverSendsBothAttributionEventsLaterOnesOne) {
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::Completed, AdShowOutcome::Completed});
    Watch();
    // The stored value tells the second Watch that a first video was already seen, so it adds only
    // "vevery": three events for two videos.
    EXPECT_EQ(engine::Settings::Instance().GetInt("watchvideo"), 1);
    Step(3);
    Watch();
    EXPECT_EQ(fakes->attribution.events, (std::vector<std::string>{"vfirst", "vevery", "vevery"}));
}

TEST_F(RewardedVideoTest, DisplayedVideoClosesTheInterstitialPathAndCountsTheDay) {
    InterstitialController::ReadRecord();
    InterstitialController::Begin(InterstitialController::JoinArena);
    Watch();
    ASSERT_TRUE(InterstitialController::OpData);
    EXPECT_EQ(InterstitialController::OpData->rewardCount, 1);
    InterstitialController::SelectCondition();
    EXPECT_FALSE(InterstitialController::ShouldShowInterstitial(InterstitialController::JoinArena));
    // The refusal could have other reasons. This line says that the path has not begun or is
    // already over, and since Begin ran above, it was the video that ended it.
    EXPECT_TRUE(log.Contains("Mopub: 不需要插屏, 路径还没开始或者已经结束"));
}

TEST_F(RewardedVideoTest, NativeLayerCanDeliverTheCallbacksByName) {
    // No show comes first: the two callbacks alone produce the outcomes, true for complete and
    // false for incomplete.
    fakes->native.SendCallback(native::kOnComplete, kRewardId);
    fakes->native.SendCallback(native::kOnIncomplete, kRewardId);
    Step(2);
    EXPECT_EQ(over->Values<bool>(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game
