#pragma once

namespace game {

// One unlocked career level: its number, stars (0 to 3), best score and the three mission flags.
struct LevelData {
    LevelData() = default;
    LevelData(int levelId, int star, int score) : id(levelId), Star(star), Score(score) {}

    int id = 0;
    int Star = 0;
    int Score = 0;
    bool OneComplete = false;
    bool TwoComplete = false;
    bool ThreeComplete = false;
};

}  // namespace game
