/*
 * Converts window values to their names and back through one text table, built from the same list
 * as the enum.
 */
#include "src/shell/windows/UIWindowName.h"

#include <array>

namespace game {

namespace {

// Looked up by value, so the list must run from 0 without gaps: "Login" sits at index 47.
constexpr std::array<std::string_view, kUIWindowNameCount> kNames = {
#define GAME_WINDOW_TEXT(name, value) std::string_view(#name),
    GAME_WINDOW_NAMES(GAME_WINDOW_TEXT)
#undef GAME_WINDOW_TEXT
};

}  // namespace

std::string ToString(UIWindowName name) {
    const int v = static_cast<int>(name);
    if (v < 0 || v >= kUIWindowNameCount) return std::to_string(v);
    return std::string(kNames[static_cast<size_t>(v)]);
}

std::optional<UIWindowName> ParseUIWindowName(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<UIWindowName>(i);
    }
    return std::nullopt;
}

}  // namespace game
