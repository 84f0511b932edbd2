#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <atomic>
#include <cmath>
#include <map>
#include <ostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpListener.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/wifi/host/GameController.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/host/MyHttpServer.h"
#include "src/wifi/host/ServerHandler.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/match/WifiGame.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/src/wifi/HostWire.h"
#include "tests/src/wifi/WifiGameFixture.h"

using namespace game;
using namespace duel_test;
using hunting_test::ExpectNear;
using nlohmann::json;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using namespace wifi_test;

namespace {

// ---- The stage.

TEST_F(WifiGameTest, TheArenaAndTheOldSceneOptionPickTheSceneryAndAMissingOneFallsBack) {
    struct Case {
        int arena;
        bool oldScene;
        const char* model;
    };
    const Case cases[] = {
        {1, true, "scene-1-old"}, {1, false, "scene-1"}, {3, true, "scene-3"}, {99, false, "scene-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arena);
        UserData::GetInstance().useOldScene = c.oldScene;
        UseArena(c.arena);
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        ASSERT_TRUE(match->staging.cj);
        EXPECT_EQ(match->staging.cj->Name(), c.model);
        Close();
    }
}

// The local player is side 1 (left) whatever his seat; targets, hands and arrows carry the seats' indexes.
TEST_F(WifiGameTest, BothSeatsStageTheirSideOnTheLeftAndTheOpenerGetsTheFirstArrowAndTheCamera) {
    const engine::Vector3 bar = StoredPosition(DuelSteps::kBarPath);
    const engine::Vector3 frame = StoredPosition("prefab/Target/Target_Basic");
    const engine::Vector3 body = StoredPosition(DuelStaging::kHeroPath);
    UserData& user = UserData::GetInstance();
    user.EquipedArrowId = 202;
    for (int mine : {1, 2}) {
        SCOPED_TRACE(mine);
        Room(mine);
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        const WifiStaging& stage = match->staging;
        EXPECT_FLOAT_EQ(GameShare::moveSpeed, 0.5f);
        const struct {
            engine::GameObject* target;
            engine::GameObject* board;
            engine::GameObject* hero;
            float x;
            engine::Vector3 shift;
            int index;
        } sides[] = {
            {stage.JianBa1.Get(), stage.DisBar1.Get(), stage.Hero1.Get(), -7, {-5.5f, 0, 15}, mine},
            {stage.JianBa2.Get(), stage.DisBar2.Get(), stage.Hero2.Get(), 7, {8.5f, 0, 15}, 3 - mine},
        };
        for (const auto& side : sides) {
            ASSERT_TRUE(side.target && side.board && side.hero);
            ExpectNear(side.target->GetTransform().LocalPosition(), {side.x, frame.y, 18}, "target at 18 m");
            ExpectNear(side.board->GetTransform().LocalPosition(), bar + side.shift, "board 15 m further");
            EXPECT_EQ(side.board->GetComponent<DistanceBar>()->Meter(), 18);
            ExpectNear(side.hero->GetTransform().LocalPosition(), body + engine::Vector3{side.x, 0, 0}, "archer");
            EXPECT_EQ(side.target->GetComponent<Target>()->PlayerIndex, side.index);
            EXPECT_EQ(side.target->GetComponent<Target>()->targetInfoSTO.FrameType, "Basic");
        }
        ASSERT_TRUE(stage.combine1 && stage.combine2 && stage.contrl2);
        EXPECT_EQ(stage.combine1->ArrowSkin, "prefab/arrow/arrow_202");
        EXPECT_EQ(stage.combine2->BowSkin, "prefab/bow/gong_104");
        EXPECT_EQ(stage.combine2->ArrowSkin, "prefab/arrow/arrow_203");
        EXPECT_EQ(stage.contrl2->equipBow.id, 10401) << "the opponent's level-1 rows";
        EXPECT_EQ(stage.contrl2->equipArrow.id, 20301);
        EXPECT_EQ(stage.contrl2->equipSight.id, 30201);

        // The first arrow and the opening pan belong to the opener (seat 1).
        const bool opens = mine == 1;
        ASSERT_EQ(stage.arrows1.size(), opens ? 1u : 0u);
        ASSERT_EQ(stage.arrows2.size(), opens ? 0u : 1u);
        ArrowCotrl* first = (opens ? stage.arrows1 : stage.arrows2)[0]->GetComponent<ArrowCotrl>();
        EXPECT_EQ(first->PlayerIndex, 1);
        EXPECT_EQ(first->CurTarget.Get(), (opens ? Config::CurTarget1 : Config::CurTarget2).Get());
        log.Clear();
        Send(Msg::Msg_LoadingUIExitOver);
        FrameDriver::RunFor(1.6f);
        ExpectNear(Cam().Position(), opens ? stage.ReadyPos1 : stage.ReadyPos2, "the opener's pose");
        ExpectNear(Cam().EulerAngles(), {0, opens ? 0.0f : 6.0f, 0}, "turned toward his target", 1e-2f);
        EXPECT_TRUE(log.Contains("PushWindow : WifiGame"));
        Close();
        // The match window opened over the stage goes as the result or the lobby would close it.
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// The other phone's room names the target model: anything but a known kind stands the basic target.
TEST_F(WifiGameTest, ATargetNameOfNoKnownKindStandsTheBasicTarget) {
    for (const char* name : {"Target_../../UIWindow/Home", "Target_Nothing"}) {
        SCOPED_TRACE(name);
        RealPVPGameData::targetData.name = name;
        log.Clear();
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        ASSERT_TRUE(Config::CurTarget1 && Config::CurTarget2);
        EXPECT_EQ(Config::CurTarget2->targetInfoSTO.FrameType, "Basic");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names no target model"));
        Close();
    }
}

TEST_F(WifiGameTest, WithoutTheOpponentsRecordHisArrowIsLeftOut) {
    Room(2);
    RealPVPGameData::oppData.reset();
    ASSERT_NE(EnterWifi(), nullptr);
    ASSERT_TRUE(Load()) << "the loading screen still closes";
    EXPECT_TRUE(match->staging.arrows2.empty());
    EXPECT_FALSE(match->staging.contrl2);
}

// ---- Leaving.

TEST_F(WifiGameTest, LeavingTellsTheHostStopsTheRoomAndLeadsToTheLobbyOnlyTheCreatorRecreating) {
    for (int mine : {1, 2}) {
        SCOPED_TRACE(mine);
        Room(mine);
        HomeSearchWindow::AutoCreateRoom = false;
        SinglePlayerData opp;
        RealPVPGameData::oppData = opp;
        Config::battleData = State(1, 1);
        if (!scripted) {
            scripted = script.Start();
            ASSERT_TRUE(scripted);
        }
        ASSERT_NE(EnterWifi(), nullptr);
        BusRecorder order({Msg::Msg_StopHeartBeat, Msg::Msg_StopServer, Msg::CLOSE_ONEVSONE,
                           Msg::Msg_SingleGameLoadOver});
        // Leaving while the chain runs: it stops and the intro can open nothing.
        Step();
        Send(Msg::Msg_LoadingUIDidEnter);
        Send(Msg::Msg_QuitRoom);
        EXPECT_EQ(order.Names(), (Names{Msg::Msg_StopHeartBeat, Msg::Msg_StopServer, Msg::CLOSE_ONEVSONE}));
        EXPECT_FALSE(RealPVPGameData::oppData);
        EXPECT_FALSE(Config::battleData);
        EXPECT_EQ(HomeSearchWindow::AutoCreateRoom, mine == 1);
        FrameDriver::RunFor(1);
        EXPECT_EQ(order.Count(Msg::Msg_SingleGameLoadOver), 0u) << "the chain stopped";
        EXPECT_EQ(ManagerScene::CurSceneController.Get(), nullptr) << "the controller is gone";
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return script.Count("/room/quit") == static_cast<size_t>(mine); }));
        EXPECT_EQ(script.Arrivals("/room/quit").back().body["player_index"], std::to_string(mine));
        ASSERT_TRUE(FrameDriver::RunUntil(
            [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::TipsSingleButton); }));
        EXPECT_TRUE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Bg));
        EXPECT_FALSE(log.Contains("PushWindow : WifiGame"));
        WifiGame::OnSureQuit();
        ASSERT_TRUE(FrameDriver::RunUntil([] { return ManagerScene::CurSceneController.Get() != nullptr; }));
        Menu* lobby = ManagerScene::CurSceneController->GetComponent<Menu>();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->GoToView, UIWindowName::HomeSearch);
        Send(Msg::CLOSE_MENU);
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// ---- The host's replies.

TEST_F(WifiGameTest, EveryUploadAndPollCarriesTheSeatTheHostsPositionAndTheCurrentLocalShot) {
    Room(2);
    Open();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return script.Count("/game/getPlayerData") > 0; }));
    const json first = script.Arrivals("/game/getPlayerData")[0].body;
    EXPECT_EQ(first["playerIndex"], 2);
    EXPECT_EQ(first["round"], 1);
    EXPECT_EQ(first["shoot"], 1);
    EXPECT_TRUE(!first.contains("shootData") || first["shootData"].is_null()) << "no local shot yet";

    Config::LogicRound = 2;
    Config::LogicTurnCount = 1;
    Config::round = 2;
    Config::turnCount = 1;
    Config::SetCurrentGrade(Hit(7));
    const OneRoundShotDataPvP record = WifiGame::ShotRecord();
    EXPECT_EQ(record.playerIndex, 2);
    EXPECT_EQ(record.round, 2);
    EXPECT_EQ(record.shoot, 2);
    EXPECT_EQ(record.shootData, Hit(7)) << "set 2, the slot of shot 2";
}

// What each answer to an upload does, on the local player's first turn with his shot stored.
TEST_F(WifiGameTest, UploadRepliesTakeOverWhatTheirCodeSaysAndOnlyFailuresGoAgain) {
    PlayerData host = State(1, 1);
    host.self.score[0][0] = OneShotData{false, 0, -1, -1};
    host.self.bigScore = 1;
    host.otherPlayer.bigScore = 2;
    host.otherPlayer.score[0][0] = Hit(4);
    PlayerData behind = host;
    behind.currentRound = 2;
    behind.currentShoot = 3;
    struct Case {
        const char* name;
        NetResponse reply;
        NetResponse again;  // the host's answer to any upload sent again
        bool taken;         // the host's state and the opponent's table taken
        bool ownTable;      // the host's own table and set points taken
        bool timeOut;       // the local time-out played
        size_t resends;     // uploads sent again within 1.5 s
        bool polling;
        int round, turnCount;
    };
    const NetResponse refused = HostReply("1005", host);
    const Case cases[] = {
        {"200", HostReply("200", host), refused, true, false, false, 0, true, 1, 0},
        {"1003", HostReply("1003", host), HostReply("1003", host), true, true, true, 1, true, 1, 0},
        {"1004", HostReply("1004", behind), refused, true, true, false, 0, true, 2, 2},
        {"unexpected code", refused, refused, false, false, false, 1, false, 1, 0},
        {"transport error", kTransportError, refused, false, false, false, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.Answer("/game/upload", Text(c.again));
        OpenArmed();
        Config::SetCurrentGrade(Hit(9));
        const size_t arrows = match->staging.arrows1.size();
        const size_t before = script.Count("/game/upload");
        match->OnUploadOneShootGrade(c.reply);
        FrameDriver::RunFor(1.5f);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Config::battleData.has_value(), c.taken);
        EXPECT_EQ(Config::Player2Grades == host.otherPlayer.score, c.taken);
        EXPECT_EQ(Config::Player1Grades == host.self.score, c.ownTable);
        EXPECT_EQ(Config::Player1WonSet == 1 && Config::Player2WonSet == 2, c.ownTable);
        EXPECT_EQ(match->staging.arrows1.size(), c.timeOut ? arrows - 1 : arrows)
            << "one time-out, also after a second 1003";
        const std::vector<ScriptedHost::Arrival> uploads = script.Arrivals("/game/upload");
        EXPECT_EQ(uploads.size() - before, c.resends);
        if (c.timeOut && uploads.size() > before) {
            EXPECT_EQ(uploads.back().body["shootData"],
                      json({{"valid", false}, {"result", -1}, {"distance", -1.0}, {"angle", -1.0}}));
        }
        EXPECT_EQ(match->beginRequest, c.polling);
        EXPECT_EQ(Config::round, c.round);
        EXPECT_EQ(Config::turnCount, c.turnCount);
        Close();
        Config::battleData.reset();
    }
}

TEST_F(WifiGameTest, AnUploadClosingASetMovesTheHostsSetOnAndTheEndKeepsTheFinishedSet) {
    for (bool over : {false, true}) {
        SCOPED_TRACE(over);
        OpenArmed();
        Config::LogicRound = 2;
        PlayerData host = State(2, 4);
        host.self.isGameOver = over;
        host.self.bigScore = 3;
        match->OnUploadOneShootGrade(HostReply("200", host));
        EXPECT_EQ(Config::LogicRound, 3);
        EXPECT_EQ(Config::LogicTurnCount, 0);
        EXPECT_EQ(Config::totalRounds, over ? 2 : 3);
        EXPECT_EQ(Config::pvpover, over);
        EXPECT_EQ(match->beginRequest, !over) << "no polling once over";
        if (over) {
            EXPECT_EQ(Config::Player1WonSet, 3) << "the host's set points";
        }
        Close();
    }
}

// A poll's "200" names the completed shot by the host's position; the opponent's shot is read from it.
TEST_F(WifiGameTest, APollsPositionPicksTheOpponentsShotAndItsHandIsTold) {
    struct Case {
        int mine, round, shoot;
        size_t set, slot;
        int totalRounds;
    };
    const Case cases[] = {{1, 2, 1, 0, 1, 1}, {1, 1, 3, 0, 0, 1}, {1, 3, 1, 1, 1, 2}, {2, 2, 2, 1, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.round << ":" << c.shoot);
        Room(c.mine);
        Open();
        PlayerData host = State(c.round, c.shoot);
        host.otherPlayer.score[c.set][c.slot] = Hit(8);
        BusRecorder got({Msg::Msg_PlayerDataGot});
        // The opponent's turn armed here.
        Config::turn = RealPVPGameData::other_index;
        Send(Msg::Msg_WindAnimOver);
        match->beginRequest = true;
        match->OnGetPlayerData(HostReply("200", host));
        EXPECT_EQ(got.Count(Msg::Msg_PlayerDataGot), 1u);
        EXPECT_FALSE(match->beginRequest);
        EXPECT_EQ(Config::totalRounds, c.totalRounds);
        EXPECT_EQ(Config::LogicRound, c.round);
        EXPECT_EQ(Config::LogicTurnCount, c.shoot - 1);
        ASSERT_TRUE(Config::battleData);
        EXPECT_EQ(Config::Player2Grades[c.set][c.slot], Hit(8));
        Close();
    }
}

// A poll runs ahead of what this phone shows: the opponent's shot, his time-out and the host's end wait for
// his turn to be armed here, so the turn shown now is not ended and the shot that ended the match is shown.
TEST_F(WifiGameTest, TheOpponentsOutcomeAndTheEndWaitForHisTurnToShow) {
    struct Case {
        const char* name;
        const char* code;
        std::optional<OneShotData> shot;
    };
    for (const Case& c : {Case{"his shot", "200", Hit(8)}, Case{"his void shot", "200", kTimedOut},
                          Case{"the host's clock", "1006", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        OpenArmed();  // this phone's first shot is being shown
        PlayerData host = State(1, 3);
        host.otherPlayer.score[0][0] = c.shot ? *c.shot : OneShotData{false, 0, -1, -1};
        host.self.isGameOver = host.otherPlayer.isGameOver = true;
        BusRecorder got({Msg::Msg_PlayerDataGot, Msg::Msg_ShowScoreAnim});
        match->OnGetPlayerData(HostReply(c.code, host));
        FrameDriver::RunFor(2);
        EXPECT_TRUE(got.Empty()) << "nothing of his turn while this phone shows its own";
        EXPECT_FALSE(Config::pvpover) << "the end waits for the shot that made it";
        Config::turn = RealPVPGameData::other_index;
        Send(Msg::Msg_WindAnimOver);
        EXPECT_TRUE(Config::pvpover);
        const bool released = c.shot && c.shot->valid;
        EXPECT_EQ(got.Count(Msg::Msg_PlayerDataGot), released ? 1u : 0u);
        if (!released) {
            EXPECT_TRUE(FrameDriver::RunUntil([&] { return got.Count(Msg::Msg_ShowScoreAnim) == 1; }, 600))
                << "his time-out, once his turn shows";
        }
        Close();
        Config::battleData.reset();
    }
}

TEST_F(WifiGameTest, PollRepliesApplyOnlyANewerPositionAndEachTimeOutShowsOnce) {
    Room(2);
    Open();
    PlayerData timedOut = State(1, 2);  // the opener's shot 1 voided by the host's clock
    timedOut.otherPlayer.score[0][0] = OneShotData{false, 0, -1, -1};
    PlayerData nothing = State(1, 1);
    nothing.otherPlayer.score[0][0] = Hit(3);
    BusRecorder outcome({Msg::Msg_PlayerDataGot, Msg::Msg_ShowScoreAnim});
    const size_t arrows = match->staging.arrows2.size();
    AnswerWindow();

    match->OnGetPlayerData(HostReply("201", nothing));
    EXPECT_FALSE(Config::battleData) << "201 changes nothing";
    match->OnGetPlayerData(HostReply("1006", timedOut));
    EXPECT_EQ(match->staging.arrows2.size(), arrows - 1) << "the opponent's time-out";
    EXPECT_EQ(Config::Player2Grades[0][0], (OneShotData{false, 0, -1, -1})) << "the host's record of it";
    EXPECT_TRUE(match->beginRequest) << "polling stays on";
    match->OnGetPlayerData(HostReply("200", timedOut));
    match->OnGetPlayerData(HostReply("1006", timedOut));
    match->OnGetPlayerData(HostReply("200", nothing));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return outcome.Count(Msg::Msg_ShowScoreAnim) > 0; }, 600));
    FrameDriver::RunFor(2);
    EXPECT_EQ(outcome.Count(Msg::Msg_ShowScoreAnim), 1u) << "shown once";
    EXPECT_EQ(outcome.Count(Msg::Msg_PlayerDataGot), 0u);
    EXPECT_EQ(Config::Player2Grades[0][0], (OneShotData{false, 0, -1, -1})) << "the older reply is ignored";
}

TEST_F(WifiGameTest, ARepliesOutOfShapeOrRangeAreDroppedAndAnUploadGoesAgain) {
    PlayerData shortTable = State(1, 2);
    shortTable.otherPlayer.score.pop_back();
    PlayerData wideSet = State(1, 2);
    wideSet.self.score[1].push_back(std::nullopt);
    PlayerData badRing = State(1, 2);
    badRing.otherPlayer.score[0][0] = Hit(12);
    PlayerData lowRing = State(1, 2);
    lowRing.otherPlayer.score[0][0] = Hit(-2);
    PlayerData far = State(1, 2);
    far.otherPlayer.score[0][0] = Hit(5, 0.25f);
    std::string infinite = HostReply("200", far).Data;
    infinite.replace(infinite.find("0.25"), 4, "1e999");
    std::string noData = R"({"code":"200","success":"true"})";
    const std::vector<std::pair<const char*, NetResponse>> cases = {
        {"3 sets", HostReply("200", shortTable)},     {"3 slots", HostReply("200", wideSet)},
        {"ring 12", HostReply("200", badRing)},       {"ring -2", HostReply("200", lowRing)},
        {"infinite", NetResponse(false, "", infinite, false)},     {"no data", NetResponse(false, "", noData, false)},
        {"not JSON", NetResponse(false, "", "{", false)}};
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        Room(2);
        Open();
        Config::battleData.reset();
        match->beginRequest = true;
        match->OnGetPlayerData(reply);
        EXPECT_TRUE(match->beginRequest) << "the poll is dropped";
        EXPECT_FALSE(Config::battleData);
        const size_t before = script.Count("/game/upload");
        match->OnUploadOneShootGrade(reply);
        EXPECT_FALSE(Config::battleData);
        FrameDriver::RunFor(1.1f);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(script.Count("/game/upload"), before + 1) << "resent after 1 s";
        Close();
    }
}

TEST_F(WifiGameTest, GameReadyGoesAgainEveryHalfSecondOnTransportErrorsUntilAnyReply) {
    Open();
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const size_t sent = script.Count("/game/ready");
    EXPECT_EQ(sent, 1u);
    match->OnGameReady(kTransportError);
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(script.Count("/game/ready"), sent) << "not before 0.5 s";
    FrameDriver::RunFor(0.1f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(script.Count("/game/ready"), sent + 1);
    FrameDriver::RunFor(1.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(script.Count("/game/ready"), sent + 1) << "the reply ended it";
}

TEST_F(WifiGameTest, ResendsStillPendingDieWithTheController) {
    OpenArmed();
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    match->OnUploadOneShootGrade(kTransportError);
    match->OnGameReady(kTransportError);
    const size_t uploads = script.Count("/game/upload");
    const size_t readies = script.Count("/game/ready");
    Send(Msg::Msg_QuitRoom);
    FrameDriver::RunFor(1.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(script.Count("/game/upload"), uploads);
    EXPECT_EQ(script.Count("/game/ready"), readies);
}

// ---- The turn cycle.

TEST_F(WifiGameTest, PollingStartsWithTheWindowWhenTheOpponentOpensAndRunsOnUnscaledTime) {
    Room(2);
    if (!scripted) {
            scripted = script.Start();
            ASSERT_TRUE(scripted);
        }
    ASSERT_NE(EnterWifi(), nullptr);
    ASSERT_TRUE(Load());
    engine::Time::SetTimeScale(0.25f);
    Send(Msg::Msg_GameUIEnter);
    EXPECT_TRUE(match->beginRequest) << "before the turn banner has ended";
    Step(89);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(script.Count("/game/getPlayerData"), 0u);
    Step(2);
    const float kept = match->counter;
    EXPECT_NEAR(kept, 91.0f / 60 - 1.5f, 1e-4f) << "after 1.5 s of unscaled time, the remainder kept";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_BeginRequestPlayerData, false);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return script.Count("/game/getPlayerData") == 1; }));
    Step(120);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(script.Count("/game/getPlayerData"), 1u) << "off";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_BeginRequestPlayerData, true);
    EXPECT_FLOAT_EQ(match->counter, kept) << "the timer keeps its remainder";
}

TEST_F(WifiGameTest, TheClockWarnsOnceOnTheLocalTurnTimesItOutAndOnTheOpponentsOnlyStops) {
    OpenArmed();
    const size_t arrows = match->staging.arrows1.size();
    ASSERT_EQ(arrows, 1u);
    FrameDriver::RunFor(9.9f);
    EXPECT_EQ(Count(Msg::Msg_ScreenBlink), 0u);
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(Count(Msg::Msg_ScreenBlink), 1u) << "5 s left";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Count(Msg::Msg_StopCount) == 1; }, 400));
    EXPECT_EQ(Count(Msg::Msg_ScreenBlink), 1u) << "once per turn";
    EXPECT_EQ(Count(Msg::Msg_DisableAim), 1u);
    EXPECT_TRUE(match->staging.arrows1.empty()) << "the newest local arrow is removed";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return script.Count("/game/upload") == 1; }));
    EXPECT_EQ(script.Arrivals("/game/upload")[0].body["shootData"],
              json({{"valid", false}, {"result", -1}, {"distance", -1.0}, {"angle", -1.0}}));

    // The time-out ends the turn as a miss; the opponent's turn follows.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Count(Msg::Msg_ShowScoreAnim) == 1; }, 600));
    AnswerWindow();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Count(Msg::Msg_ShowTurnAnim) == 2; }, 600));
    AnswerWindow();
    ASSERT_FALSE(Config::IsMyTurn());
    const size_t uploads = script.Count("/game/upload");
    FrameDriver::RunFor(15.2f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Count(Msg::Msg_StopCount), 2u);
    EXPECT_EQ(Count(Msg::Msg_DisableAim), 2u);
    EXPECT_EQ(Count(Msg::Msg_ScreenBlink), 1u) << "never on the opponent's turn";
    EXPECT_EQ(script.Count("/game/upload"), uploads) << "the opponent's time-out is the host's";
}

TEST_F(WifiGameTest, SetsAndTheShootOffPassWithTheirBannersSetChangesAndReadies) {
    Open();
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const size_t readies = script.Count("/game/ready");
    BusRecorder turns({Msg::Msg_ShowTurnAnim, Msg::Msg_SetChange});
    for (int shot = 0; shot < 14; ++shot) {
        match->NextTurn();
        // The banners of each side's second shot of a set count 2 of 2.
        if (Config::round <= 3 && Config::turnCount == 2) {
            EXPECT_EQ(Config::palyer1ShotIndex, 1);
        }
        if (Config::round <= 3 && Config::turnCount == 3) {
            EXPECT_EQ(Config::palyer2ShotIndex, 1);
        }
    }
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(turns.Count(Msg::Msg_ShowTurnAnim), 13u) << "none after the shoot-off's second shot";
    EXPECT_EQ(turns.Count(Msg::Msg_SetChange), 3u) << "as sets 2, 3 and 4 begin";
    EXPECT_EQ(Config::round, 5);
    EXPECT_EQ(script.Count("/game/ready"), readies + 4);
    const std::vector<std::string> names = turns.Names();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[3], Msg::Msg_SetChange);
    EXPECT_EQ(names[4], Msg::Msg_ShowTurnAnim);
    ASSERT_TRUE(match->staging.JianBa1);
    EXPECT_NEAR(match->staging.JianBa1->GetTransform().LocalPosition().z, 25, 1e-4f) << "the shoot-off's";
}

TEST_F(WifiGameTest, OnceTheHostReportedTheEndNoTurnFollowsAndLeavingIsIgnored) {
    OpenArmed();
    PlayerData end = State(2, 4);
    end.self.isGameOver = end.otherPlayer.isGameOver = true;
    end.self.bigScore = 2;
    match->OnUploadOneShootGrade(HostReply("200", end));
    ASSERT_TRUE(Config::pvpover);
    BusRecorder after({Msg::Msg_ShowTurnAnim, Msg::CLOSE_ONEVSONE, Msg::Msg_StopServer});
    const int turn = Config::turn;
    Send(Msg::Msg_Ready);
    Send(Msg::Msg_QuitRoom);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(after.Empty());
    EXPECT_EQ(Config::turn, turn);
    EXPECT_TRUE(RealPVPGameData::oppData);
    EXPECT_EQ(script.Count("/room/quit"), 0u);
    EXPECT_EQ(Config::Player1WonSet, 2);
}

// ---- Whole matches through the hosting phone's own server.

// One planned shot; none is a time-out (the local clock runs out, or the scripted phone lets the host's
// clock run out).
using Plan = std::map<int, std::optional<OneShotData>>;  // key: set * 10 + shot number within the set

class WifiMatchTest : public WifiGameTest {
protected:
    void TearDown() override {
        MyHttpServer::Instance().Stop();
        MyHttpServer::Reset();
        WifiGameTest::TearDown();
    }
    // The in-app host on loopback with its clock in the test's hands, the room made by both seats and both
    // ready, as the lobby and the room would leave it.
    void Serve() {
        MyHttpServer::SetRulesFactory([this] {
            WifiPvp::GameController::Options options;
            options.clock = [this] { return now.load(); };
            options.drawRounds = [](int) { return std::optional(RealPVPGameData::oneRoundStates); };
            options.drawTarget = [](int) { return std::optional(RealPVPGameData::targetData); };
            auto handler = std::make_unique<WifiPvp::ServerHandler>(options);
            rules = handler.get();
            return handler;
        });
        ASSERT_TRUE(MyHttpServer::Instance().Setup("127.0.0.1", 0));
        port = MyHttpServer::Instance().Port();
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(port);
        for (const char* route : {"/room/create", "/room/join"}) {
            const json player = {{"user_id", route}, {"user_name", "p"}, {"facebook_id", "null"},
                                 {"device_id", "d"}, {"bow", "101"}, {"arrow", "201"}, {"sight", "301"},
                                 {"head", "1"}, {"player_index", "1"}, {"total_coin", "100"}, {"bet", "0"},
                                 {"entry_id", "2"}};
            ASSERT_EQ(Post(route, player)["code"], "200");
        }
        for (int seat : {1, 2}) ASSERT_EQ(Post("/room/ready", {{"player_index", std::to_string(seat)}})["code"], "200");
        ASSERT_EQ(Post("/game/ready", {{"player_index", std::to_string(Script())}})["code"], "200");
    }
    // The match of seat `mine` on its way: served, loaded, the window entered.
    void Begin(int mine) {
        Room(mine);
        Serve();
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        bus = std::make_unique<BusRecorder>(kTurnMessages);
        Send(Msg::Msg_GameUIEnter);
    }
    json Post(const std::string& route, const json& body) {
        return host_wire::PostEncoded(port, route, body.dump()).Json();
    }
    static int Script() { return RealPVPGameData::other_index; }

    // The scripted phone: at each host position that is its own it uploads its planned shot, or lets the
    // host's clock run out for a planned time-out (the game's next poll then reports it).
    void ScriptStep(const Plan& plan) {
        const auto state = rules->Controller()->Read();
        if (state.players[0].isGameOver) return;
        const int position = state.currentRound * 10 + state.currentShoot;
        const int shooter = state.currentShoot % 2 == 1 ? 1 : 2;
        if (shooter != Script() || position == acted) return;
        const int own = (state.currentShoot + 1) / 2;
        const auto it = plan.find(state.currentRound * 10 + own);
        // A time-out: the clock is kept past its limit until a poll of the game has the host move on. A poll
        // answered on the server's thread since the read may have moved on already and started the game's
        // turn on the clock as it was: the step is then taken back, or that turn would begin spent (the
        // game's frames, which send its shots, run on this thread, so none can have been sent in between).
        if (it == plan.end() || !it->second) {
            now += WifiPvp::GameController::shootTimeout + 1;
            const auto after = rules->Controller()->Read();
            if (after.currentRound != state.currentRound || after.currentShoot != state.currentShoot)
                now -= WifiPvp::GameController::shootTimeout + 1;
            return;
        }
        acted = position;
        const OneShotData& shot = *it->second;
        const json body = {{"shootData", json::parse(shot.ToJson().dump())},
                           {"playerIndex", Script()},
                           {"round", state.currentRound},
                           {"shoot", state.currentShoot}};
        ASSERT_EQ(Post("/game/upload", body)["code"], "200");
    }

    // Plays until the match is over and its last turn has come back, the game's shots from `mine`.
    void PlayOut(const Plan& mine, const Plan& theirs) {
        ASSERT_TRUE(FrameDriver::SettleNetwork()) << "the game's \"/game/ready\" has started the host's clock";
        BusRecorder ready({Msg::Msg_Ready});
        size_t readyAtEnd = 0;
        bool over = false;
        const bool done = FrameDriver::PumpUntil(
            [&] {
                ScriptStep(theirs);
                AnswerWindow();
                if (!over && Config::pvpover) {
                    over = true;
                    readyAtEnd = ready.Count(Msg::Msg_Ready);
                }
                if (over && ready.Count(Msg::Msg_Ready) > readyAtEnd) return true;
                if (Config::IsMyTurn() && match->startCount && Config::counter < Config::limite - 0.5f) {
                    const auto it = mine.find(Config::round * 10 + Config::palyer1ShotIndex + 1);
                    if (it != mine.end() && it->second) Release(*it->second);
                }
                return false;
            },
            90000, 1.0f / 30);
        ASSERT_TRUE(done) << "the match reached its end at set " << Config::round;
        ASSERT_TRUE(FrameDriver::SettleNetwork());
    }

    void ExpectTheHostsResult() {
        const auto state = rules->Controller()->Read();
        const WifiPvp::Player& self = state.players[static_cast<size_t>(RealPVPGameData::my_index - 1)];
        const WifiPvp::Player& other = state.players[static_cast<size_t>(Script() - 1)];
        EXPECT_TRUE(self.isGameOver);
        EXPECT_EQ(Config::Player1Grades, self.score);
        EXPECT_EQ(Config::Player2Grades, other.score);
        EXPECT_EQ(Config::Player1WonSet, self.bigScore);
        EXPECT_EQ(Config::Player2WonSet, other.bigScore);
        EXPECT_EQ(Config::totalRounds, 4) << "the shoot-off was played";
    }

    std::atomic<int64_t> now{5000};
    WifiPvp::ServerHandler* rules = nullptr;
    int port = 0;
    int acted = 0;
};

TEST_F(WifiMatchTest, TheCreatorWinsAShootOffAfterATimeOutOnEachSide) {
    ASSERT_NO_FATAL_FAILURE(Begin(1));
    const Plan mine = {{11, Hit(10, 0.1f)}, {12, Hit(10, 0.1f)}, {21, std::nullopt}, {22, Hit(10)},
                       {31, Hit(9)},        {32, Hit(9)},        {41, Hit(10, 0.2f)}};
    const Plan theirs = {{11, Hit(9)}, {12, Hit(9)}, {21, Hit(9)}, {22, Hit(9)},
                         {31, Hit(9)}, {32, Hit(9)}, {41, std::nullopt}};
    PlayOut(mine, theirs);
    ExpectTheHostsResult();
    EXPECT_EQ(Config::Player1Grades[1][0], kTimedOut) << "the local time-out";
    EXPECT_EQ(Config::Player2Grades[3][0], (OneShotData{false, 0, -1, -1})) << "the host's time-out";
    EXPECT_EQ(Config::Player1WonSet, 3);
    EXPECT_EQ(Config::Player2WonSet, 2);
    EXPECT_EQ(Count(Msg::Msg_SetChange), 3u);
}

// The guest's match opens on the opponent's turn; an exact tie in the shoot-off is level on the host, and
// the host's set points stand on both phones.
TEST_F(WifiMatchTest, TheGuestPlaysToALevelShootOffAndKeepsTheHostsSetPoints) {
    ASSERT_NO_FATAL_FAILURE(Begin(2));
    const Plan mine = {{11, Hit(10)}, {12, Hit(10)},       {21, std::nullopt},     {22, Hit(10)},
                       {31, Hit(9)},  {32, Hit(9)},        {41, Hit(10, 0.25f)}};
    const Plan theirs = {{11, std::nullopt}, {12, Hit(9)}, {21, Hit(9)}, {22, Hit(9)},
                         {31, Hit(9)},       {32, Hit(9)}, {41, Hit(10, 0.25f)}};
    PlayOut(mine, theirs);
    ExpectTheHostsResult();
    EXPECT_EQ(Config::Player1Grades[1][0], kTimedOut);
    EXPECT_EQ(Config::Player2Grades[0][0], (OneShotData{false, 0, -1, -1}));
    EXPECT_EQ(Config::Player1WonSet, 3) << "level, as the host scores it";
    EXPECT_EQ(Config::Player2WonSet, 3);
}

}  // namespace

namespace {

// ---- Whole matches with the match window, the host's clock on the game's own time.

// What the other phone does with one of its shots.
struct Their {
    enum Kind { Shoots, OwnClock, HostClock } kind = Shoots;
    OneShotData shot{};
    float after = 2;  // seconds after its turn came up, for a shot or its own clock's void shot
};
Their Shoots(int ring, float distance = 0.3f, float after = 2) {
    return {Their::Shoots, Hit(ring, distance), after};
}
// Its own clock ran out: the void shot comes 22 s after its turn came up, once its phone has shown the shot
// before and its 15 s; or at once, while this phone still shows its own shot before.
const Their kOwnClock{Their::OwnClock, kTimedOut, 22};
const Their kOwnClockAtOnce{Their::OwnClock, kTimedOut, 0.5f};
// It never shoots: the host's clock ends the turn.
const Their kHostClock{Their::HostClock, {}, 0};
const OneShotData kVoided{false, 0, -1, -1};  // a shot the host's clock ended

struct MatchCase {
    const char* name;
    int mine;                                        // this phone's seat
    std::map<int, std::optional<OneShotData>> ours;  // set * 10 + own shot; none: this phone's clock runs out
    std::map<int, Their> theirs;
    int sets;    // sets played, the shoot-off counting as the fourth
    int winner;  // the winner's seat; 0: a level match
};

// The hosting phone's own server on loopback, its clock following the game's unscaled time; the other phone
// scripted. The match window plays its part (banners, cups, the end), so the whole turn cycle runs as on a
// phone, and the end asks the host for the settled result.
class WifiWholeMatchTest : public WifiMatchTest, public testing::WithParamInterface<MatchCase> {
protected:
    void SetUp() override {
        WifiMatchTest::SetUp();
        HttpNetWork::isLogin = true;
    }
    void Tick() { now = 5000 + static_cast<int64_t>(engine::Time::RealtimeSinceStartup()); }

    // The other phone at each position of its own: handed the game's shot by a poll (which starts its
    // clock on the host), "/game/ready" at a set it opens, then its planned shot when it is due.
    void Other(const std::map<int, Their>& plan) {
        const auto state = rules->Controller()->Read();
        if (state.players[0].isGameOver) return;
        const int position = state.currentRound * 10 + state.currentShoot;
        if (state.currentShoot % 2 == (Script() == 1 ? 0 : 1) || position == acted) return;
        const double t = engine::Time::RealtimeSinceStartup();
        if (position != seen) {
            seen = position;
            cameUp = t;
            if (position != 11) {
                const int round = state.currentShoot == 1 ? state.currentRound - 1 : state.currentRound;
                const int shoot = state.currentShoot == 1 ? 4 : state.currentShoot - 1;
                Post("/game/getPlayerData", {{"playerIndex", Script()}, {"round", round}, {"shoot", shoot}});
            }
            if (state.currentShoot == 1) Post("/game/ready", {{"player_index", std::to_string(Script())}});
        }
        const auto it = plan.find(state.currentRound * 10 + (state.currentShoot + 1) / 2);
        const Their their = it == plan.end() ? kHostClock : it->second;
        if (their.kind == Their::HostClock || t - cameUp < their.after) return;
        acted = position;
        Post("/game/upload", {{"shootData", json::parse(their.shot.ToJson().dump())},
                              {"playerIndex", Script()},
                              {"round", state.currentRound},
                              {"shoot", state.currentShoot}});
    }

    void PlayToTheResult(const MatchCase& c) {
        ASSERT_NO_FATAL_FAILURE(Begin2(c.mine));
        BusRecorder shown({Msg::Msg_ShowScoreAnim, Msg::Msg_ShowTurnAnim});
        // The match controller goes with its scene once the match is over, before the result shows.
        const engine::Handle<WifiGame> alive(match);
        const bool done = FrameDriver::PumpUntil(
            [&] {
                Tick();
                Other(c.theirs);
                if (Showing(UIWindowName::WifiOver)) return true;
                const WifiGame* game = alive.Get();
                if (game && Config::IsMyTurn() && game->startCount &&
                    Config::counter < Config::limite - 1) {
                    const auto it = c.ours.find(Config::round * 10 + Config::palyer1ShotIndex + 1);
                    if (it != c.ours.end() && it->second) Land(*it->second);
                }
                return false;
            },
            120000, 1.0f / 30);
        ASSERT_TRUE(done) << "no result window; the game stood at set " << Config::round << " shot "
                          << Config::turnCount + 1 << ", the host at "
                          << rules->Controller()->Read().currentRound << ":"
                          << rules->Controller()->Read().currentShoot;
        const size_t shots = 4 * static_cast<size_t>(std::min(c.sets, 3)) + (c.sets == 4 ? 2 : 0);
        EXPECT_EQ(shown.Count(Msg::Msg_ShowScoreAnim), shots) << "each shot shown once";
    }
    // The local archer's release of `shot` and its arrow's landing, which shows its score.
    void Land(const OneShotData& shot) {
        Config::SetCurrentGrade(shot);
        Config::CurGrade = shot.result;
        Send(Msg::Msg_Shoot);
        FrameDriver::RunFor(0.5f);
        Send(Msg::Msg_ScoreChange);
        Send(Msg::Msg_ShowScoreAnim);
    }
    // Served as WifiMatchTest::Begin, but the game opens its window after the opening flight as on a phone.
    void Begin2(int mine) {
        Room(mine);
        Serve();
        ASSERT_NE(EnterWifi(), nullptr);
        ASSERT_TRUE(Load());
        Send(Msg::Msg_LoadingUIExitOver);
    }

    int seen = 0;
    double cameUp = 0;
};

TEST_P(WifiWholeMatchTest, BothSidesPlayEveryTurnToTheResultAndNoShotIsLost) {
    const MatchCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayToTheResult(c));
    EXPECT_TRUE(log.Contains("收到的请求地址: /game/isFinished: index " + std::to_string(c.mine)))
        << "the result was asked of the host";
    const auto state = rules->Controller()->Read();
    const WifiPvp::Player& self = state.players[static_cast<size_t>(c.mine - 1)];
    const WifiPvp::Player& other = state.players[static_cast<size_t>(Script() - 1)];
    EXPECT_TRUE(state.uploaded);
    // A level match keeps the host's end mark in `winner` and names no loser, so nothing is settled.
    EXPECT_EQ(state.loser, c.winner == 0 ? 0 : 3 - c.winner);
    if (c.winner != 0) {
        EXPECT_EQ(state.winner, c.winner);
    }
    for (const auto& [key, shot] : c.ours) {
        SCOPED_TRACE(key);
        const auto& stored = self.score[static_cast<size_t>(key / 10 - 1)][static_cast<size_t>(key % 10 - 1)];
        if (key / 10 <= c.sets) {
            EXPECT_EQ(stored, shot ? *shot : kTimedOut) << "this phone's shot reached the host as shot";
        }
    }
    for (const auto& [key, their] : c.theirs) {
        SCOPED_TRACE(key);
        const auto& stored =
            other.score[static_cast<size_t>(key / 10 - 1)][static_cast<size_t>(key % 10 - 1)];
        if (key / 10 <= c.sets) {
            EXPECT_EQ(stored, their.kind == Their::HostClock ? kVoided : their.shot);
        }
    }
    EXPECT_EQ(Config::Player1Grades, self.score);
    EXPECT_EQ(Config::Player2Grades, other.score);
    EXPECT_EQ(Config::Player1WonSet, self.bigScore);
    EXPECT_EQ(Config::Player2WonSet, other.bigScore);
    EXPECT_EQ(log.Count("Roll to next round") > 0, true);
    EXPECT_FALSE(log.Contains("\"1004\"")) << "no shot out of step";
    // On a failure, the course of the match as both sides and the host logged it.
    if (HasFailure())
        for (const auto& line : log.Lines())
            for (const char* part : {"Roll to", "upload: index", "Get Data", "WifiGame:"})
                if (line.text.find(part) != std::string::npos) std::printf("%s\n", line.text.c_str());
}

const std::optional<OneShotData> kMine = std::nullopt;  // this phone's clock runs out

const MatchCase kMatches[] = {
    // The host's player after the guest's own time-out and after one the host's clock calls.
    {"HostAfterTheGuestsOwnTimeOut",
     1,
     {{11, Hit(10)}, {12, Hit(10)}, {21, Hit(10)}, {22, Hit(10)}},
     {{11, kOwnClockAtOnce}, {12, Shoots(5)}, {21, kOwnClock}, {22, Shoots(5)}},
     2, 1},
    {"HostAfterTheHostsClockEndsTheGuest",
     1,
     {{11, Hit(10)}, {12, Hit(10)}, {21, Hit(10)}, {22, Hit(10)}},
     {{11, kHostClock}, {12, Shoots(5)}, {21, kHostClock}, {22, Shoots(5)}},
     2, 1},
    // A guest that shoots at once: the host's end comes while this phone still shows the shot before.
    {"HostLosesToAQuickGuest",
     1,
     {{11, Hit(3)}, {12, Hit(3)}, {21, Hit(3)}, {22, Hit(3)}},
     {{11, Shoots(9, 0.3f, 0)}, {12, Shoots(9, 0.3f, 0)}, {21, Shoots(9, 0.3f, 0)}, {22, Shoots(9, 0.3f, 0)}},
     2, 2},
    {"GuestWinsInThreeSetsAfterTheHostsTimeOuts",
     2,
     {{11, Hit(9)}, {12, Hit(9)}, {21, Hit(2)}, {22, Hit(2)}, {31, Hit(9)}, {32, Hit(9)}},
     {{11, kHostClock}, {12, Shoots(8)}, {21, Shoots(9)}, {22, kOwnClock}, {31, Shoots(3)}, {32, Shoots(3)}},
     3, 2},
    {"ShootOffWonByTheHostAfterOwnTimeOuts",
     1,
     {{11, Hit(9)}, {12, kMine}, {21, Hit(9)}, {22, Hit(9)}, {31, Hit(5)}, {32, Hit(5)}, {41, Hit(10, 0.1f)}},
     {{11, Shoots(9)},
      {12, Shoots(0)},
      {21, Shoots(9)},
      {22, Shoots(9)},
      {31, Shoots(5)},
      {32, Shoots(5)},
      {41, Shoots(9, 0.4f)}},
     4, 1},
    {"ShootOffTheGuestWinsByTheHostsClock",
     2,
     {{11, Hit(9)}, {12, Hit(9)}, {21, Hit(9)}, {22, Hit(9)}, {31, Hit(5)}, {32, Hit(5)}, {41, Hit(8, 0.5f)}},
     {{11, Shoots(9)},
      {12, Shoots(9)},
      {21, Shoots(9)},
      {22, Shoots(9)},
      {31, Shoots(5)},
      {32, Shoots(5)},
      {41, kHostClock}},
     4, 2},
    // Both clocks run out in the shoot-off: a level match, no winner, nothing to settle.
    {"ALevelMatchAfterAShootOffOfTimeOuts",
     1,
     {{11, Hit(9)}, {12, Hit(9)}, {21, Hit(9)}, {22, Hit(9)}, {31, Hit(5)}, {32, Hit(5)}, {41, kMine}},
     {{11, Shoots(9)},
      {12, Shoots(9)},
      {21, Shoots(9)},
      {22, Shoots(9)},
      {31, Shoots(5)},
      {32, Shoots(5)},
      {41, kHostClock}},
     4, 0},
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Endings, WifiWholeMatchTest, testing::ValuesIn(kMatches),
                         [](const testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

}  // namespace
