#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/online/OneVsOneGame.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/targets/Target.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/ServerTest.h"

namespace duel_test {

using namespace game;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

using Config = OneVsOneGameConfig;
namespace Msg = MessageDefine;

inline const std::vector<std::string> kHeard = {
    Msg::Msg_LoadingUIDidEnter, Msg::Msg_LoadingUIExitOver, Msg::Msg_GameUIEnter, Msg::Msg_TurnAnimOver,
    Msg::Msg_ContinueGame,      Msg::Msg_WindAnimOver,      Msg::Msg_Shoot,       Msg::Msg_Ready,
    Msg::CLOSE_ONEVSONE};

inline void Send(const std::string& name) { UnsafeMsgCenter::Instance().RunListener(name); }

// The parts of a window's tree, by path under its root.
struct WindowParts {
    engine::GameObject* root = nullptr;

    std::string Read(const char* path) const;
    bool Shown(const char* path) const;
    template <class T>
    T* At(const char* path) const {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    engine::GameObject* Find(const char* path) const;
};

// The back key, pressed and let go.
void PressBack();

inline bool Showing(UIWindowName name) { return UIManager::Instance()->IsWindowInShowing(name); }
// The window `name` when it has entered, else null.
engine::GameObject* Dialog(UIWindowName name);
// Up within real time, for a dialog that an answer of a server opens.
bool DialogUp(UIWindowName name, int limitMs = 10000);

// The match window's side of the banners: answers the turn banners and wind displays `bus` recorded since
// `answered`, as the window would once they are shown.
inline void AnswerBanners(const BusRecorder& bus, size_t& answered) {
    while (answered < bus.Messages().size()) {
        const std::string name = bus.Messages()[answered++].name;
        if (name == Msg::Msg_ShowTurnAnim) Send(Msg::Msg_TurnAnimOver);
        if (name == Msg::Msg_ShowWindAnim) Send(Msg::Msg_WindAnimOver);
    }
}

// The match request's reply as the server sends it: an opponent "Robin" with `head` and `icon`, and four
// sets of a recorded archer (two arrows in the regular sets, one in the shoot-off) on a still basic target.
inline nlohmann::json MatchOpponent(int head, const std::string& icon = "") {
    return {{"name", "Robin"},  {"country", "GB"},    {"icon_url", icon}, {"head_id", head},
            {"equip_bow", 105}, {"equip_arrow", 205}, {"equip_sight", 305}};
}
inline nlohmann::json MatchPlan(int head = 7, const std::string& icon = "") {
    nlohmann::json rounds = nlohmann::json::array();
    nlohmann::json status = nlohmann::json::array();
    for (int set = 0; set < 4; ++set) {
        rounds.push_back({{"vaild", true}, {"shots", set < 3 ? nlohmann::json{0.1, 0.2} : nlohmann::json{0.1}}});
        status.push_back({{"distance", 30 + set}, {"speed", 0.5}});
    }
    return {{"opp_info", MatchOpponent(head, icon)},
            {"rounds", rounds},
            {"target", {{"name", "Target_Basic"}, {"speed", 0}}},
            {"status", status},
            {"force_win", false},
            {"scene_id", 1}};
}

// An online duel as the matchmaking window leaves it: the shipped tables, the real UI root and window table,
// a main camera, a scene root, the layer "Target", the player's body "1" on arena 2, and an accepted match
// reply on a moving basic target 30.6 m away against an opponent with bow 105, arrow 205 and sight 305.
class DuelSceneTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        UIRoot::Create();
        ASSERT_TRUE(UIManager::Instance()->PathTableValid());
        ASSERT_TRUE(hunting_test::ReadShippedTables());
        engine::Layers::SetLayerName(8, "Target");
        sceneRoot = engine::GameObject::Create("Scene");
        ManagerScene::CurScene = &sceneRoot->GetTransform();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        UserData::GetInstance().Sex = "1";
        Statistics::forceEvent = true;
        UseArena(2);
        ASSERT_TRUE(Config::CheckData(Reply()));
    }

    static void UseArena(int id) {
        EntryData entry;
        entry.id = id;
        Config::curEntry = std::make_shared<EntryData>(entry);
        Config::pvpEntry = id;
    }

    static PvpCondom Reply(bool forceWin = true) {
        PvpCondom reply;
        reply.code = "200";
        PvpData& plan = reply.data;
        plan.opp_info.equip_bow = 105;
        plan.opp_info.equip_arrow = 205;
        plan.opp_info.equip_sight = 305;
        plan.target = {"Target_Basic", 0.5f};
        plan.status = {{30.6f, 1.2f}, {32, -0.5f}, {40, 0}, {35, 0}};
        plan.rounds.assign(4, OneRoundData{true, {0.1f, 0.2f}});
        plan.force_win = forceWin;
        plan.scene_id = 7;
        return reply;
    }

    OneVsOneGame* Enter() {
        engine::GameObject* object = ManagerScene::CreateController(ManagerScene::OneVsOneGame);
        controller = object ? object->GetComponent<OneVsOneGame>() : nullptr;
        return controller;
    }
    // The first frame, then the loading screen's entry: up to the end of the chain.
    bool Load() {
        BusRecorder over({Msg::Msg_SingleGameLoadOver});
        Step();
        Send(Msg::Msg_LoadingUIDidEnter);
        return FrameDriver::RunUntil([&] { return !over.Empty(); }, 600);
    }
    void Close() {
        Send(Msg::CLOSE_ONEVSONE);
        Step();
        controller = nullptr;
    }
    std::vector<size_t> ListenerCounts() const {
        std::vector<size_t> counts;
        for (const std::string& name : kHeard)
            counts.push_back(UnsafeMsgCenter::Instance().ListenerCount(name));
        return counts;
    }
    engine::Transform& Cam() { return camera->GetTransform(); }
    static engine::Vector3 StoredPosition(const std::string& path) {
        auto templ = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(templ, nullptr) << path;
        if (!templ) return {};
        engine::GameObject* probe = templ->Instantiate();
        const engine::Vector3 p = probe->GetTransform().LocalPosition();
        engine::World::Instance().DestroyImmediate(probe);
        return p;
    }
    size_t DesignEvents(const std::string& name) const {
        size_t n = 0;
        for (const std::string& e : fakes->analytics.designEvents) n += e == name;
        return n;
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* sceneRoot = nullptr;
    OneVsOneGame* controller = nullptr;
};

}  // namespace duel_test
