#pragma once

namespace game {

struct SocialLoginResult;

// Connecting the player's Facebook account from a settings or bonus button: any social user logged in is
// logged out first, then a login asks for the public profile. A login with a user id makes it the game's
// login type and logs the game in again ("Msg_ReLogin"); an error, a cancel or no token leave the custom
// login type. Nothing happens while the social SDK is not initialised. Main thread.
namespace FacebookConnect {
inline constexpr const char* kReadPermission = "public_profile";

void LogIn();
void OnLoginResult(const SocialLoginResult& result);
}  // namespace FacebookConnect

}  // namespace game
