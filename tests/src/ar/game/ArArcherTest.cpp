/*
 * Plays the archer's touch handling against a running game: press, draw, aim, then either a cancel
 * or a shot. Presses go in through engine::Input, and the results are read from the order of bus
 * messages, the camera's field of view, the "lakai" animator flag and the archer's canOp, canShoot
 * and validTouch. Releasing before full draw cancels and widens the view over time, while
 * releasing after it shoots and resets the view at once. Durations are divided by the hand speed,
 * so the waits follow the equipped values.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/Breath.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

namespace MessageDefine = game::MessageDefine;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

class ArArcherTest : public ArTest {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use Game()
    // and Archer() without checking for null.
    void SetUp() override {
        ArTest::SetUp();
        ASSERT_TRUE(StartGame());
    }
    engine::Camera& Camera() {
        return *Game()->ShootCamera.Get()->GetGameObject()->GetComponent<engine::Camera>();
    }
    engine::Animator* Anim() { return game::ARGameConfig::HandBreath1.Get()->HandAnim(); }
    // Divides the nominal durations: at a speed of 2, a draw of 1 s is over in 0.5 s.
    float Speed() { return Archer()->HandSpeed(); }
};

TEST_F(ArArcherTest, AReleaseBeforeFullDrawCancelsAndWidensTheViewFirst) {
    BusRecorder bus({MessageDefine::Msg_HitPos, MessageDefine::Msg_Shoot, MessageDefine::Msg_EnablePasue,
                     MessageDefine::Msg_DisableAim});
    engine::Input::PointerDown(Middle());
    // About a third of a second, short of the full draw this test must not reach.
    Step(20);
    Release();
    EXPECT_EQ(bus.Count(MessageDefine::Msg_HitPos), 0u);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_Shoot), 0u);
    // Pausing is blocked and then given back, with the aim switched off in between. A cancel that
    // dropped the last message would leave pausing blocked.
    EXPECT_EQ(bus.Entries(),
              (std::vector<std::string>{"Msg_EnablePasue:false", "Msg_DisableAim", "Msg_EnablePasue:true"}));
    // The archer refuses input until the view is wide again; canOp is the flag that says so.
    EXPECT_FALSE(Archer()->canOp);
    // A touch while the view widens draws nothing.
    engine::Input::PointerDown(Middle());
    Step();
    EXPECT_FALSE(Anim()->GetBool("lakai"));
    engine::Input::PointerUp(Middle());
    FrameDriver::RunFor(game::ARHeroContrl::kCancelSeconds);
    // One frame beyond the widening time, so the end of the movement has been processed before
    // canOp is read.
    Step();
    EXPECT_NEAR(Camera().FieldOfView(), 60, 1e-3);
    EXPECT_TRUE(Archer()->canOp);
}

TEST_F(ArArcherTest, TheSightsZoomNarrowsTheViewAndTheReleaseSnapsItBack) {
    // The zoom is taken off the normal view of 60 degrees: 60 - 20 = 40 at the end of the draw.
    Archer()->equipSight.zoom = 20;
    engine::Input::PointerDown(Middle());
    FrameDriver::RunFor(game::ARHeroContrl::kDrawZoomSeconds / Speed() + 0.05f);
    EXPECT_NEAR(Camera().FieldOfView(), 40, 1e-3);
    // Makes sure the release below is a shot. A cancel would also return to 60, but over
    // kCancelSeconds.
    ASSERT_TRUE(Archer()->canShoot);
    Release();
    // Release runs a single frame, so reaching 60 here means that the view jumps back.
    EXPECT_NEAR(Camera().FieldOfView(), 60, 1e-3);
}

TEST_F(ArArcherTest, TouchesOnAButtonOrOfASecondFingerStartNothing) {
    engine::GameObject* close = UiDriver::Find(WindowRoot(game::UIWindowName::AR), "btnClose");
    ASSERT_NE(close, nullptr);
    struct Case {
        const char* what;
        engine::Vector2 at;
        int finger;
    };
    const Case cases[] = {{"on the close button", UiDriver::ScreenCentre(*close), 0},
                          {"second finger", Middle(), 1}};
    // Each case gets its own recorder and lifts its finger at the end. The check on canOp shows
    // that the archer is idle again before the next case starts.
    for (const Case& c : cases) {
        BusRecorder bus({MessageDefine::Msg_EnablePasue});
        engine::Input::PointerDown(c.at, c.finger);
        Step(5);
        EXPECT_TRUE(bus.Empty()) << c.what;
        EXPECT_FALSE(Anim()->GetBool("lakai")) << c.what;
        EXPECT_FALSE(Archer()->validTouch) << c.what;
        engine::Input::PointerUp(c.at, c.finger);
        Step();
        EXPECT_TRUE(Archer()->canOp) << c.what;
    }
}

TEST_F(ArArcherTest, FullDrawAimsThenTheReleaseShootsThroughTheSight) {
    BusRecorder bus({MessageDefine::Msg_AimPos, MessageDefine::Msg_DisableAim, MessageDefine::Msg_HitPos,
                     MessageDefine::Msg_EnableTargetMove, MessageDefine::Msg_Shoot,
                     MessageDefine::Msg_ScreenBlink, MessageDefine::Msg_Ready});
    engine::Input::PointerDown(Middle());
    const float draw = 1 / Speed();
    const float move = game::ARHeroContrl::kZoomMoveSeconds / Speed();
    // Stops 0.1 s before the hand is in place. The draw takes 1/Speed and the move to the aiming
    // position follows it, so aim reports must wait for both.
    FrameDriver::RunFor(draw + move - 0.1f);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_AimPos), 0u) << "the hand is still moving in";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count(MessageDefine::Msg_AimPos) == 1; }, 20));
    ExpectNear(Archer()->GetTransform().LocalPosition(), game::ARHeroContrl::kZoomPos, "aiming hand");
    engine::Transform* cam = Game()->ShootCamera.Get();
    engine::Transform* sight = game::ARGameConfig::HandBreath1.Get()->GetZhunxing();
    // The expected hit point lies 30 units from the camera on the line through the sight. It is
    // worked out before the release, because the shot starts moving things.
    const engine::Vector3 aim = cam->Position() + (sight->Position() - cam->Position()).Normalized() * 30;
    // Drops the aim reports, leaving just what the release publishes.
    bus.Clear();
    Release();
    // The order is part of the contract: the aim ends first, and the hit position is known before
    // the shot is announced.
    EXPECT_EQ(bus.Names(), (std::vector<std::string>{"Msg_DisableAim", "Msg_HitPos", "Msg_EnableTargetMove",
                                                     "Msg_Shoot", "Msg_ScreenBlink"}));
    ExpectNear(*bus.Last<engine::Vector3>(MessageDefine::Msg_HitPos), aim, "aim point");
    EXPECT_EQ(bus.Last<bool>(MessageDefine::Msg_EnableTargetMove), false);
    EXPECT_EQ(bus.Last<bool>(MessageDefine::Msg_ScreenBlink), false);
    // Brackets the reload: nothing at 0.9 s, ready by 1.05 s, each plus the one frame that Release
    // runs.
    FrameDriver::RunFor(0.9f);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_Ready), 0u);
    FrameDriver::RunFor(0.15f);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_Ready), 1u);
    EXPECT_TRUE(Archer()->canOp) << "a new arrow is on the bow";
    ASSERT_NE(Game()->arrow.Get(), nullptr);
    EXPECT_TRUE(Game()->arrow.Get()->OnBow());
}

}  // namespace
}  // namespace ar_test
