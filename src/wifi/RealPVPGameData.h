#pragma once

namespace game {

// The current Wi-Fi match as the shooting core sees it: the player's own index (1 or 2). The Wi-Fi match
// code fills the rest with its own work.
class RealPVPGameData {
public:
    static int my_index;
    static void Reset();
};

}  // namespace game
