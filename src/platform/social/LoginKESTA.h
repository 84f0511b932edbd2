#pragma once

namespace game {

// The partner-channel login of the KESTA build: the native layer logs in and answers through the bridge,
// whose "true" and "false" end here and go on to LoginPlatform. Main thread.
class LoginKESTA {
public:
    static void Login();         // asks the native layer
    static void LoginSuccess();  // LoginPlatform::LoginSuccess
    static void LoginFailed();   // LoginPlatform::LoginFailed
};

}  // namespace game
