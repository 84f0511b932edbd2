/*
 * Turns the level-progress text into numbers and back. Parse takes the number before the "!", then
 * walks the entries after it and stops at the first error; Format writes the same grammar. For
 * "3!1,3;2,1" Parse gives newest 3, level 1 with 3 stars and level 2 with 1 star.
 */
#include "src/data/player/LevelProgressText.h"

#include <charconv>
#include <set>

namespace game {

namespace {

bool ParseNumber(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    // from_chars itself accepts a minus sign, so "-1" is refused here; leading zeros pass, and a
    // number beyond int fails below.
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return ec == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

std::optional<LevelProgressText::Progress> LevelProgressText::Parse(std::string_view text,
                                                                    std::string& error) {
    const size_t bang = text.find('!');
    if (bang == std::string_view::npos || text.find('!', bang + 1) != std::string_view::npos) {
        error = "expected one \"!\" after the newest level";
        return std::nullopt;
    }
    Progress progress;
    if (!ParseNumber(text.substr(0, bang), progress.newest)) {
        error = "the newest level is not a whole number";
        return std::nullopt;
    }
    std::set<int> seen;
    std::string_view rest = text.substr(bang + 1);
    while (true) {
        const size_t semicolon = rest.find(';');
        // Without a semicolon this is the whole rest. A trailing ";" leaves an empty last entry,
        // which is refused for having no comma.
        std::string_view entry = rest.substr(0, semicolon);
        const size_t comma = entry.find(',');
        int level = 0;
        int stars = 0;
        if (comma == std::string_view::npos || !ParseNumber(entry.substr(0, comma), level) ||
            !ParseNumber(entry.substr(comma + 1), stars)) {
            error = "the entry \"" + std::string(entry) + "\" is not level,stars";
            return std::nullopt;
        }
        // Compared as numbers, so "1" and "01" are the same level.
        if (!seen.insert(level).second) {
            error = "level " + std::to_string(level) + " appears twice";
            return std::nullopt;
        }
        progress.levels.emplace_back(level, stars, 0);
        if (semicolon == std::string_view::npos) break;
        rest = rest.substr(semicolon + 1);
    }
    return progress;
}

std::string LevelProgressText::Format(int newest, const std::vector<LevelData>& levels) {
    std::string text = std::to_string(newest) + "!";
    for (const LevelData& level : levels)
        text += std::to_string(level.id) + "," + std::to_string(level.Star) + ";";
    text.pop_back();  // the ";" after the last entry, or the "!" when there is none
    return text;
}

}  // namespace game
