/*
 * Plays the rival hunter's part in a match whose chance is scripted: the AI's random functions are
 * replaced, so a test both chooses the outcome and sees which ranges were asked for. The tests
 * follow a shot from the scan for visible animals through the weighted choice of one to the aim
 * point, and then check the rhythm on which shots come. SetUp has to bring the match into play
 * before the AI and its stand point can be fetched. Results are read from the bus, from the AI's
 * own fields and from the arrows' speeds. A last test checks how both hunters' hands are fitted
 * out.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/NavAgent.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/HuntingAnimalConfig.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/AnimalState.h"
#include "src/hunting/HuntingAIHeroContrl.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingHeroContrl.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/models/CombineHand.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Vector3;
using game::HuntingAIHeroContrl;
using game::HuntingAnimal;
using game::HuntingGameConfig;
using game::StateID;
using game::Transition;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

constexpr float kHuntingAIFrame = FrameDriver::kFrame;

game::HuntingAnimalConfig DeerRow() {
    game::HuntingAnimalConfig row;
    row.id = 3;
    row.prefabName = "Deer";
    row.hp = 100000;  // the AI's arrows never end it
    row.killPoint = 7;
    row.frightenedRange = 0;
    // Equal ends fix the standing time at 5 s, so an idling deer does not wander off while a short
    // test is measuring it.
    row.standbyRange = {5, 5};
    row.randomDistance = {3, 4};
    row.normalSpeed = 1;
    row.frightenedSpeed = 4;
    row.recoveryTime = 3;
    return row;
}

// A hunting match in play on an empty map (no scenery, no spawns), the player not touching. The reply gives
// the AI a 120-degree view and a hit chance of 50; its draws come from `ints` and `floats` once scripted
// (an empty script gives the smallest value of the range).
class HuntingAITest : public hunting_test::HuntingTest {
protected:
    void SetUp() override {
        HuntingTest::SetUp();
        // The reply is filled in before the match is entered, so whatever reads it on the way into
        // play finds these values.
        HuntingGameConfig::resData->data.angle = 120;
        HuntingGameConfig::resData->data.winRate = 50;
        HuntingGameConfig::resData->data.aiShootTime = "2,4";
        UseLayout(1, hunting_test::SpawnLayout(0, 0, 5, {1}));
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(LoadAssets());
        // Destroyed at once, so that none of the map's colliders can stop a sight ray; scenery
        // then exists where a test puts up a wall.
        if (engine::GameObject* map = controller->cj.Get()) engine::World::Instance().DestroyImmediate(map);
        ASSERT_TRUE(Play());
        // Dressed as before their first draw: the mounted arrows stand on the hunters' rays.
        for (game::CombineHand* hand : {controller->combine1.Get(), controller->combine2.Get()}) {
            ASSERT_NE(hand, nullptr);
            hand->CreateAvtar();
        }
        Step();  // the hands' first frame: the AI took its first shot time
        ai = controller->contrl2.Get();
        ASSERT_NE(ai, nullptr);
        // Replaced after the first frame, so the shot time drawn in that frame is neither scripted
        // nor among the recorded ranges.
        ai->randomInt = [this](int min, int max) {
            asked.emplace_back(min, max);
            return Next(ints, min);
        };
        ai->randomFloat = [this](float min, float max) {
            floatsAsked.emplace_back(min, max);
            return Next(floats, min);
        };
        stand = HuntingGameConfig::readyPos2;
    }
    // Takes the next scripted value without checking it against the asked range, so a script has
    // to hold values that a real draw could give. An exhausted script falls back to the given
    // value, which the hooks set to the lower bound.
    template <class T>
    static T Next(std::deque<T>& script, T otherwise) {
        if (script.empty()) return otherwise;
        const T value = script.front();
        script.pop_front();
        return value;
    }
    // A deer whose root stands `ahead` metres before the AI's stand point and `side` metres to its right,
    // on the ground.
    HuntingAnimal& Deer(float side, float ahead) {
        // Ahead is +z and right is +x, which matches the direction the AI's view is measured from.
        return PlaceAnimal(DeerRow(), {stand.x + side, 0, stand.z + ahead});
    }
    static engine::Transform& Points(HuntingAnimal& animal, size_t i) {
        return *animal.GetGameObject()->FindChild("AIPoints")->GetTransform().GetChild(i);
    }
    static bool Shown(HuntingAnimal& animal, size_t i) {
        return Points(animal, i).GetGameObject()->ActiveSelf();
    }
    // No frame passes here, so the animal is in Death while its object is still shown. The scan
    // therefore has to leave it out by its state and not by its visibility.
    static void Kill(HuntingAnimal& animal) {
        animal.fsmsystem.PerformTransition(
            Transition::DeathTransition,
            game::AnimalState::Args(animal.config, *animal.GetGameObject(), 98, 1));
    }
    // A box on the layer "Default" at `at`.
    static engine::GameObject* Wall(Vector3 at, Vector3 size) {
        engine::GameObject* wall = engine::GameObject::Create("rock");
        wall->GetTransform().SetPosition(at);
        wall->AddComponent<engine::BoxCollider>()->SetSize(size);
        return wall;
    }
    // Listeners run inside this call, so a test can check their effect on the next line.
    static void Send(const char* name, const game::funmsg::Payload& data = {}) {
        game::UnsafeMsgCenter::Instance().RunListener(name, data);
    }

    HuntingAIHeroContrl* ai = nullptr;
    Vector3 stand;
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> asked;
    std::vector<std::pair<float, float>> floatsAsked;
};

TEST_F(HuntingAITest, TheScanKeepsLiveAnimalsInViewWithTwoPointsInSightAndHidesPointsBehindScenery) {
    HuntingAnimal& near = Deer(0, 20);
    HuntingAnimal& aside = Deer(40, 10);  // 76 degrees off +z, outside the 60 either side
    HuntingAnimal& dead = Deer(-6, 30);
    HuntingAnimal& behind = Deer(8, 30);
    // The ray to `behind` (8 to the side, 30 ahead) passes 4 to the side at 15 ahead, the middle
    // of this 2 m wide box. At that distance the rays to the other animals run at 0, about -1 and
    // about -2, well clear of it.
    engine::GameObject* rock = Wall(stand + Vector3{4, -0.5f, 15}, {2, 4, 0.2f});  // before `behind` only
    // With points 1 and 2 raised out of reach, one point is left in sight, and the scan asks for
    // two.
    HuntingAnimal& onePoint = Deer(-3, 45);
    for (size_t i : {1u, 2u}) Points(onePoint, i).SetLocalPosition({0, 6, 0});  // rays over everything
    HuntingAnimal& far = Deer(-8, 60);
    Kill(dead);

    const std::vector<HuntingAnimal*> list = ai->GetAICanShootList();
    // The list keeps the order in which the animals were placed; the weighted choice below relies
    // on that order too.
    EXPECT_EQ(list, (std::vector<HuntingAnimal*>{&near, &far}));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(behind, i)) << "a point whose ray meets scenery is hidden: " << i;
        EXPECT_TRUE(Shown(onePoint, i)) << "a ray that meets nothing leaves its point shown: " << i;
        EXPECT_TRUE(Shown(near, i));
    }
    (void)aside;

    // The scan shows a point again once the scenery has gone.
    engine::World::Instance().DestroyImmediate(rock);
    // The third entry is `behind`: hidden points are tried again on each scan, so hiding them does
    // not last.
    EXPECT_EQ(ai->GetAICanShootList().size(), 3u);
    EXPECT_TRUE(Shown(behind, 0));
}

TEST_F(HuntingAITest, NearAnimalsWeighMoreAndTheLastWoundedIsChosenOnHalfTheDraws) {
    HuntingAnimal& near = Deer(0, 20);     // 20.07 m: weighs 80
    HuntingAnimal& far = Deer(-8, 59.5f);  // 60.06 m: weighs 40
    // Having one point in sight, it stays out of the weighted list and adds nothing to the sum of
    // 120; it can be chosen as the wounded animal alone.
    HuntingAnimal& onePoint = Deer(30, 90);
    for (size_t i : {1u, 2u}) Points(onePoint, i).SetLocalPosition({0, 6, 0});
    struct Case {
        const char* what;
        HuntingAnimal* wounded;
        bool woundedShown;
        std::vector<int> draws;
        HuntingAnimal* expected;
        std::vector<std::pair<int, int>> asked;
    };
    // The weights 80 and 40 add up to 120, the range of the draw. Up to and including 80 the draw
    // falls to near, from 81 on to far. A wounded animal in sight first gets a draw over {0, 2}: 1
    // takes it, 0 goes on to the weighing.
    const Case cases[] = {
        {"r 0", nullptr, true, {0}, &near, {{0, 120}}},
        {"r 80", nullptr, true, {80}, &near, {{0, 120}}},
        {"r 81", nullptr, true, {81}, &far, {{0, 120}}},
        {"r 119", nullptr, true, {119}, &far, {{0, 120}}},
        {"the wounded on a 1", &onePoint, true, {1}, &onePoint, {{0, 2}}},
        {"the wounded not on a 0", &onePoint, true, {0, 100}, &far, {{0, 2}, {0, 120}}},
        {"a wounded one out of sight", &onePoint, false, {80}, &near, {{0, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The AI remembers the last wounded animal, so the one from the previous case has to be
        // cleared.
        ai->hitAnimal.Reset();
        onePoint.GetGameObject()->SetActive(c.woundedShown);
        if (c.wounded)
            Send(MessageDefine::Msg_HuntingAIHitAnimal,
                 engine::Handle<engine::GameObject>(c.wounded->GetGameObject()));
        ints.assign(c.draws.begin(), c.draws.end());
        asked.clear();
        EXPECT_EQ(ai->GetAIShootAnimal(), c.expected);
        // The recorded ranges prove which draws were made, for instance that a wounded animal out
        // of sight does not get its draw.
        EXPECT_EQ(asked, c.asked);
    }

    // A dead wounded animal is passed over without a draw.
    onePoint.GetGameObject()->SetActive(true);
    Kill(onePoint);
    ints = {0};
    asked.clear();
    // With the wounded animal dead, the scripted 0 goes to the weighing and picks near. Had the
    // first draw still been made, the ranges below would begin with {0, 2}.
    EXPECT_EQ(ai->GetAIShootAnimal(), &near);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 120}}));
}

TEST_F(HuntingAITest, AnimalsAHundredMetresOrFartherWeighNothingAndTheFirstIsTaken) {
    // At this distance the weight is 0 for both animals, so the sum is 0 and there is no range to
    // draw from.
    HuntingAnimal& first = Deer(0, 100.5f);
    Deer(5, 130);
    asked.clear();
    EXPECT_EQ(ai->GetAIShootAnimal(), &first);
    EXPECT_TRUE(asked.empty()) << "no draw over an empty range";
}

TEST_F(HuntingAITest, TheAimLeadsTheAnimalByThePlayersArrowAndGoesHighOnARollAboveTheWinRate) {
    HuntingAnimal& deer = Deer(0, 20);
    deer.GetTransform().SetRotation(engine::Quaternion::Euler({0, 90, 0}));  // heading +x
    engine::NavAgent* agent = deer.GetGameObject()->GetComponent<engine::NavAgent>();
    ASSERT_NE(agent, nullptr);
    ASSERT_TRUE(agent->SetSpeed(2));
    game::HuntingArrowCotrl* playerArrow = controller->curArrows1.Get();
    game::HuntingArrowCotrl* aiArrow = controller->curArrows2.Get();
    // The two speeds differ widely, so the result tells whose arrow the lead was reckoned with.
    playerArrow->SetSpeed(40);
    aiArrow->SetSpeed(7);
    const Vector3 own = HuntingGameConfig::readyPos1;
    struct Case {
        std::vector<int> draws;  // the point, then the roll
        size_t point;
        bool high;
    };
    // With a winRate of 50 a roll of 50 still aims true, and 51 is the first to go high.
    const Case cases[] = {{{0, 50}, 0, false}, {{2, 51}, 2, true}, {{1, 0}, 1, false}, {{1, 99}, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point << " roll " << c.draws[1]);
        ints = {c.draws.begin(), c.draws.end()};
        // The draws are used up in this order: the animal, the point on it, then the roll.
        ints.push_front(0);  // the weight draw over the one candidate
        BusRecorder bus({"Msg_HuntingIsPlayerOrAI", "Msg_HitPos", "Msg_Shoot"});
        ai->RayTest();
        const Vector3 p = Points(deer, c.point).Position();
        // The flight time over the distance from the player's stand. A point 20 m away takes 20 /
        // 40 = 0.5 s, in which the deer, at speed 2, covers 1 m along +x.
        const float t = Vector3::Distance(own, p) / 40;
        const Vector3 led = p + Vector3{1, 0, 0} * (2 * t);
        EXPECT_FALSE(ai->notFoundAni);
        // Msg_Shoot is recorded as well, to show that aiming alone does not send it. The shooter's
        // number goes out before the point.
        ASSERT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_HuntingIsPlayerOrAI:2", "Msg_HitPos"}));
        // A roll above the winRate lifts the aim by 1 m.
        ExpectNear(*bus.Last<Vector3>("Msg_HitPos"), led + Vector3{0, c.high ? 1.0f : 0.0f, 0}, "aim point");
        // The AI's arrow gets the speed that covers the way to the led point in the same time.
        // With 20 m ahead and 1 m aside that is 20.02 / 0.5, about 40.05.
        EXPECT_NEAR(aiArrow->GetSpeed(), Vector3::Distance(own, led) / t, 1e-2f)
            << "reckoned from the player's stand and arrow";
    }

    // With no point shown the second one is aimed at; only as the wounded animal can it be chosen so.
    Wall(stand + Vector3{0, 0, 10}, {30, 30, 0.2f});
    EXPECT_TRUE(ai->GetAICanShootList().empty());
    for (size_t i = 0; i < 3; ++i) ASSERT_FALSE(Shown(deer, i));
    // The wall hides all three points, so the scan finds nobody, and the message is what brings
    // the deer into the choice.
    Send(MessageDefine::Msg_HuntingAIHitAnimal, engine::Handle<engine::GameObject>(deer.GetGameObject()));
    // The 1 takes the wounded animal; the zeros keep the roll low, so the expected point is not
    // lifted.
    ints = {1, 0, 0};
    BusRecorder bus({"Msg_HitPos"});
    ai->RayTest();
    const Vector3 p = Points(deer, 1).Position();
    const float t = Vector3::Distance(own, p) / 40;
    ExpectNear(*bus.Last<Vector3>("Msg_HitPos"), p + Vector3{1, 0, 0} * (2 * t), "the second point");
}

TEST_F(HuntingAITest, NoTargetOrAnAimPointAtTheOriginSendsNothing) {
    BusRecorder bus({"Msg_HuntingIsPlayerOrAI", "Msg_HitPos", "Msg_Shoot"});
    ai->RayTest();
    EXPECT_TRUE(ai->notFoundAni);

    // A wounded animal whose only shown point lies exactly on the origin, standing still.
    HuntingAnimal& deer = PlaceAnimal(DeerRow(), {0, -0.72f, 0});
    // At speed 0 there is no lead, so the aim stays on the origin.
    ASSERT_TRUE(deer.GetGameObject()->GetComponent<engine::NavAgent>()->SetSpeed(0));
    Points(deer, 0).GetGameObject()->SetActive(false);
    Points(deer, 2).GetGameObject()->SetActive(false);
    // Exact on purpose: the rule under test is about a point equal to the origin, so a near miss
    // in the setup would test nothing.
    ASSERT_EQ(Points(deer, 1).Position(), Vector3::zero());
    Send(MessageDefine::Msg_HuntingAIHitAnimal, engine::Handle<engine::GameObject>(deer.GetGameObject()));
    // The 1 takes the wounded animal, and what is drawn after it comes out as 0, scripted or by
    // the empty script. The roll therefore does not lift the point off the origin.
    ints = {1, 0};
    ai->notFoundAni = false;
    ai->RayTest();
    EXPECT_TRUE(ai->notFoundAni);
    EXPECT_TRUE(bus.Empty());
}

TEST_F(HuntingAITest, ShotsComeOnTheRhythmOfTheReplyWithTheDrawHalfASecondIn) {
    struct Case {
        const char* aiShootTime;
        std::pair<float, float> range;
        std::vector<float> times;  // the first for the start, one after each shot
        bool draws;
    };
    // The four times give three shots: the last one is drawn after the third shot and is not
    // waited out. In the second case each time is below 0.5 s, so the shot comes before the hand
    // would start to draw.
    const Case cases[] = {{"2,4", {2, 4}, {2.5f, 3.5f, 2, 4}, true},
                          {"0.2,0.3", {0.2f, 0.3f}, {0.25f, 0.3f, 0.2f, 0.3f}, false}};
    Deer(0, 90);  // beyond an arrow's 60 m: never struck
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aiShootTime);
        HuntingGameConfig::resData->data.aiShootTime = c.aiShootTime;
        floats = {c.times.begin(), c.times.end()};
        floatsAsked.clear();
        // SetReadyTime draws the length of the cycle and Ready starts the count, so the clock is
        // read right after them.
        ai->SetReadyTime();
        ai->Ready();
        BusRecorder bus({"Msg_HuntingAIReady", "PLAY_EFFECT"});
        const double start = engine::Time::GameTime();
        const size_t shots = c.times.size() - 1;
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count("Msg_HuntingAIReady") == shots; }, 1200));
        // The start stands in as a shot before the first, so that each interval is the difference
        // of two neighbours.
        std::vector<double> shotAt{start};
        std::vector<double> drawAt;
        for (const auto& m : bus.Messages()) {
            if (m.name == "Msg_HuntingAIReady") shotAt.push_back(m.gameTime);
            if (m.Entry() == "PLAY_EFFECT:pull") drawAt.push_back(m.gameTime);
        }
        for (size_t i = 0; i < shots; ++i) {
            EXPECT_NEAR(shotAt[i + 1] - shotAt[i], c.times[i], 2 * kHuntingAIFrame) << "shot " << i;
            if (c.draws) {
                ASSERT_GT(drawAt.size(), i);
                // The pull is timed from the shot before it, not back from the shot it belongs to,
                // so it comes half a second in whatever the cycle's length.
                EXPECT_NEAR(drawAt[i] - shotAt[i], 0.5, 2 * kHuntingAIFrame) << "draw " << i;
            }
        }
        if (!c.draws) {
            EXPECT_TRUE(drawAt.empty()) << "each shot comes before its draw would";
        }
        // Each new cycle reads its range from the reply's text.
        for (const auto& range : floatsAsked) EXPECT_EQ(range, c.range);
    }
}

TEST_F(HuntingAITest, AnAttackOnTheAIPushesItsNextShotBackByTheCoolDownAndTwo) {
    Deer(0, 90);
    floats = {2};
    ai->SetReadyTime();
    ai->Ready();
    FrameDriver::RunFor(1);
    HuntingGameConfig::player2AtkCD = 3;
    const float before = ai->counter;
    Send(MessageDefine::Msg_HuntingAnimalATK, 1);
    EXPECT_FLOAT_EQ(ai->counter, before) << "an attack on the player is not the AI's";
    Send(MessageDefine::Msg_HuntingAnimalATK, 2);
    // The cool-down of 3 plus 2 is taken off the count. After about 1 s the counter stands near 1,
    // so it drops to about -4.
    EXPECT_FLOAT_EQ(ai->counter, before - 5);
    EXPECT_LT(ai->counter, 0);
    BusRecorder bus({"Msg_HuntingAIReady"});
    const double at = engine::Time::GameTime();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !bus.Empty(); }, 600));
    // From -4 the count needs 6 s to reach the cycle's 2 s.
    EXPECT_NEAR(bus.Messages()[0].gameTime - at, 6, 2 * kHuntingAIFrame) << "2 s into the cycle, 5 s later";
}

TEST_F(HuntingAITest, WithoutAVisibleAnimalTheSearchComesAgainAFullCycleLater) {
    // One scripted time is enough: later draws fall back to the lower bound of "2,4", which is 2
    // as well.
    floats = {2};
    ai->SetReadyTime();
    ai->Ready();
    BusRecorder bus({"Msg_HuntingAIReady", "Msg_HitPos"});
    // Two frames past the first shot time, so the search has taken place and failed.
    FrameDriver::RunFor(2 + 2 * kHuntingAIFrame);
    EXPECT_TRUE(ai->notFoundAni);
    EXPECT_TRUE(bus.Empty());
    EXPECT_NEAR(ai->counter, 0, 3 * kHuntingAIFrame) << "the search started the count again";
    EXPECT_TRUE(ai->hand->HandAnim()->GetBool("lakai")) << "the hand stays drawn";
    FrameDriver::RunFor(0.5f);
    Deer(0, 90);
    const double at = engine::Time::GameTime();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !bus.Empty(); }, 300));
    // The deer appears 0.5 s into the second cycle of 2 s, which leaves 1.5 s until the next
    // search.
    EXPECT_NEAR(bus.Messages()[0].gameTime - at, 1.5, 3 * kHuntingAIFrame) << "not as soon as the animal came";
}

TEST_F(HuntingAITest, AfterTheGameIsOverNoShotComesAlsoInMidDraw) {
    Deer(0, 90);
    floats = {2};
    ai->SetReadyTime();
    ai->Ready();
    // One second in, the hand has been drawing since 0.5 s and the shot at 2 s is still to come,
    // so the game ends in the middle of a draw.
    FrameDriver::RunFor(1);
    ASSERT_TRUE(ai->hand->HandAnim()->GetBool("lakai"));
    Send(MessageDefine::Msg_HuntingGameOver);
    BusRecorder bus({"Msg_HuntingAIReady", "Msg_HitPos", "Msg_Shoot"});
    FrameDriver::RunFor(5);
    ai->Ready();  // a late re-arm changes nothing
    FrameDriver::RunFor(5);
    EXPECT_TRUE(bus.Empty());
    EXPECT_TRUE(ai->gameOver);
}

TEST_F(HuntingAITest, AShootTimeThatIsNotTwoNumbersKeepsTheLastOne) {
    engine::LogCapture log;
    const char* texts[] = {"", "3", "a,b", "1,2,3"};
    // Set by hand to a number that none of the texts contains, so that any write to the field
    // would show.
    ai->readyTime = 3.25f;
    for (const char* text : texts) {
        HuntingGameConfig::resData->data.aiShootTime = text;
        floatsAsked.clear();
        ai->SetReadyTime();
        EXPECT_FLOAT_EQ(ai->readyTime, 3.25f) << text;
        // A refused text must not use up a draw either, so the check comes before the range is
        // asked for.
        EXPECT_TRUE(floatsAsked.empty()) << text;
    }
    EXPECT_TRUE(log.Contains("aiShootTime")) << "the refusal is logged";
    HuntingGameConfig::resData->data.aiShootTime = "1.5,2.5";
    floats = {2.25f};
    ai->SetReadyTime();
    EXPECT_FLOAT_EQ(ai->readyTime, 2.25f);
    EXPECT_EQ(floatsAsked, (std::vector<std::pair<float, float>>{{1.5f, 2.5f}}));
}

// Both hands as the hunters set them up before their first frame: the player's draws at his bow's speed and
// carries the effect of a bow of category 122, the AI's one faster than its bow and without an effect.
class HuntingHandsTest : public hunting_test::HuntingTest {};

TEST_F(HuntingHandsTest, TheHuntersHandsDrawAtTheirBowsSpeedAndCarryTheBowsEffect) {
    auto& data = game::GameData::GetInstance();
    // The bow's row has to be in the tables, since the expected pull speed is read from it further
    // down.
    ASSERT_TRUE(data.BowLevelDic.count(12201));
    // Ownership and equipment are set before the match is entered, because the hands are fitted
    // out on the way into play.
    data.OwnItemDic[122] = game::OwnItem{12201, 0, 122};
    game::UserData::GetInstance().EquipedBowId = 122;
    UseLayout(1, hunting_test::SpawnLayout(0, 0, 5, {1}));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    ASSERT_TRUE(Play());
    Step();
    game::Breath* player = HuntingGameConfig::HandBreath1.Get();
    game::Breath* rival = HuntingGameConfig::HandBreath2.Get();
    ASSERT_TRUE(player && rival);
    EXPECT_FLOAT_EQ(player->HandAnim()->Speed(), static_cast<float>(data.BowLevelDic.at(12201).pull_speed));
    // The rival's hand draws at its bow's pull_speed plus 1, while the player's takes the table
    // value unchanged.
    EXPECT_FLOAT_EQ(rival->HandAnim()->Speed(),
                    static_cast<float>(HuntingGameConfig::OppBowLevel().pull_speed + 1));
    EXPECT_NE(HuntingGameConfig::Hand1->GetGameObject()->FindDeep("gong_eff_122"), nullptr);
    EXPECT_EQ(HuntingGameConfig::Hand2->GetGameObject()->FindDeep("gong_eff_103"), nullptr);
}

}  // namespace
