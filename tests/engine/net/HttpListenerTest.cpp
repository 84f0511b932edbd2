/*
 * Drives the HTTP listener over real loopback connections, with the httplib client where an
 * ordinary request will do and with raw sockets where exact bytes, source address or timing
 * matter. A test usually sets limits and routes, starts on port 0 to be given a free port, and
 * reads that port back to connect. Handlers run on the listener's threads, so what they share with
 * a test is atomic or guarded by a mutex. The tests on limits connect from different 127.0.0.x
 * addresses, each of which counts as a peer of its own. The parser for request heads is also
 * called directly, without a socket.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpListener.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing_support::FrameDriver;

class HttpListenerTest : public testing_support::EngineTest {
protected:
    // The listener stops before the base fixture is taken down, so no handler runs against an
    // engine that is going away. Stopping again is fine for tests that have already stopped it.
    void TearDown() override {
        listener.Stop();
        EngineTest::TearDown();
    }

    // Reads the port at the moment of the call, so it has to come after Start, and again after a
    // restart. The time limits keep a silent listener from hanging a test.
    httplib::Client Client() {
        httplib::Client client("127.0.0.1", listener.Port());
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(5, 0);
        return client;
    }

    // Built anew for each test, so routes and limits don't carry over.
    HttpListener listener;
};

// Sends `request` from `from` and reads until the server closes (10 s at most): what came back.
std::string Ask(int port, const std::string& from, const std::string& request) {
    const int fd = net_testing::ConnectFrom(from, port);
    if (fd < 0) return "not connected";
    timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Without MSG_NOSIGNAL, sending to a connection the listener has already closed could raise
    // SIGPIPE and end the whole test process.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[512];
    // A close gives 0 and a time-out gives -1. Both end the loop, and whatever has arrived by then
    // is returned, so an empty string means no answer came.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<size_t>(n));
    close(fd);
    return reply;
}

// In "HTTP/1.1 200 OK" the code stands at positions 9 to 11. A reply too short to hold it, such as
// that of a dropped connection, counts as 0.
int Status(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : 0; }

const std::string kPing = "GET /ping HTTP/1.1\r\nHost: a\r\n\r\n";

TEST_F(HttpListenerTest, ServesManyConcurrentRequestsWithoutLosingOrMixingReplies) {
    std::atomic<int> active{0}, mostActive{0}, served{0};
    ASSERT_TRUE(listener.Route("POST", "/game/echo", [&](const HttpRequest& request) {
        const int now = ++active;
        int seen = mostActive.load();
        // Raises the maximum without a lock. If another thread stores first, the failed exchange
        // reloads seen and the loop decides again: with now at 3, finding 2 means another try, and
        // finding 4 ends the loop.
        while (now > seen && !mostActive.compare_exchange_weak(seen, now)) {
        }
        // The short sleep makes handlers overlap; without it each could finish before the next
        // begins, and the check for side-by-side work could fail by chance.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        HttpReply reply;
        reply.contentType = "application/json; charset=utf-8";
        reply.body = "reply:" + request.body;
        // The id goes back in a header as well as in the body, so a header swapped between two
        // replies is noticed too.
        reply.headers = {{"Access-Control-Allow-Origin", "*"}, {"X-Id", request.body}};
        ++served;
        --active;
        return reply;
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    ASSERT_GT(listener.Port(), 0);

    constexpr int kThreads = 8, kRequests = 200;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::vector<std::string> failures;
    std::vector<int> answered;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // The atomic counter gives each id to exactly one thread. Each thread stops on drawing
            // 200 or more, so the counter ends at 208.
            for (int id = next++; id < kRequests; id = next++) {
                // A new client for each request means a new connection each time.
                auto client = Client();
                const std::string body = "id=" + std::to_string(id);
                auto res = client.Post("/game/echo", body, "application/x-www-form-urlencoded");
                // Taken only after the reply is in, so the lock guards the two vectors without
                // making the requests run one after another.
                std::lock_guard lock(mutex);
                if (!res) {
                    failures.push_back(body + ": " + httplib::to_string(res.error()));
                } else if (res->status != 200 || res->body != "reply:" + body ||
                           res->get_header_value("X-Id") != body ||
                           res->get_header_value("Access-Control-Allow-Origin") != "*" ||
                           res->get_header_value("Content-Type") != "application/json; charset=utf-8") {
                    failures.push_back(body + " answered " + std::to_string(res->status) + " " + res->body);
                } else {
                    answered.push_back(id);
                }
            }
        });
    }
    for (auto& t : threads) t.join();

    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.front();
    // Replies finish in any order. Once sorted, position i must hold id i, which shows that no id
    // is missing or answered twice.
    std::sort(answered.begin(), answered.end());
    ASSERT_EQ(answered.size(), static_cast<size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) EXPECT_EQ(answered[i], i);
    EXPECT_EQ(served, kRequests);
    EXPECT_GE(mostActive, 2);  // requests really ran side by side

    // Kept from before the stop, so the last request goes to the very port that was served.
    const int port = listener.Port();
    listener.Stop();
    EXPECT_FALSE(listener.Running());
    EXPECT_EQ(listener.ActiveConnections(), 0u);
    httplib::Client after("127.0.0.1", port);
    after.set_connection_timeout(1, 0);
    EXPECT_FALSE(after.Post("/game/echo", "id=x", "text/plain"));  // nobody listens any more
}

TEST_F(HttpListenerTest, RoutesByMethodAndPathAndHandsOverTheRequest) {
    HttpRequest seen;
    std::mutex mutex;
    ASSERT_TRUE(listener.Route("POST", "/room/join", [&](const HttpRequest& request) {
        // The handler runs on a listener thread, so the copy of the request is written and later
        // read under the same mutex.
        std::lock_guard lock(mutex);
        seen = request;
        return HttpReply{200, "text/plain", "joined", {}, false};
    }));
    // The second registration is refused and the first handler stays: the request below is
    // answered "joined", not with this handler's empty reply.
    EXPECT_FALSE(listener.Route("POST", "/room/join", [](const HttpRequest&) { return HttpReply{}; }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already has a handler"));
    ASSERT_TRUE(listener.RoutePrefix("POST", "/room/", [](const HttpRequest& request) {
        return HttpReply{200, "text/plain", "room prefix:" + request.path, {}, false};
    }));
    ASSERT_TRUE(listener.RoutePrefix("POST", "/room/deep/", [](const HttpRequest&) {
        return HttpReply{200, "text/plain", "deeper", {}, false};
    }));
    // The return type has to be written out, because a lambda that only throws would be deduced to
    // return void.
    ASSERT_TRUE(listener.Route("GET", "/boom",
                               [](const HttpRequest&) -> HttpReply { throw std::runtime_error("kaput"); }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    auto client = Client();

    // The query is split off before matching, so this request finds the exact route "/room/join"
    // and the handler sees "x=1" separately. The exact route also wins over the "/room/" prefix.
    auto res = client.Post("/room/join?x=1", "data=abc(.)", "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "joined");
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.path, "/room/join");
        EXPECT_EQ(seen.query, "x=1");
        EXPECT_EQ(seen.body, "data=abc(.)");
        EXPECT_EQ(seen.remoteAddress, "127.0.0.1");
        EXPECT_GT(seen.remotePort, 0);
        EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    }

    const struct {
        const char* method;
        const char* path;
        int status;
        const char* body;
    } table[] = {
        {"POST", "/room/join/", 200, "room prefix:/room/join/"},  // exact match only; the prefix catches it
        {"POST", "/room/deep/x", 200, "deeper"},                  // longest prefix wins
        {"GET", "/room/join", 404, "no route"},                   // the method is part of the route
        {"POST", "/Room/join", 404, "no route"},                  // and case counts
        {"GET", "/boom", 500, "handler failed"},
    };
    for (const auto& row : table) {
        auto r =
            std::string(row.method) == "GET" ? client.Get(row.path) : client.Post(row.path, "", "text/plain");
        ASSERT_TRUE(r) << row.path;
        EXPECT_EQ(r->status, row.status) << row.method << " " << row.path;
        EXPECT_EQ(r->body, row.body) << row.method << " " << row.path;
    }
    // The exception's text goes to the log, while the client is told no more than "handler
    // failed".
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kaput"));
}

TEST_F(HttpListenerTest, RefusesOversizedBodiesAndMalformedRequests) {
    std::atomic<int> calls{0};
    // The limit is inclusive: 1000 bytes reach the handler and 1001 are answered with 413.
    listener.SetMaxBodyBytes(1000);
    ASSERT_TRUE(listener.Route("POST", "/up", [&](const HttpRequest& request) {
        ++calls;
        return HttpReply{200, "text/plain", std::to_string(request.body.size()), {}, false};
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    auto client = Client();

    auto fits = client.Post("/up", std::string(1000, 'a'), "text/plain");
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->body, "1000");
    auto tooBig = client.Post("/up", std::string(1001, 'a'), "text/plain");
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->status, 413);
    httplib::Headers huge = {{"X-Big", std::string(HttpListener::kMaxHeaderBytes + 10, 'h')}};
    auto bigHead = client.Post("/up", huge, "x", "text/plain");
    // The listener may refuse the head while the client is still sending it, so having no reply at
    // all is accepted too.
    if (bigHead) {
        EXPECT_EQ(bigHead->status, 431);  // or the connection is dropped while sending
    }
    // Only the body that fitted was handed over; both refusals came before the route.
    EXPECT_EQ(calls, 1);
}

// What one reader could split differently from another (a bare line break, a NUL, words after the
// version) is refused before any route or log line sees it.
TEST(HttpListenerHeadTest, ParsesWellFormedHeadsAndRefusesAmbiguousOnes) {
    using namespace std::string_literals;
    // Status 0 means the head is accepted; any other value is the HTTP status to answer with. The
    // heads come without the blank line that ends them on the wire. The NUL row needs the string
    // literal suffix, since a plain literal would be cut at the NUL and leave a valid head.
    const struct {
        const char* name;
        std::string head;
        int status;
    } table[] = {
        {"plain request", "POST /a?x=1 HTTP/1.1\r\nContent-Length: 007", 0},
        {"HTTP/1.0", "GET / HTTP/1.0", 0},
        {"no target", "GET HTTP/1.1", 400},
        {"target without slash", "GET a HTTP/1.1", 400},
        {"method not a token", "G(T / HTTP/1.1", 400},
        {"version 2", "GET / HTTP/2.0", 400},
        {"words after the version", "GET / HTTP/1.1 extra", 400},
        {"bare line feed in the target", "GET /a\nforged HTTP/1.1", 400},
        {"control byte in the target", "GET /a\x01 HTTP/1.1", 400},
        {"bare line feed in a value", "GET / HTTP/1.1\r\nX-A: one\nX-B: two", 400},
        {"bare carriage return in a value", "GET / HTTP/1.1\r\nX-A: one\rtwo", 400},
        {"NUL in a value", "GET / HTTP/1.1\r\nX-A: one\0two"s, 400},
        {"folded line", "GET / HTTP/1.1\r\nX-A: one\r\n two", 400},
        {"no colon", "GET / HTTP/1.1\r\nX-A", 400},
        {"Content-Length not digits", "POST / HTTP/1.1\r\nContent-Length: 5, 5", 400},
        {"Content-Length too long", "POST / HTTP/1.1\r\nContent-Length: 1234567890123456789", 400},
        {"chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked", 411},
    };
    for (const auto& row : table) {
        // A new request for each row keeps fields parsed from one head out of the next.
        HttpRequest request;
        size_t length = 99;
        EXPECT_EQ(HttpListener::ParseHead(row.head, request, length), row.status) << row.name;
    }

    HttpRequest request;
    size_t length = 0;
    // Names are lowered and blanks around values trimmed, so "  7 " gives "7" and a length of 7.
    // The three accept fields carry "a", nothing and "b" and join to "a, b", while a field that is
    // empty on its own stays in the map with an empty value.
    ASSERT_EQ(HttpListener::ParseHead("POST /a/b?x=1&y HTTP/1.1\r\nContent-Length:  7 \r\nAccept: a\r\n"
                                      "ACCEPT:\r\naccept:\tb\r\nX-Empty:",
                                      request, length),
              0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/a/b");
    EXPECT_EQ(request.query, "x=1&y");
    EXPECT_EQ(length, 7u);
    const std::map<std::string, std::string> headers = {
        {"content-length", "7"}, {"accept", "a, b"}, {"x-empty", ""}};
    EXPECT_EQ(request.headers, headers) << "repeated fields join; an empty one adds no element";
}

TEST_F(HttpListenerTest, RefusedHeadNeverReachesARouteOrTheLog) {
    std::atomic<int> calls{0};
    ASSERT_TRUE(listener.Route("GET", "/ok", [&](const HttpRequest&) {
        ++calls;
        return HttpReply{};
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));

    // A raw socket sends the bytes exactly as written below, with no client in between to reject
    // or escape the line feed.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(listener.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Without a blank the whole line is one target, which the no-route line would log as two lines.
    const std::string forged = "GET /x\nHttpListener:forged-line HTTP/1.1\r\n\r\n";
    ASSERT_EQ(send(fd, forged.data(), forged.size(), MSG_NOSIGNAL), static_cast<ssize_t>(forged.size()));
    timeval wait{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string reply;
    char buffer[512];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<size_t>(n));
    close(fd);

    // Searching backwards from position 0 can match only at the start, so this tests that the
    // reply begins with the status line.
    EXPECT_EQ(reply.rfind("HTTP/1.1 400 ", 0), 0u) << reply;
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(log.Contains("forged-line"));
}

TEST_F(HttpListenerTest, NoReplyHoldsTheConnectionAndStopStillReturnsPromptly) {
    std::atomic<int> calls{0};
    ASSERT_TRUE(listener.Route("POST", "/room/quit", [&](const HttpRequest&) {
        ++calls;
        return HttpReply::NoReply();
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));

    // The client gives up at its own time-out; nothing was answered.
    {
        httplib::Client client("127.0.0.1", listener.Port());
        // The arguments are seconds and microseconds, so this client gives up after 0.3 s.
        client.set_read_timeout(0, 300000);
        auto res = client.Post("/room/quit", "data=x", "text/plain");
        EXPECT_FALSE(res);
    }
    // A held connection does not keep Stop waiting.
    std::atomic<bool> clientDone{false};
    std::thread waiting([&] {
        httplib::Client client("127.0.0.1", listener.Port());
        // Set far beyond the test's own limits, so that it is the listener's stop and not this
        // time-out that ends the request.
        client.set_read_timeout(30, 0);
        auto res = client.Post("/room/quit", "data=x", "text/plain");
        EXPECT_FALSE(res);  // dropped without an answer
        clientDone = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The first request made the count 1. Reaching 2 shows that the second has run its handler and
    // is now being held, which is the state Stop has to cope with.
    while (calls < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(calls, 2);
    const auto start = std::chrono::steady_clock::now();
    listener.Stop();
    const auto took = std::chrono::steady_clock::now() - start;
    waiting.join();
    EXPECT_TRUE(clientDone);
    EXPECT_LT(took, std::chrono::seconds(2));  // the hold is a minute; Stop must cut it
}

// The local game server's bounds: 256 slots, a quarter of them for one address, a head within 2 s. Half-open
// connections from one address that come again as soon as they are dropped take their quarter and no more.
TEST_F(HttpListenerTest, AReconnectingHalfOpenCrowdFromOneAddressNeverStarvesAnother) {
    listener.SetMaxConnectionsPerPeer(64);
    listener.SetHeadTimeoutMs(2000);
    listener.SetReadTimeoutMs(10000);
    ASSERT_TRUE(listener.Route("GET", "/ping", [](const HttpRequest&) {
        return HttpReply{200, "text/plain", "pong", {}, false};
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    // 260 connections are more than the 256 slots, so without the limit per address this crowd
    // alone could fill the listener.
    net_testing::HalfOpenCrowd crowd(listener.Port(), 260, {"127.0.0.2"}, std::chrono::milliseconds(0));
    // The pings start only after the crowd has opened at least that many, so they meet it at full
    // strength.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return crowd.Opened() >= 260; }, 60000));

    int answered = 0;
    for (int i = 0; i < 5; ++i) {
        auto res = Client().Get("/ping");
        answered += res && res->status == 200 && res->body == "pong";
    }
    EXPECT_EQ(answered, 5);
    // Polled rather than checked once, because a ping's connection may still be ending on the
    // listener's side.
    EXPECT_TRUE(FrameDriver::PumpUntil([&] { return listener.ActiveConnections() <= 64; }, 10000))
        << "the crowd holds its quarter once the pings have ended";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too many connections from 127.0.0.2; "));
}

TEST_F(HttpListenerTest, EachPeerIsBoundedAndPreferredPeersAreServedPastTheCap) {
    listener.SetMaxConnections(2);
    listener.SetMaxConnectionsPerPeer(1);
    ASSERT_TRUE(listener.Route("GET", "/ping", [](const HttpRequest&) {
        return HttpReply{200, "text/plain", "pong", {}, false};
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    const int port = listener.Port();
    std::vector<int> idle;
    // Opens a connection that sends nothing and returns true once the listener has counted it. A
    // connect can succeed before the listener has accepted, so a caller that went on at once could
    // meet a slot that still looks free.
    auto hold = [&](const char* from) {
        // The asks before may still be ending on the listener's side: count from our idle ones alone.
        if (!FrameDriver::PumpUntil([&] { return listener.ActiveConnections() == idle.size(); }, 10000))
            return false;
        const size_t before = listener.ActiveConnections();
        idle.push_back(net_testing::ConnectFrom(from, port));
        return FrameDriver::PumpUntil([&] { return listener.ActiveConnections() > before; }, 10000);
    };
    ASSERT_TRUE(hold("127.0.0.2"));
    ASSERT_TRUE(hold("127.0.0.3"));  // the cap is full

    // Both slots are held by idle connections when the rows run. The first row's address already
    // has its one connection, the next is merely past the cap, and the third gets through because
    // it is on the preferred list.
    const struct {
        const char* what;
        const char* from;
        std::vector<std::string> preferred;
        int status;
    } table[] = {
        {"a second from one address", "127.0.0.2", {}, 503},
        {"another address past the cap", "127.0.0.4", {}, 503},
        {"a preferred address past the cap", "127.0.0.4", {"127.0.0.4"}, 200},
        {"a preferred address that no longer is", "127.0.0.4", {"127.0.0.5"}, 503},
    };
    for (const auto& row : table) {
        listener.SetPreferredPeers(row.preferred);
        EXPECT_EQ(Status(Ask(port, row.from, kPing)), row.status) << row.what;
    }
    listener.SetPreferredPeers({"127.0.0.4"});
    // The preferred address now holds a third connection beyond the cap of two. Its next one meets
    // the limit of one per peer, which being preferred does not lift.
    ASSERT_TRUE(hold("127.0.0.4"));
    EXPECT_EQ(Status(Ask(port, "127.0.0.4", kPing)), 503) << "a preferred address is bounded too";

    for (int fd : idle) close(fd);
    // The listener notices the closed sockets in its own time, so the request is repeated until a
    // slot is free.
    EXPECT_TRUE(FrameDriver::PumpUntil([&] { return Status(Ask(port, "127.0.0.2", kPing)) == 200; }, 10000))
        << "slots come back as connections end";
}

TEST_F(HttpListenerTest, AConnectionWithoutItsHeadIsDroppedLongBeforeTheReadTime) {
    // The two limits lie far apart, 0.3 s for the head and 30 s for reading, so the elapsed time
    // tells which of them applied.
    listener.SetHeadTimeoutMs(300);
    listener.SetReadTimeoutMs(30000);
    ASSERT_TRUE(listener.Route("POST", "/echo", [](const HttpRequest& request) {
        return HttpReply{200, "text/plain", request.body, {}, false};
    }));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));

    // One byte of head and no more: closed without an answer, well before the 30 s.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(listener.Port(), "127.0.0.2", "P"), "");
    // Ask itself gives up after 10 s of silence, so a shorter time shows that the listener closed
    // the connection.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // A request whose head is in may take longer than the head time for its body.
    const int fd = net_testing::ConnectFrom("127.0.0.2", listener.Port());
    ASSERT_GE(fd, 0);
    // The head promises four bytes but only "ab" goes with it, so the listener has a complete head
    // and must go on waiting for the other two.
    const std::string head = "POST /echo HTTP/1.1\r\nContent-Length: 4\r\n\r\nab";
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    // 900 ms is three times the head limit, so a limit that kept running after the head would have
    // cut the request by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));  // past the head time on purpose
    send(fd, "cd", 2, MSG_NOSIGNAL);
    timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string reply;
    char buffer[512];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<size_t>(n));
    close(fd);
    EXPECT_EQ(Status(reply), 200) << reply;
    // The body ends the reply, so its last four bytes show both halves joined in order.
    EXPECT_EQ(reply.substr(reply.size() - 4), "abcd");
}

TEST_F(HttpListenerTest, StartRefusesBadAddressesAndABusyPortAndRestarts) {
    EXPECT_FALSE(listener.Start("not-an-address", 0));
    // A port is a 16-bit number, so 70000 is out of range and has to be refused rather than
    // wrapped to another port.
    EXPECT_FALSE(listener.Start("127.0.0.1", 70000));
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    // The refused second start leaves the running listener alone; its port is still taken when the
    // other one tries it below.
    EXPECT_FALSE(listener.Start("127.0.0.1", 0));  // already running

    HttpListener other;
    EXPECT_FALSE(other.Start("127.0.0.1", listener.Port()));  // taken
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot listen"));

    // Registered while the listener is running and still answering after the stop and restart
    // below, so routes outlive Stop.
    ASSERT_TRUE(listener.Route("GET", "/ping", [](const HttpRequest&) {
        return HttpReply{200, "text/plain", "pong", {}, false};
    }));
    listener.Stop();
    listener.Stop();  // harmless twice
    ASSERT_TRUE(listener.Start("127.0.0.1", 0));
    // Port 0 may give a different port this time, and Client reads the current one.
    auto res = Client().Get("/ping");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "pong");
}

}  // namespace
}  // namespace engine
