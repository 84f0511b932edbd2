/*
 * Builds the world that the career tests play in and supplies the player's actions as helpers.
 * SetUp() makes the UI root, scene root, equipment and camera; a test then picks a level, calls
 * Enter(), waits in RunToHud() and steps up with TouchToEnter(), after which Shoot() can be
 * repeated. Enter() stores the controller that RunToHud() and ChildNames() read. The helpers wait
 * on bus messages and on the game's own state, with a limit in frames, so a step that never comes
 * ends in a failure and not in a hang.
 */
#include "tests/src/career/CareerFixture.h"

#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIRoot.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/src/verararo/ShotRig.h"
#include "tests/support/AdCentre.h"

namespace career_test {

namespace MessageDefine = game::MessageDefine;
using game::UnsafeMsgCenter;

void CareerTest::SetUp() {
    ServerTest::SetUp();
    game::UIRoot::Create();
    // Comes after the UI root is made, since ui() dereferences the manager's instance.
    ASSERT_TRUE(ui().PathTableValid());
    engine::Layers::SetLayerName(8, "Target");
    sceneRoot = engine::GameObject::Create("Scene");
    game::ManagerScene::CurScene = &sceneRoot->GetTransform();

    auto& data = game::GameData::GetInstance();
    // Owned items point to these rows by id: item 201 names row 20101, whose cate_id leads back to
    // 201. Tests rely on the values too, as with the arrow's defend of 20, which turns a wind of
    // 3.0 into the 2.4 that the HUD shows.
    data.BowLevelDic[10101] = game::BowLevel{.id = 10101, .cate_id = 101, .pull_speed = 2};
    data.ArrowLevelDic[20101] = game::ArrowLevel{.id = 20101, .cate_id = 201, .defend = 20};
    data.SightLevelDic[30101] = game::SightLevel{.id = 30101, .cate_id = 301, .zoom = 20};
    data.OwnItemDic[101] = game::OwnItem{10101, 0, 101};
    data.OwnItemDic[201] = game::OwnItem{20101, 0, 201};
    data.OwnItemDic[301] = game::OwnItem{30101, 0, 301};

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<engine::Camera>();
    hudCalls = std::make_unique<testing_support::BusRecorder>(
        std::vector<std::string>{MessageDefine::Msg_ShowWindAnim, MessageDefine::Msg_ShowScoreAnim});
}

bool CareerTest::Entered(game::UIWindowName name) {
    // The lookup may give null for a window that is not there, which counts as not entered.
    game::BaseWindow* window = ui().GetWindow(name);
    return window && Showing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

void CareerTest::UseLevel(int id) {
    auto text = engine::Resources::Load<engine::TextAsset>("levels/level_" + std::to_string(id));
    ASSERT_NE(text, nullptr);
    std::string error;
    // Empty when the text cannot be read as a level; `error` then holds the reason for the failure
    // message.
    std::optional<game::LevelInfo> level =
        game::JsonMapper::ReadObject<game::LevelInfo>(text->Text(), game::JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(level) << error;
    UseLevel(*level);
}

void CareerTest::UseLevel(const game::LevelInfo& level) {
    // The level is unlocked as well as chosen, and the assignment keeps a copy, so the caller's
    // object need not outlive the call.
    game::GameData::GetInstance().UnlockLevel(level.levelId);
    game::SingleGameConfig::config = level;
}

void CareerTest::TearDown() {
    engine::World::Instance().Reset();  // an ad centre leaves the fake SDK before the fake goes
    ServerTest::TearDown();
}

void CareerTest::ReadyVideo() { testing_support::StartAdCentre(); }

void CareerTest::LogIn() {
    // Writes the logged-in state directly; no login request goes to the server, so request counts
    // start clean.
    game::UserData::GetInstance().user_id = "u42";
    game::HttpNetWork::isLogin = true;
}

game::SingleGame* CareerTest::Enter() {
    // Closing comes first, or it would take the loading screen down with the rest.
    ui().CloseAllWindow(false, true);
    ui().Show(game::UIWindowName::Loading);
    engine::GameObject* object = game::ManagerScene::CreateController(game::ManagerScene::SingleGame);
    // Stays null when no controller could be made; RunToHud() then runs out its frames and answers
    // false.
    controller = object ? object->GetComponent<game::SingleGame>() : nullptr;
    return controller;
}

bool CareerTest::RunToHud(float seconds) {
    // Counted at 60 frames a second: the default 10 seconds give up to 600 frames.
    return testing_support::FrameDriver::RunUntil([this] { return controller && controller->canRuchang; },
                                                  static_cast<int>(seconds * 60));
}

void CareerTest::TouchToEnter() {
    engine::Input::PointerDown({540, 960});
    // The press and the lift need a frame each, so that the game sees the finger down before it
    // sees it up.
    Step();
    engine::Input::PointerUp({540, 960});
    Step();
}

void CareerTest::Ready() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_Ready); }

::testing::AssertionResult CareerTest::Shoot() {
    using testing_support::FrameDriver;
    verararo_test::BusRecorder chain(
        {MessageDefine::Msg_AimPos, MessageDefine::Msg_Shoot, MessageDefine::Msg_Ready});
    // The hand of whichever controller runs: career or tutorial.
    auto ready = [] {
        // Looked up afresh on each call, because the wait may begin before there is a hand and a
        // null just means "not yet".
        engine::Transform* hand = game::SingleGameConfig::Hand.Get();
        auto* aim = hand ? hand->GetGameObject()->GetComponent<game::SingleHeroContrl>() : nullptr;
        return aim && aim->canOp;
    };
    if (!FrameDriver::RunUntil(ready, 300))
        return ::testing::AssertionFailure() << "the hand never got ready";
    const engine::Vector2 at{300, 700};
    engine::Input::PointerDown(at);
    if (!FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300))
        return ::testing::AssertionFailure() << "no full draw";
    // The finger stays where it went down, so the aim is the one the sight gives.
    Step(20);
    // Lifted at the point of the press: a different position would count as a drag and move the
    // aim.
    engine::Input::PointerUp(at);
    Step();
    if (!chain.Saw(MessageDefine::Msg_Shoot)) return ::testing::AssertionFailure() << "no release";
    // 900 frames, 15 seconds at 60 a second, leave room for the arrow's flight and the camera's
    // way back.
    if (!FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_Ready); }, 900))
        return ::testing::AssertionFailure() << "the camera never came back";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> CareerTest::ChildNames() const {
    std::vector<std::string> names;
    if (!controller) return names;
    engine::GameObject* self = controller->GetGameObject();
    for (size_t i = 0; i < self->ChildCount(); ++i) names.push_back(self->Child(i)->Name());
    return names;
}

}  // namespace career_test
