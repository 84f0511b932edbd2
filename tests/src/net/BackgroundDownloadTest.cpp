/*
 * Drives the background download service from outside: a message goes onto the bus, a request
 * reaches the fake server, and the test checks the cached record, the recorded answer and any
 * retry left pending. The fixture logs a user in, creates the service on a game object and records
 * the answering messages. A transport error (HTTP 500) and a refusal (code "9") are kept apart
 * throughout, because many rules treat them differently. Login state, the data cache and the box
 * skip flag are shared, so tests set the values they depend on. Retry delays are checked by
 * running frames to just before and just after the expected moment.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/challenge/rank/RankWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/social/FBRequsetManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

using nlohmann::json;
using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;

// A refusal is a readable reply whose body says no, unlike Reply::Status(500), which counts as a
// transport error. Many rules retry the latter but accept the former as a final answer.
Reply Refused() { return Reply::Json(R"({"code":"9","success":"false","data":null})"); }

// Every answer of the service: the completion messages and the dots.
std::vector<std::string> AnswerNames() {
    // Picks the names from the full message list, so a new message ending in "Complete" is
    // recorded without a change here. The three exceptions lack that ending and have to be named.
    std::vector<std::string> names;
    for (std::string_view name : MessageDefine::All) {
        if (name.ends_with("Complete") || name == "Msg_UpdateRankDot" || name == "Msg_UpdateInboxDot" ||
            name == "Msg_UploadLevel")
            names.emplace_back(name);
    }
    return names;
}

class BackgroundDownloadTest : public testing_support::ServerTest {
protected:
    // The login flag and the user id are in place before the service exists. The id "u42" also
    // becomes the tail of the per-user setting key in the ranking test, so the two must stay in
    // step.
    void SetUp() override {
        ServerTest::SetUp();
        JsonMapper::SetCulture("zh");
        JsonMapper::RegisterReadingConversions();
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        net = HttpNetWork::GetInstance();
        service = engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
        answers = std::make_unique<testing_support::BusRecorder>(AnswerNames());
    }
    // The recorder is released before the base fixture takes down the environment it was created
    // in.
    void TearDown() override {
        answers.reset();
        ServerTest::TearDown();
    }

    // Listeners run inside this call, so an answer that needs no request, such as a cached or
    // logged-out one, can be read as soon as Send returns.
    static void Send(const char* message, const std::any& payload = {}) {
        UnsafeMsgCenter::Instance().RunListener(message, payload);
    }
    // Sends and waits until `answer` has come once more; its value.
    std::optional<bool> Ask(const char* message, const std::string& answer, const std::any& payload = {}) {
        // Counted before sending, because the answer may come during Send itself; counting
        // afterwards would miss it and wait in vain. An empty result means either that no answer
        // came in time or that the answer carried no bool.
        const size_t before = answers->Count(answer);
        Send(message, payload);
        if (!FrameDriver::PumpUntil([&] { return answers->Count(answer) > before; })) return std::nullopt;
        return answers->Last<bool>(answer);
    }
    // Waits until every request in flight has been answered.
    bool Settle() {
        // Only requests already sent are waited for. A retry that is scheduled but not yet due
        // does not count as pending, so a failing chain also settles between two tries.
        return FrameDriver::PumpUntil([&] { return net->PendingCount() == 0; });
    }
    // Counts every request to the path since the test began, so rules that share a path, such as
    // the two rankings on rank/info, add to the same number.
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }

    HttpNetWork* net = nullptr;
    // Belongs to its game object. A test that destroys that object must not use this pointer
    // afterwards.
    BackgroundDownload* service = nullptr;
    std::unique_ptr<testing_support::BusRecorder> answers;
};

TEST_F(BackgroundDownloadTest, RegistersItsMessagesOnceAndRemovesExactlyThoseWhenDestroyed) {
    auto& bus = UnsafeMsgCenter::Instance();
    // Pins the size and both ends of the registration table, so adding, removing or reordering an
    // entry at the edges has to be done here as well.
    ASSERT_EQ(BackgroundDownload::Registrations().size(), 29u);
    EXPECT_STREQ(BackgroundDownload::Registrations().front().message, "Msg_DownLoadHead");
    EXPECT_STREQ(BackgroundDownload::Registrations().back().message, "Msg_GetAsymmetricMatchInfo");
    for (const auto& r : BackgroundDownload::Registrations())
        EXPECT_EQ(bus.ListenerCount(r.message), 1u) << r.message;
    // Destroying the owner must take each listener off the bus; one left behind would be called
    // for a component that no longer exists.
    engine::World::Instance().DestroyImmediate(service->GetGameObject());
    for (const auto& r : BackgroundDownload::Registrations())
        EXPECT_EQ(bus.ListenerCount(r.message), 0u) << r.message;
}

TEST_F(BackgroundDownloadTest, ProfileMessagesAreHandedToTheSocialQueues) {
    FBRequsetManager* profiles = FBRequsetManager::GetInstance();
    Send(MessageDefine::Msg_RequesteFB, std::string("fb-1"));
    // An empty id is logged and dropped, which is why the queue below holds one entry after two
    // messages.
    Send(MessageDefine::Msg_RequesteFB, std::string());
    const auto unit = std::make_shared<const TextureDownloadUnit>("fb-1", "https://pictures.test/fb-1.png");
    Send(MessageDefine::Msg_DownLoadHead, unit);
    Send(MessageDefine::Msg_DownLoadHead, unit);  // the same unit object waits once
    // The payload has to be a shared pointer to a unit. A unit passed by value and a plain number
    // are both turned away, which makes the two log lines counted below.
    Send(MessageDefine::Msg_DownLoadHead, TextureDownloadUnit("fb-2", "https://pictures.test/fb-2.png"));
    Send(MessageDefine::Msg_DownLoadHead, 7);
    EXPECT_EQ(profiles->FbQueueSize(), 1u);
    EXPECT_EQ(profiles->DownloadQueueSize(), 1u);
    EXPECT_EQ(log.Count("Msg_DownLoadHead without a head-picture download unit"), 2u);
    EXPECT_TRUE(log.Contains("Msg_RequesteFB without a social id"));
}

TEST_F(BackgroundDownloadTest, TheBoxListIsReadIntoThePageRecords) {
    // One reply fills three separate cache records. The "total" field is sent and kept as text,
    // while the other slot values checked below are numbers.
    server.SetReply("chest/info",
                    Reply::Ok({{"free_box", {{"count", 1}, {"reset_time", 90}}},
                               {"major_box_box", {{"progress", 6}}},
                               {"box", json::array({{{"position", 3}, {"quality", 12}, {"coolDown", 600},
                                                     {"start_at", ""}, {"total", "8"}, {"chest_id", 4}}})}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestBoxInfo, "Msg_RequestBoxInfoComplete"), true);
    const DataCache& cache = DataCache::Instance();
    ASSERT_TRUE(cache.freeBoxData && cache.masterBoxData && cache.PVPBoxs);
    EXPECT_EQ(cache.freeBoxData->reset_time, 90);
    EXPECT_EQ(cache.masterBoxData->progress, 6);
    EXPECT_EQ(cache.masterBoxData->count, 0) << "a missing key reads as 0";
    ASSERT_EQ(cache.PVPBoxs->size(), 1u);
    const PvpBoxData& slot = cache.PVPBoxs->front();
    EXPECT_EQ(slot.position, 3);
    EXPECT_EQ(slot.quality, 12);
    EXPECT_EQ(slot.total, "8");
    EXPECT_EQ(slot.chest_id, 4);
    EXPECT_FALSE(slot.Unlocking());
}

TEST_F(BackgroundDownloadTest, BoxRequestRightAfterTheResultWindowIsAnsweredWithoutASecondFetch) {
    server.SetReply("chest/info", Reply::Ok({{"free_box", json::object()},
                                             {"major_box_box", json::object()},
                                             {"box", json::array({json::object(), json::object()})}}));
    // The 1v1 result window: clear, fetch, set.
    BackgroundDownload::justGotBoxInfo = false;
    // Plays the part of the result window: with the flag clear the message fetches normally, and
    // the flag is then set by hand to say that the boxes are fresh.
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestBoxInfo, "Msg_RequestBoxInfoComplete"), true);
    BackgroundDownload::justGotBoxInfo = true;
    ASSERT_TRUE(DataCache::Instance().PVPBoxs);
    EXPECT_EQ(DataCache::Instance().PVPBoxs->size(), 2u);

    // The set flag is used up by this one message: it answers true from the cache, sends nothing
    // and clears the flag, so the skip cannot hide later changes.
    Send(MessageDefine::Msg_RequestBoxInfo);
    EXPECT_EQ(answers->Last<bool>("Msg_RequestBoxInfoComplete"), true) << "answered at once";
    EXPECT_EQ(net->PendingCount(), 0u) << "without a request";
    EXPECT_FALSE(BackgroundDownload::justGotBoxInfo);

    EXPECT_EQ(Ask(MessageDefine::Msg_RequestBoxInfo, "Msg_RequestBoxInfoComplete"), true);
    // Three messages but two requests: the first and the third fetched, the second was served by
    // the flag.
    EXPECT_EQ(Hits("chest/info"), 2u) << "the third message fetches again";

    // The login check must come before the skip check. In the other order a logged-out message
    // would use up the flag and answer true.
    BackgroundDownload::justGotBoxInfo = true;
    HttpNetWork::isLogin = false;
    Send(MessageDefine::Msg_RequestBoxInfo);
    EXPECT_EQ(answers->Last<bool>("Msg_RequestBoxInfoComplete"), false);
    EXPECT_TRUE(BackgroundDownload::justGotBoxInfo) << "a logged-out message leaves the skip flag";

    HttpNetWork::isLogin = true;
    BackgroundDownload::justGotBoxInfo = false;
    // The flag has to be cleared again here, otherwise this message would be answered by the skip
    // and the refusal would not be requested at all.
    server.SetReply("chest/info", Refused());
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestBoxInfo, "Msg_RequestBoxInfoComplete"), false);
    EXPECT_EQ(DataCache::Instance().PVPBoxs->size(), 2u) << "a refusal keeps the slots";
}

TEST_F(BackgroundDownloadTest, CardPacksAreFetchedOncePerRun) {
    server.SetReply("purchase/card/info", Reply::Ok(json::array({json::object()})));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestCardInfo, "Msg_RequestCardInfoComplete"), true);
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestCardInfo, "Msg_RequestCardInfoComplete"), true);
    // The second answer came from the packs already cached, so two messages make one request.
    EXPECT_EQ(Hits("purchase/card/info"), 1u);
    // The login check comes before the cache check, so cached packs do not turn a logged-out
    // answer into true.
    HttpNetWork::isLogin = false;
    Send(MessageDefine::Msg_RequestCardInfo);
    EXPECT_EQ(answers->Last<bool>("Msg_RequestCardInfoComplete"), false)
        << "logged out, even with packs cached";
}

TEST_F(BackgroundDownloadTest, LoggedOutFetchesAnswerFalseWhileTheExemptOnesStillGoOut) {
    HttpNetWork::isLogin = false;
    // Rules that report back must answer false at once when logged out; a window waiting for the
    // completion message would otherwise get no reply.
    const std::vector<std::pair<const char*, std::string>> answered = {
        {MessageDefine::Msg_RequestBoxInfo, "Msg_RequestBoxInfoComplete"},
        {MessageDefine::Msg_RequestStarInfo, "Msg_RequestStarInfoComplete"},
        {MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"},
        {MessageDefine::Msg_RequestInboxInfo, "Msg_RequestInboxInfoComplete"},
        {MessageDefine::Msg_RequestHotInfo, "Msg_RequestHotInfoComplete"},
        {MessageDefine::Msg_RequestCashInfo, "Msg_RequestCashInfoComplete"},
        {MessageDefine::Msg_RequestGlobalInfo, "Msg_RequestGlobalInfoComplete"},
        {MessageDefine::Msg_ChallengeCareer, "Msg_ChallengeCareerComplete"},
        {MessageDefine::Msg_RequestHalloweenBoxInfo, "Msg_RequestHalloweenBoxInfoComplete"},
        {MessageDefine::Msg_RequestNationalInfo, "Msg_RequestNationalInfoComplete"},
        {MessageDefine::Msg_RequestRankInfo, "Msg_RequestRankInfoComplete"},
        {MessageDefine::Msg_RequestLadderInfo, "Msg_RequestLadderInfoComplete"},
    };
    // No waiting is needed here: the answer is given inside Send, without a request.
    for (const auto& [message, answer] : answered) {
        Send(message);
        EXPECT_EQ(answers->Last<bool>(answer), false) << message;
    }
    // These rules have no completion message, so when logged out they simply do nothing. The proof
    // is that no request is pending after all of them.
    for (const char* silent :
         {MessageDefine::Msg_RequestBonusInfo, MessageDefine::Msg_RequestDailyInfo,
          MessageDefine::Msg_RequestInterstitialConfig, MessageDefine::Msg_RequestMurrelToken,
          MessageDefine::Msg_RequestSingleReward, MessageDefine::Msg_RequestPvpReward})
        Send(silent);
    EXPECT_EQ(net->PendingCount(), 0u) << "nothing went out";

    server.SetReply("user/adlimit", Reply::Ok({{"ad_limit", 10}, {"ad_last", 4}}));
    server.SetReply("email/read", Reply::Ok(nullptr));
    server.SetReply("asymmetric/chest_config", Reply::Ok(json::array()));
    server.SetReply("asymmetric/info", Reply::Ok(json::array()));
    // The ids to upload are joined with a comma into one field, here "m1,m2", and the list is
    // emptied once the upload has been accepted.
    DataCache::Instance().readEmails = {"m1", "m2"};
    Send(MessageDefine::Msg_RequestAdLimitInfo, 0);
    Send(MessageDefine::Msg_UploadReadEmail);
    Send(MessageDefine::Msg_GetAsymmetricMatchInfo);
    // Three messages make four requests, because the asymmetric message runs a chain of two:
    // chest_config first, then info.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestCount() == 4 && net->PendingCount() == 0; }));
    EXPECT_EQ(server.RequestsTo("user/adlimit")[0].Field("watch_times"), "0");
    EXPECT_EQ(server.RequestsTo("email/read")[0].Field("read_list"), "m1,m2");
    EXPECT_TRUE(DataCache::Instance().readEmails.empty());
    ASSERT_TRUE(DataCache::Instance().AdData);
    EXPECT_EQ(DataCache::Instance().AdData->ad_last, 4);
    EXPECT_TRUE(DataCache::Instance().asymmetricMatchInfo) << "the chain's second step ran";
    // The twelve false answers from the first loop are still the only ones recorded, so none of
    // the exempt rules has sent an answer.
    EXPECT_EQ(answers->Messages().size(), answered.size())
        << "the ad-limit, read-mail and asymmetric steps answer nothing";

    // A ranking retry scheduled while logged in still goes out after a logout.
    HttpNetWork::isLogin = true;
    // The first try gets the queued 500 while still logged in; the standing reply then serves the
    // retry.
    server.QueueReplies("rank/info", {Reply::Status(500)});
    server.SetReply("rank/info", Reply::Ok({{"unlock_status", true}, {"reset_time", "60"}}));
    Send(MessageDefine::Msg_RequestNationalInfo);
    ASSERT_TRUE(Settle());
    HttpNetWork::isLogin = false;
    // Just past the ranking delay of 1 s. The login check applies to the message, not to the retry
    // step it scheduled.
    FrameDriver::RunFor(1.05f);
    EXPECT_TRUE(server.WaitForRequestsTo("rank/info", 2));
    // The first of the two answers is the logged-out false from the loop above; the second is the
    // retry's true. The failed try in between gave none.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answers->Count("Msg_RequestNationalInfoComplete") == 2; }));
    EXPECT_EQ(answers->Last<bool>("Msg_RequestNationalInfoComplete"), true);
}

// Every fetch rule's two failures, as its row of the sync table says: a transport error and a refusal
// (code "9") each either answer (and with what), schedule the named retry step, or end the rule.
TEST_F(BackgroundDownloadTest, EveryRuleAnswersOrRetriesItsFailuresAsItsRowSays) {
    // What one failure leads to. Both members can be empty, which means the rule ends quietly.
    struct Outcome {
        std::optional<bool> answer;  // none: no answer at all
        const char* retry;           // the retry step scheduled, or null
    };
    // One row per rule, with the two kinds of failure side by side. To add a fetch rule, add its
    // row here with the path it asks first.
    struct Case {
        const char* message;
        const char* path;
        const char* answer;  // completion message, or null
        Outcome onError;
        Outcome onRefusal;
    };
    const Outcome kFalse{false, nullptr};
    const Outcome kTrue{true, nullptr};
    const Outcome kNothing{std::nullopt, nullptr};
    // By default a retried failure gives no answer: the listener hears nothing until a later try
    // succeeds.
    auto retry = [](const char* step, std::optional<bool> answer = std::nullopt) {
        return Outcome{answer, step};
    };
    // Reading one row: Msg_RequestGlobalInfo asks rank/info; on a 500 it schedules
    // DelayRequestGlobalInfo and stays silent, on a refusal it answers true and schedules nothing.
    // Rows with a null answer expect no recorded message at all.
    const Case cases[] = {
        {MessageDefine::Msg_RequestBoxInfo, "chest/info", "Msg_RequestBoxInfoComplete", kFalse, kFalse},
        {MessageDefine::Msg_RequestStarInfo, "star/info", "Msg_RequestStarInfoComplete", kFalse, kTrue},
        {MessageDefine::Msg_RequestLevelInfo, "checkpoint/info", "Msg_RequestLevelInfoComplete", kFalse,
         kFalse},
        {MessageDefine::Msg_RequestInboxInfo, "email/info", "Msg_RequestInboxInfoComplete", kFalse, kFalse},
        {MessageDefine::Msg_RequestHotInfo, "purchase/activity/info", "Msg_RequestHotInfoComplete", kFalse,
         kFalse},
        {MessageDefine::Msg_RequestCashInfo, "purchase/information", "Msg_RequestCashInfoComplete", kFalse,
         kFalse},
        {MessageDefine::Msg_RequestCardInfo, "purchase/card/info", "Msg_RequestCardInfoComplete", kFalse,
         kFalse},
        {MessageDefine::Msg_RequestBonusInfo, "reward/freeCoin/info", nullptr, retry("RequestBonusInfo"),
         retry("RequestBonusInfo")},
        {MessageDefine::Msg_RequestGlobalInfo, "rank/info", "Msg_RequestGlobalInfoComplete",
         retry("DelayRequestGlobalInfo"), kTrue},
        {MessageDefine::Msg_RequestRandomInfo, "chest/dayActive/info", "Msg_RequestRandomInfoComplete",
         retry("ReRequestRandomInfo"), kTrue},
        {MessageDefine::Msg_UploadReadEmail, "email/read", nullptr, retry("ReRequestUploadReadEmail"),
         kNothing},
        {MessageDefine::Msg_ChallengeCareer, "challenge/career", "Msg_ChallengeCareerComplete", kFalse,
         kTrue},
        {MessageDefine::Msg_RequestHalloweenBoxInfo, "halloween/chest/info",
         "Msg_RequestHalloweenBoxInfoComplete", kFalse, kTrue},
        {MessageDefine::Msg_RequestInterstitialConfig, "screen/config", nullptr,
         retry("ReRequestInterstitialConfig"), kNothing},
        {MessageDefine::Msg_RequestDailyInfo, "reward/day/info", nullptr, retry("RequestDailyInfo"),
         kNothing},
        {MessageDefine::Msg_RequestNationalInfo, "rank/info", "Msg_RequestNationalInfoComplete",
         retry("DelayRequestNationalInfo"), kTrue},
        {MessageDefine::Msg_RequestRankInfo, "ladder/rank", "Msg_RequestRankInfoComplete",
         retry("DelayRequestRankInfo"), kTrue},
        {MessageDefine::Msg_RequestLadderInfo, "ladder/rank", "Msg_RequestLadderInfoComplete",
         retry("DelayRequestLadderInfo"), kTrue},
        {MessageDefine::Msg_RequestAdLimitInfo, "user/adlimit", nullptr, retry("ReRequestAdLimit"), kNothing},
        {MessageDefine::Msg_RequestMurrelToken, "tovask/token", nullptr, retry("ReRequestMurrelToken"),
         retry("ReRequestMurrelToken")},
        {MessageDefine::Msg_RequestSingleReward, "reward/get_luck_reward_info", nullptr,
         retry("ReRequestAdRewardSingle"), kNothing},
        {MessageDefine::Msg_RequestPvpReward, "reward/get_luck_reward_info", nullptr,
         retry("ReRequestAdRewardPvp"), kNothing},
        {MessageDefine::Msg_RequsetPlayAds, "spread", nullptr, retry("RequestCrossPromotion"),
         retry("RequestCrossPromotion")},
        {MessageDefine::Msg_GetAsymmetricMatchInfo, "asymmetric/chest_config", nullptr,
         retry("GetAsymmetricBoxInfo"), retry("GetAsymmetricBoxInfo")},
    };
    // Gathers all retry step names in the table, so each case can check that its own step is
    // pending and that no other rule's step is.
    std::set<std::string> steps;
    for (const Case& c : cases) {
        for (const Outcome* o : {&c.onError, &c.onRefusal})
            if (o->retry) steps.insert(o->retry);
    }
    // Retries run on game time, so a scale of 0 keeps them scheduled and visible to IsInvoking
    // instead of letting them fire during a case.
    engine::Time::SetTimeScale(0);  // scheduled retries wait while the case is looked at
    for (const Case& c : cases) {
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(std::string(c.message) + (refused ? " refused" : " transport error"));
            const Outcome& expected = refused ? c.onRefusal : c.onError;
            server.SetReply(c.path, refused ? Refused() : Reply::Status(500));
            // Brings the shared state back before each run: mails to upload, and a last
            // random-gift fetch far enough back that its 60 s limit does not swallow the message.
            DataCache::Instance().readEmails = {"m1"};
            service->requestRandomMoment = -100;
            service->isRequestingRandomGift = false;  // the chain a cancelled retry left running
            answers->Clear();
            // Several rows share a path and each path is asked twice, so the wait looks for one
            // hit more than before and not for a fixed total.
            const size_t before = Hits(c.path);
            // The number is the payload the ad-limit rule needs; the other rules get it too, so
            // one Send serves the whole table.
            Send(c.message, 1);
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits(c.path) > before && net->PendingCount() == 0; }));
            // The recorder was cleared for this run, so an empty value here means that no answer
            // came, which is what a retried failure expects.
            EXPECT_EQ(c.answer ? answers->Last<bool>(c.answer) : std::nullopt, expected.answer);
            if (!c.answer) {
                EXPECT_TRUE(answers->Empty());
            }
            for (const std::string& step : steps) {
                EXPECT_EQ(service->IsInvoking(step), expected.retry && step == expected.retry) << step;
                // Cancelled right after the check, so a step left pending cannot be taken for the
                // next case's own retry.
                service->CancelInvoke(step);
            }
        }
    }
    // The daily reward does not retry a refusal, but it does log an error that ends in the refusal
    // code, here 9.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "请求每日奖励出错：9"));
}

TEST_F(BackgroundDownloadTest, RandomGiftWaitsSixtySecondsBetweenFetchesAndNeverOverlapsAChain) {
    server.SetReply("chest/dayActive/info", Reply::Ok({{"day_active", false}, {"has_poped", false}}));
    // The limit also holds from the start: a message in the first 60 s sends nothing. The two runs
    // add up to 30 + 30.1 = 60.1 s, so the third message is the first to go out.
    Send(MessageDefine::Msg_RequestRandomInfo);
    FrameDriver::RunFor(30);
    Send(MessageDefine::Msg_RequestRandomInfo);
    EXPECT_EQ(net->PendingCount(), 0u) << "nothing in the first 60 s";
    FrameDriver::RunFor(30.1f);
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestRandomInfo, "Msg_RequestRandomInfoComplete"), true);
    EXPECT_FALSE(service->isRequestingRandomGift);
    FrameDriver::RunFor(30);
    Send(MessageDefine::Msg_RequestRandomInfo);
    EXPECT_EQ(net->PendingCount(), 0u) << "at most one per 60 s";

    // A failing chain keeps retrying on game time; while it runs, messages start nothing.
    server.SetReply("chest/dayActive/info", Reply::Status(500));
    // Added to the 30 s before, this makes 61 s since the last fetch, so the message may start a
    // new chain, and that one fails.
    FrameDriver::RunFor(31);
    Send(MessageDefine::Msg_RequestRandomInfo);
    ASSERT_TRUE(Settle());
    // Separates the two clocks: the 60 s limit counts real time and runs out, while the retry
    // waits on game time and stays pending. What blocks the next message is then the running chain
    // alone.
    engine::Time::SetTimeScale(0);  // the retry waits; real time runs on
    FrameDriver::RunFor(61);
    Send(MessageDefine::Msg_RequestRandomInfo);
    EXPECT_EQ(net->PendingCount(), 0u) << "ignored while the chain runs";
    EXPECT_TRUE(service->isRequestingRandomGift);
    server.SetReply("chest/dayActive/info", Reply::Ok({{"day_active", false}, {"has_poped", false}}));
    engine::Time::SetTimeScale(1);
    // Game time moves again and passes the retry delay of 0.5 s.
    FrameDriver::RunFor(0.55f);
    EXPECT_TRUE(server.WaitForRequestsTo("chest/dayActive/info", 3)) << "the chain's own retry";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !service->isRequestingRandomGift; }));
    // One success, one failure and the chain's own retry make three; the messages sent in between
    // added none.
    EXPECT_EQ(Hits("chest/dayActive/info"), 3u);

    HttpNetWork::isLogin = false;
    FrameDriver::RunFor(61);
    // The 61 s before this would allow a fetch, so the false answer comes from the login check,
    // and no chain is marked as running.
    Send(MessageDefine::Msg_RequestRandomInfo);
    EXPECT_EQ(answers->Last<bool>("Msg_RequestRandomInfoComplete"), false);
    EXPECT_FALSE(service->isRequestingRandomGift);
}

TEST_F(BackgroundDownloadTest, RandomGiftOffersTheChestOnlyForAKnownCategoryAndKeepsAnOffer) {
    // The only known category is 101. Item 10101 belongs to it, while 99901 and 1 lead to no known
    // category.
    GameData::GetInstance().ItemData = {{101, Category{}}};
    // cachedAfter is the offer flag in the cache and storedActive the one inside the stored reply;
    // the two can differ, so each is checked by itself.
    struct Case {
        const char* itemId;
        bool replyActive;
        bool cachedBefore;
        bool cachedAfter;
        bool storedActive;
    };
    // The third case is the one that keeps an offer: the reply says inactive, the stored record
    // follows it, yet the cached flag stays true. An unknown item instead clears both, even if the
    // reply says active and an offer was cached.
    const Case cases[] = {
        {"10101", true, false, true, true},  {"10101", false, false, false, false},
        {"10101", false, true, true, false}, {"99901", true, false, false, false},
        {"99901", true, true, false, false}, {"1", true, false, false, false},
    };
    for (const Case& c : cases) {
        DataCache::Instance().day_active = c.cachedBefore;
        server.SetReply("chest/dayActive/info", Reply::Ok({{"day_active", c.replyActive},
                                                           {"day_active_chest", {{"item_id", c.itemId}}}}));
        // Moves the last fetch back by more than 60 s, so each case fetches without running a
        // minute of frames.
        service->requestRandomMoment = -100;
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestRandomInfo, "Msg_RequestRandomInfoComplete"), true);
        EXPECT_EQ(DataCache::Instance().day_active, c.cachedAfter) << c.itemId << " " << c.cachedBefore;
        ASSERT_TRUE(DataCache::Instance().randomData);
        EXPECT_EQ(DataCache::Instance().randomData->day_active, c.storedActive) << c.itemId;
    }
}

TEST_F(BackgroundDownloadTest, AFailingFetchRetriesWithoutEndButBacksOffUntilASuccess) {
    constexpr const char* kPath = "reward/freeCoin/info";
    // Runs time in quarter-second steps and lets each request finish before going on. In one long
    // run the answer could come late, and the next wait would then start late as well.
    auto runFor = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            FrameDriver::RunFor(0.25f);
            ASSERT_TRUE(Settle());
        }
    };
    server.SetReply(kPath, Reply::Status(500));
    Send(MessageDefine::Msg_RequestBonusInfo);
    ASSERT_TRUE(Settle());
    runFor(120);
    // Waits of 0.5, 1, 2, 4, 8 and 16 s, then 30 s, each but the first cut by up to a quarter: 9 to 11
    // requests in two minutes where a fixed 0.5 s made 240.
    const size_t failed = Hits(kPath);
    // Uncut waits give 1 try at the start, 6 more by 31.5 s and 2 more at 61.5 and 91.5 s, 9 in
    // all. With the full cut the sixth wait ends at 23.75 s and 22.5 s waits follow, which fits 4
    // more, 11 in all. The limits leave one to spare on each side.
    EXPECT_GE(failed, 8u);
    EXPECT_LE(failed, 12u);
    // One second more than the longest wait, so at least one further try must fall into it.
    runFor(31);
    EXPECT_GT(Hits(kPath), failed) << "no limit of count: at most 30 s between tries";

    server.SetReply(kPath, Reply::Ok({{"receive", true}}));
    const size_t before = Hits(kPath);
    // A failed assertion inside the lambda only leaves the lambda, so it is passed on to the test
    // here. In these 31 s the waiting retry succeeds, and just one new hit shows that the chain
    // then ends.
    ASSERT_NO_FATAL_FAILURE(runFor(31));
    ASSERT_EQ(Hits(kPath), before + 1);
    EXPECT_TRUE(DataCache::Instance().bonus);

    server.SetReply(kPath, Reply::Status(500));
    Send(MessageDefine::Msg_RequestBonusInfo);
    ASSERT_TRUE(Settle());
    // After this failure the count is one success plus one new failure, before + 2. At 0.4 s
    // nothing more has gone out; at 0.55 s the next try has. Had the old wait been kept, it would
    // be far longer.
    FrameDriver::RunFor(0.4f);
    EXPECT_EQ(Hits(kPath), before + 2);
    FrameDriver::RunFor(0.15f);
    EXPECT_TRUE(server.WaitForRequestsTo(kPath, before + 3)) << "a success starts again from 0.5 s";
}

TEST_F(BackgroundDownloadTest, RetryChainsRunOnGameTimeAndEndWithTheRoadOrTheirOwner) {
    server.SetReply("reward/freeCoin/info", Refused());
    Send(MessageDefine::Msg_RequestBonusInfo);
    ASSERT_TRUE(Settle());
    // Brackets the bonus delay of 0.5 s: nothing is pending at 0.45 s and the retry is out by 0.55
    // s.
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(net->PendingCount(), 0u);
    server.SetReply("reward/freeCoin/info", Reply::Ok({{"receive", true}}));  // for the retry
    FrameDriver::RunFor(0.1f);
    EXPECT_TRUE(server.WaitForRequestsTo("reward/freeCoin/info", 2))
        << "the bonus retries 0.5 s after a refusal";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(DataCache::Instance().bonus);
    FrameDriver::RunFor(1);
    EXPECT_EQ(net->PendingCount(), 0u) << "an accepted reply ends the chain";

    server.SetReply("rank/info", Reply::Status(500));
    Send(MessageDefine::Msg_RequestGlobalInfo);
    ASSERT_TRUE(Settle());
    // The retry's reply waits for the stop below, so the retry is still under way when the road stops.
    std::promise<void> stopped;
    // Shared and captured by value, so the handler keeps its own copy and can wait on it in more
    // than one call.
    std::shared_future<void> stop = stopped.get_future().share();
    server.SetHandler("rank/info", [stop](const FakeGameServer::Request&) {
        // The time limit keeps the server from hanging if the test ends early and the promise is
        // not fulfilled.
        stop.wait_for(std::chrono::seconds(5));
        return Reply::Status(500);
    });
    const size_t asked = Hits("rank/info");
    // Brackets the ranking delay of 1 s, at 0.95 s and 1.05 s. The held reply keeps the retry
    // pending, so it can be counted exactly.
    FrameDriver::RunFor(0.95f);
    EXPECT_EQ(net->PendingCount(), 0u);
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(net->PendingCount(), 1u) << "rankings retry after 1 s";
    EXPECT_TRUE(server.WaitForRequestsTo("rank/info", asked + 1));
    EXPECT_EQ(answers->Count("Msg_RequestGlobalInfoComplete"), 0u) << "a transport error is not answered";

    // Stopped road: the pending retry request never answers, so nothing is scheduled again.
    net->StopAllRequest();
    // Let go only after the stop, so the 500 comes back for a request that has already been given
    // up. If it were still handled, it would schedule another retry.
    stopped.set_value();
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // Three times the ranking delay, enough for a wrongly scheduled retry to show up.
    FrameDriver::RunFor(3);
    EXPECT_EQ(net->PendingCount(), 0u);
    const size_t hits = Hits("rank/info");
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Hits("rank/info"), hits);

    // A chain dies with its owner.
    Send(MessageDefine::Msg_RequestNationalInfo);
    ASSERT_TRUE(Settle());
    engine::World::Instance().DestroyImmediate(service->GetGameObject());
    FrameDriver::RunFor(2);
    EXPECT_EQ(net->PendingCount(), 0u);
}

TEST_F(BackgroundDownloadTest, LuckyRewardRetriesStopAfterTheStopMessageButAPendingOneRunsOnce) {
    server.SetReply("reward/get_luck_reward_info", Reply::Status(500));
    // An old record is put in place to show that it is removed when the message is sent, before a
    // reply arrives, so a stale reward is not shown meanwhile.
    DataCache::Instance().singleInfo = RewardCashInfo{true, 5};
    Send(MessageDefine::Msg_RequestSingleReward);
    EXPECT_FALSE(DataCache::Instance().singleInfo) << "cleared before the fetch";
    ASSERT_TRUE(Settle());
    // The stop message does not cancel a retry that is already scheduled; it keeps the failure of
    // that retry from scheduling the next one. The second request below is therefore expected and
    // a third is not.
    Send(MessageDefine::Msg_StopRequestAdReward);
    FrameDriver::RunFor(0.55f);
    EXPECT_TRUE(server.WaitForRequestsTo("reward/get_luck_reward_info", 2))
        << "the scheduled retry still runs";
    ASSERT_TRUE(Settle());
    FrameDriver::RunFor(1);
    EXPECT_EQ(net->PendingCount(), 0u) << "its failure schedules no other";
    // The single and the PvP reward share this path; the type field says which is meant, and the
    // single one sends "1".
    EXPECT_EQ(server.RequestsTo("reward/get_luck_reward_info")[0].Field("type"), "1");
}

TEST_F(BackgroundDownloadTest, RankingsLockRaiseTheirDotByTheSeenSettingAndAnswerBeforeTheDot) {
    // Only a seen value of 1 holds back the dot. No setting and a stored 0 both raise it, and a
    // locked ranking gets none whatever the setting says.
    struct Case {
        bool unlocked;
        int seen;  // -1: no setting
        int dot;
    };
    for (const Case& c : {Case{false, -1, 0}, Case{true, -1, 1}, Case{true, 0, 1}, Case{true, 1, 0}}) {
        DataCache::Instance().rankNationalDot = 0;
        // Removes the key written by the previous case, so that -1 really means that no setting
        // exists.
        engine::Settings::Instance().DeleteAll();
        // The key ends in the user id from SetUp, so each user on a device has their own seen
        // mark.
        if (c.seen >= 0) engine::Settings::Instance().SetInt("RankNationalDotu42", c.seen);
        server.SetReply("rank/info", Reply::Ok({{"unlock_status", c.unlocked}, {"reset_time", "3600"}}));
        answers->Clear();
        log.Clear();
        // Waits for the dot because it comes last, after which both messages are recorded. It
        // carries no bool, hence the empty result; that it came at all is shown by the count of
        // two on the next line.
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestNationalInfo, "Msg_UpdateRankDot"), std::nullopt);
        ASSERT_EQ(answers->Messages().size(), 2u);
        EXPECT_EQ(answers->Entries()[0], "Msg_RequestNationalInfoComplete:true");
        EXPECT_EQ(DataCache::Instance().rankNationalDot, c.dot) << c.unlocked << " " << c.seen;
        EXPECT_EQ(RankWindow::isNationalLock, !c.unlocked) << "each reply rewrites the lock";
        EXPECT_FALSE(RankWindow::isGlobleLock) << "a national reply leaves the global lock";
        EXPECT_TRUE(log.Contains(std::string("DataCache.Instance.nationalData.unlock_status-----") +
                                 (c.unlocked ? "True" : "False")));
    }
    // The rankings share rank/info as well; the national one asks with type "0".
    EXPECT_EQ(server.RequestsTo("rank/info").back().Field("type"), "0");
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 0) << "the national reply leaves the global dot";
    // The reset time arrives as the text "3600" and is read as a number of seconds for the
    // countdown.
    EXPECT_TRUE(TimeManager::serverSetRankTime);
    EXPECT_FLOAT_EQ(TimeManager::RankTime, 3600);

    server.SetReply("rank/info", Reply::Ok({{"unlock_status", false}, {"reset_time", "3600"}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestGlobalInfo, "Msg_RequestGlobalInfoComplete"), true);
    EXPECT_TRUE(RankWindow::isGlobleLock);
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 0) << "a locked ranking gets no dot";

    // An unreadable reset time spoils only the countdown, which keeps its 3600. The lock and the
    // dot are still taken from the same reply.
    server.SetReply("rank/info", Reply::Ok({{"unlock_status", true}, {"reset_time", "soon"}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestGlobalInfo, "Msg_RequestGlobalInfoComplete"), true);
    EXPECT_FALSE(RankWindow::isGlobleLock);
    EXPECT_TRUE(log.Contains("reset_time \"soon\" is not a whole number"));
    EXPECT_FLOAT_EQ(TimeManager::RankTime, 3600) << "no countdown from a bad reset time";
    // The national seen mark of 1 is still stored from the last case, yet the global dot is
    // raised, so the two rankings keep separate marks.
    EXPECT_EQ(DataCache::Instance().rankGlobalDot, 1);
}

TEST_F(BackgroundDownloadTest, RealtimeLadderUnlocksOnceWhenTheLockedLadderReportsLevelZero) {
    DataCache& cache = DataCache::Instance();
    cache.CalLadderRule(-1, std::vector<LadderRule>{LadderRule{}});
    struct Case {
        json ladder;
        int cachedLevel;
        bool unlocks;
    };
    // The unlock needs both sides: a cached level of -1, meaning locked, and a reply that reports
    // level 0. A cached 0 has been unlocked before, and level 2 is not the first step.
    const Case cases[] = {
        {{{"ladder_info", {{"ladder_level", 0}, {"reset_time", "100"}}}}, -1, true},
        {{{"ladder_info", {{"ladder_level", 0}, {"reset_time", "100"}}}}, 0, false},
        {{{"ladder_info", {{"ladder_level", 2}, {"reset_time", "100"}}}}, -1, false},
        {json::object(), -1, false},
    };
    for (const Case& c : cases) {
        cache.ladder_level = c.cachedLevel;
        // Cleared for each case, since the flag would otherwise still be set from the first one.
        cache.UnlockJustNow = false;
        server.SetReply("ladder/rank", Reply::Ok(c.ladder));
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestRankInfo, "Msg_RequestRankInfoComplete"), true);
        EXPECT_EQ(cache.UnlockJustNow, c.unlocks) << c.ladder.dump() << " cached " << c.cachedLevel;
        EXPECT_TRUE(cache.rankLevelData);
    }
    EXPECT_EQ(cache.ladder_level, -1);
    // Both ladder messages ask ladder/rank; the type field "realtime" marks this one.
    EXPECT_EQ(server.RequestsTo("ladder/rank").back().Field("type"), "realtime");
    EXPECT_FLOAT_EQ(TimeManager::RankLevelTime, 100) << "the season countdown";
}

TEST_F(BackgroundDownloadTest, LadderAndRankingRecordsReadWholeAndARepliesMissingListKeepsTheCachedOne) {
    // One full row, used for the ladder and the ranking lists alike. The gold value is above
    // 2147483647, so a reader that went through a 32-bit integer would show up. Rank and some box
    // fields are text, as the server sends them.
    const json row = {
        {"name", "acc"},
        {"user_id", "u7"},
        {"user_name", "Ann"},
        {"facebook_id", "123"},
        {"rank", "1"},
        {"country", "JP"},
        {"head_url", "http://h/a.png"},
        {"gold", 5000000000LL},
        {"head_id", 3},
        {"frame_id", 2},
        {"rank_reward_box_id", 9},
        {"rank_reward_box_quality", 1},
        {"rand_reward_box_item",
         {{"id", 1001}, {"quality", 3}, {"gold", "100"}, {"total", "15"}, {"rare", "2"}, {"legend", "1"}}}};
    const json info = {{"user_id", "u42"},   {"reset_time", "100"}, {"ladder_level", 2},
                       {"ladder_status", 2}, {"rank_current", 1},   {"rank_reward_id", 77}};
    DataCache& cache = DataCache::Instance();
    // The two ladder messages fill different cache records with the same layout. The member
    // pointer names the record, so one loop body checks both.
    struct Ladder {
        const char* message;
        const char* answer;
        std::optional<RankLevelData> DataCache::*entry;
    };
    for (const Ladder& l : {Ladder{MessageDefine::Msg_RequestRankInfo, "Msg_RequestRankInfoComplete",
                                   &DataCache::rankLevelData},
                            Ladder{MessageDefine::Msg_RequestLadderInfo, "Msg_RequestLadderInfoComplete",
                                   &DataCache::rankCheckOutData}}) {
        SCOPED_TRACE(l.message);
        server.SetReply("ladder/rank", Reply::Ok({{"ladder_info", info}, {"rank", json::array({row, row})}}));
        EXPECT_EQ(Ask(l.message, l.answer), true);
        const std::optional<RankLevelData>& ladder = cache.*l.entry;
        ASSERT_TRUE(ladder);
        EXPECT_EQ(ladder->ladder_info.user_id, "u42");
        EXPECT_TRUE(ladder->ladder_info.Promoted());
        EXPECT_EQ(ladder->ladder_info.rank_current, 1);
        EXPECT_EQ(ladder->ladder_info.rank_reward_id, 77);
        ASSERT_EQ(ladder->rank.size(), 2u);
        const RankCellData& first = ladder->rank[0];
        EXPECT_EQ(first.gold, 5000000000LL) << "a 64-bit coin count";
        EXPECT_EQ(first.rank_reward_box_id, 9);
        EXPECT_TRUE(first.rand_reward_box_item.IsShopBox());
        EXPECT_EQ(first.rand_reward_box_item.total, "15");
        EXPECT_EQ(first.rand_reward_box_item.legend, "1");

        // Leaves out the "rank" key and changes rank_current from 1 to 2. The two checks below
        // thus tell apart what is taken from the new reply and what is kept from the cache.
        json withoutList = {{"ladder_info", info}};
        withoutList["ladder_info"]["rank_current"] = 2;
        server.SetReply("ladder/rank", Reply::Ok(withoutList));
        EXPECT_EQ(Ask(l.message, l.answer), true);
        EXPECT_EQ((cache.*l.entry)->ladder_info.rank_current, 2) << "the rest of the reply is taken";
        EXPECT_EQ((cache.*l.entry)->rank.size(), 2u) << "the cached rows stay";
    }

    // The ranks are text because "-" is a possible value as well as a number such as "12". The two
    // lists have different lengths, so swapping them would be noticed.
    const json ranking = {{"unlock_status", true},
                          {"reset_time", "60"},
                          {"current_rank", "-"},
                          {"last_rank", "12"},
                          {"gold", 7000000000LL},
                          {"last_gold", 40},
                          {"week", json::array({row})},
                          {"last_week", json::array({row, row, row})},
                          {"reward", {700, 600, 500, 400, 300, 200, 100}}};
    server.SetReply("rank/info", Reply::Ok(ranking));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestGlobalInfo, "Msg_RequestGlobalInfoComplete"), true);
    ASSERT_TRUE(cache.globalData);
    EXPECT_EQ(cache.globalData->current_rank, "-");
    EXPECT_EQ(cache.globalData->last_rank, "12");
    EXPECT_EQ(cache.globalData->gold, 7000000000LL);
    EXPECT_EQ(cache.globalData->last_gold, 40);
    EXPECT_EQ(cache.globalData->week.size(), 1u);
    EXPECT_EQ(cache.globalData->last_week.size(), 3u);
    EXPECT_EQ(cache.globalData->reward, (std::vector<int>{700, 600, 500, 400, 300, 200, 100}));
    // One list is null and the other is missing; both cases keep the cached rows. The reward list
    // is missing too but is replaced by an empty one, so the rule covers the player lists alone.
    server.SetReply("rank/info",
                    Reply::Ok({{"unlock_status", true}, {"reset_time", "60"}, {"week", nullptr}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestGlobalInfo, "Msg_RequestGlobalInfoComplete"), true);
    EXPECT_EQ(cache.globalData->week.size(), 1u);
    EXPECT_EQ(cache.globalData->last_week.size(), 3u);
    EXPECT_TRUE(cache.globalData->reward.empty()) << "only the lists are kept";
}

TEST_F(BackgroundDownloadTest, HotOffersOfUnknownItemsAreDroppedWithOneErrorEach) {
    GameData::GetInstance().ItemData = {{101, Category{}}, {201, Category{}}};
    // Known and unknown ids alternate, which shows that dropping an offer neither skips its
    // neighbour nor changes the order: 101, 999, 201, 998 becomes 101, 201.
    server.SetReply(
        "purchase/activity/info",
        Reply::Ok({{"list",
                    json::array(
                        {{{"item_id", 101}}, {{"item_id", 999}}, {{"item_id", 201}}, {{"item_id", 998}}})}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestHotInfo, "Msg_RequestHotInfoComplete"), true);
    ASSERT_TRUE(DataCache::Instance().specialDataList);
    const auto& list = DataCache::Instance().specialDataList->list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].item_id, 101);
    EXPECT_EQ(list[1].item_id, 201);
    EXPECT_EQ(log.Count("推送礼包推了客户端不存在的装备！"), 2u);

    // When no offer is left, the record is still replaced by an empty list; the earlier two offers
    // must not stay on sale.
    server.SetReply("purchase/activity/info", Reply::Ok({{"list", json::array({{{"item_id", 5}}})}}));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestHotInfo, "Msg_RequestHotInfoComplete"), true);
    EXPECT_TRUE(DataCache::Instance().specialDataList->list.empty());
}

// The "any reply" rows: a refusal or a reply whose data does not read leaves the cached record as it was
// (never an empty one a reader would trip over), and the row otherwise goes on as usual.
TEST_F(BackgroundDownloadTest, RefusedOrUnreadableRepliesNeverReplaceACachedRecord) {
    // Each record gets values that differ from a default one, such as star 7 or level 4, so a
    // record overwritten with an empty one would be noticed.
    DataCache& cache = DataCache::Instance();
    cache.starData = StarInfoData{7, {}};
    cache.nationalData = RankData{};
    cache.nationalData->unlock_status = true;
    cache.nationalData->reset_time = "10";
    cache.AdData = AdLimitData{5, 3};
    cache.rankCheckOutData = RankLevelData{};
    cache.rankCheckOutData->ladder_info.ladder_level = 4;
    cache.rankCheckOutData->ladder_info.reset_time = "1";
    cache.randomData = RandomGiftData{true, false, {}};
    cache.day_active = true;
    // Three ways to be useless: a refusal, accepted data of the wrong type, and an accepted reply
    // without data. None may touch the cache, and the rules still answer true.
    for (const Reply& bad :
         {Refused(), Reply::Ok("not a record"), Reply::Json(R"({"code":"200","success":"true"})")}) {
        server.SetReply("star/info", bad);
        server.SetReply("rank/info", bad);
        server.SetReply("user/adlimit", bad);
        server.SetReply("ladder/rank", bad);
        server.SetReply("chest/dayActive/info", bad);
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestStarInfo, "Msg_RequestStarInfoComplete"), true);
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestNationalInfo, "Msg_RequestNationalInfoComplete"), true);
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestLadderInfo, "Msg_RequestLadderInfoComplete"), true);
        service->requestRandomMoment = -100;
        EXPECT_EQ(Ask(MessageDefine::Msg_RequestRandomInfo, "Msg_RequestRandomInfoComplete"), true);
        // This rule has no completion message to wait for, so Settle stands in for one before the
        // cache is read.
        Send(MessageDefine::Msg_RequestAdLimitInfo, 1);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(cache.starData->star, 7);
        EXPECT_EQ(cache.nationalData->reset_time, "10");
        EXPECT_EQ(cache.AdData->ad_last, 3);
        EXPECT_EQ(cache.rankCheckOutData->ladder_info.ladder_level, 4);
        EXPECT_TRUE(cache.randomData->day_active);
        EXPECT_TRUE(cache.day_active);
    }
    EXPECT_EQ(net->PendingCount(), 0u) << "no retries: only transport errors are retried";
}

TEST_F(BackgroundDownloadTest, LevelProgressMergesByLengthOnTheFirstFetchOfALogin) {
    GameData& data = GameData::GetInstance();
    // The parsed levels and the local text are set to the same progress, because the merge
    // compares the text and the checks below read the parsed levels.
    ASSERT_TRUE(data.ConvertStringToLevels("12!1,3;2,2"));
    data.localLevelStr = "12!1,3;2,2";
    // The local text has 10 characters and the server's 9, so the local one counts as ahead: it is
    // kept and sent up, and LevelSync stays false until a later fetch merges.
    server.SetReply("checkpoint/info", Reply::Ok("2!1,3;2,2"));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"), true);
    EXPECT_EQ(answers->Count("Msg_UploadLevel"), 1u) << "the local progress is ahead: uploaded";
    EXPECT_EQ(data.ConvertLevelsToString(), "12!1,3;2,2");
    EXPECT_FALSE(data.LevelSync);

    // Both texts have 9 characters here. At equal length the server's wins, so its 2!1,3;2,1
    // replaces the levels and LevelSync becomes true.
    data.localLevelStr = "2!1,2;2,0";
    server.SetReply("checkpoint/info", Reply::Ok("2!1,3;2,1"));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"), true);
    EXPECT_TRUE(data.LevelSync);
    EXPECT_EQ(data.ConvertLevelsToString(), "2!1,3;2,1");

    // Five characters, shorter than what is held, and still taken: once LevelSync is set, lengths
    // are no longer compared.
    server.SetReply("checkpoint/info", Reply::Ok("1!1,1"));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"), true);
    EXPECT_EQ(data.ConvertLevelsToString(), "1!1,1") << "once merged, the server's text is taken";
    EXPECT_EQ(answers->Count("Msg_UploadLevel"), 1u);

    // The code is 200 and the data would parse, but success is "false", so the reply is refused
    // and the levels stay. Text that does not parse has the same result.
    server.SetReply("checkpoint/info", Reply::Json(R"({"code":"200","success":"false","data":"3!1,1"})"));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"), false);
    server.SetReply("checkpoint/info", Reply::Ok("not progress"));
    EXPECT_EQ(Ask(MessageDefine::Msg_RequestLevelInfo, "Msg_RequestLevelInfoComplete"), false);
    EXPECT_EQ(data.ConvertLevelsToString(), "1!1,1");
}

TEST_F(BackgroundDownloadTest, AsymmetricChainRetriesEachStepAndLinksArenasToTheirBoxes) {
    // Each step fails once in its own way, the first by a refusal and the second by a 500, before
    // the standing reply takes over.
    server.QueueReplies("asymmetric/chest_config", {Refused()});
    server.SetReply("asymmetric/chest_config", Reply::Ok(json::array({{{"id", 1}, {"quality", 3}}})));
    server.QueueReplies("asymmetric/info", {Reply::Status(500)});
    server.SetReply("asymmetric/info",
                    Reply::Ok(json::array({{{"id", 7}, {"box_id", 1}}, {{"id", 8}, {"box_id", 5}}})));
    Send(MessageDefine::Msg_GetAsymmetricMatchInfo);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return DataCache::Instance().asymmetricMatchInfo.has_value(); }));
    EXPECT_EQ(Hits("asymmetric/chest_config"), 2u);
    // Two hits on each path show that a failed second step repeats only itself. Had it restarted
    // the chain, chest_config would have been asked three times.
    EXPECT_EQ(Hits("asymmetric/info"), 2u);
    const auto& arenas = *DataCache::Instance().asymmetricMatchInfo;
    ASSERT_EQ(arenas.size(), 2u);
    // Arenas are joined to the boxes of the first step by box_id: 1 finds the box of quality 3.
    // Box 5 does not exist, so the second arena stays in the list with a default box.
    EXPECT_EQ(arenas[0].box_info.quality, 3);
    EXPECT_EQ(arenas[1].box_info.id, 0) << "no box with that id";
    EXPECT_TRUE(log.Contains("OnGetAsymmetricMatchInfo ====2"));
}

}  // namespace
}  // namespace game
