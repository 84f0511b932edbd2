#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Keeps the WeChat access and refresh tokens of the record file under authenticated encryption: AES-256-GCM
// with the key "tokenKey" of "config/wechat" (64 hex digits), a fresh random 12-byte nonce per seal, and the
// record member's name as additional data, so a sealed access token cannot be passed off as the refresh
// token. A sealed token reads "g1." + Base64(nonce | cipher text | 16-byte tag). Tokens never reach the log.
// Main thread (it reads the key through the resource store).
class WechatTokenStore {
public:
    static constexpr const char* kConfigPath = "config/wechat";
    static constexpr const char* kKeyMember = "tokenKey";
    static constexpr const char* kPrefix = "g1.";

    // The empty token seals to the empty text. nullopt, logged, without a usable key or when OpenSSL fails.
    static std::optional<std::string> Seal(std::string_view token, std::string_view member);
    // The empty text opens to the empty token. nullopt, logged, for text not sealed under this key and
    // member: altered, sealed under another key, or never sealed.
    static std::optional<std::string> Open(std::string_view sealed, std::string_view member);
};

}  // namespace game
