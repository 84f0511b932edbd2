/*
 * Builds the AR test world and gives the tests steps that act as a player would. SetUp puts up the
 * UI, tables, scene root, lobby controller and simulated session; OpenSelect, EnterSingle,
 * FindPlane and Play then lead one after the other to a running game. Those steps run frames until
 * a condition holds and return false when it does not come in time, so callers assert on them.
 * DrawFully, AimAt and Release make up a shot, and Pop joins them.
 */
#include "tests/src/ar/game/ArFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ARWindow.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIRoot.h"
#include "src/verararo/aim/Breath.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

void ArTest::SetUp() {
    ServerTest::SetUp();
    game::UIRoot::Create();
    ASSERT_TRUE(ui().PathTableValid());
    // Culture and conversions are set before GetData reads the tables.
    game::JsonMapper::SetCulture("zh");
    game::JsonMapper::RegisterReadingConversions();
    ASSERT_TRUE(game::GameData::GetInstance().GetData());
    sceneRoot = engine::GameObject::Create("Scene");
    // Has to precede CreateController, which puts the new controller under the current scene.
    game::ManagerScene::CurScene = &sceneRoot->GetTransform();
    ASSERT_NE(game::ManagerScene::CreateController(game::ManagerScene::Menu), nullptr);
    // Stored before the session is constructed, so the new session starts with the short delay.
    engine::Settings::Instance().SetFloat(game::SimulatedArSession::kPlaneDelayKey, kPlaneDelay);
    auto simulated = std::make_unique<game::SimulatedArSession>();
    // The service takes ownership on the next line, so the raw pointer is taken first. It stays
    // valid as long as this session remains the service's instance.
    session = simulated.get();
    game::ArSessionService::SetInstance(std::move(simulated));
    game::ARGame::isSupport = true;
    // A fixed seed, so everything drawn from the engine's generator repeats from run to run.
    engine::Random::Seed(81);
}

// Stricter than Showing: the window must also have finished its opening and reached DidEnter.
bool ArTest::Entered(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window && Showing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

engine::GameObject* ArTest::WindowRoot(game::UIWindowName name) {
    game::BaseWindow* window = ui().GetWindow(name);
    return window ? window->GetGameObject() : nullptr;
}

bool ArTest::OpenSelect() {
    ui().CloseAllWindow(false, true);
    ui().Show(game::UIWindowName::ArSelect);
    return FrameDriver::RunUntil([&] { return Entered(game::UIWindowName::ArSelect); });
}

bool ArTest::EnterSingle() {
    if (!UiDriver::Click(WindowRoot(game::UIWindowName::ArSelect), "singleBtn")) return false;
    // The window and the controller become ready independently, so both are awaited. Game() is
    // tested before canStart because it is null while the lobby's controller is current.
    return FrameDriver::RunUntil(
        [&] { return Entered(game::UIWindowName::AR) && Game() && Game()->canStart; });
}

// Waits on the visible button rather than on the session, so the report has also passed through
// the window. A missing button counts as not yet.
bool ArTest::FindPlane() {
    return FrameDriver::RunUntil([&] {
        engine::GameObject* start = UiDriver::Find(WindowRoot(game::UIWindowName::AR), "btnStart");
        return start && start->ActiveSelf();
    });
}

bool ArTest::Play() {
    if (!UiDriver::Click(WindowRoot(game::UIWindowName::AR), "btnStart")) return false;
    return FrameDriver::RunUntil([&] { return Archer() && Archer()->canOp; });
}

// The order is fixed, since each step clicks or waits on what the one before brought up; the first
// failure stops the rest.
bool ArTest::StartGame() { return OpenSelect() && EnterSingle() && FindPlane() && Play(); }

// Null when no controller is set or when the current one is not the game's, as in the lobby.
game::ARGame* ArTest::Game() {
    engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
    return controller ? controller->GetComponent<game::ARGame>() : nullptr;
}

game::ARWindow* ArTest::Window() {
    return dynamic_cast<game::ARWindow*>(ui().GetWindow(game::UIWindowName::AR));
}

game::ARHeroContrl* ArTest::Archer() {
    game::ARGame* game = Game();
    return game ? game->contrl1.Get() : nullptr;
}

// 200 units off the exact centre along y: a 1080 x 1920 screen gives (540, 1160).
engine::Vector2 ArTest::Middle() {
    return {engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f + 200};
}

// The recorder is new on each call, so earlier aim reports do not count. The finger stays down
// whether or not the draw succeeds, and the caller ends it with Release.
bool ArTest::DrawFully() {
    BusRecorder aim({game::MessageDefine::Msg_AimPos});
    engine::Input::PointerDown(Middle());
    return FrameDriver::RunUntil([&] { return !aim.Empty(); }, 400);
}

void ArTest::Release() {
    // Lifts at the same point where DrawFully pressed; the Step after it lets the game handle the
    // release before the caller checks anything.
    engine::Input::PointerUp(Middle());
    FrameDriver::Step();
}

void ArTest::AimAt(engine::Vector3 target) {
    game::ARGame* game = Game();
    game::Breath* hand = game::ARGameConfig::HandBreath1.Get();
    engine::Transform* cam = game ? game->ShootCamera.Get() : nullptr;
    engine::Transform* sight = hand ? hand->GetZhunxing() : nullptr;
    // Without a running game there is nothing to aim. The ASSERT records the failure and returns
    // from this function alone.
    ASSERT_TRUE(cam && sight);
    // Taken into the camera's own space, the line to the sight no longer depends on how the device
    // is turned now. The rotation below can therefore replace the old one instead of being added
    // to it.
    const engine::Vector3 local =
        cam->InverseTransformDirection(sight->Position() - cam->Position()).Normalized();
    const engine::Vector3 wanted = (target - cam->Position()).Normalized();
    // The rotation that takes the sight's local line onto the wanted one, about the camera.
    const engine::Quaternion turn = engine::Quaternion::FromToRotation(local, wanted);
    // Starts from the current pose so that the position is kept; the Step at the end carries the
    // new rotation to the camera.
    game::ArPose pose = session->DevicePose();
    pose.rotation = turn;
    session->SetDevicePose(pose);
    FrameDriver::Step();
}

bool ArTest::Pop(game::Qiqiu& balloon) {
    // Drawing comes before aiming because the hand moves during the draw, and the line through the
    // sight moves with it.
    if (!DrawFully()) return false;
    AimAt(balloon.GetTransform().Position());
    // Read just before the release, so a rise can only come from this shot. A miss leaves the
    // total unchanged and ends in false after 200 frames.
    const int32_t before = game::ARGameConfig::TotalScore;
    Release();
    return FrameDriver::RunUntil([&] { return game::ARGameConfig::TotalScore > before; }, 200);
}

std::vector<game::Qiqiu*> ArTest::LiveBalloons() {
    std::vector<game::Qiqiu*> live;
    game::ARGame* game = Game();
    game::QiqiuPool* pool = game ? game->qPool.Get() : nullptr;
    if (!pool) return live;
    // Handles that no longer resolve are skipped, as are balloons already popped but still in the
    // list.
    for (auto& h : pool->usingList)
        if (game::Qiqiu* q = h.Get(); q && !q->IsDie()) live.push_back(q);
    // Distance is measured from the world origin, not from the camera's present position.
    std::sort(live.begin(), live.end(), [](game::Qiqiu* a, game::Qiqiu* b) {
        return a->GetTransform().Position().Magnitude() < b->GetTransform().Position().Magnitude();
    });
    return live;
}

// Compares axis by axis, so the message names the point and the failing line shows which
// coordinate is off.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace ar_test
