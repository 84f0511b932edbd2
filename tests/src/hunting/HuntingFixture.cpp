/*
 * Puts a hunting match into the state its tests start from and drives it forward stage by stage.
 * SetUp fills the static match state, Enter makes the controller, LoadAssets starts the asset
 * chain and waits for its end, and Play sends the messages up to the start of shooting. The stages
 * run in that order, because Play and PlaceAnimal work on the controller that Enter stored. The
 * free functions below build layouts and compare positions for the tests.
 */
#include "tests/src/hunting/HuntingFixture.h"

#include <memory>
#include <gtest/gtest.h>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/WalkState.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/BusRecorder.h"

namespace hunting_test {

namespace MessageDefine = game::MessageDefine;
using game::HuntingGameConfig;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

void HuntingTest::SetUp() {
    ServerTest::SetUp();
    game::UIRoot::Create();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on half-built
    // state.
    ASSERT_TRUE(ui().PathTableValid());
    ASSERT_TRUE(ReadShippedTables());
    sceneRoot = engine::GameObject::Create("Scene");
    game::ManagerScene::CurScene = &sceneRoot->GetTransform();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    // Differs from the 60 that the creation test expects after Enter, so a controller that left
    // the camera alone would be noticed.
    camera->SetFieldOfView(40);
    game::UserData::GetInstance().Sex = "1";
    UseEntry(1, "1");
    game::HuntingCondom reply;
    game::OppInfoData& opp = reply.data.opp_info;
    opp.name = "rival";
    // All but the last two digits form the category: bow 10301 is category 103 and loads as
    // gong_103.
    opp.equip_bow = 10301;
    opp.equip_arrow = 20301;
    opp.equip_sight = 30301;
    reply.data.time = 60;
    reply.data.wind_change_rate = 20;
    HuntingGameConfig::resData = reply;
    // Runs after the reply is stored, since Init keeps the reply and clears the scores and shot
    // lists of an earlier match.
    HuntingGameConfig::Init();
}

void HuntingTest::UseEntry(int id, const std::string& layoutKey) {
    game::EntryData entry;
    entry.id = id;
    entry.useEditorLevel = layoutKey;
    HuntingGameConfig::curEntry = std::make_shared<game::EntryData>(std::move(entry));
}

void HuntingTest::UseLayout(int key, const game::HuntingScene& scene) {
    game::GameData::GetInstance().HuntingSceneDic[key] = scene;
    // An arena already chosen keeps its id, and with it its map; only the layout key changes.
    if (!HuntingGameConfig::curEntry) UseEntry(1, "");
    HuntingGameConfig::curEntry->useEditorLevel = std::to_string(key);
}

game::HuntingGame* HuntingTest::Enter() {
    engine::GameObject* object = game::ManagerScene::CreateController(game::ManagerScene::HuntingGame);
    controller = object ? object->GetComponent<game::HuntingGame>() : nullptr;
    return controller;
}

bool HuntingTest::LoadAssets() {
    BusRecorder over({MessageDefine::Msg_SingleGameLoadOver});
    // Gives the controller its first frame, in which it faces the camera to the map corner, before
    // loading is announced.
    Step();
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LoadingUIDidEnter);
    return FrameDriver::RunUntil([&] { return !over.Empty(); }, 600);
}

bool HuntingTest::Play() {
    auto& bus = game::UnsafeMsgCenter::Instance();
    bus.RunListener(MessageDefine::Msg_LoadingUIExitOver);
    if (!FrameDriver::RunUntil([&] { return ui().IsWindowInShowing(game::UIWindowName::HuntingGame); }, 600))
        return false;
    bus.RunListener(MessageDefine::Msg_GameUIEnter);
    bus.RunListener(MessageDefine::Msg_WindAnimOver);
    return controller->startGame;
}

game::HuntingAnimal& HuntingTest::PlaceAnimal(const game::HuntingAnimalConfig& row, engine::Vector3 at) {
    auto templ = engine::Resources::Load<engine::Template>("prefab/animal/" + row.prefabName);
    engine::GameObject* object = templ->Instantiate();
    // Name, Init and animalDic must share this one number, because an escape message removes the
    // animal by it.
    const int index = controller->animalIndex++;
    object->SetName(game::HuntingGame::kAnimalNamePrefix + std::to_string(index));
    object->GetTransform().SetParent(&controller->GetTransform(), false);
    object->GetTransform().SetPosition(at);
    game::HuntingAnimal* animal = object->AddComponent<game::HuntingAnimal>();
    animal->Init(controller, row, index);
    controller->animalDic[index] = object;
    return *animal;
}

bool ReadShippedTables() {
    game::JsonMapper::SetCulture("zh");
    game::JsonMapper::RegisterReadingConversions();
    return game::GameData::GetInstance().GetData();
}

game::HuntingPoint Point(float x, float z, std::vector<int> animals) {
    game::HuntingPoint point;
    point.SetPoint(x, 0, z);
    point.animals = std::move(animals);
    return point;
}

game::HuntingScene SpawnLayout(int min, int max, float refreshSpeed, std::vector<int> animals) {
    game::HuntingScene scene;
    scene.name = "spawn test";
    scene.minAnimalNumber = min;
    scene.maxAnimalNumber = max;
    scene.refreshSpeed = refreshSpeed;
    // The list is copied into both points; moving it into the first would leave the second empty.
    scene.birthPoints = {Point(-10, 40, animals), Point(12, 60, animals)};
    scene.escapePoints = {Point(-35, 60, {}), Point(35, 65, {})};
    return scene;
}

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Tests by triangle: a detour through a point off the straight line is longer than the line. From
// z 30 to z 40, standing at z 33 gives 3 + 7 = 10 and passes; one unit sideways gives about 3.16 +
// 7.07 = 10.23 and fails. An animal still at its start passes too.
void ExpectWalkedFrom(const engine::GameObject& animal, engine::Vector3 start) {
    const auto* behaviour = animal.GetComponent<game::HuntingAnimal>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_EQ(behaviour->GetCurrentStateID(), game::StateID::Walk) << "still on its first walk";
    const auto* walk =
        static_cast<const game::WalkState*>(behaviour->fsmsystem.GetState(game::StateID::Walk));
    const engine::Vector3 at = animal.GetTransform().Position();
    const float via = engine::Vector3::Distance(start, at) + engine::Vector3::Distance(at, walk->direction);
    EXPECT_NEAR(via, engine::Vector3::Distance(start, walk->direction), 1e-2f) << animal.Name();
}

}  // namespace hunting_test
