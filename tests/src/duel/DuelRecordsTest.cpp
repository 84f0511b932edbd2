/*
 * Feeds JSON text through JsonMapper into the duel's records, and turns records back into JSON, to
 * pin the format shared with the server, the other player's device and the stored match. Most
 * tests go through the fixture's Read, while the rejection test calls the mapper itself to look at
 * the error. Written records are parsed again before they are checked, so the assertions see the
 * text as a receiver would. Member names are part of that format, including the oddly spelled
 * ones, and must not be tidied up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "src/data/records/OneRoundShotDataPvP.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/PlayerData.h"
#include "src/duel/state/PvpCondom.h"
#include "src/duel/state/PvpOneRoundData.h"
#include "tests/support/GameTest.h"

using namespace game;

namespace {

// Supplies the reader the tests share and needs no state of its own.
class DuelRecordsTest : public testing_support::GameTest {
protected:
    // Reads text that is expected to be valid. A failure is reported with the mapper's error, and
    // a default record is returned so that the caller can carry on. Checks that index into a list
    // therefore need a size assertion first.
    template <class R>
    static R Read(const std::string& text, JsonMapper::Mode mode = JsonMapper::Mode::Plain) {
        std::string error;
        std::optional<R> record = JsonMapper::ReadObject<R>(text, mode, error);
        EXPECT_TRUE(record) << error;
        return record.value_or(R{});
    }
};

// The first round uses the member's real spelling and the second the ordinary one. The unknown
// name does not fail the read; it is skipped, and the flag keeps its default of false.
TEST_F(DuelRecordsTest, MatchReplyHonoursVaildAndIgnoresValid) {
    const auto reply = Read<PvpCondom>(R"({"code":"200","success":"true","data":{
        "opp_info":{"name":"Ann","equip_bow":102},
        "rounds":[{"vaild":true,"shots":[0.25,0.5]},{"valid":true,"shots":[0.1,0.2]}],
        "target":{"name":"Target_Basic","speed":0.5},"status":[{"distance":18,"speed":-1.5}],
        "force_win":true,"scene_id":2}})");
    ASSERT_EQ(reply.data.rounds.size(), 2u);
    EXPECT_TRUE(reply.data.rounds[0].vaild);
    EXPECT_FALSE(reply.data.rounds[1].vaild) << "\"valid\" is not the member's name";
    // 0.25 and 0.5 are exact in binary, so the lists can be compared for equality.
    EXPECT_EQ(reply.data.rounds[0].shots, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_EQ(reply.data.opp_info.name, "Ann");
    EXPECT_EQ(reply.data.opp_info.equip_bow, 102);
    EXPECT_EQ(reply.data.opp_info.head_id, 0) << "missing members keep their defaults";
    EXPECT_EQ(reply.data.target.name, "Target_Basic");
    EXPECT_FLOAT_EQ(reply.data.status[0].speed, -1.5f);
    EXPECT_TRUE(reply.data.force_win);
    EXPECT_EQ(reply.data.scene_id, 2);
}

TEST_F(DuelRecordsTest, ResultReplyIsASuccessOnlyWithCode200AndReadsBigBalancesExactly) {
    struct Case {
        const char* code;
        const char* success;
        bool ok;
    };
    // Both members arrive as strings and both have to agree: 201 with true fails, and so does 200
    // with false.
    for (const Case& c :
         {Case{"200", "true", true}, Case{"201", "true", false}, Case{"200", "false", false}}) {
        const auto reply = Read<PvpRewardCondom>(std::string(R"({"code":")") + c.code + R"(","success":")" +
                                                 c.success + R"("})");
        EXPECT_EQ(reply.IsSuccess(), c.ok) << c.code << " " << c.success;
    }
    // The coin and cash members sit directly under data in the text but land in the nested
    // balances record.
    const auto reply = Read<PvpRewardCondom>(R"({"code":"200","success":"true","data":{
        "current_coin":9007199254740993,"current_cash":3000000000,"box_quality":12,"popup":true,
        "day_active_chest":{"cost":5,"item_id":"10102"}}})");
    EXPECT_EQ(reply.data.balances.current_coin, 9007199254740993LL) << "2^53 + 1, not rounded through a double";
    // Larger than a 32-bit signed integer can hold, whose maximum is 2147483647.
    EXPECT_EQ(reply.data.balances.current_cash, 3000000000LL);
    EXPECT_EQ(reply.data.box_quality, 12);
    EXPECT_TRUE(reply.data.popup);
    EXPECT_EQ(reply.data.day_active_chest.item_id, "10102");
    EXPECT_EQ(reply.data.box_id, 0);
    EXPECT_EQ(reply.data.special_time, 0);
}

TEST_F(DuelRecordsTest, ShotLogTextNamesItsFourMembers) {
    // The exact text is fixed: booleans are capitalised, and a whole number such as 180 prints
    // without a decimal point.
    EXPECT_EQ((OneShotData{true, 9, 0.12f, 180}).ToString(),
              "Valid: True, Result: 9, Distance: 0.12, Angle: 180");
    EXPECT_EQ((OneShotData{false, -1, -1, -1}).ToString(),
              "Valid: False, Result: -1, Distance: -1, Angle: -1");
}

// Covers the shapes a shot table can take: a set with a shot and a time-out, a set with two empty
// slots, a set with no slots and a set with a single empty slot.
TEST_F(DuelRecordsTest, SharedMatchWritesEmptySlotsAsNullAndReadsBack) {
    DataPvpData record;
    record.opp_info = {"Mia", "CN", "", 2, 104, 201, 301};
    record.grades = {{OneShotData{true, 10, 0.05f, 45}, OneShotData{false, -1, -1, -1}},
                     {std::nullopt, std::nullopt},
                     {},
                     {std::nullopt}};
    record.target = {"Target_Move", 1.5f};
    record.status = {{18, 1}, {24, -2}};
    const std::string text = record.ToJson().dump();
    // Position 1 comes right after the opening brace, so this member has to be written first.
    EXPECT_EQ(text.find("\"opp_info\""), 1u) << "members in their order";
    const nlohmann::json doc = nlohmann::json::parse(text);
    EXPECT_TRUE(doc["opp_info"]["facebook_id"].is_null());
    EXPECT_TRUE(doc["grades"][1][0].is_null());
    EXPECT_TRUE(doc["grades"][3][0].is_null());
    EXPECT_TRUE(doc["enrty"].is_null()) << "no arena";

    const auto back = Read<DataPvpData>(text, JsonMapper::Mode::Converting);
    // Compares the whole table, so an empty set must come back empty and a null slot must come
    // back as a slot without a shot, not vanish.
    EXPECT_EQ(back.grades, record.grades);
    EXPECT_EQ(back.opp_info.user_name, "Mia");
    EXPECT_EQ(back.opp_info.bow, 104);
    EXPECT_EQ(back.target.name, "Target_Move");
    ASSERT_EQ(back.status.size(), 2u);
    EXPECT_FLOAT_EQ(back.status[1].speed, -2);
    EXPECT_FALSE(back.enrty);
}

TEST_F(DuelRecordsTest, ShotTableOfTheWrongShapeFailsTheRecordWhole) {
    // In turn: a set that is not a list, a shot placed where a set belongs, a result that is not a
    // number, and text in place of the table.
    for (const char* grades :
         {R"([[1, null]])", R"([{"result": 1}])", R"([[{"result": "x"}]])", R"("none")"}) {
        std::string error;
        const auto record = JsonMapper::ReadObject<WifiPvp::Player>(
            std::string(R"({"score":)") + grades + "}", JsonMapper::Mode::Plain, error);
        // No partly filled record comes back, and the error names the member at fault.
        EXPECT_FALSE(record) << grades;
        EXPECT_NE(error.find("score"), std::string::npos) << error;
    }
    // The accepted shape for contrast: a list of sets, each a list of shots or nulls. A shot may
    // leave out members, as this one has no distance or angle.
    const auto host = Read<PlayerData>(R"({"otherPlayer":{"score":[[{"valid":true,"result":8},null],[null]],
        "isGameOver":true},"currentRound":2,"currentShoot":3})");
    ASSERT_EQ(host.otherPlayer.score.size(), 2u);
    EXPECT_EQ(host.otherPlayer.score[0][0]->result, 8);
    EXPECT_FALSE(host.otherPlayer.score[0][1]);
    EXPECT_TRUE(host.otherPlayer.isGameOver);
    EXPECT_EQ(host.currentShoot, 3);
}

TEST_F(DuelRecordsTest, SetUploadCarriesTheSetsShotsCappedAndTimeOutsAsZero) {
    // One shot beyond the distance cap and one time-out, whose members are all -1.
    const std::vector<std::optional<OneShotData>> slots = {OneShotData{true, 2, 2.3f, 10},
                                                           OneShotData{false, -1, -1, -1}};
    // The distance of 2.3 is sent as 1.5. The time-out is sent as result 0 at distance 1.5, so its
    // -1 values never reach the server.
    const nlohmann::json set = nlohmann::json::parse(PvpOneRoundData::OfSet(2, 7, slots).ToJson().dump());
    EXPECT_EQ(set["round"], 2);
    EXPECT_EQ(set["field"], 7);
    ASSERT_EQ(set["shots"].size(), 2u);
    EXPECT_EQ(set["shots"][0]["result"], 2);
    EXPECT_FLOAT_EQ(set["shots"][0]["distance"].get<float>(), 1.5f);
    EXPECT_EQ(set["shots"][1]["result"], 0);
    EXPECT_FLOAT_EQ(set["shots"][1]["distance"].get<float>(), 1.5f);

    // The empty second slot is dropped, not sent as a zero, so two slots give one shot.
    const PvpOneRoundData shootOff =
        PvpOneRoundData::OfSet(4, 7, {OneShotData{true, -1, 0.75f, 0}, std::nullopt});
    ASSERT_EQ(shootOff.shots.size(), 1u);
    EXPECT_EQ(shootOff.shots[0].result, -1) << "a released miss keeps its result";
    EXPECT_FLOAT_EQ(shootOff.shots[0].distance, 0.75f);
}

// A null shot and a missing one read the same, and both are written back as an explicit null.
TEST_F(DuelRecordsTest, WifiShotWithoutAShotReadsAndWritesNone) {
    for (const char* text : {R"({"shootData":null,"playerIndex":2,"round":1,"shoot":2})",
                             R"({"playerIndex":2,"round":1,"shoot":2})"}) {
        const auto poll = Read<OneRoundShotDataPvP>(text);
        EXPECT_FALSE(poll.shootData) << text;
        EXPECT_EQ(poll.playerIndex, 2);
        EXPECT_EQ(poll.shoot, 2);
        EXPECT_TRUE(nlohmann::json::parse(poll.ToJson().dump())["shootData"].is_null());
    }
    // The counterpart with a shot present, whose four members must all arrive.
    const auto upload = Read<OneRoundShotDataPvP>(
        R"({"shootData":{"valid":true,"result":10,"distance":0.05,"angle":90},"playerIndex":1,"round":4,"shoot":1})");
    ASSERT_TRUE(upload.shootData);
    EXPECT_EQ(*upload.shootData, (OneShotData{true, 10, 0.05f, 90}));
}

}  // namespace
