/*
 * Checks the frame rate counter: the target rate it asks for, the label it offers, and how often
 * the shown number may change. Frames are fed in with chosen lengths, so the expected rate is
 * simply one divided by the frame length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "src/shell/widgets/effects/FPSDisplayer.h"
#include "tests/support/GameTest.h"

namespace {

using game::FPSDisplayer;
using testing_support::FrameDriver;

class FPSDisplayerTest : public testing_support::GameTest {};

TEST_F(FPSDisplayerTest, AsksForSixtyFramesAndLabelsTheRate) {
    // Set to something other than 60 first, so that the 60 read below must come from adding the
    // component.
    engine::Application::SetTargetFrameRate(30);
    auto* counter = engine::GameObject::Create("fps")->AddComponent<FPSDisplayer>();
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    FPSDisplayer::GuiLabel label = counter->Label();
    EXPECT_EQ(label.text, "FPS: 0.0");
    EXPECT_FLOAT_EQ(label.rect.x, 0.7f * engine::Screen::Width());
    EXPECT_EQ(label.rect.y, 0);
    EXPECT_EQ(label.rect.width, 300);
    EXPECT_EQ(label.rect.height, 300);
    EXPECT_EQ(label.fontSize, 50);
    EXPECT_EQ(label.color.r, 1);
    EXPECT_EQ(label.color.g, 0);
    EXPECT_EQ(label.color.b, 0);

    Step();  // first frame: the count starts here
    FrameDriver::RunFor(1, 0.04f);
    EXPECT_NEAR(counter->FPS(), 25, 0.01);
    EXPECT_EQ(counter->Label().text, "FPS: 25.0");
    FrameDriver::RunFor(1, 1.0f / 30);
    EXPECT_NEAR(counter->FPS(), 30, 0.5);
}

TEST_F(FPSDisplayerTest, TheRateChangesAtMostFiveTimesASecond) {
    auto* counter = engine::GameObject::Create("fps")->AddComponent<FPSDisplayer>();
    Step();
    const double start = engine::Time::RealtimeSinceStartup();
    int changes = 0;
    std::string shown = counter->Label().text;
    // Frame lengths that vary, so every recomputation gives a new text.
    for (int i = 0; i < 240; ++i) {
        Step(1, (i % 3 == 0) ? 0.011f : 0.017f + 0.0001f * i);
        // Counts changes of the visible text, so a recomputation that gave the same text would go
        // unnoticed; the varying frame lengths guard against that.
        if (counter->Label().text != shown) {
            ++changes;
            shown = counter->Label().text;
        }
    }
    const double seconds = engine::Time::RealtimeSinceStartup() - start;
    // The 240 frames last about 5.52 s, so the bounds are 22 - 1 = 21 and 27 + 1 = 28 changes. The
    // longest frame is about 0.041 s, so a refresh is due at the latest after some 0.241 s, which
    // is still more than four a second.
    EXPECT_GE(changes, static_cast<int>(seconds * 4) - 1) << "every 0.2 s plus at most one frame";
    EXPECT_LE(changes, static_cast<int>(seconds * 5) + 1);
}

}  // namespace
