#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/career/GuideGame.h"
#include "src/career/GuideWindow.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "src/startup/StartScene.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/desktop_support/LocalServer.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/WindowAccess.h"

using game::UIWindowName;
using testing_support::FrameDriver;

namespace {

// What the player does once a step is on screen.
enum class Act {
    None,
    Click,  // the button `button` under the step's window
    Tap,    // the middle of the screen
    Shoot,  // hold until the bow is drawn, then let go
};

// An image whose middle shows its sprite: a path under the step's window ("" for the window itself), or
// under another window shown with it.
struct Look {
    const char* path;
    UIWindowName window = UIWindowName::None;  // None: the step's window
};

// A step of the path a newcomer walks from a fresh data folder: the window it shows, what else must have
// happened before the player sees the step, the images that show, and what the player then does. Each
// piece of work that changes a step (the home screen, the flags) changes its row.
struct PathStep {
    const char* name;
    UIWindowName window;
    std::function<bool()> also;  // empty: the window is enough
    std::vector<Look> images;
    Act act = Act::None;
    const char* button = nullptr;
};

using testing_support::Ui;

// Active, so drawn: the window itself, or a part of it at `path`. A closed window is not drawn once faded out.
bool Drawn(UIWindowName name, const char* path = "") {
    game::BaseWindow* window = Ui().GetWindow(name);
    engine::GameObject* object = !window ? nullptr
                                 : *path ? window->GetGameObject()->FindChild(path)
                                         : window->GetGameObject();
    return object && object->ActiveInHierarchy();
}

using testing_support::Entered;

// The tutorial at lesson step `step`, the archer's hand ready for the next arrow.
std::function<bool()> Lesson(int step) {
    return [step] {
        engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
        engine::Transform* hand = game::SingleGameConfig::Hand.Get();
        auto* aim = hand ? hand->GetGameObject()->GetComponent<game::SingleHeroContrl>() : nullptr;
        return controller && controller->GetComponent<game::GuideGame>() && game::GuideWindow::step == step &&
               aim && aim->canOp;
    };
}

const std::vector<PathStep> kNewcomerPath = {
    {"login", UIWindowName::Login, {}, {{""}, {"logoNormal"}}},
    {"agreement",
     UIWindowName::License,
     [] { return !game::HttpNetWork::isLogin; },  // nothing goes out before the agreement
     {{"Panel/Header/logo"}, {"Panel/BtnAccept/Icon"}, {"Panel/BtnCancel/Icon"}},
     Act::Click,
     "Panel/BtnAccept"},
    {"guest-login",
     UIWindowName::Loading,
     [] { return game::HttpNetWork::isLogin && !Drawn(UIWindowName::License); },
     {{""}, {"logoNormal"}}},
    {"tutorial-draw", UIWindowName::Guide, Lesson(1), {{"pause"}}, Act::Shoot},
    {"tutorial-wind",
     UIWindowName::Guide,
     [] { return game::GuideWindow::step == 3 && Drawn(UIWindowName::Guide, "windAnimObj"); },
     {{"pause"}},
     Act::Tap},
    {"tutorial-second-arrow", UIWindowName::Guide, Lesson(4), {{"pause"}}, Act::Shoot},
    {"tutorial-done", UIWindowName::TipsSingleButton, {}, {{"Bg"}}, Act::Click, "Bg/Button"},
    // The home screen on its Match page with no pop-up over it (a new player has nothing waiting).
    {"home",
     UIWindowName::Home,
     [] { return Entered(UIWindowName::Top) && !Drawn(UIWindowName::Guide) && !Drawn(UIWindowName::Loading); },
     {{"Tabs/MatchToggle/Image"}, {"Tabs/RankToggle/Image"}}},
};

// The program as `./x run` starts it on a fresh data folder: the desktop's platform stand-ins, and the local
// game server in this process on a free loopback port, named to the game the way the run script names it.
class NewcomerPathTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The login's address lookup goes to a service on the internet in play; here the local server answers it.
        const std::string serving = server.Start();
        ASSERT_EQ(serving, "");
        bool skip = false;
        const std::string why = rig.Open(skip);
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        game::StartScene::Register();
    }
    void TearDown() override {
        rig.Close();
        engine::World::Instance().Reset();
        server.Stop();
        GameTest::TearDown();
    }

    // The player's hand on the window: a press and a release at a screen point (pixels, origin bottom-left);
    // drawing the bow holds until it is fully drawn, and a little longer for a steady aim.
    void Touch(engine::Vector2 at, int windowHeight, bool draw) {
        const int x = static_cast<int>(at.x);
        const int y = windowHeight - 1 - static_cast<int>(at.y);
        testing_support::BusRecorder drawn({game::MessageDefine::Msg_AimPos});
        desktop_test::WindowRig::Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        FrameDriver::Step();
        if (draw) {
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return drawn.Saw(game::MessageDefine::Msg_AimPos); }, 300))
                << "the bow was never fully drawn";
            FrameDriver::Step(20);
        }
        desktop_test::WindowRig::Mouse(SDL_MOUSEBUTTONUP, x, y);
        FrameDriver::Step();
    }
    void Do(const PathStep& step, engine::GameObject* window, const desktop_test::Frame& frame) {
        const engine::Vector2 middle{frame.width / 2.0f, frame.height / 2.0f};
        switch (step.act) {
            case Act::None: return;
            case Act::Click: {
                engine::GameObject* button = window->FindChild(step.button);
                ASSERT_NE(button, nullptr) << step.button;
                Touch(engine::RectTransform::Of(button)->GetScreenRect().Center(), frame.height, false);
                return;
            }
            case Act::Tap: Touch(middle, frame.height, false); return;
            case Act::Shoot: Touch({middle.x, middle.y * 1.45f}, frame.height, true); return;
        }
    }

    desktop_testing::LocalServer server;
    desktop_test::WindowRig rig;
};

TEST_F(NewcomerPathTest, EveryStepShowsWhatThePlayerShouldSee) {
    engine::World::Instance().LoadScene(game::StartScene::kName);
    int number = 0;
    size_t logSeen = 0;
    for (const PathStep& step : kNewcomerPath) {
        SCOPED_TRACE(step.name);
        ASSERT_NE(game::UIManager::Instance(), nullptr);
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return Entered(step.window) && (!step.also || step.also()); }, 20000))
            << "the path never reached this step";
        const desktop_test::Frame frame =
            rig.Capture("newcomer-" + std::to_string(++number) + "-" + step.name);
        EXPECT_FALSE(frame.Blank()) << "the frame shows nothing";
        for (const Look& look : step.images) {
            SCOPED_TRACE("image \"" + std::string(look.path) + "\"");
            game::BaseWindow* owner =
                Ui().GetWindow(look.window == UIWindowName::None ? step.window : look.window);
            ASSERT_NE(owner, nullptr);
            engine::GameObject* object = *look.path ? owner->GetGameObject()->FindChild(look.path)
                                                    : owner->GetGameObject();
            ASSERT_NE(object, nullptr);
            auto* image = object->GetComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            const auto expected = desktop_test::SpriteCentre(*image);
            ASSERT_TRUE(expected) << "sprite '" << image->Sprite() << "' is not in the catalogue";
            const engine::Vector2 centre = image->GetRectTransform().GetScreenRect().Center();
            const engine::Color seen = frame.At(centre);
            EXPECT_LT(desktop_test::ColourDistance(seen, *expected), 0.05f)
                << "at (" << centre.x << ", " << centre.y << ") seen " << seen.r << " " << seen.g << " "
                << seen.b << ", expected " << expected->r << " " << expected->g << " " << expected->b;
        }
        const std::vector<engine::LogLine> lines = log.Lines();
        for (size_t i = logSeen; i < lines.size(); ++i)
            EXPECT_NE(lines[i].level, engine::LogLevel::Error) << "logged on the way: " << lines[i].text;
        logSeen = lines.size();
        ASSERT_NO_FATAL_FAILURE(Do(step, Ui().GetWindow(step.window)->GetGameObject(), frame));
    }
    EXPECT_EQ(Ui().GetWindow(UIWindowName::Flag), nullptr)
        << "the server gave the newcomer the device's country: no flag to choose";
    EXPECT_FALSE(game::UserData::GetInstance().GetNation().empty());
    EXPECT_EQ(engine::Settings::Instance().GetInt(game::PlayerPreferDefine::CompleteGuide, 0), 1)
        << "the next launch goes straight home";
}

}  // namespace
