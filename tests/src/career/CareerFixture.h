#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "src/data/tables/LevelInfo.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/ServerTest.h"

namespace game {
class SingleGame;
}

namespace career_test {

// A career range on the loopback server: the real UI root, window table and templates, a main camera, the
// "Target" layer, equipment tables with one level row each (bow 101, arrow 201, sight 301) and a built-in
// level unlocked and chosen.
class CareerTest : public testing_support::ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    // The built-in level `id`, unlocked, as the level to play.
    void UseLevel(int id);
    void UseLevel(const game::LevelInfo& level);
    void LogIn();
    // The ad centre started on the scriptable ad SDK, its rewarded video and interstitial loaded.
    void ReadyVideo();
    // Entering the mode as the level info window does: every window closed, "Loading" shown, the controller
    // made under the scene root.
    game::SingleGame* Enter();
    // Frames until the loading screen has gone and the HUD has entered; false when that never happened.
    bool RunToHud(float seconds = 10);
    // The first touch after the HUD: the player steps to the line.
    void TouchToEnter();
    bool Showing(game::UIWindowName name) { return ui().IsWindowInShowing(name); }
    // Shown and through its entry: the window takes input from here.
    bool Entered(game::UIWindowName name);
    // The end of a shot as the camera's return reports it.
    static void Ready();
    // One shot as the player takes it: press, hold through the draw and the zoom to the sight, hold still a
    // moment, lift. Answers false when a step never came.
    ::testing::AssertionResult Shoot();
    // The level's end window, won or lost; the offer of more arrows, after a win or before a loss.
    bool Ended() { return Showing(game::UIWindowName::SingleWin) || Showing(game::UIWindowName::SingleLose); }
    bool Offered() {
        return Showing(game::UIWindowName::SingleWinMoreArrow) ||
               Showing(game::UIWindowName::SingleMoreArrow);
    }
    std::vector<std::string> ChildNames() const;
    // The wind displays the controller has asked of the HUD since the fixture began or the last Clear().
    size_t WindShows() const { return hudCalls->Count(game::MessageDefine::Msg_ShowWindAnim); }

    engine::Camera* camera = nullptr;
    engine::GameObject* sceneRoot = nullptr;
    game::SingleGame* controller = nullptr;
    std::unique_ptr<testing_support::BusRecorder> hudCalls;  // made after the bus is fresh
};

}  // namespace career_test
