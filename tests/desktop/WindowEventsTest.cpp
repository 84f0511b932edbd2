/*
 * Pushes SDL events at a real window and checks what comes out at the far end, in components, the
 * screen size, the log and the quit state. A probe component records what it hears frame by frame,
 * and After wraps a push with the frames needed for it to arrive. Where no window can be had the
 * tests are skipped rather than failed. The last test counts draws against real time, so its
 * bounds depend on the seconds measured, not on a fixed number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "src/data/player/TimeManager.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/support/GameTest.h"

using desktop_test::WindowRig;

namespace {

// Writes down what reaches components through the frame: the pointer's changes and the application events.
class Probe : public engine::Component {
public:
    // In the order heard; After empties it before each push.
    std::vector<std::string> heard;
    // A press wins over a move in the same frame, so jumping to the pressed point is not also a
    // drag. The position is remembered even with the button up, and a held pointer is reported
    // again only when it has changed.
    void Update() override {
        const std::string at = At();
        if (engine::Input::GetMouseButtonDown(0)) {
            heard.push_back("down " + at);
        } else if (engine::Input::GetMouseButton(0) && at != last_) {
            heard.push_back("move " + at);
        }
        if (engine::Input::GetMouseButtonUp(0)) heard.push_back("up " + at);
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) heard.push_back("back");
        last_ = at;
    }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }

private:
    std::string last_;
    // Cut to whole pixels, so the expected strings don't depend on fractions.
    static std::string At() {
        const engine::Vector2 p = engine::Input::MousePosition();
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
};

class WindowEventsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bool skip = false;
        desktop::WindowOptions options;
        options.onClose = [] { game::SDKManager::Quit(); };
        const std::string why = rig.Open(skip, options);
        // Tested before the reason is compared with "", since a skip has a reason too. TearDown
        // still runs after a skip, with probe left null.
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
        Step();
    }
    void TearDown() override {
        // The window goes first, while the game underneath it is still up.
        rig.Close();
        GameTest::TearDown();
    }
    // The window's events are pumped at the start of a frame; input takes effect in the next one.
    std::vector<std::string> After(const std::function<void()>& push) {
        probe->heard.clear();
        push();
        Step(2);
        return probe->heard;
    }
    WindowRig rig;
    Probe* probe = nullptr;
};

TEST_F(WindowEventsTest, TheWindowsEventsReachTheEngineAsThePhonesWould) {
    struct Case {
        const char* name;
        std::function<void()> push;
        std::vector<std::string> heard;
    };
    // The cases share one window and build on each other: the drag needs the press before it, and
    // the motion without a press needs the release. Their order must stay.
    const std::vector<Case> cases = {
        // Window points, y down, become screen pixels, y up: (10, 20) on a 960-high window is (10, 939).
        {"the mouse is the finger", [] { WindowRig::Mouse(SDL_MOUSEBUTTONDOWN, 10, 20); }, {"down 10,939"}},
        {"a drag moves it", [] { WindowRig::Mouse(SDL_MOUSEMOTION, 110, 20); }, {"move 110,939"}},
        {"and lifting ends it", [] { WindowRig::Mouse(SDL_MOUSEBUTTONUP, 110, 20); }, {"up 110,939"}},
        {"a motion without a press is no touch", [] { WindowRig::Mouse(SDL_MOUSEMOTION, 200, 200); }, {}},
        {"Escape is the back key",
         [] {
             WindowRig::Key(SDL_KEYDOWN, SDLK_ESCAPE);
             WindowRig::Key(SDL_KEYUP, SDLK_ESCAPE);
         },
         {"back"}},
        {"losing and regaining focus",
         [] {
             WindowRig::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             WindowRig::WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
         },
         {"blur", "focus"}},
        {"minimising pauses, restoring resumes",
         [] {
             WindowRig::WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
             WindowRig::WindowEvent(SDL_WINDOWEVENT_RESTORED);
         },
         {"pause", "resume"}},
        {"a restore without a minimise changes nothing",
         [] { WindowRig::WindowEvent(SDL_WINDOWEVENT_RESTORED); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(After(c.push), c.heard);
    }
    // The minimise and restore above must balance, and the lone restore must not have upset that.
    EXPECT_FALSE(engine::World::Instance().ApplicationPaused());
}

TEST_F(WindowEventsTest, ResizingRefitsTheScreen) {
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    rig.Window().Resize(360, 640);
    // The new size may take some frames to arrive, so the test waits for it instead of stepping a
    // fixed number.
    ASSERT_TRUE(testing_support::FrameDriver::RunUntil([] { return engine::Screen::Width() == 360; }, 120));
    EXPECT_EQ(engine::Screen::Height(), 640);
    // The captured picture must follow too, not just the numbers the engine reports.
    const desktop_test::Frame frame = rig.Capture("window-resized");
    EXPECT_EQ(frame.width, 360);
    EXPECT_EQ(frame.height, 640);
}

TEST_F(WindowEventsTest, EscapeReachesTheWindowManagersBackKey) {
    game::UIRoot::Create();
    // One frame for the new root to settle before the key arrives.
    Step();
    After([] {
        WindowRig::Key(SDL_KEYDOWN, SDLK_ESCAPE);
        WindowRig::Key(SDL_KEYUP, SDLK_ESCAPE);
    });
    EXPECT_TRUE(log.Contains("UIManager OnBackPress------"));
}

TEST_F(WindowEventsTest, TheCloseButtonQuitsThroughThePlatformBridge) {
    // Has to come before the quit, or the check for the saved moment at the end has nothing to
    // find.
    game::SDKManager::BindTimeManager();  // as after login: the clock keeps the quit moment
    Step();
    // Makes sure that the request seen below comes from this event.
    ASSERT_FALSE(engine::Application::QuitRequested());
    After([] {
        SDL_Event quit{};
        // The event runs the onClose given in SetUp, which calls SDKManager::Quit; that path sets
        // the quit request and stores the moment.
        quit.type = SDL_QUIT;
        WindowRig::Push(quit);
    });
    EXPECT_TRUE(engine::Application::QuitRequested()) << "the frame loop stops after this frame";
    EXPECT_TRUE(engine::Settings::Instance().HasKey(game::TimeManager::kOfflineTime))
        << "the quit moment is kept";
}

// A scripted run's window draws at most 30 frames a second of real time, however fast its frames come; a
// player's draws every frame.
class WindowDrawTest : public testing_support::GameTest {
protected:
    // The frames drawn of `frames` run back to back, and the seconds they took.
    static long long Drawn(desktop::DesktopWindow& window, int frames, double& seconds) {
        // A steady clock, so a change of the system time can't distort the seconds the bound is
        // worked out from.
        const auto start = std::chrono::steady_clock::now();
        const long long before = window.FramesDrawn();
        Step(frames);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return window.FramesDrawn() - before;
    }
};

TEST_F(WindowDrawTest, AScriptedRunsWindowDrawsAtMostThirtyFramesASecond) {
    // Each pass opens its own window, as the cap is among the options given on opening.
    for (const bool capped : {true, false}) {
        SCOPED_TRACE(capped ? "scripted" : "a player's");
        WindowRig rig;
        bool skip = false;
        desktop::WindowOptions options;
        options.capDraws = capped;
        const std::string why = rig.Open(skip, options);
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        double seconds = 0;
        const long long drawn = Drawn(rig.Window(), 20, seconds);
        if (capped) {
            EXPECT_GE(drawn, 1);
            // The allowance grows with the time taken: 20 frames in 0.25 s allow 2 + 7 = 9 draws.
            // The extra 2 cover draws at the edges of the stretch.
            EXPECT_LE(drawn,
                      2 + static_cast<long long>(seconds * desktop::DesktopWindow::kCappedDrawsPerSecond))
                << "20 frames in " << seconds << " s";
            // 40 ms is longer than the 33.3 ms between capped draws, so the next frame is due
            // whatever came before.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            EXPECT_EQ(Drawn(rig.Window(), 1, seconds), 1) << "a frame after a pause is drawn";
        } else {
            EXPECT_EQ(drawn, 20);
        }
        // Closed before the next pass opens another window.
        rig.Close();
    }
}

}  // namespace
