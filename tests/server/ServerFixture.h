#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/GameServer.h"
#include "server/ServerData.h"
#include "tests/server/GameRoad.h"

namespace server_test {

// The game server in this process on a free port, with its database in the test's data folder (or in
// memory), reached through the game's road (GameRoadTest) or with hand-made requests (Post).
class ServerFixture : public GameRoadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartServer(server::ServiceOptions options = {}, bool inMemory = false);

    // One POST of a raw form body to `path`; the HTTP status and the decoded reply (empty when the body
    // does not decode).
    struct Answer {
        int status = 0;
        nlohmann::json reply;
    };
    Answer Post(const std::string& path, const std::string& formBody);
    // The same with a JSON body encoded as the game encodes it.
    Answer PostJson(const std::string& path, const nlohmann::json& body);

    // Every row of every table of the database file, as text: equal texts, unchanged database.
    std::string Dump() const;

    std::optional<server::ServerData> data;
    std::string database;
    std::unique_ptr<server::GameServer> server;
};

}  // namespace server_test
