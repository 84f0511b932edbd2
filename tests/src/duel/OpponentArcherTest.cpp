/*
 * Steps the opponent's archer frame by frame and checks when it draws and releases, where its
 * arrow lands and which shot is stored. Spawn builds the hand, Ready arms it and picks the two
 * times, and the frame updates then count up to the draw, the release and the clearing of the busy
 * mark. GameShare::CurMode selects the source of the shot: 3 works it out, 4 takes the other
 * phone's and 5 a recorded one. Round, turn count and shot index in the static Config choose the
 * slot, so they are set before the archer is armed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/ParticleSystem.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/OneVsOneHeroContrl.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/BowEff122.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/targets/Target.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/src/verararo/ShotRig.h"

using namespace game;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

using Config = OneVsOneGameConfig;
namespace Msg = MessageDefine;

constexpr float kDepth = 20;
const engine::Vector3 kOppCentre{7, 1.6f, kDepth};
const engine::Vector3 kMyCentre{-7, 1.6f, kDepth};

// Measures in the target's plane only and ignores z, so a point at the wrong depth can still give
// a small value; depth needs a check of its own. A point 0.3 to the right and 0.4 up gives 0.5.
float DistanceFromCentre(engine::Vector3 p) { return std::hypot(p.x - kOppCentre.x, p.y - kOppCentre.y); }

using game::Send;

// Sets the archer's rotation back to none in its Update: the archer's own turn must come after it.
class RotationReset : public engine::Component {
public:
    engine::Handle<engine::Transform> subject;
    void Update() override {
        // The handle is looked up each frame, so nothing happens once it no longer yields a
        // transform.
        if (engine::Transform* t = subject.Get()) t->SetRotation(engine::Quaternion::identity());
    }
};

// The opponent's hand (from "prefab/hero/bones", the player's aim controller taken off) facing two targets
// 20 m down the range, in an online duel of set distance 20 whose shot tables are ready.
class OpponentArcherTest : public verararo_test::ShotRig {
protected:
    void SetUp() override {
        ShotRig::SetUp();
        GameShare::CurMode = 3;
        RealPVPGameData::my_index = 1;
        RealPVPGameData::other_index = 2;
        // The player, index 1, shoots first, which makes turn 0 the player's and turn 1 the
        // opponent's.
        RealPVPGameData::first_index = 1;
        SetDuelDistances({kDepth});
        // Four sets with the same two recorded distances: 0.1 from the centre for the opponent's
        // first shot and 0.4 for the second. Cases that need other distances overwrite their set.
        Config::resData->data.rounds.assign(4, OneRoundData{true, {0.1f, 0.4f}});
        Config::CurTarget1 = MakeTarget(kMyCentre, 1);
        Config::CurTarget2 = MakeTarget(kOppCentre, 2);
    }

    // Builds the hand as the duel would have it and runs one frame, so the archer returned has
    // already done its first-frame work. Skins and equipment are therefore set before that frame.
    // Returns null when the prefab cannot be loaded; each call replaces the archer member, without
    // destroying the earlier one.
    OneVsOneHeroContrl* Spawn(int bowCategory = 101, double pullSpeed = 2) {
        auto templ = engine::Resources::Load<engine::Template>("prefab/hero/bones");
        EXPECT_NE(templ, nullptr);
        if (!templ) return nullptr;
        engine::GameObject* hand = templ->Instantiate();
        hand->GetTransform().SetPosition({6.83f, 1.7f, -0.24f});
        // Removed at once and not at the end of the frame, so the player's controller never runs
        // beside the archer on the same hand.
        if (auto* player = hand->GetComponent<SingleHeroContrl>())
            engine::World::Instance().DestroyImmediate(player);
        if (auto* skins = hand->FindChild("bones")->GetComponent<CombineHand>()) {
            skins->BowSkin = "prefab/bow/gong_" + std::to_string(bowCategory);
            skins->ArrowSkin = "prefab/arrow/arrow_201";
            skins->SightSkin = "prefab/miaozhun/maozhun_301";
        }
        archer = hand->AddComponent<OneVsOneHeroContrl>();
        // Category 101 gives the level id 10101.
        BowLevel bow{.id = bowCategory * 100 + 1, .cate_id = bowCategory, .pull_speed = pullSpeed};
        archer->SetEquipInfo(bow, SightLevel{}, ArrowLevel{});
        Step(1);
        return archer;
    }

    // Arms the archer (in the Wi-Fi mode the other phone's shot has come) and runs until its busy mark is
    // cleared (release + 0.5 s); false when that never came.
    bool PlayTurn(BusRecorder& bus) {
        // The recorder must listen for Msg_InOpration and must not already hold a finished turn,
        // since an old "false" entry would end the wait at once. That is why the cases create a
        // new one for each turn.
        archer->Ready();
        // Has to follow Ready, which puts the release time back to infinity in this mode; sent
        // earlier, the message would be lost and the turn would not end.
        if (GameShare::CurMode == 4) Send(Msg::Msg_PlayerDataGot);
        // 720 frames stand for 12 s. The latest online release is at 10 s and the busy mark goes
        // 0.5 s later, at 10.5 s, so a turn that runs longer is stuck.
        return FrameDriver::RunUntil([&] { return bus.Saw("Msg_InOpration:false"); }, 60 * 12);
    }

    std::optional<OneShotData> OppShot(int set, int slot) { return Config::GetOppGrade(set, slot); }

    OneVsOneHeroContrl* archer = nullptr;
};

// ---- Draw and release times.

TEST_F(OpponentArcherTest, DrawAndReleaseTimesFollowTheModeAndItsShotSource) {
    ASSERT_NE(Spawn(), nullptr);
    // Times are in seconds from arming. For exact rows the release must equal pullLow +
    // releaseAfter, for example 18 + 2 = 20; for the others it lies between the drawn pull time +
    // releaseAfter and releaseHigh. The Wi-Fi row adds infinity to 0.2, which stands for a release
    // that waits for a message.
    struct Case {
        const char* name;
        int mode;
        std::optional<OneShotData> recorded;  // mode 5: the recorded shot of the slot
        float pullLow, pullHigh;              // release bounds: from pull + releaseAfter to releaseHigh
        float releaseAfter, releaseHigh;
        bool exact;
    };
    const std::vector<Case> cases = {
        {"online", 3, std::nullopt, 0.2f, 3, 2, 10, false},
        {"wifi: the host's word", 4, std::nullopt, 0.2f, 0.2f, std::numeric_limits<float>::infinity(),
         std::numeric_limits<float>::infinity(), true},
        {"recorded valid", 5, OneShotData{true, 8, 0.2f, 30}, 0.2f, 3, 2, 10, false},
        {"recorded invalid", 5, OneShotData{false, -1, -1, -1}, 18, 18, 2, 20, true},
        {"recorded missing", 5, std::nullopt, 18, 18, 2, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameShare::CurMode = c.mode;
        Config::oppRecordData = DataPvpData{};
        // Only the first slot of the first set is filled, the one read at the start of a duel. An
        // invalid shot and an empty slot must lead to the same fixed times.
        Config::oppRecordData->grades = {{c.recorded, std::nullopt}, {}, {}, {}};
        std::set<float> pulls;
        // Forty seeds test the bounds on many draws and give the set below enough values to tell a
        // random time from a fixed one.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            engine::Random::Seed(seed);
            archer->Ready();
            EXPECT_TRUE(archer->canOp);
            EXPECT_TRUE(archer->first);
            EXPECT_EQ(archer->counter, 0);
            EXPECT_GE(archer->pullTime, c.pullLow);
            EXPECT_LE(archer->pullTime, c.pullHigh);
            if (c.exact) {
                EXPECT_FLOAT_EQ(archer->releaseTime, c.pullLow + c.releaseAfter);
            } else {
                EXPECT_GE(archer->releaseTime, archer->pullTime + c.releaseAfter);
                EXPECT_LE(archer->releaseTime, c.releaseHigh);
            }
            pulls.insert(archer->pullTime);
            // The same seed gives the same times.
            const float pull = archer->pullTime, release = archer->releaseTime;
            engine::Random::Seed(seed);
            archer->Ready();
            EXPECT_EQ(archer->pullTime, pull);
            EXPECT_EQ(archer->releaseTime, release);
        }
        EXPECT_EQ(pulls.size() > 1, !c.exact) << "random draw times vary with the seed, fixed ones do not";
        // Disarms the archer so that the next mode does not start with a turn still pending.
        archer->UnReady();
    }
}

TEST_F(OpponentArcherTest, WifiShotArrivalBringsTheReleaseForward) {
    ASSERT_NE(Spawn(), nullptr);
    GameShare::CurMode = 4;
    Config::battleData = PlayerData{};
    Config::battleData->otherPlayer.score = {{OneShotData{true, 9, 0.1f, 20}, std::nullopt}, {}, {}, {}};

    // Arrived before the turn: Ready puts the release back to the host's word, never on a clock of its own.
    Send(Msg::Msg_PlayerDataGot);
    archer->Ready();
    EXPECT_TRUE(std::isinf(archer->releaseTime));

    // Arrived at 0.1 s: the release follows the 0.2 s draw at 0.4 s.
    BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_Shoot});
    // Read before any frame is stepped after Ready, so it marks the moment at which the archer's
    // counter was 0.
    const double armed = engine::Time::GameTime();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return archer->counter >= 0.1f; }, 60));
    // Comes before the 0.2 s draw, so the draw must still happen first, and the release follows
    // 0.2 s after it.
    Send(Msg::Msg_PlayerDataGot);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(Msg::Msg_Shoot); }, 60));
    const auto& messages = bus.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].Entry(), "Msg_InOpration:true");
    // An event fires on the first frame at or past its time, so it may come up to one frame late;
    // the extra half frame absorbs rounding.
    EXPECT_NEAR(messages[0].gameTime - armed, 0.2, 1.5 * FrameDriver::kFrame);
    EXPECT_EQ(messages[1].name, Msg::Msg_Shoot);
    EXPECT_NEAR(messages[1].gameTime - armed, 0.4, 1.5 * FrameDriver::kFrame);
}

TEST_F(OpponentArcherTest, AFramePastBothTimesReleasesWithoutADraw) {
    ASSERT_NE(Spawn(), nullptr);
    BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_Shoot});
    archer->Ready();
    // Both times fall inside the single frame stepped below. The release wins and the draw is
    // skipped, so code that waits for a draw message cannot count on one before each shot.
    archer->pullTime = 0.005f;
    archer->releaseTime = 0.01f;
    Step(1);
    EXPECT_EQ(bus.Count(Msg::Msg_Shoot), 1u);
    EXPECT_FALSE(bus.Saw("Msg_InOpration:true"));
    // The release itself disarms the archer and sets its counter back to 0, ready for the next
    // turn.
    EXPECT_FALSE(archer->canOp);
    EXPECT_EQ(archer->counter, 0);
}

// ---- One turn and its shot.

TEST_F(OpponentArcherTest, OnlineTurnSendsTheShotChainAndStoresTheGradedShot) {
    ASSERT_NE(Spawn(), nullptr);
    Config::turnCount = 1;  // the opponent's first shot of set 1, after the player's
    // Shot index 0 picks the first distance of the set, 0.1, which the landing check below relies
    // on.
    Config::palyer2ShotIndex = 0;
    // A shield on the layer "Target" in front of the opponent's target: the ray strikes it, the arrow still
    // takes the landing point.
    engine::GameObject* shield = engine::GameObject::Create("shield");
    shield->SetLayer(8);
    shield->GetTransform().SetPosition({7, 1.6f, 10});
    shield->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.1f});

    std::optional<OneShotData> storedAtHitPos;
    // Reads the stored shot from inside the Msg_HitPos handler, because a check after the turn
    // could not tell whether the shot was stored before or after that message went out.
    struct Probe {
        std::optional<OneShotData>* out;
        void On(const funmsg::Payload&) { *out = Config::GetOppGrade(1, 1); }
    } probe{&storedAtHitPos};
    UnsafeMsgCenter::Instance().Register(Msg::Msg_HitPos, funmsg::Bind(&probe, &Probe::On));
    BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_HitPos, Msg::Msg_EnableTargetMove, Msg::Msg_Shoot});
    // The result is kept and asserted only after the probe is removed. An ASSERT returns from the
    // function, and the message centre would be left with a pointer to a probe whose stack frame
    // is gone.
    const bool played = PlayTurn(bus);
    UnsafeMsgCenter::Instance().Remove(Msg::Msg_HitPos, funmsg::Bind(&probe, &Probe::On));
    ASSERT_TRUE(played);

    EXPECT_EQ(bus.Entries(),
              (std::vector<std::string>{"Msg_InOpration:true", "Msg_HitPos", "Msg_EnableTargetMove:false",
                                        "Msg_Shoot", "Msg_InOpration:false"}));
    const auto& m = bus.Messages();
    EXPECT_NEAR(m[4].gameTime - m[3].gameTime, 0.5, 1.5 * FrameDriver::kFrame);
    const std::optional<engine::Vector3> landing = bus.Last<engine::Vector3>(Msg::Msg_HitPos);
    ASSERT_TRUE(landing);
    EXPECT_NEAR(landing->z, kDepth, 1e-4f) << "the landing point, not the shield the ray struck";
    EXPECT_NEAR(DistanceFromCentre(*landing), 0.1f, 1e-4f) << "the recorded distance of shot 0";
    // The shield counts as a hit for the ray although it does not move the landing point; the two
    // outcomes are separate.
    EXPECT_TRUE(GameShare::HitCollider);
    ASSERT_TRUE(storedAtHitPos) << "stored before the landing point goes out";
    EXPECT_TRUE(storedAtHitPos->valid);
    EXPECT_EQ(storedAtHitPos->result, 9) << "graded by the landing point, 0.1 from the centre";
    EXPECT_FALSE(archer->canOp);
    EXPECT_FALSE(archer->isLakai);
}

TEST_F(OpponentArcherTest, TheRayTestsOnlyTheTargetLayerWithinTheTargetDistanceAndThirteen) {
    ASSERT_NE(Spawn(), nullptr);
    // The target from set-up would also stand in the ray's path and turn the expected miss into a
    // hit, so each case places its own.
    engine::World::Instance().DestroyImmediate(Config::CurTarget2->GetGameObject());
    enum class Blocker { None, DefaultLayer, PlayersTargetOnTheCameraLine };
    struct Case {
        const char* name;
        float targetDepth;  // where the opponent's target stands; its set distance stays 20
        Blocker blocker;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"target at its distance", kDepth, Blocker::None, true},
        {"a collider of another layer in the way", kDepth, Blocker::DefaultLayer, true},
        // The ray starts at the hand's sight centre: the player's target across the line from the camera
        // is not struck.
        {"the player's target between camera and landing point", kDepth,
         Blocker::PlayersTargetOnTheCameraLine, true},
        {"target beyond distance + 13", kDepth + 14, Blocker::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the case from a fresh duel state. Turn count and target are set afterwards so
        // that they hold whatever this resets.
        Config::GetInstance().Init();
        Config::turnCount = 1;
        Target* target = MakeTarget({kOppCentre.x, kOppCentre.y, c.targetDepth}, 2);
        Config::CurTarget2 = target;
        engine::GameObject* blocker = nullptr;
        // The object gets no layer of its own, unlike the shield in the case above, so the ray
        // should pass it although it stands right on the way to the target.
        if (c.blocker == Blocker::DefaultLayer) {
            blocker = engine::GameObject::Create("blocker");
            blocker->GetTransform().SetPosition({7, 1.6f, 8});
            blocker->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.1f});
        } else if (c.blocker == Blocker::PlayersTargetOnTheCameraLine) {
            const engine::Vector3 cam = camera->GetTransform().Position();
            // Half of the way from the camera to the target centre. A ray cast from the camera
            // would strike this box; one from the hand's sight centre passes beside it.
            Target* mine = MakeTarget(cam + (kOppCentre - cam) * 0.5f, 1);
            mine->GetGameObject()->GetComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
            blocker = mine->GetGameObject();
        }
        BusRecorder bus({Msg::Msg_InOpration});
        ASSERT_TRUE(PlayTurn(bus));
        // The ray reaches 20 + 13 = 33, so a target at depth 34 is out of range while one at 20 is
        // struck.
        EXPECT_EQ(GameShare::HitCollider, c.hit);
        const std::optional<OneShotData> stored = OppShot(1, 1);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->valid) << "a miss is a released shot";
        if (c.hit) {
            EXPECT_GE(stored->result, 1);
        } else {
            // A miss is stored as valid with result -1, whereas a time-out has the same result but
            // is marked invalid. Code that reads the result alone cannot tell them apart.
            EXPECT_EQ(stored->result, -1);
        }
        engine::Destroy(target->GetGameObject());
        if (blocker) engine::Destroy(blocker);
        // The frame carries out the removals, so the next case's ray does not meet colliders left
        // from this one.
        Step(1);
    }
}

TEST_F(OpponentArcherTest, WifiAndRecordedModesStoreTheCarriedShotNotTheGradedOne) {
    ASSERT_NE(Spawn(), nullptr);
    // Result 4, 0.3 from the centre, at 45 degrees. The arrow should land about 0.212 right of the
    // centre and 0.212 above it.
    const OneShotData carried{true, 4, 0.3f, 45};
    struct Case {
        const char* name;
        int mode;
        bool currentSlot;  // Wi-Fi: the shot is in the current slot, else only the previous one holds one
    };
    for (const Case& c :
         std::vector<Case>{{"recorded", 5, true}, {"wifi current", 4, true}, {"wifi previous", 4, false}}) {
        SCOPED_TRACE(c.name);
        GameShare::CurMode = c.mode;
        Config::GetInstance().Init();
        // Turn count 1 reads slot 0 now; turn count 2 reads slot 1 now and slot 0 one turn earlier.
        Config::turnCount = c.currentSlot ? 1 : 2;
        // Both sources get the same table, so a single set of expectations serves the recorded and
        // the Wi-Fi rows. Slot 1 is empty, which forces the third row to fall back to the slot
        // before.
        const ShotTable source = {{carried, std::nullopt}, {}, {}, {}};
        Config::oppRecordData = DataPvpData{};
        Config::oppRecordData->grades = source;
        Config::battleData = PlayerData{};
        Config::battleData->otherPlayer.score = source;
        BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_HitPos});
        ASSERT_TRUE(PlayTurn(bus));
        const std::optional<engine::Vector3> landing = bus.Last<engine::Vector3>(Msg::Msg_HitPos);
        ASSERT_TRUE(landing);
        EXPECT_NEAR(DistanceFromCentre(*landing), 0.3f, 1e-4f);
        // The angle is counted in degrees from the positive x axis towards positive y.
        EXPECT_NEAR(std::atan2(landing->y - kOppCentre.y, landing->x - kOppCentre.x) * 180 / 3.14159265f, 45,
                    1e-2);
        // The stored shot must equal the carried one in every field, so both players see the same
        // result even where the local landing point would be graded differently.
        EXPECT_EQ(Config::GetOppCurrentGradeLocal(), std::optional<OneShotData>(carried));
    }
}

TEST_F(OpponentArcherTest, AMissingCarriedShotCountsAsATimeOut) {
    ASSERT_NE(Spawn(), nullptr);
    GameShare::CurMode = 5;
    Config::oppRecordData = DataPvpData{};
    Config::oppRecordData->grades = {{std::nullopt, std::nullopt}, {}, {}, {}};
    Config::turnCount = 1;
    BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_HitPos});
    archer->Ready();
    // A missing shot gives the fixed times 18 and 20. Only the release is moved forward, so the
    // turn ends without a draw, and the busy mark clears at about 1 s, within the 120 frames
    // allowed.
    archer->releaseTime = 0.5f;  // the challenge controller would time it out; release it to see the shot
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_InOpration:false"); }, 120));
    EXPECT_EQ(Config::GetOppCurrentGradeLocal(), std::optional<OneShotData>(OneShotData{false, -1, -1, -1}));
    const std::optional<engine::Vector3> landing = bus.Last<engine::Vector3>(Msg::Msg_HitPos);
    ASSERT_TRUE(landing);
    EXPECT_GT(DistanceFromCentre(*landing), 0.814f) << "beyond the rings";
}

// ---- Landing points of the online opponent.

TEST_F(OpponentArcherTest, WithoutAForcedWinTheArrowLandsAtTheRecordedDistanceOfItsShot) {
    ASSERT_NE(Spawn(), nullptr);
    // Rounds count from 1 and the table from 0, so round 2 reads rounds[1]. Shot index 1 then
    // picks 0.62; landing at 0.15 would mean that the first shot's distance was used.
    Config::round = 2;
    Config::turnCount = 3;
    Config::palyer2ShotIndex = 1;
    Config::resData->data.rounds[1].shots = {0.15f, 0.62f};
    BusRecorder bus({Msg::Msg_InOpration, Msg::Msg_HitPos});
    ASSERT_TRUE(PlayTurn(bus));
    const std::optional<engine::Vector3> landing = bus.Last<engine::Vector3>(Msg::Msg_HitPos);
    ASSERT_TRUE(landing);
    EXPECT_NEAR(DistanceFromCentre(*landing), 0.62f, 1e-4f);
}

TEST_F(OpponentArcherTest, AForcedWinAnswersThePlayersResultsOfTheSet) {
    auto& data = GameData::GetInstance();
    // The numbers are the player's first result, the middle grade and the spread: 6 with spread 2
    // allows 4 to 8, and 3 with spread 1 allows 2 to 4.
    data.AIFirstData[9] = AIFirstShoot{9, 6, 2};
    data.AIFirstData[0] = AIFirstShoot{0, 3, 1};
    data.AISecondData["9,10"] = AISecondShoot{"9,10", 5};
    // A time-out is stored as -1 but looked up as 0, both in the first table and in the first half
    // of this key.
    data.AISecondData["0,7"] = AISecondShoot{"0,7", 2};
    struct Case {
        const char* name;
        int first, second;  // the player's results of the set
        int low, high;      // the opponent's first-shot grades, both ends
        int secondGrade;
    };
    for (const Case& c :
         std::vector<Case>{{"9 then 10", 9, 10, 4, 8, 5}, {"time-out then 7", -1, 7, 2, 4, 2}}) {
        SCOPED_TRACE(c.name);
        Config::GetInstance().Init();
        Config::Player1Grades[1][0] = OneShotData{c.first >= 0, c.first, 0.1f, 0};
        Config::Player1Grades[1][1] = OneShotData{true, c.second, 0.1f, 0};
        Config::round = 2;
        std::set<int> grades;
        engine::Random::Seed(7);
        // With at most five possible grades, 300 draws leave practically no chance of missing one,
        // and the fixed seed makes the run repeatable. The size check then shows that no grade
        // between the two ends is left out.
        for (int i = 0; i < 300; ++i) grades.insert(OneVsOneHeroContrl::ForcedGrade(0));
        EXPECT_EQ(*grades.begin(), c.low);
        EXPECT_EQ(*grades.rbegin(), c.high);
        EXPECT_EQ(grades.size(), static_cast<size_t>(c.high - c.low + 1));
        // The second shot has no spread: its grade comes straight from the row for the pair of
        // player results.
        EXPECT_EQ(OneVsOneHeroContrl::ForcedGrade(1), c.secondGrade);
    }
    // No row: the opponent scores 0.
    Config::Player1Grades[1][0] = OneShotData{true, 5, 0.1f, 0};
    // The second result is still 7 from the last loop case, so the pair looked up is "5,7", which
    // has no row either.
    EXPECT_EQ(OneVsOneHeroContrl::ForcedGrade(0), 0);
    EXPECT_EQ(OneVsOneHeroContrl::ForcedGrade(1), 0);
}

TEST_F(OpponentArcherTest, TheShippedForcedWinTablesAnswerEveryResultWithGradesOnTheTarget) {
    ASSERT_TRUE(hunting_test::ReadShippedTables());
    const GameData* tables = &GameData::GetInstance();
    // Together with the lookups below, the exact counts show that the tables have no rows beyond
    // the keys 0 to 11 and their 12 x 12 = 144 pairs.
    ASSERT_EQ(tables->AIFirstData.size(), 12u);
    EXPECT_EQ(tables->AISecondData.size(), 144u);
    for (int a = 0; a <= 11; ++a) {
        auto first = tables->AIFirstData.find(a);
        ASSERT_NE(first, tables->AIFirstData.end()) << a;
        // Checks the lowest and highest grade the spread can produce, not just the middle one, so
        // that no draw can leave the range 0 to 11.
        EXPECT_GE(first->second.AiShoot - first->second.AiShootRandom, 0) << a;
        EXPECT_LE(first->second.AiShoot + first->second.AiShootRandom, 11) << a;
        for (int b = 0; b <= 11; ++b) {
            const std::string key = std::to_string(a) + "," + std::to_string(b);
            auto second = tables->AISecondData.find(key);
            ASSERT_NE(second, tables->AISecondData.end()) << key;
            EXPECT_GE(second->second.AiShoot, 0) << key;
            EXPECT_LE(second->second.AiShoot, 11) << key;
        }
    }
}

// ---- Turning, the aim point and the first frame.

TEST_F(OpponentArcherTest, AnIdleArcherIgnoresTheFullDrawOfThePlayersHand) {
    ASSERT_NE(Spawn(), nullptr);
    // The payload names the hand: 1 is the player's, 2 the opponent's. The archer hears this
    // message too and has to ignore it.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_OnVertical, 1);
    Step(30);
    EXPECT_FALSE(archer->isLakai);
    // 2 is the resting value of the turn rate; a change would show that the turn had begun.
    EXPECT_EQ(archer->delta, 2);
    EXPECT_EQ(archer->GetTransform().Rotation(), engine::Quaternion::identity());
}

TEST_F(OpponentArcherTest, AnArmedArcherAtFullDrawTurnsLastInTheFrameWithAFallingRate) {
    ASSERT_NE(Spawn(), nullptr);
    engine::GameObject* other = engine::GameObject::Create("reset");
    // The reset runs in Update each frame. A turn made there could be wiped out depending on
    // component order, so a rotation that survives the frame shows that the archer turns later.
    other->AddComponent<RotationReset>()->subject = &archer->GetTransform();
    BusRecorder bus({Msg::Msg_InOpration});
    archer->Ready();
    archer->pullTime = 0.1f;
    // Far enough away that the archer stays armed through the whole measurement, which takes less
    // than 2 s.
    archer->releaseTime = 9;
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_InOpration:true"); }, 60));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_OnVertical, 2);
    EXPECT_TRUE(archer->isLakai);
    Step(1);
    // The rate starts at 2 and falls by 1 per second, so one frame takes off exactly that frame's
    // length.
    EXPECT_NEAR(archer->delta, 2 - FrameDriver::kFrame, 1e-5f);
    EXPECT_NE(archer->GetTransform().Rotation(), engine::Quaternion::identity())
        << "the turn comes after the other components' per-frame step";
    FrameDriver::RunFor(1.1f);
    // Without a floor the rate would be below 0.9 by now; it stops at 1.
    EXPECT_EQ(archer->delta, 1);
    archer->UnReady();
    // The rate goes back to 2 in the frame after the archer is disarmed, not in UnReady itself.
    Step(1);
    EXPECT_EQ(archer->delta, 2);
}

TEST_F(OpponentArcherTest, TheAimPointWandersNearTheTargetCentreEveryThirdToHalfSecond) {
    ASSERT_NE(Spawn(), nullptr);
    std::vector<double> jumps;
    engine::Vector3 last = archer->despos;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step(1);
        const engine::Vector3 p = archer->despos;
        EXPECT_LE(DistanceFromCentre(p), OneVsOneHeroContrl::kAimRadius + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, kOppCentre.z);
        // The point stays exactly the same between jumps, so plain inequality is enough to find
        // each one.
        if (!(p == last)) jumps.push_back(engine::Time::GameTime());
        last = p;
    }
    // Four seconds with gaps of at most 0.5 s plus a frame must contain at least seven jumps;
    // fewer would leave the gap checks with little to test.
    ASSERT_GE(jumps.size(), 7u);
    for (size_t i = 1; i < jumps.size(); ++i) {
        EXPECT_GE(jumps[i] - jumps[i - 1], 0.3 - 1e-3);
        // A jump shows on the first frame after its interval ends, so the upper bound gets one
        // extra frame, while the lower one only allows for rounding.
        EXPECT_LE(jumps[i] - jumps[i - 1], 0.5 + FrameDriver::kFrame + 1e-6);
    }
}

TEST_F(OpponentArcherTest, TheFirstFramePlaysOneAboveThePullSpeedAndMountsTheBowEffect) {
    struct Case {
        int bow;
        bool effect;
    };
    for (const Case& c : std::vector<Case>{{121, false}, {122, true}}) {
        SCOPED_TRACE(c.bow);
        // A pull speed of 3 must give an animation speed of 3 + 1 = 4.
        ASSERT_NE(Spawn(c.bow, 3), nullptr);
        Breath* hand = archer->hand.Get();
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(hand->HandAnim(), nullptr);
        EXPECT_EQ(hand->HandAnim()->Speed(), 4);
        engine::Transform* root = hand->bowEffRoot.Get();
        // The effect hangs under its own root when the bow has one and otherwise directly under
        // the hand, so the search has to start from whichever applies.
        const engine::Transform& holder = root ? *root : hand->GetTransform();
        bool found = false;
        for (size_t i = 0; i < holder.ChildCount(); ++i)
            found |= holder.GetChild(i)->GetGameObject()->Name().rfind("gong_eff_122", 0) == 0;
        EXPECT_EQ(found, c.effect);
        if (c.effect) {
            // Unlike the player's own draw, the opponent's keeps the bow effect going.
            auto* eff = dynamic_cast<BowEff122*>(hand->bowEffScript.Get());
            ASSERT_NE(eff, nullptr);
            ASSERT_TRUE(eff->smoke);
            // Started by hand first, since smoke that was never running could not show whether the
            // draw stops it.
            eff->ResumeEff();
            ASSERT_TRUE(eff->smoke->IsEmitting());
            BusRecorder bus({Msg::Msg_InOpration});
            archer->Ready();
            archer->pullTime = 0.05f;
            archer->releaseTime = 9;
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw("Msg_InOpration:true"); }, 30));
            EXPECT_TRUE(eff->smoke->IsEmitting());
            archer->UnReady();
        }
        engine::Destroy(archer->GetGameObject());
        // Lets the removal finish before the next bow is spawned, so that one archer at a time
        // reacts to messages.
        Step(1);
    }
}

}  // namespace
