/*
 * Keeps the score of a career attempt and turns it into tasks, stars and unlocked levels.
 * InitCurData starts the attempt from the static `config`; NewCalResult then prices a shot from
 * the surfaces in hitTargetList, and OneShootResult books it and judges the tasks. CalResult turns
 * the task flags into stars and stores any improvement. The level, the targets and the hit list
 * are static and shared with the scene controller, while the counters belong to the single
 * instance, so Reset has to clear both kinds.
 */
#include "src/career/SingleGameConfig.h"

#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"

namespace game {

LevelInfo SingleGameConfig::config;
std::optional<LevelInfo> SingleGameConfig::nextConfig;
engine::Handle<Target> SingleGameConfig::CurTarget;
engine::Handle<ArrowCotrl> SingleGameConfig::curActrl;
engine::Handle<engine::Transform> SingleGameConfig::Hand;
engine::Handle<Breath> SingleGameConfig::HandBreath;
std::vector<engine::Handle<Target>> SingleGameConfig::newTargetList;
std::vector<engine::Handle<TargetSurface>> SingleGameConfig::hitTargetList;

namespace {
// Registers at program start, so a reset of the game's singletons also clears this state even if
// GetInstance has not been called yet.
const bool kSingleGameConfigRegistered = [] {
    GameSingletons::OnReset([] { SingleGameConfig::Reset(); });
    return true;
}();

using Kind = TargetSurface::TargetSurfacetype;

// Ring grade of `hitPos` on the surface's target; negative grades and orphan faces give 0.
int FaceGrade(const TargetSurface& surface, engine::Vector3 hitPos) {
    Target* target = surface.parent.Get();
    if (!target) return 0;
    int grade = target->GetGradeByHitPos(hitPos);
    // A miss graded -1 thus adds nothing instead of lowering the sum.
    return grade > 0 ? grade : 0;
}

std::optional<LevelInfo> LoadBuiltInLevel(int number) {
    const std::string path = "levels/level_" + std::to_string(number);
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    // An absent record is passed over silently, while one that exists but cannot be read is
    // logged. The caller gets an empty result in both cases.
    if (!asset) return std::nullopt;
    std::string error;
    std::optional<LevelInfo> info =
        JsonMapper::ReadObject<LevelInfo>(asset->Text(), JsonMapper::Mode::Plain, error);
    if (!info)
        engine::Log::Error("SingleGameConfig: built-in level \"" + path + "\" cannot be read (" + error +
                           ")");
    return info;
}
}  // namespace

SingleGameConfig& SingleGameConfig::GetInstance() {
    (void)kSingleGameConfigRegistered;
    static SingleGameConfig instance;
    return instance;
}

bool SingleGameConfig::InitCurData() {
    // Checked before anything is written, so a refused start leaves the previous attempt's values
    // untouched.
    const LevelData* stored = GameData::GetInstance().GetLevelData(config.levelId);
    if (!stored) {
        engine::Log::Error("SingleGameConfig: level " + std::to_string(config.levelId) +
                           " is not unlocked; unlock it before starting it");
        return false;
    }
    data = *stored;
    // Level 12 loads "levels/level_13". From 240 on there is no next record, which includes the
    // special level 999, so CalResult unlocks nothing after them.
    nextConfig = config.levelId >= kLastLevel ? std::nullopt : LoadBuiltInLevel(config.levelId + 1);
    // A fresh record with no task done; the stored best stays in `data` for CalResult to compare
    // against.
    CurData = LevelData(config.levelId, 0, 0);
    MoreThan9 = MoreThan10 = BullEye = 0;
    HaveAim = false;
    HitNum = config.hitChance;
    CurBull = 0;
    TotalBull = 0;
    return true;
}

void SingleGameConfig::AddHit(int num) {
    HitNum += num;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HitNum);
}

// Adds up all struck surfaces first and multiplies at the end, so their order does not matter.
// Each apple or balloon adds one point and raises the factor by one: a 9 on a Basic face with one
// apple gives (9 + 1) * 2 = 20, with two apples (9 + 2) * 3 = 33.
int SingleGameConfig::NewCalResult(engine::Vector3 hitPos) const {
    int sum = 0;
    int multiplier = 1;
    for (const engine::Handle<TargetSurface>& handle : hitTargetList) {
        const TargetSurface* tag = handle.Get();
        if (!tag) continue;  // destroyed since it was struck
        engine::Log::Warning("tag.targetSurfacetype..." +
                             std::to_string(static_cast<int>(tag->targetSurfacetype)));
        switch (tag->targetSurfacetype) {
            case Kind::Basic:
                sum += FaceGrade(*tag, hitPos);
                break;
            case Kind::Thick:
            // These surfaces may stand in the hit list but change neither the sum nor the factor.
            case Kind::Special:
                break;
            case Kind::Apple:
            case Kind::Balloon:
                sum += 1;
                multiplier += 1;
                break;
            case Kind::Pineapple:
            case Kind::Vase:
                sum += 3;
                break;
            case Kind::Watermelon:
            case Kind::Goblet:
            case Kind::Bottle:
                sum += 5;
                break;
            case Kind::Plate:
                sum += 1;
                break;
        }
    }
    return sum * multiplier;
}

void SingleGameConfig::OneShootResult(int bull) {
    CurBull = bull;
    // The total grows by the shot's score, not by its grade, so OneShootBull has to be set before
    // this call.
    if (OneShootBull > 0) TotalBull += OneShootBull;
    // The counters overlap: a grade of 11 raises all three, a 10 the first two, a 9 only the
    // first.
    if (bull >= 9) ++MoreThan9;
    if (bull >= 10) ++MoreThan10;
    if (bull >= 11) ++BullEye;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BullNum);
    // Judged last, because the tasks read the total and the counters updated above.
    TaskOneJudge();
    TaskTwoJudge();
    TaskThreeJudge();
}

std::optional<int> SingleGameConfig::TaskCounter(int kind) const {
    switch (kind) {
        case 1:
            return TotalBull;
        case 2:
            return MoreThan9;
        case 3:
            return MoreThan10;
        case 4:
            return BullEye;
        default:
            // With an unknown kind there is no counter, so the second or third task can never be
            // completed.
            return std::nullopt;
    }
}

void SingleGameConfig::JudgeTask(int number, bool& flag, bool done) {
    // A finished task stays finished and is announced once per attempt, although the judges run
    // after every shot.
    if (flag || !done) return;
    flag = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_TaskComplte, number);
}

// The first task is always measured by the total score; the other two choose their counter by the
// level's task type.
void SingleGameConfig::TaskOneJudge() { JudgeTask(1, CurData.OneComplete, TotalBull >= config.taskOneScore); }

void SingleGameConfig::TaskTwoJudge() {
    std::optional<int> counter = TaskCounter(config.taskTwoType);
    JudgeTask(2, CurData.TwoComplete, counter && *counter >= config.taskTwoNum);
}

void SingleGameConfig::TaskThreeJudge() {
    std::optional<int> counter = TaskCounter(config.taskThreeType);
    JudgeTask(3, CurData.ThreeComplete, counter && *counter >= config.taskThreeNum);
}

void SingleGameConfig::CalResult() {
    CurData.Score = TotalBull;
    // Without the first task there are no stars: tasks one and three give 2, but two and three
    // alone give 0.
    CurData.Star =
        CurData.OneComplete ? 1 + (CurData.TwoComplete ? 1 : 0) + (CurData.ThreeComplete ? 1 : 0) : 0;
    GameData& gameData = GameData::GetInstance();
    bool improved = false;
    // Only more stars count as better. The same stars with a higher score leave the stored record
    // as it was.
    if (CurData.Star > data.Star) {
        gameData.ChangeLevelInfo(CurData);
        // The local best follows the stored one, so a later comparison starts from the new result.
        data = CurData;
        improved = true;
    }
    const int next = config.levelId + 1;
    // Needs a record of the next level and that it is still locked, so replaying a won level does
    // not unlock it again.
    const bool unlocks = nextConfig.has_value() && !gameData.IsLevelUnlock(next);
    if (unlocks) gameData.UnlockLevel(next);
    // An upload is requested only when something was stored or unlocked, and then only while
    // logged in.
    if (!unlocks && !improved) return;
    if (HttpNetWork::isLogin) UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UploadLevel);
}

// Lists the numbers of the finished tasks in rising order; with one and three done it returns 1
// and 3.
std::vector<int> SingleGameConfig::GetTaskArrToJson() const {
    std::vector<int> done;
    if (CurData.OneComplete) done.push_back(1);
    if (CurData.TwoComplete) done.push_back(2);
    if (CurData.ThreeComplete) done.push_back(3);
    return done;
}

bool SingleGameConfig::HaveInvisibleTarget() {
    for (const engine::Handle<Target>& handle : newTargetList) {
        const Target* target = handle.Get();
        if (target && target->targetInfoSTO.TargetType == "Invisible") return true;
    }
    return false;
}

Target* SingleGameConfig::GetTargetForInvisible() {
    Target* best = nullptr;
    for (const engine::Handle<Target>& handle : newTargetList) {
        Target* target = handle.Get();
        if (!target || target->targetInfoSTO.TargetType == "Invisible") continue;
        // The strict comparison keeps the earlier of two equally distant targets.
        if (!best || target->targetInfoSTO.TargetDistance > best->targetInfoSTO.TargetDistance) best = target;
    }
    if (best) return best;
    // Reached when no live visible target is left. The first entry may itself have been destroyed,
    // so the result can be null even with a non-empty list.
    return newTargetList.empty() ? nullptr : newTargetList.front().Get();
}

// Values a single surface without the factor of NewCalResult: an apple is worth 1 here, though it
// also doubles a shot when struck alone with a face.
int SingleGameConfig::GetTargetGradle(const TargetSurface& tag, engine::Vector3 hitPos) {
    switch (tag.targetSurfacetype) {
        case Kind::Basic:
            return FaceGrade(tag, hitPos);
        case Kind::Apple:
        case Kind::Plate:
        case Kind::Balloon:
            return 1;
        case Kind::Pineapple:
        case Kind::Vase:
            return 3;
        case Kind::Watermelon:
        case Kind::Goblet:
        case Kind::Bottle:
            return 5;
        case Kind::Thick:
        case Kind::Special:
            return 0;
    }
    return 0;
}

std::string SingleGameConfig::SelectCJ() {
    std::string path = "prefab/cj/scene-" + std::to_string(config.sceneId);
    // Only scene 1 has an older variant; for other scenes the player's choice is ignored.
    if (config.sceneId == 1 && UserData::GetInstance().useOldScene) path += "-old";
    return path;
}

// Takes the sideways offset of the farthest target: with targets at 10 (offset -1) and 30 (offset
// 2) it returns 2. Without a target farther than 0 it returns 0.
float SingleGameConfig::GetTargetOffset() {
    float farthest = 0;
    float offset = 0;
    for (const LevelTarget& target : config.targetInfoList) {
        if (target.TargetDistance > farthest) {
            farthest = target.TargetDistance;
            offset = target.TargetOffset;
        }
    }
    return offset;
}

void SingleGameConfig::Reset() {
    config = LevelInfo();
    nextConfig.reset();
    CurTarget.Reset();
    curActrl.Reset();
    Hand.Reset();
    HandBreath.Reset();
    newTargetList.clear();
    hitTargetList.clear();
    // Assigning a new object resets only the instance members; the static ones have to be cleared
    // one by one above, so a new static field needs its own line.
    GetInstance() = SingleGameConfig();
}

}  // namespace game
