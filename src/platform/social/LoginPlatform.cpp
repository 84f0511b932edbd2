#include "src/platform/social/LoginPlatform.h"

#include "engine/core/Log.h"
#include "src/data/tables/GameData.h"
#include "src/platform/social/LoginKESTA.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

void LoginPlatform::Login() {
    if (GameData::GetInstance().GetChannel() != AppChannel::KESTA) {
        engine::Log::Error("LoginPlatform: this build's channel has no partner login; nothing is started");
        return;
    }
    LoginKESTA::Login();
}

void LoginPlatform::LoginSuccess() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, true);
}

void LoginPlatform::LoginFailed() {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, false);
}

}  // namespace game
