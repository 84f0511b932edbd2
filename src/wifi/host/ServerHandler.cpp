/*
 * Supplies the rules behind the match routes: each decoded body is turned into typed arguments and
 * passed, with the sender's address, to one GameController. Init creates the controller and
 * registers the paths with MyHttpServer, whose handlers come back through Route to the matching
 * method. Input that cannot be used is thrown as std::invalid_argument, and both that and an empty
 * Reply end as a request without an answer.
 */
#include "src/wifi/host/ServerHandler.h"

#include <charconv>
#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"

namespace game::WifiPvp {

namespace {

// Parsing runs with exceptions off, so broken JSON and valid JSON of another kind, such as an
// array, end in the same throw.
nlohmann::json Object(const std::string& body) {
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (!parsed.is_object()) throw std::invalid_argument("the body is not a JSON object");
    return parsed;
}

// A field-form number: decimal text (or a JSON whole number) that fits 32 bits.
int Int32(const nlohmann::json& body, const char* key) {
    auto it = body.find(key);
    // A whole number outside the range, such as 3000000000, falls through to the throw at the end
    // instead of being cut to 32 bits.
    if (it != body.end() && it->is_number_integer()) {
        const long long value = it->get<long long>();
        if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int>(value);
    }
    if (it != body.end() && it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int value = 0;
        // The whole text must be used up: "12" gives 12, while "12a" stops after two characters
        // and is refused. from_chars also takes no leading space or plus sign, and reports an
        // overflow as an error.
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    throw std::invalid_argument(std::string("\"") + key + "\" is not a 32-bit number");
}

template <class R>
R ReadRecord(const std::string& body) {
    // The mapper's error text travels in the exception, so it reaches the log line that Dispatch
    // writes.
    std::string error;
    std::optional<R> record = JsonMapper::ReadObject<R>(body, JsonMapper::Mode::Converting, error);
    if (!record) throw std::invalid_argument(error);
    return std::move(*record);
}

// Another phone's shot is taken only within what a shot can be.
OneRoundShotDataPvP ReadShot(const std::string& body, bool upload) {
    // With `upload` false the form only has to read as a record: the shot may be absent and its
    // values are not checked.
    OneRoundShotDataPvP shot = ReadRecord<OneRoundShotDataPvP>(body);
    if (!upload) return shot;
    if (!shot.shootData) throw std::invalid_argument("an upload without its shot");
    const OneShotData& s = *shot.shootData;
    // Results from -1 to 11 pass, both ends included, so 12 is refused. The isfinite tests stop
    // NaN and infinity; the message names the result even when the distance or angle was the
    // cause.
    if (s.result < -1 || s.result > 11 || !std::isfinite(s.distance) || !std::isfinite(s.angle)) {
        throw std::invalid_argument("a shot out of range: result " + std::to_string(s.result));
    }
    return shot;
}

}  // namespace

ServerHandler::ServerHandler(GameController::Options options) : options_(std::move(options)) {
    // Options the caller has set are kept; only empty ones get a default.
    if (!options_.clock) options_.clock = [] { return engine::WallClock::NowUnixSeconds(); };
    // Drawn under the match lock on request threads: from a generator of this server start's own.
    auto generator = std::make_shared<std::mt19937>(engine::Random::Generator()());
    // Both default draws share the one generator through the shared pointer, which keeps it alive
    // in copies of the options. std::mt19937 has no locking of its own, so the draws must not run
    // at the same time.
    if (!options_.drawRounds) {
        options_.drawRounds = [generator](int entry) {
            return GameData::GetInstance().GetWifiEntryRoundsData(entry, *generator);
        };
    }
    if (!options_.drawTarget) {
        options_.drawTarget = [generator](int entry) {
            return GameData::GetInstance().GetWifiEntryTargetData(entry, *generator);
        };
    }
}

void ServerHandler::Init() {
    // Paths are matched exactly, including case, as in "/game/getPlayerData". A new route needs
    // its row here and a method of the same signature.
    static constexpr std::pair<const char*, RouteFn> kRoutes[] = {
        {"/room/create", &ServerHandler::CreateRoom},
        {"/room/join", &ServerHandler::JoinRoom},
        {"/room/info", &ServerHandler::RoomInfo},
        {"/room/quit", &ServerHandler::QuitRoom},
        {"/room/ready", &ServerHandler::RoomReady},
        {"/room/heartbeat", &ServerHandler::HeartBeat},
        {"/game/ready", &ServerHandler::GameReady},
        {"/game/upload", &ServerHandler::UploadScore},
        {"/game/getPlayerData", &ServerHandler::GetPlayerData},
        {"/game/emoji", &ServerHandler::Emoji},
        {"/game/changeBet", &ServerHandler::ChangeBet},
        {"/game/isFinished", &ServerHandler::CheckFinish},
    };
    // Setup stores its address before it calls Init, so the value is ready here; an address given
    // in the options stays.
    if (options_.hostAddress.empty()) options_.hostAddress = MyHttpServer::Instance().Address();
    // Comes before the routes are added, since Route throws while there is no controller. Each
    // Init starts a new match state.
    gameController = std::make_unique<GameController>(options_);
    // emplace would keep entries of an earlier Init, so the table is emptied first.
    routes_.clear();
    for (const auto& row : kRoutes) {
        const std::string path = row.first;
        routes_.emplace(path, row.second);
        // The handler captures `this`, so this object must live until MyHttpServer::Stop has ended
        // the running requests and cleared the table.
        MyHttpServer::AddRoute(
            path, [this, path](const engine::HttpRequest& request, const std::string& body) {
                Reply reply = Route(path, request, body);
                return reply ? MyHttpServer::Response(*reply) : engine::HttpReply::NoReply();
            });
    }
}

ServerHandler::Reply ServerHandler::Route(const std::string& path, const engine::HttpRequest& request,
                                          const std::string& body) {
    // The table is read without a lock, which relies on it being filled in Init, before the
    // listener opens, and left alone while requests run.
    const auto it = routes_.find(path);
    if (it == routes_.end() || !gameController) throw std::invalid_argument("no route " + path);
    return (this->*(it->second))(request, body);
}

void ServerHandler::UploadWifiResult() {
    // Before Init there is no controller, and a settlement does nothing.
    if (gameController) gameController->DoUploadResult();
}

void ServerHandler::Stop() {
    // The controller is stopped but kept; it goes with this object or at the next Init.
    if (gameController) gameController->Stop();
}

ServerHandler::Reply ServerHandler::CreateRoom(const engine::HttpRequest& request, const std::string& body) {
    // The address comes from the connection and not from the body, so a form cannot choose it.
    return gameController->CreateRoom(ReadRecord<SinglePlayerData>(body), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::JoinRoom(const engine::HttpRequest& request, const std::string& body) {
    // Only a reply with code "200" changes whose requests are served first; a refusal such as
    // "1002" leaves the present guest's place alone. The comparison is between texts because the
    // envelope carries the code as text.
    Reply reply = gameController->JoinRoom(ReadRecord<SinglePlayerData>(body), request.remoteAddress);
    // The guest's slot is pinned to this address now: his requests are served first.
    if (reply && reply->value("code", "") == std::to_string(static_cast<int>(LogicErrorCode::OK)))
        MyHttpServer::Instance().SetGuestAddress(request.remoteAddress);
    return reply;
}

ServerHandler::Reply ServerHandler::RoomInfo(const engine::HttpRequest& request, const std::string& body) {
    // A missing or unreadable index throws in Int32, before the controller is called; the other
    // index-only routes work the same way.
    return gameController->RoomInfo(Int32(Object(body), "player_index"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::QuitRoom(const engine::HttpRequest& request, const std::string& body) {
    return gameController->QuitRoom(Int32(Object(body), "player_index"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::RoomReady(const engine::HttpRequest& request, const std::string& body) {
    // This route reads a whole player record, unlike the other index routes, and uses nothing but
    // its index.
    return gameController->RoomReady(ReadRecord<SinglePlayerData>(body).player_index, request.remoteAddress);
}

ServerHandler::Reply ServerHandler::HeartBeat(const engine::HttpRequest& request, const std::string& body) {
    return gameController->HeartBeat(Int32(Object(body), "player_index"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::GameReady(const engine::HttpRequest& request, const std::string& body) {
    return gameController->GameReady(Int32(Object(body), "player_index"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::UploadScore(const engine::HttpRequest& request, const std::string& body) {
    // The flag true makes the shot compulsory and range-checked before it reaches the controller.
    return gameController->UploadScore(ReadShot(body, true), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::GetPlayerData(const engine::HttpRequest& request,
                                                  const std::string& body) {
    // This form asks for data, so it may come without a shot.
    return gameController->GetPlayerData(ReadShot(body, false), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::Emoji(const engine::HttpRequest& request, const std::string& body) {
    // Parsed once for both fields; if either is missing, nothing is passed on.
    const nlohmann::json form = Object(body);
    return gameController->Emoji(Int32(form, "player_index"), Int32(form, "emoji"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::ChangeBet(const engine::HttpRequest& request, const std::string& body) {
    const nlohmann::json form = Object(body);
    // The bet is read as 32 bits, although the reply records hold it in 64.
    return gameController->ChangeBet(Int32(form, "player_index"), Int32(form, "bet"), request.remoteAddress);
}

ServerHandler::Reply ServerHandler::CheckFinish(const engine::HttpRequest& request, const std::string& body) {
    return gameController->CheckFinish(Int32(Object(body), "player_index"), request.remoteAddress);
}

}  // namespace game::WifiPvp
