/*
 * Drives windows through the UI manager and compares the steps they record with the expected
 * order. Define describes a window before StartUi, Show creates it, and stepped frames let its
 * enter and exit run, timed by script or by animation clips. Steps and log lines pile up over a
 * whole test, so a test that shows a window twice clears the steps in between. Close takes a flag
 * that chooses between playing the exit and finishing at once.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/src/shell/WindowFixture.h"

using namespace game;
using namespace window_test;
using Strings = std::vector<std::string>;

namespace {

class BaseWindowTest : public WindowTest {};

// Each name serves as both clip and state, so a state plays the clip of the same name. Lengths are
// in seconds, and the zero length used further down is a case of its own.
std::shared_ptr<engine::AnimatorController> Clips(std::vector<std::pair<std::string, float>> clips) {
    auto c = std::make_shared<engine::AnimatorController>();
    for (auto& [name, length] : clips) {
        c->AddClip(engine::AnimationClip{name, length, false, {}});
        c->AddState(name, name, 1);
    }
    return c;
}

TEST_F(BaseWindowTest, ScriptedWindowRunsItsStepsInOrder) {
    Define(UIWindowName::About, WindowSetup().EnterSeconds(0.2f).ExitSeconds(0.2f));
    StartUi();
    // The callback runs after RegisterWindowEvent and before Start, as the list below shows, so a
    // caller can still configure the window ahead of its first frame.
    ui().Show(UIWindowName::About, false, [](BaseWindow* w) { Steps().push_back("About.setup" + ToString(w->WindowName())); });
    RecordingWindow* w = Window(UIWindowName::About);
    EXPECT_EQ(w->GetCanvasGroup()->Alpha(), 0) << "hidden for the first frame";
    EXPECT_FALSE(w->Interactable()) << "and no tap lands on it before it enters";
    // 0.3 s outlasts the 0.2 s enter; the same margin is used for the exit after Close.
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_EQ(w->CurState(), UIWindowState::DidEnter);
    EXPECT_EQ(w->GetCanvasGroup()->Alpha(), 1);
    EXPECT_TRUE(w->Interactable());
    ui().Close(UIWindowName::About, true);
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_EQ(StepsOf("About"), (Strings{"Awake", "RegisterWindowEvent", "setupAbout", "Start", "OnEnter",
                                         "EnterAnimatoion", "OnDidEnter", "OnExit", "RemoveWindowEvent",
                                         "ExitAnimatoion", "OnDidExit"}));
    EXPECT_TRUE(ui().IsParked(UIWindowName::About));
    EXPECT_TRUE(log.Contains("UI: AboutOnEnter!"));
    EXPECT_TRUE(log.Contains("UI: Remove =>About"));

    Steps().clear();
    ui().Show(UIWindowName::About, false);
    // The parked window is used again, so no Awake comes first, and the log still holds a single
    // Start line for both showings.
    Step(2);
    EXPECT_EQ(StepsOf("About").front(), "RegisterWindowEvent") << "creation and first-frame steps run once";
    EXPECT_EQ(log.Count("UI: About Start"), 1u);
}

TEST_F(BaseWindowTest, ClipDrivenWindowEntersAndExitsOnClipEvents) {
    Define(UIWindowName::About, WindowSetup().Animated(Clips({{"enter", 0.5f}, {"exit", 0.25f}})));
    StartUi();
    ui().Show(UIWindowName::About, false);
    RecordingWindow* w = Window(UIWindowName::About);
    Step(2);
    EXPECT_EQ(w->CurState(), UIWindowState::Enter);
    EXPECT_EQ(w->EnterAnimType(), UIWindowAnimationType::Animator);
    // Just past the 0.5 s enter clip, whose event moves the window on to DidEnter. The 0.3 s after
    // Close outlasts the 0.25 s exit clip in the same way.
    testing_support::FrameDriver::RunFor(0.55f);
    EXPECT_EQ(w->CurState(), UIWindowState::DidEnter);
    ui().Close(UIWindowName::About, true);
    EXPECT_EQ(w->CurState(), UIWindowState::Exit);
    testing_support::FrameDriver::RunFor(0.3f);
    EXPECT_EQ(w->CurState(), UIWindowState::None);
    // EnterAnimatoion and ExitAnimatoion are absent here, unlike in the scripted window, because
    // the clips take over that part.
    EXPECT_EQ(StepsOf("About"), (Strings{"Awake", "RegisterWindowEvent", "Start", "OnEnter", "OnDidEnter", "OnExit",
                                         "RemoveWindowEvent", "OnDidExit"}));
    EXPECT_TRUE(log.Contains("UI: About enter动画添加事件成功！"));
    EXPECT_TRUE(log.Contains("UI: About exit动画添加事件成功！"));
}

TEST_F(BaseWindowTest, LooselyMatchingClipFallsBackToScript) {
    // Two separate reasons to fall back: "Window_Enter" is not exactly "enter", so the event
    // cannot be attached, and the exit clip has the right name but length 0. Credits covers a
    // third, having no controller at all.
    Define(UIWindowName::About, WindowSetup().Animated(Clips({{"Window_Enter", 0.5f}, {"exit", 0}})));
    Define(UIWindowName::Credits, WindowSetup().Animated(nullptr));
    StartUi();
    ui().Show(UIWindowName::About, false);
    ui().Show(UIWindowName::Credits, false);
    Step(2);
    RecordingWindow* a = Window(UIWindowName::About);
    EXPECT_EQ(a->EnterAnimType(), UIWindowAnimationType::Script);
    EXPECT_EQ(a->ExitAnimType(), UIWindowAnimationType::Script);
    EXPECT_EQ(a->CurState(), UIWindowState::DidEnter);
    EXPECT_TRUE(log.Contains("UI: About enter动画添加事件失败，enter将转换为脚本控制动画"));
    EXPECT_TRUE(log.Contains("UI: About exit动画长度为0，exit将转换为脚本控制动画"));
    RecordingWindow* c = Window(UIWindowName::Credits);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI: Credits 界面animator为空，检查一下！！！"));
    EXPECT_EQ(c->CurState(), UIWindowState::DidEnter) << "no controller: entered by script, not stuck";
}

TEST_F(BaseWindowTest, WindowClosedInItsAttachFrameNeverEnters) {
    Define(UIWindowName::About);
    StartUi();
    ui().Show(UIWindowName::About, false);
    RecordingWindow* w = Window(UIWindowName::About);
    // No frame has run since Show, so Start and OnEnter are missing from the list, while the exit
    // steps still run in order.
    ui().Close(UIWindowName::About, false);
    Step(3);
    EXPECT_EQ(StepsOf("About"), (Strings{"Awake", "RegisterWindowEvent", "OnExit", "RemoveWindowEvent", "OnDidExit"}));
    EXPECT_EQ(w->GetCanvasGroup()->Alpha(), 1) << "its opacity comes back for the next showing";
}

TEST_F(BaseWindowTest, CloseWithoutAnimationFinishesInsideCloseAndExitStopsRoutines) {
    Define(UIWindowName::About, WindowSetup().ExitSeconds(5));
    StartUi();
    ui().Show(UIWindowName::About, false);
    Step(2);
    RecordingWindow* w = Window(UIWindowName::About);
    w->StartExtraRoutine();
    // No frame runs between this call and the checks, so OnDidExit must come from inside Close, in
    // spite of the 5 s exit. The extra routine has to be stopped by then too.
    ui().Close(UIWindowName::About, false);
    EXPECT_EQ(StepsOf("About").back(), "OnDidExit");
    EXPECT_FALSE(w->routineRunning());
}

TEST_F(BaseWindowTest, WrongStateOperationsAreIgnoredAndStayTimeNeedsCustom) {
    // The 1 s exit holds the window in the Exit state during the calls below, which are made
    // without stepping a frame.
    Define(UIWindowName::About, WindowSetup().Layer(UIWindowLayer::Pop).ExitSeconds(1));
    StartUi();
    ui().Show(UIWindowName::About, false);
    Step(2);
    RecordingWindow* w = Window(UIWindowName::About);
    // The window has entered and is not paused, so there is nothing to resume.
    w->Resume();
    ui().Close(UIWindowName::About, true);
    w->Pause();
    w->Hide();
    // A second Exit must not repeat the removal; the log count of 1 below would become 2.
    w->Exit(true, false);
    w->BackPress();
    EXPECT_EQ(w->CurState(), UIWindowState::Exit);
    EXPECT_FALSE(w->IsHidden());
    EXPECT_EQ(log.Count("UI: Remove =>About"), 1u);
    // The window was defined on the Pop layer, so the value is refused with a log line and the
    // stay time remains 30.
    w->SetStayTime(99);
    EXPECT_EQ(w->StayTime(), 30);
    EXPECT_TRUE(log.Contains("UI: 不是自定义级别，无法设置滞留时间"));
}

}  // namespace
