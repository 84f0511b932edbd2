#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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
// failed request is rolled back, so it leaves the database as it was. The player is written back only when
// the request changed him. Not thread-safe: one service per database connection, used by one request at a
// time; services on connections to one file share a writers' lock (ShareWriters).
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

    // With other services on connections to the same file: a request first runs as a read beside the
    // others; one that writes runs again (and its path from then on at once) under `writers`, one writer at
    // a time. Without it every request runs as a writer.
    void ShareWriters(std::mutex& writers) { writers_ = &writers; }

private:
    enum class Pass { Read, Write };
    std::string AnswerOnce(const Route& route, const std::string& path, const nlohmann::json& body,
                           Pass pass);

    PlayerStore& store_;
    const ServerData& data_;
    ServiceOptions options_;
    Clock clock_;
    std::mt19937 random_;
    void AddRoute(const Route& route);

    std::map<std::string, Route> routes_;
    std::set<std::string> partnerPaths_;
    std::mutex* writers_ = nullptr;
    std::set<std::string> writingPaths_;  // paths that wrote when answered as reads
};

}  // namespace server
