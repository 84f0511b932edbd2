#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Byte-level text helpers shared by the localisation and number code. Case folding is ASCII only: names
// compared with it (languages, culture names, currency codes) are ASCII in practice.
class TextEncoding {
public:
    // Text as UTF-8: a UTF-8 byte-order mark is dropped, a UTF-16 or UTF-32 mark (either byte order) selects
    // that encoding, and text without a mark is taken as UTF-8. Answers nullopt, with `error` set, for bytes
    // that are not valid in the chosen encoding.
    static std::optional<std::string> DecodeToUtf8(std::string_view bytes, std::string* error = nullptr);
    static std::string_view StripUtf8Bom(std::string_view text);
    // Offset of the first invalid byte, or npos when the whole text is valid UTF-8.
    static size_t FindInvalidUtf8(std::string_view text);
    // The text with each ill-formed part replaced by U+FFFD: one for each longest start of a sequence that
    // breaks off, one for each byte that starts none.
    static std::string ReplaceInvalidUtf8(std::string_view text);
    static void AppendUtf8(std::string& out, char32_t codePoint);

    static std::string AsciiLower(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static std::string_view Trim(std::string_view text);  // ASCII blanks only
};

}  // namespace engine
