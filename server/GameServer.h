#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpListener.h"
#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace server {

// The local game server on HTTP: every POST to a path of the request catalogue carries the form field
// "data" with a body in the game's codec, and is answered with an encoded reply. The form, the codec, the
// JSON and the size are checked here before GameService sees the request; anything unreadable is refused
// with result::kBadUpload and a log line, an unknown path with HTTP 404, an oversized body with HTTP 413.
// "GET /status" answers "game_server" so that scripts can wait for it.
//
// Requests arrive on the listener's threads; the service and its database are used by one at a time.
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

private:
    GameServer(const ServerData& data, std::unique_ptr<PlayerStore> store, const Options& options);
    engine::HttpReply Refuse(const std::string& path, const std::string& why);
    engine::HttpReply Encoded(const std::string& json) const;

    const ServerData& data_;
    std::unique_ptr<PlayerStore> store_;
    Options options_;
    std::mutex mutex_;  // one request at a time reaches the service
    GameService service_;
    engine::HttpListener listener_;
};

}  // namespace server
