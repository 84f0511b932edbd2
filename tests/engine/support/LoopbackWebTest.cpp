/*
 * Tests the scripted local web server with real HTTP requests from an httplib client. Each test
 * scripts answers on the server, sends requests over the loopback address and then looks at the
 * answers received or at what the server recorded. The server is a member of the fixture and so
 * serves one test only; the last test stops it by hand while requests are still waiting.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackWeb.h"

namespace testing_support {
namespace {

using Answer = LoopbackWeb::Answer;
using Request = LoopbackWeb::Request;

class LoopbackWebTest : public EngineTest {
protected:
    // The timeouts keep a silent server from hanging a test: 2 seconds to connect, 5 to read.
    httplib::Client Client() {
        httplib::Client client("127.0.0.1", web.Port());
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(5, 0);
        return client;
    }
    // "status body" of a GET, or "none" without an answer.
    std::string Get(const std::string& target) {
        auto client = Client();
        auto res = client.Get(target);
        return res ? std::to_string(res->status) + " " + res->body : "none";
    }

    LoopbackWeb web;
};

// A path answers its handler, else its queue one by one, else its fixed answer, else the catch-all, else 404.
TEST_F(LoopbackWebTest, EachPathAnswersByItsScriptInOrder) {
    web.Set("/a", {200, "fixed"});
    // The two queued answers are used up by the first two requests, so "/a" gives 201, 202 and
    // then the fixed 200 from there on. "/b" has a fixed answer too, but its handler goes first.
    web.Queue("/a", {{201, "first"}, {202, "second"}});
    web.Set("/b", {200, "fixed"});
    web.Handle("/b", [](const Request& r) { return Answer{203, "handled " + r.Param("x")}; });

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/a", "201 first"}, {"/a", "202 second"},        {"/a", "200 fixed"},
        {"/a", "200 fixed"}, {"/b?x=1", "203 handled 1"}, {"/c", "404 not scripted"},
    };
    for (const auto& [target, expected] : cases) EXPECT_EQ(Get(target), expected) << target;
    // Set only after "/c" has been seen to give 404, because from here on the catch-all takes that
    // path.
    web.HandleAll([](const Request& r) { return Answer{418, "any " + r.path}; });
    EXPECT_EQ(Get("/c"), "418 any /c");
    EXPECT_EQ(Get("/a"), "200 fixed") << "the catch-all is only for unscripted paths";
}

TEST_F(LoopbackWebTest, RecordsEveryRequestWithItsFieldsHeadersAndBody) {
    // One client sends the three requests one after another, each waiting for its answer, so their
    // places in the record are 0, 1 and 2.
    auto client = Client();
    ASSERT_TRUE(client.Get("/page?q=first&q=second", {{"X-Probe", "one"}}));
    ASSERT_TRUE(client.Post("/form", "data=Ab0&n=7", "application/x-www-form-urlencoded"));
    ASSERT_TRUE(client.Post("/raw", "plain bytes", "text/plain"));

    const auto requests = web.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/page") << "the query is not part of the path";
    EXPECT_EQ(requests[0].Param("q"), "first") << "the first of repeated fields";
    EXPECT_EQ(requests[0].params.count("q"), 2u);
    EXPECT_EQ(requests[0].Header("x-probe"), "one");
    EXPECT_EQ(requests[0].Header("X-PROBE"), "one");
    // Fields of a form body land in the same params as those of a query, and a missing field reads
    // as empty text.
    EXPECT_EQ(requests[1].Param("data"), "Ab0");
    EXPECT_EQ(requests[1].Param("missing"), "");
    EXPECT_EQ(requests[2].body, "plain bytes");
    EXPECT_LE(requests[0].arrival, requests[2].arrival);
    EXPECT_EQ(web.Hits("/form"), 1);
    EXPECT_EQ(web.Hits(), 3);
    EXPECT_EQ(web.RequestsTo("/raw").size(), 1u);
    EXPECT_EQ(web.Answered("/raw"), 1);
}

// A held or delayed answer must not keep a test's server alive: Stop wakes it.
TEST_F(LoopbackWebTest, StopEndsHeldAndDelayedAnswers) {
    web.Set("/held", Answer::Held());
    web.Set("/slow", {200, "late", 60000});
    std::vector<std::thread> clients;
    for (const char* path : {"/held", "/slow"}) clients.emplace_back([this, path] { Get(path); });
    // Stop must find both requests already waiting; without this wait it could run before the
    // threads have connected, and nothing would be held.
    ASSERT_TRUE(web.WaitUntil([](const std::vector<Request>& requests) { return requests.size() == 2; }));
    EXPECT_EQ(web.Answered("/held") + web.Answered("/slow"), 0);

    const auto start = std::chrono::steady_clock::now();
    web.Stop();
    // The threads use the fixture through this, so they must be joined before it is destroyed.
    for (auto& client : clients) client.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the hold is a minute";
    // A request released by Stop counts as answered, so both counts go from 0 to 1.
    EXPECT_EQ(web.Answered("/held"), 1);
    EXPECT_EQ(web.Answered("/slow"), 1);
    web.Stop();  // harmless twice
}

}  // namespace
}  // namespace testing_support
