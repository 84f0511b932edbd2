/*
 * Sends the client's room and match requests to a loopback listener and checks both directions of
 * the exchange. The listener's handler stores what arrives and picks the reply by path, while the
 * test body pumps frames until the callback has filled an optional response. One test checks
 * route, field order, values and time-out of each request, the other how reply codes surface to
 * the caller. The handler and the test body share the arrivals and the scripted replies, so both
 * take the mutex.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/HttpListener.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/records/EmojiEnum.h"
#include "src/data/records/OneRoundShotDataPvP.h"
#include "src/data/tables/EntryData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using Keys = std::vector<std::string>;

// The hosting phone as the client sees it: a loopback listener that keeps each raw request and answers
// each route with a scripted reply text, encoded.
class WifiClientTest : public testing_support::ServerTest {
protected:
    struct Arrival {
        std::string path;
        std::string body;
    };

    // The values set here come back in the expected fields: the empty facebook_id travels as
    // "null", the coin total is too large for 32 bits and so shows any narrowing, and the entry's
    // id 6 becomes entry_id.
    void SetUp() override {
        ServerTest::SetUp();
        auto& user = UserData::GetInstance();
        user.user_id = "u42";
        user.user_name = "Robin";
        user.facebook_id = "";
        user.coin = 12345678901LL;
        user.selectHead = 3;
        RealPVPGameData::my_index = 2;
        auto entry = std::make_shared<EntryData>();
        entry->id = 6;
        OneVsOneGameConfig::curEntry = entry;
        owner = engine::GameObject::Create("room");
        breaks = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_BreakConnect});
        host.RoutePrefix("POST", "/", [this](const engine::HttpRequest& request) {
            std::string reply;
            {
                std::lock_guard lock(mutex);
                arrivals.push_back({request.path, request.body});
                auto it = replies.find(request.path);
                // A route without a script gets a plain success, so a test scripts only the
                // replies it cares about.
                reply = it == replies.end() ? R"({"code":"200","success":"true"})" : it->second;
            }
            engine::HttpReply answer;
            answer.contentType = "application/json; charset=utf-8";
            answer.body = NetMsgHelper::EncodeBody(reply, true);
            return answer;
        });
        // Port 0 lets the system choose a free port, so the client's address can only be built
        // once the listener has started.
        ASSERT_TRUE(host.Start("127.0.0.1", 0));
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(host.Port());
        net = HttpNetWork::GetInstance();
    }
    void TearDown() override {
        // The route handler captures this fixture, so the listener stops before the rest is taken
        // down.
        host.Stop();
        breaks.reset();
        ServerTest::TearDown();
    }

    // The callback writes through a reference, so the caller's optional must outlive the reply.
    // The tests wait for it to be filled before it leaves scope.
    NetCallback Into(std::optional<NetResponse>& out) {
        return NetCallback(engine::Handle<engine::Object>(owner),
                           [&out](const NetResponse& response) { out = response; });
    }
    // Hands out a copy made under the lock, so the caller can walk it while the handler appends.
    std::vector<Arrival> Arrivals() {
        std::lock_guard lock(mutex);
        return arrivals;
    }

    engine::HttpListener host;
    std::mutex mutex;
    std::vector<Arrival> arrivals;
    std::map<std::string, std::string> replies;
    engine::GameObject* owner = nullptr;
    std::unique_ptr<testing_support::BusRecorder> breaks;
    HttpNetWork* net = nullptr;
};

TEST_F(WifiClientTest, EveryOperationPostsItsRouteFieldsAndTimeOut) {
    OneRoundShotDataPvP shot;
    shot.shootData = OneShotData{true, 9, 0.5f, 90};
    shot.playerIndex = 2;
    shot.round = 3;
    shot.shoot = 4;
    // No shootData is set here, and the last check of this test relies on that.
    OneRoundShotDataPvP poll;
    poll.playerIndex = 2;
    poll.round = 1;
    poll.shoot = 2;
    const std::string device = SDKManager::GetDeviceId();
    // The order counts, because the key lists are compared as sequences.
    const Keys player = {"user_id", "user_name", "facebook_id", "device_id", "bow", "arrow", "sight", "head"};
    auto with = [&](Keys tail) {
        Keys keys = player;
        keys.insert(keys.end(), tail.begin(), tail.end());
        return keys;
    };
    const Keys beat = {"user_id", "facebook_id", "device_id", "player_index"};
    struct Row {
        const char* route;
        std::function<void(NetCallback)> send;
        Keys keys;  // empty: the shot form
        int timeout;
        std::map<std::string, std::string> values;
    };
    // The position of a row matters: the checks after the loop pick the upload and the poll by
    // index, so a row inserted before them shifts those indexes.
    const std::vector<Row> rows = {
        {"/room/create",
         [&](NetCallback cb) { net->CreateRoom("dev-host", 500, std::move(cb)); },
         with({"name", "player_index", "total_coin", "bet", "entry_id"}),
         15,
         {{"device_id", "dev-host"},
          {"name", "Player1"},
          {"player_index", "1"},
          {"bet", "500"},
          {"total_coin", "12345678901"},
          {"entry_id", "6"},
          {"facebook_id", "null"},
          {"head", "3"}}},
        {"/room/join",
         [&](NetCallback cb) { net->JoinRoom(std::move(cb)); },
         with({"name", "player_index", "total_coin", "entry_id"}),
         3,
         {{"device_id", device.empty() ? "null" : device},
          {"name", "Player2"},
          {"player_index", "2"},
          {"user_name", "Robin"}}},
        {"/room/info",
         [&](NetCallback cb) { net->GetRoomInfo(std::move(cb)); },
         with({"player_index"}),
         15,
         {{"player_index", "2"}}},
        {"/room/quit",
         [&](NetCallback cb) { net->QuitRoom(std::move(cb)); },
         {"player_index"},
         3,
         {{"player_index", "2"}}},
        {"/room/ready",
         [&](NetCallback cb) { net->ReadyRoom(std::move(cb)); },
         with({"player_index"}),
         3,
         {}},
        {"/room/heartbeat",
         [&](NetCallback cb) { net->PvpHeartBeat(std::move(cb)); },
         beat,
         3,
         {{"user_id", "u42"}, {"player_index", "2"}}},
        {"/game/ready", [&](NetCallback cb) { net->PvpGameReady(std::move(cb)); }, beat, 2, {}},
        {"/game/upload", [&](NetCallback cb) { net->UploadOneShotGrade(shot, std::move(cb)); }, {}, 2, {}},
        {"/game/getPlayerData",
         [&](NetCallback cb) { net->GetOtherPlayerData(poll, std::move(cb)); },
         {},
         2,
         {}},
        {"/game/emoji",
         [&](NetCallback cb) { net->SendEmoji(EmojiEnum::Praise, std::move(cb)); },
         {"player_index", "emoji"},
         2,
         {{"emoji", "5"}}},
        {"/game/isFinished",
         [&](NetCallback cb) { net->RequestWifiResult(std::move(cb)); },
         {"player_index"},
         2,
         {{"player_index", "2"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.route);
        // The count before sending lets the row prove that its call produced exactly one request,
        // with no repeat.
        const size_t before = Arrivals().size();
        std::optional<NetResponse> answer;
        row.send(Into(answer));
        // Read straight after sending, before any frame is pumped, while the request is still
        // pending.
        EXPECT_EQ(net->PendingTimeout(HttpNetWork::localIP + row.route), row.timeout);
        ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(answer->IsError);
        const std::vector<Arrival> all = Arrivals();
        ASSERT_EQ(all.size(), before + 1);
        const Arrival& got = all.back();
        EXPECT_EQ(got.path, row.route);
        // A search from the end limited to position 0 matches only a prefix. The five characters
        // of "data=" are then cut off to leave the encoded text.
        ASSERT_EQ(got.body.rfind("data=", 0), 0u) << got.body;
        const std::string wire = got.body.substr(5);
        // Only letters, digits, the dot and parentheses may occur. A "+", "/", "=" or "%" in the
        // encoded text would fail here.
        EXPECT_EQ(wire.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.()"),
                  std::string::npos)
            << "the encoded text travels unchanged";
        const std::optional<std::string> text = NetMsgHelper::DecodeBody(wire, true);
        ASSERT_TRUE(text);
        // The ordered variant keeps the members as they were sent; plain json sorts them by key
        // and the order check below would lose its meaning.
        const nlohmann::ordered_json body = nlohmann::ordered_json::parse(*text);
        // The shot form carries real numbers, so it leaves the loop before the check that each
        // value is text.
        if (row.keys.empty()) {
            EXPECT_EQ(body["playerIndex"], 2);
            EXPECT_TRUE(body["round"].is_number_integer());
            continue;
        }
        Keys keys;
        for (const auto& [key, value] : body.items()) {
            keys.push_back(key);
            EXPECT_TRUE(value.is_string()) << key << " travels as text";
        }
        EXPECT_EQ(keys, row.keys);
        // Only the listed values are compared; a row with an empty map checks just its keys.
        for (const auto& [key, value] : row.values) EXPECT_EQ(body[key], value) << key;
    }
    // Each row added one arrival, so arrival and row indexes agree: counting from 0, /game/upload
    // is 7 and /game/getPlayerData is 8.
    const std::vector<Arrival> all = Arrivals();
    const nlohmann::json upload =
        nlohmann::json::parse(*NetMsgHelper::DecodeBody(all[7].body.substr(5), true));
    EXPECT_EQ(upload["shootData"]["result"], 9);
    EXPECT_EQ(upload["shootData"]["valid"], true);
    EXPECT_EQ(upload["round"], 3);
    EXPECT_EQ(upload["shoot"], 4);
    const nlohmann::json pollBody =
        nlohmann::json::parse(*NetMsgHelper::DecodeBody(all[8].body.substr(5), true));
    EXPECT_TRUE(pollBody["shootData"].is_null()) << "a poll without an own shot carries none";
}

TEST_F(WifiClientTest, HostCodesReachTheCallerAndNeverEndTheSession) {
    // The expected error texts are English, so the language is fixed before any reply arrives.
    auto& table = engine::LocalizationTable::Instance();
    table.AddLanguage("English", "en");
    table.SetCurrentLanguage("English");
    // The client counts as logged in, so the closing check on the break message concerns a session
    // that could end.
    HttpNetWork::isLogin = true;
    struct Case {
        const char* code;
        const char* success;
        bool isError;
        const char* error;
    };
    // None of these codes sets IsError. The first two leave the error text empty, 1003 gives "time
    // out", and 1006 and 20 share "Connection error".
    const std::vector<Case> cases = {
        {"1001", "false", false, ""},
        {"1002", "false", false, ""},
        {"1003", "false", false, "time out"},
        {"1006", "false", false, "Connection error"},
        {"20", "false", false, "Connection error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        {
            std::lock_guard lock(mutex);
            // Replaces the previous row's script, so it must be in place before JoinRoom sends.
            replies["/room/join"] =
                std::string(R"({"code":")") + c.code + R"(","success":")" + c.success + "\"}";
        }
        std::optional<NetResponse> answer;
        net->JoinRoom(Into(answer));
        ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->IsError, c.isError);
        EXPECT_EQ(answer->Error, c.error);
        // The code stays readable in Data, which is how a caller can tell 1006 from 20 although
        // their error text is the same.
        EXPECT_NE(answer->Data.find(c.code), std::string::npos);
    }
    // The recorder has listened since SetUp, so this one check covers all the codes above.
    EXPECT_TRUE(breaks->Empty()) << "a host's reply never logs the player out";
}

}  // namespace
}  // namespace game
