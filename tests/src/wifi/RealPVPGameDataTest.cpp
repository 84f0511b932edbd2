/*
 * Checks the static state a Wi-Fi match reads: its starting values, the distance and wind of each
 * set, and the repair of an opponent's equipment ids. The tests write the static fields directly,
 * choose a set through OneVsOneGameConfig::round and then call the getters or CheckData. The first
 * test sets nothing itself, so it depends on starting from untouched values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

class RealPVPGameDataTest : public testing_support::GameTest {};

TEST_F(RealPVPGameDataTest, BeforeAnyRoomOrMatchAllIndexesAreOneAndNoOpponentIsKept) {
    EXPECT_EQ(RealPVPGameData::my_index, 1);
    EXPECT_EQ(RealPVPGameData::other_index, 1);
    EXPECT_EQ(RealPVPGameData::first_index, 1);
    EXPECT_FALSE(RealPVPGameData::gameStarted);
    EXPECT_FALSE(RealPVPGameData::oppData);
}

TEST_F(RealPVPGameDataTest, EachSetReadsItsOwnEntryAndTheShootOffTheFourth) {
    // Each entry is a distance and a wind. All the values differ, so reading a wrong entry shows
    // at once.
    RealPVPGameData::oneRoundStates = {{18, 1}, {20, -2}, {22, 3}, {25, -4}};
    struct Case {
        int round;
        float distance, wind;
    };
    // Rounds 1 to 3 read entries 0 to 2. Rounds 0, 4 and 5 all read entry 3, hence 25 and -4.
    for (const Case& c : {Case{1, 18, 1}, Case{2, 20, -2}, Case{3, 22, 3}, Case{0, 25, -4}, Case{4, 25, -4},
                          Case{5, 25, -4}}) {
        OneVsOneGameConfig::round = c.round;
        EXPECT_FLOAT_EQ(RealPVPGameData::GetTargetDistance(), c.distance) << c.round;
        EXPECT_FLOAT_EQ(RealPVPGameData::GetRoundWind(), c.wind) << c.round;
    }
}

TEST_F(RealPVPGameDataTest, AShortSetListLendsItsLastEntryWithoutReadingPastIt) {
    RealPVPGameData::oneRoundStates = {{18, 1}, {20, -2}};
    // With two entries, round 3 would need index 2 and round 4 index 3, both past the end, so {20,
    // -2} answers for both.
    for (int round : {3, 4}) {
        OneVsOneGameConfig::round = round;
        EXPECT_FLOAT_EQ(RealPVPGameData::GetTargetDistance(), 20) << round;
        EXPECT_FLOAT_EQ(RealPVPGameData::GetRoundWind(), -2) << round;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the Wi-Fi room has no set"));
    // An empty list has no last entry to lend, so the wind is 0.
    RealPVPGameData::oneRoundStates.clear();
    EXPECT_FLOAT_EQ(RealPVPGameData::GetRoundWind(), 0);
}

TEST_F(RealPVPGameDataTest, UnknownOpponentEquipmentFallsBackToTheFirstOfItsKind) {
    GameData::GetInstance().ItemData = {{101, {}}, {102, {}}, {201, {}}, {203, {}}, {301, {}}, {304, {}}};
    struct Case {
        int bow, arrow, sight;
        int wantBow, wantArrow, wantSight;
    };
    // Only the unknown id of a case changes: 999 becomes 101 while 203 and 304 stay.
    for (const Case& c : {Case{999, 203, 304, 101, 203, 304}, Case{102, 299, 304, 102, 201, 304},
                          Case{102, 203, 0, 102, 203, 301}, Case{7, 7, 7, 101, 201, 301}}) {
        // CheckData rewrites the record in place, so each case starts from a new one.
        RealPVPGameData::oppData = SinglePlayerData{};
        RealPVPGameData::oppData->bow = c.bow;
        RealPVPGameData::oppData->arrow = c.arrow;
        RealPVPGameData::oppData->sight = c.sight;
        RealPVPGameData::CheckData();
        EXPECT_EQ(RealPVPGameData::oppData->bow, c.wantBow);
        EXPECT_EQ(RealPVPGameData::oppData->arrow, c.wantArrow);
        EXPECT_EQ(RealPVPGameData::oppData->sight, c.wantSight);
    }
}

}  // namespace
}  // namespace game
