#pragma once

namespace game {

// The career map. For now its shared field: `GotoLevel`, the level whose information window the map opens
// by itself when it next shows (set after a won level left by the next-level button; 0: none), cleared by
// the level information window when it enters so that it opens once.
class MapWindow {
public:
    static int GotoLevel;
};

}  // namespace game
