#include "server/GameService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace server {

namespace {

using nlohmann::json;

std::vector<Route> AllRoutes() {
    std::vector<Route> all;
    for (auto rows : {SessionRoutes, ProfileRoutes, ShopRoutes, BoxRoutes, RewardRoutes, MailRoutes,
                      LevelRoutes, MatchRoutes}) {
        for (const Route& route : rows()) all.push_back(route);
    }
    return all;
}

// The player a request names, when its "connection_id" is the one the last login handed out. The game
// sends the requests its login reply starts before it takes the new id, so for loginGraceSeconds after a
// login the id before it (none after a first login) is taken too.
Player CheckedPlayer(GameCall& call) {
    const std::string userId = call.OptionalText("user_id");
    const std::string connection = call.OptionalText("connection_id");
    if (userId.empty()) call.Refuse(result::kLoginGone, "no \"user_id\": not logged in");
    std::optional<Player> player = call.Store().FindByUserId(userId);
    if (!player) call.Refuse(result::kLoginGone, "no player " + userId);
    const bool current = !connection.empty() && connection == player->connectionId;
    const bool justReplaced = connection == player->previousConnectionId &&
                              call.Now() - player->loginAt <= call.Data().Settings().loginGraceSeconds;
    if (!current && !justReplaced) {
        call.Refuse(result::kLoginGone, "player " + userId + " sent the connection id of another login");
    }
    return std::move(*player);
}

}  // namespace

GameService::GameService(PlayerStore& store, const ServerData& data, ServiceOptions options, Clock clock)
    : store_(store),
      data_(data),
      options_(options),
      clock_(std::move(clock)),
      random_(std::random_device{}()) {
    if (!clock_) clock_ = [] { return engine::WallClock::NowUnixMs() / 1000; };
    for (const Route& route : AllRoutes()) AddRoute(route);
    for (const Route& route : PartnerRoutes()) {
        AddRoute(route);
        partnerPaths_.insert(route.path);
    }
}

void GameService::AddRoute(const Route& route) {
    if (!routes_.emplace(route.path, route).second) {
        throw std::logic_error(std::string("two rows for the path ") + route.path);
    }
}

std::vector<std::string> GameService::Paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, route] : routes_)
        if (!partnerPaths_.count(path)) paths.push_back(path);
    return paths;
}

std::string GameService::RefusalText(const std::string& code) {
    return json{{"code", code}, {"success", "false"}}.dump();
}

std::string GameService::Answer(const std::string& path, const json& body) {
    auto it = routes_.find(path);
    if (it == routes_.end()) throw std::logic_error("no row for the path " + path);
    const Route& route = it->second;
    if (!body.is_object()) {
        engine::Log::Warning("Game server: refused " + path + " (code " + result::kBadUpload +
                             "): the body is not a JSON object");
        return RefusalText(result::kBadUpload);
    }
    try {
        SqliteTransaction transaction(store_.Database());
        GameCall call(path, body, store_, data_, options_, clock_(), random_);
        if (route.access == Access::Player) call.SetPlayer(CheckedPlayer(call));
        json data = route.handler(call);
        if (call.HasPlayer()) store_.Save(call.Me());
        transaction.Commit();
        engine::Log::Info("Game server: " + path + " answered");  // the request log a reader follows play by
        json reply = {{"code", result::kOk}, {"success", "true"}};
        if (!data.is_null()) reply["data"] = std::move(data);
        return reply.dump();
    } catch (const Refusal& refusal) {
        engine::Log::Warning("Game server: refused (code " + refusal.Code() + ") " + refusal.what());
        return RefusalText(refusal.Code());
    } catch (const SqliteError& error) {
        engine::Log::Error("Game server: " + path + ": the database failed (" + error.what() +
                           "); the request was rolled back");
        return RefusalText(result::kBadUpload);
    } catch (const std::exception& error) {
        engine::Log::Error("Game server: " + path + ": " + error.what() + "; the request was rolled back");
        return RefusalText(result::kBadUpload);
    }
}

}  // namespace server
