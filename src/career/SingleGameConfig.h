#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "src/career/LevelInfo.h"

namespace game {

class ArrowCotrl;
class Target;
class TargetSurface;

// The running state of the career level being played, as far as the shot needs it: the level, the wind of
// the next shot, the arrows left, the struck target and the surfaces of the current shot. The level rules
// (scores, tasks, stars) join it with their own work. Main thread only.
class SingleGameConfig {
public:
    static SingleGameConfig& GetInstance();

    static LevelInfo config;
    static engine::Handle<Target> CurTarget;
    static engine::Handle<ArrowCotrl> curActrl;
    static std::vector<engine::Handle<TargetSurface>> hitTargetList;  // in the order struck

    float Wind = 0;
    int WindDir = 0;
    int HitNum = 0;  // arrows left

    // One arrow used.
    void Shoot() { AddHit(-1); }
    // Arrows left += num, then "Msg_HitNum".
    void AddHit(int num);
    static void CleanHitTargetList() { hitTargetList.clear(); }

    static void Reset();
};

}  // namespace game
