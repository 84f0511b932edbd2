/*
 * Answers one decoded request by finding its route, checking the player, running the handler and
 * committing, all inside one transaction. Answer chooses the pass: with a shared writers' lock a
 * request is first tried as a read, and repeated under the lock if it attempts a write. AnswerOnce
 * carries out one pass and turns refusals and failures into reply texts. The constructor builds
 * the route table, which stays fixed afterwards.
 */
#include "server/GameService.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace server {

namespace {

using nlohmann::json;

// The partner's routes are left out here, because the constructor adds them separately to keep
// them out of Paths().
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
// login the id handed out before it is taken too. An absent, "null" or empty id is never a login's: a
// first login has no id before it.
Player CheckedPlayer(GameCall& call) {
    const std::string userId = call.OptionalText("user_id");
    const std::string connection = call.OptionalText("connection_id");
    if (userId.empty()) call.Refuse(result::kLoginGone, "no \"user_id\": not logged in");
    std::optional<Player> player = call.Store().FindByUserId(userId);
    if (!player) call.Refuse(result::kLoginGone, "no player " + userId);
    if (connection.empty()) call.Refuse(result::kLoginGone, "player " + userId + " sent no connection id");
    // With a grace of 30 seconds and a login at 1000, the replaced id is taken up to and including
    // 1030 and refused from 1031 on.
    const bool current = connection == player->connectionId;
    const bool justReplaced = !player->previousConnectionId.empty() &&
                              connection == player->previousConnectionId &&
                              call.Now() - player->loginAt <= call.Data().Settings().loginGraceSeconds;
    if (!current && !justReplaced) {
        call.Refuse(result::kLoginGone, "player " + userId + " sent the connection id of another login");
    }
    return std::move(*player);
}

}  // namespace

// Each service has its own generator, so with a fixed seed services on different lanes start the
// same sequence.
GameService::GameService(PlayerStore& store, const ServerData& data, ServiceOptions options, Clock clock)
    : store_(store),
      data_(data),
      options_(options),
      clock_(std::move(clock)),
      random_(options.seed ? *options.seed : std::random_device{}()) {
    if (!clock_) clock_ = [] { return engine::WallClock::NowUnixMs() / 1000; };
    for (const Route& route : AllRoutes()) AddRoute(route);
    for (const Route& route : PartnerRoutes()) {
        AddRoute(route);
        partnerPaths_.insert(route.path);
    }
}

void GameService::AddRoute(const Route& route) {
    // emplace keeps the first row and reports the second, so a path listed twice stops the service
    // from being constructed instead of hiding a handler.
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

// An unknown path throws instead of giving a refusal, so callers ask Knows first.
std::string GameService::Answer(const std::string& path, const json& body) {
    auto it = routes_.find(path);
    if (it == routes_.end()) throw std::logic_error("no row for the path " + path);
    const Route& route = it->second;
    if (!body.is_object()) {
        engine::Log::Warning("Game server: refused " + path + " (code " + result::kBadUpload +
                             "): the body is not a JSON object");
        return RefusalText(result::kBadUpload);
    }
    if (!writers_) return AnswerOnce(route, path, body, Pass::Write);
    // The set belongs to this service, so each lane learns for itself which paths write. The first
    // writing request of a path runs its handler twice: the database work of the first run is
    // undone, but numbers drawn from random_ stay used.
    if (!writingPaths_.count(path)) {
        try {
            return AnswerOnce(route, path, body, Pass::Read);
        } catch (const SqliteWriteRefused&) {
            writingPaths_.insert(path);  // rolled back; from now on straight to the writers' lock
        }
    }
    // Held until AnswerOnce returns, so the whole transaction with its commit falls under the
    // lock.
    std::lock_guard lock(*writers_);
    return AnswerOnce(route, path, body, Pass::Write);
}

std::string GameService::AnswerOnce(const Route& route, const std::string& path, const json& body,
                                    Pass pass) {
    SqliteDatabase& db = store_.Database();
    // Set anew for each pass, as the connection is reused. The guard below lifts the ban on every
    // exit, after the transaction inside the try block has ended.
    db.RefuseWrites(pass == Pass::Read);
    struct WritesAllowedAfter {
        SqliteDatabase& db;
        ~WritesAllowedAfter() { db.RefuseWrites(false); }
    } allowed{db};
    // SqliteWriteRefused has to pass these handlers to reach Answer's retry, so it must match none
    // of the types caught here, std::exception included.
    try {
        SqliteTransaction transaction(
            db, pass == Pass::Read ? SqliteTransaction::Kind::Read : SqliteTransaction::Kind::Write);
        GameCall call(path, body, store_, data_, options_, clock_(), random_);
        // Loaded before the handler runs, so a player route can rely on Me(), and inside the
        // transaction, so the check and the changes see the same data.
        if (route.access == Access::Player) call.LoadPlayer(CheckedPlayer(call));
        json data = route.handler(call);
        // A player put in by SetPlayer has no stored copy; an empty optional differs from every
        // player, so he is saved in any case.
        if (call.HasPlayer() && call.Me() != call.Stored()) store_.Save(call.Me(), call.Stored());
        transaction.Commit();
        engine::Log::Info("Game server: " + path + " answered");  // the request log a reader follows play by
        json reply = {{"code", result::kOk}, {"success", "true"}};
        // A handler returning null, as ReadMail does, gets a reply without a "data" member.
        if (!data.is_null()) reply["data"] = std::move(data);
        return reply.dump();
    } catch (const Refusal& refusal) {
        // Refusal is itself a std::exception, so it must be caught ahead of the general handler or
        // its code would be lost.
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
