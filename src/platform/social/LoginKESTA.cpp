#include "src/platform/social/LoginKESTA.h"

#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/LoginPlatform.h"

namespace game {

void LoginKESTA::Login() { SDKManager::LoginKesTa(); }

void LoginKESTA::LoginSuccess() { LoginPlatform::LoginSuccess(); }

void LoginKESTA::LoginFailed() { LoginPlatform::LoginFailed(); }

}  // namespace game
