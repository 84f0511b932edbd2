/*
 * Reads and drives windows for the duel tests. Lookups by path under a window's root go through
 * UiDriver, while the key press and the dialog wait advance frames through FrameDriver.
 */
#include "tests/src/duel/DuelSceneFixture.h"

#include "engine/core/Input.h"
#include "src/shell/windows/BaseWindow.h"
#include "tests/support/UiDriver.h"

namespace duel_test {

using testing_support::UiDriver;

std::string WindowParts::Read(const char* path) const { return UiDriver::ReadText(root, path); }

bool WindowParts::Shown(const char* path) const {
    engine::GameObject* o = Find(path);
    return o && o->ActiveInHierarchy();
}

engine::GameObject* WindowParts::Find(const char* path) const { return UiDriver::Find(root, path); }

// Press and release each get their own frame, so the game sees both edges.
void PressBack() {
    engine::Input::KeyDown(engine::KeyCode::Escape);
    FrameDriver::Step();
    engine::Input::KeyUp(engine::KeyCode::Escape);
    FrameDriver::Step();
}

engine::GameObject* Dialog(UIWindowName name) {
    BaseWindow* w = UIManager::Instance()->GetWindow(name);
    // A window still entering counts as absent.
    return w && w->CurState() == UIWindowState::DidEnter ? w->GetGameObject() : nullptr;
}

bool DialogUp(UIWindowName name, int limitMs) {
    return FrameDriver::PumpUntil([name] { return Dialog(name) != nullptr; }, limitMs);
}

}  // namespace duel_test
