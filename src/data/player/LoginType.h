#pragma once

namespace game {

// How the player logged in; the login request and the login-type file follow it.
enum class LoginType { LoginCustom = 0, LoginApple = 1, LoginFacebook = 2, LoginWechat = 3 };

// The enumerator names, as the login-type file stores them, by value.
inline constexpr const char* kLoginTypeNames[] = {"LoginCustom", "LoginApple", "LoginFacebook",
                                                  "LoginWechat"};

inline const char* ToString(LoginType type) { return kLoginTypeNames[static_cast<int>(type)]; }

}  // namespace game
