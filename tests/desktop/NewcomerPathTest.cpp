#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/StartScene.h"
#include "src/shell/UIManager.h"
#include "src/shell/UIWindowName.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/support/ServerTest.h"

using game::UIWindowName;
using testing_support::FrameDriver;

namespace {

// A step of the path a newcomer walks from a fresh data folder: the window it reaches and the images (paths
// under that window, "" for the window itself) whose middles show their sprites. Each piece of work that
// builds the next step (the agreement, the guest login, the flags, the tutorial, Home under Top) adds its
// row; the walk goes as far as the table does.
struct PathStep {
    const char* name;
    UIWindowName window;
    std::vector<std::string> images;
};

const std::vector<PathStep> kNewcomerPath = {
    {"login", UIWindowName::Login, {"", "logoNormal"}},
};

class NewcomerPathTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        bool skip = false;
        const std::string why = rig.Open(skip);
        if (skip) GTEST_SKIP() << why;
        ASSERT_EQ(why, "");
        game::StartScene::Register();
    }
    void TearDown() override {
        rig.Close();
        engine::World::Instance().Reset();
        ServerTest::TearDown();
    }
    desktop_test::WindowRig rig;
};

TEST_F(NewcomerPathTest, EveryBuiltStepRendersItsWindow) {
    engine::World::Instance().LoadScene(game::StartScene::kName);
    int number = 0;
    for (const PathStep& step : kNewcomerPath) {
        SCOPED_TRACE(step.name);
        game::UIManager* ui = game::UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(FrameDriver::RunUntil(
            [&] {
                game::BaseWindow* w = ui->GetWindow(step.window);
                return w && ui->IsWindowInShowing(step.window) &&
                       w->CurState() == game::UIWindowState::DidEnter;
            },
            600))
            << "the path never reached this step";
        const desktop_test::Frame frame =
            rig.Capture("newcomer-" + std::to_string(++number) + "-" + step.name);
        EXPECT_FALSE(frame.Blank()) << "the frame shows nothing";
        engine::GameObject* window = ui->GetWindow(step.window)->GetGameObject();
        for (const std::string& path : step.images) {
            SCOPED_TRACE("image \"" + path + "\"");
            engine::GameObject* object = path.empty() ? window : window->FindChild(path);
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
    }
    std::cout << "The newcomer's path is built up to \"" << kNewcomerPath.back().name << "\"\n";
}

}  // namespace
