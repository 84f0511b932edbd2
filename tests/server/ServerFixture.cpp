/*
 * Runs a real server inside the test process and speaks to it over loopback HTTP. SetUp loads the
 * message key and the server data, which StartServer needs before it can start; Post and PostJson
 * then need a started server. Dump reads the database through a connection of its own.
 */
#include "tests/server/ServerFixture.h"

#include <httplib.h>

#include "engine/net/Url.h"
#include "server/Sqlite.h"
#include "src/net/NetMsgHelper.h"

namespace server_test {

void ServerFixture::SetUp() {
    GameRoadTest::SetUp();
    ASSERT_TRUE(game::NetMsgHelper::LoadKey());
    std::string error;
    data = server::ServerData::Load(error);
    ASSERT_TRUE(data) << error;
}

// Also runs when SetUp failed or no server was started, hence the null check. The server goes
// before the base class clears up.
void ServerFixture::TearDown() {
    if (server) server->Stop();
    server.reset();
    GameRoadTest::TearDown();
}

void ServerFixture::StartServer(server::ServiceOptions options, bool inMemory) {
    database = inMemory ? server::SqliteDatabase::kMemory : dataDir + "/players.sqlite3";
    std::string error;
    server = server::GameServer::Start(*data, {"127.0.0.1", 0, database, options}, error);
    ASSERT_TRUE(server) << error;
    // Port 0 lets the system choose, so the address is known only after the start.
    PointAt(server->BaseAddress());
}

ServerFixture::Answer ServerFixture::Post(const std::string& path, const std::string& formBody) {
    httplib::Client client("127.0.0.1", server->Port());
    client.set_read_timeout(10, 0);
    auto result = client.Post(("/" + path).c_str(), formBody, "application/x-www-form-urlencoded");
    Answer answer;
    // No HTTP answer at all leaves status 0.
    if (!result) return answer;
    answer.status = result->status;
    if (auto body = game::NetMsgHelper::DecodeBody(result->body, true)) {
        answer.reply = nlohmann::json::parse(*body, nullptr, false);
    }
    return answer;
}

ServerFixture::Answer ServerFixture::PostJson(const std::string& path, const nlohmann::json& body) {
    return Post(path, engine::Url::EncodeForm({{"data", game::NetMsgHelper::EncodeBody(body.dump(), true)}}));
}

std::string ServerFixture::Dump() const {
    server::SqliteDatabase db(database);
    std::string text;
    // Tables by name and rows by rowid give equal databases equal texts.
    server::SqliteStatement tables(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.Step()) {
        const std::string table = tables.Text(0);
        text += "[" + table + "]\n";
        server::SqliteStatement rows(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (rows.Step()) {
            for (int i = 0; i < rows.Columns(); ++i) text += (rows.IsNull(i) ? "NULL" : rows.Text(i)) + "|";
            text += "\n";
        }
    }
    return text;
}

}  // namespace server_test
