/*
 * Drives FBRequsetManager frame by frame against a fake social graph and checks how ids wait, run,
 * fail and get stored. An id goes from the manager's queue to a requester, the answer's name goes
 * into UserData and onto the message bus, and a picture address in the answer leads on to a
 * downloader. The tests see this through the fake's list of graph calls, the manager's queue and
 * busy counts, UserData and two bus recorders. Nothing moves until frames are stepped, so each
 * check depends on how many frames or seconds ran before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/data/player/UserData.h"
#include "src/platform/social/FBRequester.h"
#include "src/platform/social/FBRequsetManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/GameShare.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackWeb.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using testing_support::FakeSocialGraph;

// Compared byte for byte and not decoded as an image. The hex escape ends after 89 because P is
// not a hex digit.
constexpr const char* kPicture = "\x89PNG-head-bytes";

// Used both to queue an answer and to count calls. The fake is keyed by the whole query text, so
// both sides must build it the same way.
std::string Query(const std::string& id) { return id + FBRequester::kFields; }

// Builds a graph answer by joining text, with no escaping, so ids, names and addresses must not
// hold quotes or backslashes. Profile("42", "Ann") gives {"id":"42","name":"Ann"}; without a
// picture the whole picture object is left out, not sent empty.
FakeSocialGraph::GraphAnswer Profile(const std::string& id, const std::string& name,
                                     const std::string& picture = "") {
    std::string json = R"({"id":")" + id + R"(","name":")" + name + "\"";
    if (!picture.empty())
        json +=
            R"(,"picture":{"data":{"height":50,"width":50,"is_silhouette":false,"url":")" + picture + "\"}}";
    return {json + "}", ""};
}

class FBRequestsTest : public testing_support::GameTest {
protected:
    // The base set-up must run first. The fakes stand in place before the manager is fetched and
    // gets its first frame, so its requesters meet the fake graph.
    void SetUp() override {
        GameTest::SetUp();
        engine::HttpClient::Instance().ResetForTests();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        named = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_FBRequested});
        heads = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_HeadDownloaded});
        manager = FBRequsetManager::GetInstance();
        Step();  // the manager starts and builds its pools
    }
    // Running HTTP work is dropped first, then the recorders and fakes go, all before the base
    // class tears down what they were built on.
    void TearDown() override {
        engine::HttpClient::Instance().ResetForTests();
        named.reset();
        heads.reset();
        fakes.reset();
        GameTest::TearDown();
    }
    // Adds 1 for each call whose whole query matches, so retries of an id count as separate calls.
    size_t CallsOf(const std::string& id) const {
        size_t n = 0;
        for (const auto& call : fakes->social.graphCalls) n += call.query == Query(id);
        return n;
    }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
    // Borrowed from the singleton and fetched again for each test; the fixture does not delete it.
    FBRequsetManager* manager = nullptr;
    // Made after the bus is reset.
    std::unique_ptr<testing_support::BusRecorder> named;
    // Records the ids whose head picture has arrived, apart from the names, so a test can tell
    // that a name came without a picture.
    std::unique_ptr<testing_support::BusRecorder> heads;
};

// Five failing ids fill the requesters, so ids 6 and 7 can only run once retries are used up. That
// shows both the limit on parallel requests and that failure gives a requester back.
TEST_F(FBRequestsTest, SevenIdsStartFiveRequestsOverFiveFramesAndTheRestWhenRequestersFree) {
    // Ids 1 to 5 meet graph errors, which keep their requesters busy through the retry waits.
    fakes->social.QueueGraphAnswers(Query("6"), {Profile("6", "Six")});
    fakes->social.QueueGraphAnswers(Query("7"), {Profile("7", "Seven")});
    // Each worker index has one requester and one downloader as children of the manager's object,
    // named from 0 to kWorkers - 1.
    for (int i = 0; i < FBRequsetManager::kWorkers; ++i) {
        const std::string index = std::to_string(i);
        EXPECT_NE(manager->GetGameObject()->FindChild("FBRequester-" + index), nullptr) << index;
        EXPECT_NE(manager->GetGameObject()->FindChild("Downloader-" + index), nullptr) << index;
    }
    for (int i = 1; i <= 7; ++i) manager->AddFbRequestQueue(std::to_string(i));

    // One id leaves the queue per frame, in the order added, so after frame 3 there are three
    // calls and the last is for id 3.
    for (size_t frame = 1; frame <= 5; ++frame) {
        Step();
        ASSERT_EQ(fakes->social.graphCalls.size(), frame);
        EXPECT_EQ(fakes->social.graphCalls.back().query, Query(std::to_string(frame)));
        EXPECT_EQ(fakes->social.graphCalls.back().method, "GET");
    }
    // Shorter than the 2 s wait between tries, so none of the five has made its second call yet.
    // Of seven ids, five run and 7 - 5 = 2 still wait.
    testing_support::FrameDriver::RunFor(1.5f);
    EXPECT_EQ(fakes->social.graphCalls.size(), 5u) << "no sixth request while five run";
    EXPECT_EQ(manager->BusyRequesterCount(), 5u);
    EXPECT_EQ(manager->FbQueueSize(), 2u);

    // Waiting for two names is enough, since ids 1 to 5 end in errors and store none.
    ASSERT_TRUE(testing_support::FrameDriver::RunUntil(
        [] { return UserData::GetInstance().fbNames.size() == 2; }, 60 * 10));
    // The wait stops as soon as the second name is stored; one more frame runs before the messages
    // and the busy count are read.
    Step();
    EXPECT_EQ(UserData::GetInstance().fbNames.at("6"), "Six");
    EXPECT_EQ(UserData::GetInstance().fbNames.at("7"), "Seven");
    EXPECT_EQ(named->Values<std::string>(), (std::vector<std::string>{"6", "7"}));
    // Each failing id uses up three tries, so the run makes 5 x 3 + 2 = 17 calls.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(CallsOf(std::to_string(i)), 3u) << "id " << i;
    EXPECT_EQ(manager->BusyRequesterCount(), 0u);
}

// An id is refused while it waits and while it runs, but not after it has finished.
TEST_F(FBRequestsTest, TheSameIdQueuedOrRunningMakesOneCall) {
    fakes->social.QueueGraphAnswers(Query("42"), {Profile("42", "Ann")});
    manager->AddFbRequestQueue("42");
    manager->AddFbRequestQueue("42");  // still waiting
    EXPECT_EQ(manager->FbQueueSize(), 1u);
    Step();
    // Must hold before the next add, or that add would meet a waiting id again instead of a
    // running one.
    ASSERT_EQ(manager->BusyRequesterCount(), 1u);
    manager->AddFbRequestQueue("42");  // its request runs
    EXPECT_EQ(manager->FbQueueSize(), 0u);

    testing_support::FrameDriver::RunFor(0.5f);
    EXPECT_EQ(CallsOf("42"), 1u);
    EXPECT_EQ(UserData::GetInstance().fbNames.at("42"), "Ann");
    EXPECT_EQ(named->Values<std::string>(), (std::vector<std::string>{"42"}));
    // The answer had no picture: nothing to download.
    EXPECT_EQ(manager->DownloadQueueSize() + manager->BusyDownloaderCount(), 0u);
    EXPECT_TRUE(heads->Empty());

    // Only the second call is checked here, not its answer.
    manager->AddFbRequestQueue("42");  // no cache here: fetched again once done
    testing_support::FrameDriver::RunFor(0.1f);
    EXPECT_EQ(CallsOf("42"), 2u);
}

// No answer is queued for id 9, so each try meets a graph error.
TEST_F(FBRequestsTest, AnErrorOnEveryTryMakesThreeCallsTwoSecondsApartAndStoresNothing) {
    manager->AddFbRequestQueue("9");
    std::vector<double> callTimes;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Step();
        // Notes the time of the frame in which a call is first seen. The 600 frames run on well
        // past the third call, so a fourth would be recorded too.
        while (callTimes.size() < fakes->social.graphCalls.size())
            callTimes.push_back(engine::Time::RealtimeSinceStartup());
    }
    ASSERT_EQ(callTimes.size(), 3u);
    for (size_t i = 1; i < callTimes.size(); ++i) {
        const double gap = callTimes[i] - callTimes[i - 1];
        // The small slack below 2 s is for floating-point rounding; the three frames above it are
        // because a wait can only end on a frame. Index 1 is the gap before attempt 2.
        EXPECT_GE(gap, 2.0 - 1e-6) << "attempt " << i + 1;
        EXPECT_LE(gap, 2.0 + 3 * testing_support::FrameDriver::kFrame) << "attempt " << i + 1;
    }
    EXPECT_TRUE(UserData::GetInstance().fbNames.empty());
    EXPECT_TRUE(named->Empty());
    EXPECT_EQ(manager->BusyRequesterCount(), 0u) << "the requester is free again";
}

// Unlike a graph error, an answer that arrives but can't be used is final. The four kinds are
// empty text, text that is not JSON, a missing id and a name that is a number.
TEST_F(FBRequestsTest, AnEmptyOrUnreadableAnswerEndsTheTaskAtOnce) {
    const std::vector<std::string> answers = {"", "not json", R"({"name":"No id"})",
                                              R"({"id":"5","name":7})"};
    // Each answer gets its own id, since a repeated id would be refused while the first one waits.
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string id = "bad" + std::to_string(i);
        fakes->social.QueueGraphAnswers(Query(id), {{answers[i], ""}});
        manager->AddFbRequestQueue(id);
    }
    // Longer than the 2 s retry wait, so a wrong second try would show up in the counts below.
    testing_support::FrameDriver::RunFor(3);
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(CallsOf("bad" + std::to_string(i)), 1u) << "answer \"" << answers[i] << "\" is not retried";
    EXPECT_TRUE(UserData::GetInstance().fbNames.empty());
    EXPECT_TRUE(named->Empty());
    EXPECT_EQ(manager->BusyRequesterCount(), 0u);
}

// When the answered id equals facebook_id, the name and picture go to the player's own fields as
// well as to the maps kept by id.
TEST_F(FBRequestsTest, ThePlayersOwnProfileSetsTheNameAndTheHeadPicture) {
    testing_support::LoopbackWeb pictures;
    pictures.Set("/pic", {200, kPicture, 0, "image/png"});
    // Set before the request starts, so the answer can be matched with the player.
    UserData::GetInstance().facebook_id = "me";
    fakes->social.QueueGraphAnswers(Query("me"), {Profile("me", "Robin", pictures.Url("/pic"))});
    manager->AddFbRequestQueue("me");

    // The picture comes over loopback HTTP, so the wait is for its message and not for a fixed
    // number of frames.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return !heads->Empty(); }));
    EXPECT_EQ(UserData::GetInstance().facebook_name, "Robin");
    EXPECT_EQ(UserData::GetInstance().fbNames.at("me"), "Robin");
    EXPECT_EQ(named->Values<std::string>(), (std::vector<std::string>{"me"}));
    EXPECT_EQ(heads->Values<std::string>(), (std::vector<std::string>{"me"}));
    // Stops the test before the next line would dereference an empty entry.
    ASSERT_TRUE(UserData::GetInstance().heads.at("me"));
    EXPECT_EQ(*UserData::GetInstance().heads.at("me"), kPicture);
    ASSERT_TRUE(GameShare::player1Tex);
    EXPECT_EQ(*GameShare::player1Tex, kPicture);
    EXPECT_EQ(manager->BusyDownloaderCount(), 0u);
}

TEST_F(FBRequestsTest, DownloadsQueueByUnitAndRefuseAnIdAlreadyDownloading) {
    // Port 1 refuses at once; the downloader then waits 2 s before its second try and stays busy.
    const std::string refused = "http://127.0.0.1:1/pic";
    // Two objects with equal contents. Both get queued below, so waiting units are told apart by
    // object and not by id or address.
    auto first = std::make_shared<const TextureDownloadUnit>("p", refused);
    auto second = std::make_shared<const TextureDownloadUnit>("p", refused);
    manager->AddDownloadQueue(first);
    manager->AddDownloadQueue(second);  // another unit of the same id, while the first waits
    manager->AddDownloadQueue(first);   // the same unit again
    EXPECT_EQ(manager->DownloadQueueSize(), 2u);

    // One frame starts the first unit; the second, with the same id, stays in the queue.
    Step();
    ASSERT_EQ(manager->BusyDownloaderCount(), 1u);
    manager->AddDownloadQueue(std::make_shared<const TextureDownloadUnit>("p", refused));
    EXPECT_EQ(manager->DownloadQueueSize(), 1u) << "a unit whose id is downloading is not queued";
    // A different id is accepted while p downloads, so the queue now holds the second p and q.
    manager->AddDownloadQueue(std::make_shared<const TextureDownloadUnit>("q", refused));
    EXPECT_EQ(manager->DownloadQueueSize(), 2u);

    // Failed downloads store nothing and free their downloaders.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(
        [&] { return manager->DownloadQueueSize() + manager->BusyDownloaderCount() == 0; }, 8000));
    EXPECT_TRUE(UserData::GetInstance().heads.empty());
    EXPECT_TRUE(heads->Empty());
}

}  // namespace
}  // namespace game
