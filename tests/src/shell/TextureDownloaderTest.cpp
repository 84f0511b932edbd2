/*
 * Downloads pictures from a loopback web server and checks the retry, the callback and what the
 * downloader keeps afterwards. A test attaches a unit, lets RunReal step frames until the callback
 * raises `calls`, then compares the downloader's state, in two tests also with the arrival times
 * the server recorded. Delays are real, so the tests wait for them and check lower bounds with
 * some slack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/shell/util/TextureDownloader.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackWeb.h"

using namespace game;

namespace {

using Clock = std::chrono::steady_clock;

using testing_support::LoopbackWeb;

// "/img" answers 404 until a test puts a picture there; "/silent" holds every request until the server stops.
class TextureDownloaderTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        server.Set("/img", {404, ""});
        server.Set("/silent", LoopbackWeb::Answer::Held());
    }
    void TearDown() override {
        // The client is a singleton that outlives the test, so it is reset while `server` still
        // exists; the member is destroyed after TearDown.
        engine::HttpClient::Instance().ResetForTests();
        GameTest::TearDown();
    }
    // Frames of real time, with the network threads given time to answer: each frame is as long as the real
    // time it took, so the game clock keeps up with the server's on a loaded machine. `seconds` only bounds
    // the wait.
    void RunReal(double seconds, const std::function<bool()>& done) {
        auto last = Clock::now();
        const auto end = last + std::chrono::duration<double>(seconds);
        while (Clock::now() < end && !done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const auto now = Clock::now();
            // The step is capped: after a stall of 0.5 s the frame still counts as 0.1 s.
            Step(1, std::min(0.1f, std::chrono::duration<float>(now - last).count()));
            last = now;
        }
    }
    TextureDownloader* MakeDownloader() {
        return engine::GameObject::Create("worker")->AddComponent<TextureDownloader>();
    }
    std::vector<Clock::time_point> Arrivals(const std::string& path) const {
        std::vector<Clock::time_point> arrivals;
        for (const auto& request : server.RequestsTo(path)) arrivals.push_back(request.arrival);
        return arrivals;
    }

    LoopbackWeb server;
    int calls = 0;
    // The callback captures the fixture and counts into `calls`, which adds up over all units a
    // test attaches.
    TextureDownloader::Callback Count() {
        return [this](TextureDownloader& d) {
            ++calls;
            EXPECT_FALSE(d.IsDownloading()) << "cleared before the owner hears";
        };
    }
};

TEST_F(TextureDownloaderTest, NotFoundRetriesOnceAfterTwoSecondsThenReportsFailure) {
    TextureDownloader* d = MakeDownloader();
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p1", server.Url("/img")), Count()));
    EXPECT_TRUE(d->IsDownloading());
    RunReal(20, [&] { return calls > 0; });
    ASSERT_TRUE(testing_support::FrameDriver::SettleNetwork());  // a further try would be answered by now
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->DownloadSuccess());
    EXPECT_EQ(d->Tex(), nullptr);
    auto arrivals = Arrivals("/img");
    ASSERT_EQ(arrivals.size(), 2u);
    // 1900 ms leaves 100 ms of slack under the two-second wait.
    EXPECT_GE(arrivals[1] - arrivals[0], std::chrono::milliseconds(1900));
    EXPECT_EQ(d->DownloadingUnit()->id(), "p1");
}

TEST_F(TextureDownloaderTest, SuccessKeepsTextureAndALaterFailureLeavesIt) {
    server.Set("/img", {200, "PNGDATA", 0, "image/png"});
    TextureDownloader* d = MakeDownloader();
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p1", server.Url("/img")), Count()));
    // While p1 is in progress a second unit is refused, and its callback does not run: `calls`
    // ends at 1.
    EXPECT_FALSE(d->AttachDownloadTask(TextureDownloadUnit("p2", server.Url("/img")), Count()));
    RunReal(10, [&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(d->DownloadSuccess());
    EXPECT_EQ(*d->Tex(), "PNGDATA");
    EXPECT_TRUE(d->TexClamped());

    server.Set("/img", {404, ""});
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p3", server.Url("/img")), Count()));
    RunReal(20, [&] { return calls > 1; });
    EXPECT_EQ(calls, 2);
    // DownloadSuccess speaks of the latest unit, while Tex still holds the picture from p1. An
    // owner that looks at Tex alone would take the old picture for the new one.
    EXPECT_FALSE(d->DownloadSuccess());
    ASSERT_NE(d->Tex(), nullptr);
    EXPECT_EQ(*d->Tex(), "PNGDATA");
}

TEST_F(TextureDownloaderTest, SilentServerEndsUnitAfterTwoTimeouts) {
    TextureDownloader* d = MakeDownloader();
    // With a timeout of 1 s, the first try is given up after about 1 s, the second starts 2 s
    // later and is given up after another 1 s. The bound of 3800 ms leaves 200 ms of slack.
    d->SetTimeoutForTests(1);
    const auto start = Clock::now();
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p1", server.Url("/silent")), Count()));
    RunReal(20, [&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->DownloadSuccess());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(3800));  // 1 + 2 + 1 seconds
    EXPECT_EQ(Arrivals("/silent").size(), 2u);
}

}  // namespace
