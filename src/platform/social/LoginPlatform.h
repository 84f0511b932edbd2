#pragma once

namespace game {

// The partner login of the build's channel, in front of the channel's own adapter: the login window starts
// it, and the adapter ends it here with one bus message, "Msg_PlatformLoginResult" (true or false). Only the
// KESTA channel has a partner login. Main thread.
class LoginPlatform {
public:
    static void Login();
    static void LoginSuccess();
    static void LoginFailed();
};

}  // namespace game
