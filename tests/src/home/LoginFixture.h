#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/home/login/LoginWindow.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/ServerTest.h"

namespace login_test {

// The login windows against a loopback game server that answers the start-up checks with nothing to say
// (AnswerLoginChecks, the agreement accepted before), on Android with the network reachable and the real
// window templates, without the start-up object: the test plays its part. The app's first login is behind
// it (`firstLogin` false), so the decision logs in only when the opener asks; a test of the silent first
// login sets it.
// While `settleLanguage` holds, every "Msg_CheckMultiLan" is answered at once with "Msg_DownMultiLanSuccess",
// as the start-up object answers a version without a newer language pack.
class LoginTest : public testing_support::ServerTest {
protected:
    using Reply = testing_support::FakeGameServer::Reply;
    static constexpr const char* kOffline = "Network error!can not connect to server!";

    void SetUp() override;
    void TearDown() override;

    game::UIManager& ui() { return *game::UIManager::Instance(); }
    engine::GameObject* Root(game::UIWindowName name);
    bool Entered(game::UIWindowName name);
    bool Showing(game::UIWindowName name) { return ui().IsWindowInShowing(name); }
    // Opens the login window; `setup` (may be empty) runs in its show callback.
    void OpenLogin(std::function<void(game::LoginWindow&)> setup = {});
    game::LoginWindow* Login();
    // Runs frames until the window has entered (at most 30 s of frames); false when it never did.
    bool RunUntilEntered(game::UIWindowName name);
    // The paths the server was asked for, in order.
    std::vector<std::string> Paths() const;
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    // The one-button notice's texts, once it has entered; empty when it is not shown.
    std::string TipsText();
    std::string TipsButton();
    static void Back();
    // The part at `path` under `root` exists and is active itself.
    static bool Active(engine::GameObject* root, const char* path);
    static void Send(const char* message) { game::UnsafeMsgCenter::Instance().RunListener(message); }
    // The `data` of an accepted login reply for a player with a nation; tests change members.
    static nlohmann::json LoginData(const std::string& userId = "u41");

    bool settleLanguage = true;

private:
    void OnCheckMultiLan(const game::funmsg::Payload& data);
};

}  // namespace login_test
