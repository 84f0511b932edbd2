/*
 * Plays one linked challenge through the running game: login, fetching the record, the duel,
 * uploading the result, sharing it again and going back to the home screen. A fake server and a
 * fake native bridge hold the answers, which are set before the login opens. The test then steps
 * frame by frame, presses and releases the pointer on the player's turns, and afterwards compares
 * the requests sent with the set points and with the texts of the result window.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/scene3d/Camera.h"
#include "src/challenge/DataPvpGame.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/src/home/LoginFixture.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

namespace {

using game::UIWindowName;
using nlohmann::json;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Config = game::OneVsOneGameConfig;

// Another player's shared two-set match in arena 1, on a still target without wind.
json SharedRecord() {
    const json shot = {{"valid", true}, {"result", 6}, {"distance", 0.6}, {"angle", 30}};
    // nlohmann turns a brace list into an object when its elements are pairs that begin with a
    // string, and into an array otherwise. That is why `grades` and `status` become arrays here
    // while `target` becomes an object; keep the nesting when changing a value.
    return {{"opp_info",
             {{"user_name", "Robin"},
              {"country", "GB"},
              {"facebook_id", nullptr},
              {"head", 2},
              {"bow", 101},
              {"arrow", 201},
              {"sight", 301}}},
            {"grades", {{shot, shot}, {shot, shot}, {nullptr, nullptr}, {nullptr, nullptr}}},
            {"target", {{"name", "Target_Basic"}, {"speed", 0}}},
            {"status", {{{"distance", 10}, {"speed", 0}}, {{"distance", 12}, {"speed", 0}}}},
            {"enrty", {{"id", 1}, {"name", "Meadow"}}}};
}

// The game from the login window on, with the scene a match needs (its root, the main camera, the target
// layer and the shipped tables), opened by a link to challenge "c-9" of player "u9".
class ChallengeRoadTest : public login_test::LoginTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines below already use its `fakes` and `server`.
        LoginTest::SetUp();
        ASSERT_TRUE(hunting_test::ReadShippedTables());
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, 1);
        engine::Layers::SetLayerName(8, "Target");
        engine::GameObject* scene = engine::GameObject::Create("Scene");
        game::ManagerScene::CurScene = &scene->GetTransform();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        fakes->native.SetAnswer(game::native::kGetDeeplinkRaceData, "c-9");
        fakes->native.SetAnswer(game::native::kGetDeeplinkUserId, "u9");
        server.SetReply("login", Reply::Ok(LoginData()));
        server.SetReply("challenge/info", Reply::Ok(SharedRecord()));
        server.SetReply("upload/challenge/result", Reply::Json(R"({"code":"200","success":"true"})"));
        // The new id differs from the opened "c-9", so the share link can be seen to use the id
        // from this reply.
        server.SetReply("upload/challenge/info", Reply::Ok({{"challenge_id", "c-10"}}));
    }
    bool Playing() const {
        engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
        // A controller of another kind doesn't count: the object has to carry `DataPvpGame`.
        return controller && controller->GetComponent<game::DataPvpGame>();
    }
};

TEST_F(ChallengeRoadTest, ALinkedChallengeIsPlayedUploadedSharedAgainAndLeftForHome) {
    // With `AutoLog` set the test presses nothing to log in; it pumps until the duel's controller
    // stands.
    OpenLogin([](game::LoginWindow& login) { login.AutoLog = true; });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Playing(); }, 10000)) << "the login fetched the record";
    EXPECT_EQ(server.RequestsTo("challenge/info").at(0).Field("challenge_id"), "c-9");

    // The player draws at the middle of the screen on each of his turns and lets go on the sight.
    testing_support::BusRecorder aim({game::MessageDefine::Msg_AimPos});
    const engine::Vector2 at{540, 900};
    int released = 0;
    // 60 * 60 * 4 is 14400 frames, four minutes at 60 frames a second. The bound makes a match
    // that hangs fail the test instead of blocking it.
    for (int frame = 0; frame < 60 * 60 * 4 && !Showing(UIWindowName::ChallengeOver); ++frame) {
        // Controller and archer are looked up again in each frame, because the scene can go away
        // between two steps and a kept pointer would dangle.
        auto* match = game::ManagerScene::CurSceneController.Get();
        auto* game = match ? match->GetComponent<game::DataPvpGame>() : nullptr;
        game::SingleHeroContrl* archer = game ? game->staging.contrl1.Get() : nullptr;
        // All conditions are needed for a press to count as a draw: the archer takes input, it is
        // the player's turn and the clock runs. The limit of 14 keeps a draw from starting just
        // before the clock runs out.
        if (archer && archer->canOp && Config::turn == 1 && game->startCount && Config::counter < 14) {
            // The count is taken before the press, so the wait ends on an aim message of this draw
            // and not on one from an earlier turn.
            const size_t drawn = aim.Count();
            engine::Input::PointerDown(at);
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return aim.Count() > drawn; }, 300));
            FrameDriver::Step(20);
            engine::Input::PointerUp(at);
            ++released;
        }
        if (Config::pvpover) {
            // The upload's answer comes in real time.
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::ChallengeOver); }, 10000));
            break;
        }
        FrameDriver::Step();
    }
    ASSERT_TRUE(Showing(UIWindowName::ChallengeOver)) << "released " << released;
    // The record holds two played sets and the player has two arrows in each, so 2 * 2 = 4; a
    // time-out or a third set would change the number.
    EXPECT_EQ(released, 4) << "one release on each of the player's turns of two sets";
    const auto results = server.RequestsTo("upload/challenge/result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Field("challenge_id"), "c-9");
    // The player's set points come first, then the sharer's, in the same form as "1:2".
    const std::string score =
        std::to_string(Config::Player1WonSet) + ":" + std::to_string(Config::Player2WonSet);
    EXPECT_EQ(results[0].json.at("data").at("score"), score);
    EXPECT_FALSE(Playing()) << "the scene has gone";

    ASSERT_TRUE(RunUntilEntered(UIWindowName::ChallengeOver));
    engine::GameObject* over = Root(UIWindowName::ChallengeOver);
    EXPECT_EQ(UiDriver::ReadText(over, "scoreBg/selfScore"), std::to_string(Config::Player1WonSet));
    EXPECT_EQ(UiDriver::ReadText(over, "scoreBg/oppScore"), std::to_string(Config::Player2WonSet));
    EXPECT_EQ(UiDriver::ReadText(over, "oppBg/oppInfo/myName"), "Robin");
    ASSERT_TRUE(UiDriver::Click(over, "back/shareBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !fakes->native.CallsTo(game::native::kShare).empty(); }));
    // The link names the new challenge and the user u41, not "c-9" and "u9" of the link that
    // opened the match.
    EXPECT_NE(fakes->native.CallsTo(game::native::kShare)[0].args.at(0).find("&race_id=c-10&user_id=u41"),
              std::string::npos);
    // The second set's distance of 12 comes from the fetched record, so the match shared onward
    // keeps the conditions it was played under.
    const json shared = server.RequestsTo("upload/challenge/info").at(0).json.at("data");
    EXPECT_EQ(shared.at("status").at(1).at("distance"), 12);

    ASSERT_TRUE(UiDriver::Click(over, "back/backBtn"));
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Home)) << "back through the loading screen to the home screen";
    // The record is static state that the scene doesn't own, so it has to be dropped when the
    // challenge is left.
    EXPECT_FALSE(Config::oppRecordData);
}

}  // namespace
