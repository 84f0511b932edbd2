#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpListener.h"
#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace server {

// The local game server on HTTP: every POST to a path of the request catalogue carries the form field
// "data" with a body in the game's codec, and is answered with an encoded reply. The form, the codec, the
// JSON, its size and its nesting are checked here before GameService sees the request (ReadBody); anything
// unreadable is refused with result::kBadUpload and a log line, an unknown path with HTTP 404, an oversized body with HTTP 413.
// "GET /status" answers "game_server" so that scripts can wait for it.
//
// Requests arrive on the listener's threads. Each is answered on a lane of its own, a connection to the
// database with its service: reads of a file database run at once, writes one at a time (GameService::
// ShareWriters); an in-memory database has one lane.
class GameServer {
public:
    static constexpr const char* kStatusPath = "/status";
    static constexpr const char* kStatusText = "game_server";
    // The address-information service the game asks before it starts its ad layer (its setting
    // "AddressServiceHost" pointed here): a plain GET answered with the caller's address, the country
    // kAddressCountry and the time zone "UTC", as JSON.
    static constexpr const char* kAddressPath = "/prod/getAddressInfo";
    static constexpr const char* kAddressCountry = "US";
    static constexpr const char* kFormField = "data";

    struct Options {
        std::string host;
        int port = 0;          // 0: a free port, see Port()
        std::string database;  // a file, or SqliteDatabase::kMemory
        ServiceOptions service;
    };

    // Opens the database and listens. nullptr with the reason in `error` (a refused database, a port in
    // use). The codec key must be loaded (NetMsgHelper) before the first request.
    static std::unique_ptr<GameServer> Start(const ServerData& data, const Options& options,
                                             std::string& error);
    ~GameServer();

    int Port() const { return listener_.Port(); }
    std::string BaseAddress() const;  // "http://host:port/"
    void Stop();

    // The answer to one request as it arrived (the HTTP layer calls this; tests may too).
    engine::HttpReply Handle(const engine::HttpRequest& request);

    // The JSON object in a request's form body (its field "data" in the game's codec), checked as Handle
    // checks it: nullopt with the reason in `why` for a body that is no form, does not decode, is larger
    // than `maxBodyBytes` decoded, nests deeper than kMaxJsonDepth or is no JSON object.
    static std::optional<nlohmann::json> ReadBody(std::string_view formBody, size_t maxBodyBytes,
                                                  std::string& why);

    // Lanes of a file database: enough for the cores to answer at once.
    static constexpr size_t kFileLanes = 8;

private:
    struct Lane {
        std::unique_ptr<PlayerStore> store;
        std::unique_ptr<GameService> service;
    };

    GameServer(const ServerData& data, std::vector<std::unique_ptr<PlayerStore>> stores,
               const Options& options);
    engine::HttpReply Refuse(const std::string& path, const std::string& why);
    engine::HttpReply Encoded(const std::string& json) const;
    std::string Answer(const std::string& path, const nlohmann::json& body);

    const ServerData& data_;
    Options options_;
    std::mutex writers_;
    std::vector<Lane> lanes_;
    std::mutex laneMutex_;
    std::condition_variable laneFreed_;
    std::vector<Lane*> freeLanes_;
    engine::HttpListener listener_;
};

}  // namespace server
