#pragma once

namespace game {

// How the player logged in; the login request and the login-type file follow it.
enum class LoginType { LoginCustom = 0, LoginApple = 1, LoginFacebook = 2, LoginWechat = 3 };

}  // namespace game
