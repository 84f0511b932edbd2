#pragma once

#include "engine/core/GameObject.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"

namespace testing_support {

// The game's UI root, which the test's scene has made.
inline game::UIManager& Ui() { return *game::UIManager::Instance(); }

inline bool Showing(game::UIWindowName name) { return Ui().IsWindowInShowing(name); }

// Showing, with its entry ended.
inline bool Entered(game::UIWindowName name) {
    game::BaseWindow* window = Ui().GetWindow(name);
    return window && Ui().IsWindowInShowing(name) && window->CurState() == game::UIWindowState::DidEnter;
}

// The window's object once it has entered and takes touches; null before.
inline engine::GameObject* Ready(game::UIWindowName name) {
    game::BaseWindow* window = Ui().GetWindow(name);
    return window && window->CurState() == game::UIWindowState::DidEnter && window->Interactable()
               ? window->GetGameObject()
               : nullptr;
}

}  // namespace testing_support
