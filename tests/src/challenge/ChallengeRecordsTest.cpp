/*
 * Holds fixed how a recorded duel is written as JSON, read back and judged playable. Each test
 * starts from a fresh two-set record, turns it into JSON with `ToJson`, and compares key order,
 * nulls and numbers, because those make up the format that is shared between players. The text
 * then goes through the converting reader to show that the record survives the round trip. The
 * last test breaks one part of a record at a time and looks for the matching reason in what
 * `Refusal` returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/duel/state/ChallengeUploadData.h"
#include "src/duel/state/DataPvpData.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using Keys = std::vector<std::string>;

// Both constants have ring -1, so `valid` is what tells a time-out from an arrow that was shot and
// missed.
const OneShotData kTimeOut{false, -1, -1, -1};
const OneShotData kMiss{true, -1, 1.25f, 200};
// 0.1f has no exact binary form, and the check on the widened number in the JSON text relies on
// that.
OneShotData Hit(int ring) { return {true, ring, 0.1f, 45}; }

// The parameter is `ordered_json` because it keeps insertion order; a plain `nlohmann::json` would
// sort the keys and hide a wrong order.
Keys KeysOf(const nlohmann::ordered_json& object) {
    Keys keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

class ChallengeRecordsTest : public testing_support::GameTest {
protected:
    // A duel decided after two sets, in an arena.
    static DataPvpData TwoSetRecord() {
        DataPvpData record;
        record.opp_info = {"Mia", "CN", "fb-9", 2, 104, 201, 301};
        // Unplayed sets are still present as lists of two empty slots, since `Refusal` wants four
        // lists of two. The status list is shorter on purpose: it needs an entry for a played set,
        // and just two were played.
        record.grades = {
            {Hit(9), kTimeOut}, {kMiss, Hit(10)}, {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}};
        record.target = {"Target_Windmill", 0.5f};
        record.status = {{18, 1.5f}, {24, -2}};
        auto arena = std::make_shared<EntryData>();
        *arena = {3, "Arena3", 200, 400, 3, {3, 5}, true, {"unlock_need", "4"}, {1, 4}, 60, true, "lvl_3"};
        record.enrty = arena;
        return record;
    }
    // On a failed read the EXPECT reports the reason but lets the function return an empty
    // optional, so a caller has to ASSERT the result before using it.
    static std::optional<DataPvpData> ReadBack(const std::string& text) {
        std::string error;
        auto record = JsonMapper::ReadObject<DataPvpData>(text, JsonMapper::Mode::Converting, error);
        EXPECT_TRUE(record) << error;
        return record;
    }
};

TEST_F(ChallengeRecordsTest, SharedRecordIsWrittenInItsOrderWithNullsAndReadsBackWhole) {
    const DataPvpData record = TwoSetRecord();
    const nlohmann::ordered_json json = record.ToJson();
    EXPECT_EQ(KeysOf(json), (Keys{"opp_info", "grades", "target", "status", "enrty"}));
    EXPECT_EQ(KeysOf(json["opp_info"]),
              (Keys{"user_name", "country", "facebook_id", "head", "bow", "arrow", "sight"}));
    EXPECT_EQ(KeysOf(json["grades"][0][0]), (Keys{"valid", "result", "distance", "angle"}));
    EXPECT_EQ(KeysOf(json["target"]), (Keys{"name", "speed"}));
    EXPECT_EQ(KeysOf(json["status"][0]), (Keys{"distance", "speed"}));
    EXPECT_EQ(KeysOf(json["enrty"]),
              (Keys{"id", "name", "fee", "price", "count", "cards", "is_unlock", "unlock_rule",
                    "unlock_process", "ad_cd", "isVideoOpen", "useEditorLevel"}));

    const std::string text = json.dump();
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (int set : {2, 3}) {
        EXPECT_TRUE(doc["grades"][set][0].is_null()) << set;
        EXPECT_TRUE(doc["grades"][set][1].is_null()) << set;
    }
    // nlohmann compares integers and floats by value, so the -1 parsed here equals a distance
    // written as -1.0.
    EXPECT_EQ(doc["grades"][0][1],
              nlohmann::json::parse(R"({"valid":false,"result":-1,"distance":-1,"angle":-1})"));
    EXPECT_EQ(doc["grades"][1][0],
              nlohmann::json::parse(R"({"valid":true,"result":-1,"distance":1.25,"angle":200})"));
    EXPECT_NE(text.find(R"("distance":0.10000000149011612)"), std::string::npos) << "0.1f widened to double";

    const std::optional<DataPvpData> back = ReadBack(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->grades, record.grades);
    EXPECT_EQ(back->opp_info.facebook_id, "fb-9");
    EXPECT_EQ(back->target.name, "Target_Windmill");
    ASSERT_EQ(back->status.size(), 2u);
    EXPECT_FLOAT_EQ(back->status[1].speed, -2);
    ASSERT_TRUE(back->enrty);
    // The arenas are compared through their JSON because `enrty` is a shared pointer, and
    // comparing the pointers would compare addresses.
    EXPECT_EQ(back->enrty->ToJson(), record.enrty->ToJson());
}

TEST_F(ChallengeRecordsTest, TheArenaIsReadOnlyFromItsOwnSpelling) {
    nlohmann::ordered_json json = TwoSetRecord().ToJson();
    // The whole arena is still in the document, but under another key. The read succeeds all the
    // same, so the unknown key is passed over and `enrty` simply stays empty.
    json["entry"] = json["enrty"];
    json["enrty"] = nullptr;
    const std::optional<DataPvpData> back = ReadBack(json.dump());
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->enrty) << "\"entry\" is not the member's name";
}

TEST_F(ChallengeRecordsTest, ChallengeOutcomeIsWrittenInItsOrder) {
    const ChallengeUploadData upload{{"Bo", "FR", "", 1, 101, 201, 301}, TwoSetRecord().grades, 0, "1:2"};
    const nlohmann::ordered_json json = upload.ToJson();
    EXPECT_EQ(KeysOf(json), (Keys{"my_info", "grades", "result", "score"}));
    // The empty id in `my_info` is written as null, not as an empty string.
    EXPECT_TRUE(json["my_info"]["facebook_id"].is_null());
    EXPECT_EQ(json["score"], "1:2");
    EXPECT_TRUE(json["grades"][3][0].is_null());
}

TEST_F(ChallengeRecordsTest, ARecordThatBreaksItsShapeIsRefused) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; what they
        // change has to come in through the record.
        void (*breakIt)(DataPvpData&);
        const char* why;  // empty: playable
    };
    const Case cases[] = {
        {"sound", [](DataPvpData&) {}, ""},
        {"a recorded shoot-off with its status",
         [](DataPvpData& r) {
             r.grades[2] = {Hit(8), Hit(8)};
             // The fourth set is the shoot-off with one arrow a side, so its second slot may stay
             // empty and the set still counts as played.
             r.grades[3] = {Hit(5), std::nullopt};
             r.status = {{18, 0}, {20, 0}, {22, 0}, {25, 0}};
         },
         ""},
        {"three set lists", [](DataPvpData& r) { r.grades.pop_back(); }, "3 set lists"},
        {"a list of one slot", [](DataPvpData& r) { r.grades[2] = {std::nullopt}; }, "set 3 has 1 slots"},
        {"one played set",
         [](DataPvpData& r) {
             r.grades[1] = {std::nullopt, std::nullopt};
         },
         "1 played sets"},
        {"a played set without status", [](DataPvpData& r) { r.status.pop_back(); }, "set 2 has no status"},
        {"a shoot-off without status",
         [](DataPvpData& r) {
             r.grades[2] = {Hit(8), Hit(8)};
             r.grades[3] = {Hit(5), std::nullopt};
             // Four sets are played but there are three status entries, so the reason names set 4.
             r.status = {{18, 0}, {20, 0}, {22, 0}};
         },
         "set 4 has no status"},
        {"an unknown frame", [](DataPvpData& r) { r.target.name = "Target_Nothing"; }, "not a known target"},
        {"a path in the name", [](DataPvpData& r) { r.target.name = "Target_Basic/../../x"; }, "not a known"},
        {"no prefix", [](DataPvpData& r) { r.target.name = "Basic"; }, "not a known target"},
    };
    for (const Case& c : cases) {
        DataPvpData record = TwoSetRecord();
        c.breakIt(record);
        const std::string why = record.Refusal();
        // The sound cases need an exact comparison: searching for an empty string succeeds in any
        // text and would let a refusal pass.
        if (*c.why == '\0') {
            EXPECT_EQ(why, "") << c.name;
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
}

}  // namespace
}  // namespace game
