/*
 * Follows the waiting window's opacity frame by frame: it stays at 0 until the window has counted
 * through its delay and is 1 after that. The tests show what happens to that count when a cached
 * instance is shown again, when the cache has destroyed it, and when game time runs slower than
 * the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/dialogs/WaitingWindow.h"
#include "tests/src/shell/ShellUiFixture.h"

using namespace game;

namespace {

class WaitingWindowTest : public shell_test::ShellUiTest {
protected:
    float Alpha() { return ui().GetWindow(UIWindowName::Waiting)->GetCanvasGroup()->Alpha(); }
    // The highest opacity seen at the end of each frame over `seconds`.
    float MaxAlphaOver(float seconds) {
        // Starts from the present value, so a window that is already visible counts even if it
        // fades during the wait.
        float most = Alpha();
        for (float t = 0; t < seconds; t += testing_support::FrameDriver::kFrame) {
            Step();
            most = std::max(most, Alpha());
        }
        return most;
    }
};

TEST_F(WaitingWindowTest, ClosedWithinItsDelayItIsNeverVisibleAndSwallowsTheBackKey) {
    ui().Show(UIWindowName::Waiting, false);
    EXPECT_EQ(MaxAlphaOver(0.7f), 0);
    Back();
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Waiting)) << "the back key does nothing";
    EXPECT_EQ(MaxAlphaOver(0.7f), 0);
    ui().Close(UIWindowName::Waiting, true, false);
    EXPECT_TRUE(ui().IsParked(UIWindowName::Waiting)) << "the close completes at once";
    EXPECT_EQ(Alpha(), 0);

    // About 1.4 s were counted before the close. Another 0.05 s stays below the delay, and the
    // next 0.3 s crosses it.
    ui().Show(UIWindowName::Waiting, false);
    EXPECT_EQ(MaxAlphaOver(0.05f), 0)
        << "a reused instance that never showed keeps counting from where it was";
    EXPECT_EQ(MaxAlphaOver(0.3f), 1);
}

TEST_F(WaitingWindowTest, ShowsAfterItsDelayAndAReusedInstanceShowsFromItsFirstFrame) {
    ui().Show(UIWindowName::Waiting, false);
    // The second Show is refused and logged instead of stacked, which is why a single Close is
    // enough later.
    ui().Show(UIWindowName::Waiting, false);
    EXPECT_TRUE(log.Contains("UI: PushWindow Duplicate Error: Waiting"));
    // Hidden up to 1.45 s and visible by 1.55 s, which brackets the delay.
    EXPECT_EQ(MaxAlphaOver(1.45f), 0);
    RunFor(0.1f);
    EXPECT_EQ(Alpha(), 1);
    ui().Close(UIWindowName::Waiting, true, false);
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Waiting)) << "one close removes it";

    BaseWindow* instance = ui().GetWindow(UIWindowName::Waiting);
    ui().Show(UIWindowName::Waiting, false);
    EXPECT_EQ(ui().GetWindow(UIWindowName::Waiting), instance);
    Step();
    EXPECT_EQ(Alpha(), 1) << "visible from its first frame";
    ui().Close(UIWindowName::Waiting, true, false);

    RunFor(21);  // the cache destroys it; a new instance counts from 0 again
    EXPECT_EQ(ui().GetWindow(UIWindowName::Waiting), nullptr);
    ui().Show(UIWindowName::Waiting, false);
    EXPECT_EQ(MaxAlphaOver(1.0f), 0);
}

TEST_F(WaitingWindowTest, ItsDelayIsGameTime) {
    ui().Show(UIWindowName::Waiting, false);
    // At half speed 2.5 s of frames count as 1.25 s, and 3.1 s as 1.55 s, which is past the delay.
    engine::Time::SetTimeScale(0.5f);
    RunFor(2.5f);
    EXPECT_EQ(Alpha(), 0) << "1.25 s of game time";
    RunFor(0.6f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_GE(Window<WaitingWindow>(UIWindowName::Waiting)->Count(), WaitingWindow::limite);
}

}  // namespace
