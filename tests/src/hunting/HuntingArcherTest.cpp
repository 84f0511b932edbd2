/*
 * Drives the player's archer through simulated touches and frames in a running match and checks
 * what becomes of the aim, the camera, the sight's label and the arrow. A test presses with
 * DrawToFullAim, moves the finger and ends with Lift: the touch starts the draw, the camera then
 * flies to the sight, and the release shoots or cancels. A BusRecorder takes down the messages
 * sent meanwhile, so both their content and their order are checked. The wind and the aiming
 * position are static in HuntingGameConfig and the aim outlasts a shot, so table-driven cases set
 * again what they depend on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingAIHeroContrl.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/hunting/HuntingHeroContrl.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/models/CombineHand.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using game::HuntingGameConfig;
using game::HuntingHeroContrl;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

// At speed 2 the zoom is half done after 1 / 2 = 0.5 s; the zoom test derives its waiting times
// from this value.
constexpr float kPullSpeed = 2;  // the equipped bow's draw speed
// The field of view is 60 at rest, so a full draw ends at 60 - 20 = 40.
constexpr float kZoom = 20;      // degrees the equipped sight takes off the field of view
const Vector2 kFinger{500, 500};

// Runs `then` when the message it is registered for comes.
struct Probe {
    std::function<void()> then;
    void On(const game::funmsg::Payload&) { then(); }
};

// Recorded entries are compared as whole lists, so a name added here changes the expected list of
// each test in which that message is sent. Msg_AimPos and Msg_OnVertical stand in the list so that
// a stray one during a release or an attack fails the comparison.
const std::vector<std::string> kShotChain = {
    "Msg_DisableAim", "Msg_HuntingIsPlayerOrAI", "Msg_HitPos", "PLAY_EFFECT", "Msg_Shoot", "Msg_Ready",
    "Msg_AimPos",     "Msg_OnVertical"};

// A hunting match in play on a map without animals, the AI hunter out of it; the player's default bow,
// arrow and sight levels draw at speed 2, resist 20 % of the wind and zoom by 20 degrees.
class HuntingArcherTest : public hunting_test::HuntingTest {
protected:
    // The order counts: the level rows are written before the match is entered, the AI hunter is
    // taken out once play has begun, and the pointers are fetched last, when their objects exist.
    // A failed ASSERT leaves SetUp at once, before a null pointer is used.
    void SetUp() override {
        HuntingTest::SetUp();
        auto& data = game::GameData::GetInstance();
        data.BowLevelDic[10101].pull_speed = kPullSpeed;
        data.ArrowLevelDic[20101].defend = 20;
        data.SightLevelDic[30101].zoom = kZoom;
        data.SightLevelDic[30101].realShowDis = false;
        UseLayout(1, hunting_test::SpawnLayout(0, 0, 5, {1}));
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(LoadAssets());
        ASSERT_TRUE(Play());
        // Both hunters shoot with the same bus messages, so an active AI would mix its own into
        // the recorded lists.
        controller->contrl2->UnReady({});
        ASSERT_NE(controller->combine1.Get(), nullptr);
        controller->combine1->CreateAvtar();  // dressed as before the first draw: bow, sight, mounted arrow
        archer = controller->contrl1.Get();
        hand = HuntingGameConfig::HandBreath1.Get();
        ASSERT_TRUE(archer && hand);
        ASSERT_TRUE(archer->canOp);
        // The window need not exist as soon as play starts; 120 frames give it 2 s to appear.
        ASSERT_TRUE(FrameDriver::RunUntil([] { return bool(HuntingGameConfig::gameWindow); }, 120));
        label = HuntingGameConfig::gameWindow->sightDis.Get();
        labelText = HuntingGameConfig::gameWindow->sightDisText.Get();
        ASSERT_TRUE(label && labelText);
        Step();
    }
    // Touch-down at `at` and frames until the camera has flown to the sight.
    static bool DrawToFullAim(Vector2 at = kFinger) {
        // The recorder has to listen before the touch. Msg_AimPos comes at the end of the draw and
        // of the camera's flight, so a true result means that the next release shoots. False means
        // that 300 frames, 5 s, were not enough.
        BusRecorder aim({MessageDefine::Msg_AimPos});
        Input::PointerDown(at);
        return FrameDriver::RunUntil([&] { return aim.Saw("Msg_AimPos"); }, 300);
    }
    // The finger lifts and the frame runs.
    static void Lift(Vector2 at = kFinger) {
        // The release is handled in the frame that follows, so a check after Lift already sees the
        // shot or the cancel.
        Input::PointerUp(at);
        Step();
    }
    Vector3 Aim() const { return archer->GetTransform().LocalEulerAngles(); }
    engine::Transform& Cam() const { return camera->GetTransform(); }
    // Folds a difference of two Euler angles into a signed turn: from 359 to 1 the plain
    // difference is -358, the turn 2.
    static float Wrapped(float degrees) {
        return HuntingHeroContrl::UnRegularAngle(HuntingHeroContrl::RegularAngle(degrees));
    }
    // The largest turn about any axis from `a` to `b`, in degrees.
    static float Turned(Vector3 a, Vector3 b) {
        return std::max(
            {std::abs(Wrapped(b.x - a.x)), std::abs(Wrapped(b.y - a.y)), std::abs(Wrapped(b.z - a.z))});
    }
    // A box across the sight's line `depth` metres ahead of the camera, named `name`, on the layer "Default".
    engine::GameObject* Wall(const std::string& name, float depth) {
        engine::GameObject* wall = engine::GameObject::Create(name);
        // The offset runs along the world's z axis, which is the line of sight only while the
        // archer's angles are zero; the caller resets them before it draws.
        wall->GetTransform().SetPosition(Cam().Position() + Vector3{0, 0, depth});
        // At 0.2 m thick, the face towards the camera lies 0.1 m nearer than the wall's centre,
        // which the expected read-out takes into account.
        wall->AddComponent<engine::BoxCollider>()->SetSize({40, 40, 0.2f});
        return wall;
    }

    // These four are borrowed from the running match and filled near the end of SetUp; the fixture
    // does not own them.
    HuntingHeroContrl* archer = nullptr;
    game::Breath* hand = nullptr;
    engine::GameObject* label = nullptr;
    engine::Text* labelText = nullptr;
};

TEST_F(HuntingArcherTest, DraggingTurnsAtARateThatGrowsWithTheFingersDistanceFromTheDragStart) {
    struct Case {
        Vector2 drag;
        float pitchRate;  // degrees a second; negative looks up
        float yawRate;    // degrees a second; positive turns right
    };
    // The rate per pixel grows as well, not just the distance: 1.9695 / 30 = 0.06565, 10.1 / 100 =
    // 0.101, and 22.725 / 150 = 30.3 / 200 = 0.1515. The drags of 150 and 200 therefore share one
    // factor, while 30 and 100 each check a lower one.
    const Case cases[] = {
        {{30, 0}, 0, 1.9695f}, {{-30, 0}, 0, -1.9695f}, {{0, 30}, -1.9695f, 0},   {{0, -200}, 30.3f, 0},
        {{200, 0}, 0, 30.3f},  {{100, 0}, 0, 10.1f},    {{-150, 0}, 0, -22.725f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        // The aim outlasts the shot, so without this reset the turns of the cases would add up.
        archer->GetTransform().SetLocalEulerAngles(Vector3::zero());
        ASSERT_TRUE(DrawToFullAim());
        Input::PointerMove(kFinger + c.drag);
        // One frame puts the new finger position into effect, so that the measured span holds
        // nothing but steady turning.
        Step();
        const Vector3 before = Aim();
        const int frames = 12;  // well before a still finger starts the sway
        Step(frames);
        // 12 frames of 1/60 s make 0.2 s, so the drag of 200 to the right has to turn the aim by
        // 30.3 * 0.2 = 6.06 degrees.
        const float seconds = frames * FrameDriver::kFrame;
        EXPECT_NEAR(Wrapped(Aim().x - before.x), c.pitchRate * seconds, 5e-4f);
        EXPECT_NEAR(Wrapped(Aim().y - before.y), c.yawRate * seconds, 5e-4f);
        Lift(kFinger + c.drag);
        ASSERT_TRUE(archer->canOp) << "the controller lets the player draw again at once";
    }
}

TEST_F(HuntingArcherTest, TheAimStopsAtItsLimitsAtOnceWithTheDragStartUnderTheFinger) {
    struct Case {
        Vector2 drag;
        int axis;  // 0 pitch, 1 yaw
        float limit;
    };
    // Angles read back between 0 and 360: 296 is 64 degrees to the left and 308.8 is 51.2 degrees
    // up. A drag can thus look further down than up.
    const Case cases[] = {{{900, 0}, 1, 64}, {{-900, 0}, 1, 296}, {{0, -900}, 0, 64}, {{0, 900}, 0, 308.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        archer->GetTransform().SetLocalEulerAngles(Vector3::zero());
        ASSERT_TRUE(DrawToFullAim());
        const Vector2 finger = kFinger + c.drag;
        Input::PointerMove(finger);
        // The turn depends on the finger's distance from curTouchPos, so once the two are equal
        // that distance is zero and the drag turns nothing more.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return archer->curTouchPos == finger; }, 400))
            << "the limit moves the drag start under the finger";
        const Vector3 at = Aim();
        EXPECT_NEAR(c.axis == 0 ? at.x : at.y, c.limit, 1e-3f);
        Step(3);
        // Even at 30.3 degrees a second a single frame would add 0.5 degrees, ten times this
        // bound.
        EXPECT_LT(Turned(at, Aim()), 0.05f) << "turning stopped at once: only the sway moves it";
        Lift(finger);
    }
}

TEST_F(HuntingArcherTest, AStillFingerSwaysFromTheThirtiethFrameWithinWiderUpwardLimits) {
    ASSERT_TRUE(DrawToFullAim());
    // The finger has rested during the whole draw, so it must move once to break the stillness
    // built up by then.
    Input::PointerMove(kFinger + Vector2{0.5f, 0});
    Step();
    Input::PointerMove(kFinger);  // back on the drag start: no turn, and the still count starts again
    Step();
    // Taken after the frame that brought the finger back, so the next frame is the first still
    // one.
    const Vector3 rest = Aim();
    Step(29);
    EXPECT_LT(Turned(rest, Aim()), 1e-6f) << "29 still frames: no sway yet";
    Step();
    EXPECT_GT(Turned(rest, Aim()), 1e-6f) << "the 30th still frame sways";

    // The sway alone clamps the upward pitch at 296 (64 degrees up), not at the drag's 308.8.
    struct Case {
        Vector3 from;
        int axis;
        float expected;
    };
    // In signed degrees, 250 is -110 and is pulled to -64, which reads 296. 300 is -60 and stays,
    // although the drag's limit of -51.2 would have cut it. Yaw has the same 64 degrees on both
    // sides, so 70 becomes 64 and 290 becomes 296.
    const Case cases[] = {
        {{250, 0, 0}, 0, 296}, {{300, 0, 0}, 0, 300}, {{0, 70, 0}, 1, 64}, {{0, 290, 0}, 1, 296}};
    for (const Case& c : cases) {
        archer->GetTransform().SetLocalEulerAngles(c.from);
        // Called directly, so that no drag with its tighter upward limit takes part; the tolerance
        // of 0.01 leaves room for the sway's own small step.
        archer->Breathe();
        const Vector3 now = Aim();
        EXPECT_NEAR(c.axis == 0 ? now.x : now.y, c.expected, 0.01f) << c.from.x << "," << c.from.y;
    }
}

TEST_F(HuntingArcherTest, ADrawZoomsToTheLastAimAndTheAnchorTakesTheCameraPoseOnlyOnce) {
    EXPECT_FLOAT_EQ(hand->HandAnim()->Speed(), kPullSpeed) << "the hand draws at the bow's speed";
    BusRecorder bus(kShotChain);
    // A copy, because HuntingGameConfig::cameraPos itself changes as soon as the aim moves the
    // anchor.
    const Vector3 zoom = HuntingGameConfig::cameraPos;
    Input::PointerDown(kFinger);
    Step();
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"PLAY_EFFECT:pull"});
    EXPECT_TRUE(hand->HandAnim()->GetBool("lakai"));
    // One frame has already run since the touch, so this reaches 0.5 s. A quadratic ease-out is
    // then at 1 - 0.5 * 0.5 = 0.75, which puts the field of view near 60 - 15 = 45.
    FrameDriver::RunFor(1 / kPullSpeed - FrameDriver::kFrame);
    EXPECT_NEAR(camera->FieldOfView(), 60 - kZoom * 0.75f, 0.6f) << "halfway on the default curve";
    // The camera's flight follows this message, so its start is read here and not at the touch.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_OnVertical:1"); }));

    const Vector3 start = Cam().LocalPosition();
    const float moveSeconds = 1.2666667f / kPullSpeed;
    FrameDriver::RunFor(moveSeconds / 2);
    // Half way through the time a sine ease-out is at sin(45 degrees) = 0.707, so the camera has
    // covered about 71 % of the way where a linear move would have covered 50 %.
    const Vector3 half = start + (zoom - start) * std::sin(0.5f * 3.14159265f / 2);
    EXPECT_LT(Vector3::Distance(Cam().LocalPosition(), half), 0.02f) << "sine out";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_AimPos"); }, 60));
    ExpectNear(Cam().Position(), zoom, "the camera at the aiming position");
    EXPECT_NEAR(camera->FieldOfView(), 60 - kZoom, 1e-3f);
    engine::Transform* anchor = archer->cameraPos.Get();
    ASSERT_NE(anchor, nullptr);
    ExpectNear(anchor->Position(), zoom, "the first draw moves the anchor to the camera");
    EXPECT_TRUE(archer->isFirstShoot);

    Input::PointerMove(kFinger + Vector2{200, 0});
    Step(20);
    EXPECT_GT(Vector3::Distance(HuntingGameConfig::cameraPos, zoom), 1e-3f) << "the aim moved the anchor";
    ExpectNear(HuntingGameConfig::cameraPos, anchor->Position(), "the aiming position follows the anchor");
    ExpectNear(Cam().Position(), anchor->Position(), "the camera follows the anchor");
    Lift(kFinger + Vector2{200, 0});
    ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "back at the stand after the shot");

    const Vector3 lastAim = HuntingGameConfig::cameraPos;
    // Local values are compared because the anchor's world pose moves with the aim; only its place
    // under its parent has to stay as the first draw left it.
    const Vector3 anchorLocal = anchor->LocalPosition();
    const engine::Quaternion anchorTurn = anchor->LocalRotation();
    ASSERT_TRUE(DrawToFullAim());
    ExpectNear(Cam().Position(), lastAim, "the next draw zooms to where the last aim ended");
    ExpectNear(anchor->LocalPosition(), anchorLocal, "later draws leave the anchor alone");
    EXPECT_NEAR(engine::Quaternion::Angle(anchor->LocalRotation(), anchorTurn), 0, 1e-3f);
}

TEST_F(HuntingArcherTest, AReleaseAtFullDrawAimsSixtyMetresAheadShiftedByTheWind) {
    struct Case {
        float wind;
        int windDir;
        double defend;
        float shiftX;
    };
    // The resistance is a percentage: 5 * (1 - 0.20) = 4 units of wind shift the aim by 0.24 m, or
    // 0.06 m a unit, to the right for direction 1 and to the left for 0. At 130 % the shift stays
    // 0 and does not turn round.
    const Case cases[] = {
        {5, 1, 20, 0.24f}, {5, 0, 20, -0.24f}, {0, 1, 20, 0}, {5, 1, 100, 0}, {5, 1, 130, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wind " << c.wind << " dir " << c.windDir << " defend " << c.defend);
        HuntingGameConfig::Wind = c.wind;
        HuntingGameConfig::WindDir = c.windDir;
        archer->equipArrow.defend = c.defend;
        ASSERT_TRUE(DrawToFullAim());
        // Fetched before the release, because a new arrow takes its place in curArrows1 during the
        // same Lift.
        game::HuntingArrowCotrl* loaded = controller->curArrows1.Get();
        const int shots = HuntingGameConfig::shootIndex;
        Vector3 expected;
        // The aim point has to be worked out in the middle of the release: Msg_DisableAim is the
        // first message of the chain, while the camera still aims, and after Lift the camera is
        // back at the stand.
        Probe probe{[&] {
            const Vector3 from = Cam().Position();
            const Vector3 dir = (hand->GetZhunxing()->Position() - from).Normalized();
            expected = from + Vector3{c.shiftX, 0, 0} + dir * 60;
        }};
        const game::funmsg atRelease = game::funmsg::Bind(&probe, &Probe::On);
        game::UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_DisableAim, atRelease);
        BusRecorder bus(kShotChain);
        Lift();
        // The binding refers to the local probe, so it leaves the bus before the probe goes out of
        // scope.
        game::UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_DisableAim, atRelease);
        // Msg_HuntingIsPlayerOrAI comes twice, before the aim point and again before the shot,
        // since the hunters share these messages and the number says whose arrow is meant.
        EXPECT_EQ(bus.Entries(),
                  (std::vector<std::string>{"Msg_DisableAim", "Msg_HuntingIsPlayerOrAI:1", "Msg_HitPos",
                                            "PLAY_EFFECT:fly", "Msg_HuntingIsPlayerOrAI:1", "Msg_Shoot",
                                            "Msg_Ready"}));
        ASSERT_TRUE(bus.Last<Vector3>("Msg_HitPos"));
        ExpectNear(*bus.Last<Vector3>("Msg_HitPos"), expected, "the aim point", 1e-3f);
        // Entry 6 is the seventh and last. After an attack the same message carries true instead,
        // and the unused arrow stays loaded.
        EXPECT_FALSE(bus.Messages()[6].payload.has_value()) << "Msg_Ready after a shot has no argument";
        EXPECT_EQ(HuntingGameConfig::shootIndex, shots + 1);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
        EXPECT_TRUE(loaded->shoot) << "the loaded arrow flies";
        EXPECT_NE(controller->curArrows1.Get(), loaded) << "a new arrow is loaded";
        EXPECT_TRUE(archer->canOp) << "the player may draw while the arrow flies";
    }
}

TEST_F(HuntingArcherTest, AReleaseBeforeTheFullDrawCancelsAndKeepsTheArrowForTheNextDraw) {
    const Vector3 home = Cam().Position();
    const engine::Quaternion turn = Cam().Rotation();
    game::HuntingArrowCotrl* loaded = controller->curArrows1.Get();
    BusRecorder bus(kShotChain);
    Input::PointerDown(kFinger);
    // 10 frames are about 0.17 s, well short of the full draw.
    Step(10);
    Lift();
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"PLAY_EFFECT:pull", "Msg_DisableAim"}));
    EXPECT_TRUE(hand->HandAnim()->GetBool("idle"));
    EXPECT_FALSE(archer->canOp);
    // Together with the 12 frames allowed below, this puts the end of the camera's return between
    // about 0.4 and 0.6 s after the release.
    FrameDriver::RunFor(0.4f);
    EXPECT_FALSE(archer->canOp) << "the camera is still turning back";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return archer->canOp; }, 12));
    ExpectNear(Cam().Position(), home, "back at the pose of the touch", 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(Cam().Rotation(), turn), 0, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-3f);
    // Runs on for another second, so that a timer left over from the cancelled draw would show
    // itself.
    FrameDriver::RunFor(1);
    EXPECT_FALSE(bus.Saw("Msg_OnVertical:1")) << "the cancelled draw never completes";
    EXPECT_FALSE(bus.Saw("Msg_Shoot"));
    EXPECT_EQ(HuntingGameConfig::shootIndex, 0);
    EXPECT_EQ(controller->curArrows1.Get(), loaded);
    EXPECT_FALSE(loaded->shoot);

    ASSERT_TRUE(DrawToFullAim());
    Lift();
    EXPECT_TRUE(loaded->shoot) << "the parked arrow serves the next draw";
}

TEST_F(HuntingArcherTest, ATouchThatBeginsOverTheInterfaceStartsNothingForTheWholeTouch) {
    engine::GameObject* canvas = engine::GameObject::Create("ui");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* pause = engine::RectTransform::CreateUiObject("pause", canvas);
    pause->SetSizeDelta({200, 200});
    pause->GetGameObject()->AddComponent<engine::Image>();
    BusRecorder bus(kShotChain);
    Input::PointerDown({540, 960});
    Step();
    // The press lands on the image, which is 200 wide; sliding 160 sideways takes the finger off
    // it while the touch is still held, and that must not start a draw either.
    Input::PointerMove({700, 960});
    Step(30);
    Lift({700, 960});
    FrameDriver::RunFor(1.5f);
    EXPECT_TRUE(bus.Empty()) << bus.Entries().size();
    EXPECT_FALSE(archer->validTouch);
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-3f);
    EXPECT_TRUE(archer->canOp);
}

TEST_F(HuntingArcherTest, TheSightReadsTheDepthOfAnAnimalUnderItAndHidesOtherwise) {
    struct Case {
        const char* name;
        bool realShowDis;
        bool shown;
    };
    // The name decides: "animal-7" counts as an animal, while plain "animal" without a number
    // after a dash does not, and nor does "rock".
    const Case cases[] = {
        {"animal-7", true, true}, {"rock", true, false}, {"animal", true, false}, {"animal-7", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << (c.realShowDis ? " with" : " without") << " the read-out");
        // Written into the table in the middle of the match, so the case depends on the sight
        // using the row's present value and not one copied during SetUp.
        game::GameData::GetInstance().SightLevelDic[30101].realShowDis = c.realShowDis;
        archer->GetTransform().SetLocalEulerAngles(Vector3::zero());
        const bool before = !c.shown;  // the label starts the other way round
        label->SetActive(before);
        labelText->SetText("");
        ASSERT_TRUE(DrawToFullAim());
        // Placed only after the full draw, because its position is measured from the camera's
        // aiming pose.
        engine::GameObject* wall = Wall(c.name, 23.4f);
        Step(2);
        if (!c.realShowDis) {
            EXPECT_EQ(label->ActiveSelf(), before) << "a sight without the read-out never touches the label";
        } else {
            EXPECT_EQ(label->ActiveSelf(), c.shown);
        }
        if (c.shown) {
            // Measured along z from the sight's own mark, not from the camera, to the near face of
            // the wall: its centre less half of the 0.2 m thickness.
            const float depth = wall->GetTransform().Position().z - 0.1f - hand->GetZhunxing()->Position().z;
            char text[32];
            std::snprintf(text, sizeof text, "%.1fm", depth);
            EXPECT_EQ(labelText->GetText(), text);
        } else {
            EXPECT_EQ(labelText->GetText(), "");
        }
        engine::World::Instance().DestroyImmediate(wall);
        Lift();
        Step();
    }
}

TEST_F(HuntingArcherTest, AnAttackBreaksTheAimOffWithoutAShot) {
    struct Case {
        const char* what;
        int attacked;
        int drawFrames;  // -1: no touch; 0: fully drawn
        std::vector<std::string> sent;
        bool canOpAfter;
    };
    // At full draw the bow is reset at once and the player may draw again. A break during the draw
    // first lets the camera turn back, so canOp is still false right after it. With no touch there
    // is nothing to undo and nothing is sent.
    const Case cases[] = {
        {"fully drawn", 1, 0, {"Msg_DisableAim", "PLAY_EFFECT:fly", "Msg_Ready:true"}, true},
        {"during the draw", 1, 10, {"Msg_DisableAim"}, false},
        {"without a drag", 1, -1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return archer->canOp; }, 60));
        HuntingGameConfig::scoreList.clear();
        game::HuntingArrowCotrl* loaded = controller->curArrows1.Get();
        if (c.drawFrames == 0) {
            ASSERT_TRUE(DrawToFullAim());
        } else if (c.drawFrames > 0) {
            Input::PointerDown(kFinger);
            Step(c.drawFrames);
        }
        // Started after the draw, so the pull effect of the touch is not in the list.
        BusRecorder bus(kShotChain);
        // No frame runs between this call and the checks, so they see what the message itself has
        // done. The number names the attacked hunter: 1 is the player, 2 the AI.
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HuntingAnimalATK, c.attacked);
        EXPECT_EQ(bus.Entries(), c.sent);
        EXPECT_EQ(archer->canOp, c.canOpAfter);
        EXPECT_FALSE(archer->cameraFollowPos);
        EXPECT_FALSE(archer->validTouch);
        if (c.drawFrames == 0) {
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
        }
        EXPECT_EQ(controller->curArrows1.Get(), loaded) << "no arrow spent";
        EXPECT_FALSE(loaded->shoot);
        EXPECT_EQ(HuntingGameConfig::shootIndex, 0);
        EXPECT_TRUE(HuntingGameConfig::scoreList.empty());
        // The finger of the broken-off draw is still down; lifting it and waiting 0.6 s covers
        // both a late shot and the camera's way back.
        Lift();
        FrameDriver::RunFor(0.6f);
        EXPECT_FALSE(bus.Saw("Msg_Shoot")) << "lifting afterwards shoots nothing";
        EXPECT_TRUE(archer->canOp);
    }

    // An attack on the AI hunter leaves the player's aim alone.
    ASSERT_TRUE(DrawToFullAim());
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HuntingAnimalATK, 2);
    EXPECT_TRUE(archer->cameraFollowPos);
    BusRecorder bus({"Msg_Shoot"});
    Lift();
    EXPECT_TRUE(bus.Saw("Msg_Shoot"));
}

}  // namespace
