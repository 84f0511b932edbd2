#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks). Bytes travel in std::string.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);

    // Strict: the length must be a multiple of 4, only alphabet characters, at most two "=" and only at the
    // end, and the unused bits of the last group must be zero (so Encode(*Decode(t)) == t). No white space.
    // Anything else gives nullopt.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace engine
