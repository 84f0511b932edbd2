#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "src/shell/TextureDownloader.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

using Clock = std::chrono::steady_clock;

// Loopback image server: "/img" answers 404 until `ok` is set, "/silent" holds every request until stop.
class ImageServer {
public:
    ImageServer() {
        server_.Get("/img", [this](const httplib::Request&, httplib::Response& res) {
            Note();
            if (ok) {
                res.status = 200;
                res.set_content("PNGDATA", "image/png");
            } else {
                res.status = 404;
            }
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            Note();
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_; });
            res.status = 500;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ImageServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<Clock::time_point> Arrivals() {
        std::lock_guard lock(mutex_);
        return arrivals_;
    }
    std::atomic<bool> ok{false};

private:
    void Note() {
        std::lock_guard lock(mutex_);
        arrivals_.push_back(Clock::now());
    }
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<Clock::time_point> arrivals_;
};

class TextureDownloaderTest : public testing_support::GameTest {
protected:
    void TearDown() override {
        engine::HttpClient::Instance().ResetForTests();
        GameTest::TearDown();
    }
    // Frames of real time, with the network threads given time to answer.
    void RunReal(double seconds, const std::function<bool()>& done) {
        auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end && !done()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Step(1, 0.01f);
        }
    }
    TextureDownloader* MakeDownloader() {
        return engine::GameObject::Create("worker")->AddComponent<TextureDownloader>();
    }
    ImageServer server;
    int calls = 0;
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
    RunReal(6, [&] { return calls > 0; });
    RunReal(0.3, [] { return false; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->DownloadSuccess());
    EXPECT_EQ(d->Tex(), nullptr);
    auto arrivals = server.Arrivals();
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_GE(arrivals[1] - arrivals[0], std::chrono::milliseconds(1900));
    EXPECT_EQ(d->DownloadingUnit()->id(), "p1");
}

TEST_F(TextureDownloaderTest, SuccessKeepsTextureAndALaterFailureLeavesIt) {
    server.ok = true;
    TextureDownloader* d = MakeDownloader();
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p1", server.Url("/img")), Count()));
    EXPECT_FALSE(d->AttachDownloadTask(TextureDownloadUnit("p2", server.Url("/img")), Count()));
    RunReal(3, [&] { return calls > 0; });
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(d->DownloadSuccess());
    EXPECT_EQ(*d->Tex(), "PNGDATA");
    EXPECT_TRUE(d->TexClamped());

    server.ok = false;
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p3", server.Url("/img")), Count()));
    RunReal(6, [&] { return calls > 1; });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(d->DownloadSuccess());
    ASSERT_NE(d->Tex(), nullptr);
    EXPECT_EQ(*d->Tex(), "PNGDATA");
}

TEST_F(TextureDownloaderTest, SilentServerEndsUnitAfterTwoTimeouts) {
    TextureDownloader* d = MakeDownloader();
    d->SetTimeoutForTests(1);
    const auto start = Clock::now();
    ASSERT_TRUE(d->AttachDownloadTask(TextureDownloadUnit("p1", server.Url("/silent")), Count()));
    RunReal(8, [&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->DownloadSuccess());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(3800));  // 1 + 2 + 1 seconds
    EXPECT_EQ(server.Arrivals().size(), 2u);
}

}  // namespace
