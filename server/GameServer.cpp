/*
 * Takes the game's HTTP requests and turns them into encoded replies. Start opens the database
 * connections, pairs each with a service as a lane, registers the routes and then listens. A POST
 * runs through Handle, which looks up the path, has ReadBody check the body, lets Answer borrow a
 * lane for the service call and encodes the result. Listener threads meet at the list of free
 * lanes, guarded by laneMutex_, and a thread that finds none waits until another gives one back.
 */
#include "server/GameServer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "src/net/NetMsgHelper.h"

namespace server {

std::unique_ptr<GameServer> GameServer::Start(const ServerData& data, const Options& options,
                                              std::string& error) {
    std::vector<std::unique_ptr<PlayerStore>> stores;
    try {
        stores.push_back(PlayerStore::Open(options.database));
        // The first store opens the database and the others join it: a file gets one Open and
        // seven Join calls, an in-memory database stays at its single Open.
        const size_t lanes = options.database == SqliteDatabase::kMemory ? 1 : kFileLanes;
        while (stores.size() < lanes) stores.push_back(PlayerStore::Join(options.database));
    } catch (const StoreRefused& refused) {
        error = refused.what();
        return nullptr;
    } catch (const SqliteError& failed) {
        error = std::string("The database ") + options.database + " cannot be prepared: " + failed.what();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the server owns
    // the stores, and an early return closes them with it.
    std::unique_ptr<GameServer> server(new GameServer(data, std::move(stores), options));
    engine::HttpListener& listener = server->listener_;
    // The limits are set before listener.Start, so they already hold for the first connection.
    listener.SetMaxBodyBytes(data.Settings().maxRequestBytes);
    listener.SetReadTimeoutMs(data.Settings().readTimeoutMs);
    listener.SetHeadTimeoutMs(data.Settings().headTimeoutMs);
    listener.SetMaxConnectionsPerPeer(data.Settings().maxConnectionsPerPeer);
    // The handler keeps a plain pointer to the server. That works because the listener is a member
    // of the same server, declared last and therefore destroyed before the lanes its handler uses.
    GameServer* self = server.get();
    listener.Route("GET", kStatusPath, [](const engine::HttpRequest&) {
        engine::HttpReply reply;
        reply.body = kStatusText;
        return reply;
    });
    listener.Route("GET", kAddressPath, [](const engine::HttpRequest& request) {
        engine::HttpReply reply;
        reply.contentType = "application/json; charset=utf-8";
        reply.body = nlohmann::json{{"status", 1},
                                    {"data",
                                     {{"country", kAddressCountry},
                                      {"timezone", "UTC"},
                                      {"ip", request.remoteAddress}}}}
                         .dump();
        return reply;
    });
    // Takes a POST to whatever path; Handle decides whether the path is known, so new table rows
    // need no route here.
    listener.RoutePrefix("POST", "/",
                         [self](const engine::HttpRequest& request) { return self->Handle(request); });
    if (!listener.Start(options.host, options.port)) {
        error = "Cannot listen on " + options.host + ":" + std::to_string(options.port) +
                " (is another server using the port? pick another with --port)";
        return nullptr;
    }
    return server;
}

GameServer::GameServer(const ServerData& data, std::vector<std::unique_ptr<PlayerStore>> stores,
                       const Options& options)
    : data_(data), options_(options) {
    for (std::unique_ptr<PlayerStore>& store : stores) {
        // The service refers to the store object itself, not to the unique_ptr, so moving the
        // pointer into the lane below leaves that reference valid.
        auto service = std::make_unique<GameService>(*store, data, options.service);
        // Moved-from pointers stay in the vector, so its size holds steady through the loop. A
        // single lane gets no writers' lock, and its service then runs each request as a write.
        if (stores.size() > 1) service->ShareWriters(writers_);
        lanes_.push_back({std::move(store), std::move(service)});
    }
    // Pointers are taken only once lanes_ is full: a later push_back could move the lanes and
    // leave these dangling.
    for (Lane& lane : lanes_) freeLanes_.push_back(&lane);
}

std::string GameServer::Answer(const std::string& path, const nlohmann::json& body) {
    Lane* lane = nullptr;
    {
        std::unique_lock lock(laneMutex_);
        // The condition is tested under the lock, so a wake-up without a free lane goes back to
        // waiting. With eight lanes busy, a ninth request waits here.
        laneFreed_.wait(lock, [this] { return !freeLanes_.empty(); });
        lane = freeLanes_.back();
        freeLanes_.pop_back();
    }
    // Returns the lane on every way out, a thrown exception included; otherwise the lane would be
    // lost and requests could end up waiting forever. The reply is built before this destructor
    // runs.
    struct Release {
        GameServer& server;
        Lane* lane;
        ~Release() {
            {
                std::lock_guard lock(server.laneMutex_);
                server.freeLanes_.push_back(lane);
            }
            // Notified after the lock is released, so the woken thread does not run straight into
            // it.
            server.laneFreed_.notify_one();
        }
    } release{*this, lane};
    return lane->service->Answer(path, body);
}

// Stops the listener while the lanes still exist, as its handler works on them.
GameServer::~GameServer() { Stop(); }

void GameServer::Stop() { listener_.Stop(); }

std::string GameServer::BaseAddress() const {
    // Uses the listener's port, because options_.port is 0 when a free one was asked for.
    return "http://" + options_.host + ":" + std::to_string(Port()) + "/";
}

engine::HttpReply GameServer::Encoded(const std::string& json) const {
    engine::HttpReply reply;
    reply.body = game::NetMsgHelper::EncodeBody(json, true);
    return reply;
}

// The refusal travels as a normal encoded reply, so the game reads the code in the body; the
// reason goes only to the log.
engine::HttpReply GameServer::Refuse(const std::string& path, const std::string& why) {
    engine::Log::Warning("Game server: refused " + path + " (code " + result::kBadUpload + "): " + why);
    return Encoded(GameService::RefusalText(result::kBadUpload));
}

engine::HttpReply GameServer::Handle(const engine::HttpRequest& request) {
    // Table paths have no leading slash: "/email/info" becomes "email/info", and a bare "/"
    // becomes the empty path.
    const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
    // Any lane can be asked without borrowing it, since the services hold the same table and do
    // not change it after construction.
    if (!lanes_.front().service->Knows(path)) {
        engine::Log::Warning("Game server: no request \"" + path + "\" in the catalogue; answered 404");
        engine::HttpReply reply;
        reply.status = 404;
        reply.body = "no such request: " + path;
        return reply;
    }
    std::string why;
    const std::optional<nlohmann::json> body = ReadBody(request.body, data_.Settings().maxBodyBytes, why);
    if (!body) return Refuse(path, why);
    return Encoded(Answer(path, *body));
}

std::optional<nlohmann::json> GameServer::ReadBody(std::string_view formBody, size_t maxBodyBytes,
                                                   std::string& why) {
    const std::optional<engine::Url::Fields> form = engine::Url::DecodeForm(formBody);
    if (!form) {
        why = "the body is not a form";
        return std::nullopt;
    }
    // Points into `form`, which outlives it here. The loop does not stop at a match, so the last
    // entry with the name counts.
    const std::string* wire = nullptr;
    for (const auto& [name, value] : *form)
        if (name == kFormField) wire = &value;
    if (!wire) {
        why = std::string("the form has no field \"") + kFormField + "\"";
        return std::nullopt;
    }
    std::string codec;
    std::optional<std::string> body = game::NetMsgHelper::DecodeBody(*wire, true, &codec);
    if (!body) {
        why = "the body does not decode (" + codec + ")";
        return std::nullopt;
    }
    // Measures the decoded text; the listener's own limit applies to the body as sent, before
    // decoding.
    if (body->size() > maxBodyBytes) {
        why = "the decoded body has " + std::to_string(body->size()) + " bytes, more than " +
              std::to_string(maxBodyBytes);
        return std::nullopt;
    }
    if (!NestsWithin(*body, kMaxJsonDepth)) {
        why = "the decoded body nests objects and arrays deeper than " + std::to_string(kMaxJsonDepth);
        return std::nullopt;
    }
    // With exceptions off, unreadable text gives a discarded value, which is no object either, so
    // the one check below covers broken JSON as well as arrays and plain values.
    nlohmann::json json = nlohmann::json::parse(*body, nullptr, false);
    if (!json.is_object()) {
        why = "the decoded body is not a JSON object";
        return std::nullopt;
    }
    return json;
}

}  // namespace server
