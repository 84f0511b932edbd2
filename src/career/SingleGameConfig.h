#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/data/tables/LevelData.h"
#include "src/data/tables/LevelInfo.h"

namespace game {

class ArrowCotrl;
class Breath;
class Target;
class TargetSurface;

// The rules and running state of the career level being played: the level and the next one, the wind of the
// next shot, arrows left, shot and total scores, ring counters, the three tasks, the stars of a won attempt
// with its storing and unlocking, the aim aid and the targets and surfaces of the current shot. Main thread
// only.
class SingleGameConfig {
public:
    static constexpr int kSpecialLevel = 999;
    static constexpr int kLastLevel = 240;

    static SingleGameConfig& GetInstance();

    static LevelInfo config;
    static std::optional<LevelInfo> nextConfig;  // built-in record of the next level; none after the last
    static engine::Handle<Target> CurTarget;
    static engine::Handle<ArrowCotrl> curActrl;
    // The hand of the running career or tutorial game and its sway; set by the scene controller, read by the
    // aim, the arrows and the HUD. Empty while no such game runs.
    static engine::Handle<engine::Transform> Hand;
    static engine::Handle<Breath> HandBreath;
    static std::vector<engine::Handle<Target>> newTargetList;         // in load order
    static std::vector<engine::Handle<TargetSurface>> hitTargetList;  // in the order struck; repeats count

    float Wind = 0;
    int WindDir = 0;
    LevelData data;        // stored best result of the level
    LevelData CurData;     // this attempt
    int HitNum = 0;        // arrows left
    int CurBull = 0;       // grade of the last shot, -1 a miss
    int OneShootBull = 0;  // score of the last shot over the hit list; 0 between shots
    int TotalBull = 0;
    int MoreThan9 = 0;
    int MoreThan10 = 0;
    int BullEye = 0;
    bool HaveAim = false;
    int ColorTime = 1;

    // Starts an attempt at `config`. False (logged, nothing changed) when the level has no stored progress.
    bool InitCurData();
    // One arrow used.
    void Shoot() { AddHit(-1); }
    // Arrows left += num, then "Msg_HitNum".
    void AddHit(int num);
    // Score of the current shot over the hit list; `hitPos` is where the arrow struck, graded on the
    // target of every Basic face in the list.
    int NewCalResult(engine::Vector3 hitPos) const;
    // Books a shot of grade `bull` (its score already in OneShootBull) and runs the task checks.
    void OneShootResult(int bull);
    void TaskOneJudge();
    void TaskTwoJudge();
    void TaskThreeJudge();
    // End of a won attempt: stars, storing a better result, unlocking the next level, the upload request.
    // Once per attempt.
    void CalResult();
    std::vector<int> GetTaskArrToJson() const;
    static bool IsSpLevel() { return config.levelId == kSpecialLevel; }
    static bool HaveInvisibleTarget();
    // The farthest visible target (first wins ties), else the first target; null without targets.
    static Target* GetTargetForInvisible();
    // The aim aid's value of a surface; `hitPos` grades a Basic face.
    static int GetTargetGradle(const TargetSurface& tag, engine::Vector3 hitPos);
    static std::string SelectCJ();
    static std::string GetJianBa(const std::string& targetType) {
        return "prefab/Target/Target_" + targetType;
    }
    static float GetTargetOffset();
    static void CleanTargetList() { newTargetList.clear(); }
    static void CleanHitTargetList() { hitTargetList.clear(); }

    static void Reset();

private:
    // Counter of a task kind (1 total, 2 grade 9+, 3 grade 10+, 4 bull's eyes); none for other kinds.
    std::optional<int> TaskCounter(int kind) const;
    void JudgeTask(int number, bool& flag, bool done);
};

}  // namespace game
