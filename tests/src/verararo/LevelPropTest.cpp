/*
 * Runs three level props, the box rack, the colour switch and the gift, on simulated frames. The
 * tests build bare objects, wire the public fields by hand and then step frames, so a prop acts on
 * what was set before its first frame. The colour cycle and the target distance live in statics
 * that outlast a single prop. The tests therefore compare the props with that shared state as well
 * as with their own objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "src/career/SingleGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/targets/ColorSwitch.h"
#include "src/verararo/targets/Gift.h"
#include "src/verararo/targets/Jiazi.h"
#include "tests/src/verararo/ShotRig.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::ColorSwitch;
using game::Jiazi;
using game::SingleGameConfig;
using testing_support::FrameDriver;
using verararo_test::BusRecorder;

class LevelPropTest : public testing_support::GameTest {
protected:
    // A rack with `boxes` boxes, run to its first frame; the boxes' local places in box order.
    std::vector<Vector3> RunRack(size_t boxes) {
        GameObject* rack = GameObject::Create("jiazi");
        // Any place other than the expected one will do: the check after the frame shows that the
        // rack moved itself to x 0, y 0 and z = TargetDistance.
        rack->GetTransform().SetPosition({5, 5, 5});
        auto* jiazi = rack->AddComponent<Jiazi>();
        for (size_t i = 0; i < boxes; ++i)
            jiazi->boxs.emplace_back(&GameObject::Create("box", rack)->GetTransform());
        // Copied before the frame, because the first frame shuffles pos itself. The copy keeps the
        // full grid for the membership check, while pos then gives the order.
        const std::vector<Vector3> grid = jiazi->pos;
        Step(1);
        EXPECT_EQ(rack->GetTransform().Position(), (Vector3{0, 0, SingleGameConfig::config.TargetDistance}));
        std::vector<Vector3> placed;
        for (auto& box : jiazi->boxs) placed.push_back(box->LocalPosition());
        for (const Vector3& p : placed)
            EXPECT_NE(std::find(grid.begin(), grid.end(), p), grid.end()) << "on one of the nine places";
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i], jiazi->pos[i]) << "the first places of the shuffled list";
            // Compares each pair once; nine boxes make 36 comparisons.
            for (size_t j = 0; j < i; ++j) EXPECT_NE(placed[i], placed[j]) << "no two boxes share one";
        }
        return placed;
    }

    ColorSwitch* MakeSwitch() {
        GameObject* root = GameObject::Create("switch");
        auto* colours = root->AddComponent<ColorSwitch>();
        colours->Red = GameObject::Create("red", root)->AddComponent<engine::Image>();
        colours->Yellow = GameObject::Create("yellow", root)->AddComponent<engine::Image>();
        colours->Blue = GameObject::Create("blue", root)->AddComponent<engine::Image>();
        return colours;
    }
};

TEST_F(LevelPropTest, RackPlacesItsBoxesOnceOnDistinctShuffledPlaces) {
    SingleGameConfig::config.TargetDistance = 25;
    const std::vector<Vector3> first = RunRack(9);
    const std::vector<Vector3> second = RunRack(9);
    // With nine boxes on nine places, two fair shuffles agree once in 9! = 362,880 runs, so a
    // match points to a fixed order.
    EXPECT_NE(first, second) << "two racks in a row differ";
    // Five boxes on nine places leave four free, so the prefix check in RunRack covers a partly
    // filled rack.
    RunRack(5);

    // Three racks bear this name by now. Whichever is found has had its first frame, so its boxes
    // must stay put.
    GameObject* rack = GameObject::Find("jiazi");
    const Vector3 before = rack->GetComponent<Jiazi>()->boxs[0]->LocalPosition();
    Step(30);
    EXPECT_EQ(rack->GetComponent<Jiazi>()->boxs[0]->LocalPosition(), before) << "only on its first frame";
}

TEST_F(LevelPropTest, ReshuffleIsAPermutationThatReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    // If the six orders are equally likely, the chance that 400 draws miss one is below 10^-30.
    for (int i = 0; i < 400; ++i) {
        std::vector<int> list{1, 2, 3};
        Jiazi::Reshuffle(list);
        // Sorts a copy, since the drawn order itself goes into the set.
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
    std::vector<int> empty;
    Jiazi::Reshuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(LevelPropTest, ColorSwitchCyclesAndFreezesWhileAnArrowFlies) {
    ColorSwitch* colours = MakeSwitch();
    BusRecorder bus({"PLAY_EFFECT"});
    Step(1);
    EXPECT_EQ(ColorSwitch::curColor, 2) << "the full counter changes on the first frame";
    EXPECT_EQ(ColorSwitch::lastColor, 1);
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"PLAY_EFFECT:switch"});

    // Long enough for the change to finish: the new colour 2 (yellow) is opaque, the last colour 1
    // (red) transparent and enlarged.
    FrameDriver::RunFor(0.7f);
    EXPECT_FLOAT_EQ(colours->Yellow->GetColor().a, 1);
    EXPECT_FLOAT_EQ(colours->Red->GetColor().a, 0);
    EXPECT_NEAR(colours->Red->GetTransform().LocalScale().x, 1.2f, 1e-3f);

    std::vector<int> seen{ColorSwitch::curColor};
    // Records changes, not frames. The cap of 600 frames makes a stuck switch fail the comparison
    // below instead of looping for ever.
    for (int i = 0; i < 600 && seen.size() < 5; ++i) {
        Step(1);
        if (ColorSwitch::curColor != seen.back()) seen.push_back(ColorSwitch::curColor);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));

    auto& msg = game::UnsafeMsgCenter::Instance();
    msg.RunListener(game::MessageDefine::Msg_EnableTargetMove, false);
    const int frozen = ColorSwitch::curColor;
    // The counter is checked beside the colour: if it ran on during the freeze, the colour would
    // change too early after the release.
    const float counter = colours->counter;
    FrameDriver::RunFor(5);
    EXPECT_EQ(ColorSwitch::curColor, frozen);
    EXPECT_FLOAT_EQ(colours->counter, counter);
    msg.RunListener(game::MessageDefine::Msg_EnableTargetMove, true);
    // Time for one change but not for two. The loop above stopped at colour 3, so the next is 3 %
    // 3 + 1 = 1.
    FrameDriver::RunFor(1.7f);
    EXPECT_EQ(ColorSwitch::curColor, frozen % 3 + 1);
}

TEST_F(LevelPropTest, ANewColorSwitchContinuesTheSharedCycle) {
    // A value other than the usual start shows that a new switch goes on from the static: 3 wraps
    // to 1 and becomes the last colour.
    ColorSwitch::curColor = 3;
    ColorSwitch* colours = MakeSwitch();
    // Starting half transparent, red has to be brought to full alpha by the switch itself.
    colours->Red->SetAlpha(0.5f);
    Step(1);
    EXPECT_EQ(ColorSwitch::curColor, 1);
    EXPECT_EQ(ColorSwitch::lastColor, 3);
    FrameDriver::RunFor(0.65f);
    EXPECT_FLOAT_EQ(colours->Red->GetColor().a, 1);
    EXPECT_FLOAT_EQ(colours->Blue->GetColor().a, 0);
    EXPECT_FLOAT_EQ(colours->Yellow->GetColor().a, 0);
}

TEST_F(LevelPropTest, GiftChangesOnlyThroughItsTwoOperations) {
    GameObject* box = GameObject::Create("gift");
    auto* renderer = box->AddComponent<engine::MeshRenderer>();
    auto* gift = box->AddComponent<game::Gift>();
    FrameDriver::RunFor(2);
    EXPECT_FALSE(gift->isDie);
    EXPECT_TRUE(box->ActiveSelf());

    gift->ShowBoom();
    EXPECT_TRUE(gift->isDie);
    EXPECT_FALSE(box->ActiveSelf());
    // These frames would bring the gift back if a timer restored it.
    FrameDriver::RunFor(2);
    EXPECT_TRUE(gift->isDie) << "stays gone";

    // Switched off by hand, so the check below proves that the refresh turns the renderer on as
    // well as the object.
    renderer->SetEnabled(false);
    gift->OnRefreshBox({});
    EXPECT_FALSE(gift->isDie);
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_TRUE(renderer->Enabled());
}

}  // namespace
