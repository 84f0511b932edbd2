// libFuzzer target: the Wi-Fi host's route bodies, as a series of requests from the two phones and a
// stranger against one match (the input may open it with a room made and both phones ready). Each request
// is a route, a sender, seconds passed on the host clock and a decoded body. Whatever the bodies say (numbers
// out of any range included), no request crashes the host; a body the route cannot read is refused before
// it changes anything; every reply carries a known code, "success" matching it; and the match stays one the
// rules can reach: its position within the sets, every shot within the rings, set points that sets can
// give, and an end mark only with both players over.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpListener.h"
#include "fuzz/FuzzSupport.h"
#include "src/net/HttpNetWork.h"
#include "src/wifi/host/GameController.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"

namespace {

using fuzz::Check;
using game::WifiPvp::GameController;
using game::WifiPvp::ServerHandler;
using nlohmann::json;

constexpr const char* kRoutes[] = {"/room/create", "/room/join",      "/room/info",
                                   "/room/quit",   "/room/ready",     "/room/heartbeat",
                                   "/game/ready",  "/game/upload",    "/game/getPlayerData",
                                   "/game/emoji",  "/game/changeBet", "/game/isFinished"};
constexpr size_t kRouteCount = sizeof kRoutes / sizeof kRoutes[0];
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kSenders[] = {kHost, "192.168.1.7", "10.0.0.9"};  // the host, the guest, a stranger

const std::set<std::string> kCodes = {"200", "201", "1001", "1002", "1003", "1004", "1006"};

void CheckReply(const json& reply, const std::string& route) {
    Check(reply.is_object(), "a reply is a JSON object");
    const auto code = reply.find("code");
    Check(code != reply.end() && code->is_string() && kCodes.count(code->get<std::string>()) == 1,
          "a reply carries a code the host sends");
    const std::string c = code->get<std::string>();
    const auto success = reply.find("success");
    Check(success != reply.end() && *success == ((c == "200" || c == "201") ? "true" : "false"),
          "a reply's success matches its code");
    if (c == "1001" || c == "1002") Check(!reply.contains("data"), "a bare refusal carries no data");
    if (c == "1003" || c == "1004" || c == "1006" || c == "201")
        Check(route == "/game/upload" || route == "/game/getPlayerData", "shot codes answer the shot routes");
}

void CheckMatch(const GameController::Snapshot& s) {
    Check(s.playerCount >= 0 && s.playerCount <= 2, "a room holds 0 to 2 players");
    Check(s.currentRound >= 1 && s.currentRound <= GameController::RoundNo,
          "the position is within the sets");
    Check(s.currentShoot >= 1 && s.currentShoot <= GameController::ShootNo, "the shot is within its set");
    Check(s.winner >= 0 && s.winner <= 2 && s.loser >= 0 && s.loser <= 2, "the end marks name players");
    Check(s.loser == 0 || s.loser == 3 - s.winner, "the loser is the other of the winner");
    Check(s.bet >= 0, "the stake is never negative");
    for (const auto& player : s.players) {
        Check(player.bigScore >= 0 && player.bigScore <= GameController::RoundNo, "set points sets can give");
        Check(player.isGameOver == (s.winner != 0), "both players are over exactly when the match has ended");
        for (const auto& set : player.score)
            for (const auto& shot : set)
                if (shot)
                    Check(shot->result >= -1 && shot->result <= 11 && std::isfinite(shot->distance),
                          "every stored shot is within the rings");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int64_t now = 1000;
    GameController::Options options;
    options.clock = [&now] { return now; };
    options.drawRounds = [](int) {
        return std::optional<std::vector<game::OneRoundState>>({{18, 1}, {20, -2}, {22, 0}, {25, 3}});
    };
    options.drawTarget = [](int) {
        return std::optional<game::TargetData>(game::TargetData{"Target_Basic", 1});
    };
    options.hostAddress = kHost;
    game::HttpNetWork::isLogin = (data[0] & 2) != 0;
    ServerHandler rules(options);
    rules.Init();

    GameController& controller = *rules.Controller();
    // The room made and both phones ready: the bodies then reach the match's rules.
    if (data[0] & 1) {
        game::SinglePlayerData player;
        player.user_id = "u1";
        player.bet = 100;
        player.entry_id = 2;
        controller.CreateRoom(player, kHost);
        player.user_id = "u2";
        controller.JoinRoom(player, kSenders[1]);
        for (int i : {1, 2}) controller.RoomReady(i, kSenders[i - 1]);
        for (int i : {1, 2}) controller.GameReady(i, kSenders[i - 1]);
    }
    // Nothing but the requests changes the match: the state after one is the state before the next.
    GameController::Snapshot before = controller.Read();
    auto send = [&](const std::string& route, const std::string& from, const std::string& body) {
        engine::HttpRequest request;
        request.method = "POST";
        request.path = route;
        request.body = body;
        request.remoteAddress = from;
        GameController::Reply reply;
        bool refused = false;
        try {
            reply = rules.Route(route, request, body);
        } catch (const std::exception&) {  // a handler failure, as the server logs it: no reply
            refused = true;
        }
        GameController::Snapshot after = controller.Read();
        if (refused) {
            Check(after.playerCount == before.playerCount && after.currentRound == before.currentRound &&
                      after.currentShoot == before.currentShoot && after.bet == before.bet &&
                      after.winner == before.winner && after.players[0].score == before.players[0].score &&
                      after.players[1].score == before.players[1].score,
                  "a refused body changes nothing");
        }
        if (reply) CheckReply(*reply, route);
        CheckMatch(after);
        before = std::move(after);
    };
    // Each request: route, sender, seconds passed, body length (2 bytes), body.
    size_t at = 1;
    while (at + 5 <= size) {
        const std::string route = kRoutes[data[at] % kRouteCount];
        const std::string from = kSenders[data[at + 1] % 3];
        now += data[at + 2] % 40;
        const size_t length =
            std::min<size_t>(static_cast<size_t>(data[at + 3] << 8 | data[at + 4]), size - at - 5);
        send(route, from, std::string(fuzz::Text(data + at + 5, length)));
        at += 5 + length;
    }
    game::MyHttpServer::Instance().Stop();
    return 0;
}
