#pragma once

#include <optional>
#include <string_view>

namespace game {

// A text that may be missing (the game's "no text"): nullopt or a null pointer. Owned texts, views and
// literals all convert.
using OptionalText = std::optional<std::string_view>;

// Text tests in which "null" is an ordinary word (compare GameUtil::IsNullOrEmpty).
class StringExtension {
public:
    // Yes for no text and for the empty text only.
    static bool IsNullOrEmpty(OptionalText text);
    static bool IsNullOrEmpty(const char* text);
};

}  // namespace game
