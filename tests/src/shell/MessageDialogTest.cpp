/*
 * Exercises the message dialogs through the window manager: show, setup callback, enter animation,
 * press or back key, fade-out, action, and then destruction or parking. The handlers and setups
 * append to the shared `calls` list, so a test can check both what ran and in which order. Tests
 * advance time by hand, because input is ignored while a dialog enters and an action runs after
 * the fade has finished. The two-button dialog is destroyed after use, while the two single-button
 * kinds are parked and come back as the same instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleUnlockWindow.h"
#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using testing_support::UiDriver;
using Calls = std::vector<std::string>;

namespace {

class MessageDialogTest : public shell_test::ShellUiTest {
protected:
    // Holds the order of events across all dialogs a test opens. ShowSingle adds a line for its
    // setup as well; ShowDouble adds lines for its buttons alone.
    Calls calls;

    void ShowDouble() {
        ui().Show(UIWindowName::TipsDoubleButton, false, [this](BaseWindow* w) {
            auto* d = dynamic_cast<TipsDoubleButtonWindow*>(w);
            ASSERT_NE(d, nullptr);
            d->SetTipInfo("Lose connection,please login!", "Connect", "Cancel");
            d->OnClickLeftButton = [this] { calls.push_back("left"); };
            d->OnClickRightButton = [this] { calls.push_back("right"); };
        });
    }
    void ShowSingle(const std::string& content, const std::string& action) {
        // Content and action are captured by copy because the setup can run long after this helper
        // has returned, as when the dialog is reopened during its fade.
        ui().Show(UIWindowName::TipsSingleButton, false, [this, content, action](BaseWindow* w) {
            auto* d = dynamic_cast<TipsSingleButtonWindow*>(w);
            ASSERT_NE(d, nullptr);
            calls.push_back("setup " + content);
            d->SetTipInfo(content, "OK");
            // An empty action leaves OnClickButton untouched, which lets a test see whether a
            // reused dialog still carries the handler of its previous showing.
            if (!action.empty()) d->OnClickButton = [this, action] { calls.push_back(action); };
        });
    }
    // The window must exist: GetWindow gives null for a destroyed dialog, and the result is
    // dereferenced unchecked.
    float Alpha(UIWindowName name) { return ui().GetWindow(name)->GetCanvasGroup()->Alpha(); }
};

TEST_F(MessageDialogTest, TwoButtonDialogScalesInThenBackKeyRunsLeftAfterTheFadeAndDestroysIt) {
    ShowDouble();
    engine::GameObject* root = Root(UIWindowName::TipsDoubleButton);
    ASSERT_NE(root, nullptr);
    // The raw pointer cannot tell that its object is gone. The handle turns false on destruction,
    // which is what the check after the fade relies on.
    engine::Handle<engine::GameObject> first(root);
    Step(2);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/contentTxt"), "Lose connection,please login!");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/leftButton/leftButtonTxt"), "Connect");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/rightButton/rightButtonTxt"), "Cancel");
    EXPECT_LT(root->FindChild("Bg")->GetTransform().LocalScale().x, 1) << "the panel is still scaling in";
    Back();  // still entering: ignored
    RunFor(0.4f);
    // The state is checked before the next key press, since a back key sent earlier would be
    // ignored and the rest of the test would fail for the wrong reason.
    ASSERT_EQ(ui().GetWindow(UIWindowName::TipsDoubleButton)->CurState(), UIWindowState::DidEnter);
    EXPECT_FLOAT_EQ(Alpha(UIWindowName::TipsDoubleButton), 1);
    EXPECT_FLOAT_EQ(root->FindChild("Bg")->GetTransform().LocalScale().x, 1);
    EXPECT_TRUE(calls.empty());

    // The back key stands for the left button here. Input is disabled at once, but the handler
    // waits until the fade is over.
    Back();
    EXPECT_FALSE(root->GetComponent<engine::CanvasGroup>()->Interactable())
        << "disabled once the exit begins";
    // The click reports that it hit the button, yet "right" must not show up in `calls`
    // afterwards.
    EXPECT_TRUE(UiDriver::Click(root, "Bg/rightButton")) << "the tap lands on the disabled button";
    RunFor(0.4f);
    EXPECT_TRUE(calls.empty()) << "the action waits for the fade-out";
    EXPECT_GT(root->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    // Brings the time since the back key to about 0.6 seconds; the action has to fall between 0.4
    // and 0.6.
    RunFor(0.2f);
    EXPECT_EQ(calls, (Calls{"left"}));
    EXPECT_FALSE(first) << "destroyed after use";
    EXPECT_EQ(ui().GetWindow(UIWindowName::TipsDoubleButton), nullptr);

    ShowDouble();  // made afresh from its template
    // The root has to be looked up again, as the old pointer refers to the destroyed dialog.
    root = Root(UIWindowName::TipsDoubleButton);
    RunFor(0.4f);
    EXPECT_TRUE(UiDriver::Click(root, "Bg/rightButton"));
    RunFor(0.6f);
    EXPECT_EQ(calls, (Calls{"left", "right"}));
}

TEST_F(MessageDialogTest, OneButtonDialogIgnoresASecondPressAndIsParkedForReuse) {
    ShowSingle("Server busy", "first");
    engine::GameObject* root = Root(UIWindowName::TipsSingleButton);
    RunFor(0.4f);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/contentTxt"), "Server busy");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/Button/ButtonTxt"), "OK");

    ShowSingle("Other", "other");  // already shown: refused, its setup never runs
    EXPECT_EQ(calls, (Calls{"setup Server busy"}));

    EXPECT_TRUE(UiDriver::Click(root, "Bg/Button"));
    // The second press reaches the button but must not queue the action again; `calls` still holds
    // one "first" after the fade.
    EXPECT_TRUE(UiDriver::Click(root, "Bg/Button")) << "still touchable while it fades";
    RunFor(0.3f);
    EXPECT_EQ(calls, (Calls{"setup Server busy"}));
    RunFor(0.3f);
    EXPECT_EQ(calls, (Calls{"setup Server busy", "first"}));
    EXPECT_TRUE(ui().IsParked(UIWindowName::TipsSingleButton));
    // A further second of running would reveal a late second call.
    RunFor(1);
    EXPECT_EQ(calls.size(), 2u) << "the action ran once";

    // Shown again from the cache without an action: closing it runs nothing.
    ShowSingle("No action", "");
    // The same root shows that the parked object was reused. Its earlier handler "first" must not
    // run when this showing is closed.
    EXPECT_EQ(Root(UIWindowName::TipsSingleButton), root);
    RunFor(0.4f);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/contentTxt"), "No action");
    Back();
    RunFor(0.6f);
    EXPECT_EQ(calls, (Calls{"setup Server busy", "first", "setup No action"}));
}

// Closing all windows skips the button handlers, yet each dialog keeps its usual end: the single
// one is parked, the double one destroyed. The list holds just "setup Busy", because ShowDouble
// records no setup.
TEST_F(MessageDialogTest, DialogsClosedByAnotherRouteRunNoAction) {
    ShowSingle("Busy", "single");
    RunFor(0.4f);
    ui().CloseAllWindow(true, false);
    RunFor(0.6f);
    EXPECT_TRUE(ui().IsParked(UIWindowName::TipsSingleButton));

    ShowDouble();
    RunFor(0.4f);
    ui().CloseAllWindow();
    RunFor(0.6f);
    EXPECT_EQ(calls, (Calls{"setup Busy"}));
    EXPECT_EQ(ui().GetWindow(UIWindowName::TipsDoubleButton), nullptr);
}

TEST_F(MessageDialogTest, ReopeningTheOneButtonDialogWhileItFadesRunsTheOldActionFirst) {
    ShowSingle("First", "old action");
    BaseWindow* instance = ui().GetWindow(UIWindowName::TipsSingleButton);
    engine::GameObject* root = instance->GetGameObject();
    RunFor(0.4f);
    EXPECT_TRUE(UiDriver::Click(root, "Bg/Button"));
    RunFor(0.1f);
    // The request arrives 0.1 seconds into the fade and is held back. Were its setup to run at
    // once, it would overwrite OnClickButton before the old action had been called.
    ShowSingle("Second", "new action");
    EXPECT_EQ(calls, (Calls{"setup First"})) << "waits for the fade-out";
    RunFor(0.6f);
    EXPECT_EQ(calls, (Calls{"setup First", "old action", "setup Second"}));
    EXPECT_EQ(ui().GetWindow(UIWindowName::TipsSingleButton), instance) << "the same instance comes back";
    RunFor(0.4f);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/contentTxt"), "Second");
    // Pressing again confirms that the reused instance now carries the new handler.
    EXPECT_TRUE(UiDriver::Click(root, "Bg/Button"));
    RunFor(0.6f);
    EXPECT_EQ(calls.back(), "new action");
}

TEST_F(MessageDialogTest, UnlockNoticeKeepsItsTemplateTextsAndRunsItsActionAfterTheFade) {
    int ran = 0;
    ui().Show(UIWindowName::TipsSingleUnlock, false, [&ran](BaseWindow* w) {
        auto* d = dynamic_cast<TipsSingleUnlockWindow*>(w);
        ASSERT_NE(d, nullptr);
        d->SetTipInfo("Caller text", "Caller button");
        d->OnClickButton = [&ran] { ++ran; };
    });
    auto* notice = Window<TipsSingleUnlockWindow>(UIWindowName::TipsSingleUnlock);
    engine::GameObject* root = notice->GetGameObject();
    RunFor(0.4f);
    // The caller's text is stored and can be read back, but the labels on screen keep what the
    // template says.
    EXPECT_EQ(notice->ContentString(), "Caller text");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/contentTxt"), "New level unlocked!");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/Button/ButtonTxt"), "OK");
    // The back key starts the fade and triggers the action; the click that follows must not add a
    // second run, so the counter ends at 1.
    Back();
    EXPECT_TRUE(UiDriver::Click(root, "Bg/Button")) << "a press during the fade is ignored";
    RunFor(0.3f);
    EXPECT_EQ(ran, 0);
    RunFor(0.3f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ui().IsParked(UIWindowName::TipsSingleUnlock));
}

}  // namespace
