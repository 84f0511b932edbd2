/*
 * Checks the loading window's minimum stay, the swap of one mode controller for another behind it,
 * and a scene root that announces itself as the current scene. The parts talk over
 * UnsafeMsgCenter: the window reports its enter, a load-over message answers, and the window
 * reports its exit once it goes. The tests listen to that exchange through a recorder, or through
 * a small controller that writes what happens to it into an Events list. They step frames
 * themselves and compare game time with a small tolerance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/LoadingWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/SceneBase.h"
#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/BusRecorder.h"

using namespace game;
using Events = std::vector<std::string>;

namespace {

// The recorder is made after the base set-up and dropped before the base tear-down, so its
// listening stays inside the life of the game that the base class prepares.
class LoadingWindowTest : public shell_test::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        handshake = std::make_unique<testing_support::BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_LoadingUIDidEnter, MessageDefine::Msg_LoadingUIExitOver});
    }
    void TearDown() override {
        handshake.reset();
        ShellUiTest::TearDown();
    }
    bool Showing() { return ui().IsWindowInShowing(UIWindowName::Loading); }
    static void LoadOver() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SingleGameLoadOver); }
    // Shows the loading window and steps until it has entered; answers the game time of the enter.
    double ShowAndEnter() {
        ui().Show(UIWindowName::Loading, false);
        // The recorder hears just the did-enter and exit-over messages, and did-enter comes first,
        // so "not empty" means the window has entered. That holds only while the recorder is still
        // empty when this is called.
        EXPECT_TRUE(testing_support::FrameDriver::RunUntil([this] { return !handshake->Empty(); }));
        return engine::Time::GameTime();
    }
    // Steps until the window has gone; answers the game time then, or -1 when it stays up for `seconds`.
    double GoneWithin(float seconds) {
        // The limit is a number of steps, counted at 60 to the second: GoneWithin(5) allows 300.
        const bool gone = testing_support::FrameDriver::RunUntil([this] { return !Showing(); },
                                                                 static_cast<int>(seconds * 60));
        return gone ? engine::Time::GameTime() : -1;
    }

    std::unique_ptr<testing_support::BusRecorder> handshake;  // the loading handshake as it goes over the bus
};

TEST_F(LoadingWindowTest, StaysThreeSecondsAfterItsEnterEvenWhenTheLoadIsOverFirst) {
    ui().Show(UIWindowName::Loading, false);
    // The message is sent once, before the window has entered, so the window has to remember it.
    // It must neither lose it nor let it shorten the stay.
    LoadOver();  // before the enter
    ASSERT_TRUE(testing_support::FrameDriver::RunUntil([this] { return !handshake->Empty(); }));
    const double entered = engine::Time::GameTime();
    Back();
    EXPECT_TRUE(Showing()) << "the back key does nothing";
    const double gone = GoneWithin(5);
    ASSERT_GT(gone, 0);
    // The stay runs from the enter, not from Show. The tolerance of 0.05 s is three frames at 60 a
    // second.
    EXPECT_NEAR(gone - entered, 3.0, 0.05);
    EXPECT_EQ(handshake->Names(),
              (Events{MessageDefine::Msg_LoadingUIDidEnter, MessageDefine::Msg_LoadingUIExitOver}));
    Step();
    EXPECT_EQ(ui().GetWindow(UIWindowName::Loading), nullptr) << "destroyed when it closes";
}

TEST_F(LoadingWindowTest, WithoutTheLoadOverItStaysAndALateOneClosesItOnTheNextFrame) {
    ShowAndEnter();
    // Ten seconds is well past the three-second stay, so the missing load-over is all that still
    // holds the window; TimeEnough below confirms that the count is complete.
    RunFor(10);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(Window<LoadingWindow>(UIWindowName::Loading)->TimeEnough());
    LoadOver();
    Step();
    EXPECT_FALSE(Showing());
    EXPECT_EQ(handshake->Names(),
              (Events{MessageDefine::Msg_LoadingUIDidEnter, MessageDefine::Msg_LoadingUIExitOver}));
}

TEST_F(LoadingWindowTest, ATimeScaleOfZeroStopsTheCount) {
    const double entered = ShowAndEnter();
    LoadOver();
    // One second is counted, then ten pass at time scale 0 and add nothing, so Counter stays near
    // 1. The remaining two fit into the 180 steps of GoneWithin(3). Game time stands still as
    // well, which is why the difference at the end is 3 and not 13.
    RunFor(1);
    engine::Time::SetTimeScale(0);
    RunFor(10);
    EXPECT_TRUE(Showing());
    EXPECT_NEAR(Window<LoadingWindow>(UIWindowName::Loading)->Counter(), 1.0f, 0.05f);
    engine::Time::SetTimeScale(1);
    const double gone = GoneWithin(3);
    EXPECT_NEAR(gone - entered, 3.0, 0.05);
}

TEST_F(LoadingWindowTest, ShowsTheChineseLogoForBothChineseLanguages) {
    struct Case {
        const char* language;
        bool china;
    };
    // The names are matched whole: "Chinese" and "Chinese (Traditional)" show logoChina, while
    // "Chinese (Simplified)" shows logoNormal. A test for the prefix "Chinese" would fail the last
    // row.
    const Case cases[] = {{"English", false},
                          {"Chinese", true},
                          {"Chinese (Traditional)", true},
                          {"Chinese (Simplified)", false}};
    for (const auto& c : cases) {
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage(c.language);
        ASSERT_TRUE(table.SetCurrentLanguage(c.language, false));
        ui().Show(UIWindowName::Loading, false);
        Step();
        engine::GameObject* root = Root(UIWindowName::Loading);
        EXPECT_EQ(root->FindChild("logoChina")->ActiveSelf(), c.china) << c.language;
        EXPECT_EQ(root->FindChild("logoNormal")->ActiveSelf(), !c.china) << c.language;
        // The window goes before the next row, so that row does not look at logos chosen under the
        // previous language.
        ui().CloseAllWindow();
        Step();
    }
}

// A mode controller as the modes will write it: it goes on its close message, reports its load once the
// loading screen has entered, and starts play when the loading screen has gone.
class TestController : public engine::Component {
public:
    // The events list is borrowed and must outlive the component, which writes to it from its
    // message handlers.
    TestController(std::string closeMessage, Events* events)
        : close_(std::move(closeMessage)), events_(events) {}
    void Awake() override {
        auto& bus = UnsafeMsgCenter::Instance();
        bus.Register(close_, funmsg::Bind(this, &TestController::OnClose));
        bus.Register(MessageDefine::Msg_LoadingUIDidEnter,
                     funmsg::Bind(this, &TestController::OnLoadingEntered));
        bus.Register(MessageDefine::Msg_LoadingUIExitOver,
                     funmsg::Bind(this, &TestController::OnLoadingGone));
    }
    void OnDestroy() override {
        auto& bus = UnsafeMsgCenter::Instance();
        // Removal builds its bindings anew, so each must name the same message, object and method
        // as in Awake. A binding left behind would have the bus call a destroyed component.
        bus.Remove(close_, funmsg::Bind(this, &TestController::OnClose));
        bus.Remove(MessageDefine::Msg_LoadingUIDidEnter,
                   funmsg::Bind(this, &TestController::OnLoadingEntered));
        bus.Remove(MessageDefine::Msg_LoadingUIExitOver, funmsg::Bind(this, &TestController::OnLoadingGone));
    }

private:
    void OnClose(const funmsg::Payload&) {
        events_->push_back(GetGameObject()->Name() + " closes");
        // The object is gone after the next frame, not at once, so the tests step before they look
        // for its absence.
        engine::Destroy(GetGameObject());
    }
    void OnLoadingEntered(const funmsg::Payload&) {
        // The load is reported half a second after the enter, well inside the three-second stay,
        // so in these tests the stay decides when play starts.
        Invoke("loaded", 0.5f,
               [] { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SingleGameLoadOver); });
    }
    void OnLoadingGone(const funmsg::Payload&) { events_->push_back(GetGameObject()->Name() + " plays"); }

    std::string close_;
    Events* events_;
};

class ModeSwapTest : public shell_test::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        // Each mode gets its own close message, so closing the menu does not also close the
        // controller that has just replaced it.
        Controller(ManagerScene::Menu, MessageDefine::CLOSE_MENU);
        Controller(ManagerScene::SingleGame, MessageDefine::CLOSE_SINGLE);
        sceneRoot = engine::GameObject::Create("GameRoot");
        ManagerScene::CurScene = &sceneRoot->GetTransform();
    }
    void TearDown() override {
        // Templates are registered by path outside the fixture, so the paths are collected and
        // taken out again, or a later test could find TestController under them.
        for (const auto& p : paths) engine::Resources::UnregisterTemplate(p);
        ShellUiTest::TearDown();
    }
    void Controller(const std::string& name, std::string closeMessage) {
        const std::string path = ManagerScene::kControllerFolder + name;
        paths.push_back(path);
        // The template body runs later, when a controller is created, so it holds its own copy of
        // the close message. It also keeps the fixture pointer, so the template must not be used
        // after the fixture has gone.
        engine::Resources::RegisterTemplate(path, name, [this, closeMessage](engine::GameObject& root) {
            root.AddComponent<TestController>(closeMessage, &events);
        });
    }

    std::vector<std::string> paths;
    Events events;
    engine::GameObject* sceneRoot = nullptr;
};

TEST_F(ModeSwapTest, TheNextControllerReplacesTheCurrentOneBehindTheLoadingScreen) {
    engine::GameObject* menu = ManagerScene::CreateController(ManagerScene::Menu);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Parent(), sceneRoot);
    // The handle turns false once the object is destroyed, whereas the raw pointer would dangle
    // after the swap.
    engine::Handle<engine::GameObject> menuHandle(menu);
    ui().Show(UIWindowName::TipsSingleButton, false);
    RunFor(0.5f);

    engine::GameObject* single =
        ManagerScene::SwapController(MessageDefine::CLOSE_MENU, ManagerScene::SingleGame);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(ManagerScene::CurSceneController.Get(), single);
    EXPECT_EQ(single->Parent(), sceneRoot);
    EXPECT_EQ(ui().GetWindow(UIWindowName::TipsSingleButton), nullptr)
        << "closed without animation, destroyed";
    // No frame has run since the swap, so the loading window may still be on its way; after the
    // step below it must be showing.
    EXPECT_TRUE(ui().IsLoading() || ui().IsWindowInShowing(UIWindowName::Loading));
    Step();
    EXPECT_FALSE(menuHandle);
    EXPECT_EQ(sceneRoot->ChildCount(), 1u);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Loading));

    // The load was over 0.5 s after the enter, yet at about 2.5 s nothing has started to play. One
    // more second passes the 3 s mark, and SingleGame alone reports, as the menu was destroyed
    // before the exit message went out.
    RunFor(2.5f);
    EXPECT_EQ(events, (Events{"Menu closes"})) << "the loading screen stays its 3 s";
    RunFor(1);
    EXPECT_EQ(events, (Events{"Menu closes", "SingleGame plays"}));
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Loading));
}

TEST_F(ModeSwapTest, AMissingControllerIsLoggedAndLeavesNoCurrentController) {
    ManagerScene::CreateController(ManagerScene::SingleGame);
    // The close message goes out even though no next controller can be made, so the old one leaves
    // and the current handle ends up empty.
    EXPECT_EQ(ManagerScene::SwapController(MessageDefine::CLOSE_SINGLE, "NoSuchMode"), nullptr);
    EXPECT_TRUE(log.Contains("no controller template at \"prefab/gamelogic/NoSuchMode\""));
    EXPECT_FALSE(ManagerScene::CurSceneController);
    Step();
    EXPECT_EQ(sceneRoot->ChildCount(), 0u) << "the leaving controller still went";
}

class GameRootScene : public SceneBase {
public:
    explicit GameRootScene(Events* events) : events_(events) {}

protected:
    void OnAwake() override { events_->push_back("awake"); }
    void OnSceneDestroy() override { events_->push_back("destroyed"); }

private:
    Events* events_;
};

class SceneBaseTest : public testing_support::GameTest {};

TEST_F(SceneBaseTest, ASceneRootComponentBecomesTheSceneRoot) {
    Events events;
    engine::GameObject* root = engine::GameObject::Create("SceneRoot");
    root->AddComponent<GameRootScene>(&events);
    // Checked without a step: adding the component is enough to make its transform the current
    // scene.
    EXPECT_EQ(ManagerScene::CurScene.Get(), &root->GetTransform());
    engine::Destroy(root);
    Step();
    EXPECT_EQ(events, (Events{"awake", "destroyed"}));
    EXPECT_FALSE(ManagerScene::CurScene);
}

}  // namespace
