/*
 * Plays touches against the aim controller frame by frame and checks what it sends on the bus and
 * where it leaves the aim and the camera. A press starts the draw, which first narrows the field
 * of view and then flies the camera to the sight; at full draw, dragging turns the aim, and
 * lifting the finger shoots. Lifting earlier cancels and brings the camera home. A touch is
 * accepted only while the controller is ready, so loops that shoot call Ready before the next
 * case. Game mode, turn and arrow count live in shared static state that the tests set themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/career/SingleGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"
#include "tests/src/verararo/ShotRig.h"

namespace {

using namespace verararo_test;
using engine::Input;
using engine::Vector2;
using engine::Vector3;
using testing_support::FrameDriver;

// The messages the recorders listen to. The order here has no meaning, since entries appear in the
// order they are sent; messages outside this list are left out, so exact comparisons do not see
// them.
const std::vector<std::string> kChain = {"Msg_EnablePasue",      "PLAY_EFFECT",    "Msg_OnVertical",
                                         "Msg_AimPos",           "Msg_DisableAim", "Msg_HitPos",
                                         "Msg_EnableTargetMove", "Msg_Shoot",      "Msg_ScreenBlink"};

class AimControllerTest : public ShotRig {
protected:
    // The hero must be spawned first because that provides ctrl; Ready then lets it accept
    // touches.
    void SetUp() override {
        ShotRig::SetUp();
        SpawnHero();
        ctrl->Ready();
    }
    // Euler angles in degrees, with x as pitch and y as yaw. They are read in the 0 to 360 range,
    // so a small upward pitch appears as a value just below 360.
    Vector3 Aim() const { return ctrl->GetTransform().LocalEulerAngles(); }
};

TEST_F(AimControllerTest, DrawZoomsThenFliesTheCameraToTheSight) {
    BusRecorder bus(kChain);
    Input::PointerDown({100, 100});
    Step(1);
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_EnablePasue:false", "PLAY_EFFECT:pull"}));
    EXPECT_TRUE(breath->HandAnim()->GetBool("lakai"));

    // The field of view runs to 60 - zoom over 2 / draw speed seconds with the default (out-quad) ease.
    const float zoomSeconds = 2 / kPullSpeed;
    // The press already ran one frame, so one is subtracted to land on the middle of the zoom.
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, hence three quarters of the zoom below.
    FrameDriver::RunFor(zoomSeconds / 2 - FrameDriver::kFrame);
    EXPECT_NEAR(camera->FieldOfView(), 60 - kZoom * 0.75f, 0.6f);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_OnVertical:1"); }));
    EXPECT_FALSE(bus.Saw("Msg_AimPos")) << "the camera still has to fly to the sight";

    // Then the camera's local position runs to ZoomPos over 1.2666667 / speed seconds, sine out.
    const Vector3 start = camera->GetTransform().LocalPosition();
    const float moveSeconds = 1.2666667f / kPullSpeed;
    FrameDriver::RunFor(moveSeconds / 2);
    // Sine-out at half time is sin(45 degrees), about 0.707, so the camera has covered some 71% of
    // the way after half the time.
    const float half = std::sin(0.5f * 3.14159265f / 2);
    Vector3 expected = start + (ctrl->ZoomPos - start) * half;
    EXPECT_LT(Vector3::Distance(camera->GetTransform().LocalPosition(), expected), 0.06f);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_AimPos"); }, 60));
    EXPECT_LT(Vector3::Distance(camera->GetTransform().LocalPosition(), ctrl->ZoomPos), 1e-4f);
    EXPECT_NEAR(camera->FieldOfView(), 60 - kZoom, 1e-3f);
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_EnablePasue:false", "PLAY_EFFECT:pull",
                                                       "Msg_OnVertical:1", "Msg_AimPos"}));
    EXPECT_TRUE(ctrl->cameraFollowPos);
}

TEST_F(AimControllerTest, HeldOffsetTurnsTheAimAtTheDragRate) {
    struct Case {
        Vector2 offset;
        // Expected speed, which grows in steps with the length of the drag: about 0.0657 degrees
        // per second per unit up to 65, 0.101 at 100 and 0.1515 at 150 and 200. For 200 units that
        // makes 30.3.
        float degreesPerSecond;  // along the drag axis
    };
    const Case cases[] = {
        {{30, 0}, 0.06565f * 30}, {{65, 0}, 4.267f},  {{0, 100}, 10.1f},
        {{150, 0}, 22.725f},      {{-200, 0}, 30.3f}, {{0, -64.9f}, 0.06565f * 64.9f},
    };
    for (const auto& c : cases) {
        // Puts the aim back to its start, so turns from earlier cases do not add up and run into a
        // limit.
        ctrl->ResetPos();
        ASSERT_TRUE(DrawToFullAim({500, 500}));
        Input::PointerMove(Vector2{500, 500} + c.offset);
        // The move is taken in during this frame; sampling the aim after it leaves only full
        // frames of turning at a constant offset.
        Step(1);
        const Vector3 before = Aim();
        const int frames = 12;  // well before the still finger starts swaying
        Step(frames);
        Vector3 turned = Aim() - before;
        // Subtracting angles across zero gives a jump of a full turn, for example 358 instead of
        // -2 when going from 1 to 359. The two calls bring the difference back to a small signed
        // angle.
        for (float* a : {&turned.x, &turned.y})
            *a = game::SingleHeroContrl::UnRegularAngle(game::SingleHeroContrl::RegularAngle(*a));
        const float seconds = frames * FrameDriver::kFrame;
        // Dragging right turns right (+yaw); dragging up pitches up (-pitch).
        Vector3 axis = Vector3{-c.offset.y, c.offset.x, 0}.Normalized();
        // For the offset (30, 0) the axis is pure yaw, and 0.06565 * 30 gives 1.9695 degrees per
        // second times the elapsed seconds.
        Vector3 expected = axis * (c.degreesPerSecond * seconds);
        EXPECT_NEAR(turned.x, expected.x, 5e-4f) << "offset " << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(turned.y, expected.y, 5e-4f) << "offset " << c.offset.x << "," << c.offset.y;
        // At full draw this lift is a shot, which takes control away, so Ready has to follow
        // before the next draw.
        Input::PointerUp(Vector2{500, 500} + c.offset);
        Step(1);
        ctrl->Ready();
    }
}

TEST_F(AimControllerTest, AimStopsAtItsLimitsAndReanchorsTheOrigin) {
    struct Case {
        Vector2 drag;
        int axis;  // 0 pitch, 1 yaw
        // Written as a 0 to 360 angle: 334.4 is 25.6 degrees upward and 328 is 32 degrees to the
        // left, so upward pitch is limited more tightly than the other three directions.
        float limit;
    };
    // Far drags reach every limit well within the 30 still frames that would start the sway.
    const Case cases[] = {{{0, 800}, 0, 334.4f}, {{0, -800}, 0, 32}, {{-800, 0}, 1, 328}, {{800, 0}, 1, 32}};
    for (const auto& c : cases) {
        ctrl->ResetPos();
        ASSERT_TRUE(DrawToFullAim({500, 500}));
        const Vector2 finger = Vector2{500, 500} + c.drag;
        Input::PointerMove(finger);
        // curTouchPos holds the drag origin; it equals the finger only after the limit has moved
        // it there, which makes it the signal to wait for.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return ctrl->curTouchPos == finger; }, 120))
            << "reaching the limit moves the origin to the finger";
        Vector3 at = Aim();
        EXPECT_NEAR(c.axis == 0 ? at.x : at.y, c.limit, 1e-3f) << c.drag.x << "," << c.drag.y;
        Step(3);
        EXPECT_LT(Vector3::Distance(Aim(), at), 1e-4f) << "a still finger on the new origin turns nothing";
        Input::PointerUp(finger);
        Step(1);
        ctrl->Ready();
    }
}

TEST_F(AimControllerTest, SwayStartsOnTheThirtiethStillFrame) {
    ASSERT_TRUE(DrawToFullAim({500, 500}));
    const Vector3 rest = Aim();
    Step(29);
    EXPECT_EQ(Aim(), rest) << "29 still frames: no sway yet";
    Step(1);
    EXPECT_NE(Aim(), rest) << "the 30th still frame sways";
    // Moves away by half a unit and returns, so the finger rests on its origin again but the still
    // count has restarted. The aim is sampled anew because the short move may have turned it.
    Input::PointerMove({500.5f, 500});
    Step(1);
    Input::PointerMove({500, 500});  // back on the origin: no drag, and the count restarts
    Step(1);
    const Vector3 back = Aim();
    // Stays below the 30 still frames. Added to those before the move this would be far beyond 30,
    // so an unchanged aim proves the restart.
    Step(28);
    EXPECT_LT(Vector3::Distance(Aim(), back), 1e-4f) << "movement restarted the count";
}

TEST_F(AimControllerTest, ReleaseAtFullDrawSendsTheShotChainInOrderAndSpendsAnArrow) {
    game::SingleGameConfig::GetInstance().HitNum = 5;
    ASSERT_TRUE(DrawToFullAim());
    // Recorded only from full draw on, so the messages of the draw itself are not in the list.
    BusRecorder bus(kChain);
    // Kept apart from the chain, which leaves the exact order check below free of the arrow count
    // message.
    BusRecorder arrows({"Msg_HitNum"});
    Input::PointerUp({100, 100});
    Step(1);
    EXPECT_EQ(bus.Entries(),
              (std::vector<std::string>{"Msg_DisableAim", "Msg_HitPos", "PLAY_EFFECT:fly",
                                        "Msg_EnableTargetMove:false", "Msg_Shoot", "Msg_ScreenBlink:false"}));
    EXPECT_EQ(arrows.Entries().size(), 1u);
    EXPECT_EQ(game::SingleGameConfig::GetInstance().HitNum, 4);
    EXPECT_FALSE(ctrl->canOp);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    EXPECT_TRUE(breath->HandAnim()->GetBool("she"));
}

TEST_F(AimControllerTest, DuelReleaseSpendsNoCareerArrow) {
    game::GameShare::CurMode = 3;
    SetDuelDistances({18, 30, 50});
    game::SingleGameConfig::GetInstance().HitNum = 5;
    MakeTarget({0, 0.08f, 18});
    // The duel's current target is set in addition to the one in front of the camera, and both
    // stand at the first of the duel distances.
    game::OneVsOneGameConfig::CurTarget1 = MakeTarget({10, 0, 18});
    ASSERT_TRUE(DrawToFullAim());
    BusRecorder bus(kChain);
    Input::PointerUp({100, 100});
    Step(1);
    EXPECT_TRUE(bus.Saw("Msg_Shoot"));
    // The same release in the career test takes the count from 5 to 4; here the shot goes out and
    // the count stays.
    EXPECT_EQ(game::SingleGameConfig::GetInstance().HitNum, 5);
}

TEST_F(AimControllerTest, EarlyReleaseCancelsAndGivesControlBackWhenTheCameraIsHome) {
    const Vector3 home = camera->GetTransform().Position();
    BusRecorder bus(kChain);
    Input::PointerDown({100, 100});
    // Ten frames are well short of full draw, so the lift cancels instead of shooting.
    Step(10);
    Input::PointerUp({100, 100});
    Step(1);
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_EnablePasue:false", "PLAY_EFFECT:pull",
                                                       "Msg_DisableAim", "Msg_EnablePasue:true"}));
    EXPECT_FALSE(ctrl->canOp);
    EXPECT_TRUE(breath->HandAnim()->GetBool("idle"));
    // Control must not return before the camera is home, since a new draw starts from the camera's
    // position. The checks bracket that moment: not yet after 0.4 s, then shortly afterwards.
    FrameDriver::RunFor(0.4f);
    EXPECT_FALSE(ctrl->canOp) << "the camera is still on its way back";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return ctrl->canOp; }, 12));
    EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), home), 1e-5f);
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-3f);
    // Waits past the time the draw would have completed, so a zoom that was not stopped would
    // betray itself by its message.
    FrameDriver::RunFor(1);
    EXPECT_FALSE(bus.Saw("Msg_OnVertical:1")) << "the cancelled draw never reaches full draw";
    EXPECT_FALSE(bus.Saw("Msg_Shoot"));
}

TEST_F(AimControllerTest, FullDrawWhileDisabledIsIgnored) {
    BusRecorder bus({"Msg_AimPos"});
    Input::PointerDown({100, 100});
    Step(1);
    // Called after the press has begun the draw, so the hand animation still runs on; the test
    // then waits for it to leave idle and gives it two seconds to reach full draw.
    ctrl->UnReady();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !breath->HandAnim()->IsInState("idle"); }));
    FrameDriver::RunFor(2);
    EXPECT_FALSE(bus.Saw("Msg_AimPos"));
    EXPECT_FALSE(ctrl->cameraFollowPos);
}

TEST_F(AimControllerTest, TouchStartingOverTheUiIsIgnoredForTheWholeTouch) {
    engine::GameObject* canvas = engine::GameObject::Create("ui");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* pause = engine::RectTransform::CreateUiObject("pause", canvas);
    pause->SetSizeDelta({200, 200});
    // The Image gives the object something for a touch to hit; the press at (540, 960) lands on it
    // and (100, 100) does not.
    pause->GetGameObject()->AddComponent<engine::Image>();

    BusRecorder bus(kChain);
    Input::PointerDown({540, 960});
    Step(1);
    Input::PointerMove({100, 100});  // dragged off the button: still the same touch
    FrameDriver::RunFor(2);
    Input::PointerUp({100, 100});
    Step(1);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(bus.Entries().empty()) << bus.Entries().front();
    EXPECT_TRUE(ctrl->canOp);
    EXPECT_FALSE(ctrl->validTouch);

    Input::PointerDown({100, 100});  // the next touch outside the UI draws
    Step(1);
    EXPECT_TRUE(bus.Saw("Msg_EnablePasue:false"));
}

TEST_F(AimControllerTest, DuelZoomPositionDependsOnWhoseTurnItIs) {
    struct Case {
        int mode;
        int turn;
        int myIndex;
        Vector3 zoom;
    };
    // From the base x of 0.05, the player's own turn shifts the position by -7 to -6.95, and the
    // opponent's by +7 to 7.05 with z raised by 0.1. Mode 1 has no shift. The mode 4 cases use
    // index 2 to show that turn is compared with my_index there.
    const Case cases[] = {{1, 2, 1, {0.05f, 1.71f, 0.1f}},  {3, 1, 1, {-6.95f, 1.71f, 0.1f}},
                          {3, 2, 1, {7.05f, 1.71f, 0.2f}},  {5, 2, 1, {7.05f, 1.71f, 0.2f}},
                          {4, 2, 2, {-6.95f, 1.71f, 0.1f}}, {4, 1, 2, {7.05f, 1.71f, 0.2f}}};
    for (const auto& c : cases) {
        game::GameShare::CurMode = c.mode;
        game::OneVsOneGameConfig::turn = c.turn;
        game::RealPVPGameData::my_index = c.myIndex;
        // Drawing in a duel overwrites ZoomPos with the shifted value, so the base is restored or
        // the shifts would add up across cases.
        ctrl->ZoomPos = {0.05f, 1.71f, 0.1f};
        ctrl->ResetPos();
        ASSERT_TRUE(DrawToFullAim());
        EXPECT_EQ(ctrl->ZoomPos, c.zoom) << "mode " << c.mode << " turn " << c.turn;
        EXPECT_LT(Vector3::Distance(camera->GetTransform().LocalPosition(), c.zoom), 1e-4f);
        ctrl->TimeOut();
        Input::PointerUp({100, 100});  // after a time-out the lift is a cancel: the camera flies home
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return ctrl->canOp; }, 60));
    }
}

TEST_F(AimControllerTest, AutoShootFiresAfterThreeTenthsOfASecond) {
    BusRecorder bus(kChain);
    ctrl->AutoShoot();
    // The two waits bracket the 0.3 s delay: nothing at 0.28 s, fired by 0.33 s.
    FrameDriver::RunFor(0.28f);
    EXPECT_FALSE(bus.Saw("Msg_Shoot"));
    FrameDriver::RunFor(0.05f);
    // Unlike a release by finger, this chain has no Msg_DisableAim at its start.
    EXPECT_EQ(bus.Entries(),
              (std::vector<std::string>{"Msg_HitPos", "PLAY_EFFECT:fly", "Msg_EnableTargetMove:false",
                                        "Msg_Shoot", "Msg_ScreenBlink:false"}));
    ctrl->DelayReady();
    EXPECT_FALSE(ctrl->canOp);
    Step(1);
    EXPECT_TRUE(ctrl->canOp) << "ready at the end of the frame";
}

}  // namespace
