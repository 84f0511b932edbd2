#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/career/LevelInfoForText.h"
#include "src/career/LevelTarget.h"
#include "src/data/JsonMapper.h"

namespace game {

// The definition of one career level: its scene, targets, wind range (WindMin..WindMax), the three tasks
// (task one: reach taskOneScore points; tasks two and three: taskNum hits of the task type, see
// GameData::GetTaskDesc) and the stars that unlock it. A built-in asset "levels/level_N" or one row of the
// downloaded level file.
struct LevelInfo {
    int levelId = 1;
    int unlockStar = 0;
    int sceneId = 1;
    int hitChance = 5;  // arrows of the level
    float WindMin = 0;
    float WindMax = 0;
    int taskOneScore = 10;
    int taskTwoType = 1;
    int taskTwoNum = 10;
    int taskThreeType = 1;
    int taskThreeNum = 10;
    std::vector<LevelTarget> targetInfoList;
    std::string TargetType = "Basic";
    float TargetDistance = 0;  // shooting distance: ray length, distance bar
    float TargetOffset = 0;
    float targetMoveSpeed = 1;

    void Map(JsonMapper::Reader& r) {
        r.Field("levelId", levelId).Field("unlockStar", unlockStar).Field("sceneId", sceneId);
        r.Field("hitChance", hitChance).Field("WindMin", WindMin).Field("WindMax", WindMax);
        r.Field("taskOneScore", taskOneScore)
            .Field("taskTwoType", taskTwoType)
            .Field("taskTwoNum", taskTwoNum);
        r.Field("taskThreeType", taskThreeType).Field("taskThreeNum", taskThreeNum);
        r.Records("targetInfoList", targetInfoList).Field("TargetType", TargetType);
        r.Field("TargetDistance", TargetDistance).Field("TargetOffset", TargetOffset);
        r.Field("targetMoveSpeed", targetMoveSpeed);
    }

    // The record of a level-file row, each target text read as JSON; nullopt with the reason in `error` when
    // a target text does not map.
    static std::optional<LevelInfo> Clone(const LevelInfoForText& level, std::string& error) {
        LevelInfo info;
        info.levelId = level.levelId;
        info.unlockStar = level.unlockStar;
        info.sceneId = level.sceneId;
        info.hitChance = level.hitChance;
        info.WindMin = level.WindMin;
        info.WindMax = level.WindMax;
        info.taskOneScore = level.taskOneScore;
        info.taskTwoType = level.taskTwoType;
        info.taskTwoNum = level.taskTwoNum;
        info.taskThreeType = level.taskThreeType;
        info.taskThreeNum = level.taskThreeNum;
        info.TargetType = level.TargetType;
        info.TargetDistance = level.TargetDistance;
        info.TargetOffset = level.TargetOffset;
        info.targetMoveSpeed = level.targetMoveSpeed;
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
