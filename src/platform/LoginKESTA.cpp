/*
 * Passes the login and its two outcomes on to SDKManager and LoginPlatform, holding no state
 * itself.
 */
#include "src/platform/LoginKESTA.h"

#include "src/platform/LoginPlatform.h"
#include "src/platform/SDKManager.h"

namespace game {

void LoginKESTA::Login() { SDKManager::LoginKesTa(); }

void LoginKESTA::LoginSuccess() { LoginPlatform::LoginSuccess(); }

void LoginKESTA::LoginFailed() { LoginPlatform::LoginFailed(); }

}  // namespace game
