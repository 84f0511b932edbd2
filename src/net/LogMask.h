#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// Hides the values of secret members in texts bound for the log. Works on any text, JSON or not: every
// occurrence of a quoted key followed by ":" has its value (a string, a number or literal, or a whole
// object or array) replaced by "***". Only the logged copy changes. Any thread.
class LogMask {
public:
    static constexpr const char* kMasked = "\"***\"";

    // "connection_id", "signal_token", "oppo_token" and "token": for every logged body.
    static std::string Credentials(std::string_view text);
    // The credentials and the request fields "code", "receipt", "email" and the store order ids
    // ("transaction_id", "order_id", "partnerOrder"): for logged request bodies.
    static std::string RequestBody(std::string_view text);

    static std::string Mask(std::string_view text, std::initializer_list<std::string_view> keys);
};

}  // namespace game
