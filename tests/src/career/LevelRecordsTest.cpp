/*
 * Checks how level records are read from JSON: the level file into a numbered table, one text
 * record into its final form, and an empty object into defaults. The records pass through two
 * layers, as lists hold their elements as JSON strings that are parsed in a second step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/LevelInfo.h"
#include "src/data/tables/LevelInfoForText.h"
#include "tests/support/GameTest.h"

namespace {

using game::GameData;
using game::LevelInfo;
using game::LevelInfoForText;

class LevelRecordsTest : public testing_support::GameTest {};

TEST_F(LevelRecordsTest, ALevelFileNumbersByPositionAndKeepsDefaults) {
    std::vector<std::string> rows;
    // Each row is dumped to text first, so the list in the file holds strings and not objects. The
    // ids skip by ten to keep them apart from the positions.
    for (int id : {10, 20, 30}) rows.push_back(nlohmann::json{{"levelId", id}}.dump());
    ASSERT_TRUE(engine::FileStore::WriteAtomic(GameData::kLevelFile, nlohmann::json{{"list", rows}}.dump()));
    GameData& data = GameData::GetInstance();
    data.ReadLevelData();
    ASSERT_EQ(data.LevelDic.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        // The key is the position counted from 1, not the id: key 2 holds the record with levelId
        // 20.
        const LevelInfo& level = data.LevelDic.at(n);
        EXPECT_EQ(level.levelId, n * 10);
        // The rows give only an id, so this and the values below are the record's defaults.
        EXPECT_EQ(level.hitChance, 5);
        EXPECT_EQ(level.sceneId, 1);
        EXPECT_EQ(level.taskOneScore, 10);
        EXPECT_EQ(level.taskTwoType, 1);
        EXPECT_EQ(level.taskTwoNum, 10);
        EXPECT_EQ(level.taskThreeType, 1);
        EXPECT_EQ(level.taskThreeNum, 10);
        EXPECT_EQ(level.TargetType, "Basic");
        EXPECT_EQ(level.targetMoveSpeed, 1);
    }
}

// The outer record and its targets share field names, so each gets different numbers: speed 3
// outside and 4 in the first target. Mixing up the two would show.
TEST_F(LevelRecordsTest, CloneKeepsTargetOrderAndFields) {
    LevelInfoForText text;
    text.levelId = 7;
    text.TargetOffset = 2.5f;
    text.targetMoveSpeed = 3;
    text.targetInfoList = {R"({"FrameType": "Deer", "TargetOffset": 1.5, "targetMoveSpeed": 4})",
                           R"({"FrameType": "Windmill", "IsHitRefresh": false})"};
    std::string error;
    std::optional<LevelInfo> level = LevelInfo::Clone(text, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->levelId, 7);
    // Exact comparison is fine here, as 2.5 and 1.5 have exact float values.
    EXPECT_EQ(level->TargetOffset, 2.5f);
    EXPECT_EQ(level->targetMoveSpeed, 3);
    ASSERT_EQ(level->targetInfoList.size(), 2u);
    EXPECT_EQ(level->targetInfoList[0].FrameType, "Deer");
    EXPECT_EQ(level->targetInfoList[0].TargetOffset, 1.5f);
    EXPECT_EQ(level->targetInfoList[0].targetMoveSpeed, 4);
    EXPECT_EQ(level->targetInfoList[1].FrameType, "Windmill");
    EXPECT_FALSE(level->targetInfoList[1].IsHitRefresh);
    // Not given in the second target's text, so the default of 10 stands.
    EXPECT_EQ(level->targetInfoList[1].TargetDistance, 10);

    // One unreadable target fails the whole clone, although the two before it are good, and the
    // reason is left in `error`.
    text.targetInfoList.push_back("{broken");
    EXPECT_FALSE(LevelInfo::Clone(text, error));
    EXPECT_FALSE(error.empty());
}

// An empty object is valid input: no error, and each field keeps its default.
TEST_F(LevelRecordsTest, ALevelTextWithoutFieldsTakesTheDefaults) {
    std::string error;
    auto text = game::JsonMapper::ReadObject<LevelInfoForText>("{}", game::JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->levelId, 1);
    EXPECT_EQ(text->hitChance, 5);
    EXPECT_EQ(text->taskTwoType, 1);
    EXPECT_EQ(text->taskTwoNum, 10);
    EXPECT_TRUE(text->targetInfoList.empty());
}

}  // namespace
