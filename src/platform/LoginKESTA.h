#pragma once

namespace game {

// The partner-channel login of the KESTA build: the native layer logs in and answers through the bridge,
// which ends the login here. Main thread.
class LoginKESTA {
public:
    static void Login();         // asks the native layer
    static void LoginSuccess();  // "Msg_PlatformLoginResult" with true
    static void LoginFailed();   // "Msg_PlatformLoginResult" with false
};

}  // namespace game
