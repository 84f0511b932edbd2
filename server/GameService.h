#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "server/PlayerStore.h"
#include "server/Routes.h"
#include "server/ServerData.h"

namespace server {

// The game server's answers: one table row per path of the game's request catalogue (Routes.h). Each
// request is checked (its identity, its fields), answered and committed in one transaction; a refused or
// failed request is rolled back, so it leaves the database as it was. Not thread-safe: the caller
// serialises requests.
class GameService {
public:
    using Clock = std::function<int64_t()>;  // Unix seconds

    // `clock` defaults to the wall clock; tests pass their own.
    GameService(PlayerStore& store, const ServerData& data, ServiceOptions options = {}, Clock clock = {});

    // Knows the game's paths and the fake partner's; Paths() lists only the game's catalogue.
    bool Knows(const std::string& path) const { return routes_.count(path) > 0; }
    std::vector<std::string> Paths() const;

    // The reply text ({"code", "success"[, "data"]}) of one known path with its decoded body.
    std::string Answer(const std::string& path, const nlohmann::json& body);

    // A refusal reply: {"code": code, "success": "false"} and no data.
    static std::string RefusalText(const std::string& code);

private:
    PlayerStore& store_;
    const ServerData& data_;
    ServiceOptions options_;
    Clock clock_;
    std::mt19937 random_;
    void AddRoute(const Route& route);

    std::map<std::string, Route> routes_;
    std::set<std::string> partnerPaths_;
};

}  // namespace server
