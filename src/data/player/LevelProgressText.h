#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/tables/LevelData.h"

namespace game {

// The compact level-progress text shared by the progress file and the server: the newest level, "!", then
// one "level,stars" entry per unlocked level joined by ";", all plain decimal without signs or spaces.
class LevelProgressText {
public:
    struct Progress {
        int newest = 1;
        std::vector<LevelData> levels;  // text order, score 0, flags cleared
    };

    // nullopt, with the reason in `error`, for any text off the grammar, a number beyond int, or a level
    // named twice.
    static std::optional<Progress> Parse(std::string_view text, std::string& error);
    static std::string Format(int newest, const std::vector<LevelData>& levels);
};

}  // namespace game
