// libFuzzer target: the readers of every route of the game server. The first byte picks a path of the
// catalogue, the second whether the body names the logged-in player (his user and connection ids, so his
// requests pass the session check) and which of two known players; the rest is the body's JSON text, read
// as the server reads it (the nesting bound first). Holds: nothing escapes the service; every reply is
// {"code", "success"[, "data"]}, "success" "true" exactly with code "200" and a refusal without data. The
// database is made anew every 512 runs, so it stays small.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "server/GameCall.h"
#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace {

using fuzz::Check;
using nlohmann::json;

struct Identity {
    std::string user;
    std::string connection;
};

class World {
public:
    World() {
        std::string error;
        data_ = server::ServerData::Load(error);
        Check(data_.has_value(), "the server's rules load");
        Reset();
    }

    void Reset() {
        service_.reset();
        store_ = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
        server::ServiceOptions options;
        options.acceptTestPurchases = true;
        service_ = std::make_unique<server::GameService>(*store_, *data_, options, [] { return 1800000000; });
        paths_ = service_->Paths();
        players_.clear();
        for (const char* device : {"fuzz-phone-a", "fuzz-phone-b"}) {
            const json reply =
                json::parse(service_->Answer("login", {{"device_id", device}, {"country", "DE"}}));
            Check(reply.value("code", "") == "200", "a guest logs in");
            players_.push_back({reply["data"]["user_id"], reply["data"]["connection_id"]});
        }
        runs_ = 0;
    }

    void Run(const uint8_t* data, size_t size) {
        if (++runs_ > 512) Reset();
        const std::string& path = paths_[data[0] % paths_.size()];
        json body = server::ParseOutsideJson(fuzz::Text(data + 2, size - 2));
        if (body.is_discarded()) body = json::object();
        const uint8_t who = data[1];
        if (body.is_object() && (who & 1)) {
            const Identity& player = players_[(who >> 1) & 1];
            body["user_id"] = player.user;
            body["connection_id"] = player.connection;
        }
        const json reply = json::parse(service_->Answer(path, body), nullptr, false);
        Check(reply.is_object(), "a reply is a JSON object");
        Check(reply.contains("code") && reply["code"].is_string(), "a reply has a text code");
        Check(reply.contains("success") && reply["success"].is_string(), "a reply has a text success");
        const bool ok = reply["success"] == "true";
        Check(ok || reply["success"] == "false", "success is true or false");
        Check(ok == (reply["code"] == "200"), "success goes with code 200");
        Check(ok || !reply.contains("data"), "a refusal has no data");
        if (path == "login" && ok) {
            // A login hands out a new connection id: keep following the player it logged in.
            for (Identity& player : players_)
                if (player.user == reply["data"]["user_id"])
                    player.connection = reply["data"]["connection_id"];
        }
    }

private:
    std::optional<server::ServerData> data_;
    std::unique_ptr<server::PlayerStore> store_;
    std::unique_ptr<server::GameService> service_;
    std::vector<std::string> paths_;
    std::vector<Identity> players_;
    int runs_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size < 2) return 0;
    world.Run(data, size);
    return 0;
}
