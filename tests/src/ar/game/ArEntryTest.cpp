#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ArModeSwitch.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/GameShare.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

using ArEntryTest = ArTest;

// False both when there is no controller and when another one, such as the game's, is current.
bool LobbyController() {
    engine::GameObject* c = game::ManagerScene::CurSceneController.Get();
    return c && c->GetComponent<game::Menu>() != nullptr;
}

TEST_F(ArEntryTest, SinglePlayerSwapsTheLobbyForTheGameAndItsWindowAlone) {
    ASSERT_TRUE(OpenSelect());
    // A known starting value, so that the 6 after the click can only come from the entry.
    game::GameShare::CurMode = 1;
    BusRecorder bus({MessageDefine::CLOSE_MENU});
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "singleBtn"));
    EXPECT_EQ(game::GameShare::CurMode, 6);
    EXPECT_EQ(bus.Count(MessageDefine::CLOSE_MENU), 1u);
    // The controller is already swapped when the click is done, while the AR window needs more
    // frames to enter.
    engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->GetComponent<game::ARGame>(), nullptr);
    // The game's controller hangs under the same scene root the lobby's did.
    EXPECT_EQ(controller->GetTransform().Parent(), &sceneRoot->GetTransform());
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::AR); }));
    EXPECT_FALSE(Showing(UIWindowName::ArSelect));
    EXPECT_EQ(ui().GetWindow(UIWindowName::ArSelect), nullptr) << "closed for good, not cached";
    Step(2);
    // The click is logged before the start. Reading with at(1) throws if the second event is
    // missing, so the test fails instead of reading past the end.
    EXPECT_EQ(fakes->analytics.designEvents.front(), "click_ar_single");
    EXPECT_EQ(fakes->analytics.designEvents.at(1), "start_ar_single");
}

TEST_F(ArEntryTest, MultiPlayerWithoutTheCapabilityOnlyExplains) {
    // Set before the choice window opens, so the capability is off whenever the entry looks at it.
    engine::Settings::Instance().SetInt(game::CppBridge::kSupportMultiARKey, 0);
    ASSERT_TRUE(OpenSelect());
    game::GameShare::CurMode = 1;
    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "multiBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
    auto* tips = dynamic_cast<game::TipsSingleButtonWindow*>(ui().GetWindow(UIWindowName::TipsSingleButton));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ContentString(), engine::LocalizationTable::Instance().Translate("ar_donot_support"));
    EXPECT_EQ(tips->ButtonString(), engine::LocalizationTable::Instance().Translate("OK"));
    // The refusal comes before anything is switched: same mode, same controller object, and the
    // choice still open under the tip.
    EXPECT_EQ(game::GameShare::CurMode, 1);
    EXPECT_EQ(game::ManagerScene::CurSceneController.Get(), lobby);
    EXPECT_TRUE(Showing(UIWindowName::ArSelect));
}

// Entering with a controller that cannot be created has to fail before any side effect. If
// CLOSE_MENU went out or the mode changed first, the player would be left with neither lobby nor
// game.
TEST_F(ArEntryTest, AGameWithoutItsControllerLeavesTheLobbyAlone) {
    ASSERT_TRUE(OpenSelect());
    game::GameShare::CurMode = 1;
    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
    BusRecorder bus({MessageDefine::CLOSE_MENU});
    EXPECT_FALSE(
        game::ArModeSwitch::Enter(7, "no-such-controller", UIWindowName::MultiAr, "click_ar_multiplayer"));
    // A few frames, so that an effect delayed past the call would also be caught.
    Step(5);
    EXPECT_TRUE(bus.Empty());
    EXPECT_EQ(game::GameShare::CurMode, 1);
    EXPECT_EQ(game::ManagerScene::CurSceneController.Get(), lobby);
    EXPECT_TRUE(Entered(UIWindowName::ArSelect));
}

TEST_F(ArEntryTest, BackCachesTheChoiceAndShowsHomeOnItsMatchTab) {
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "backBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Home); }));
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    EXPECT_TRUE(Showing(UIWindowName::Top));
    // Going back parks the choice window for reuse, unlike entering a game, which removes it.
    EXPECT_TRUE(ui().IsParked(UIWindowName::ArSelect));
    auto* home = dynamic_cast<game::HomeWindow*>(ui().GetWindow(UIWindowName::Home));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->page, game::HomePageEnum::Match);
}

TEST_F(ArEntryTest, TheBackKeyDoesNothingInTheChoice) {
    ASSERT_TRUE(OpenSelect());
    engine::Input::KeyDown(engine::KeyCode::Escape);
    // The key is held for one frame so that the press is seen, then ten more frames give an
    // unwanted reaction time to appear.
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step(10);
    EXPECT_TRUE(Entered(UIWindowName::ArSelect));
    EXPECT_FALSE(Showing(UIWindowName::Home));
    EXPECT_TRUE(LobbyController());
}

// Closes before Play was pressed, so no question is asked: the message is already counted once
// right after the click. In a running game the same button opens the two-button dialog first.
TEST_F(ArEntryTest, LeavingTheGameRestoresTheLobbyAndDestroysTheWindow) {
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(EnterSingle());
    BusRecorder bus({MessageDefine::CLOSE_ONEVSONE});
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::AR), "btnClose"));
    EXPECT_EQ(bus.Count(MessageDefine::CLOSE_ONEVSONE), 1u);
    // The lobby controller is back at once, but the change of windows is spread over frames and
    // has to be waited for.
    EXPECT_TRUE(LobbyController());
    ASSERT_TRUE(FrameDriver::RunUntil(
        [&] { return Showing(UIWindowName::Home) && !ui().GetWindow(UIWindowName::AR); }));
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    EXPECT_TRUE(Showing(UIWindowName::Top));
    EXPECT_EQ(dynamic_cast<game::HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page,
              game::HomePageEnum::Match);
}

TEST_F(ArEntryTest, DesktopCapabilitiesAndNameComeFromSettings) {
    auto& settings = engine::Settings::Instance();
    EXPECT_TRUE(game::CppBridge::IsSupportAR());
    EXPECT_TRUE(game::CppBridge::IsSupportWithAppIDLogin());
    EXPECT_FALSE(game::CppBridge::GetIOSDeviceName().empty()) << "the host name stands in";
    // Written after the first reads on purpose: the getters have to look at the settings on each
    // call, and a remembered first answer would fail here.
    settings.SetInt(game::CppBridge::kSupportARKey, 0);
    settings.SetString(game::CppBridge::kDeviceNameKey, "kitchen");
    EXPECT_FALSE(game::CppBridge::IsSupportAR());
    EXPECT_EQ(game::CppBridge::GetIOSDeviceName(), "kitchen");
}

}  // namespace
}  // namespace ar_test
