/*
 * Runs the HTTP client against a web server inside the test process and checks what reaches the
 * caller, on which thread and in which frame. A request travels on a worker, its completion goes
 * through MainThreadQueue, and the callback runs on the main thread in a later frame, so a test
 * sends and then pumps frames until its captured result is set. The client and the reachability
 * state are shared by the whole process and are reset around each test. Handlers run beside the
 * main thread, so what they share with a test is atomic, held behind the gate's mutex, or read
 * once the reply has arrived.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackWeb.h"

namespace engine {
namespace {

using net_testing::ClosedPort;
using testing_support::LoopbackWeb;
using Answer = LoopbackWeb::Answer;
using Request = LoopbackWeb::Request;
using testing_support::FrameDriver;

// A handler that holds its reply until the test releases it (or a few seconds pass).
class Gate {
public:
    // Waiting releases the mutex, so Entered and Open can get in while a handler is held here.
    void Wait() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        cv_.notify_all();
        // The predicate covers spurious wake-ups and a gate opened before the wait began, which
        // lets the handler through at once. The time limit frees the handler even if a test ends
        // early without opening the gate.
        cv_.wait_for(lock, std::chrono::seconds(4), [this] { return open_; });
    }
    // Nothing closes the gate again, so a handler that arrives after this call passes straight
    // through.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    // Polled from the main thread between frames to learn that a request has really reached its
    // handler.
    bool Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
    bool entered_ = false;
};

// Members are destroyed in reverse order, the gate and the atomics before the server, so TearDown
// has to stop the server while what its handlers use still exists.
class HttpClientTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        HttpClient::Instance().ResetForTests();
        Reachability::ResetForTests();
    }
    void TearDown() override {
        // The gate opens first so that a held handler can return; otherwise it would sit out the
        // rest of its four seconds while the server is being stopped.
        gate.Open();
        HttpClient::Instance().ResetForTests();
        Reachability::ResetForTests();
        local.Stop();
        EngineTest::TearDown();
    }

    LoopbackWeb local;
    Gate gate;
    std::atomic<int> hits{0};
    // Written by a held handler, which may finish only when TearDown opens the gate: it must outlive the test
    // body.
    std::atomic<bool> serverAnswered{false};
};

TEST_F(HttpClientTest, FormPostAnswersOnTheMainThreadInALaterFrame) {
    // The handler writes these plain strings off the main thread. They are read only after the
    // result has arrived, when the handler has long returned.
    std::string body, contentType, spaced;
    local.Handle("/echo", [&](const Request& req) {
        ++hits;
        body = req.body;
        contentType = req.Header("Content-Type");
        spaced = req.Param("x y");
        return Answer{200, "got:" + req.Param("data"), 0, "text/plain"};
    });

    const auto mainThread = std::this_thread::get_id();
    std::optional<HttpResult> result;
    std::thread::id callbackThread;
    long long postFrame = -1, callbackFrame = -1;
    bool answeredInPostFrame = false;
    bool loggedBeforeDelivery = false;

    // Post inside a frame and keep that frame open until the reply is queued: it must still wait, and so
    // must its log line, which a scripted run takes for "the game has the answer".
    const long long target = Time::FrameCount() + 2;
    int hook = World::Instance().AddFrameHook(FramePhase::BeforeUpdate, [&] {
        if (Time::FrameCount() != target) return;
        postFrame = Time::FrameCount();
        HttpClient::Instance().Post(local.Url("/echo"), {{"data", "Ab0.(x)"}, {"x y", "1&2=3"}}, 15,
                                    [&](const HttpResult& r) {
                                        result = r;
                                        callbackThread = std::this_thread::get_id();
                                        callbackFrame = Time::FrameCount();
                                    });
        // Blocking here keeps the main thread from draining its queue, so the reply sits there
        // undelivered while the frame is still open. The five seconds keep a lost reply from
        // hanging the run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (MainThreadQueue::Instance().Pending() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Sampled while the reply is queued but not yet delivered, the one moment at which a log
        // line written too early would show.
        loggedBeforeDelivery = log.Contains("/echo -> ");
    });
    // Looks again at the end of the posting frame, so a callback run by a later phase of that same
    // frame is caught as well.
    int endHook = World::Instance().AddFrameHook(FramePhase::EndOfFrame, [&] {
        if (Time::FrameCount() == target && result) answeredInPostFrame = true;
    });

    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return result.has_value(); }));
    World::Instance().RemoveFrameHook(hook);
    World::Instance().RemoveFrameHook(endHook);

    EXPECT_FALSE(answeredInPostFrame);
    EXPECT_FALSE(loggedBeforeDelivery);
    EXPECT_TRUE(log.Contains("POST " + local.Url("/echo") + " -> 200"));
    EXPECT_GT(callbackFrame, postFrame);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(result->transportError);
    EXPECT_EQ(result->body, "got:Ab0.(x)");
    EXPECT_EQ(result->headers.at("content-type"), "text/plain");
    // Compares the raw bytes sent: the blank becomes +, & becomes %26 and = becomes %3D, while the
    // dot and the parentheses go out unescaped and the fields keep their given order.
    EXPECT_EQ(body, "data=Ab0.(x)&x+y=1%262%3D3");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(spaced, "1&2=3");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(HttpClient::Instance().Pending(), 0u);
}

// A body made and a reply read on the worker, so that neither costs a frame: both run off the main thread,
// the reader sees the reply before the callback runs, and a failed transfer reaches the reader too.
TEST_F(HttpClientTest, PostWithMakesTheBodyAndReadsTheReplyOffTheMainThread) {
    local.Handle("/echo", [](const Request& req) {
        return Answer{200, "got:" + req.Param("data"), 0, "text/plain"};
    });
    // Each lambda holds its own shared pointer to this record, so a late worker or callback still
    // has somewhere to write if an assertion ends the test early.
    struct Seen {
        std::thread::id fieldsThread, readerThread;
        std::string read;
        bool readBeforeCallback = false;
        std::optional<HttpResult> result;
    };
    const auto mainThread = std::this_thread::get_id();
    auto post = [](const std::string& url, const std::shared_ptr<Seen>& seen) {
        // The arguments are the address, the function that makes the fields, the time limit in
        // seconds, the main-thread callback and the function that reads the reply on the worker.
        HttpClient::Instance().PostWith(
            url,
            [seen] {
                seen->fieldsThread = std::this_thread::get_id();
                return Url::Fields{{"data", "made"}};
            },
            15,
            [seen](const HttpResult& r) {
                // A default-constructed thread id stands for no thread, so a different value means
                // the reader has already run.
                seen->readBeforeCallback = seen->readerThread != std::thread::id();
                seen->result = r;
            },
            [seen](const HttpResult& r) {
                seen->readerThread = std::this_thread::get_id();
                seen->read = r.transportError ? "failed" : r.body;
            });
    };
    auto answered = std::make_shared<Seen>();
    auto refused = std::make_shared<Seen>();
    post(local.Url("/echo"), answered);
    // With nobody listening on the port, the connection fails and the reader gets a result without
    // a body, which it records as "failed".
    post("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", refused);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answered->result && refused->result; }));

    EXPECT_NE(answered->fieldsThread, mainThread);
    EXPECT_NE(answered->readerThread, mainThread);
    EXPECT_TRUE(answered->readBeforeCallback);
    EXPECT_EQ(answered->read, "got:made");
    EXPECT_EQ(answered->result->body, "got:made");
    EXPECT_TRUE(refused->readBeforeCallback);
    EXPECT_EQ(refused->read, "failed");
    EXPECT_TRUE(refused->result->transportError);
}

TEST_F(HttpClientTest, GetPassesBytesStatusesAndRedirectsThrough) {
    std::string image;
    // Holds each of the 256 byte values once, NUL and line breaks included, so any text handling
    // on the way would change the body.
    for (int i = 0; i < 256; ++i) image += static_cast<char>(i);
    local.Set("/image", {200, image, 0, "image/png"});
    local.Set("/missing", {404, "nope", 0, "text/plain"});
    // The redirect's target exists, so a client that followed it would report 200 and the image
    // instead of 302.
    local.Set("/moved", {302, "", 0, "text/plain", {{"Location", "/image"}}});
    local.Handle("/query", [&](const Request& req) { return Answer{200, req.Param("q"), 0, "text/plain"}; });

    std::map<std::string, HttpResult> results;
    // The path is captured by value because the loop variable is gone when the callback runs.
    // Callbacks run on the main thread, so the map needs no lock.
    for (std::string path : {"/image", "/missing", "/moved", "/query?q=a+b%2B"}) {
        HttpClient::Instance().Get(local.Url(path), 15,
                                   [&results, path](const HttpResult& r) { results[path] = r; });
    }
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return results.size() == 4; }));

    EXPECT_EQ(results["/image"].status, 200);
    EXPECT_EQ(results["/image"].body, image);
    EXPECT_EQ(results["/image"].headers["content-type"], "image/png");
    EXPECT_EQ(results["/missing"].status, 404);
    EXPECT_FALSE(results["/missing"].transportError);
    EXPECT_EQ(results["/missing"].body, "nope");
    EXPECT_EQ(results["/moved"].status, 302);  // not followed
    EXPECT_EQ(results["/moved"].headers["location"], "/image");
    // The server decodes "a+b%2B" to "a b+". Had the client escaped the percent sign again, "a
    // b%2B" would have come back.
    EXPECT_EQ(results["/query?q=a+b%2B"].body, "a b+");  // the target goes out as written
    EXPECT_TRUE(log.Contains("GET " + local.Url("/query") + " -> 200"));
    EXPECT_FALSE(log.Contains("q=a"));  // queries may hold secrets
}

TEST_F(HttpClientTest, TimeOutGives408BeforeTheServerAnswers) {
    local.Handle("/slow", [&](const Request&) {
        gate.Wait();
        serverAnswered = true;
        return Answer{200, "late"};
    });

    std::optional<HttpResult> result;
    // The limits are ordered: the request gives up after 1 s, the pump after 3.5 s and the gate
    // after 4 s. A result that arrives in time can therefore only come from the client's own
    // limit.
    HttpClient::Instance().Post(local.Url("/slow"), {{"data", "x"}}, 1,
                                [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return result.has_value(); }, 3500));
    EXPECT_FALSE(serverAnswered);
    // A time-out carries a status of its own beside the transport error, whereas a refused
    // connection reports 0 and leaves timedOut false.
    EXPECT_EQ(result->status, 408);
    EXPECT_TRUE(result->transportError);
    EXPECT_TRUE(result->timedOut);
    EXPECT_TRUE(result->body.empty());
}

TEST_F(HttpClientTest, AbortedRequestsNeverCallBack) {
    local.Handle("/held", [&](const Request&) {
        ++hits;
        gate.Wait();
        return Answer{200, "held"};
    });
    local.Handle("/quick", [&](const Request&) {
        ++hits;
        return Answer{200, "quick"};
    });
    auto& client = HttpClient::Instance();
    // A plain int is enough, since callbacks run on the main thread.
    int calls = 0;
    auto count = [&](const HttpResult&) { ++calls; };

    // Under way on a worker.
    const auto held = client.Post(local.Url("/held"), {}, 15, count);
    // Waiting for the handler to be entered makes sure the first abort meets a request under way
    // and not one still waiting to start.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return gate.Entered(); }));
    // Answered, its completion already queued for the main thread.
    const auto queued = client.Post(local.Url("/quick"), {}, 15, count);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Sleeps without pumping frames, because a frame would deliver the completion and leave
    // nothing queued to abort.
    while (MainThreadQueue::Instance().Pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Exactly one completion is queued, since the held request has no answer yet.
    ASSERT_EQ(MainThreadQueue::Instance().Pending(), 1u);
    // Failed at once, waiting for the next frame.
    const auto refused = client.Post("nonsense", {}, 15, count);

    EXPECT_TRUE(client.Abort(held));
    EXPECT_TRUE(client.Abort(queued));
    EXPECT_TRUE(client.Abort(refused));
    // An aborted request is no longer known to the client, so a second abort reports false.
    EXPECT_FALSE(client.Abort(held));
    gate.Open();
    // Lets the held reply go out after its abort, so a client that still delivered it would have
    // something to deliver.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return local.Answered("/held") == 1; })) << "the held reply has been sent";
    EXPECT_EQ(client.Pending(), 0u);

    // The client still works afterwards, and AbortAll drops everything in flight.
    std::optional<HttpResult> after;
    client.Post(local.Url("/quick"), {}, 15, [&](const HttpResult& r) { after = r; });
    client.Post(local.Url("/quick"), {}, 15, count);
    client.AbortAll();
    client.Post(local.Url("/quick"), {}, 15, [&](const HttpResult& r) { after = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return after.has_value(); }));
    EXPECT_EQ(after->body, "quick");
    // A last exchange, begun after every aborted one had its reply made: completions come in order.
    bool last = false;
    client.Post(local.Url("/quick"), {}, 15, [&](const HttpResult&) { last = true; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return last; }));
    // Four requests were given the counting callback: the held, the queued and the refused one,
    // and one dropped by AbortAll. None of them may have run it.
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, SwitchedOffReachabilityFailsAtOnceWithoutAConnection) {
    local.Handle("/echo", [&](const Request&) {
        ++hits;
        return Answer{200, "ok"};
    });
    Reachability::SetForTests(false);
    EXPECT_FALSE(Reachability::IsReachable());

    std::optional<HttpResult> result;
    HttpClient::Instance().Post(local.Url("/echo"), {{"data", "x"}}, 15,
                                [&](const HttpResult& r) { result = r; });
    // Even an immediate failure is kept for a later frame, so callers can rely on the callback
    // never running inside Post.
    EXPECT_FALSE(result.has_value());  // never within the call
    Step();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->transportError);
    EXPECT_EQ(result->status, 0);
    EXPECT_FALSE(result->timedOut);

    Reachability::SetForTests(true);
    // Without the reset the old failure would satisfy the next wait at once.
    result.reset();
    HttpClient::Instance().Post(local.Url("/echo"), {}, 15, [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, 200);
    // The handler counts requests, so an offline request that had got through would make this 2.
    EXPECT_EQ(hits, 1) << "the request sent while offline never connected";
}

TEST_F(HttpClientTest, RefusedConnectionAndBadAddressesAreTransportErrors) {
    std::optional<HttpResult> refused;
    HttpClient::Instance().Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 5,
                               [&](const HttpResult& r) { refused = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return refused.has_value(); }));
    EXPECT_TRUE(refused->transportError);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->timedOut);
    EXPECT_FALSE(refused->error.empty());

    int failed = 0;
    // The addresses are empty, of another scheme, with a port above 65535, with a blank in the
    // host, and without a scheme.
    for (const char* bad :
         {"", "ftp://127.0.0.1/", "http://127.0.0.1:99999/", "http://a b/", "127.0.0.1/x"}) {
        // Cleared for each address, so the check below can't be met by the line of the one before.
        log.Clear();
        HttpClient::Instance().Post(bad, {}, 15, [&](const HttpResult& r) {
            EXPECT_TRUE(r.transportError);
            EXPECT_EQ(r.status, 0);
            ++failed;
        });
        EXPECT_TRUE(log.Contains(LogLevel::Error, "refused address")) << bad;
    }
    // The refusals are logged inside Post but their callbacks wait: the count is 0 here, and one
    // step then delivers all five.
    EXPECT_EQ(failed, 0);
    Step();
    EXPECT_EQ(failed, 5);
}

TEST_F(HttpClientTest, ReplyPastTheSizeBoundFails) {
    // One byte past the bound is the smallest reply that must fail.
    const std::string huge(HttpClient::kMaxResponseBytes + 1, 'z');
    local.Set("/huge", {200, huge});
    std::optional<HttpResult> result;
    HttpClient::Instance().Get(local.Url("/huge"), 15, [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return result.has_value(); }, 10000));
    EXPECT_TRUE(result->transportError);
    EXPECT_NE(result->error.find("larger"), std::string::npos) << result->error;
    // The part already received is dropped, so a caller never mistakes a cut reply for a whole
    // one.
    EXPECT_TRUE(result->body.empty());
}

// A certificate that no CA signed, issued for exactly this host: verification must refuse it. The
// certificate comes from the openssl tool (the engine links OpenSSL only through the HTTP library).
TEST_F(HttpClientTest, HttpsRefusesAnUntrustedCertificate) {
    const std::string cert = dataDir + "/cert.pem", key = dataDir + "/key.pem";
    // The address stands in the certificate as an alternative name, so a name mismatch can't be
    // the cause of the refusal. The key is written without a passphrase, so the server can load it
    // unattended.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";

    LoopbackWeb tls(LoopbackWeb::Tls{cert, key});
    // Without a listening server the request would fail too, and the test would pass for the wrong
    // reason.
    ASSERT_TRUE(tls.Listening());
    tls.Set("/secret", {200, "secret"});

    std::optional<HttpResult> result;
    HttpClient::Instance().Get(tls.Url("/secret"), 5, [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->transportError);
    EXPECT_EQ(result->status, 0);
    EXPECT_TRUE(result->body.empty());
    // The error text tells a refused certificate from an ordinary connection failure, which sets
    // the same flag and status.
    EXPECT_NE(result->error.find("self-signed"), std::string::npos) << result->error;
    EXPECT_EQ(tls.Hits(), 0) << "the handshake fails before any request";
}

}  // namespace
}  // namespace engine
