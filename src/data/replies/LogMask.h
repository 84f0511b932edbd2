#pragma once

#include <string>
#include <string_view>

namespace game {

// Hides secrets in texts bound for the log. The maskers work on any text, JSON or not: every quoted secret
// key followed by ":" has its value (a string, a number or literal, or a whole object or array) replaced by
// "***", also inside JSON held in a string value. Secret keys: "connection_id", the guest login's credential
// "device_id", "email", "receipt", the
// store order and transaction ids ("order_id", "partnerOrder", "transaction_id"), the player's address
// ("ip", "ip_address"), the keys that redeem gifts ("reward_key" of a push gift, "cdk_answer", the partner's
// answer to a CD key), every token ("token", "..._token", "...Token") and the verification "code". Only the
// logged copy changes. Any thread.
class LogMask {
public:
    static constexpr const char* kMasked = "\"***\"";

    // A request body: "code" is a verification code wherever it stands.
    static std::string RequestBody(std::string_view text);
    // A decoded reply: its own "code" is the result and stays readable; a "code" below it (inside "data") is
    // masked.
    static std::string Reply(std::string_view text);
    // Length and a short digest, for a text that must not be logged at all: "412 bytes, sha1 1A2B3C4D".
    static std::string Digest(std::string_view bytes);
};

}  // namespace game
