/*
 * Checks how a hunting arrow is aimed, launched, stopped and removed, with bus messages sent by
 * the test in place of the hunters. Msg_HuntingIsPlayerOrAI picks the shooter, Msg_HitPos then
 * aims that shooter's arrow, and Msg_Shoot launches it, so this order is kept throughout. A ready
 * message loads a fresh arrow into the controller, which is why tests hold on to the old one by
 * reference or handle. Flights end at the maximum distance, on the ground, at a volume or at an
 * animal, and the tests compare what stays visible and for how long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/AnimalState.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingTrigger.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/models/CombineHand.h"
#include "tests/src/hunting/HuntingFixture.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Vector3;
using game::HuntingArrowCotrl;
using game::HuntingGameConfig;
using hunting_test::ExpectNear;

constexpr float kHuntingArrowFrame = testing_support::FrameDriver::kFrame;

// Both hunters' arrows of a match in play on a map without animals, aimed and launched over the bus as the
// hunters do.
class HuntingArrowTest : public hunting_test::HuntingTest {
protected:
    void SetUp() override {
        HuntingTest::SetUp();
        UseLayout(1, hunting_test::SpawnLayout(0, 0, 5, {1}));
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(LoadAssets());
        ASSERT_TRUE(Play());
        // Each archer dresses its hand before its first draw: bow, sight and the mounted arrow.
        for (game::CombineHand* hand : {controller->combine1.Get(), controller->combine2.Get()}) {
            ASSERT_NE(hand, nullptr);
            hand->CreateAvtar();
        }
        ASSERT_TRUE(controller->curArrows1 && controller->curArrows2);
        // Shots start at the hand, so it must stand clear of the ground or the ground and wall
        // cases below would mean nothing.
        ASSERT_GT(Hand(1).y, 1);
        ASSERT_GT(Hand(2).y, 1);
    }
    // Listeners run inside this call, so a test can check their effect without stepping a frame.
    static void Send(const char* name, const game::funmsg::Payload& data = {}) {
        game::UnsafeMsgCenter::Instance().RunListener(name, data);
    }
    static Vector3 Hand(int shooter) {
        return (shooter == 1 ? HuntingGameConfig::HandBreath1 : HuntingGameConfig::HandBreath2)
            ->GetHandArrowPos();
    }
    // The shooter goes first: the position message does not say whose it is, and goes to the arrow
    // chosen by the message before it.
    static void Aim(int shooter, Vector3 at) {
        Send(MessageDefine::Msg_HuntingIsPlayerOrAI, shooter);
        Send(MessageDefine::Msg_HitPos, at);
    }
    static void Fire() { Send(MessageDefine::Msg_Shoot); }
    // Looks the arrow up at each call, because Msg_HuntingAIReady puts a new one into curArrows2.
    HuntingArrowCotrl& AI() { return *controller->curArrows2; }
    // Steps until the arrow's flight has ended; false when it flew on for 10 s.
    bool UntilStopped(HuntingArrowCotrl& arrow) {
        return testing_support::FrameDriver::RunUntil([&] { return arrow.GetIsStay(); }, 600);
    }
};

// Three arrows exist at once here: the player's flying one, the player's next one, parked, and the
// AI's. Only the last may react to the second aim.
TEST_F(HuntingArrowTest, ARoutingMessageWithTwoAndAnAimMoveOnlyTheAIsParkedArrow) {
    HuntingArrowCotrl* flying = controller->curArrows1.Get();
    Aim(1, Hand(1) + Vector3{0, 0, 40});
    Fire();
    Step(3);
    ASSERT_TRUE(flying->shoot);
    Send(MessageDefine::Msg_Ready);  // the player's next arrow, parked
    HuntingArrowCotrl* parked = controller->curArrows1.Get();
    ASSERT_NE(parked, flying);
    const Vector3 parkedAt = parked->GetTransform().Position();
    const Vector3 flyingAim = flying->hitPos;
    // 1 m to the left and 30 m ahead, so that the direction differs from the player's straight
    // shot.
    const Vector3 aim = Hand(2) + Vector3{-1, 0, 30};

    Aim(2, aim);

    ExpectNear(AI().GetTransform().Position(), Hand(2), "the AI's arrow on the AI's hand");
    ExpectNear(AI().dir, (aim - Hand(2)).Normalized(), "pointed at the aim");
    ExpectNear(AI().GetTransform().Forward(), AI().dir, "facing it");
    EXPECT_FALSE(AI().GetGameObject()->ActiveSelf()) << "aimed arrows wait hidden";
    ExpectNear(parked->GetTransform().Position(), parkedAt, "the player's parked arrow stays parked");
    // A parked arrow does not listen yet, which is what keeps the AI's aim and the following
    // Msg_Shoot away from it.
    EXPECT_FALSE(parked->listenerEvent);
    ExpectNear(flying->hitPos, flyingAim, "the flying arrow keeps its aim");
    Fire();
    EXPECT_TRUE(AI().shoot);
    EXPECT_TRUE(AI().GetGameObject()->ActiveSelf());
    EXPECT_FALSE(parked->shoot);
}

TEST_F(HuntingArrowTest, ASkyShotEndsHiddenAtSixtyMetresLengthIncludedAndAGroundShotLiesVisible) {
    struct Case {
        const char* what;
        Vector3 aim;  // from the AI's hand
        bool shown;
    };
    // The sky shot climbs 30 m for each 40 m ahead and meets nothing, so only the distance can end
    // it. The ground shot drops 1.7 m within 12 m and so lands far inside the 60 m.
    for (const Case& c : {Case{"sky", {0, 30, 40}, false}, Case{"ground", {0, -1.7f, 12}, true}}) {
        SCOPED_TRACE(c.what);
        Send(MessageDefine::Msg_HuntingAIReady);  // a fresh AI arrow
        HuntingArrowCotrl& arrow = AI();
        // The handle reads null once the object is destroyed, whereas the plain reference to the
        // arrow must not be used after that.
        engine::Handle<engine::GameObject> object(arrow.GetGameObject());
        Aim(2, Hand(2) + c.aim);
        Fire();
        ASSERT_TRUE(UntilStopped(arrow));
        EXPECT_FALSE(arrow.shoot);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        const float step = arrow.speed * kHuntingArrowFrame;
        if (!c.shown) {
            // The end is decided on the distance before the last step, which is still taken.
            const float before = arrow.GetDistance() - step;
            // For a limit of 60 m, the distance before the last step plus the arrow's length has
            // to lie from 60 up to, but not including, 60 plus one step; the 1e-3 absorbs
            // rounding.
            EXPECT_GE(before + arrow.arrowLengh, HuntingGameConfig::GetMaxDistance() - 1e-3f);
            EXPECT_LT(before + arrow.arrowLengh, HuntingGameConfig::GetMaxDistance() + step);
        } else {
            EXPECT_LT(arrow.GetDistance() + arrow.arrowLengh, HuntingGameConfig::GetMaxDistance());
            EXPECT_LT(arrow.Head->Position().y, HuntingArrowCotrl::kGroundHeight);
        }
        const double ended = engine::Time::GameTime();
        // Waits until just short of 2 s, where the object must still exist; the 12 frames below
        // add 0.2 s and take it past the mark.
        testing_support::FrameDriver::RunUntil([&] { return engine::Time::GameTime() - ended >= 1.9; }, 200);
        EXPECT_TRUE(object.Get()) << "kept until 2 s after the end";
        Step(12);
        EXPECT_FALSE(object.Get());
    }
}

TEST_F(HuntingArrowTest, AnArrowStoppedByAnAnimalVanishesAndOneStoppedByAVolumeStaysAndShakes) {
    for (bool show : {false, true}) {
        SCOPED_TRACE(show ? "volume" : "animal");
        Send(MessageDefine::Msg_HuntingAIReady);
        HuntingArrowCotrl& arrow = AI();
        engine::Handle<engine::GameObject> object(arrow.GetGameObject());
        Aim(2, Hand(2) + Vector3{0, 0, 40});
        Fire();
        Step(10);
        // Cleared just before the stop, so the one line expected below can only come from
        // StopArrow.
        log.Clear();
        arrow.StopArrow(show);
        const double stopped = engine::Time::GameTime();
        const Vector3 tip = arrow.Head->Position();
        const Vector3 at = arrow.GetTransform().Position();
        // The second stop asks for the opposite visibility, so if it took effect, both the log
        // count and the check of ActiveSelf would show it.
        arrow.StopArrow(!show);
        EXPECT_EQ(log.Lines().size(), 1u) << "a second stop does nothing";
        EXPECT_TRUE(log.Contains("StopArrow -------"));
        EXPECT_TRUE(arrow.GetIsStay());
        EXPECT_FALSE(arrow.eff.Get()) << "the flight effect goes";
        EXPECT_EQ(object->ActiveSelf(), show);
        if (show) {
            bool turned = false;
            for (int frame = 0; frame < 24; ++frame) {  // 0.4 s
                Step();
                EXPECT_TRUE(arrow.shake);
                // Collected over all frames, since a swinging shaft passes through its rest
                // position and a single frame could show no movement.
                turned |= Vector3::Distance(arrow.GetTransform().Position(), at) > 1e-4f;
                ExpectNear(arrow.Head->Position(), tip, "the tip holds still", 1e-3f);
            }
            EXPECT_TRUE(turned) << "the shaft swings about the tip";
            // 24 + 12 frames make 0.6 s, past the 0.5 s of the shake.
            Step(12);
            EXPECT_FALSE(arrow.shake) << "the shake lasts 0.5 s";
            ExpectNear(arrow.GetTransform().Position(), at, "back at rest", 1e-3f);
        }
        testing_support::FrameDriver::RunUntil([&] { return engine::Time::GameTime() - stopped >= 1.9; },
                                               200);
        EXPECT_TRUE(object.Get());
        Step(12);
        EXPECT_FALSE(object.Get()) << "removed 2 s after it stopped";
    }
}

TEST_F(HuntingArrowTest, AFlyingArrowRollsTwelveHundredDegreesASecondAboutItsFlight) {
    HuntingArrowCotrl& arrow = AI();
    Aim(2, Hand(2) + Vector3{0, 0, 40});
    Fire();
    const Vector3 up = arrow.GetTransform().Up();
    const Vector3 forward = arrow.GetTransform().Forward();
    Step();
    ExpectNear(arrow.GetTransform().Forward(), forward, "the flight line stays");
    // 1200 / 60 is 20 degrees for the one frame stepped.
    EXPECT_NEAR(Vector3::Angle(up, arrow.GetTransform().Up()), 1200 * kHuntingArrowFrame, 0.05f);
}

TEST_F(HuntingArrowTest, AModelWithFewerThanThreeChildrenGetsTheFlightEffectUnderItsTip) {
    HuntingArrowCotrl& shipped = AI();
    // Guards the first half of the test: with three children the shipped model would not take the
    // added effect.
    ASSERT_LT(shipped.GetGameObject()->ChildCount(), 3u);
    ASSERT_TRUE(shipped.eff.Get());
    EXPECT_EQ(shipped.eff->Name(), "Effect_Arrow_Flying");
    EXPECT_EQ(shipped.eff->GetTransform().Parent(), shipped.Head.Get());

    engine::GameObject* own = engine::GameObject::Create("arrow_own");
    for (const char* child : {"head", "trail", "feathers"}) engine::GameObject::Create(child, own);
    auto* arrow = own->AddComponent<HuntingArrowCotrl>();
    // The component picks its effect during this frame, after the three children are in place.
    Step();
    // The position among the children decides, not the name: index 1 is "trail" here.
    EXPECT_EQ(arrow->eff.Get(), own->Child(1)) << "a built-in effect is its second child";
}

// Real contacts: the arrow is moved by hand from below the map to the hand, which must not sweep it
// through what lies between.
TEST_F(HuntingArrowTest, InFlightAStoppingVolumeHoldsTheArrowAndAnAnimalTakesItsHit) {
    const Vector3 hand = Hand(2);
    // Read before the aim moves the arrow; the halfway point to the hand is where a swept move
    // would hit the first volume.
    const Vector3 parked = AI().GetTransform().Position();
    auto volume = [](const char* name, Vector3 at, Vector3 size) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        // Arrows are stopped by trigger volumes carrying a HuntingTrigger, so both the flag and
        // the component are needed.
        box->SetIsTrigger(true);
        o->AddComponent<game::HuntingTrigger>();
        return o;
    };
    volume("between park and hand", (parked + hand) * 0.5f, {1, 1, 1});
    // Centred at a height of 1 m and 4 m tall, it spans -1 to 3 m, across the path of a level shot
    // from the hand.
    volume("wall", {hand.x, 1, 20}, {4, 4, 0.5f});
    HuntingArrowCotrl& arrow = AI();
    Aim(2, hand + Vector3{0, 0, 40});
    // One frame with the arrow at rest on the hand, so that the volumes and the move are in place
    // before the flight begins.
    Step();
    Fire();
    ASSERT_TRUE(UntilStopped(arrow));
    EXPECT_TRUE(arrow.GetGameObject()->ActiveSelf());
    // The tip can overshoot by up to one frame's flight, and 0.5 m is allowed on top for the
    // wall's thickness.
    EXPECT_NEAR(arrow.Head->Position().z, 20, arrow.speed * kHuntingArrowFrame + 0.5f);

    HuntingArrowCotrl& mine = *controller->curArrows1;
    auto templ = engine::Resources::Load<engine::Template>("prefab/animal/Deer");
    engine::GameObject* deer = templ->Instantiate();
    deer->SetName("animal-0");
    const Vector3 at{Hand(1).x, 0, 15};
    deer->GetTransform().SetPosition(at);
    // A copy, so the changes below do not reach the shared table.
    game::HuntingAnimalConfig row = game::GameData::GetInstance().HuntingAnimalDic.begin()->second;
    // More than one hit is expected to take, so the deer survives and the loss can be read from
    // its config.
    row.hp = 1000;
    // Equal ends leave no spread in the value drawn from this range.
    row.standbyRange = {30, 30};
    auto* animal = deer->AddComponent<game::HuntingAnimal>();
    animal->Init(controller, row, 0);
    animal->fsmsystem.PerformTransition(game::Transition::IdleTransition,
                                        game::AnimalState::Args(animal->config, *deer));
    // Aimed 0.7 m above the deer's feet, at the body and not at the ground under it.
    Aim(1, at + Vector3{0, 0.7f, 0});
    Step();
    Fire();
    ASSERT_TRUE(UntilStopped(mine));
    EXPECT_LT(animal->config.hp, 1000);
    EXPECT_FALSE(mine.GetGameObject()->ActiveSelf());
    // One hit enters one distance; a contact counted twice would give 2.
    EXPECT_EQ(HuntingGameConfig::distanceList.size(), 1u);
}

}  // namespace
