/*
 * Tests the match server over real loopback connections, first with routes the tests register
 * themselves and then through the HttpServer component and its bus messages. Requests leave
 * through host_wire, handlers run on the server's side, and the tests check the raw reply, the log
 * and shared counters. The server is one instance shared by the tests, so the fixture stops it
 * after each one. Routes and limits are set before the server starts. The component tests swap in
 * rules that count their calls, and step frames by hand to see when the main thread acts.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/SinglePlayerData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/wifi/WifiConfig.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/host/HttpServer.h"
#include "src/wifi/host/MyHttpServer.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/src/wifi/HostWire.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using engine::HttpReply;
using engine::HttpRequest;
using Code = WifiPvp::LogicErrorCode;
using host_wire::Connect;
using host_wire::Exchange;
using host_wire::Post;

std::string Encoded(const std::string& json) { return NetMsgHelper::EncodeBody(json, true); }

nlohmann::json Decoded(const Exchange& exchange) { return exchange.Json(); }

class MatchServerTest : public testing_support::GameTest {
protected:
    // The key is loaded before a test encodes its first body; if that fails, the fatal assertion
    // keeps the test body from running.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(NetMsgHelper::LoadKey());
    }
    // The server instance outlives the fixture, so it is stopped here, before the base class takes
    // down what it set up.
    void TearDown() override {
        server().Stop();
        GameTest::TearDown();
    }
    static MyHttpServer& server() { return MyHttpServer::Instance(); }
    // Port 0 lets the system pick a free port, so tests ask Port() for the real one after this
    // call.
    void Serve() { ASSERT_TRUE(server().Setup("127.0.0.1", 0)); }
    // Wraps the encoded text as a form field named data, the shape the handlers' bodies are
    // decoded from. Tests that need a malformed body call Post() directly instead.
    Exchange Send(const std::string& target, const std::string& json) {
        return Post(server().Port(), target, "data=" + Encoded(json));
    }
};

// Builds a reply of every kind used here, serves each from its own route and checks what arrives
// after decoding. Comparing the decoded JSON, not the C++ records, pins the wire form: which
// numbers travel as text, and which empty fields are sent as null.
TEST_F(MatchServerTest, RepliesAreEncodedPlainRecordsWithExactHeaders) {
    PlayerData state;
    state.self.score = WifiPvp::Player::NewScore();
    state.self.emojiQueue = {3, 5};
    state.otherPlayer.score = WifiPvp::Player::NewScore();
    // One shot is set in the second set only, so the check at score[1][0] shows that position and
    // values survive, while self keeps a fresh score with no shots.
    state.otherPlayer.score[1][0] = OneShotData{true, 9, 0.25f, 180};
    VxForm form;
    form.AddField("code", "200");
    // Added as a number but expected back as the text "40", since the form reply carries its
    // fields as strings.
    form.AddField("bet", int64_t{40});
    struct Case {
        const char* route;
        HttpReply reply;
        std::function<void(const nlohmann::json&)> check;
    };
    const std::vector<Case> cases = {
        {"/room/info", MyHttpServer::Response(RoomInfoWrapper::Of(Code::OK, RoomInfo{1, std::nullopt, 50})),
         [](const nlohmann::json& j) {
             EXPECT_EQ(j["code"], "200");
             EXPECT_EQ(j["success"], "true");
             EXPECT_EQ(j["data"]["player_count"], 1);
             // Both checks are needed: an absent opponent must still appear as a key, with null as
             // its value.
             EXPECT_TRUE(j["data"].contains("other_player"));
             EXPECT_TRUE(j["data"]["other_player"].is_null());
             EXPECT_EQ(j["data"]["bet"], 50);
         }},
        {"/game/upload", MyHttpServer::Response(PlayerDataWrapper::Of(Code::OK, state)),
         [](const nlohmann::json& j) {
             const nlohmann::json& self = j["data"]["self"];
             ASSERT_EQ(self["score"].size(), 4u);
             // A fresh score is four sets of two shots, and a shot not yet taken is null, not a
             // record of zeros.
             for (const auto& set : self["score"]) {
                 ASSERT_EQ(set.size(), 2u);
                 EXPECT_TRUE(set[0].is_null() && set[1].is_null());
             }
             EXPECT_EQ(self["emojiQueue"], nlohmann::json::array({3, 5}));
             EXPECT_EQ(self["lastHeartBeatTime"], -1);
             EXPECT_TRUE(self["playerData"]["head_url"].is_null());
             EXPECT_EQ(j["data"]["otherPlayer"]["score"][1][0]["result"], 9);
             EXPECT_FLOAT_EQ(j["data"]["otherPlayer"]["score"][1][0]["distance"].get<float>(), 0.25f);
         }},
        {"/room/join", MyHttpServer::Response(BareReply::Of(Code::ROOM_NOT_EXSIT)),
         [](const nlohmann::json& j) {
             // Comparing the whole object also proves that a bare reply has no data key, not even
             // a null one.
             EXPECT_EQ(j, nlohmann::json({{"code", "1001"}, {"success", "false"}}));
         }},
        {"/room/ready", MyHttpServer::Response(BareReply::Of(Code::ROOM_FULL)),
         [](const nlohmann::json& j) {
             EXPECT_EQ(j, nlohmann::json({{"code", "1002"}, {"success", "false"}}));
         }},
        {"/game/getPlayerData", MyHttpServer::Response(PlayerDataWrapper::Of(Code::NO_DATA)),
         [](const nlohmann::json& j) { EXPECT_EQ(j["success"], "true"); }},
        {"/game/emoji", MyHttpServer::ResponseForm(form),
         [](const nlohmann::json& j) {
             EXPECT_EQ(j, nlohmann::json({{"code", "200"}, {"bet", "40"}}));
         }},
        {"/game/changeBet", MyHttpServer::ResponseText("plain text"),
         [](const nlohmann::json& j) { EXPECT_TRUE(j.is_discarded()) << "not JSON, sent as it is"; }},
    };
    for (const Case& c : cases) {
        const HttpReply reply = c.reply;
        // The handler captures its own copy of the reply, because it runs later and on the
        // server's side.
        ASSERT_TRUE(MyHttpServer::AddRoute(
            c.route, [reply](const HttpRequest&, const std::string&) { return reply; }));
    }
    // The route was taken by the loop above, so a second registration must return false; the
    // request below then still gets the first handler's reply.
    EXPECT_FALSE(MyHttpServer::AddRoute("/room/info", [](const HttpRequest&, const std::string&) {
        return HttpReply();
    })) << "a path is registered once";
    Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const Exchange exchange = Send(c.route, R"({"player_index":"1"})");
        ASSERT_EQ(exchange.Status(), 200);
        EXPECT_EQ(exchange.Header("Content-Type"), "application/json; charset=utf-8");
        // The client reads until the server closes, so Body() is all that was sent, and a wrong
        // length in either direction would show here.
        EXPECT_EQ(exchange.Header("Content-Length"), std::to_string(exchange.Body().size()));
        EXPECT_EQ(exchange.response.find("Access-Control-Allow-Origin"), std::string::npos);
        c.check(Decoded(exchange));
    }
}

// Covers the requests that get no reply at all: unknown paths, bodies that cannot be read, a
// handler that throws and one that declines to answer. After each, a good request must still
// succeed, so that one failure cannot cost the server its next client.
TEST_F(MatchServerTest, UnanswerableRequestsCloseAtOnceAndTheServerServesOn) {
    // Atomic because the handler raises it away from the test's thread, which reads it between
    // requests.
    std::atomic<int> served{0};
    auto ok = [&](const HttpRequest&, const std::string&) {
        ++served;
        return MyHttpServer::Response(BareReply::Of(Code::OK));
    };
    ASSERT_TRUE(MyHttpServer::AddRoute("/room/create", ok));
    // Converting mode reads numbers from text, but "x" is no number for head, so the read fails
    // and the handler throws. The server has to catch that, log the route as failed and close
    // without a reply.
    ASSERT_TRUE(MyHttpServer::AddRoute("/room/info", [](const HttpRequest&, const std::string& body) {
        std::string error;
        if (!JsonMapper::ReadObject<SinglePlayerData>(body, JsonMapper::Mode::Converting, error))
            throw std::runtime_error(error);
        return MyHttpServer::Response(BareReply::Of(Code::OK));
    }));
    // NoReply() is a deliberate silence, so its case expects the ordinary request line in the log
    // and not an error.
    ASSERT_TRUE(MyHttpServer::AddRoute(
        "/game/emoji", [](const HttpRequest&, const std::string&) { return HttpReply::NoReply(); }));
    Serve();
    const std::string good = "data=" + Encoded(R"({"player_index":"1"})");
    struct Case {
        const char* target;
        std::string body;
        const char* logged;
    };
    // The first three targets differ from /room/create by a trailing slash, a query and a capital
    // letter, so paths have to match exactly. The next two reach a known route with a body that
    // lacks the data field or was never encoded.
    const std::vector<Case> cases = {
        {"/room/create/", good, "收到的请求地址无效: /room/create/"},
        {"/room/create?x=1", good, "收到的请求地址无效: /room/create"},
        {"/Room/create", good, "收到的请求地址无效: /Room/create"},
        {"/room/create", "nodata", "收到的数据错误:/room/create |"},
        {"/room/create", R"(data={"player_index":"1"})", "can not deCompress"},
        {"/room/info", "data=" + Encoded(R"({"head":"x"})"), "/room/info failed"},
        {"/game/emoji", good, "收到的请求地址: /game/emoji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + (" " + c.body));
        // Cleared for each case, so the expected line cannot be left over from an earlier one.
        log.Clear();
        const Exchange refused = Post(server().Port(), c.target, c.body);
        EXPECT_TRUE(refused.connected);
        // True only if the connection ended before the client's read limit, which tells a prompt
        // close from a request left hanging.
        EXPECT_TRUE(refused.closed) << "closed at once, not held";
        EXPECT_TRUE(refused.response.empty()) << refused.response;
        EXPECT_TRUE(log.Contains(c.logged));
        // Taken after the refused request, so the rise by one belongs to the good request alone.
        const int before = served;
        EXPECT_EQ(Post(server().Port(), "/room/create", good).Status(), 200) << "the next request is served";
        EXPECT_EQ(served, before + 1);
    }
}

// Shows that a form whose values are all text fills a typed player record, and that ids and names
// from it never reach the log. The words "secret" and "Mia" are planted in the form so that a leak
// is easy to search for.
TEST_F(MatchServerTest, FieldFormsFillPlayerRecordsAndLogsCarryNoBody) {
    // The handler fills the list on the server's side. The test reads it after the reply has
    // arrived, and the handler adds the player before it returns that reply.
    std::mutex mutex;
    std::vector<SinglePlayerData> players;
    ASSERT_TRUE(MyHttpServer::AddRoute("/room/join", [&](const HttpRequest&, const std::string& body) {
        std::string error;
        auto player = JsonMapper::ReadObject<SinglePlayerData>(body, JsonMapper::Mode::Converting, error);
        // Thrown instead of answered, so a failed read shows up as a missing 200 in the test
        // below.
        if (!player) throw std::runtime_error(error);
        std::lock_guard lock(mutex);
        players.push_back(*player);
        return MyHttpServer::Response(BareReply::Of(Code::OK));
    }));
    ASSERT_TRUE(MyHttpServer::AddRoute("/room/heartbeat", [](const HttpRequest&, const std::string&) {
        return MyHttpServer::Response(BattleHeartBeatWrapper::Of(Code::OK, BattleHeartBeat{2, 2, -1, 0}));
    }));
    Serve();
    const std::string form = R"({"user_id":"u-secret-7","user_name":"Mia","facebook_id":"null",)"
                             R"("device_id":"dev-secret-9","bow":"104","arrow":"203","sight":"302",)"
                             R"("head":"0","name":"Player2","player_index":"2","total_coin":"12345678901",)"
                             R"("entry_id":"3"})";
    // A further "=" ends the value.
    const Exchange joined = Post(server().Port(), "/room/join", "data=" + Encoded(form) + "=x");
    ASSERT_EQ(joined.Status(), 200);
    ASSERT_EQ(players.size(), 1u);
    // This total is above 2147483647, the largest 32-bit value, so it also proves the coin count
    // is read as 64 bits.
    EXPECT_EQ(players[0].total_coin, 12345678901LL);
    EXPECT_EQ(players[0].bow, 104);
    EXPECT_EQ(players[0].player_index, 2);
    EXPECT_EQ(players[0].entry_id, 3);
    // The quoted word stays a four-letter string; it is not turned into an empty value.
    EXPECT_EQ(players[0].facebook_id, "null");
    EXPECT_EQ(players[0].device_id, "dev-secret-9");

    // Text a form encoder wrote as %XX is read as well.
    std::string percent;
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Writes every byte as a percent sign and two hex digits, even those that need no escape: 'A'
    // is 0x41, so c >> 4 gives 4, c & 15 gives 1, and the result is "%41".
    for (unsigned char c : Encoded(form)) percent += std::string{'%', kHex[c >> 4], kHex[c & 15]};
    ASSERT_EQ(Post(server().Port(), "/room/join", "data=" + percent).Status(), 200);
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1].total_coin, 12345678901LL);

    log.Clear();
    ASSERT_EQ(Send("/room/heartbeat", R"({"user_id":"u-secret-7","player_index":"2"})").Status(), 200);
    // Heartbeats are left out of the request log, while the join that follows is logged with its
    // player index and reply status.
    EXPECT_FALSE(log.Contains("收到的请求地址: /room/heartbeat"));
    ASSERT_EQ(Send("/room/join", form).Status(), 200);
    EXPECT_TRUE(log.Contains("收到的请求地址: /room/join: index 2"));
    EXPECT_TRUE(log.Contains("Rsp:200"));
    // Checks every line since the clear, which covers a heartbeat and a join that both carried the
    // user id.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Mia"), std::string::npos) << line.text;
    }
}

// Loads the server from eight threads at once, then tests its body limit, its connection cap and
// its recovery. Each request carries its own number and expects it back, so a reply sent to the
// wrong client is counted as wrong.
TEST_F(MatchServerTest, ConcurrentRequestsGetTheirOwnRepliesWithinTheBounds) {
    ASSERT_TRUE(MyHttpServer::AddRoute("/game/emoji", [](const HttpRequest&, const std::string& body) {
        const nlohmann::json in = nlohmann::json::parse(body);
        BattleHeartBeat beat;
        beat.emoji = std::stoi(in.at("emoji").get<std::string>());
        return MyHttpServer::Response(BattleHeartBeatWrapper::Of(Code::OK, beat));
    }));
    // Small limits bring each bound within quick reach, and they are set before Serve() starts the
    // server.
    MyHttpServer::Limits limits;
    limits.maxConnections = 8;
    limits.maxBodyBytes = 4096;
    limits.readTimeoutMs = 2000;
    server().SetLimits(limits);
    Serve();
    const int port = server().Port();

    constexpr int kThreads = 8, kRequests = 200;
    std::atomic<int> next{0}, wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // The shared counter hands each id to one thread; a thread leaves when it draws 200 or
            // more, so ids 0 to 199 are each sent once, however the threads share them.
            for (int id = next++; id < kRequests; id = next++) {
                const std::string body = R"({"emoji":")" + std::to_string(id) + R"("})";
                Exchange exchange;
                // A connection past the cap is refused with 503; the client tries again, for up to 5 s on a
                // loaded machine.
                for (int attempt = 0; attempt < 500; ++attempt) {
                    exchange = Post(port, "/game/emoji", "data=" + Encoded(body));
                    if (exchange.Status() != 503) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                const nlohmann::json reply = Decoded(exchange);
                // A reply that stayed 503 through all attempts, or that is not JSON, counts as
                // wrong too. The threads only count; the assertion waits until they are joined.
                if (!reply.is_object() || reply["data"]["emoji"] != id) ++wrong;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong, 0);

    // An oversized body is refused before any handler runs.
    const Exchange big = Post(port, "/game/emoji", "data=" + std::string(5000, 'A'));
    EXPECT_EQ(big.Status(), 413);

    // Connections that send nothing fill the cap; the next one is refused, the held ones harm nothing. On a
    // loaded machine a connection of the bursts above may still be ending, so that one of the idle ones is
    // refused in its place: they are opened again until the cap holds them all.
    bool refused = false;
    for (int round = 0; round < 20 && !refused; ++round) {
        std::vector<int> idle;
        for (size_t i = 0; i < limits.maxConnections; ++i) idle.push_back(Connect("127.0.0.1", port));
        // Ten tries 25 ms apart pause for about 250 ms in all, well inside the two-second read
        // timeout, so the idle connections should still hold their places while the extra request
        // is tried.
        for (int attempt = 0; attempt < 10 && !refused; ++attempt) {
            refused = Post(port, "/game/emoji", "data=" + Encoded(R"({"emoji":"1"})")).Status() == 503;
            if (!refused) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // Closed at the end of every round, so the next round, or the recovery check below, starts
        // with these places given up.
        for (int fd : idle) close(fd);
    }
    EXPECT_TRUE(refused);
    bool servedAgain = false;
    // The server may need a moment to notice the closed connections, so this waits for up to 400
    // pauses of 25 ms, about ten seconds, before it gives up.
    for (int attempt = 0; attempt < 400 && !servedAgain; ++attempt) {
        servedAgain = Post(port, "/game/emoji", "data=" + Encoded(R"({"emoji":"7"})")).Status() == 200;
        if (!servedAgain) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_TRUE(servedAgain);

    // Only the announced address is served.
    EXPECT_FALSE(Post(port, "/game/emoji", "data=x", "127.0.0.2").connected);
}

// Parses settlement replies without a server. Plain mode is used here, where balances come as JSON
// numbers. A balance sits beside user_id in the JSON but is read into the entry's balances member,
// and the order of the list is kept.
TEST_F(MatchServerTest, TheSettlementReplyReadsEachBalanceAndRefusesBrokenLists) {
    std::string error;
    const auto reply = JsonMapper::ReadObject<ResultWapper>(
        R"({"code":"200","success":"true","data":{"list":[{"user_id":"b","current_coin":12345678901},)"
        R"({"user_id":"a","current_coin":0}]}})",
        JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(reply) << error;
    ASSERT_TRUE(reply->data);
    ASSERT_EQ(reply->data->list.size(), 2u);
    EXPECT_EQ(reply->data->list[0].balances.current_coin, 12345678901LL);
    EXPECT_EQ(reply->data->list[1].user_id, "a");
    // A balance given as a word makes the read return nothing, so a caller never gets a list with
    // a made-up amount in it.
    EXPECT_FALSE(JsonMapper::ReadObject<ResultWapper>(
        R"({"code":"200","data":{"list":[{"user_id":"a","current_coin":"lots"}]}})", JsonMapper::Mode::Plain,
        error));
}

// Rules that count their steps; a route raises the settlement flag as a request thread would.
struct CountingRules : HostRules {
    // Static, so the counts survive the rules object, which is created anew by the factory and
    // owned elsewhere; the fixture sets them back to zero for each test.
    static inline std::atomic<int> inits{0}, settlements{0}, stops{0};
    void Init() override {
        ++inits;
        MyHttpServer::AddRoute("/game/isFinished", [](const HttpRequest&, const std::string&) {
            // Raises the flag and does no settling itself; UploadWifiResult() is left to the
            // component, which picks the flag up in a later frame.
            HttpServer::checkUploadState = true;
            return MyHttpServer::Response(GameOverDataWrapper::Of(Code::OK, GameOverData{}));
        });
    }
    void UploadWifiResult() override { ++settlements; }
    void Stop() override { ++stops; }
};

// Adds an HttpServer component to the fixture above and drives it with bus messages. The rules
// factory, the port setting and the local address are in place before the component is created,
// and the setting and the address carry the same port.
class HttpServerTest : public MatchServerTest {
protected:
    void SetUp() override {
        MatchServerTest::SetUp();
        CountingRules::inits = CountingRules::settlements = CountingRules::stops = 0;
        MyHttpServer::SetRulesFactory([] { return std::make_unique<CountingRules>(); });
        port = net_testing::ClosedPort();
        engine::Settings::Instance().SetInt(WifiConfig::kHostPortSetting, port);
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(port);
        engine::GameObject::Create("HttpServer")->AddComponent<HttpServer>();
        // One frame runs before the first message, so the component is up when a test calls Bus().
        Step();
    }
    static void Bus(const char* message) { UnsafeMsgCenter::Instance().RunListener(message); }
    int port = 0;
};

TEST_F(HttpServerTest, StartAndStopFollowTheBus) {
    // Raised beforehand to show that a start clears a flag left from an earlier match.
    HttpServer::checkUploadState = true;
    Bus(MessageDefine::Msg_StartServer);
    EXPECT_FALSE(HttpServer::checkUploadState);
    ASSERT_TRUE(server().Running());
    EXPECT_EQ(server().Port(), port);
    EXPECT_EQ(Post(port, "/game/isFinished", "data=" + Encoded("{}")).Status(), 200);

    Bus(MessageDefine::Msg_StartServer);  // a start while running stops first
    // Two starts give two Init() calls but one Stop(), the one the second start made for the rules
    // of the first.
    EXPECT_EQ(CountingRules::inits, 2);
    EXPECT_EQ(CountingRules::stops, 1);
    EXPECT_EQ(Post(port, "/game/isFinished", "data=" + Encoded("{}")).Status(), 200);

    HttpServer::checkUploadState = true;
    Bus(MessageDefine::Msg_StopServer);
    EXPECT_TRUE(log.Contains("Stop server!!!!!!!!!!!!!"));
    EXPECT_FALSE(HttpServer::checkUploadState);
    EXPECT_FALSE(server().Running());
    EXPECT_EQ(CountingRules::stops, 2);
    EXPECT_FALSE(Post(port, "/game/isFinished", "data=x").connected) << "refused once stopped";
    // With the server already stopped, a further stop and an upload message must both do nothing,
    // so the counts stay at 2 and 0.
    Bus(MessageDefine::Msg_StopServer);
    Bus(MessageDefine::Msg_UploadWifiResult);
    EXPECT_EQ(CountingRules::stops, 2);
    EXPECT_EQ(CountingRules::settlements, 0) << "no rules after a stop";
}

TEST_F(HttpServerTest, ATakenPortIsLoggedAndLeavesTheServerStopped) {
    Bus(MessageDefine::Msg_StartServer);
    ASSERT_TRUE(server().Running());
    // This is the same single instance under another name. It is stopped directly, not over the
    // bus, to free the port for the blocking socket.
    MyHttpServer& other = server();
    other.Stop();
    const int blocker = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // No client connected during the first run, so no old connection lingers on the port and a
    // plain bind succeeds.
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(listen(blocker, 1), 0);
    log.Clear();
    Bus(MessageDefine::Msg_StartServer);
    EXPECT_FALSE(server().Running());
    EXPECT_TRUE(log.Contains("cannot serve on 127.0.0.1:" + std::to_string(port)));
    close(blocker);
}

// Follows the flag from the request that raises it to the frame that settles it. The time scale is
// zero throughout, so the component has to count real frame time, or a paused game would never
// settle.
TEST_F(HttpServerTest, ARaisedFlagSettlesOnceOnTheMainThreadAtAnyTimeScale) {
    Bus(MessageDefine::Msg_StartServer);
    engine::Time::SetTimeScale(0);
    ASSERT_EQ(Post(port, "/game/isFinished", "data=" + Encoded("{}")).Status(), 200);
    EXPECT_EQ(CountingRules::settlements, 0) << "never on the request thread";
    // 59 frames of 1/60 s come to about 0.983 s, just short of the check; two more make about
    // 1.017 s and pass it.
    Step(59, 1.0f / 60);
    EXPECT_EQ(CountingRules::settlements, 0);
    Step(2, 1.0f / 60);
    EXPECT_EQ(CountingRules::settlements, 1);
    EXPECT_EQ(log.Count("Upload WIFI Result!!!!!!!!!"), 1u);
    auto* component = engine::GameObject::Find("HttpServer")->GetComponent<HttpServer>();
    // After 61 frames about 0.017 s is left over once a full second is taken off. A count reset to
    // zero would fail the first check, and one never reduced would fail the second.
    EXPECT_GT(component->Count(), 0.0f) << "the count keeps its remainder";
    EXPECT_LT(component->Count(), 0.05f);
    // Two more seconds pass without a new request, so the flag must have been lowered when it was
    // handled.
    Step(120, 1.0f / 60);
    EXPECT_EQ(CountingRules::settlements, 1) << "once per raise";

    // The flag is raised again but the stop comes before the next frame, so the pending settlement
    // is dropped and the count stays at 1.
    ASSERT_EQ(Post(port, "/game/isFinished", "data=" + Encoded("{}")).Status(), 200);
    Bus(MessageDefine::Msg_StopServer);
    Step(120, 1.0f / 60);
    EXPECT_EQ(CountingRules::settlements, 1) << "none after a stop";
}

}  // namespace
}  // namespace game
