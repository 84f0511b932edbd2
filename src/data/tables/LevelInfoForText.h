#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// The fields of a level apart from its targets, shared by the built-in record and the downloaded row.
struct LevelFields {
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
    std::string TargetType = "Basic";
    float TargetDistance = 0;  // shooting distance: ray length, distance bar
    float TargetOffset = 0;
    float targetMoveSpeed = 1;


    void MapFields(JsonMapper::Reader& r) {
        r.Field("levelId", levelId).Field("unlockStar", unlockStar).Field("sceneId", sceneId);
        r.Field("hitChance", hitChance).Field("WindMin", WindMin).Field("WindMax", WindMax);
        r.Field("taskOneScore", taskOneScore)
            .Field("taskTwoType", taskTwoType)
            .Field("taskTwoNum", taskTwoNum);
        r.Field("taskThreeType", taskThreeType).Field("taskThreeNum", taskThreeNum);
        r.Field("TargetType", TargetType);
        r.Field("TargetDistance", TargetDistance).Field("TargetOffset", TargetOffset);
        r.Field("targetMoveSpeed", targetMoveSpeed);
    }
};

// One level of the downloaded level file: the fields of LevelInfo, each target as its own JSON text.
struct LevelInfoForText : LevelFields {
    std::vector<std::string> targetInfoList;

    void Map(JsonMapper::Reader& r) {
        MapFields(r);
        r.Field("targetInfoList", targetInfoList);
    }
};

// The level file "level_combine.text": one LevelInfoForText JSON text per level, in level order.
struct SingleConfigCombine {
    std::vector<std::string> list;

    void Map(JsonMapper::Reader& r) { r.Field("list", list); }
};

}  // namespace game
