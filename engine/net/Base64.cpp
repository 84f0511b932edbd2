/*
 * Turns bytes into Base64 text and back by packing three bytes, or four 6-bit digits, into one
 * 24-bit number; the last group, which may be padded, is handled apart from the main loop in both
 * directions.
 */
#include "engine/net/Base64.h"

namespace engine {
namespace {

// Built at compile time, so it is ready even for code that runs during static initialization.
constexpr Base64::Alphabet kStandard("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", '=');

}  // namespace

const Base64::Alphabet& Base64::Standard() { return kStandard; }

std::string Base64::Encode(std::string_view bytes, const Alphabet& alphabet) {
    // Rounds up to whole groups: 3 bytes take 4 characters, 4 bytes take 8.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, o += 4) {
        const uint32_t n = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        // Digit keeps the low 6 bits, so no masking is needed here. "Man" is 0x4D616E, giving 19,
        // 22, 5, 46: "TWFu".
        o[0] = alphabet.Digit(n >> 18);
        o[1] = alphabet.Digit(n >> 12);
        o[2] = alphabet.Digit(n >> 6);
        o[3] = alphabet.Digit(n);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: "M" becomes 0x4D0000, digits 19 and 16, so "TQ==".
        const uint32_t n = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
        o[0] = alphabet.Digit(n >> 18);
        o[1] = alphabet.Digit(n >> 12);
        o[2] = rest == 2 ? alphabet.Digit(n >> 6) : alphabet.Pad();
        o[3] = alphabet.Pad();
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, const Alphabet& alphabet) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && alphabet.Value(text.back()) == Alphabet::kPadding)
        padding = (text.size() >= 2 && alphabet.Value(text[text.size() - 2]) == Alphabet::kPadding) ? 2 : 1;
    // "TWE=" gives 4 / 4 * 3 - 1 = 2 bytes.
    std::string out(text.size() / 4 * 3 - padding, '\0');
    char* o = out.data();
    // Groups without padding; a sign out of place (or padding inside) makes one value negative.
    const size_t whole = padding > 0 ? text.size() - 4 : text.size();
    for (size_t i = 0; i < whole; i += 4, o += 3) {
        const int a = alphabet.Value(text[i]), b = alphabet.Value(text[i + 1]),
                  c = alphabet.Value(text[i + 2]), d = alphabet.Value(text[i + 3]);
        // Both special values are negative, and the sign bit survives the OR, so one test covers
        // four characters.
        if ((a | b | c | d) < 0) return std::nullopt;
        const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        o[0] = static_cast<char>(n >> 16);
        o[1] = static_cast<char>(n >> 8);
        o[2] = static_cast<char>(n);
    }
    if (padding > 0) {
        const size_t i = whole;
        const int a = alphabet.Value(text[i]), b = alphabet.Value(text[i + 1]),
                  c = padding == 1 ? alphabet.Value(text[i + 2]) : 0;
        // Also refuses padding signs too early in the group, as in "A===", where b is negative.
        if ((a | b | c) < 0) return std::nullopt;
        // "TWE=" leaves the low byte zero and passes; "TWF=" has the digit 5, which leaves 0x40
        // there and is refused.
        const uint32_t n = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
        // Non-zero bits under the padding would decode the same as the canonical text: refuse them.
        if ((n & (padding == 1 ? 0xFFu : 0xFFFFu)) != 0) return std::nullopt;
        o[0] = static_cast<char>(n >> 16);
        if (padding == 1) o[1] = static_cast<char>(n >> 8);
    }
    return out;
}

}  // namespace engine
