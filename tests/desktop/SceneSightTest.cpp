// Every target in view: each shooting scene brought to the moment the player aims, through the mode's own
// controller and fixture, and the drawn scene checked there at three screen shapes (SceneSight).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/desktop/SceneDrawList.h"
#include "app/desktop/TextPainter.h"
#include "app/desktop/UiDrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/ui/Canvas.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/lan/ArFrame.h"
#include "src/career/GuideWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingHeroContrl.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "src/startup/starter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"
#include "tests/desktop_support/LayoutCheck.h"
#include "tests/desktop_support/SceneSight.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/src/ar/game/ArMultiFixture.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/src/wifi/WifiGameFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"

namespace desktop_test {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
namespace Msg = game::MessageDefine;

// The phone shapes the layout check uses: 9:16, a tall 9:19.5 phone and a 3:4 tablet.
const std::vector<engine::Vector2> kShapes = {{540, 960}, {1242, 2688}, {1536, 2048}};

// A scene at its aim: the shot camera and what to check.
struct Aim {
    const engine::Camera* camera = nullptr;
    std::vector<AimSight> sights;  // one per target standing
};

// One mode's fixture, set up and torn down around a case. It brings its scene to the moment the player
// aims at the target, ready to shoot (the camera at the shooter's pose), or says why not; then the press
// that draws the bow, through the camera's flight to the sight, is the test's.
class Stage {
public:
    virtual ~Stage() = default;
    virtual void Open() = 0;
    virtual ::testing::AssertionResult ToReady(Aim& aim) = 0;
    // Where the finger goes down to draw.
    virtual engine::Vector2 PressAt() const { return {300, 700}; }
    virtual void Close() = 0;
};

// The target's whole model, with its frame and mover: the object under the mode's controller that carries it.
const engine::GameObject* ModelOf(const engine::GameObject& target, const engine::GameObject* controller) {
    const engine::GameObject* model = &target;
    while (model->Parent() && model->Parent() != controller) model = model->Parent();
    return model;
}

AimSight SightOf(const game::Target& target, const engine::GameObject* controller,
                 const engine::GameObject* rig) {
    AimSight sight;
    const engine::Transform* centre =
        target.TargetCenterTrans.empty() ? nullptr : target.TargetCenterTrans.front().Get();
    sight.centre = centre ? centre->Position() : target.GetTransform().Position();
    sight.target = ModelOf(*target.GetGameObject(), controller);
    sight.rig = rig;
    return sight;
}

// ---- The career and the tutorial.

bool HandReady() {
    engine::Transform* hand = game::SingleGameConfig::Hand.Get();
    auto* archer = hand ? hand->GetGameObject()->GetComponent<game::SingleHeroContrl>() : nullptr;
    return archer && archer->canOp;
}

const engine::GameObject* RigOf() {
    return game::SingleGameConfig::Hand ? game::SingleGameConfig::Hand->GetGameObject() : nullptr;
}

class CareerStage : public career_test::CareerTest, public Stage {
public:
    explicit CareerStage(int level) : level_(level) {}
    void Open() override { SetUp(); }
    void Close() override { TearDown(); }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        UseLevel(level_);
        if (::testing::Test::HasFatalFailure()) return ::testing::AssertionFailure() << "no level " << level_;
        if (!Enter() || !RunToHud()) return ::testing::AssertionFailure() << "the HUD never came";
        TouchToEnter();
        if (!FrameDriver::RunUntil(HandReady, 300))
            return ::testing::AssertionFailure() << "the hand never got ready";
        aim.camera = camera;
        for (const auto& target : game::SingleGameConfig::newTargetList) {
            if (target) aim.sights.push_back(SightOf(*target, controller->GetGameObject(), RigOf()));
        }
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    int level_;
};

class GuideStage : public career_test::CareerTest, public Stage {
public:
    explicit GuideStage(bool oldScene) : oldScene_(oldScene) {}
    void Open() override {
        SetUp();
        game::Statistics::IsSupportFirebase();
        Step(2);
    }
    void Close() override { TearDown(); }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        game::UserData::GetInstance().useOldScene = oldScene_;
        ui().CloseAllWindow(false, true);
        ui().Show(game::UIWindowName::Loading);
        engine::GameObject* guide = game::ManagerScene::CreateController(game::ManagerScene::GuideGame);
        if (!guide) return ::testing::AssertionFailure() << "no tutorial";
        if (!FrameDriver::RunUntil([] { return game::GuideWindow::step == 1; }, 600))
            return ::testing::AssertionFailure() << "the lesson never reached its first step";
        if (!FrameDriver::RunUntil(HandReady, 300))
            return ::testing::AssertionFailure() << "the hand never got ready";
        aim.camera = camera;
        if (game::SingleGameConfig::CurTarget)
            aim.sights.push_back(SightOf(*game::SingleGameConfig::CurTarget, guide, RigOf()));
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    bool oldScene_;
};

// ---- The online duel, on each arena's scenery: the player's first shot of set 1.

class DuelStage : public duel_test::DuelSceneTest, public Stage {
public:
    explicit DuelStage(int arena) : arena_(arena) {}
    void Open() override { SetUp(); }
    void Close() override {
        if (controller) DuelSceneTest::Close();
        TearDown();
    }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        UseArena(arena_);
        // The nearest set the game server plans: the zoom pushes its distance marker furthest out.
        if (game::OneVsOneGameConfig::resData)
            game::OneVsOneGameConfig::resData->data.status.front().distance = 18;
        if (!Enter() || !Load()) return ::testing::AssertionFailure() << "the duel never loaded";
        game::OneVsOneGameConfig::turn = 1;
        duel_test::Send(Msg::Msg_LoadingUIExitOver);
        BusRecorder bus({Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim, Msg::Msg_StartCount});
        if (!FrameDriver::RunUntil(
                [] {
                    return game::UIManager::Instance()->IsWindowInShowing(game::UIWindowName::OneVsOneGame);
                },
                300))
            return ::testing::AssertionFailure() << "no battle window";
        duel_test::Send(Msg::Msg_GameUIEnter);
        size_t answered = 0;
        duel_test::AnswerBanners(bus, answered);
        if (!bus.Saw(Msg::Msg_StartCount))
            return ::testing::AssertionFailure() << "the player was never armed";
        aim.camera = camera;
        const engine::GameObject* rig = game::OneVsOneGameConfig::Hand1.Get();
        if (game::OneVsOneGameConfig::CurTarget1)
            aim.sights.push_back(
                SightOf(*game::OneVsOneGameConfig::CurTarget1, controller->GetGameObject(), rig));
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    int arena_;
};

// ---- Hunting, on each arena's map: the line of sight to every animal standing at the start, from the
// player's stand.

class HuntingStage : public hunting_test::HuntingTest, public Stage {
public:
    explicit HuntingStage(int arena) : arena_(arena) {}
    void Open() override { SetUp(); }
    void Close() override { TearDown(); }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        UseEntry(arena_, std::to_string(arena_ - 1));
        if (!Enter() || !LoadAssets()) return ::testing::AssertionFailure() << "the hunt never loaded";
        if (!Play()) return ::testing::AssertionFailure() << "play never began";
        if (!FrameDriver::RunUntil([this] { return controller->contrl1 && controller->contrl1->canOp; }, 300))
            return ::testing::AssertionFailure() << "the hunter never got ready";
        aim.camera = camera;
        const engine::GameObject* rig = controller->contrl1->GetGameObject();
        for (const auto& [index, animal] : controller->GetAnimalDic()) {
            if (!animal) continue;
            engine::GameObject* body = animal->FindChild("AIPoints");
            body = body ? body->FindChild("point_1") : nullptr;
            AimSight sight;
            sight.centre = body ? body->GetTransform().Position() : animal->GetTransform().Position();
            sight.target = animal.Get();
            sight.rig = rig;
            sight.inView = false;  // the animals roam the map and the hunter turns to them
            sight.clearOfRig = false;
            aim.sights.push_back(sight);
        }
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    int arena_;
};

// ---- AR, single player: the balloons standing once the first has spawned, seen through the device; those
// in the view are clear of the bow and hand.

class ArSingleStage : public ar_test::ArTest, public Stage {
public:
    void Open() override { SetUp(); }
    void Close() override { TearDown(); }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        if (!StartGame()) return ::testing::AssertionFailure() << "the game never started";
        if (!FrameDriver::RunUntil([this] { return !LiveBalloons().empty(); }, 600))
            return ::testing::AssertionFailure() << "no balloon came";
        engine::Transform* cam = Game()->ShootCamera.Get();
        aim.camera = cam ? cam->GetGameObject()->GetComponent<engine::Camera>() : nullptr;
        for (game::Qiqiu* balloon : LiveBalloons()) {
            AimSight sight;
            sight.centre = balloon->GetTransform().Position();
            sight.target = balloon->GetGameObject();
            sight.rig = Archer()->GetGameObject();
            sight.inView = false;  // they stand all round the player, who turns the device to them
            sight.aimHalfSize = 0.25f;
            aim.sights.push_back(sight);
        }
        return ::testing::AssertionSuccess();
    }
    engine::Vector2 PressAt() const override { return Middle(); }
    void TestBody() override {}
};

// ---- A recorded challenge, on each arena's scenery: the player's first shot, against a sharer's record.

class ChallengeStage : public duel_test::DuelSceneTest, public Stage {
public:
    explicit ChallengeStage(int arena) : arena_(arena) {}
    void Open() override { SetUp(); }
    void Close() override {
        duel_test::Send(Msg::CLOSE_ONEVSONE);
        Step();
        TearDown();
    }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        game::DataPvpData record;
        record.opp_info = {"Robin", "GB", "", 2, 101, 201, 301};
        record.target = {"Target_Basic", 0.4f};
        record.grades.assign(4, {game::OneShotData{true, 8, 0.3f, 45}, game::OneShotData{true, 8, 0.3f, 45}});
        for (int set = 0; set < 4; ++set)
            record.status.push_back({18.7f + 5.0f * static_cast<float>(set), 0});
        game::EntryData entry;
        entry.id = arena_;
        record.enrty = std::make_shared<game::EntryData>(entry);
        game::GameShare::CurMode = 5;
        game::OneVsOneGameConfig::oppRecordData = record;
        game::OneVsOneGameConfig::curEntry = record.enrty;

        engine::GameObject* match = game::ManagerScene::CreateController(game::ManagerScene::DataPvpGame);
        if (!match) return ::testing::AssertionFailure() << "no challenge";
        BusRecorder over({Msg::Msg_SingleGameLoadOver});
        Step();
        duel_test::Send(Msg::Msg_LoadingUIDidEnter);
        if (!FrameDriver::RunUntil([&] { return !over.Empty(); }, 600))
            return ::testing::AssertionFailure() << "the challenge never loaded";
        duel_test::Send(Msg::Msg_LoadingUIExitOver);
        if (!FrameDriver::RunUntil(
                [] {
                    return game::UIManager::Instance()->IsWindowInShowing(game::UIWindowName::ChallengeGame);
                },
                300))
            return ::testing::AssertionFailure() << "no match window";
        BusRecorder bus({Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim, Msg::Msg_StartCount});
        duel_test::Send(Msg::Msg_GameUIEnter);
        size_t answered = 0;
        duel_test::AnswerBanners(bus, answered);
        duel_test::AnswerBanners(bus, answered);
        if (!bus.Saw(Msg::Msg_StartCount))
            return ::testing::AssertionFailure() << "the player was never armed";
        aim.camera = camera;
        if (game::OneVsOneGameConfig::CurTarget1)
            aim.sights.push_back(
                SightOf(*game::OneVsOneGameConfig::CurTarget1, match, game::OneVsOneGameConfig::Hand1.Get()));
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    int arena_;
};

// ---- A Wi-Fi duel against a scripted host, on each arena's scenery: the room creator's first shot (both
// seats stage their own side on the left).

class WifiStage : public wifi_test::WifiGameTest, public Stage {
public:
    explicit WifiStage(int arena) : arena_(arena) {}
    void Open() override { SetUp(); }
    void Close() override {
        if (match) duel_test::Send(Msg::CLOSE_ONEVSONE);
        Step();
        TearDown();
    }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        UseArena(arena_);
        withWindow = true;  // its HUD is checked while the player aims
        OpenArmed();
        if (::testing::Test::HasFatalFailure()) return ::testing::AssertionFailure() << "never armed";
        aim.camera = camera;
        if (game::OneVsOneGameConfig::CurTarget1)
            aim.sights.push_back(SightOf(*game::OneVsOneGameConfig::CurTarget1, match->GetGameObject(),
                                         game::OneVsOneGameConfig::Hand1.Get()));
        return ::testing::AssertionSuccess();
    }
    void TestBody() override {}

private:
    int arena_;
};

// ---- AR, two phones: the other phone's balloon over its player, 4 m in front, once the match has started.

class ArMultiStage : public ar_test::ArMultiTest, public Stage {
public:
    void Open() override { SetUp(); }
    void Close() override { TearDown(); }
    ::testing::AssertionResult ToReady(Aim& aim) override {
        game::ARWorldMapController* game = Create();
        // Its window, as the AR choice opens it beside the game: its HUD is checked while the player aims.
        if (game::UIManager* ui = game::UIManager::Instance()) ui->Show(game::UIWindowName::MultiAr, true);
        if (!game || !Join(*high) || !StartMatch({high.get()}))
            return ::testing::AssertionFailure() << "the match never started";
        const std::vector<uint8_t> pose =
            game::ArFrame::Postion({0.5f, 0, 4}, engine::Quaternion::identity());
        high->SendFrame(game::DataType::Postion, std::span(pose).subspan(17));
        if (!Await([] { return game::ARGameConfig::msgIds.contains(kHigh); }))
            return ::testing::AssertionFailure() << "the other phone's pose never came";
        Run(2.0f);  // its balloon rises to the point over it
        if (!Await([game] { return game->contrl1 && game->contrl1->canOp; }))
            return ::testing::AssertionFailure() << "the archer never got ready";
        engine::Transform* cam = game->ShootCamera.Get();
        aim.camera = cam ? cam->GetGameObject()->GetComponent<engine::Camera>() : nullptr;
        game::Qiqiu* balloon = game->usersQiqiu.at(kHigh).Get();
        if (!balloon) return ::testing::AssertionFailure() << "no balloon for the other phone";
        AimSight sight;
        sight.centre = balloon->GetTransform().Position();
        sight.target = balloon->GetGameObject();
        sight.rig = game->contrl1->GetGameObject();
        sight.inView = false;  // the other players move round this one
        sight.aimHalfSize = 0.25f;
        aim.sights.push_back(sight);
        return ::testing::AssertionSuccess();
    }
    engine::Vector2 PressAt() const override { return Middle(); }
    void TestBody() override {}
};

struct SceneCase {
    friend void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::function<std::unique_ptr<Stage>()> make;
};

std::function<std::unique_ptr<Stage>()> Career(int level) {
    return [level] { return std::make_unique<CareerStage>(level); };
}

std::function<std::unique_ptr<Stage>()> Duel(int arena) {
    return [arena] { return std::make_unique<DuelStage>(arena); };
}

std::function<std::unique_ptr<Stage>()> Guide(bool oldScene) {
    return [oldScene] { return std::make_unique<GuideStage>(oldScene); };
}

std::function<std::unique_ptr<Stage>()> Hunting(int arena) {
    return [arena] { return std::make_unique<HuntingStage>(arena); };
}

std::function<std::unique_ptr<Stage>()> ArSingle() {
    return [] { return std::make_unique<ArSingleStage>(); };
}

std::function<std::unique_ptr<Stage>()> Challenge(int arena) {
    return [arena] { return std::make_unique<ChallengeStage>(arena); };
}

std::function<std::unique_ptr<Stage>()> Wifi(int arena) {
    return [arena] { return std::make_unique<WifiStage>(arena); };
}

std::function<std::unique_ptr<Stage>()> ArMulti() {
    return [] { return std::make_unique<ArMultiStage>(); };
}

// The labels standing in the scene (the distance mark beside the target) that the screen's edge cuts: one
// is read whole or, off to the side, not at all.
std::vector<std::string> CutSceneLabels() {
    std::vector<std::string> faults;
    const float width = static_cast<float>(engine::Screen::Width()),
                height = static_cast<float>(engine::Screen::Height());
    for (const desktop::UiDraw& draw : desktop::UiDrawList::Build()) {
        if (draw.source != desktop::UiDraw::Source::Text || !draw.graphic ||
            engine::Canvas::RootOf(*draw.graphic->GetGameObject()))
            continue;
        const engine::Rect& r = draw.text.rect;
        const bool inside = r.x >= 0 && r.y >= 0 && r.XMax() <= width && r.YMax() <= height;
        const bool away = r.XMax() <= 0 || r.YMax() <= 0 || r.x >= width || r.y >= height;
        if (inside || away) continue;
        std::string shown;
        for (const auto& run : draw.text.runs) shown += run.text;
        faults.push_back("the scene's label '" + PathOf(*draw.graphic->GetGameObject()) + "' \"" + shown +
                         "\" is cut by the screen's edge (" + std::to_string(std::lround(r.x)) + ".." +
                         std::to_string(std::lround(r.XMax())) + " of " + std::to_string(std::lround(width)) +
                         ")");
    }
    return faults;
}

// How long the draw is held before the HUD is checked: its wind badge has reached its corner by then.
constexpr float kHudSettleSeconds = 2.5f;

// The layout faults of the windows showing now: held at full draw, the mode's HUD as the player reads it
// while aiming (its wind badge in its corner, the players' panels filled, the sight shown).
std::vector<std::string> HudFaults(desktop::TextPainter& fonts) {
    std::vector<std::string> faults;
    game::UIManager* ui = game::UIManager::Instance();
    for (int value = 1; value < game::kUIWindowNameCount; ++value) {
        const auto name = static_cast<game::UIWindowName>(value);
        game::BaseWindow* window = ui->IsWindowInShowing(name) ? ui->GetWindow(name) : nullptr;
        if (!window) continue;
        for (const LayoutCheck::Fault& fault : LayoutCheck(*window->GetGameObject(), fonts).Geometry())
            faults.push_back(game::ToString(name) + " " + fault.Text());
    }
    return faults;
}

// Runs `check` at every screen shape ("540x960" and so on), then goes back to the first.
void ForEachShape(const std::function<void(const std::string& shape)>& check) {
    for (const engine::Vector2 shape : kShapes) {
        engine::Screen::SetSize(static_cast<int>(shape.x), static_cast<int>(shape.y));
        check(std::to_string(static_cast<int>(shape.x)) + "x" + std::to_string(static_cast<int>(shape.y)));
    }
    engine::Screen::SetSize(static_cast<int>(kShapes[0].x), static_cast<int>(kShapes[0].y));
}

// The faults of the scene as drawn now, at every screen shape; false when there were any.
bool ExpectInView(const Aim& aim, const char* moment) {
    bool clean = true;
    ForEachShape([&](const std::string& shape) {
        for (const std::string& fault : CutSceneLabels()) {
            ADD_FAILURE() << moment << ", " << shape << ": " << fault;
            clean = false;
        }
        const std::vector<desktop::SceneItem> items = desktop::SceneDrawList::Build();
        for (const AimSight& sight : aim.sights) {
            for (const std::string& fault : CheckAimSight(items, *aim.camera, sight)) {
                ADD_FAILURE() << moment << ", " << shape << ", " << PathOf(*sight.target) << ": " << fault;
                clean = false;
            }
        }
    });
    return clean;
}

// The layout faults of the HUD as it stands now, at every screen shape.
void ExpectHudClean(desktop::TextPainter& fonts, const char* moment) {
    ForEachShape([&](const std::string& shape) {
        FrameDriver::Step();  // the canvas follows the new shape on its next layout
        for (const std::string& fault : HudFaults(fonts)) ADD_FAILURE() << moment << ", " << shape << ": " << fault;
    });
}

// The check runs headless; the window form also pictures each moment in the game's window at 540x960,
// under build/screenshots/scenes/<scene>-<moment>.png, a gallery to review.
enum class Form { Headless, Window };
void PrintTo(Form form, std::ostream* out) { *out << (form == Form::Window ? "window" : "headless"); }

class SceneSightTest : public ::testing::TestWithParam<std::tuple<SceneCase, Form>> {
protected:
    bool windowed() const { return std::get<1>(GetParam()) == Form::Window; }
    // The window opened at the first shape, drawing only when captured; false when it failed or, with
    // `skipped` set, cannot open here.
    bool OpenWindow() {
        bool skip = false;
        const std::string why = rig.Open(skip, {}, {1600, 2700});
        if (skip) {
            skipped = why;
            return false;
        }
        EXPECT_EQ(why, "");
        if (!why.empty()) return false;
        rig.Window().Detach();
        rig.Window().Resize(static_cast<int>(kShapes[0].x), static_cast<int>(kShapes[0].y));
        for (int i = 0; i < 200; ++i) {
            rig.Window().PumpEvents();
            if (engine::Screen::Width() == kShapes[0].x && engine::Screen::Height() == kShapes[0].y)
                return true;
            SDL_Delay(5);
        }
        ADD_FAILURE() << "the window never took the first shape";
        return false;
    }
    void Picture(const char* moment) {
        if (windowed()) rig.Capture("scenes/" + std::string(std::get<0>(GetParam()).name) + "-" + moment);
    }

    WindowRig rig;
    desktop::TextPainter fonts;
    std::string skipped;  // why the window form could not run here
};

TEST_P(SceneSightTest, EveryTargetIsInViewAtTheAim) {
    std::unique_ptr<Stage> stage = std::get<0>(GetParam()).make();
    stage->Open();
    const bool open = !HasFatalFailure() && (!windowed() || OpenWindow());
    const std::string standIns = open ? engine::MeshStandIns::LoadTable(game::starter::kMeshStandIns) : "";
    EXPECT_EQ(standIns, "");
    // The picture catalogue the HUD's sprites are drawn from, in both forms.
    if (open) game::starter::LoadLooks();
    const bool fontsOpen = open && fonts.Open(desktop::TextPainter::DefaultFolder());
    EXPECT_EQ(fontsOpen, open) << "no font to measure the HUD's labels with";
    if (fontsOpen && standIns.empty()) {
        engine::Screen::SetSize(static_cast<int>(kShapes[0].x), static_cast<int>(kShapes[0].y));
        Aim aim;
        if (const ::testing::AssertionResult ready = stage->ToReady(aim); !ready) {
            ADD_FAILURE() << ready.message();
        } else if (!aim.camera || aim.sights.empty()) {
            ADD_FAILURE() << "no shot camera or no target stands";
        } else {
            // Another target standing in front is part of the level, not a prop in the way.
            for (AimSight& sight : aim.sights) {
                for (const AimSight& other : aim.sights) sight.otherTargets.push_back(other.target);
            }
            ExpectInView(aim, "ready");
            Picture("1-ready");
            // The draw: the camera flies from the shooter's pose to the sight, the bow and hand coming
            // nearer; the first frame checked that is not clean is reported.
            BusRecorder chain({Msg::Msg_AimPos});
            engine::Input::PointerDown(stage->PressAt());
            bool drawing = true;
            for (int frame = 1; frame <= 400 && !chain.Saw(Msg::Msg_AimPos); ++frame) {
                FrameDriver::Step();
                if (chain.Saw(Msg::Msg_AimPos) || frame % 10 != 0) continue;
                if (drawing) drawing = ExpectInView(aim, "drawing");
                if (frame == 30) Picture("2-drawing");
            }
            if (chain.Saw(Msg::Msg_AimPos)) {
                ExpectInView(aim, "full draw");
                Picture("3-full-draw");
                // Held at full draw while the HUD settles: the HUD the player reads while aiming.
                FrameDriver::RunFor(kHudSettleSeconds);
                ExpectHudClean(fonts, "held");
            } else {
                ADD_FAILURE() << "no full draw";
            }
        }
    }
    rig.Close();
    stage->Close();
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A career level of each target kind (still, balloon, drone, invisible) and each frame mover, over each
// scenery and its props variant.
const SceneCase kScenes[] = {
    {"CareerBasicStill", Career(1)},
    {"CareerDeer", Career(14)},
    {"CareerGiraffe", Career(20)},
    {"CareerElephantGoblet", Career(21)},
    {"CareerBear", Career(23)},
    {"CareerPig", Career(26)},
    {"CareerWolf", Career(29)},
    {"CareerSnowVaseWithProps", Career(35)},
    {"CareerChineseKnotPlate", Career(42)},
    {"CareerStar", Career(44)},
    {"CareerHourglass", Career(53)},
    {"CareerBalloonCircleWithProps", Career(55)},
    {"CareerDoubleTSPineapple", Career(56)},
    {"CareerFiveSquareS", Career(59)},
    {"CareerFiveSquareHThick", Career(68)},
    {"CareerVertical", Career(86)},
    {"CareerTriangleYegApple", Career(98)},
    {"CareerWindmill", Career(101)},
    {"CareerInvisibleCubeLRCoverAndFlower", Career(103)},
    {"CareerCurve3AndCurve1Watermelon", Career(112)},
    {"CareerBasicAndCurve2", Career(142)},
    {"CareerBalloonSAndRabbit", Career(154)},
    {"CareerVerticalCoverSpecialWithProps", Career(155)},
    {"CareerInvisibleBarMoveAndDoubleTH", Career(157)},
    {"CareerInvisibleSixPointStarAndCrossHWithProps", Career(175)},
    {"CareerUavFiveStarHAndDoubleTS", Career(208)},
    {"CareerBarYegAndSheep", Career(232)},
    {"Tutorial", Guide(false)},
    {"TutorialOldScene", Guide(true)},
    {"DuelArena0", Duel(0)},
    {"DuelArena1", Duel(1)},
    {"DuelArena2", Duel(2)},
    {"DuelArena3", Duel(3)},
    {"DuelArena4", Duel(4)},
    {"DuelArena5", Duel(5)},
    {"DuelArena6", Duel(6)},
    {"DuelArena7", Duel(7)},
    {"DuelArena8", Duel(8)},
    {"DuelArena9", Duel(9)},
    {"ChallengeArena1", Challenge(1)},
    {"ChallengeArena2", Challenge(2)},
    {"ChallengeArena3", Challenge(3)},
    {"ChallengeArena4", Challenge(4)},
    {"ChallengeArena7", Challenge(7)},
    {"WifiArena1", Wifi(1)},
    {"WifiArena2", Wifi(2)},
    {"WifiArena3", Wifi(3)},
    {"WifiArena4", Wifi(4)},
    {"WifiArena6", Wifi(6)},
    {"HuntingArena1", Hunting(1)},
    {"HuntingArena2", Hunting(2)},
    {"HuntingArena3", Hunting(3)},
    {"HuntingArena4", Hunting(4)},
    {"ArSingle", ArSingle()},
    {"ArMulti", ArMulti()},
};

INSTANTIATE_TEST_SUITE_P(Scenes, SceneSightTest,
                         ::testing::Combine(::testing::ValuesIn(kScenes),
                                            ::testing::Values(Form::Headless, Form::Window)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Form::Window ? "_Window" : "");
                         });

}  // namespace
}  // namespace desktop_test
