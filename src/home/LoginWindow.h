#pragma once

#include "engine/core/Log.h"
#include "src/data/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/NetResponse.h"
#include "src/shell/BaseWindow.h"

namespace game {

// The login screen (window Login), the first window of a normal start. Its login flow comes with the home
// and login work; so far it opens, and logs in again at once when a relogin or a reconnect asks for it.
class LoginWindow : public BaseWindow {
public:
    // Set by the relogin and Connect setup callbacks: log in again at once with the current account.
    bool AutoLog = false;
    // Set by the Cancel setup callback: show the offline notice instead of the login buttons.
    bool OfflineLog = false;

    // The login request with the account this device holds; an accepted reply fills the player record,
    // which sends the sync messages.
    void LogInNow() { HttpNetWork::GetInstance()->Login(NetCallback::Bind(this, &LoginWindow::OnLogin)); }

protected:
    // The setup callback has run by now, so the flags are those of the caller.
    void OnEnter() override {
        if (AutoLog) LogInNow();
    }

private:
    void OnLogin(const NetResponse& response) {
        if (response.IsError) {
            engine::Log::Warning("Login: the login request failed: " + response.Error);
            return;
        }
        UserData::GetInstance().JsonToUserData(response.Data);
    }
};

}  // namespace game
