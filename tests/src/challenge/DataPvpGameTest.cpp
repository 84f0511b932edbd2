/*
 * Drives the controller that plays a recorded challenge against the player, from its creation to
 * its teardown. In the turn tests the fixture stands in for the match window: it records the turn
 * messages, answers the banners, stores a grade for the side to shoot and sends the camera back,
 * upon which the controller starts the next turn. Match state lives in statics such as `Config`
 * and `GameShare`, so a record must be in place before the controller is created, and loops close
 * one match before entering the next. The last test uses real aiming and the real window.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "src/challenge/DataPvpGame.h"
#include "tests/src/duel/DuelSceneFixture.h"

using namespace game;
using namespace duel_test;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

using Names = std::vector<std::string>;

// Entry lists in the tests are compared whole, so adding a message here changes what they must
// expect. `Msg_Ready` isn't among them, which is why `Shoot` sets up a recorder of its own for it.
const Names kTurnMessages = {Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim,    Msg::Msg_StartCount,
                             Msg::Msg_StopCount,    Msg::Msg_DisableAim,      Msg::Msg_ScreenBlink,
                             Msg::Msg_SetChange,    Msg::Msg_ShowShootOffAnim};

// One recorded set: the ring of each of the sharer's two arrows; -1 a time-out. The shoot-off holds one.
struct RecordedSet {
    int first, second;
};

// A challenge record of a sharer with the first bow, arrow and sight of each kind, on a basic target moving
// at 0.4, in arena 3; each set `k` stands at 18.7 + 5k m with a wind of -2.5 in set 1 and 0 in set 2.
DataPvpData Record(const std::vector<RecordedSet>& sets) {
    DataPvpData record;
    record.opp_info = {"Robin", "GB", "", 2, 101, 201, 301};
    record.target = {"Target_Basic", 0.4f};
    const float winds[] = {-2.5f, 0, 1.5f, 3};
    auto shot = [](int ring) {
        // Arrows that were shot lie at distance 0.3 whatever their ring, which is the value a
        // shoot-off is measured against.
        return ring < 0 ? OneShotData{false, -1, -1, -1} : OneShotData{true, ring, 0.3f, 45};
    };
    // Four lists of two empty slots are laid out first, so sets beyond the given ones stay
    // unplayed instead of being absent.
    record.grades.assign(4, {std::nullopt, std::nullopt});
    for (size_t s = 0; s < sets.size(); ++s) {
        record.grades[s][0] = shot(sets[s].first);
        // Index 3 is the shoot-off with one arrow a side, so its `second` is ignored, as with the
        // -1 in the fixture's {8, -1}.
        if (s < 3) record.grades[s][1] = shot(sets[s].second);
        record.status.push_back({18.7f + 5.0f * static_cast<float>(s), winds[s]});
    }
    EntryData arena;
    arena.id = 3;
    record.enrty = std::make_shared<EntryData>(arena);
    return record;
}

// A recorded challenge as the login leaves it (mode 5, the record and its arena), the match window's side of
// the turn cycle played by the test: the banners end at once, each score display sends the camera back and
// the shoot-off countdown ends at once.
class DataPvpGameTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        Play(Record({{8, 8}, {8, 8}, {8, 8}, {8, -1}}));
    }
    void TearDown() override {
        // The recorder goes before the base takes the scene down. The time scale is global, and a
        // failed assertion in the clock test could leave it at 0 for the tests that follow.
        bus.reset();
        engine::Time::SetTimeScale(1);
        DuelSceneTest::TearDown();
    }

    static void Play(const DataPvpData& record) {
        GameShare::CurMode = 5;
        // The record and `curEntry` share one arena object, so a test that changes the arena's id
        // through the record changes it for both.
        Config::oppRecordData = record;
        Config::curEntry = record.enrty;
    }
    DataPvpGame* EnterChallenge() {
        engine::GameObject* object = ManagerScene::CreateController(ManagerScene::DataPvpGame);
        match = object ? object->GetComponent<DataPvpGame>() : nullptr;
        return match;
    }
    bool LoadChallenge() {
        // The recorder has to exist before the first step, or a load that finishes early would go
        // unnoticed and the wait would run into its 600 frames.
        BusRecorder over({Msg::Msg_SingleGameLoadOver});
        Step();
        Send(Msg::Msg_LoadingUIDidEnter);
        return FrameDriver::RunUntil([&] { return !over.Empty(); }, 600);
    }
    void CloseChallenge() {
        Send(Msg::CLOSE_ONEVSONE);
        Step();
        // The pointer is raw and the controller goes with the scene, so it is cleared here to keep
        // a test from using it afterwards.
        match = nullptr;
    }
    // Entered and loaded, the window entered: the first turn banner is out.
    void Open() {
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_NE(EnterChallenge(), nullptr);
        ASSERT_TRUE(LoadChallenge());
        // Created after loading and before the window's message, so the list starts with the first
        // turn banner.
        bus = std::make_unique<BusRecorder>(kTurnMessages);
        Send(Msg::Msg_GameUIEnter);
    }
    // Answers the banners sent since the last call, as the match window would.
    void AnswerWindow() { AnswerBanners(*bus, answered); }
    // The shot of the side whose turn it is: the player's ring `ring` at `distance`, the recorded one for
    // the opponent; then the score display's camera return, until the shot camera (or, when it announces
    // the shoot-off, the countdown) is ready.
    void Shoot(int ring, float distance = 0.2f) {
        AnswerWindow();
        // Read before the camera returns, because by the end of this method the turn has passed to
        // the other side.
        const bool mine = Config::turn == 1;
        if (mine) {
            Config::SetCurrentGrade(OneShotData{true, ring, distance, 90});
        } else {
            // An empty slot in the record is stored as a time-out, so the turn still gets a grade.
            Config::SetCurrentGradeOpp(Config::GetOppCurrentGrade().value_or(OneShotData{false, -1, -1, -1}));
        }
        // The clock stops as at a release; the arrow's flight and the score display are left out.
        match->OnShoot({});
        BusRecorder ready({Msg::Msg_Ready, Msg::Msg_ShowShootOffAnim});
        // The argument is the side the camera goes to next: 2 after the player's shot, 1 after the
        // opponent's.
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_CameraGoBack, mine ? 2 : 1);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !ready.Empty(); }, 120));
        if (ready.Names().front() == Msg::Msg_ShowShootOffAnim) Send(Msg::Msg_Ready);
        AnswerWindow();
    }
    // Plays until the match is over with the player's ring of each set (the shoot-off's at `offDistance`).
    void PlayOut(const std::vector<int>& rings, float offDistance = 0.2f) {
        // The longest match has 3 * 4 + 2 = 14 shots, so 20 is reached just when a match fails to
        // end.
        for (int shots = 0; shots < 20 && !Config::pvpover; ++shots) {
            // Rounds count from 1. Sets without a given ring are shot with 0, and on the
            // opponent's turns the ring is ignored in favour of the recorded shot.
            const size_t set = static_cast<size_t>(Config::round - 1);
            Shoot(set < rings.size() ? rings[set] : 0, Config::round == 4 ? offDistance : 0.2f);
        }
    }
    size_t Count(const std::string& name) const { return bus->Count(name); }

    DataPvpGame* match = nullptr;
    std::unique_ptr<BusRecorder> bus;
    size_t answered = 0;
};

// ---- Creation, the first frame and the teardown.

TEST_F(DataPvpGameTest, CreationPreparesTheMatchAndTheFirstFrameMakesThePlayerOpen) {
    SDKManager::SetChallengeEnable(true);
    UserData::GetInstance().heads["fb-1"] = std::make_shared<const std::string>("png");
    ResourcesManager::LoadSync("prefab/hero/bones", nullptr);
    const std::vector<size_t> before = ListenerCounts();
    // Leftovers of an earlier match, set to wrong values on purpose: after the first frame the
    // player must open in round 1 whatever stood here before.
    RealPVPGameData::first_index = 2;
    RealPVPGameData::my_index = 2;
    Config::turn = 2;
    Config::round = 3;

    ASSERT_NE(EnterChallenge(), nullptr);
    EXPECT_FALSE(SDKManager::CanEnterChallenge());
    EXPECT_TRUE(UserData::GetInstance().heads.empty());
    EXPECT_FALSE(ResourcesManager::IsCached("prefab/hero/bones"));
    EXPECT_NE(camera->GetGameObject()->GetComponent<FollowTarget>(), nullptr);
    std::vector<size_t> expected = before;
    // The controller adds one listener to each counted message. The teardown has to bring the
    // counts back to `before`, or a dead controller would still be called.
    for (size_t& n : expected) ++n;
    EXPECT_EQ(ListenerCounts(), expected);

    BusRecorder over({Msg::Msg_SingleGameLoadOver});
    Send(Msg::Msg_LoadingUIDidEnter);  // before the first frame: the chain waits for it
    Step();
    ExpectNear(Cam().Position(), {12, 5, -1.01f}, "camera at the start position");
    EXPECT_EQ(RealPVPGameData::first_index, 1);
    EXPECT_EQ(RealPVPGameData::my_index, 1);
    EXPECT_EQ(RealPVPGameData::other_index, 2);
    EXPECT_EQ(Config::turn, 1);
    EXPECT_EQ(Config::round, 1);
    EXPECT_FLOAT_EQ(Config::limite, 15);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !over.Empty(); }, 600));
    ASSERT_TRUE(match->staging.JianBa1);
    EXPECT_NEAR(match->staging.JianBa1->GetTransform().LocalPosition().z, 18.7f, 1e-4f) << "set 1's distance";
    EXPECT_EQ(match->staging.arrows1.size(), 1u) << "the first arrow is the player's";
    EXPECT_TRUE(match->staging.arrows2.empty());

    CloseChallenge();
    EXPECT_EQ(ListenerCounts(), before);
    EXPECT_EQ(camera->GetGameObject()->GetComponent<FollowTarget>(), nullptr);
    // These static handles outlive the scene, so they must read as empty once it is closed.
    EXPECT_FALSE(Config::Hand1);
    EXPECT_FALSE(Config::CurTarget2);
}

TEST_F(DataPvpGameTest, AReleaseOrACameraMoveStillPendingTouchesNothingAfterTheTeardown) {
    Open();
    Send(Msg::Msg_LoadingUIExitOver);  // the opening pan runs
    FrameDriver::RunFor(0.5f);
    AnswerWindow();
    Shoot(9);
    AnswerWindow();  // the opponent is armed and its draw and release are due
    ASSERT_EQ(Config::turn, 2);
    ASSERT_TRUE(match->staging.contrl2->canOp);
    // Starts a camera move on top of the opponent's pending draw, so both are under way when the
    // match is closed.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_CameraGoBack, 1);
    // Created just before the closing, so it holds nothing from the live match; the 12 seconds
    // that follow give delayed work time to fire.
    BusRecorder after({Msg::Msg_Shoot, Msg::Msg_Ready, Msg::Msg_ShowTurnAnim});
    CloseChallenge();
    FrameDriver::RunFor(12);
    EXPECT_TRUE(after.Empty()) << "nothing of the match runs on: " << testing::PrintToString(after.Entries());
    // No grade was stored for the opponent, which shows that its pending release didn't write into
    // the static state either.
    EXPECT_EQ(Config::GetOppGrade(1, 1), std::nullopt);
}

// ---- The stage.

TEST_F(DataPvpGameTest, TheArenaAndTheOldSceneOptionPickTheScenery) {
    struct Case {
        int arena;
        bool oldScene;
        const char* model;  // nullptr: no such scenery
    };
    // Only arena 1 reacts to the old-scene option in this table; arena 3 gives the same model with
    // and without it. Arena 99 has no scenery, yet loading must still finish and build targets and
    // hands.
    const Case cases[] = {{1, true, "scene-1-old"},
                          {1, false, "scene-1"},
                          {3, true, "scene-3"},
                          {3, false, "scene-3"},
                          {99, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        UserData::GetInstance().useOldScene = c.oldScene;
        Config::oppRecordData->enrty->id = c.arena;
        ASSERT_NE(EnterChallenge(), nullptr);
        ASSERT_TRUE(LoadChallenge()) << "the chain reaches its end";
        if (c.model) {
            ASSERT_TRUE(match->staging.cj);
            EXPECT_EQ(match->staging.cj->Name(), c.model);
            EXPECT_EQ(match->staging.cj->GetTransform().Parent(), &match->GetTransform());
        } else {
            EXPECT_FALSE(match->staging.cj);
            EXPECT_TRUE(match->staging.JianBa1 && Config::Hand2) << "the rest is built";
        }
        CloseChallenge();
    }
}

TEST_F(DataPvpGameTest, TargetsMarkersHandsAndTheFirstArrowFollowTheRecord) {
    // Expected places are worked out from the positions stored in the prefabs, so the test checks
    // the shift that the stage adds and survives a moved prefab.
    const engine::Vector3 bar = StoredPosition(DuelSteps::kBarPath);
    const engine::Vector3 frame = StoredPosition("prefab/Target/Target_Basic");
    const engine::Vector3 body = StoredPosition(DataPvpStaging::kHeroPath);
    ASSERT_NE(EnterChallenge(), nullptr);
    ASSERT_TRUE(LoadChallenge());
    const DataPvpStaging& stage = match->staging;
    EXPECT_FLOAT_EQ(GameShare::moveSpeed, 0.4f);
    const struct {
        engine::GameObject* target;
        engine::GameObject* marker;
        engine::GameObject* hero;
        Target* current;
        float x;
        engine::Vector3 shift;
    } sides[] = {
        {stage.JianBa1.Get(),
         stage.DisBar1.Get(),
         stage.Hero1.Get(),
         Config::CurTarget1.Get(),
         -7,
         {-5.5f, 0, 15}},
        {stage.JianBa2.Get(),
         stage.DisBar2.Get(),
         stage.Hero2.Get(),
         Config::CurTarget2.Get(),
         7,
         {8.5f, 0, 15}},
    };
    int index = 1;
    for (const auto& side : sides) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(side.target && side.marker && side.hero);
        ExpectNear(side.target->GetTransform().LocalPosition(), {side.x, frame.y, 18.7f}, "target");
        ExpectNear(side.marker->GetTransform().LocalPosition(), bar + side.shift, "marker, 15 m deeper");
        // The marker shows whole metres cut off, not rounded: 18.7 reads 18.
        EXPECT_EQ(side.marker->GetComponent<DistanceBar>()->Meter(), 18);
        ExpectNear(side.hero->GetTransform().LocalPosition(), body + engine::Vector3{side.x, 0, 0}, "body");
        EXPECT_TRUE(side.hero->ActiveSelf());
        Target* target = side.target->GetComponent<Target>();
        EXPECT_EQ(side.current, target);
        EXPECT_EQ(target->PlayerIndex, index);
        EXPECT_EQ(target->targetInfoSTO.FrameType, "Basic");
        EXPECT_FLOAT_EQ(target->targetInfoSTO.TargetDistance, 18.7f);
        EXPECT_FLOAT_EQ(target->targetInfoSTO.targetMoveSpeed, 0.4f);
        ++index;
    }
    OneVsOneHeroContrl* archer = stage.contrl2.Get();
    ASSERT_NE(archer, nullptr);
    // The ids follow from the record's by appending the level in two digits: bow 101 gives 10101,
    // and sight 301 gives 30101.
    EXPECT_EQ(archer->equipBow.id, 10101) << "level 1 of the repaired bow";
    EXPECT_EQ(archer->equipSight.id, 30101);
    EXPECT_EQ(archer->equipArrow.id, 20101);
    ASSERT_TRUE(Config::Hand1 && Config::Hand2 && Config::HandBreath1 && Config::HandBreath2);
    EXPECT_EQ(Config::Hand2->GetComponent<SingleHeroContrl>(), nullptr) << "the opponent takes no input";
    EXPECT_EQ(Config::Hand1->GetComponent<SingleHeroContrl>(), stage.contrl1.Get());
    ExpectNear(Config::Hand2->GetTransform().LocalPosition(), stage.ReadyPos2, "hand 2");
    // Both hands are built but hidden at this point; the bodies are shown until the match window
    // enters.
    EXPECT_FALSE(Config::Hand1->ActiveSelf());
    EXPECT_FALSE(Config::Hand2->ActiveSelf());
    ASSERT_TRUE(stage.combine2);
    EXPECT_EQ(stage.combine2->BowSkin, "prefab/bow/gong_101");
    EXPECT_EQ(stage.combine2->SightSkin, "prefab/miaozhun/maozhun_301");
    ASSERT_EQ(stage.arrows1.size(), 1u);
    ExpectNear(stage.arrows1[0]->GetTransform().Position(), {0, -5, 0}, "parked out of sight");
    ArrowCotrl* arrow = stage.arrows1[0]->GetComponent<ArrowCotrl>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->CurTarget.Get(), Config::CurTarget1.Get());
    EXPECT_EQ(arrow->PlayerIndex, 1);
}

// Another player's upload names the target model: anything but a known kind stands the basic target.
TEST_F(DataPvpGameTest, ATargetNameOfNoKnownKindStandsTheBasicTarget) {
    struct Case {
        const char* name;
        const char* frame;
    };
    // Of these names just "Target_Deer" has both the prefix and a known kind. A path behind the
    // prefix, a missing prefix and an unknown kind all end at the basic target.
    for (const Case& c : {Case{"Target_Deer", "Deer"}, Case{"Target_../../UIWindow/Home", "Basic"},
                          Case{"Deer", "Basic"}, Case{"Target_Nothing", "Basic"}}) {
        SCOPED_TRACE(c.name);
        Config::oppRecordData->target.name = c.name;
        log.Clear();
        ASSERT_NE(EnterChallenge(), nullptr);
        ASSERT_TRUE(LoadChallenge());
        ASSERT_TRUE(Config::CurTarget1 && Config::CurTarget2);
        EXPECT_EQ(Config::CurTarget2->targetInfoSTO.FrameType, c.frame);
        // Ties the error to the fallback in both directions: it must be logged when the basic
        // target steps in, and must be absent for the deer. The log is cleared in each pass, so an
        // earlier error can't count.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "names no target model"),
                  std::string(c.frame) == "Basic");
        CloseChallenge();
    }
}

// ---- The opening.

TEST_F(DataPvpGameTest, TheOpeningPlaysTheArenaMusicPansToThePlayerAndTheWindowStartsTheFirstTurn) {
    ASSERT_NE(EnterChallenge(), nullptr);
    ASSERT_TRUE(LoadChallenge());
    BusRecorder sound({Msg::PLAY_IngameBGM, Msg::PLAY_EFFECT});
    log.Clear();
    Send(Msg::Msg_LoadingUIExitOver);
    EXPECT_EQ(sound.Entries(), (Names{"PLAY_IngameBGM:BG3", "PLAY_EFFECT:scene_start"}));
    EXPECT_TRUE(sound.Last<MicData>(Msg::PLAY_IngameBGM)->loop);
    EXPECT_FALSE(sound.Last<MicData>(Msg::PLAY_EFFECT)->loop);
    const engine::Vector3 start{12, 5, -1.01f};
    const engine::Vector3 pose{-6.96f, 1.6917f, -0.3627f};
    FrameDriver::RunFor(0.75f);
    // Half of the 1.5 s pan: sin(0.5 * pi / 2) is about 0.707, so x has gone from 12 to roughly 12
    // - 18.96 * 0.707 = -1.41, well past the middle of the way.
    const float eased = std::sin(0.5f * 3.14159265f / 2);
    ExpectNear(Cam().Position(), start + (pose - start) * eased, "half way, out-sine", 0.05f);
    EXPECT_TRUE(match->staging.Hero1->ActiveSelf());
    EXPECT_FALSE(Config::Hand1->ActiveSelf());
    // The window may be asked for once the camera has arrived, not while it still moves; 0.75 s +
    // 0.8 s takes it just past the end.
    EXPECT_FALSE(log.Contains("PushWindow : ChallengeGame"));
    FrameDriver::RunFor(0.8f);
    ExpectNear(Cam().Position(), pose, "at the player's pose");
    ExpectNear(Cam().EulerAngles(), {0, 0, 0}, "unrotated", 1e-2f);
    EXPECT_TRUE(log.Contains("PushWindow : ChallengeGame")) << "the match window is asked for";

    BusRecorder turn({Msg::Msg_ShowTurnAnim});
    Send(Msg::Msg_GameUIEnter);
    // When the window enters, the full bodies give way to the hands that do the shooting.
    EXPECT_FALSE(match->staging.Hero1->ActiveSelf());
    EXPECT_FALSE(match->staging.Hero2->ActiveSelf());
    EXPECT_TRUE(Config::Hand1->ActiveSelf());
    EXPECT_TRUE(Config::Hand2->ActiveSelf());
    EXPECT_EQ(turn.Entries(), (Names{"Msg_ShowTurnAnim:1"}));
}

// ---- The turn.

TEST_F(DataPvpGameTest, EachTurnSendsItsMessagesWithTheRecordsWindAndEachReadyMakesOneArrow) {
    Open();
    EXPECT_EQ(bus->Entries(), (Names{"Msg_ShowTurnAnim:1"}));
    Send(Msg::Msg_TurnAnimOver);
    // The record's signed wind is split into a strength and a direction: -2.5 becomes 2.5 with
    // direction 0, and no wind also gives direction 0.
    EXPECT_FLOAT_EQ(Config::GetInstance().Wind, 2.5f) << "set 1 blows at -2.5";
    EXPECT_EQ(Config::GetInstance().WindDir, 0);
    Send(Msg::Msg_WindAnimOver);
    EXPECT_TRUE(match->staging.contrl1->canOp);
    EXPECT_FALSE(match->staging.contrl2->canOp);
    EXPECT_EQ(bus->Entries(), (Names{"Msg_ShowTurnAnim:1", "Msg_ShowWindAnim", "Msg_StartCount"}));
    // The test has just answered these banners by hand. Marking them as answered keeps
    // `AnswerWindow` from answering them a second time.
    answered = bus->Messages().size();

    struct Step {
        int turn;  // the shooter of the turn the shot starts
        size_t arrows1, arrows2;
        int set;  // after the camera's return
    };
    // The player's first arrow exists before the first shot. After that each camera return adds
    // one arrow for the side that shoots next: 1/1, 2/1, 2/2, and 3/2 as set 2 opens.
    const Step steps[] = {{1, 1, 1, 1}, {2, 2, 1, 1}, {1, 2, 2, 1}, {2, 3, 2, 2}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.arrows1 * 10 + s.arrows2);
        ASSERT_EQ(Config::turn, s.turn);
        bus->Clear();
        // `answered` is a position in the recorder's list, so it has to go back to 0 whenever that
        // list is cleared.
        answered = 0;
        Shoot(7);
        EXPECT_EQ(match->staging.arrows1.size(), s.arrows1);
        EXPECT_EQ(match->staging.arrows2.size(), s.arrows2);
        EXPECT_EQ(Config::round, s.set);
        if (s.set == 2) {
            EXPECT_EQ(bus->Entries(),
                      (Names{"Msg_SetChange", "Msg_ShowTurnAnim:1", "Msg_ShowWindAnim", "Msg_StartCount"}));
            EXPECT_EQ(Config::GetInstance().WindDir, 0) << "set 2 has no wind";
            EXPECT_FLOAT_EQ(Config::GetInstance().Wind, 0);
        } else {
            EXPECT_EQ(bus->Entries(), (Names{"Msg_ShowTurnAnim:" + std::to_string(3 - s.turn),
                                             "Msg_ShowWindAnim", "Msg_StartCount"}));
        }
        const float d = s.set == 1 ? 18.7f : 23.7f;
        for (const auto* side : {&match->staging.JianBa1, &match->staging.JianBa2})
            EXPECT_NEAR((*side)->GetTransform().LocalPosition().z, d, 1e-4f);
        for (const auto* side : {&match->staging.DisBar1, &match->staging.DisBar2}) {
            // The marker stands 3 m short of the target: z is 15.7 in set 1 and 20.7 in set 2. Its
            // x is taken from the object itself, so only height and depth are really compared.
            ExpectNear((*side)->GetTransform().LocalPosition(),
                       {(*side)->GetTransform().LocalPosition().x, 0, d - 3}, "marker");
            EXPECT_EQ((*side)->GetComponent<DistanceBar>()->Meter(), static_cast<int>(d));
        }
    }
    const ArrowCotrl* last = match->staging.arrows1.back()->GetComponent<ArrowCotrl>();
    EXPECT_EQ(last->PlayerIndex, 1);
    EXPECT_EQ(last->CurTarget.Get(), Config::CurTarget1.Get());
}

TEST_F(DataPvpGameTest, TheMatchEndsByTheSetPointsAndNeverOutlastsTheRecord) {
    struct Case {
        const char* name;
        int sets;                // recorded sets
        std::vector<int> rings;  // the player's ring per set; the recorded sharer shoots 8 in every set
        float offDistance;       // the player's shoot-off arrow; the recorded one lies at 0.3
        int endRound;            // Config::round once over
        int self, opp;           // set points
        bool shootOff;           // "Msg_ShowShootOffAnim" came
    };
    // A level set gives both sides a point. Rings 9, 8, 9 against 8 run 1:0, 2:1, 3:1, while 8, 8,
    // 8 lead to 3:3 and the shoot-off. There the distance decides, not the ring: the player's 0 at
    // 0.2 beats the recorded 8 at 0.3 and loses at 0.5.
    const std::vector<Case> cases = {
        {"2 sets, 1:1 is a draw", 2, {9, 7}, 0.2f, 3, 1, 1, false},
        {"2 sets, lost both", 2, {7, 7}, 0.2f, 3, 0, 2, false},
        {"2 sets won: 2:0 ends", 4, {9, 9}, 0.2f, 3, 2, 0, false},
        {"2:1 after set 2 goes to set 3", 4, {9, 8, 9}, 0.2f, 4, 3, 1, false},
        {"3 sets level ends at once", 3, {9, 7, 8}, 0.2f, 4, 2, 2, false},
        {"4 sets at 3:3, shoot-off won", 4, {8, 8, 8, 0}, 0.2f, 5, 4, 3, true},
        {"4 sets at 3:3, shoot-off lost", 4, {8, 8, 8, 0}, 0.5f, 5, 3, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RecordedSet> sets(static_cast<size_t>(c.sets), RecordedSet{8, 8});
        Play(Record(sets));
        answered = 0;
        Open();
        PlayOut(c.rings, c.offDistance);
        ASSERT_TRUE(Config::pvpover);
        EXPECT_EQ(Config::round, c.endRound);
        EXPECT_EQ(Config::Player1WonSet, c.self);
        EXPECT_EQ(Config::Player2WonSet, c.opp);
        EXPECT_EQ(Count(Msg::Msg_ShowShootOffAnim), c.shootOff ? 1u : 0u);
        // The shoot-off closes without a set change, so an end in round 5 gives 3 of them and an
        // end in round 3 gives 2.
        EXPECT_EQ(Count(Msg::Msg_SetChange), static_cast<size_t>(std::min(c.endRound, 4) - 1))
            << "every closed set, the last included";
        // Four shots for a full set and two for the shoot-off: ending in round 3 makes 4 * 2 = 8,
        // ending in round 5 makes 4 * 3 + 2 = 14.
        const int shots = 4 * std::min(c.endRound - 1, 3) + (c.endRound == 5 ? 2 : 0);
        EXPECT_EQ(Count(Msg::Msg_ShowTurnAnim), static_cast<size_t>(shots))
            << "one banner per shot, none after the end";
        // Nothing more happens after the last camera return.
        const size_t before = bus->Messages().size();
        // `Msg_Ready` starts a turn while the match runs; once it is over, the message must have
        // no effect.
        Send(Msg::Msg_Ready);
        EXPECT_EQ(bus->Messages().size(), before);
        CloseChallenge();
        bus.reset();
    }
}

// A target or a hand that could not be built leaves its part of the turn out; the opponent without a hand
// times out.
TEST_F(DataPvpGameTest, WithoutTargetsOrTheOpponentsHandTheTurnsGoOn) {
    Open();
    engine::World& world = engine::World::Instance();
    // They are destroyed with the first turn already begun, so later turns meet empty handles
    // where they would move targets and marker.
    for (const auto* object : {&match->staging.JianBa1, &match->staging.JianBa2, &match->staging.DisBar2})
        world.DestroyImmediate(object->Get());
    world.DestroyImmediate(Config::Hand2.Get());
    Shoot(9);
    ASSERT_EQ(Config::turn, 2);
    AnswerWindow();
    EXPECT_TRUE(match->startCount);
    // Without a hand no release comes, so the wait goes just past the 15 s limit and the clock
    // itself has to end the turn.
    FrameDriver::RunFor(15.2f);
    EXPECT_EQ(Config::GetOppGrade(1, 1), (OneShotData{false, -1, -1, -1}));
    EXPECT_EQ(Count(Msg::Msg_StopCount), 1u);
    BusRecorder ready({Msg::Msg_Ready});
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_CameraGoBack, 1);  // after the time-out's score
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !ready.Empty(); }, 120));
    AnswerWindow();
    EXPECT_EQ(Config::turn, 1);
    // Player, opponent and player again: the turn that timed out had its banner like the others.
    EXPECT_EQ(Count(Msg::Msg_ShowTurnAnim), 3u);
    EXPECT_TRUE(match->startCount) << "the player's next turn runs";
}

// ---- The clock.

TEST_F(DataPvpGameTest, TheClockRunsOnUnscaledTimeAndWarnsOnlyThePlayer) {
    struct Case {
        const char* name;
        int turn;
        float timeScale;
    };
    // The recorded opening shot is a time-out, so in the opponent's case the archer lets the clock
    // run out as well.
    Play(Record({{-1, 8}, {8, 8}}));
    Open();
    for (const Case& c : {Case{"player, slow motion", 1, 0.1f}, Case{"player, stopped time", 1, 0},
                          Case{"recorded time-out", 2, 1}}) {
        SCOPED_TRACE(c.name);
        // Resets turn and grades but not the arrows already on the stage, which is why the arrow
        // count below is taken relative to this point.
        Config::GetInstance().Init();
        Config::turn = c.turn;
        match->staging.SetArrow();
        std::vector<engine::Handle<engine::GameObject>>& arrows =
            c.turn == 1 ? match->staging.arrows1 : match->staging.arrows2;
        ASSERT_FALSE(arrows.empty());
        // The handle goes empty when its object is destroyed, so it can be asked later whether
        // this very arrow was removed and not some other one.
        const engine::Handle<engine::GameObject> onBow = arrows.back();
        const size_t count = arrows.size();
        Send(Msg::Msg_WindAnimOver);
        bus->Clear();
        engine::Time::SetTimeScale(c.timeScale);
        // The steps bracket the two marks: 9.9 s is before the warning and 10.1 s after it, 14.95
        // s is before the limit and 15.05 s after it. They count real time, so a time scale of 0.1
        // or 0 must not shift them.
        FrameDriver::RunFor(9.9f);
        EXPECT_TRUE(bus->Empty());
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(Count(Msg::Msg_ScreenBlink), c.turn == 1 ? 1u : 0u) << "5 s left";
        FrameDriver::RunFor(4.85f);
        EXPECT_EQ(Count(Msg::Msg_StopCount), 0u);
        FrameDriver::RunFor(0.1f);
        EXPECT_FALSE(match->startCount);
        // One more second shows that the messages of the time-out aren't repeated in later frames.
        FrameDriver::RunFor(1);
        Names expected = {"Msg_StopCount", "Msg_DisableAim"};
        if (c.turn == 1) expected.insert(expected.begin(), "Msg_ScreenBlink:true");
        EXPECT_EQ(bus->Entries(), expected);
        const OneShotData timedOut{false, -1, -1, -1};
        EXPECT_EQ(c.turn == 1 ? Config::GetSelfGrade(1, 1) : Config::GetOppGrade(1, 1), timedOut);
        EXPECT_EQ(arrows.size(), count - 1);
        EXPECT_FALSE(onBow) << "the arrow made for the turn is gone";
        EXPECT_FALSE(match->staging.contrl1->canOp);
        EXPECT_FALSE(match->staging.contrl2->canOp);
        // The counter is held at the limit and doesn't show the overshoot of the last frame.
        EXPECT_FLOAT_EQ(Config::counter, Config::limite);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(DataPvpGameTest, AReleaseWithMoreThanFiveSecondsLeftGivesNoWarning) {
    Open();
    AnswerWindow();
    bus->Clear();
    FrameDriver::RunFor(9);
    // The grade is stored by hand before the message, as no arrow really flies in this test.
    Config::SetCurrentGrade(OneShotData{true, 9, 0.1f, 0});
    Send(Msg::Msg_Shoot);
    // 9 s + 8 s would pass both the warning at 10 s and the limit at 15 s, so silence means that
    // the release stopped the clock.
    FrameDriver::RunFor(8);
    EXPECT_EQ(Count(Msg::Msg_ScreenBlink), 0u);
    EXPECT_EQ(Count(Msg::Msg_StopCount), 0u);
}

// ---- A whole match with the real shooting core.

// A set's total as the result display counts it: the rings of the arrows that scored.
int SetTotal(const std::vector<std::optional<OneShotData>>& set) {
    int total = 0;
    for (const auto& shot : set)
        if (shot && shot->result > 0) total += shot->result;
    return total;
}

// The match window opened by the opening pan plays its part of every turn.
TEST_F(DataPvpGameTest, AScriptedMatchWithTheRealArchersPlaysTheRecordToItsEnd) {
    Play(Record({{10, 10}, {-1, 10}, {10, 10}, {10, 0}}));
    ASSERT_NE(EnterChallenge(), nullptr);
    // `Msg_AimPos` is recorded to tell when a draw has reached the aiming stage, since its timing
    // depends on the real archer.
    BusRecorder flow({Msg::Msg_ShowTurnAnim, Msg::Msg_AimPos});
    Step();
    Send(Msg::Msg_LoadingUIDidEnter);
    ASSERT_TRUE(
        FrameDriver::RunUntil([&] { return Config::Hand1 && match->staging.arrows1.size() == 1; }, 600));
    Send(Msg::Msg_LoadingUIExitOver);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return flow.Count(Msg::Msg_ShowTurnAnim) > 0; }, 300))
        << "the window entered and the first turn began";
    const engine::Vector2 at{540, 900};
    int released = 0;
    // At most 60 * 60 * 5 = 18000 frames, five minutes at 60 a second, so a match that doesn't end
    // fails the assertion below.
    for (int frame = 0; frame < 60 * 60 * 5 && !Config::pvpover; ++frame) {
        SingleHeroContrl* aim = match->staging.contrl1.Get();
        // The player's clock has to be running with more than a second left, otherwise the press
        // would fall into a banner or be overtaken by the time-out.
        if (aim && aim->canOp && Config::turn == 1 && match->startCount && Config::counter < 14) {
            // Draw to the full, hold on the sight and release.
            const size_t drawn = flow.Count(Msg::Msg_AimPos);
            engine::Input::PointerDown(at);
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return flow.Count(Msg::Msg_AimPos) > drawn; }, 300));
            Step(20);
            engine::Input::PointerUp(at);
            ++released;
        }
        Step();
    }
    ASSERT_TRUE(Config::pvpover) << "the match reached its end";
    // `round` stands one past the last set played. The cap of 3 leaves the shoot-off out, as it is
    // settled by distance and checked separately.
    const int closed = std::min(Config::round - 1, 3);
    ASSERT_GE(closed, 2);
    EXPECT_EQ(released, 2 * closed + (Config::round == 5 ? 1 : 0)) << "one release per player turn";
    // The sharer's shots are stored as recorded, the set-2 time-out included; the set points are those of
    // the stored shots.
    int self = 0, opp = 0;
    for (int set = 1; set <= closed; ++set) {
        SCOPED_TRACE(set);
        const auto& recorded = Config::oppRecordData->grades[static_cast<size_t>(set - 1)];
        EXPECT_EQ(Config::GetOppGrade(set, 1), recorded[0]);
        EXPECT_EQ(Config::GetOppGrade(set, 2), recorded[1]);
        ASSERT_TRUE(Config::GetSelfGrade(set, 1) && Config::GetSelfGrade(set, 2));
        const int mine = SetTotal(Config::Player1Grades[static_cast<size_t>(set - 1)]);
        const int theirs = SetTotal(Config::Player2Grades[static_cast<size_t>(set - 1)]);
        // Both comparisons include equality, so a level set adds a point to each side.
        self += mine >= theirs;
        opp += theirs >= mine;
    }
    if (Config::round == 5) {
        const OneShotData mine = *Config::GetSelfGrade(4, 1);
        const OneShotData theirs = *Config::GetOppGrade(4, 1);
        EXPECT_EQ(theirs, *Config::oppRecordData->grades[3][0]);
        // The player wins an equal distance, and any arrow shot beats a time-out. If both time
        // out, `mineCounts` is false but the next line still gives the player a point, so each
        // side gets one.
        const bool mineCounts = mine.valid && (!theirs.valid || mine.distance <= theirs.distance);
        self += mineCounts || (!mine.valid && !theirs.valid);
        opp += !mineCounts;
    }
    EXPECT_EQ(Config::Player1WonSet, self);
    EXPECT_EQ(Config::Player2WonSet, opp);
}

}  // namespace
