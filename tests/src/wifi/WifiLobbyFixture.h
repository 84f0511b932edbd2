/*
 * Sets up one simulated phone for the Wi-Fi lobby tests, with all its traffic kept on 127.0.0.1.
 * SetUp picks the ports and starts the scripted peer. OpenLobby then writes those ports into a
 * launch settings file, loads it and opens the window, so it has to run before any test clicks in
 * the lobby. The host port can be served either by the real match server or by scripted replies.
 * In the scripted case the handler and the test share the reply and request records under one
 * mutex.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpListener.h"
#include "engine/net/Reachability.h"
#include "engine/net/UdpSocket.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/NetMsgHelper.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/wifi/host/HttpServer.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/lobby/RoomPanel.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/src/wifi/LoopbackPeer.h"

namespace wifi_test {

using namespace game;

using Peer = wifi_test::LoopbackPeer;

// The Wi-Fi lobby of phone "dev-me" (logged in, 1000 coins) on a local network: it hears on its own port,
// announces to a scripted peer and, when `hearsItself`, to itself; its match server port is free. The
// shipped arena table.
class WifiLobbyTest : public lobby_test::LobbyTest {
protected:
    // The base SetUp comes first because it provides what the later lines use, such as `fakes`.
    // The term translations map each listed key to itself, so the tests can compare dialog texts
    // with the keys.
    void SetUp() override {
        LobbyTest::SetUp();
        JsonMapper::RegisterReadingConversions();
        ASSERT_TRUE(GameData::GetInstance().GetData());
        fakes->native.SetAnswer(native::kGetDeviceUniqueIdentifier, "dev-me");
        engine::UdpSocket::SetUnicastLister([] { return std::vector<std::string>{"127.0.0.1"}; });
        engine::Reachability::SetForTests(true);
        engine::Reachability::SetFixedLocalNetwork(true);
        UserData::GetInstance().coin = 1000;
        auto& table = engine::LocalizationTable::Instance();
        for (const char* term : {"OK", "wifi_attention", "room_full", "room_not_exist",
                                 "You don't have enough coin!", "ENTRY FEE:", "room_number"})
            table.SetTranslation(term, "English", term);
        // Both numbers are taken before the peer opens its own port. Nothing listens on them yet:
        // the lobby binds the first, and a test chooses who serves the second.
        receivePort = net_testing::ClosedPort();
        hostPort = net_testing::ClosedPort();
        peer = std::make_unique<Peer>();
        OneVsOneGameConfig::curEntry = GameData::GetInstance().MatchDic.at(2).entry;
    }
    // Both servers stop before the members their handlers use are destroyed, and the base class is
    // torn down last. The unicast lister is static, so it is emptied here rather than left for the
    // next test.
    void TearDown() override {
        host.Stop();
        MyHttpServer::Instance().Stop();
        peer.reset();
        engine::UdpSocket::SetUnicastLister({});
        LobbyTest::TearDown();
    }

    // The launch settings of this phone; then the lobby, entered.
    HomeSearchWindow* OpenLobby(bool hearsItself = true) {
        // The peer is always announced to. The phone's own receive port is added only for
        // `hearsItself`, and leaving it out is how a test makes a host that never hears its own
        // room.
        nlohmann::json announce = nlohmann::json::array({{{"address", "127.0.0.1"}, {"port", peer->Port()}}});
        if (hearsItself) announce.push_back({{"address", "127.0.0.1"}, {"port", receivePort}});
        const nlohmann::json launch = {
            {"wifi", {{"host_port", hostPort}, {"receive_port", receivePort}, {"announce", announce}}}};
        const std::string file = dataDir + "/launch.json";
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before Load reads it.
        std::ofstream(file) << launch.dump();
        std::string error;
        EXPECT_TRUE(LaunchSettings::Load(file, error)) << error;
        if (!Open(UIWindowName::HomeSearch)) return nullptr;
        return Lobby();
    }
    // Null when the window is not open, or no longer exists, so callers that open it check the
    // result first.
    static HomeSearchWindow* Lobby() {
        return dynamic_cast<HomeSearchWindow*>(ui().GetWindow(UIWindowName::HomeSearch));
    }
    static engine::GameObject* LobbyRoot() { return Root(UIWindowName::HomeSearch); }
    // A missing lobby or an unknown path counts as not active. A misspelt path therefore passes an
    // EXPECT_FALSE, so check paths with care.
    static bool Active(const char* path) {
        engine::GameObject* o = LobbyRoot() ? LobbyRoot()->FindChild(path) : nullptr;
        return o && o->ActiveInHierarchy();
    }
    static RoomPanel* Panel() { return LobbyRoot()->FindChild("myroom")->GetComponent<RoomPanel>(); }

    // The real match server of this phone, started by "Msg_StartServer".
    void PlaceMatchServer() {
        // The factory is set before the component exists, so a start message finds the rules
        // ready.
        MyHttpServer::SetRulesFactory([] { return std::make_unique<WifiPvp::ServerHandler>(); });
        engine::GameObject::Create("HttpServer")->AddComponent<HttpServer>();
    }
    // A scripted host on the lobby's host port: each route's reply text, or an unreadable answer; a route
    // in `held` answers that many milliseconds late.
    void ScriptHost(std::map<std::string, std::string> replies) {
        // Replaces the whole script, so a route left out of the new map loses its earlier reply.
        scripted = std::move(replies);
        host.RoutePrefix("POST", "/", [this](const engine::HttpRequest& request) {
            engine::HttpReply answer;
            int late = 0;
            {
                // The lock covers only the lookup. The delay comes after this scope, so a late
                // answer does not block Asked or a test that changes the script meanwhile.
                std::lock_guard<std::mutex> lock(mutex);
                // Noted before any delay, so Asked already counts a request whose answer is still
                // held back.
                asked.push_back(request.path);
                auto it = scripted.find(request.path);
                answer.contentType = "application/json; charset=utf-8";
                answer.body = it == scripted.end() ? "not an encoded reply"
                                                   : NetMsgHelper::EncodeBody(it->second, true);
                if (auto hold = held.find(request.path); hold != held.end()) late = hold->second;
            }
            if (late > 0) std::this_thread::sleep_for(std::chrono::milliseconds(late));
            return answer;
        });
        ASSERT_TRUE(host.Start("127.0.0.1", hostPort));
    }
    size_t Asked(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<size_t>(std::count(asked.begin(), asked.end(), path));
    }
    // The room's address points at this test's host port, so joining it reaches whatever
    // ScriptHost serves. Entry 3 is also the entry in kJoined.
    room Listed(const std::string& device, int count, int64_t bet) const {
        room r;
        r.show_id = "4711";
        r.head = 2;
        r.count = count;
        r.bet = bet;
        r.entryName = GameData::GetInstance().MatchDic.at(3).name;
        r.entryId = 3;
        r.id = device;
        r.name = "Rival";
        r.created = true;
        r.ip = "http://127.0.0.1:" + std::to_string(hostPort);
        return r;
    }

    int receivePort = 0;
    int hostPort = 0;
    std::unique_ptr<Peer> peer;
    engine::HttpListener host;
    std::mutex mutex;
    std::map<std::string, std::string> scripted;
    std::map<std::string, int> held;  // route: milliseconds
    std::vector<std::string> asked;
};

// An accepted join as the host sends it: two players, the host as player 1, bet 40 and entry 3. It
// agrees with Listed("dev-h", 1, 40).
inline constexpr const char* kJoined =
    R"({"code":"200","success":"true","data":{"player_count":2,"other_player":{"user_id":"u-h",)"
    R"("user_name":"Host","head_url":"","facebook_id":"null","device_id":"dev-h","name":"Player1",)"
    R"("player_index":1,"head":2,"bow":101,"arrow":201,"sight":301,"total_coin":500,"bet":40,)"
    R"("entry_id":3},"bet":40}})";

}  // namespace wifi_test
