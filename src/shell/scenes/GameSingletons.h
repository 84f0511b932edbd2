#pragma once

#include <functional>

namespace game {

// Every game singleton registers here how to return to its first state, so each test starts from a fresh
// game. The program never resets.
class GameSingletons {
public:
    static void OnReset(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace game
