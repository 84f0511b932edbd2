#include "src/platform/LoginKESTA.h"

#include "src/platform/SDKManager.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

void LoginKESTA::Login() { SDKManager::LoginKesTa(); }

void LoginKESTA::LoginSuccess() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, true);
}

void LoginKESTA::LoginFailed() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, false);
}

}  // namespace game
