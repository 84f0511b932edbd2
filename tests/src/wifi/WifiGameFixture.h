#pragma once

// The Wi-Fi match controller against a scripted host, shared by its own tests and the scene check.

#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/HttpListener.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/shell/windows/UIManager.h"
#include "src/wifi/host/GameController.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/match/WifiGame.h"
#include "tests/src/duel/DuelSceneFixture.h"

namespace wifi_test {

using namespace game;
using namespace duel_test;
using nlohmann::json;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

using Names = std::vector<std::string>;

const Names kTurnMessages = {Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim,     Msg::Msg_StartCount,
                             Msg::Msg_StopCount,    Msg::Msg_DisableAim,       Msg::Msg_ScreenBlink,
                             Msg::Msg_SetChange,    Msg::Msg_ShowShootOffAnim, Msg::Msg_ShowScoreAnim,
                             Msg::Msg_Ready,        Msg::Msg_PlayerDataGot};

inline OneShotData Hit(int ring, float distance = 0.3f) { return OneShotData{true, ring, distance, 45}; }
const OneShotData kTimedOut{false, -1, -1, -1};

// A host reply of `code` with a game state at the host position (`round`, `shoot`).
inline NetResponse HostReply(const std::string& code, const PlayerData& data) {
    PlayerDataWrapper reply;
    reply.code = code;
    reply.success = code == "200" || code == "201" ? "true" : "false";
    reply.data = data;
    return NetResponse(false, "", reply.ToJson().dump(), false);
}
const NetResponse kTransportError(true, "Connection error", "", true);

inline PlayerData State(int round, int shoot) {
    PlayerData data;
    data.self.score = WifiPvp::Player::NewScore();
    data.otherPlayer.score = WifiPvp::Player::NewScore();
    data.currentRound = round;
    data.currentShoot = shoot;
    data.firstPlayer = 1;
    return data;
}

// The hosting phone as the match controller sees it: a loopback listener keeping each request's route and
// decoded body, answering each route with a scripted reply (a bare "200" when none is set).
class ScriptedHost {
public:
    struct Arrival {
        std::string route;
        json body;
    };

    bool Start() {
        listener_.RoutePrefix("POST", "/", [this](const engine::HttpRequest& request) {
            std::string reply = R"({"code":"200","success":"true"})";
            {
                std::lock_guard lock(mutex_);
                const std::string text = request.body.size() > 5 ? request.body.substr(5) : "";
                const auto decoded = NetMsgHelper::DecodeBody(text, true);
                arrivals_.push_back({request.path, decoded ? json::parse(*decoded, nullptr, false) : json()});
                if (auto it = replies_.find(request.path); it != replies_.end()) reply = it->second;
            }
            engine::HttpReply answer;
            answer.contentType = "application/json; charset=utf-8";
            answer.body = NetMsgHelper::EncodeBody(reply, true);
            return answer;
        });
        if (!listener_.Start("127.0.0.1", 0)) return false;
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(listener_.Port());
        return true;
    }
    void Stop() { listener_.Stop(); }
    void Answer(const std::string& route, const std::string& text) {
        std::lock_guard lock(mutex_);
        replies_[route] = text;
    }
    std::vector<Arrival> Arrivals(const std::string& route) {
        std::lock_guard lock(mutex_);
        std::vector<Arrival> out;
        for (const Arrival& a : arrivals_)
            if (a.route == route) out.push_back(a);
        return out;
    }
    size_t Count(const std::string& route) { return Arrivals(route).size(); }

private:
    engine::HttpListener listener_;
    std::mutex mutex_;
    std::vector<Arrival> arrivals_;
    std::map<std::string, std::string> replies_;
};

// A Wi-Fi duel as the room leaves it (mode 4): the local player of `Room` (bow 101, arrow 201, sight 301)
// against an opponent with bow 104, arrow 203 and sight 302, a basic target moving at 0.5, sets at 18, 20, 22
// and 25 m with winds 1.5, -2, 0 and 3, in arena 2. The match window's side of the turn cycle is played by
// the test.
class WifiGameTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        ASSERT_TRUE(NetMsgHelper::LoadKey());
        script.Answer("/game/getPlayerData", Text(HostReply("201", State(1, 1))));
        script.Answer("/game/upload", Text(HostReply("200", State(1, 1))));
        Room(1);
        RealPVPGameData::oppData = Player("opp", 104, 203, 302);
        // This phone's own record, as the room's lobby writes it from the player's equipment.
        RealPVPGameData::selfData = Player("me", 101, 201, 301);
        RealPVPGameData::targetData = {"Target_Basic", 0.5f};
        RealPVPGameData::oneRoundStates = {{18, 1.5f}, {20, -2}, {22, 0}, {25, 3}};
    }
    void TearDown() override {
        bus.reset();
        script.Stop();
        MyHttpServer::Instance().Stop();
        engine::Time::SetTimeScale(1);
        DuelSceneTest::TearDown();
    }

    static SinglePlayerData Player(const std::string& id, int bow, int arrow, int sight) {
        SinglePlayerData player;
        player.user_id = id;
        player.bow = bow;
        player.arrow = arrow;
        player.sight = sight;
        return player;
    }
    // This phone's seat in the room; the creator opens every set.
    static void Room(int mine) {
        GameShare::CurMode = 4;
        RealPVPGameData::my_index = mine;
        RealPVPGameData::other_index = 3 - mine;
        RealPVPGameData::first_index = 1;
    }
    WifiGame* EnterWifi() {
        engine::GameObject* object = ManagerScene::CreateController(ManagerScene::WifiGame);
        match = object ? object->GetComponent<WifiGame>() : nullptr;
        return match;
    }
    // Entered and loaded against the scripted host, the window entered: the first banner is out.
    void Open() {
        if (!scripted) {
            scripted = script.Start();
            ASSERT_TRUE(scripted);
        }
        answered = 0;
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        if (withWindow) {
            Send(Msg::Msg_LoadingUIExitOver);
            ASSERT_TRUE(FrameDriver::RunUntil(
                [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::WifiGame); }, 300))
                << "no match window";
        }
        bus = std::make_unique<BusRecorder>(kTurnMessages);
        Send(Msg::Msg_GameUIEnter);
    }
    // Answers the banners sent since the last call, as the match window would; a score display sends the
    // camera back to the next shooter, the shoot-off announcement ends at once.
    void AnswerWindow() {
        while (answered < bus->Messages().size()) {
            const std::string name = bus->Messages()[answered++].name;
            if (name == Msg::Msg_ShowTurnAnim) Send(Msg::Msg_TurnAnimOver);
            if (name == Msg::Msg_ShowWindAnim) Send(Msg::Msg_WindAnimOver);
            if (name == Msg::Msg_ShowShootOffAnim) Send(Msg::Msg_Ready);
            if (name == Msg::Msg_ShowScoreAnim)
                UnsafeMsgCenter::Instance().RunListener(Msg::Msg_CameraGoBack, Config::IsMyTurn() ? 2 : 1);
        }
    }
    // The local archer's release of `shot`: stored, uploaded; the flight lasts until the upload's reply.
    void Release(const OneShotData& shot) {
        Config::SetCurrentGrade(shot);
        Send(Msg::Msg_Shoot);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_CameraGoBack, 2);
    }
    size_t Count(const std::string& name) const { return bus->Count(name); }

    // The local player's first turn armed: the banners answered.
    void OpenArmed() {
        Open();
        AnswerWindow();
        ASSERT_TRUE(match->startCount);
    }
    static std::string Text(const NetResponse& response) { return response.Data; }

    WifiGame* match = nullptr;
    bool withWindow = false;  // the match window shown once loaded, as the loading screen's exit shows it
    ScriptedHost script;
    bool scripted = false;
    std::unique_ptr<BusRecorder> bus;
    size_t answered = 0;
};

}  // namespace wifi_test
