/*
 * Drives the server picker window end to end through real UI frames: opening it, choosing a
 * server, flipping developer switches and handing over to the next window. The fixture points the
 * resource root at a private copy, so a test can rewrite or delete the server table before opening
 * the picker. Clicks go through the window's own controls, and results are read back from the
 * picker's lists and from static state such as the chosen address. That static state and the
 * cached window outlive a single opening, so tests that open the picker twice close everything in
 * between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/home/login/LoginWindow.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/UiDriver.h"

namespace {

using game::SelectServiceWindow;
using game::UIWindowName;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Expected entries in dropdown order on Android. Tests index into it, so the order matters: 0 is
// the developer server and 2 is the game host that the picking test selects.
const std::vector<std::string> kAndroidList = {
    "http://127.0.0.1:8080/", "http://test.archery-server.example/Varnholt/",
    "http://game.archery-server.example/Varnholt/", "http://test2.archery-server.example/Varnholt/"};

// A fresh game whose UI root serves the project's window templates from a copy of resources/, so a test may
// change the server configuration; the copy's UIPath table lists the picker.
class SelectServiceWindowTest : public testing_support::GameTest {
protected:
    // The base setup runs first because the copy's path is built from dataDir, and the original
    // root is saved before SetRoot replaces it. UIRoot::Create comes last so that the UI starts
    // with the copied templates, the Android platform and debug mode already in place.
    void SetUp() override {
        GameTest::SetUp();
        originalRoot_ = engine::Resources::Root();
        copyRoot_ = dataDir + "-resources";
        // A copy left behind by an interrupted run has to go first: a recursive copy without an
        // overwrite option reports an error when a target file already exists.
        std::filesystem::remove_all(copyRoot_);
        std::filesystem::copy(originalRoot_, copyRoot_, std::filesystem::copy_options::recursive);
        nlohmann::json table = nlohmann::json::parse(std::ifstream(copyRoot_ + "/UIPath.json"));
        bool listed = false;
        // The row is added when no existing row names the picker, so a table that already lists it
        // is left as it was copied, without a duplicate.
        for (const auto& row : table["infoList"])
            listed = listed || row["windowNameString"] == "SelectService";
        if (!listed) {
            table["infoList"].push_back(
                {{"windowNameString", "SelectService"}, {"path", "prefab/ui/SelectService"}});
            // The temporary stream closes at the end of this statement, so the table is fully on
            // disk before the resource root is switched to the copy.
            std::ofstream(copyRoot_ + "/UIPath.json") << table.dump();
        }
        engine::Resources::SetRoot(copyRoot_);
        engine::Resources::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        game::ProjectConst::IsDebug = true;
        // The login window this hands over to stays put: a silent login would open the lobby's windows
        // behind the next case.
        game::LoginWindow::firstLogin = false;
        game::UIRoot::Create();
    }

    // The original root is put back before the copy is deleted, so resources do not point at a
    // removed folder.
    void TearDown() override {
        engine::Resources::SetRoot(originalRoot_);
        engine::Resources::Reset();
        game::ProjectConst::IsDebug = false;
        GameTest::TearDown();
        std::filesystem::remove_all(copyRoot_);
    }

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    // Yields null while the window does not exist, which is why the waiting predicates test it
    // before asking for its state.
    SelectServiceWindow* Picker() {
        return dynamic_cast<SelectServiceWindow*>(ui().GetWindow(UIWindowName::SelectService));
    }
    // Dereferences the picker without a check, so call it after an opening has been confirmed.
    engine::GameObject* Root() { return Picker()->GetGameObject(); }

    // Opens the picker and waits until it takes input.
    SelectServiceWindow* Open() {
        log.Clear();  // only the picker's own opening is checked, not the windows a previous case opened
        ui().Show(UIWindowName::SelectService);
        // A timeout here records a failure but does not stop the test, so the returned pointer can
        // still be null and callers assert on it.
        EXPECT_TRUE(FrameDriver::RunUntil(
            [this] { return Picker() && Picker()->CurState() == game::UIWindowState::DidEnter; }));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "UI: ")) << "the template has every part";
        return Picker();
    }

    // The login window asks the (absent) server for its notice at once; the offline tip that answer opens may
    // still be loading when the windows close, so close again once nothing is loading, before the next case.
    void CloseEverything() {
        ui().CloseAllWindow(false, true);
        // Both conditions are needed: a window may be loading, or still waiting in the queue with
        // nothing loading yet.
        EXPECT_TRUE(FrameDriver::RunUntil([this] { return !ui().IsLoading() && ui().QueuedCount() == 0; }));
        ui().CloseAllWindow(false, true);
        Step(2);
    }

    // Replaces the whole server table instead of merging into it, so keys left out of content are
    // missing afterwards. Call it before opening the picker, whose list is built from the table on
    // opening.
    void WriteServers(const nlohmann::json& content) {
        std::ofstream(copyRoot_ + "/" + SelectServiceWindow::kServersConfig + ".json") << content.dump();
        engine::Resources::Reset();
    }

    std::string originalRoot_;
    std::string copyRoot_;
};

// The platform decides the scheme of the named servers: http on Android, https on iPhone. The
// developer server keeps http on both, and the order of entries does not change.
TEST_F(SelectServiceWindowTest, ListsTheDeveloperServerThenTheNamedOnes) {
    SelectServiceWindow* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Ips(), kAndroidList);
    auto* drop = UiDriver::Find(Root(), "btnDrop")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(drop->Options(), kAndroidList);
    EXPECT_EQ(drop->Value(), 0);
    EXPECT_EQ(UiDriver::ReadText(Root(), "btnDrop/Label"), kAndroidList[0]);

    CloseEverything();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Ips(), (std::vector<std::string>{"http://127.0.0.1:8080/",
                                                       "https://test.archery-server.example/Varnholt/",
                                                       "https://game.archery-server.example/Varnholt/",
                                                       "https://test2.archery-server.example/Varnholt/"}));
}

TEST_F(SelectServiceWindowTest, EnterHandsOverToTheChannelsFirstWindow) {
    struct Case {
        game::AppChannel channel;
        UIWindowName next;
    };
    for (const Case& c : {Case{game::AppChannel::GooglePlay, UIWindowName::Login},
                          Case{game::AppChannel::KESTA, UIWindowName::Health},
                          Case{game::AppChannel::OPPO, UIWindowName::Login}}) {
        SCOPED_TRACE(game::ToString(c.next));
        game::GameData::GetInstance().projectConfig.Channel = c.channel;
        // A fresh opening per case, because the channel set just above decides where the enter
        // button leads: KESTA goes to the health window, the other two to the login.
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(UiDriver::Click(Root(), "btnEnter"));
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return ui().IsWindowInShowing(c.next); }));
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return ui().IsParked(UIWindowName::SelectService); }))
            << "closed with its fade and kept in the cache";
        EXPECT_EQ(SelectServiceWindow::Address(), kAndroidList[0]) << "untouched: the first server stays";
        // The login's notice request fails against the absent server and opens the offline tip whenever its
        // answer comes: wait for it, so it cannot open in front of the next case's picker.
        if (c.next == UIWindowName::Login) {
            EXPECT_TRUE(FrameDriver::PumpUntil([&] { return ui().IsWindowInShowing(UIWindowName::TipsSingleButton); }));
        }
        CloseEverything();
    }
}

// Selecting a row in the dropdown reaches the static address through the picker's change handler.
// The list has four entries, so valid indices run from 0 to 3.
TEST_F(SelectServiceWindowTest, PickingAServerSetsTheAddress) {
    SelectServiceWindow* picker = Open();
    ASSERT_NE(picker, nullptr);
    auto* drop = UiDriver::Find(Root(), "btnDrop")->GetComponent<engine::Dropdown>();
    drop->Show();
    ASSERT_TRUE(drop->Select(2));
    EXPECT_EQ(SelectServiceWindow::ip, kAndroidList[2]);
    EXPECT_EQ(SelectServiceWindow::Address(), kAndroidList[2]);
    // Index 4 is one past the end and -1 is below the start. Both are ignored, leaving the address
    // from index 2 in force.
    picker->OnDropChange(4);
    picker->OnDropChange(-1);
    EXPECT_EQ(SelectServiceWindow::ip, kAndroidList[2]) << "no such entry: the address stays";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no server at index 4"));
    drop->Show();
    ASSERT_TRUE(drop->Select(0));
    EXPECT_EQ(SelectServiceWindow::Address(), kAndroidList[0]);
}

// The two switches are independent static flags. Each click flips its own flag and the checks
// after it confirm that the other one has not moved.
TEST_F(SelectServiceWindowTest, TogglesSetTheDeveloperSwitches) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(UiDriver::Click(Root(), "toggle"));
    EXPECT_TRUE(game::Statistics::forceEvent);
    EXPECT_FALSE(SelectServiceWindow::TestAdNetwork);
    ASSERT_TRUE(UiDriver::Click(Root(), "adNetworkToggle"));
    EXPECT_TRUE(SelectServiceWindow::TestAdNetwork);
    ASSERT_TRUE(UiDriver::Click(Root(), "toggle"));
    EXPECT_FALSE(game::Statistics::forceEvent);
    EXPECT_TRUE(SelectServiceWindow::TestAdNetwork);
}

// The lists store prefixed names: pool1 becomes test_pool1 among the ads, and pool2 becomes
// intertitial_pool2 among the others. Switching a toggle on adds its name, switching it off
// removes it.
TEST_F(SelectServiceWindowTest, AdTestTogglesAddTheirNamesOnce) {
    SelectServiceWindow* picker = Open();
    ASSERT_NE(picker, nullptr);
    engine::GameObject* panel = UiDriver::Find(Root(), "AdPanel");
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(UiDriver::Click(Root(), "btnAdSetting"));
    EXPECT_TRUE(panel->ActiveSelf());

    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/ads/pool1"));
    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/ads/pool3"));
    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/intertitials/pool2"));
    // These direct calls pass bare names that the clicks have already added, so the lists must not
    // grow.
    picker->Add2Ads("pool1");
    picker->Add2IntertitialAds("pool2");
    EXPECT_EQ(picker->Ads(), (std::vector<std::string>{"test_pool1", "test_pool3"}));
    EXPECT_EQ(picker->IntertitialAds(), std::vector<std::string>{"intertitial_pool2"});

    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/ads/pool1"));
    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/intertitials/pool2"));
    EXPECT_EQ(picker->Ads(), std::vector<std::string>{"test_pool3"});
    EXPECT_TRUE(picker->IntertitialAds().empty());
    // Removing a name that is not in the list changes nothing.
    picker->RemoveFromAds("pool9");
    EXPECT_EQ(picker->Ads(), std::vector<std::string>{"test_pool3"});

    ASSERT_TRUE(UiDriver::Click(Root(), "AdPanel/btnClose"));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SelectServiceWindowTest, FadesInAndOutAndIgnoresTheBackKey) {
    ui().Show(UIWindowName::SelectService);
    // Waits for the Enter state instead of using Open, which would return after the fade is over.
    ASSERT_TRUE(FrameDriver::RunUntil(
        [this] { return Picker() && Picker()->CurState() == game::UIWindowState::Enter; }));
    engine::CanvasGroup* group = Picker()->GetCanvasGroup();
    EXPECT_FALSE(group->Interactable());
    // Half the opacity after 0.15 seconds means a fade of about 0.3 seconds. The tolerance of 0.1
    // leaves room for frame steps. Another 0.2 seconds brings the total to 0.35, past the end, and
    // input is accepted from then on.
    FrameDriver::RunFor(0.15f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.1f);
    EXPECT_FALSE(group->Interactable());
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->Interactable());

    // Press and release get a frame each, so the UI has a chance to react to both.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::SelectService));

    // Input stops as soon as closing begins, before the fade has finished. The group pointer taken
    // earlier is still used here because the window is parked at the end, not destroyed.
    ui().Close(UIWindowName::SelectService);
    Step();
    EXPECT_FALSE(group->Interactable());
    FrameDriver::RunFor(0.15f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.1f);
    EXPECT_TRUE(FrameDriver::RunUntil([this] { return ui().IsParked(UIWindowName::SelectService); }, 30));
}

TEST_F(SelectServiceWindowTest, ABadServerTableLeavesTheDeveloperServer) {
    // One usable entry, one of the wrong type and one key missing altogether. The two bad ones are
    // logged by name and skipped, leaving the developer server plus testServer.
    WriteServers({{"testServer", "only.archery-server.example"}, {"productionServer", 80}});
    SelectServiceWindow* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Ips(), (std::vector<std::string>{"http://127.0.0.1:8080/",
                                                       "http://only.archery-server.example/Varnholt/"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"productionServer\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"secondTestServer\""));
    // The picker has to be closed before the table is deleted, as its list is rebuilt on the next
    // opening.
    CloseEverything();

    std::filesystem::remove(copyRoot_ + "/" + SelectServiceWindow::kServersConfig + ".json");
    engine::Resources::Reset();
    picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Ips(), std::vector<std::string>{"http://127.0.0.1:8080/"});
    ASSERT_TRUE(UiDriver::Click(Root(), "btnEnter"));
    EXPECT_EQ(SelectServiceWindow::Address(), "http://127.0.0.1:8080/");
}

// A launcher (./x run) names its local server in the environment; the shipped configuration stays as it is.
TEST_F(SelectServiceWindowTest, TheLaunchersAddressComesBeforeTheConfiguredDeveloperServer) {
    {
        // The value has no trailing slash and the picker adds it, so 9123 becomes 9123/ in the
        // address and at the front of the list.
        testing_support::ScopedEnv launched(game::DesktopNativeLayer::kServerBaseAddressEnv,
                                            "http://127.0.0.1:9123");
        EXPECT_EQ(SelectServiceWindow::Address(), "http://127.0.0.1:9123/");
        SelectServiceWindow* picker = Open();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->Ips().front(), "http://127.0.0.1:9123/");
        CloseEverything();
    }
    {
        // Without a scheme the value is rejected with a warning, and the configured developer
        // server is used, just as when the variable is unset.
        testing_support::ScopedEnv broken(game::DesktopNativeLayer::kServerBaseAddressEnv, "127.0.0.1:9123");
        EXPECT_EQ(SelectServiceWindow::Address(), "http://127.0.0.1:8080/");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not an http(s) address"));
    }
    testing_support::ScopedEnv unset(game::DesktopNativeLayer::kServerBaseAddressEnv, nullptr);
    EXPECT_EQ(SelectServiceWindow::Address(), "http://127.0.0.1:8080/");
}

}  // namespace
