#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "tests/support/GameTest.h"

namespace shell_test {

// A fresh game with the real UI root, the real "UIPath" table and the real window templates of resources/,
// on Android so the back key reaches the windows.
class ShellUiTest : public testing_support::GameTest {
protected:
    void SetUp() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    template <class T>
    T* Window(game::UIWindowName name) {
        return dynamic_cast<T*>(ui().GetWindow(name));
    }
    engine::GameObject* Root(game::UIWindowName name) {
        game::BaseWindow* w = ui().GetWindow(name);
        return w ? w->GetGameObject() : nullptr;
    }
    // Presses and releases the back key over two frames.
    static void Back();
    static void RunFor(float seconds);
};

}  // namespace shell_test
