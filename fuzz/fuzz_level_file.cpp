// libFuzzer target: the downloaded level file ("level_combine.text": a list of level texts, each holding
// its targets as texts again). A file is read whole or refused with the level that failed; the levels are
// numbered 1..n in file order; and the levels written back in the file's form read back the same.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/LevelInfo.h"

namespace {

using fuzz::Check;
using fuzz::SameNumber;
using game::LevelInfo;
using game::LevelTarget;
using Levels = std::map<int, LevelInfo>;

// The braces give an object, not an array, because nlohmann builds an object from a list in which
// each element is a pair starting with a string. The target list is absent here since Write adds
// it in its own text form. A key dropped or misspelt here loses its value on the way back, which
// Same then reports for a level that had set it.
nlohmann::json Fields(const game::LevelFields& l) {
    return {{"levelId", l.levelId},
            {"unlockStar", l.unlockStar},
            {"sceneId", l.sceneId},
            {"hitChance", l.hitChance},
            {"WindMin", l.WindMin},
            {"WindMax", l.WindMax},
            {"taskOneScore", l.taskOneScore},
            {"taskTwoType", l.taskTwoType},
            {"taskTwoNum", l.taskTwoNum},
            {"taskThreeType", l.taskThreeType},
            {"taskThreeNum", l.taskThreeNum},
            {"TargetType", l.TargetType},
            {"TargetDistance", l.TargetDistance},
            {"TargetOffset", l.TargetOffset},
            {"targetMoveSpeed", l.targetMoveSpeed}};
}

nlohmann::json Target(const LevelTarget& t) {
    return {{"TargetType", t.TargetType},
            {"FrameType", t.FrameType},
            {"TargetSurfaceType", t.TargetSurfaceType},
            {"TargetDistance", t.TargetDistance},
            {"TargetOffset", t.TargetOffset},
            {"targetMoveSpeed", t.targetMoveSpeed},
            {"TargetHeight", t.TargetHeight},
            {"IsHitRefresh", t.IsHitRefresh}};
}

// The levels in the downloaded file's form.
std::string Write(const Levels& levels) {
    // Made an array from the start: a default json value is null, so an empty map would otherwise
    // be written as null instead of [].
    nlohmann::json list = nlohmann::json::array();
    // The number itself is not written. The map is walked in ascending key order, so level 1
    // becomes the first row and the parser can number the rows the same way by position.
    for (const auto& [number, level] : levels) {
        nlohmann::json row = Fields(level);
        nlohmann::json targets = nlohmann::json::array();
        // Two targets become an array of two strings, not of two objects. The row is dumped to
        // text as well, so a target's quotes are escaped once inside the row and again inside the
        // file.
        for (const LevelTarget& target : level.targetInfoList) targets.push_back(Target(target).dump());
        row["targetInfoList"] = std::move(targets);
        list.push_back(row.dump());
    }
    return nlohmann::json{{"list", list}}.dump();
}

bool Same(const LevelInfo& a, const LevelInfo& b) {
    // The list sizes belong to this condition because the loop below indexes both lists with the
    // same k and would run past the shorter one.
    if (a.levelId != b.levelId || a.unlockStar != b.unlockStar || a.sceneId != b.sceneId ||
        a.hitChance != b.hitChance || !SameNumber(a.WindMin, b.WindMin) ||
        !SameNumber(a.WindMax, b.WindMax) || a.taskOneScore != b.taskOneScore ||
        a.taskTwoType != b.taskTwoType || a.taskTwoNum != b.taskTwoNum ||
        a.taskThreeType != b.taskThreeType || a.taskThreeNum != b.taskThreeNum ||
        a.TargetType != b.TargetType || !SameNumber(a.TargetDistance, b.TargetDistance) ||
        !SameNumber(a.TargetOffset, b.TargetOffset) || !SameNumber(a.targetMoveSpeed, b.targetMoveSpeed) ||
        a.targetInfoList.size() != b.targetInfoList.size())
        return false;
    for (size_t k = 0; k < a.targetInfoList.size(); ++k) {
        const LevelTarget& x = a.targetInfoList[k];
        const LevelTarget& y = b.targetInfoList[k];
        if (x.TargetType != y.TargetType || x.FrameType != y.FrameType ||
            x.TargetSurfaceType != y.TargetSurfaceType || !SameNumber(x.TargetDistance, y.TargetDistance) ||
            !SameNumber(x.TargetOffset, y.TargetOffset) ||
            !SameNumber(x.targetMoveSpeed, y.targetMoveSpeed) ||
            !SameNumber(x.TargetHeight, y.TargetHeight) || x.IsHitRefresh != y.IsHitRefresh)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::string error;
    const std::optional<Levels> levels = game::GameData::ParseLevelFile(input, error);
    Check(levels.has_value() == error.empty(), "a level file is read or refused with a reason");
    if (!levels) return 0;
    // Keys come in ascending order, so a gap or a wrong start shows at once: with keys 1, 2, 4 the
    // third entry compares 4 with 3. An empty map passes.
    int expected = 1;
    for (const auto& entry : *levels)
        Check(entry.first == expected++, "levels are numbered 1..n in file order");

    const std::string written = Write(*levels);
    const std::optional<Levels> back = game::GameData::ParseLevelFile(written, error);
    Check(back.has_value() && back->size() == levels->size(), "levels written back read back");
    for (const auto& [number, level] : *levels) {
        // The lookup throws if the number is absent, so with the equal sizes checked above,
        // finishing this loop also shows that both maps hold the same numbers.
        Check(Same(level, back->at(number)), "each level written back reads the same");
    }
    return 0;
}
