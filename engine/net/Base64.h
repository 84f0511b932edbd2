#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Base64 (RFC 4648 groups, padding, no line breaks) over the standard alphabet or another one. Bytes travel
// in std::string. One pass each way, writing straight into the result.
class Base64 {
public:
    // The 64 digits and the padding sign of one Base64 variant, and how a reader maps characters back.
    class Alphabet {
    public:
        static constexpr int8_t kNotInAlphabet = -1;
        static constexpr int8_t kPadding = -2;

        // `digits`: 64 distinct characters for the values 0..63, in order; `pad` fills the last group.
        constexpr Alphabet(std::string_view digits, char pad) : pad_(pad) {
            for (auto& v : values_) v = kNotInAlphabet;
            for (size_t i = 0; i < digits_.size() && i < digits.size(); ++i) {
                digits_[i] = digits[i];
                values_[static_cast<unsigned char>(digits[i])] = static_cast<int8_t>(i);
            }
            values_[static_cast<unsigned char>(pad)] = kPadding;
        }

        // The same alphabet whose reader also takes `alias` wherever it takes `sign` (a digit or the padding
        // sign), for texts from a writer that used another sign. Writing is unchanged.
        constexpr Alphabet Reading(char alias, char sign) const {
            Alphabet wider = *this;
            wider.values_[static_cast<unsigned char>(alias)] = values_[static_cast<unsigned char>(sign)];
            return wider;
        }

        char Digit(unsigned value) const { return digits_[value & 63]; }
        char Pad() const { return pad_; }
        // 0..63 for a digit, kPadding or kNotInAlphabet.
        int8_t Value(char c) const { return values_[static_cast<unsigned char>(c)]; }

    private:
        std::array<char, 64> digits_{};
        char pad_;
        std::array<int8_t, 256> values_{};
    };

    // "A".."Z", "a".."z", "0".."9", "+", "/" and "=".
    static const Alphabet& Standard();

    static std::string Encode(std::string_view bytes, const Alphabet& alphabet = Standard());

    // Strict: the length must be a multiple of 4, only the alphabet's characters, at most two padding signs
    // and only at the end, and the unused bits of the last group must be zero (so with one sign per value,
    // Encode(*Decode(t)) == t). No white space. Anything else gives nullopt.
    static std::optional<std::string> Decode(std::string_view text, const Alphabet& alphabet = Standard());
};

}  // namespace engine
