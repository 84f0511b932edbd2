/*
 * Checks the static match state of a hunting duel: its reset, the correction of the opponent's
 * equipment, the wind list made from the reply, and the shot record sent at the end. The state is
 * static and outlives a match, so each test that uses it first stores the values it depends on,
 * calls one step, and reads the same fields back. The settle test follows the data further, into
 * the request body received by the fake server. The parsing test stands apart and touches only the
 * JSON mapper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Culture.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/verararo/aim/Breath.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"

namespace {

using game::HuntingGameConfig;

// Needs no window, camera or controller: the fake server and the log from ServerTest are enough,
// because the code under test works on static state.
class HuntingGameConfigTest : public testing_support::ServerTest {};

// Copies the ten fields that Init resets into one value, so two moments of the static state can be
// compared in a single check.
struct Snapshot {
    float cd1, cd2;
    int score1, score2, round, shots;
    std::vector<int32_t> scores;
    std::vector<float> distances;
    engine::Vector3 ready1, camera;

    static Snapshot Take() {
        // The order must follow the member declarations, since this is aggregate initialisation:
        // two swapped fields of the same type would still compile.
        return {HuntingGameConfig::player1AtkCD, HuntingGameConfig::player2AtkCD,
                HuntingGameConfig::player1Score, HuntingGameConfig::player2Score,
                HuntingGameConfig::round,        HuntingGameConfig::shootIndex,
                HuntingGameConfig::scoreList,    HuntingGameConfig::distanceList,
                HuntingGameConfig::readyPos1,    HuntingGameConfig::cameraPos};
    }
    // Compares floats exactly, which suits two runs of the same Init but not values that may carry
    // rounding.
    bool operator==(const Snapshot&) const = default;
};

TEST_F(HuntingGameConfigTest, InitStartsTheMatchRecordAndKeepsReplyHandsWindAndTheAIStand) {
    engine::GameObject* hand = engine::GameObject::Create("hand");
    // Hand and breath are real objects, so that the handles can still resolve to them when they
    // are compared after Init.
    auto* breath = engine::GameObject::Create("bones", hand)->AddComponent<game::Breath>();
    HuntingGameConfig::Hand1 = &hand->GetTransform();
    HuntingGameConfig::HandBreath1 = breath;
    game::HuntingCondom reply;
    reply.data.opp_info.name = "rival";
    HuntingGameConfig::resData = reply;
    HuntingGameConfig::Wind = 3.5f;
    HuntingGameConfig::WindDir = 1;
    // An arbitrary position, so finding it again at the end shows that Init left the AI's stand
    // alone, while readyPos1 is put back.
    HuntingGameConfig::readyPos2 = {1, 2, 3};
    // What the last match left.
    HuntingGameConfig::player1AtkCD = 2;
    HuntingGameConfig::player2AtkCD = 4;
    HuntingGameConfig::player1Score = 30;
    HuntingGameConfig::player2Score = 50;
    HuntingGameConfig::round = 3;
    HuntingGameConfig::shootIndex = 9;
    HuntingGameConfig::scoreList = {0, 10};
    HuntingGameConfig::distanceList = {12, 20};
    HuntingGameConfig::readyPos1 = {7, 7, 7};
    HuntingGameConfig::cameraPos = {8, 8, 8};

    HuntingGameConfig::Init();
    // Taken between the two calls, so the comparison shows whether the second Init alters what the
    // first one left.
    const Snapshot once = Snapshot::Take();
    HuntingGameConfig::Init();
    EXPECT_EQ(Snapshot::Take(), once) << "a second Init changes nothing";

    // The camera is filled in from the snapshot itself, so this comparison says nothing about it;
    // the three checks below do, with room for rounding. It lies 0.01 to the right of the player's
    // stand, 0.022 above it and 0.45 in front.
    const Snapshot fresh{0, 0, 0, 0, 0, 0, {}, {}, {-5.683f, 1.7f, -2.6f}, once.camera};
    EXPECT_EQ(once, fresh);
    EXPECT_NEAR(once.camera.x, -5.673f, 1e-5f);
    EXPECT_NEAR(once.camera.y, 1.722f, 1e-5f);
    EXPECT_NEAR(once.camera.z, -2.15f, 1e-5f);

    EXPECT_FLOAT_EQ(HuntingGameConfig::Wind, 3.5f);
    EXPECT_EQ(HuntingGameConfig::WindDir, 1);
    EXPECT_EQ(HuntingGameConfig::readyPos2, (engine::Vector3{1, 2, 3}));
    // Fatal, because the next line reads through the reply.
    ASSERT_TRUE(HuntingGameConfig::resData);
    EXPECT_EQ(HuntingGameConfig::resData->data.opp_info.name, "rival");
    EXPECT_EQ(HuntingGameConfig::Hand1.Get(), &hand->GetTransform());
    EXPECT_EQ(HuntingGameConfig::HandBreath1.Get(), breath);
}

TEST_F(HuntingGameConfigTest, UnknownOpponentCategoriesFallBackToTheFirstLevels) {
    auto& items = game::GameData::GetInstance().ItemData;
    // Empty categories are enough, because the check asks only whether the key exists: 10350
    // belongs to category 103, whatever its last two digits say.
    for (int category : {101, 103, 201, 203, 301, 303}) items[category] = game::Category{};
    struct Case {
        int bow, arrow, sight;
        int wantBow, wantArrow, wantSight;
    };
    // Each field is decided on its own. In the third row 13301 gives the unlisted category 133 and
    // sight 0 gives category 0, so both fall back, while arrow 20301 stays.
    const Case cases[] = {
        {12345, 12345, 12345, 10101, 20101, 30101},  // category 123 is nobody's
        {10350, 20399, 30301, 10350, 20399, 30301},  // known categories keep any level
        {13301, 20301, 0, 10101, 20301, 30101},
        {20301, 10301, 30301, 20301, 10301, 30301},  // only the category is checked, not its kind
    };
    for (const Case& c : cases) {
        // A fresh reply for each row, so that an id replaced in one pass cannot reach the next.
        game::HuntingCondom reply;
        reply.data.opp_info.equip_bow = c.bow;
        reply.data.opp_info.equip_arrow = c.arrow;
        reply.data.opp_info.equip_sight = c.sight;
        HuntingGameConfig::resData = reply;
        HuntingGameConfig::CheckMatchData();
        const game::OppInfoData& opp = HuntingGameConfig::resData->data.opp_info;
        EXPECT_EQ(opp.equip_bow, c.wantBow) << c.bow;
        EXPECT_EQ(opp.equip_arrow, c.wantArrow) << c.arrow;
        EXPECT_EQ(opp.equip_sight, c.wantSight) << c.sight;
    }
    HuntingGameConfig::resData.reset();
    HuntingGameConfig::CheckMatchData();
    EXPECT_FALSE(HuntingGameConfig::resData) << "no reply: nothing to check";
}

TEST_F(HuntingGameConfigTest, WindListHasOneRoundPerWindChangeAndOneMoreWithinTheBounds) {
    struct Case {
        float time, rate;
        std::vector<float> bounds;
        size_t rounds;
        float lo, hi;  // of the speeds
        bool logged;
    };
    // The number of rounds is the whole part of time / rate, plus one: 100 / 30 gives 3 + 1 = 4,
    // the same as 90 / 30. A rate of 0 and the huge quotient of the last row give one round and a
    // warning. A single bound still gives 60 / 20 + 1 = 4 rounds, but all of speed 0.
    const Case cases[] = {
        {90, 30, {1, 3}, 4, 1, 3, false},
        {100, 30, {1, 3}, 4, 1, 3, false},
        {3000, 1, {0.5f, 4}, 3001, 0.5f, 4, false},
        {60, 0, {1, 3}, 1, 1, 3, true},
        {60, 20, {2}, 4, 0, 0, true},
        {1e12f, 1e-3f, {1, 3}, 1, 1, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " s in rounds of " + std::to_string(c.rate) + " s");
        // The log gathers over the loop; without this a warning from one row would count for the
        // next.
        log.Clear();
        game::HuntingCondom reply;
        reply.data.time = c.time;
        reply.data.wind_change_rate = c.rate;
        // The field changes its meaning: it goes in as the lowest and highest speed and comes out
        // as one signed speed for each round.
        reply.data.wind_speed = c.bounds;
        HuntingGameConfig::resData = reply;
        HuntingGameConfig::MakeWindList();
        const std::vector<float>& winds = HuntingGameConfig::resData->data.wind_speed;
        ASSERT_EQ(winds.size(), c.rounds);
        size_t negative = 0;
        for (float w : winds) {
            // The sign only tells the direction, so the bounds apply to the absolute value.
            EXPECT_GE(std::fabs(w), c.lo);
            EXPECT_LE(std::fabs(w), c.hi);
            if (w < 0) ++negative;
        }
        // Only the 3001-round row is long enough for this. Integer division makes the limits 1000
        // and 2000; with even odds about 1500 are expected with a spread near 27, so chance alone
        // will not break them.
        if (c.rounds > 1000) {
            EXPECT_GT(negative, c.rounds / 3) << "about half blow the other way";
            EXPECT_LT(negative, 2 * c.rounds / 3);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "HuntingGameConfig"), c.logged);
    }
}

TEST_F(HuntingGameConfigTest, MatchReplyReadsWithThePlainMapping) {
    // The coin balance of 5000000000 is above the 32-bit limit of 2147483647, so a narrower field
    // could not hold it.
    const std::string text = R"({"code":"200","success":"true","data":{
        "opp_info":{"name":"Rival","country":"FR","icon_url":"","head_id":4,"equip_bow":10301,
                    "equip_arrow":20301,"equip_sight":30301,"bet_coin":0,"box_id":0},
        "time":90,"wind_change_rate":30,"wind_speed":[0.5,2.5],"aiShootTime":"2,4",
        "current_coin":5000000000,"current_cash":25,"winRate":48,"angle":60.5}})";
    std::string error;
    auto reply =
        game::JsonMapper::ReadObject<game::HuntingCondom>(text, game::JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(reply) << error;
    const game::HuntingEnterData& d = reply->data;
    EXPECT_EQ(d.opp_info.name, "Rival");
    EXPECT_EQ(d.opp_info.head_id, 4);
    EXPECT_EQ(d.opp_info.equip_arrow, 20301);
    EXPECT_FLOAT_EQ(d.time, 90);
    EXPECT_FLOAT_EQ(d.wind_change_rate, 30);
    EXPECT_EQ(d.wind_speed, (std::vector<float>{0.5f, 2.5f}));
    EXPECT_EQ(d.aiShootTime, "2,4");
    // The text has the two balances directly under data, yet they are read into the nested
    // balances member.
    EXPECT_EQ(d.balances.current_coin, 5000000000);
    EXPECT_EQ(d.balances.current_cash, 25);
    EXPECT_EQ(d.winRate, 48);
    EXPECT_FLOAT_EQ(d.angle, 60.5f);

    EXPECT_FALSE(game::JsonMapper::ReadObject<game::HuntingCondom>(R"({"data":{"time":"90"}})",
                                                                   game::JsonMapper::Mode::Plain, error))
        << "a number sent as text is refused by the plain mapping";
}

TEST_F(HuntingGameConfigTest, SettleSendsThePlayersShotRecordFromTheMatchState) {
    game::EntryData arena;
    arena.id = 2;
    HuntingGameConfig::curEntry = std::make_shared<game::EntryData>(arena);
    HuntingGameConfig::Init();
    // Seven arrows, three of them in animals; the third killed one worth 10.
    HuntingGameConfig::shootIndex = 7;
    HuntingGameConfig::scoreList = {0, 0, 10};
    HuntingGameConfig::distanceList = {12.5f, 30.25f, 41.2f};
    HuntingGameConfig::player1Score = 10;
    HuntingGameConfig::player2Score = 20;
    // The reply is set before the upload, so the server has an answer ready when the request
    // arrives.
    server.SetReply("hunting/settle", testing_support::FakeGameServer::Reply::Ok({}));
    engine::Culture::SetCurrent("de-DE");  // a screen culture with a decimal comma stays out of the body

    game::HttpNetWork::GetInstance()->UploadHuntingResult(
        "code-1", HuntingGameConfig::curEntry->id, HuntingGameConfig::player1Score,
        HuntingGameConfig::player2Score, HuntingGameConfig::ResultNetData(), game::NetCallback());
    // The upload is a network call, so frames are pumped until the server has seen it. The check
    // is fatal because front() below needs at least one request.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(
        [&] { return !server.RequestsTo("hunting/settle").empty(); }));
    const auto settle = server.RequestsTo("hunting/settle").front();
    EXPECT_EQ(settle.Field("match_id"), "2");
    EXPECT_EQ(settle.Field("my_score"), "10");
    EXPECT_EQ(settle.Field("ai_score"), "20");
    EXPECT_EQ(settle.Field("code"), "code-1");
    EXPECT_EQ(settle.json["score_list"], (nlohmann::json{0, 0, 10}));
    // Looks at the raw text, where number formatting shows. A decimal comma would turn 12.5 into
    // two entries, and 41.2f written out as a double would begin 41.2000007.
    EXPECT_NE(settle.body.find(R"("distance_list":[12.5,30.25,41.2])"), std::string::npos) << settle.body;
    // Seven arrows shot less the three entries in the hit lists.
    EXPECT_EQ(settle.Field("miss_times"), "4");
    EXPECT_TRUE(log.Contains("UploadHuntingResult------------------"));
    EXPECT_FALSE(log.Contains("code-1")) << "the verification code stays out of the log";

    // Runs only after the upload was checked, since Init empties the lists that ResultNetData
    // reads.
    HuntingGameConfig::Init();
    const game::HuntingResultNetData next = HuntingGameConfig::ResultNetData();
    EXPECT_TRUE(next.scoreList.empty());
    EXPECT_TRUE(next.distanceList.empty());
    EXPECT_EQ(next.shootIndex, 0) << "the next match starts its own record";
}

}  // namespace
