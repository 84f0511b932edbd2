#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/ServerTest.h"

namespace lobby_test {

// The lobby bar and the profile on the loopback server: the real UI root, window table and templates, a
// logged-in local player "me" (called "MyName") with 500 cash, and the English texts of the dialog terms.
class LobbyTest : public testing_support::ServerTest {
protected:
    void SetUp() override;

    static game::UIManager& ui() { return *game::UIManager::Instance(); }
    static bool Showing(game::UIWindowName name) { return ui().IsWindowInShowing(name); }
    static bool Entered(game::UIWindowName name);
    static engine::GameObject* Root(game::UIWindowName name);
    // Shows `name` and lets it enter; false when it did not within a bound.
    static bool Open(game::UIWindowName name);
    // Runs frames until `done`, bounded (the loopback replies come from other threads).
    static bool Settle(const std::function<bool()>& done);
    // The text at `part` of a dialog once it has entered; "" when none came.
    static std::string DialogText(game::UIWindowName dialog, const char* part);
    // A common dialog's text and labels once it has entered: {content, left, right} of the two-button one,
    // {content, button} of the one-button one; empty when none came.
    static std::vector<std::string> DialogTexts(game::UIWindowName dialog);
    // Presses `button` ("Bg/leftButton", "Bg/rightButton", "Bg/Button") and waits for the dialog to go.
    static void PressDialog(game::UIWindowName dialog, const char* button);
    // Runs frames until `path` has had `count` requests, every answer has been heard and `Waiting` is gone.
    bool Answered(const char* path, size_t count);
    static std::string SpriteAt(engine::GameObject* root, const char* path);
    static bool ActiveAt(engine::GameObject* root, const char* path);
    // The back key, pressed and released over two frames.
    static void Back();
    // A refusal as the server sends one: its code, no data.
    static testing_support::FakeGameServer::Reply Refused(const char* code);
};

}  // namespace lobby_test
