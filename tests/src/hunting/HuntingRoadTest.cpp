/*
 * Plays one hunting match end to end, from the home window through matching, play and settlement
 * to the result window and home again, with a fake server answering the requests. The fixture
 * first fixes what would otherwise vary: the wallet, the target animal, the spawn layout and the
 * server's replies. The single test then drives the game with bus messages, pointer input and
 * button clicks, and waits after each step until the state it needs is reached. Bus recorders
 * capture what was announced along the way, while the scores and lists in HuntingGameConfig serve
 * as the reference for the settlement request. The steps depend on each other, so a failed wait
 * ends the test there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/player/UserData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/hunting/HuntingGame.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using game::HuntingGameConfig;
using game::UIWindowName;
using nlohmann::json;
using testing_support::BusRecorder;
using Reply = testing_support::FakeGameServer::Reply;
using testing_support::FrameDriver;
using testing_support::UiDriver;

constexpr int kAnimal = 3;  // the table's row, made still and killed by one hit
// Used twice: the match reply sends it as the match's time, and the test subtracts the time
// already played from it to learn how long to keep running.
constexpr float kMatchSeconds = 14;

// The game on the home screen of a logged-in player with 1,000 coins, one open hunting arena (id 1, fee 100,
// layout 1) listed and the server answering the match, its codes and its settlement. The layout puts one
// still animal straight ahead of the player's stand at eye height and brings a new one into the AI's view
// when it falls.
class HuntingRoadTest : public testing_support::ServerTest {
protected:
    // Runs the base set-up first, because the replies below are set on its server. A failed ASSERT
    // here makes gtest skip the test body, so the test can rely on the tables and windows being in
    // place.
    void SetUp() override {
        ServerTest::SetUp();
        game::UIRoot::Create();
        ASSERT_TRUE(ui().PathTableValid());
        ASSERT_TRUE(hunting_test::ReadShippedTables());
        engine::GameObject* scene = engine::GameObject::Create("Scene");
        game::ManagerScene::CurScene = &scene->GetTransform();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        game::UserData& user = game::UserData::GetInstance();
        user.user_id = "u42";
        user.Sex = "1";
        user.HomeAutoJump2Bonus = false;
        // The starting balance has to agree with the replies below: 1000 less the fee of 100 gives
        // the 900 that the match and decrement replies carry.
        user.SetCoin(1000, true);
        game::HttpNetWork::isLogin = true;

        auto& data = game::GameData::GetInstance();
        ASSERT_TRUE(data.HuntingAnimalDic.count(kAnimal));
        // A reference into the shared table, so the three writes below change the row the game
        // itself reads. The count check before it keeps at() from throwing when the row is absent.
        game::HuntingAnimalConfig& row = data.HuntingAnimalDic.at(kAnimal);
        row.hp = 1;
        row.normalSpeed = 0;
        row.attackIs = 0;
        // The minimum and maximum are both 1, so the second animal can arrive only once the first
        // has fallen. That makes the player's kill a precondition for the AI's shot later in the
        // test.
        game::HuntingScene layout = hunting_test::SpawnLayout(1, 1, 1, {kAnimal});
        const engine::Vector3 own = HuntingGameConfig::readyPos1;
        const engine::Vector3 ai = HuntingGameConfig::readyPos2;
        // The same x as the player's stand and 14 further along z, so a shot needs no sideways
        // aim. Point takes only x and z; SetPoint then repeats them to set the height to 1.
        game::HuntingPoint ahead = hunting_test::Point(own.x, own.z + 14, {kAnimal});
        ahead.SetPoint(own.x, 1, own.z + 14);
        layout.startPoints = {ahead};
        // Built on the AI's stand instead of the player's, 25 ahead of it, so the replacement
        // animal is lined up with the AI.
        game::HuntingPoint later = hunting_test::Point(ai.x, ai.z + 25, {kAnimal});
        later.SetPoint(ai.x, 1, ai.z + 25);
        layout.birthPoints = {later};
        // Stored under key 1, the same number the arena entry gives as its useEditorLevel. Change
        // one and the other has to follow, or the prepared layout is no longer the arena's.
        data.HuntingSceneDic[1] = layout;

        game::EntryData entry;
        entry.id = 1;
        entry.fee = 100;
        entry.is_unlock = true;
        entry.useEditorLevel = "1";
        game::DataCache::Instance().huntingEntryData =
            game::EntryCondom("200", "true", std::vector<game::EntryData>{entry});

        server.SetReply("verificationCode", Reply::Ok({{"code", "vc-1"}}));
        server.SetReply("hunting/match", Reply::Ok({{"opp_info",
                                                     {{"name", "Robin"},
                                                      {"country", "GB"},
                                                      {"icon_url", ""},
                                                      {"head_id", 3},
                                                      {"equip_bow", 10101},
                                                      {"equip_arrow", 20101},
                                                      {"equip_sight", 30101}}},
                                                    {"time", kMatchSeconds},
                                                    {"wind_change_rate", 30},
                                                    {"wind_speed", {0, 0}},
                                                    {"aiShootTime", "5,6"},
                                                    {"current_coin", 900},
                                                    {"current_cash", 0},
                                                    {"winRate", 100},
                                                    {"angle", 120}}));
        server.SetReply("cash/decrement", Reply::Ok({{"current_coin", 900}, {"current_cash", 0}}));
        server.SetReply("hunting/settle", Reply::Ok({{"current_coin", 1100},
                                                     {"current_cash", 0},
                                                     {"box_count", 0},
                                                     {"video_coin", 0},
                                                     {"popup", false},
                                                     {"special_time", 0}}));
    }

    static game::UIManager& ui() { return *game::UIManager::Instance(); }
    // True only when the window exists, is showing and has reached DidEnter. Showing alone is not
    // enough for steps that need the window to have finished entering. A window not yet created
    // gives false, so this can be polled from the start.
    static bool Entered(UIWindowName name) {
        game::BaseWindow* window = ui().GetWindow(name);
        return window && ui().IsWindowInShowing(name) && window->CurState() == game::UIWindowState::DidEnter;
    }
    // Gives null both when there is no scene controller and when the current one carries no
    // HuntingGame. The test uses that twice: to wait for the match to appear, and to check that it
    // has gone after the result.
    static game::HuntingGame* Match() {
        engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
        return controller ? controller->GetComponent<game::HuntingGame>() : nullptr;
    }
    static void Send(const char* name, const game::funmsg::Payload& data = {}) {
        game::UnsafeMsgCenter::Instance().RunListener(name, data);
    }

    // A member filled in by the test once the match exists. It is created before the HUD opens, so
    // the later exact comparison covers the scores announced from the start of play.
    std::unique_ptr<BusRecorder> points;  // the kills' points, as the HUD hears them
};

TEST_F(HuntingRoadTest, AHuntingArenaIsPlayedFromItsCellToTheResultAndBackHome) {
    ui().Show(UIWindowName::Home, true, [](game::BaseWindow* window) {
        dynamic_cast<game::HomeWindow*>(window)->page = game::HomePageEnum::Match;
    });
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Home); }, 120));
    Send(MessageDefine::Msg_GotoHuntingChoose);
    FrameDriver::Step(2);
    Send(MessageDefine::Msg_ClickEntryCell, 1);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return ui().IsWindowInShowing(UIWindowName::Match); }, 60));

    // Matching, the loading screen and the opening sweep, in real time for the server's answers.
    BusRecorder flow({MessageDefine::Msg_WindAnimOver, MessageDefine::Msg_HuntingGameOver});
    // The flow recorder is already listening here, so messages sent during loading and the opening
    // sweep are not missed.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Match() != nullptr; }, 20000)) << "the match was made";
    EXPECT_EQ(server.RequestsTo("hunting/match").at(0).Field("match_id"), "1");
    points = std::make_unique<BusRecorder>(
        std::vector<std::string>{MessageDefine::Msg_HuntingAddMyScore, MessageDefine::Msg_HuntingAddAIScore});
    ASSERT_TRUE(
        FrameDriver::PumpUntil([] { return ui().IsWindowInShowing(UIWindowName::HuntingGame); }, 20000))
        << "loaded, swept and the HUD opened";
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Match()->startGame; }, 120))
        << "the HUD's first wind ended";
    EXPECT_TRUE(flow.Saw(MessageDefine::Msg_WindAnimOver));
    // Game time at which play began, taken as the zero point of the match clock for the time-out
    // calculation below.
    const double start = engine::Time::GameTime();

    // The player draws at the animal ahead and lets go on the sight.
    BusRecorder shots(
        {MessageDefine::Msg_HuntingIsPlayerOrAI, MessageDefine::Msg_Shoot, MessageDefine::Msg_AimPos});
    const engine::Vector2 finger{540, 900};
    FrameDriver::Step(3);  // the archer, switched on with the start, takes touches from its first update
    engine::Input::PointerDown(finger);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return shots.Saw(MessageDefine::Msg_AimPos); }, 300));
    // The finger stays where it went down, so the aim is not dragged off the animal straight
    // ahead. The extra frames hold the draw a little after the first aim message, and the release
    // then looses the arrow.
    FrameDriver::Step(10);
    engine::Input::PointerUp(finger);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !HuntingGameConfig::scoreList.empty(); }, 300))
        << "the arrow struck the animal";
    EXPECT_GT(HuntingGameConfig::scoreList.at(0), 0) << "and killed it";
    // Compares the whole list, so a score announced twice, or one that differs from the recorded
    // score, fails as well.
    ASSERT_EQ(points->Values<int>(MessageDefine::Msg_HuntingAddMyScore),
              std::vector<int>{HuntingGameConfig::scoreList.at(0)})
        << "the kill scores for the player";

    // The AI hunter shoots at the animal that came in its view.
    auto aiShot = [&] {
        // The recorder also holds the player's own shot, so a Shoot message alone proves nothing.
        // It counts as the AI's only when the message directly before it is the shooter
        // announcement with value 2. Writing i + 1 < size keeps the unsigned bound from wrapping
        // when the list is empty.
        const auto& m = shots.Messages();
        for (size_t i = 0; i + 1 < m.size(); ++i)
            if (m[i].Entry() == "Msg_HuntingIsPlayerOrAI:2" && m[i + 1].name == MessageDefine::Msg_Shoot)
                return true;
        return false;
    };
    ASSERT_TRUE(FrameDriver::RunUntil(aiShot, 60 * 10)) << "the AI shot";

    // The clock runs out.
    const float left = kMatchSeconds - static_cast<float>(engine::Time::GameTime() - start);
    // Waiting for the shots has used up part of the clock. If 9 seconds have passed since the
    // start, 5 of the 14 are left to run; if 14 or more have passed, nothing is run here and only
    // the short wait below remains.
    if (left > 0) FrameDriver::RunFor(left);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return flow.Saw(MessageDefine::Msg_HuntingGameOver); }, 60))
        << "the HUD ended the match at time-out";
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::FinalRes); }, 10000));
    EXPECT_EQ(Match(), nullptr) << "the match is gone";

    const auto settles = server.RequestsTo("hunting/settle");
    // Exactly one settlement may be sent per match. The check also guards the settles[0] accesses
    // that follow.
    ASSERT_EQ(settles.size(), 1u);
    EXPECT_EQ(settles[0].Field("match_id"), "1");
    // The scores live in HuntingGameConfig, not in the controller, so they can still be read now
    // that the match object is gone.
    EXPECT_EQ(settles[0].Field("my_score"), std::to_string(HuntingGameConfig::player1Score));
    EXPECT_EQ(settles[0].Field("ai_score"), std::to_string(HuntingGameConfig::player2Score));
    EXPECT_GT(HuntingGameConfig::player1Score, 0);
    EXPECT_EQ(settles[0].json.at("score_list"), json(HuntingGameConfig::scoreList));
    ASSERT_EQ(settles[0].json.at("distance_list").size(), 1u);
    EXPECT_NEAR(settles[0].json.at("distance_list")[0].get<double>(), HuntingGameConfig::distanceList.at(0),
                1e-3);
    // Misses are shots minus hits: a shootIndex of 1 with one entry in scoreList must be sent as
    // "0". The cast keeps the subtraction signed.
    EXPECT_EQ(settles[0].Field("miss_times"),
              std::to_string(HuntingGameConfig::shootIndex -
                             static_cast<int>(HuntingGameConfig::scoreList.size())));

    engine::GameObject* result = ui().GetWindow(UIWindowName::FinalRes)->GetGameObject();
    // The result window holds a panel for each of two modes, so both are checked: hunting shown
    // and the other hidden.
    EXPECT_TRUE(result->FindChild("huntingGO")->ActiveSelf()) << "the hunting result";
    EXPECT_FALSE(result->FindChild("pvpGO")->ActiveSelf());
    ASSERT_TRUE(UiDriver::Click(result, "backButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::Home); }, 10000)) << "back home";
}

}  // namespace
