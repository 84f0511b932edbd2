/*
 * Forces single transitions on an animal's state machine, steps frames, and reads back the state's
 * fields, the position, the log and the message bus. Make builds an animal from a table row, Go
 * enters a state with its arguments, and SecondsUntil measures the game time until something
 * happens, which is then compared with a limit worked out from the row. Random targets are made
 * repeatable by seeding before the transition, since the draw happens on entering the state.
 * Attack messages reach a test through one shared listener slot, which TearDown unhooks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/NavAgent.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/DeathState.h"
#include "src/hunting/EscapeState.h"
#include "src/hunting/HitState.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/IdleState.h"
#include "src/hunting/WalkState.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Vector3;
using game::AnimalState;
using game::HuntingAnimal;
using game::HuntingGameConfig;
using game::StateID;
using game::Transition;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;

constexpr float kFrame = testing_support::FrameDriver::kFrame;

// Runs the test's listener inside the bus's dispatch of "Msg_HuntingAnimalATK".
std::function<void(int)> onAttack;
// Being a plain function, it can be named again in TearDown to remove the very listener that
// HearAttacks registered; a capturing lambda could not be named that way.
void AttackTrampoline(const game::funmsg::Payload& payload) {
    // A payload that holds no int, or an empty onAttack, is passed over without a call.
    if (const int* hunter = game::PayloadAs<int>(payload); hunter && onAttack) onAttack(*hunter);
}

// The five states on shipped animal models without a controller, driven by the animal's own frames.
class AnimalStatesTest : public hunting_test::HuntingTest {
protected:
    // The listener is taken off the bus before onAttack is emptied, because the lambdas stored
    // there capture locals of a test body that has already returned. It runs for tests that never
    // registered as well.
    void TearDown() override {
        game::UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_HuntingAnimalATK,
                                                 game::funmsg::Static(&AttackTrampoline));
        onAttack = nullptr;
        HuntingTest::TearDown();
    }
    // The later time limits are worked out from these numbers: walks use normalSpeed 2 and escapes
    // use frightenedSpeed 4. The equal ends of standbyRange fix the standing time at 1 s.
    static game::HuntingAnimalConfig Row() {
        game::HuntingAnimalConfig row;
        row.id = 3;
        row.prefabName = "Deer";
        row.hp = 10;
        row.killPoint = 5;
        row.standbyRange = {1, 1};
        row.randomDistance = {3, 8};
        row.normalSpeed = 2;
        row.frightenedSpeed = 4;
        row.recoveryTime = 3;
        row.frightenedRange = 10;
        return row;
    }
    HuntingAnimal& Make(Vector3 at, const game::HuntingAnimalConfig& row = Row(), int index = 0) {
        auto templ = engine::Resources::Load<engine::Template>("prefab/animal/" + row.prefabName);
        engine::GameObject* object = templ ? templ->Instantiate() : nullptr;
        EXPECT_NE(object, nullptr);
        object->SetName("animal-" + std::to_string(index));
        object->GetTransform().SetPosition(at);
        HuntingAnimal* animal = object->AddComponent<HuntingAnimal>();
        animal->Init(nullptr, row, index);
        return *animal;
    }
    // Entering happens inside this call, so a test can read what the new state drew or computed
    // before a single frame has run.
    static void Go(HuntingAnimal& a, Transition trans, const game::FSMArgs& args) {
        a.fsmsystem.PerformTransition(trans, args);
    }
    template <class S>
    static S& State(HuntingAnimal& a, StateID id) {
        // The cast is unchecked: S has to be the class registered under id.
        return *static_cast<S*>(a.fsmsystem.GetState(id));
    }
    static Vector3 At(const HuntingAnimal& a) { return a.GetTransform().Position(); }
    // Game seconds until `done` holds, frame by frame; -1 when it never did within `limit` seconds.
    double SecondsUntil(const std::function<bool()>& done, double limit = 30) {
        const double start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < limit) {
            // The step comes before the question, so the result is at least one frame long even
            // when the condition held from the start. A timeout gives -1, which callers catch by
            // asking for a value above 0.
            Step();
            if (done()) return engine::Time::GameTime() - start;
        }
        return -1;
    }
    // There is one slot for the listener, so a second call would replace the first one. It is
    // filled before the trampoline is registered, so a message that arrives at once finds it set.
    void HearAttacks(std::function<void(int)> listener) {
        onAttack = std::move(listener);
        game::UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_HuntingAnimalATK,
                                                   game::funmsg::Static(&AttackTrampoline));
    }
};

// The table's skin recolours the coat (the model's skinned mesh) for the season; a skin that cannot be read
// leaves the coat as the model was built and says so.
TEST_F(AnimalStatesTest, TheSkinOfTheTableRecoloursTheCoatAndAMissingOneLeavesIt) {
    struct Case {
        const char* skin;
        int r, g, b;  // the coat, 0..255
        bool warned;
    };
    for (const Case& c :
         {Case{"deer_summer", 0xa1, 0x88, 0x7f, false}, Case{"deer_winter", 0xd5, 0xc9, 0xc5, false},
          Case{"no_such_skin", 0xa1, 0x88, 0x7f, true}}) {
        SCOPED_TRACE(c.skin);
        // Cleared per case, so that the lines of one skin cannot satisfy or spoil the checks of
        // the next.
        log.Clear();
        game::HuntingAnimalConfig row = Row();
        row.animalSkin = c.skin;
        HuntingAnimal& animal = Make({0, 0, 20}, row);
        EXPECT_TRUE(log.Contains(std::string("SetSkin-------HuntingSkin/") + c.skin));
        const auto coats = animal.GetGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>();
        ASSERT_EQ(coats.size(), 1u);
        const engine::Material* coat = coats[0]->SharedMaterial();
        ASSERT_NE(coat, nullptr);
        // Table values are bytes and the material holds 0..1: 0xa1 is 161, and 161 / 255 is about
        // 0.631. The tolerance of 0.003 is smaller than one byte step (about 0.0039), so a colour
        // that is off by one fails.
        EXPECT_NEAR(coat->GetColor().r, c.r / 255.0f, 0.003f);
        EXPECT_NEAR(coat->GetColor().g, c.g / 255.0f, 0.003f);
        EXPECT_NEAR(coat->GetColor().b, c.b / 255.0f, 0.003f);
        // The material bears the skin's name exactly when the skin was read. For the missing skin
        // both sides are false, which still compares equal.
        EXPECT_EQ(coat->Name() == c.skin, !c.warned);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "was not read"), c.warned);
    }
}

TEST_F(AnimalStatesTest, TheIdleTimeIsDrawnFromTheStandbyRangeAndThenTheAnimalWalks) {
    struct Case {
        std::vector<double> standby;
        float seconds;  // of standing
    };
    // Both ends of each range are equal, which leaves the draw a single outcome and lets idleTime
    // be compared with a fixed number.
    for (const Case& c : {Case{{1.5, 1.5}, 1.5f}, Case{{0, 0}, 0}, Case{{2, 2}, 2}}) {
        SCOPED_TRACE(c.seconds);
        game::HuntingAnimalConfig row = Row();
        row.standbyRange = c.standby;
        HuntingAnimal& animal = Make({0, 0, 50}, row);
        Go(animal, Transition::IdleTransition, AnimalState::Args(row, *animal.GetGameObject()));
        ASSERT_EQ(animal.GetCurrentStateID(), StateID::Idle);
        EXPECT_FLOAT_EQ(State<game::IdleState>(animal, StateID::Idle).idleTime, c.seconds);
        const double stood = SecondsUntil([&] { return animal.GetCurrentStateID() == StateID::Walk; });
        // The frame that takes the idle time to 0 or below starts the walk: the first one for "0,0".
        EXPECT_GE(stood, std::max(c.seconds, kFrame) - 1e-3);
        // For 1.5 s the window runs from 1.5 s to one frame later. For 0 it runs from one frame to
        // two, since SecondsUntil cannot report less than one frame.
        EXPECT_LE(stood, std::max(c.seconds, kFrame) + kFrame + 1e-3);
        // By now the state is already Walk, and the clip asked for is still the one that played
        // while standing. The case with no standing time is exempt.
        EXPECT_TRUE(animal.GetGameObject()->GetComponent<engine::ClipPlayer>()->CurrentClip() == "idle" ||
                    c.seconds == 0);
    }
}

TEST_F(AnimalStatesTest, WalkOffsetsLieWithinTheRangeWithOneSignForBothAxes) {
    HuntingAnimal& animal = Make({0, 0, 50});
    int positive = 0, negative = 0;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        engine::Random::Seed(seed);
        // No frame runs between the draws, so the animal stays at z 50. Even an offset of -8
        // leaves the target at 42, far from the lower bound on z that the next test is about.
        const Vector3 from = At(animal);
        Go(animal, Transition::WalkTransition, AnimalState::Args(animal.config, *animal.GetGameObject()));
        // The field direction holds the target point in the world, not a heading, so the start has
        // to be subtracted to get the drawn offset.
        const Vector3 offset = State<game::WalkState>(animal, StateID::Walk).direction - from;
        EXPECT_FLOAT_EQ(offset.y, 0);
        const bool up = offset.x >= 3 && offset.x <= 8 && offset.z >= 3 && offset.z <= 8;
        const bool down = offset.x >= -8 && offset.x <= -3 && offset.z >= -8 && offset.z <= -3;
        EXPECT_TRUE(up || down) << "seed " << seed << ": " << offset.x << ", " << offset.z;
        // The two boxes do not overlap, so a draw adds to at most one counter. Mixed signs, such
        // as x 5 with z -5, match neither and fail the check above.
        positive += up;
        negative += down;
    }
    // Guards against a draw that keeps inside the range but favours one sign: out of 80 seeds both
    // must turn up more than ten times.
    EXPECT_GT(positive, 10);
    EXPECT_GT(negative, 10);
}

TEST_F(AnimalStatesTest, AWalkThatWouldEndAtZFourOrLessEndsAtFourOrBeyondIt) {
    // Starting at -20 with offsets of at most 8 keeps each drawn target below the bound, so the
    // correction has to act for all 40 seeds.
    HuntingAnimal& animal = Make({0, 0, -20});
    int atFour = 0, mirrored = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        log.Clear();
        Go(animal, Transition::WalkTransition, AnimalState::Args(animal.config, *animal.GetGameObject()));
        // The result is either kMinZ itself, which is why an exact comparison is enough, or the
        // mirrored value: a drawn z of -17 becomes 17 + 4 = 21.
        const float z = State<game::WalkState>(animal, StateID::Walk).direction.z;
        EXPECT_TRUE(log.Contains("超过边界！！！！"));
        // Drawn z lies in -28..-12, so |z| + 4 lies in 16..32.
        if (z == game::WalkState::kMinZ) {
            ++atFour;
        } else {
            EXPECT_GE(z, 16) << "seed " << seed;
            EXPECT_LE(z, 32) << "seed " << seed;
            ++mirrored;
        }
    }
    EXPECT_GT(atFour, 5);
    EXPECT_GT(mirrored, 5);
}

TEST_F(AnimalStatesTest, AWalkThatCannotArriveEndsAfterDistanceOverSpeedPlusTwoSeconds) {
    HuntingAnimal& animal = Make({0, 0, 50});
    // With the agent off the animal cannot travel, which leaves the time limit as the one way out
    // of the walk.
    animal.GetGameObject()->GetComponent<engine::NavAgent>()->SetEnabled(
        false);  // the destination is out of its reach
    engine::Random::Seed(7);
    Go(animal, Transition::WalkTransition, AnimalState::Args(animal.config, *animal.GetGameObject()));
    const auto& walk = State<game::WalkState>(animal, StateID::Walk);
    // The 2 that divides is normalSpeed. The shortest offset (3, 3) is 4.24 m and gives 4.12 s;
    // the longest (8, 8) is 11.31 m and gives 7.66 s. Both lie well inside the 30 s that
    // SecondsUntil waits.
    const double limit = Vector3::Distance(At(animal), walk.direction) / 2 + 2;
    EXPECT_NEAR(walk.maxTime, limit, 1e-4);
    const double walked = SecondsUntil([&] { return animal.GetCurrentStateID() == StateID::Idle; });
    EXPECT_NEAR(walked, limit, kFrame + 1e-3);
    ExpectNear(At(animal), {0, 0, 50}, "it never moved");
    EXPECT_TRUE(animal.GetGameObject()->GetComponent<engine::NavAgent>()->IsStopped());
}

TEST_F(AnimalStatesTest, AReachableWalkEndsWithinHalfAMetreAndTheAnimalStandsAgain) {
    HuntingAnimal& animal = Make({0, 0, 50});
    engine::Random::Seed(3);
    Go(animal, Transition::WalkTransition, AnimalState::Args(animal.config, *animal.GetGameObject()));
    // Copied by value, because another walk would write a new target into the same state object.
    const Vector3 goal = State<game::WalkState>(animal, StateID::Walk).direction;
    const double walked = SecondsUntil([&] { return animal.GetCurrentStateID() == StateID::Idle; });
    ASSERT_GT(walked, 0);
    // Arrival is noticed at a frame boundary; 2 * kFrame is the way covered in one frame at a
    // speed of 2.
    EXPECT_LE(Vector3::Distance(At(animal), goal), 0.5f + 2 * kFrame);
    // Proves that the walk ended by arriving rather than by running out of time. The limit is read
    // after the state was left, so leaving must not reset it.
    EXPECT_LT(walked, State<game::WalkState>(animal, StateID::Walk).maxTime);
}

TEST_F(AnimalStatesTest, AnEscapeEndsAtItsPointOrAfterDistanceOverSpeedPlusFiveAndHidesTheAnimal) {
    struct Case {
        const char* what;
        Vector3 point;
        bool reachable;
    };
    for (const Case& c :
         {Case{"on the ground", {10, 0, 50}, true}, Case{"up a cliff", {10, 10, 50}, false}}) {
        SCOPED_TRACE(c.what);
        // The index 7 is given here and again in the arguments; the escape message has to carry it
        // so that its receivers can tell which animal has gone.
        HuntingAnimal& animal = Make({0, 0, 50}, Row(), 7);
        BusRecorder escape({MessageDefine::Msg_HuntingAnimalEscape});
        Go(animal, Transition::EscapeTransition,
           AnimalState::Args(animal.config, *animal.GetGameObject(), c.point, 7));
        // On the ground this is 10 m / 4 + 5 = 7.5 s. Up the cliff the height counts too: 14.14 m
        // / 4 + 5 is about 8.54 s.
        const double limit = Vector3::Distance({0, 0, 50}, c.point) / 4 + 5;
        const double fled = SecondsUntil([&] { return !escape.Empty(); });
        ASSERT_GT(fled, 0);
        EXPECT_EQ(escape.Values<int>(), std::vector<int>{7});
        EXPECT_FALSE(animal.GetGameObject()->ActiveSelf());
        if (c.reachable) {
            // Running 10 m at speed 4 takes about 2.5 s, so a result near the limit would mean
            // that the arrival went unnoticed.
            EXPECT_LT(fled, limit - 1);
            // An escape counts as arrived within 1 m; 4 * kFrame is one frame's run at
            // frightenedSpeed.
            EXPECT_LE(Vector3::Distance(At(animal), c.point), 1 + 4 * kFrame);
        } else {
            EXPECT_NEAR(fled, limit, kFrame + 1e-3);
        }
        Step(30);
        EXPECT_EQ(escape.Count(), 1u) << "a hidden animal runs no further frames";
    }
}

TEST_F(AnimalStatesTest, DeathEndsAtTheEarlierOf95PercentOfItsClipAndTwoSecondsAndLeavesTheShootersFlag) {
    struct Case {
        float clipLength;
        double seconds;
        int shooter;
        const char* flag;
    };
    // A clip of 1 s ends the state at 0.95 s. At 4 s, 95 percent would be 3.8 s, so the cap of 2 s
    // comes first.
    for (const Case& c : {Case{1, 0.95, 1, "flag_blue"}, Case{4, 2, 2, "flag_red"}}) {
        SCOPED_TRACE(c.flag);
        HuntingAnimal& animal = Make({3, 0, 40}, Row(), 4);
        animal.GetGameObject()->GetComponent<engine::ClipPlayer>()->AddClip(
            {"death", c.clipLength, false, {}});
        Step(20);
        // Read after the twenty frames and right before the transition, so that any movement
        // during them does not shift the expected place of the flag.
        const Vector3 fell = At(animal);
        BusRecorder bus({MessageDefine::Msg_HuntingAnimalEscape, MessageDefine::Msg_HuntingAnimalDeath});
        Go(animal, Transition::DeathTransition,
           AnimalState::Args(animal.config, *animal.GetGameObject(), 4, c.shooter));
        const double died = SecondsUntil([&] { return !bus.Empty(); });
        EXPECT_NEAR(died, c.seconds, kFrame + 1e-3);
        // The order is part of the rule: the escape message with the animal's index goes out
        // first, then the death message with a handle to the flag.
        ASSERT_EQ(bus.Names(), (std::vector<std::string>{MessageDefine::Msg_HuntingAnimalEscape,
                                                         MessageDefine::Msg_HuntingAnimalDeath}));
        EXPECT_EQ(bus.Values<int>(MessageDefine::Msg_HuntingAnimalEscape), std::vector<int>{4});
        engine::GameObject* flag = bus.Last<engine::Handle<engine::GameObject>>()->Get();
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->Name(), c.flag);
        ExpectNear(flag->GetTransform().Position(), fell, "where the animal fell");
        EXPECT_FALSE(animal.GetGameObject()->ActiveSelf());
        Step(200);
        EXPECT_EQ(bus.Count(), 2u) << "one death, one flag";
    }
}

TEST_F(AnimalStatesTest, AChargeAttacksOnceAtHalfTheAttackThenRunsBackAndStandsWithTheSignHidden) {
    HuntingAnimal& animal = Make({0, 0, 20});
    engine::GameObject* sign = animal.GetGameObject()->FindChild("tanhao");
    // Switched on beforehand, since otherwise the final check that the sign is hidden would pass
    // without the charge doing anything.
    sign->SetActive(true);
    const float atkLength =
        animal.GetGameObject()->GetComponent<engine::ClipPlayer>()->GetClip("atk")->length;
    // Starting from 0 shows that the 3 seen inside the listener was written by this charge, before
    // it sent its message.
    HuntingGameConfig::player1AtkCD = 0;
    struct Seen {
        int hunter;
        float clipTime;
        float coolDown;
    };
    std::vector<Seen> seen;
    HearAttacks([&](int hunter) {
        // Clip and cool-down are sampled inside the dispatch, because both may have changed by the
        // time the frame is over.
        auto* clips = animal.GetGameObject()->GetComponent<engine::ClipPlayer>();
        EXPECT_EQ(clips->CurrentClip(), "atk");
        seen.push_back({hunter, clips->NormalizedTime(), HuntingGameConfig::player1AtkCD});
    });
    Go(animal, Transition::HitTransition,
       AnimalState::Args(animal.config, *animal.GetGameObject(), Vector3{0, 0, 0}, 1));
    const double took = SecondsUntil([&] { return animal.GetCurrentStateID() == StateID::Idle; });
    ASSERT_GT(took, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].hunter, 1);
    EXPECT_FLOAT_EQ(seen[0].coolDown, 3) << "the cool-down is set before the message";
    EXPECT_GE(seen[0].clipTime, 0.5f);
    // The attack is sent on the first frame at or past the half. One frame advances the normalized
    // time by kFrame / atkLength, so the overshoot cannot be larger than that.
    EXPECT_LE(seen[0].clipTime, 0.5f + kFrame / atkLength + 1e-4f);
    EXPECT_LE(Vector3::Distance(At(animal), {0, 0, 20}), 1 + 4 * kFrame);
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_FALSE(log.Contains("Break ----------------")) << "nobody was angry at the hunter";
}

TEST_F(AnimalStatesTest, TwoAnimalsChargingOneHunterBothTurnBackWhenTheFirstAttackLands) {
    HuntingAnimal& near = Make({0, 0, 10}, Row(), 0);
    // At 40 m this animal is still on its way when the one at 10 m strikes, so its turning back
    // has to come from the other's attack.
    HuntingAnimal& far = Make({2, 0, 40}, Row(), 1);
    int sends = 0;
    HearAttacks([&](int) {
        ++sends;
        // Inside the attacker's own send every charger of that hunter, the attacker too, is on its way back.
        for (HuntingAnimal* a : {&near, &far}) {
            const auto& charge = State<game::HitState>(*a, StateID::Hit);
            EXPECT_FALSE(charge.arrive);
            // For the animal still running, playHitAni is true although it has not struck;
            // together with the single send counted below, this shows that it does not attack
            // afterwards.
            EXPECT_TRUE(charge.playHitAni);
            ExpectNear(charge.direction, charge.oldPos, "heading home");
        }
    });
    for (HuntingAnimal* a : {&near, &far}) {
        // Marks the animal as angry at hunter 1. The previous test leaves this out and expects no
        // "Break" line; here one is expected per animal.
        a->angerIndex = 1;
        Go(*a, Transition::HitTransition,
           AnimalState::Args(a->config, *a->GetGameObject(), Vector3{0, 0, 0}, 1));
    }
    // Both must stand in the same frame. A walk moves at least 3 m along x, so an animal that had
    // come home and wandered off again would fail the distance checks below.
    const double took = SecondsUntil([&] {
        return near.GetCurrentStateID() == StateID::Idle && far.GetCurrentStateID() == StateID::Idle;
    });
    ASSERT_GT(took, 0);
    EXPECT_EQ(sends, 1);
    size_t breaks = 0;
    for (const engine::LogLine& line : log.Lines()) breaks += line.text == "Break ----------------";
    EXPECT_EQ(breaks, 2u);
    EXPECT_LE(Vector3::Distance(At(near), {0, 0, 10}), 1 + 4 * kFrame);
    EXPECT_LE(Vector3::Distance(At(far), {2, 0, 40}), 1 + 4 * kFrame);
}

}  // namespace

namespace {

TEST_F(AnimalStatesTest, AStateEnteredWithoutItsArgumentsSaysSoAndDoesNotRun) {
    HuntingAnimal& animal = Make({0, 0, 50});
    const game::FSMArgs two = AnimalState::Args(animal.config, *animal.GetGameObject());
    // The count is right but the third argument is a string where a charge expects a point, so the
    // types have to be checked as well as the number.
    const game::FSMArgs wrong =
        AnimalState::Args(animal.config, *animal.GetGameObject(), std::string("x"), 1);
    struct Case {
        Transition trans;
        const game::FSMArgs* args;
        const char* line;
    };
    for (const Case& c :
         {Case{Transition::EscapeTransition, &two, "Escape entered without its 4 arguments"},
          Case{Transition::HitTransition, &wrong, "Hit entered without its 4 arguments"},
          Case{Transition::WalkTransition, nullptr, "Walk entered without its 2 arguments"}}) {
        SCOPED_TRACE(c.line);
        HuntingAnimal& a = Make({0, 0, 50});
        log.Clear();
        // A null args pointer stands for an empty list, the case of no arguments at all.
        a.fsmsystem.PerformTransition(c.trans, c.args ? *c.args : game::FSMArgs{});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
        // The transition itself goes through; with isRun false the machine skips the state's frame
        // work, which is why the thirty frames below move nothing.
        EXPECT_FALSE(a.fsmsystem.CurrentState()->isRun);
        const Vector3 before = At(a);
        Step(30);
        ExpectNear(At(a), before, "nothing moves it");
    }
}

}  // namespace
