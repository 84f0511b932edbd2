/*
 * Drives the ad centre and its pools through start, load, show, close and failure against a fake
 * ad SDK with scripted results. Calls on the centre reach the fake, whose reports come back in
 * later frames, and so the tests step frames or run time before they look at the outcome. A
 * rewarded and an interstitial pool run side by side with one unit each; static fields on
 * MopubCenter name the unit being requested or shown. Scripts must be queued before the call that
 * uses them, and timed checks look just before and just after a delay.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/platform/ads/AdIdPairs.h"
#include "src/platform/ads/AdPool.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/platform/AdFixture.h"

namespace game {
namespace {

using testing_support::AdShowOutcome;

class MopubCenterTest : public AdFixture {};

TEST_F(MopubCenterTest, StartsTheSdkOnceAndLoadsBothTypesOneSecondAfterSuccess) {
    MakeCentre();
    StartSdk();
    // The second start comes before the first has been answered and must not reach the SDK again.
    StartSdk();
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 1u);
    EXPECT_EQ(fakes->ads.SdkKey(), kSdkKey);
    EXPECT_EQ(centre->adunits, std::vector<std::string>{kRewardId});
    EXPECT_EQ(centre->adunitsInterstitial, std::vector<std::string>{kInterstitialId});

    Step(2);  // the success report
    EXPECT_TRUE(centre->Initialized());
    RunFor(MopubCenter::kStartDelaySeconds - 0.1f);
    EXPECT_EQ(fakes->ads.CallCount("LoadAd"), 0u);
    // The two waits bracket the start delay: 0.1 s short of it nothing is requested, and 0.05 s
    // past it both units have been.
    RunFor(0.15f);
    EXPECT_EQ(Loads(kRewardId), 1u);
    EXPECT_EQ(Loads(kInterstitialId), 1u);

    ASSERT_EQ(centre->Pools().size(), 2u);
    EXPECT_EQ(centre->Pools()[0]->PoolName(), MopubCenter::Group1);
    EXPECT_EQ(centre->Pools()[1]->PoolName(), MopubCenter::IntertitialGroup1);
    EXPECT_EQ(centre->Pools()[0]->GetGameObject()->Parent(), centre->GetGameObject());

    // The load results need a few more frames to be reported before the units count as ready.
    Step(3);
    EXPECT_TRUE(centre->HasVideo("Rewarded-01"));
    EXPECT_TRUE(centre->HasInterstitial());
    // The marker for the unit being requested is emptied once its report is in, which frees the
    // slot for the next request.
    EXPECT_TRUE(MopubCenter::CurrentRequestVideo.empty());
    // Both ad types share one set of counters, so one rewarded and one interstitial request make
    // 2.
    EXPECT_EQ(UserData::GetInstance().videoRecord.VideoNetworkRequestNum, 2);
    EXPECT_EQ(UserData::GetInstance().videoRecord.VideoNetworkSuccessNum, 2);
}

TEST_F(MopubCenterTest, FailedStartIsRetriedEveryTwoSeconds) {
    // Two failures and then a success give exactly three Initialize calls. The later checks show
    // that no ad is requested while the start keeps failing and that the retries end with the
    // success.
    fakes->ads.QueueInitResults({false, false, true});
    MakeCentre();
    StartSdk();
    Step(2);
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 1u);
    RunFor(MopubCenter::kInitRetrySeconds - 0.1f);
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 1u);
    RunFor(0.15f);
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 2u);
    RunFor(MopubCenter::kInitRetrySeconds + 0.1f);
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 3u);
    EXPECT_EQ(fakes->ads.CallCount("LoadAd"), 0u);
    RunFor(MopubCenter::kStartDelaySeconds + 0.1f);
    EXPECT_EQ(fakes->ads.CallCount("Initialize"), 3u);
    EXPECT_EQ(Loads(kRewardId), 1u);
    EXPECT_EQ(centre->Pools().size(), 2u);
}

TEST_F(MopubCenterTest, LoadFailureTriesTheNextUnitFiveSecondsLater) {
    fakes->ads.QueueLoadResults(kRewardId, {false, true});
    fakes->ads.QueueLoadResults(kInterstitialId, {false, true});
    testing_support::BusRecorder failures({MessageDefine::Msg_MopubVideoLoadFail});
    StartLoaded();
    EXPECT_FALSE(centre->HasVideo(""));
    RunFor(MopubCenter::kReloadSeconds - 0.3f);
    EXPECT_EQ(Loads(kRewardId), 1u);
    EXPECT_EQ(Loads(kInterstitialId), 1u);
    // The failure message is held back together with the reload. Listeners hear of a failed load
    // when the delay runs out, not when the SDK reports it.
    EXPECT_EQ(failures.Count(), 0u);
    RunFor(0.4f);
    EXPECT_EQ(failures.Values<std::string>(), (std::vector<std::string>{kRewardId, kInterstitialId}));
    EXPECT_EQ(Loads(kRewardId), 2u);  // a single unit wraps to itself
    EXPECT_EQ(Loads(kInterstitialId), 2u);
    Step(3);
    EXPECT_TRUE(centre->HasVideo(""));
    EXPECT_TRUE(centre->HasInterstitial());
    // One failed load of each type, added up in the shared counter.
    EXPECT_EQ(UserData::GetInstance().videoRecord.VideoNetworkFailNum, 2);
}

TEST_F(MopubCenterTest, ReportsForIdsNobodyRequestedChangeNoPool) {
    // The failed rewarded load leaves that pool empty, so a report wrongly accepted for it would
    // show up in LoadedVideo.
    fakes->ads.QueueLoadResults(kRewardId, {false});
    StartLoaded();
    AdPool* pool = Pool(AdType::RewardVideo);
    ASSERT_NE(pool, nullptr);
    fakes->ads.EmitLoaded(AdFormat::Rewarded, "00000000000000aa");
    fakes->ads.EmitLoaded(AdFormat::Interstitial, kInterstitialId);  // loaded already, not requested now
    // Neither report matches a request in progress, so both are ignored. The success count stays
    // at 1, from the interstitial's own load.
    Step(2);
    EXPECT_TRUE(pool->LoadedVideo().empty());
    EXPECT_EQ(Pool(AdType::Interstitial)->LoadedVideo(), kInterstitialId);
    EXPECT_EQ(UserData::GetInstance().videoRecord.VideoNetworkSuccessNum, 1);
}

TEST_F(MopubCenterTest, ShowWithoutADisplayedReportIsConsumedAfterFortyFiveSeconds) {
    // With this outcome the SDK accepts the show and then stays silent, so neither a displayed nor
    // a hidden report will release the pool.
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::NoReport});
    StartLoaded();
    AdPool* pool = Pool(AdType::RewardVideo);
    centre->ShowVideo("Rewarded-01");
    EXPECT_EQ(Calls("ShowAd", kRewardId), 1u);
    RunFor(AdPool::kConsumeGuardSeconds - 0.5f);
    // Until the guard runs out the pool keeps its unit and requests nothing. Without the guard a
    // silent SDK would block this pool for good.
    EXPECT_EQ(pool->LoadedVideo(), kRewardId);
    EXPECT_EQ(Loads(kRewardId), 1u);
    RunFor(0.6f);
    EXPECT_TRUE(log.Contains("Mopub: ===>延迟45秒产生的消耗！====>group1"));
    EXPECT_TRUE(MopubCenter::CurrentShowingVideo.empty());
    EXPECT_EQ(Loads(kRewardId), 2u);  // the guard starts the next load at once
    // The 0.6 s step ends 0.1 s past the guard, which also leaves enough frames for the new load
    // to be reported.
    EXPECT_TRUE(centre->HasVideo(""));
}

TEST_F(MopubCenterTest, DisplayedReportStopsTheGuard) {
    fakes->ads.QueueShowOutcomes(kInterstitialId, {AdShowOutcome::NoReport});
    StartLoaded();
    AdPool* pool = Pool(AdType::Interstitial);
    centre->ShowInterstitial();
    fakes->ads.EmitDisplayed(AdFormat::Interstitial, kInterstitialId);
    // One second past the guard time the unit is still held and shown, so an ad that stays open
    // longer than 45 s is not mistaken for a lost one.
    RunFor(AdPool::kConsumeGuardSeconds + 1);
    EXPECT_EQ(pool->LoadedVideo(), kInterstitialId);
    EXPECT_EQ(MopubCenter::CurrentShowingInterstitial, kInterstitialId);
    EXPECT_EQ(Loads(kInterstitialId), 1u);

    // The recorder is created after the long wait, so it holds just what the hidden report causes:
    // one close message carrying the unit id.
    testing_support::BusRecorder closed({MessageDefine::Msg_ADTIntertitialAdClose});
    fakes->ads.EmitHidden(AdFormat::Interstitial, kInterstitialId);
    Step(2);
    EXPECT_EQ(closed.Values<std::string>(), std::vector<std::string>{kInterstitialId});
    EXPECT_TRUE(MopubCenter::CurrentShowingInterstitial.empty());
    EXPECT_EQ(Loads(kInterstitialId), 2u);  // the close reloads at once
}

TEST_F(MopubCenterTest, AUnitOnScreenIsNotRequestedUntilItCloses) {
    fakes->ads.QueueShowOutcomes(kRewardId, {AdShowOutcome::NoReport});
    StartLoaded();
    AdPool* pool = Pool(AdType::RewardVideo);
    centre->ShowVideo("");
    // Asked between the show and the displayed report: the shown unit is no longer ready.
    EXPECT_FALSE(centre->HasVideo(""));
    // Asking for readiness has a side effect: when the SDK says no, the pool drops its unit and
    // joins the waiting queue.
    EXPECT_TRUE(pool->LoadedVideo().empty());
    fakes->ads.EmitDisplayed(AdFormat::Rewarded, kRewardId);
    Step(2);
    EXPECT_EQ(MopubCenter::CurrentShowingVideo, kRewardId);

    centre->LoadNextVideo();  // the queued pool's turn comes while its unit is on screen
    RunFor(3);
    // Three seconds pass without a second request, because the waiting pool may not load a unit
    // that is still on screen.
    EXPECT_EQ(Loads(kRewardId), 1u);
    fakes->ads.EmitHidden(AdFormat::Rewarded, kRewardId);
    Step(2);
    // Once the unit has closed, the waiting pool gets its request within this time, and just one
    // of them.
    RunFor(1.1f);
    EXPECT_EQ(Loads(kRewardId), 2u);
}

TEST_F(MopubCenterTest, StaleReadyAnswerQueuesThePoolWithoutLoading) {
    StartLoaded();
    AdPool* pool = Pool(AdType::Interstitial);
    // The SDK drops the ad while the pool still holds its id, so the pool's own state is out of
    // date until somebody asks.
    fakes->ads.Expire(kInterstitialId);
    EXPECT_FALSE(centre->HasInterstitial());
    EXPECT_TRUE(pool->LoadedVideo().empty());
    // The query puts the pool in the queue but starts no load; that happens when
    // LoadNextInterstitial takes it out. The queue refuses a pool in both states, so it cannot be
    // requested twice.
    EXPECT_EQ(Loads(kInterstitialId), 1u);
    EXPECT_FALSE(centre->AddToWaitingLoadQueue(pool));  // already waiting
    centre->LoadNextInterstitial();
    EXPECT_EQ(Loads(kInterstitialId), 2u);
    EXPECT_FALSE(centre->AddToWaitingLoadQueue(pool));  // now loading
}

TEST_F(MopubCenterTest, NothingIsAnsweredOrShownBeforeTheSdkStarts) {
    MakeCentre();
    EXPECT_FALSE(centre->Initialized());
    EXPECT_FALSE(centre->HasVideo(""));
    EXPECT_FALSE(centre->HasInterstitial());
    centre->ShowVideo("");
    centre->ShowInterstitial();
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 0u);
    // A refused show leaves no trace in analytics either.
    EXPECT_TRUE(fakes->analytics.designEvents.empty());
}

TEST_F(MopubCenterTest, MissingUnitIdIsAnErrorAndLeavesThatPoolEmpty) {
    engine::Settings::Instance().SetString(AdIdPairs::kInterstitialUnitSetting, "");  // over the shipped id
    StartLoaded();
    EXPECT_TRUE(log.Contains("adInterstitialUnitId"));
    EXPECT_TRUE(Pool(AdType::Interstitial)->Ids().empty());
    // A pool without a unit does not hold up the other one: the rewarded unit is still requested.
    EXPECT_EQ(Loads(kRewardId), 1u);
    EXPECT_FALSE(centre->HasInterstitial());
}

TEST_F(MopubCenterTest, RevenueRecordKeepsItsKeyOrderAndGoesToAttribution) {
    engine::Settings::Instance().SetString(MopubCenter::kRevenueSourceSetting, "mediation");
    fakes->ads.SetCountry("DE");
    fakes->ads.SetRevenue(0.0125);
    StartLoaded();
    centre->ShowInterstitial();
    Step(2);
    ASSERT_EQ(fakes->attribution.adRevenues.size(), 1u);
    EXPECT_EQ(fakes->attribution.adRevenues[0].source, "mediation");
    // The text is compared as a whole instead of being parsed, since parsing would hide a change
    // in key order. Fields without a value are written as null and not left out.
    EXPECT_EQ(fakes->attribution.adRevenues[0].json,
              std::string(R"({"AppVersion":null,"AdUnitId":")") + kInterstitialId +
                  R"(","AdUnitName":null,"AdUnitFormat":null,"ImpressionId":null,"Currency":"0.0125",)"
                  R"("PublisherRevenue":null,"AdGroupId":null,"AdGroupName":null,"AdGroupType":null,)"
                  R"("AdGroupPriority":null,"Country":"DE","Precision":null,"NetworkName":"FakeNetwork",)"
                  R"("NetworkPlacementId":"network-)" +
                  kInterstitialId + R"(","JsonRepresentation":null,"Placement":""})");

    engine::Settings::Instance().SetString(MopubCenter::kRevenueSourceSetting, "");
    fakes->ads.EmitRevenue(AdFormat::Rewarded, kRewardId);
    Step(2);
    EXPECT_EQ(fakes->attribution.adRevenues.size(), 1u);
}

TEST_F(MopubCenterTest, PoolKeepsEachUnitOnceAndRemovesEveryCopy) {
    // The pool sits on a bare object without a centre, because adding and removing units needs no
    // SDK.
    engine::GameObject* carrier = engine::GameObject::Create("pool");
    AdPool* pool = carrier->AddComponent<AdPool>();
    // The second "a" is dropped and the order of first appearance is kept. Adding "b" again
    // through the single-unit call changes nothing.
    pool->AddUnits(AdType::RewardVideo, {"a", "b", "a", "c"});
    pool->AddUnit(AdType::RewardVideo, "b");
    EXPECT_EQ(pool->Ids(), (std::vector<std::string>{"a", "b", "c"}));
    pool->RemoveUnit("b");
    // The overload taking an AdUnit is given an id the pool does not hold, which leaves the list
    // as it is.
    pool->RemoveUnit(AdUnit(AdType::RewardVideo, "z"));
    EXPECT_EQ(pool->Ids(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(MopubCenterTest, UnitKeysMapThroughTheirOwnTable) {
    // A key from the other type's table is skipped and logged, and the keys that are found still
    // give their units.
    EXPECT_EQ(AdIdPairs::GetUnitsReward({AdIdPairs::kRewardKey, AdIdPairs::kInterstitialKey}),
              std::vector<std::string>{kRewardId});
    EXPECT_EQ(AdIdPairs::GetUnitsInterstitial({AdIdPairs::kInterstitialKey}),
              std::vector<std::string>{kInterstitialId});
    EXPECT_TRUE(log.Contains("Interstitial_key_1_1"));  // the missing key is reported
}

}  // namespace
}  // namespace game
