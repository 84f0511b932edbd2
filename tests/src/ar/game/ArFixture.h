#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/ServerTest.h"

namespace game {
class ARGame;
class ARHeroContrl;
class ARWindow;
class Qiqiu;
class SimulatedArSession;
}  // namespace game

namespace ar_test {

// The AR mode as the home page leaves it: the shipped tables read, the real UI root and window table, a scene
// root with the lobby controller under it, a fresh simulated AR session whose plane is found 0.5 s after
// tracking starts, and a seeded random generator.
class ArTest : public testing_support::ServerTest {
protected:
    static constexpr float kPlaneDelay = 0.5f;

    void SetUp() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    bool Showing(game::UIWindowName name) { return ui().IsWindowInShowing(name); }
    bool Entered(game::UIWindowName name);
    engine::GameObject* WindowRoot(game::UIWindowName name);

    // ArSelect shown as the home page's AR button shows it, through its entry.
    bool OpenSelect();
    // From ArSelect, the single player: the AR window entered and the controller loaded.
    bool EnterSingle();
    // Frames until the session's plane has shown the start button.
    bool FindPlane();
    // The start button pressed and the archer ready.
    bool Play();
    // The whole road to a running game.
    bool StartGame();

    game::ARGame* Game();
    game::ARWindow* Window();
    game::ARHeroContrl* Archer();

    // A press in the screen's middle held through the draw until the crosshair's "Msg_AimPos"; false when the
    // draw never got there.
    bool DrawFully();
    void Release();
    // Turns the device so that the line from the camera through the sight meets `target`.
    void AimAt(engine::Vector3 target);
    // Draw, aim at the balloon, release and fly the arrow until it popped; false when it never popped.
    bool Pop(game::Qiqiu& balloon);
    // Live balloons of the game's pool, nearest first.
    std::vector<game::Qiqiu*> LiveBalloons();

    static engine::Vector2 Middle();

    engine::GameObject* sceneRoot = nullptr;
    game::SimulatedArSession* session = nullptr;
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what, float tolerance = 1e-3f);

}  // namespace ar_test
