#pragma once

#include <string>

namespace game {

// A Wi-Fi arena's drawn target: its frame asset name and movement speed.
struct TargetData {
    std::string name;
    float speed = 0;
};

// One set of a Wi-Fi arena match: shooting distance and wind speed.
struct OneRoundState {
    float distance = 0;
    float speed = 0;
};

}  // namespace game
