#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "src/wifi/host/GameController.h"
#include "src/wifi/host/MyHttpServer.h"

namespace game::WifiPvp {

// The match rules of one server start: registers the twelve routes, reads each request's body and hands it
// to the GameController, whose reply it encodes after the match lock is released. A body that does not read
// or names no player 1 or 2 is a handler failure: no reply. Init, UploadWifiResult and Stop run on the main
// thread; the route handlers on request threads.
class ServerHandler : public HostRules {
public:
    // Empty members of `options` take the game's own: the wall clock, the arena draws of GameData from a
    // generator of this handler's own, and the address the server listens on.
    explicit ServerHandler(GameController::Options options = {});

    void Init() override;
    void UploadWifiResult() override;
    void Stop() override;

    GameController* Controller() { return gameController.get(); }

    using Reply = GameController::Reply;
    // The work of the route `path` (one of the twelve, after Init) on a decoded body: the reply, or nullopt
    // for none. Throws std::invalid_argument for a body the route cannot read (a handler failure: no reply).
    // Request threads; the controller takes the match lock.
    Reply Route(const std::string& path, const engine::HttpRequest& request, const std::string& body);

private:
    using RouteFn = Reply (ServerHandler::*)(const engine::HttpRequest&, const std::string& body);

    Reply CreateRoom(const engine::HttpRequest& request, const std::string& body);
    Reply JoinRoom(const engine::HttpRequest& request, const std::string& body);
    Reply RoomInfo(const engine::HttpRequest& request, const std::string& body);
    Reply QuitRoom(const engine::HttpRequest& request, const std::string& body);
    Reply RoomReady(const engine::HttpRequest& request, const std::string& body);
    Reply HeartBeat(const engine::HttpRequest& request, const std::string& body);
    Reply GameReady(const engine::HttpRequest& request, const std::string& body);
    Reply UploadScore(const engine::HttpRequest& request, const std::string& body);
    Reply GetPlayerData(const engine::HttpRequest& request, const std::string& body);
    Reply Emoji(const engine::HttpRequest& request, const std::string& body);
    Reply ChangeBet(const engine::HttpRequest& request, const std::string& body);
    Reply CheckFinish(const engine::HttpRequest& request, const std::string& body);

    GameController::Options options_;
    std::unique_ptr<GameController> gameController;
    std::map<std::string, RouteFn> routes_;
};

}  // namespace game::WifiPvp
