/*
 * Walks one whole single player game: three pops, the end of the minute, the result, a replay,
 * then the close dialog and the way home. It checks that the score agrees between the pop
 * messages, the game panel and the result panel, and that the replay starts from zero.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ARWindow.h"
#include "src/ar/game/Qiqiu.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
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

using ArEndToEndTest = ArTest;

// From the choice window through a minute of play, a replay and the way home, as a player walks it.
TEST_F(ArEndToEndTest, ASinglePlayerGameFromTheChoiceToHome) {
    ASSERT_TRUE(StartGame());
    engine::GameObject* window = WindowRoot(UIWindowName::AR);
    // Has to listen before the first pop, since its values are added up below as the expected
    // score.
    BusRecorder pops({MessageDefine::Msg_ShowScoreAnim});
    for (int i = 0; i < 3; ++i) {
        // After a shot the archer takes no input until the next arrow is ready, so each round
        // waits for canOp first.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Archer()->canOp; }));
        // The list is built anew for each round and leaves out dead balloons, so front() is the
        // nearest one still alive.
        ASSERT_TRUE(Pop(*LiveBalloons().front())) << "pop " << i;
    }
    // Summing the messages avoids fixed numbers: pops of 1, 3 and 1 would have to show as 5.
    int32_t score = 0;
    for (int32_t s : pops.Values<int32_t>()) score += s;
    EXPECT_EQ(UiDriver::ReadText(window, "gamePanel/scoreTxt"), std::to_string(score));
    // The rest of the minute of game time, at 30 frames a second.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Window()->isPlaying; }, 60 * 30 + 10, 1 / 30.0f));
    // The wait above allows 1810 frames of 1/30 s, about 60.3 s, which covers a full minute even
    // before the time spent on the pops is taken off.
    EXPECT_EQ(UiDriver::ReadText(window, "resultPanel/resultScoreTxt"), std::to_string(score));
    ASSERT_TRUE(UiDriver::Click(window, "resultPanel/btnReplay"));
    // The replay resets the clock, the shown score and the stored total before any balloon can be
    // hit.
    EXPECT_EQ(UiDriver::ReadText(window, "gamePanel/timeTxt"), "60");
    EXPECT_EQ(UiDriver::ReadText(window, "gamePanel/scoreTxt"), "0");
    EXPECT_EQ(game::ARGameConfig::TotalScore, 0);
    // Gives the new round a few frames to put out its balloons before they are counted.
    Step(10);
    EXPECT_EQ(LiveBalloons().size(), 9u);
    ASSERT_TRUE(UiDriver::Click(window, "btnClose"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    // Waits for Entered, not just Showing, so the page is read once Home has finished opening.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Home); }));
    EXPECT_EQ(dynamic_cast<game::HomeWindow*>(ui().GetWindow(UIWindowName::Home))->page,
              game::HomePageEnum::Match);
    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby->GetComponent<game::Menu>(), nullptr);
    // The window must be gone from the manager; a cached one would still be found here.
    EXPECT_EQ(ui().GetWindow(UIWindowName::AR), nullptr);
}

}  // namespace
}  // namespace ar_test
