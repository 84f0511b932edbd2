/*
 * Builds the UI root on Android for the shell tests and steps frames for them.
 */
#include "tests/src/shell/ShellUiFixture.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/FrameDriver.h"

namespace shell_test {

void ShellUiTest::SetUp() {
    GameTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    game::UIRoot::Create();
    ASSERT_TRUE(ui().PathTableValid());
}

void ShellUiTest::Back() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    // This frame runs with the key up, so a following Back counts as a new press.
    Step();
}

void ShellUiTest::RunFor(float seconds) { testing_support::FrameDriver::RunFor(seconds); }

}  // namespace shell_test
