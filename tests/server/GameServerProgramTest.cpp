// The game_server program as the game meets it: started as a process, reached through the game's own
// request road, killed, restarted.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "src/career/GuideGame.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/net/PurchaseNetData.h"
#include "src/net/SingleFinishNetData.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/startup/StartScene.h"
#include "tests/server/GameRoad.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/UiDriver.h"

namespace server_test {
namespace {

using game::HttpNetWork;
using game::NetCallback;
using nlohmann::json;
using testing_support::FrameDriver;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GameServerProgramTest : public GameRoadTest {
protected:
    std::string LevelText() {
        return DataOf(Send([](HttpNetWork& net, NetCallback done) { net.GetLevelInfo(0, std::move(done)); }))
            .get<std::string>();
    }
};

// The whole login as the game performs it, twice: the start scene's login window logs in at once on a
// relogin, the player record takes the reply, and the sync service fetches everything the login asks for.
class LoginFlowTest : public GameServerProgramTest {
protected:
    void SetUp() override {
        GameServerProgramTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        game::StartScene::Register();
        game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
        // The device accepted the user agreement before, so a relogin's checks go on to the login.
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::FirstInstall, 0);
        engine::World::Instance().LoadScene(game::StartScene::kName);
        FrameDriver::Step(2);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        GameServerProgramTest::TearDown();
    }

    // A relogin through the login window; true once the player is logged in and the career progress is
    // the server's.
    bool Relogin() {
        game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_ReLogin);
        const bool done = FrameDriver::PumpUntil(
            [] { return HttpNetWork::isLogin && game::GameData::GetInstance().LevelSync; }, 10000);
        if (!done) {
            for (const engine::LogLine& line : log.Lines())
                if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
        }
        return done;
    }
};

TEST_F(LoginFlowTest, AGuestFinishesLevelOneAndTheNextLoginBringsItsStars) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--memory"}, error)) << error;
    PointAt(server.BaseAddress());

    ASSERT_TRUE(Relogin()) << server.Output();
    game::UserData& user = game::UserData::GetInstance();
    const std::string guest = user.user_id;
    EXPECT_FALSE(guest.empty());
    EXPECT_EQ(game::GameData::GetInstance().ConvertLevelsToString(), "1!1,0") << "a new player's progress";

    game::SingleFinishNetData level;
    level.passedLevel = 1;
    level.passedStar = 3;
    level.mission = {1, 2, 3};
    HttpNetWork::GetInstance()->SendSingleFinishRes(level);
    // The upload has no callback: the server has it once its progress shows it.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return LevelText() == "2!1,3;2,0"; }, 10000)) << server.Output();

    // Forget the progress on the phone, so only the server can bring it back.
    game::GameData::GetInstance().ConvertStringToLevels("1!1,0");
    game::GameData::GetInstance().WriteLevel2Local();
    ASSERT_TRUE(Relogin()) << server.Output();
    EXPECT_EQ(user.user_id, guest) << "the same device is the same player";
    game::GameData& data = game::GameData::GetInstance();
    EXPECT_EQ(data.ConvertLevelsToString(), "2!1,3;2,0");
    ASSERT_TRUE(data.IsLevelUnlock(2));
    ASSERT_NE(data.GetLevelData(1), nullptr);
    EXPECT_EQ(data.GetLevelData(1)->Star, 3);
    const json stars =
        DataOf(Send([](HttpNetWork& net, NetCallback done) { net.GetStarInfo(0, std::move(done)); }));
    EXPECT_EQ(stars.at("star"), 3);
    // Every fetch the two logins started was answered in a shape the game reads.
    for (const char* fault : {"Reseponse_Error", "Json_Error", "TimeOut_Error", "cached data is kept",
                              "does not read", "!!!!!!!!!!!!!!!!!!!!!!!!!!http"}) {
        EXPECT_FALSE(log.Contains(fault)) << fault;
    }
    EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output();
}

// A launch against the server program, its login window running its checks for real: with the agreement
// accepted before and the tutorial done, no touch at all leads through a silent guest login to the home
// screen on its Match page; a fresh install, once the agreement is accepted, logs in the same way and heads
// for the tutorial behind the loading screen.
TEST_F(GameServerProgramTest, ALaunchLogsInSilentlyAsAGuestAndEntersTheGame) {
    struct Case {
        const char* name;
        bool fresh;
        const char* entered;  // the log line of the entry; none: the tutorial's controller runs
    };
    for (const Case& c : {Case{"returning", false, "Home: enters on the page Match"},
                          Case{"fresh install", true, nullptr}}) {
        SCOPED_TRACE(c.name);
        ServerProcess server;
        std::string error;
        ASSERT_TRUE(server.Start({"--memory"}, error)) << error;
        PointAt(server.BaseAddress());
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::FirstInstall, c.fresh ? 1 : 0);
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, c.fresh ? 0 : 1);
        game::LoginWindow::firstLogin = true;
        log.Clear();
        game::StartScene::Register();
        engine::World::Instance().LoadScene(game::StartScene::kName);
        const auto entered = [](game::UIWindowName name) {
            game::UIManager* ui = game::UIManager::Instance();
            game::BaseWindow* window = ui ? ui->GetWindow(name) : nullptr;
            return window && ui->IsWindowInShowing(name) &&
                   window->CurState() == game::UIWindowState::DidEnter;
        };
        if (c.fresh) {
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return entered(game::UIWindowName::License); }, 20000))
                << server.Output();
            EXPECT_FALSE(HttpNetWork::isLogin) << "nothing before the agreement";
            ASSERT_TRUE(testing_support::UiDriver::Click(
                game::UIManager::Instance()->GetWindow(game::UIWindowName::License)->GetGameObject(),
                "Panel/BtnAccept"));
        }
        const auto inTutorial = [] {
            engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
            return controller && controller->GetComponent<game::GuideGame>() != nullptr;
        };
        const bool reached =
            FrameDriver::PumpUntil([&] { return c.entered ? log.Contains(c.entered) : inTutorial(); }, 20000);
        // The home window holds its enter for a second after the enter step.
        const bool home = reached && c.entered
                              ? FrameDriver::PumpUntil([&] { return entered(game::UIWindowName::Home); }, 5000)
                              : entered(game::UIWindowName::Home);
        engine::World::Instance().Reset();
        ASSERT_TRUE(reached) << server.Output();
        EXPECT_EQ(home, !c.fresh);
        EXPECT_TRUE(HttpNetWork::isLogin);
        EXPECT_FALSE(game::UserData::GetInstance().user_id.empty());
        EXPECT_TRUE(log.Contains("Login: logged in as LoginCustom"));
        EXPECT_EQ(server.Stop(SIGTERM), 0) << server.Output();
    }
}

// The game program as `./x run --headless` starts it: on a fresh data folder no one can tap the agreement, so
// the run accepts it, logs in as a guest and heads for the tutorial; the next run on that folder is not
// asked again, and waits for no agreement to tap (a click left waiting looks its button up every frame).
TEST_F(GameServerProgramTest, AHeadlessRunOfTheProgramLogsInAndReachesTheTutorial) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--memory"}, error)) << error;
    const std::string folder = dataDir + "-program";
    std::filesystem::remove_all(folder);
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh folder" : "second run");
        testing_support::ChildProcess game;
        ASSERT_TRUE(game.Start(GAME_APP_PROGRAM, {"--headless", "--seconds", "60", "--data-dir", folder}, error,
                               {std::string(game::DesktopNativeLayer::kServerBaseAddressEnv) + "=" +
                                server.BaseAddress()}))
            << error;
        EXPECT_TRUE(game.WaitFor("UI: PushWindow : Guide", 30000)) << game.Output();
        EXPECT_EQ(game.Stop(SIGTERM), 0);
        const std::string output = game.Output();
        EXPECT_NE(output.find("Login: logged in as LoginCustom"), std::string::npos) << output;
        EXPECT_EQ(output.find("Scenario: press LicenseWindow/Panel/BtnAccept done") != std::string::npos, fresh)
            << output;
        const bool accepted = output.find("the first-run agreement is accepted on the player's behalf") !=
                              std::string::npos;
        EXPECT_EQ(accepted, fresh) << output;
        EXPECT_NE(output.find("Engine stopped after"), std::string::npos) << "a terminated run ends cleanly";
    }
    std::filesystem::remove_all(folder);
}

TEST_F(GameServerProgramTest, AnAcceptedChangeSurvivesAKilledServer) {
    const std::string database = dataDir + "/players.sqlite3";
    ServerProcess first;
    std::string error;
    ASSERT_TRUE(first.Start({"--db", database}, error)) << error;
    PointAt(first.BaseAddress());
    const json login = LogIn();
    EXPECT_EQ(login.at("sex"), "1");
    const game::NetResponse changed =
        Send([](HttpNetWork& net, NetCallback done) { net.UploadSex("0", std::move(done)); });
    EXPECT_EQ(CodeOf(changed), "200") << changed.Data;
    EXPECT_EQ(first.Stop(SIGKILL), 128 + SIGKILL);

    ServerProcess second;
    ASSERT_TRUE(second.Start({"--db", database}, error)) << error;
    PointAt(second.BaseAddress());
    const json again = LogIn();
    EXPECT_EQ(again.at("user_id"), login.at("user_id"));
    EXPECT_EQ(again.at("sex"), "0");
    EXPECT_FALSE(again.at("new_user").get<bool>());
    EXPECT_EQ(second.Stop(SIGTERM), 0);
}

// The desktop store stand-in's simulated purchase, credited end to end by a server started to take them.
TEST_F(GameServerProgramTest, ASimulatedPurchaseIsCreditedOnceWhenTheServerTakesThem) {
    ServerProcess server;
    std::string error;
    ASSERT_TRUE(server.Start({"--memory", "--accept-test-purchases"}, error)) << error;
    PointAt(server.BaseAddress());
    const json login = LogIn();

    // The purchase ends on the game's bridge, which keeps the order and the receipt for the server request.
    const std::string sku = "varnholt.verararo.free.game.android.cash.60";
    ASSERT_NE(game::SDKManager::GetInstance(), nullptr);
    engine::Settings::Instance().SetString(game::DesktopNativeLayer::kStoreSimulationKey, "success");
    game::DesktopNativeLayer store;
    store.CallStatic(game::native::kPay, {sku, "1"});
    FrameDriver::Step(1);
    const game::PurchaseNetData purchase{game::PurchaseDataCache::curPayOder, sku};
    const std::string receipt = game::PurchaseDataCache::curPayJson;
    ASSERT_FALSE(receipt.empty());

    auto buy = [&] {
        return Send([&](HttpNetWork& net, NetCallback done) {
            net.BuyCashNormal(receipt, "", "", purchase, std::move(done));
        });
    };
    const json bought = DataOf(buy());
    EXPECT_EQ(bought.at("current_cash"), login.at("cash").get<int64_t>() + 2 * 60) << "the first buy doubles";
    EXPECT_EQ(CodeOf(buy()), "13") << "the same order again";
    EXPECT_EQ(server.Stop(SIGTERM), 0);
}

TEST_F(GameServerProgramTest, ADatabaseItCannotUseIsRefusedAndLeftAsItWas) {
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } table[] = {
        {"not SQLite", "players, one per line\n" + std::string(4096, 'x'),
         "is not a readable SQLite database"},
        {"damaged header", "SQLite format 3" + std::string(1, '\0') + std::string(4080, '\x7f'),
         "is not a readable SQLite database"},
    };
    for (const auto& row : table) {
        const std::string path = dataDir + "/" + row.name + ".sqlite3";
        std::ofstream(path, std::ios::binary) << row.bytes;
        ServerProcess server;
        std::string error;
        EXPECT_FALSE(server.Start({"--db", path}, error)) << row.name;
        EXPECT_NE(error.find(row.reason), std::string::npos) << row.name << ": " << error;
        EXPECT_NE(error.find("left as it is"), std::string::npos) << error;
        EXPECT_EQ(server.Stop(SIGTERM), 1) << row.name;
        EXPECT_EQ(ReadBytes(path), row.bytes) << row.name << ": the file was written";
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << row.name;
    }
}

}  // namespace
}  // namespace server_test
