/*
 * Runs the target movers alone on bare objects, frame by frame at 60 frames per second, and
 * compares the local position or angles they write with limits worked out by hand. Most tests
 * spend one frame on starting the mover before they measure. Pausing goes either through the
 * mover's canMove flag or, for the stand-alone slider, through a message on the shared bus. The
 * last test covers the table that turns target numbers into frame asset names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/data/tables/TargetRecord.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/targets/TargetLRMove.h"
#include "src/verararo/targets/TargetRotate.h"
#include "src/verararo/targets/TargetShezhun.h"
#include "src/verararo/targets/TargetYeg.h"
#include "tests/support/GameTest.h"

namespace verararo_test {
namespace {

using game::TargetLRMove;
using game::TargetYeg;

class TargetMoverTest : public testing_support::GameTest {};

// Every x the slider writes over `frames` frames.
template <class T>
std::vector<float> SlideXs(T& mover, int frames) {
    // Entry i holds the position after i + 1 frames, so neighbouring entries are exactly one frame
    // apart.
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
        testing_support::FrameDriver::Step(1);
        xs.push_back(mover.GetTransform().LocalPosition().x);
    }
    return xs;
}

TEST_F(TargetMoverTest, SliderTurnsAtExactlyTheReachOnBothSides) {
    auto* move = engine::GameObject::Create("rotate")->AddComponent<TargetLRMove>();
    Step(1);                                       // started
    std::vector<float> xs = SlideXs(*move, 1300);  // 0 to 4.1, to -4.1, back to 4.1 at 1 unit per second
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 4.1f);
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), -4.1f);
    auto top = std::find(xs.begin(), xs.end(), 4.1f);
    ASSERT_NE(top, xs.end());
    ASSERT_NE(top + 1, xs.end());
    EXPECT_LT(*(top + 1), 4.1f) << "turns after the clamp";
    // One frame for each of the two visits; a higher count would mean that the slider lingers at
    // its end.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 4.1f), 2);
    EXPECT_FLOAT_EQ(move->tempVec.y, 0);

    move->canMove = false;
    float held = move->GetTransform().LocalPosition().x;
    Step(30);
    EXPECT_EQ(move->GetTransform().LocalPosition().x, held);
    move->canMove = true;
    Step(1);
    // The absolute value accepts a resumed step in either direction; its length of one frame shows
    // that no time was made up for the pause.
    EXPECT_NEAR(std::abs(move->GetTransform().LocalPosition().x - held), 1.f / 60, 1e-4f);
}

// Angles read back from 0 to 360, so a swing to -60 shows as 300. The limit moves the upper
// turning point alone: with 30 the target rocks between 30 and 300, with 60 between 60 and 300.
TEST_F(TargetMoverTest, RockingTurnsAtTheLimitAndAtThreeHundred) {
    struct Case {
        float limite;
        float top;
    };
    for (const Case c : {Case{60, 60}, Case{30, 30}}) {
        SCOPED_TRACE("limite " + std::to_string(c.limite));
        auto* yeg = engine::GameObject::Create("rotate")->AddComponent<TargetYeg>();
        yeg->limite = c.limite;
        Step(1);
        // Both start at the rest angle, 0 and 360 being the same direction, so each can only move
        // outwards as the swing is sampled.
        float high = 0, low = 360;
        for (int i = 0; i < 600; ++i) {  // 10 s at 60 degrees per second
            Step(1);
            float y = yeg->GetTransform().LocalEulerAngles().y;
            // 180 lies in the gap that the swing never enters and so separates the positive side
            // from the wrapped negative one.
            if (y < 180) high = std::max(high, y);
            if (y >= 180) low = std::min(low, y);
            EXPECT_TRUE(y <= c.top + 1e-3f || y >= 300 - 1e-3f) << y;
        }
        EXPECT_NEAR(high, c.top, 1e-3f);
        EXPECT_NEAR(low, 300, 1e-3f);
        engine::Destroy(yeg->GetGameObject());
    }
}

TEST_F(TargetMoverTest, RockingForwardSwingsNinetyPlusMinusTheLimit) {
    auto* yeg = engine::GameObject::Create("rotate")->AddComponent<TargetYeg>();
    yeg->CurrentYegType = TargetYeg::YegType::FB;
    yeg->GetTransform().SetLocalEulerAngles({90, 0, 0});
    Step(1);
    float farthest = 0;
    for (int i = 0; i < 600; ++i) {
        Step(1);
        // Tilt away from upright, whatever Euler form the angles read back in.
        engine::Vector3 up = yeg->GetTransform().Up();
        // A turn of 90 degrees about x points the up axis along +z, so the tilt is 0 at the start
        // and grows equally to both sides.
        float tilt = engine::Vector3::Angle(up, engine::Vector3{0, 0, 1});
        farthest = std::max(farthest, tilt);
        // The 1.1 leaves room for one frame of overshoot, 1 degree at 60 degrees per second, and a
        // little rounding.
        EXPECT_LE(tilt, 60 + 1.1f);
    }
    EXPECT_GT(farthest, 59);
}

TEST_F(TargetMoverTest, SpinnerTurnsAboutItsUpAxisWhileAllowed) {
    auto* spin = engine::GameObject::Create("rotate")->AddComponent<game::TargetRotate>();
    Step(30);  // half a second at 60 degrees per second, from the first frame on
    EXPECT_NEAR(spin->GetTransform().LocalEulerAngles().y, 30, 1e-2f);
    spin->canMove = false;
    Step(30);
    EXPECT_NEAR(spin->GetTransform().LocalEulerAngles().y, 30, 1e-2f);
}

TEST_F(TargetMoverTest, StandAloneSliderPausesOnTheBus) {
    auto* slider = engine::GameObject::Create("cover")->AddComponent<game::TargetShezhun>();
    auto& bus = game::UnsafeMsgCenter::Instance();
    // The listener is there as soon as the component is added, before any frame has run.
    EXPECT_EQ(bus.ListenerCount(game::MessageDefine::Msg_EnableTargetMove), 1u);
    Step(10);
    bus.RunListener(game::MessageDefine::Msg_EnableTargetMove, false);
    float held = slider->GetTransform().LocalPosition().x;
    Step(20);
    EXPECT_EQ(slider->GetTransform().LocalPosition().x, held);
    bus.RunListener(game::MessageDefine::Msg_EnableTargetMove, true);
    Step(1);
    // The difference is signed here: after 10 frames the slider must still be on its way towards
    // positive x.
    EXPECT_NEAR(slider->GetTransform().LocalPosition().x - held, 1.f / 60, 1e-4f);
    engine::Destroy(slider->GetGameObject());
    Step(1);
    // Counted one frame after Destroy, when the component has gone and must have taken its
    // listener with it.
    EXPECT_EQ(bus.ListenerCount(game::MessageDefine::Msg_EnableTargetMove), 0u);
}

TEST_F(TargetMoverTest, TargetNumbersNameFrameAssets) {
    EXPECT_EQ(game::TargetRecord::TargetMapper().size(), 22u);
    EXPECT_EQ(game::TargetRecord::Find("7"), std::string("Target_Windmill"));
    EXPECT_EQ(game::TargetRecord::Find("1"), std::string("Target_Basic"));
    EXPECT_EQ(game::TargetRecord::Find("22"), std::string("Target_Snow"));
    // 0 and 23 lie just outside the numbers 1 to 22. "07" shows that keys are matched as text and
    // not as numbers.
    for (const char* missing : {"23", "0", "", "07"})
        EXPECT_FALSE(game::TargetRecord::Find(missing)) << missing;
}

}  // namespace
}  // namespace verararo_test
