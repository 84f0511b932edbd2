/*
 * Plays an online duel from creation to teardown by sending the messages its windows would send,
 * and checks the scene, the shared state and the messages that result. Enter creates the
 * controller, the first frame settles the first shooter, and Load starts the asset chain and waits
 * for its end message. Later messages start the camera flight, then the turn banner, the wind
 * display and the shot clock. Much of the state is static (Config, GameShare, UserData), so values
 * are planted before or between these steps, and tests that replay a match call Close before the
 * next Enter.
 */
#include "tests/src/duel/DuelSceneFixture.h"

using namespace game;
using namespace duel_test;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

// ---- Creation and the first frame.

TEST_F(DuelSceneTest, CreationPreparesTheMatchAndTheFirstFrameFixesTheFirstShooter) {
    // The clock stands at 437 ms past a full second, which gives a known number to compare the
    // random seed with below.
    engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2024, 3, 1, 10, 0, 0) + 437);
    // From here to the cached prefab, each value is set to the opposite of what the match must
    // leave behind, so the checks after Enter cannot pass on values that were already right.
    GameShare::CurMode = 1;
    SDKManager::SetChallengeEnable(true);
    UserData::GetInstance().heads["fb-1"] = std::make_shared<const std::string>("png");
    ResourcesManager::LoadSync("prefab/hero/bones", nullptr);
    ASSERT_TRUE(ResourcesManager::IsCached("prefab/hero/bones"));
    // Counted before Enter, because the checks compare the growth and not an absolute number of
    // listeners.
    const std::vector<size_t> before = ListenerCounts();

    ASSERT_NE(Enter(), nullptr);
    // This draw comes straight after Enter. Seeding with 437 and drawing again must give the same
    // number, which also shows that creation took no draw of its own after seeding.
    const int drawn = engine::Random::Range(0, 1000000);
    engine::Random::Seed(437);
    EXPECT_EQ(drawn, engine::Random::Range(0, 1000000)) << "reseeded with the clock's millisecond";
    EXPECT_EQ(GameShare::CurMode, 3);
    EXPECT_FALSE(SDKManager::CanEnterChallenge());
    EXPECT_TRUE(UserData::GetInstance().heads.empty());
    EXPECT_FALSE(ResourcesManager::IsCached("prefab/hero/bones"));
    EXPECT_NE(camera->GetGameObject()->GetComponent<FollowTarget>(), nullptr);
    std::vector<size_t> expected = before;
    // The match adds exactly one listener for each name in kHeard.
    for (size_t& n : expected) ++n;
    EXPECT_EQ(ListenerCounts(), expected);

    // A stale turn of 2 is planted after creation, so the 1 found below must come from the first
    // frame.
    Config::turn = 2;
    Step();
    ExpectNear(Cam().Position(), {12, 5, -1.01f}, "camera at the start position");
    ExpectNear(Cam().EulerAngles(), {9.88f, 356, 0}, "start rotation", 1e-2f);
    EXPECT_EQ(RealPVPGameData::first_index, 1) << "a forced win lets the player shoot first";
    EXPECT_EQ(RealPVPGameData::my_index, 1);
    EXPECT_EQ(RealPVPGameData::other_index, 2);
    EXPECT_EQ(Config::turn, 1);
    EXPECT_EQ(Config::round, 1);
    EXPECT_EQ(fakes->analytics.progressionEvents, (std::vector<std::string>{"start:arena_2"}));
}

TEST_F(DuelSceneTest, WithoutAForcedWinEitherSideMayShootFirst) {
    // SetUp accepted a reply with a forced win, which would make the player first in every run, so
    // it is replaced here.
    ASSERT_TRUE(Config::CheckData(Reply(false)));
    std::vector<int> firsts;
    for (int ms = 0; ms < 12; ++ms) {
        // The twelve readings run from 0 to 11 * 83 = 913 ms, all within one second, so every
        // match gets a different millisecond and with it a different seed. The fixed values also
        // make the outcome the same on every run.
        engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2024, 3, 1, 10, 0, 0) + ms * 83);
        ASSERT_NE(Enter(), nullptr);
        Step();
        firsts.push_back(RealPVPGameData::first_index);
        EXPECT_EQ(Config::turn, RealPVPGameData::first_index);
        Close();
    }
    // Both sides must turn up at least once among the twelve draws; the loop after this rules out
    // any third value.
    EXPECT_NE(std::find(firsts.begin(), firsts.end(), 1), firsts.end());
    EXPECT_NE(std::find(firsts.begin(), firsts.end(), 2), firsts.end());
    for (int f : firsts) EXPECT_TRUE(f == 1 || f == 2);
}

// Two whole matches run against the same settings. The funnel events must stay at one each, while
// the progression event is sent for both matches.
TEST_F(DuelSceneTest, TheTutorialFunnelIsSentOncePerDevice) {
    for (int match = 0; match < 2; ++match) {
        ASSERT_NE(Enter(), nullptr);
        Step();
        Close();
    }
    EXPECT_TRUE(engine::Settings::Instance().HasKey(OneVsOneGame::kStartFirstMatch));
    EXPECT_EQ(DesignEvents("FTE_new_guide_18"), 1u);
    size_t map13 = 0;
    // rfind with position 0 matches only at the start of the string, so this counts names that
    // begin with FTE_map_ and end in 13. The prefix is tested first, and a name that passes it is
    // long enough for substr.
    for (const std::string& e : fakes->analytics.designEvents)
        map13 += e.rfind("FTE_map_", 0) == 0 && e.size() > 2 && e.substr(e.size() - 2) == "13";
    EXPECT_EQ(map13, 1u);
    EXPECT_EQ(fakes->analytics.progressionEvents,
              (std::vector<std::string>{"start:arena_2", "start:arena_2"}));
}

// The loading screen may report its entry before the controller has had a frame. The chain must
// then hold back, since round and turn still carry the last match's values until the first frame
// resets them.
TEST_F(DuelSceneTest, TheChainWaitsForTheFirstFrame) {
    Config::round = 3;  // left by the last match: set 3 stands at 40 m
    Config::turn = 2;
    ASSERT_NE(Enter(), nullptr);
    BusRecorder over({Msg::Msg_SingleGameLoadOver});
    Send(Msg::Msg_LoadingUIDidEnter);  // before any frame
    // No target yet: the message alone has built nothing.
    EXPECT_FALSE(controller->staging.JianBa1);
    // RunUntil supplies the missing first frame, after which the chain goes on without a second
    // message.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !over.Empty(); }, 600));
    ASSERT_TRUE(controller->staging.JianBa1);
    // The reply's sets stand at 30.6, 32, 40 and 35 m. A chain that used the stale round 3 would
    // put the target at 40.
    EXPECT_NEAR(controller->staging.JianBa1->GetTransform().LocalPosition().z, 30.6f, 1e-4f)
        << "set 1's distance";
    // The forced win makes the turn 1, so the arrow belongs to side 1. With the stale turn of 2 it
    // would have landed in arrows2.
    EXPECT_EQ(controller->staging.arrows1.size(), 1u) << "the first arrow is the first shooter's";
    EXPECT_TRUE(controller->staging.arrows2.empty());
}

// ---- The asset chain.

TEST_F(DuelSceneTest, SceneModelFollowsTheArenaAndThePlayersFlags) {
    struct Case {
        bool asymmetric, oldScene;
        int arena;
        const char* model;
    };
    // With the asymmetric flag the model follows the reply's scene id 7 and not the arena, as in
    // the first row. The old-scene flag matters only for arena 1, where it wins even over the
    // asymmetric flag; arena 2 with the same flag keeps its plain model.
    const std::vector<Case> cases = {
        {true, false, 3, "scene-7"},     {false, false, 3, "scene-3"}, {true, true, 1, "scene-1-old"},
        {false, true, 1, "scene-1-old"}, {false, true, 2, "scene-2"},  {false, false, 6, "scene-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        UserData::GetInstance().asymmetric = c.asymmetric;
        UserData::GetInstance().useOldScene = c.oldScene;
        UseArena(c.arena);
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load());
        ASSERT_TRUE(controller->staging.cj);
        EXPECT_EQ(controller->staging.cj->Name(), c.model);
        // The model hangs under the controller.
        EXPECT_EQ(controller->staging.cj->GetTransform().Parent(), &controller->GetTransform());
        Close();
    }
}

// The arenas of the match table and the asymmetric arenas' scene ids (the local server's 0 to 3, and 7 as
// a server may send): each has a model that builds cleanly and never stands in the way of a shot.
TEST_F(DuelSceneTest, EveryArenaIdTheDuelsUseHasASceneModel) {
    std::vector<int> ids = {0, 1, 2, 3, 7};
    // An id may be listed twice, in which case its model is just built and checked again.
    for (const auto& [id, arena] : GameData::GetInstance().MatchDic) ids.push_back(id);
    EXPECT_GE(GameData::GetInstance().MatchDic.size(), 6u);
    // Cleared first, so that the error check at the end speaks only of the models loaded in this
    // loop.
    log.Clear();
    for (int id : ids) {
        SCOPED_TRACE(id);
        auto templ =
            engine::Resources::Load<engine::Template>(OneVsOneGame::kScenePathPrefix + std::to_string(id));
        ASSERT_NE(templ, nullptr);
        engine::GameObject* scene = templ->Instantiate();
        EXPECT_NE(scene->FindChild("ground"), nullptr);
        EXPECT_TRUE(scene->GetComponentsInChildren<engine::Collider>(true).empty());
        engine::World::Instance().DestroyImmediate(scene);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every component was read";
}

TEST_F(DuelSceneTest, TargetsAndMarkersStandAtTheSetDistanceWithTheReplysTarget) {
    // The positions stored in the prefabs are read from throwaway instances, so the expectations
    // below move along when a prefab is edited.
    const engine::Vector3 bar = StoredPosition(OneVsOneGame::kBarPath);
    const engine::Vector3 frame = StoredPosition("prefab/Target/Target_Basic");
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    EXPECT_FLOAT_EQ(GameShare::moveSpeed, 0.5f);
    // One row per side. A target takes x and z from the match and keeps its prefab's height, while
    // a marker is shifted from its prefab's whole position. The two shifts lie 14 apart in x (-5.5
    // and 8.5), just as the targets do (-7 and 7).
    const struct {
        engine::GameObject* target;
        engine::GameObject* marker;
        Target* current;
        float x;
        engine::Vector3 shift;
    } sides[] = {
        {controller->staging.JianBa1.Get(),
         controller->staging.DisBar1.Get(),
         Config::CurTarget1.Get(),
         -7,
         {-5.5f, 0, 27}},
        {controller->staging.JianBa2.Get(),
         controller->staging.DisBar2.Get(),
         Config::CurTarget2.Get(),
         7,
         {8.5f, 0, 27}},
    };
    // Sides count from 1, as PlayerIndex does.
    int index = 1;
    for (const auto& side : sides) {
        SCOPED_TRACE(index);
        ASSERT_NE(side.target, nullptr);
        ASSERT_NE(side.marker, nullptr);
        ExpectNear(side.target->GetTransform().LocalPosition(), {side.x, frame.y, 30.6f}, "target");
        ExpectNear(side.marker->GetTransform().LocalPosition(), bar + side.shift, "marker");
        // The marker shows whole metres with the fraction dropped: 30.6 reads 30, where rounding
        // would give 31.
        EXPECT_EQ(side.marker->GetComponent<DistanceBar>()->Meter(), 30);
        Target* target = side.target->GetComponent<Target>();
        EXPECT_EQ(side.current, target);
        EXPECT_EQ(target->PlayerIndex, index);
        // The frame type is the target's name without its "Target_" prefix.
        EXPECT_EQ(target->targetInfoSTO.FrameType, "Basic");
        EXPECT_FLOAT_EQ(target->targetInfoSTO.TargetDistance, 30.6f);
        EXPECT_FLOAT_EQ(target->targetInfoSTO.targetMoveSpeed, 0.5f);
        ++index;
    }
}

// The target's name arrives in the reply and becomes part of a resource path. TargetPath gives a
// path only when a known kind follows "Target_"; a bare prefix, a bare kind, an empty name and a
// name that climbs to another folder all give nullopt.
TEST_F(DuelSceneTest, OnlyTargetNamesOfAKnownFrameKindNameAModel) {
    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    const std::vector<Case> cases = {
        {"Target_Deer", "prefab/Target/Target_Deer"},
        {"Target_Basic", "prefab/Target/Target_Basic"},
        {"Target_Nothing", std::nullopt},
        {"Target_", std::nullopt},
        {"Deer", std::nullopt},
        {"Target_../../UIWindow/HomeWindow", std::nullopt},
        {"Surface_1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OneVsOneGame::TargetPath(c.name), c.path) << c.name;
}

TEST_F(DuelSceneTest, AnUnknownTargetNameFallsBackToTheBasicTarget) {
    for (const char* name : {"Target_Nothing", "../Target/Target_Deer"}) {
        SCOPED_TRACE(name);
        // The name is written into the accepted reply itself, past CheckData, and has to be set
        // again on each pass because the match replaces it with the basic target.
        Config::resData->data.target.name = name;
        log.Clear();
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load());
        // The fallback is stored in the reply, so whatever reads the name later agrees with the
        // model on the field.
        EXPECT_EQ(Config::resData->data.target.name, "Target_Basic");
        ASSERT_TRUE(Config::CurTarget2);
        EXPECT_EQ(Config::CurTarget2->targetInfoSTO.FrameType, "Basic");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no target model"));
        Close();
    }
    // A known name is still honoured after two fallbacks, so the basic target does not stick.
    Config::resData->data.target.name = "Target_Deer";
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Config::CurTarget1->targetInfoSTO.FrameType, "Deer");
}

TEST_F(DuelSceneTest, ArchersHandsAndTheOpponentsLevelOneEquipment) {
    // None of these three ids can be resolved, so each piece must fall back on its own: the bow to
    // 101, the arrow to 201 and the sight to 301.
    Config::resData->data.opp_info.equip_bow = 999;  // unknown to the category table
    Config::resData->data.opp_info.equip_arrow = 998;
    Config::resData->data.opp_info.equip_sight = 997;
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    const OppInfoData& opp = Config::resData->data.opp_info;
    EXPECT_EQ(opp.equip_bow, 101);
    EXPECT_EQ(opp.equip_arrow, 201);
    EXPECT_EQ(opp.equip_sight, 301);
    OneVsOneHeroContrl* archer = controller->staging.contrl2.Get();
    ASSERT_NE(archer, nullptr);
    // An equipment row's id is the category id times 100 plus the level, so bow 101 at level 1 is
    // 101 * 100 + 1 = 10101.
    EXPECT_EQ(archer->equipBow.id, 10101);
    EXPECT_EQ(archer->equipSight.id, 30101);
    EXPECT_EQ(archer->equipArrow.id, 20101);
    ASSERT_TRUE(Config::Hand1 && Config::Hand2 && Config::HandBreath1 && Config::HandBreath2);
    EXPECT_EQ(Config::Hand2->GetComponent<SingleHeroContrl>(), nullptr) << "the opponent takes no input";
    EXPECT_EQ(Config::Hand1->GetComponent<SingleHeroContrl>(), controller->staging.contrl1.Get());
    ExpectNear(Config::Hand1->GetTransform().LocalPosition(), controller->staging.ReadyPos1, "hand 1");
    ExpectNear(Config::Hand2->GetTransform().LocalPosition(), controller->staging.ReadyPos2, "hand 2");
    // Both hands are built hidden; they appear when the battle window reports its entry.
    EXPECT_FALSE(Config::Hand1->ActiveSelf());
    EXPECT_FALSE(Config::Hand2->ActiveSelf());
    ASSERT_TRUE(controller->staging.combine2);
    // Skins are named by the category id, 101, and not by the row id 10101.
    EXPECT_EQ(controller->staging.combine2->BowSkin, "prefab/bow/gong_101");
    EXPECT_EQ(controller->staging.combine2->ArrowSkin, "prefab/arrow/arrow_201");
    ASSERT_TRUE(controller->staging.Hero1 && controller->staging.Hero2);
    EXPECT_TRUE(controller->staging.Hero1->ActiveSelf());
    // The body's place is an offset added to the position stored in its prefab.
    const engine::Vector3 body = StoredPosition("prefab/hero/hero_1");
    ExpectNear(controller->staging.Hero1->GetTransform().LocalPosition(), body + engine::Vector3{-7, 0, 2.5f},
               "hero 1");
    // The player shoots first under the forced win, so one arrow is ready on side 1, already tied
    // to that side's target and breath object.
    ASSERT_EQ(controller->staging.arrows1.size(), 1u);
    ArrowCotrl* arrow = controller->staging.arrows1[0]->GetComponent<ArrowCotrl>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->CurTarget.Get(), Config::CurTarget1.Get());
    EXPECT_EQ(arrow->HandBreath.Get(), Config::HandBreath1.Get());

    // Known equipment takes its own level-1 rows.
    Close();
    // The first match overwrote the reply's equipment with the fallback ids, so a fresh reply is
    // needed to bring back 105, 205 and 305.
    ASSERT_TRUE(Config::CheckData(Reply()));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(controller->staging.contrl2);
    EXPECT_EQ(controller->staging.contrl2->equipBow.id, 10501);
    EXPECT_EQ(controller->staging.contrl2->equipSight.id, 30501);
    EXPECT_EQ(controller->staging.contrl2->equipArrow.id, 20501);
}

// Each case takes away one model only: body "7" does not exist while scene 3 does, and scene 99
// does not exist while body "1" does. The rest of the chain must still be built.
TEST_F(DuelSceneTest, AMissingModelIsSkippedAndTheChainGoesOn) {
    struct Case {
        const char* name;
        std::string sex;
        int sceneId;
    };
    for (const Case& c : std::vector<Case>{{"unknown body", "7", 3}, {"no scene model", "1", 99}}) {
        SCOPED_TRACE(c.name);
        UserData::GetInstance().Sex = c.sex;
        // Without this flag the scene would follow arena 2, which has a model, and the id 99 would
        // never be used.
        UserData::GetInstance().asymmetric = true;
        Config::sceneId = c.sceneId;
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load()) << "the chain reaches its end";
        EXPECT_EQ(static_cast<bool>(controller->staging.Hero1), c.sex == "1");
        EXPECT_EQ(static_cast<bool>(controller->staging.cj), c.sceneId != 99);
        // These pieces do not depend on the missing model, so they must exist in both cases. The
        // opponent's body stands even when the player's is unknown.
        EXPECT_TRUE(controller->staging.Hero2 && Config::Hand1 && Config::Hand2 &&
                    controller->staging.JianBa2);
        Close();
    }
}

// ---- The entrance and the teardown.

TEST_F(DuelSceneTest, AfterTheLoadingScreenTheCameraFliesToTheFirstShooterThenAsksForTheBattleWindow) {
    struct Case {
        int first;
        engine::Vector3 pose;
        engine::Vector3 euler;
    };
    for (const Case& c : std::vector<Case>{{1, {-6.96f, 1.6917f, -0.3627f}, {0, 0, 0}},
                                           {2, {6.83f, 1.7f, -0.24f}, {0, 6, 0}}}) {
        SCOPED_TRACE(c.first);
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load());
        Config::turn = c.first;  // as the first frame would have drawn it
        BusRecorder bus({Msg::PLAY_IngameBGM, Msg::PLAY_EFFECT});
        // The second pass would otherwise find the first pass's PushWindow line and fail the check
        // made in mid-flight.
        log.Clear();
        Send(Msg::Msg_LoadingUIExitOver);
        // The music comes before the start effect, and of the two only the music loops.
        EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"PLAY_IngameBGM:BG2", "PLAY_EFFECT:scene_start"}));
        ASSERT_TRUE(bus.Last<MicData>(Msg::PLAY_IngameBGM));
        EXPECT_TRUE(bus.Last<MicData>(Msg::PLAY_IngameBGM)->loop);
        EXPECT_FALSE(bus.Last<MicData>(Msg::PLAY_EFFECT)->loop);
        const engine::Vector3 start{12, 5, -1.01f};
        // The flight takes 1.5 s, so this stops half way in time. Out-sine easing has by then
        // covered sin(pi / 4), about 0.707 of the path: for the first shooter x goes from 12 to
        // about 12 - 18.96 * 0.707 = -1.41. The tolerance of 0.05 allows for time moving in whole
        // frames.
        FrameDriver::RunFor(0.75f);
        const float eased = std::sin(0.5f * 3.14159265f / 2);
        ExpectNear(Cam().Position(), start + (c.pose - start) * eased, "half way, out-sine", 0.05f);
        // The window must not be asked for before the camera has arrived.
        EXPECT_FALSE(log.Contains("PushWindow : OneVsOneGame"));
        // Together with the first 0.75 s this makes 1.55 s, just past the end of the flight.
        FrameDriver::RunFor(0.8f);
        ExpectNear(Cam().Position(), c.pose, "at the ready pose");
        ExpectNear(Cam().EulerAngles(), c.euler, "ready rotation", 1e-2f);
        EXPECT_TRUE(log.Contains("PushWindow : OneVsOneGame")) << "the battle window is asked for";
        // The window opens asynchronously; the match's end closes it with every other window.
        EXPECT_TRUE(FrameDriver::RunUntil(
            [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::OneVsOneGame); }, 120));
        Close();
        // The window is taken down before the next pass; left open, it would satisfy that pass's
        // wait without having been opened by it.
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// One controller serves both turns, so the second pass also shows that a turn can be armed again
// after a shot. The test plays the battle window's part and answers each banner itself.
TEST_F(DuelSceneTest, TheBattleWindowsEntryShowsTheHandsAndEachWindDisplayArmsTheShooter) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    BusRecorder bus({Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim, Msg::Msg_StartCount});
    struct Case {
        int turn;
        float wind;  // the signed wind of the set
        int windDir;
        engine::Vector3 pose;
    };
    for (const Case& c :
         std::vector<Case>{{1, 1.2f, 1, {-6.96f, 1.6917f, -0.3627f}}, {2, -0.5f, 0, {6.83f, 1.7f, -0.24f}}}) {
        SCOPED_TRACE(c.turn);
        // The record starts empty on each turn, since the check below compares the whole list.
        bus.Clear();
        Config::turn = c.turn;
        Config::round = c.turn;  // set 2 blows at -0.5
        Send(Msg::Msg_GameUIEnter);
        // No frame runs between the message and this check, so the camera is placed at once and
        // does not fly.
        ExpectNear(Cam().Position(), c.pose, "at the shooter's ready pose");
        // The full bodies give way to the hands for the battle.
        EXPECT_FALSE(controller->staging.Hero1->ActiveSelf());
        EXPECT_FALSE(controller->staging.Hero2->ActiveSelf());
        EXPECT_TRUE(Config::Hand1->ActiveSelf());
        EXPECT_TRUE(Config::Hand2->ActiveSelf());
        Send(Msg::Msg_TurnAnimOver);
        // The reply's signed wind is split into a strength and a direction: 1.2 becomes 1.2 with
        // direction 1, and -0.5 becomes 0.5 with direction 0.
        EXPECT_FLOAT_EQ(Config::GetInstance().Wind, std::fabs(c.wind));
        EXPECT_EQ(Config::GetInstance().WindDir, c.windDir);
        // A leftover grade is planted so that its reset to 0 is visible.
        Config::CurGrade = 7;
        Send(Msg::Msg_WindAnimOver);
        // The list fixes the order: turn banner, wind display, then the start of the count. The
        // turn banner carries the shooter's number.
        EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_ShowTurnAnim:" + std::to_string(c.turn),
                                                           "Msg_ShowWindAnim", "Msg_StartCount"}));
        // Only the side whose turn it is may act; the other archer stays locked.
        EXPECT_EQ(controller->staging.contrl1->canOp, c.turn == 1);
        EXPECT_EQ(controller->staging.contrl2->canOp, c.turn == 2);
        EXPECT_TRUE(controller->startCount);
        EXPECT_TRUE(controller->playClock);
        EXPECT_EQ(Config::CurGrade, 0);
        // The shot clock starts full, with the counter at its limit.
        EXPECT_FLOAT_EQ(Config::counter, Config::limite);
        Send(Msg::Msg_Shoot);
        EXPECT_FALSE(controller->startCount) << "a release stops the shot clock";

        // The camera's return puts both archers back to rest.
        controller->staging.contrl2->GetTransform().SetRotation(engine::Quaternion::Euler({0, 20, 0}));
        Send(Msg::Msg_Ready);
        EXPECT_EQ(controller->staging.contrl2->GetTransform().Rotation(), engine::Quaternion::identity());
        // Both archers are stood down so that neither carries its armed state into the next turn.
        controller->staging.contrl1->UnReady();
        controller->staging.contrl2->UnReady();
    }
}

TEST_F(DuelSceneTest, ClosingRemovesTheShotCameraTheListenersAndEverythingBuilt) {
    // Taken before Enter, as the state that closing has to bring back.
    const std::vector<size_t> before = ListenerCounts();
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(Load());
    // No frame follows before Close, so the match ends with the camera flight hardly begun, and
    // the flight's end would fall after the teardown.
    Send(Msg::Msg_LoadingUIExitOver);  // the flight is under way
    // Handles turn false once their object is destroyed, so they can be asked about it afterwards
    // where a raw pointer could not.
    std::vector<engine::Handle<engine::GameObject>> built = {controller->staging.cj,
                                                             controller->staging.JianBa1,
                                                             controller->staging.JianBa2,
                                                             controller->staging.DisBar1,
                                                             controller->staging.DisBar2,
                                                             controller->staging.Hero1,
                                                             controller->staging.Hero2,
                                                             Config::Hand1,
                                                             Config::Hand2};
    for (const auto& h : controller->staging.arrows1) built.push_back(h);
    // Everything must exist at this point, otherwise an empty handle would pass the check after
    // closing.
    for (const auto& h : built) ASSERT_TRUE(h);
    // Close clears the fixture's controller pointer, so the controller is watched through a handle
    // of its own.
    engine::Handle<OneVsOneGame> self(controller);

    log.Clear();
    Close();
    Step();
    EXPECT_FALSE(self);
    for (const auto& h : built) EXPECT_FALSE(h);
    // The main camera belongs to the fixture and outlives the match, so the component that the
    // match put on it has to be removed separately.
    EXPECT_EQ(camera->GetGameObject()->GetComponent<FollowTarget>(), nullptr);
    EXPECT_EQ(ListenerCounts(), before);

    // Late answers and the flight's end touch nothing that is gone.
    for (const std::string& name : kHeard) Send(name);
    // Two seconds outlast the 1.5 s flight, so a flight still running would have asked for the
    // battle window by now.
    FrameDriver::RunFor(2);
    EXPECT_FALSE(log.Contains("PushWindow : OneVsOneGame"));
}

}  // namespace
