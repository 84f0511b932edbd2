#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/data/tables/LevelInfoForText.h"
#include "src/data/tables/LevelTarget.h"

namespace game {

// The definition of one career level: its scene, targets, wind range (WindMin..WindMax), the three tasks
// (task one: reach taskOneScore points; tasks two and three: taskNum hits of the task type, see
// GameData::GetTaskDesc) and the stars that unlock it. A built-in asset "levels/level_N" or one row of the
// downloaded level file.
struct LevelInfo : LevelFields {
    std::vector<LevelTarget> targetInfoList;

    void Map(JsonMapper::Reader& r) {
        MapFields(r);
        r.Records("targetInfoList", targetInfoList);
    }

    // The record of a level-file row, each target text read as JSON; nullopt with the reason in `error` when
    // a target text does not map.
    static std::optional<LevelInfo> Clone(const LevelInfoForText& level, std::string& error) {
        LevelInfo info;
        static_cast<LevelFields&>(info) = level;
        for (const std::string& text : level.targetInfoList) {
            std::optional<LevelTarget> target =
                JsonMapper::ReadObject<LevelTarget>(text, JsonMapper::Mode::Plain, error);
            if (!target) return std::nullopt;
            info.targetInfoList.push_back(std::move(*target));
        }
        return info;
    }
};

}  // namespace game
