/*
 * Checks how StarProgress::Make turns a player's stars and claimed boxes into the bar to draw: the
 * group of boxes on show, the star range it spans, the fill, and each box's place and state. The
 * tests pair a StarInfoData built by Info with a threshold table, either the shipped one or one
 * made in the test. When Make cannot build a bar it returns an empty optional and leaves the
 * reason in the error string, which the tests print or search.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "src/career/StarProgress.h"
#include "src/data/store/JsonMapper.h"
#include "tests/support/GameTest.h"

namespace {

using game::StarProgress;
using State = StarProgress::BoxState;

// A missing asset and rows that do not parse both come back as an empty table, and the parse error
// is dropped. A repeated id overwrites the earlier row, so it shows up only as a smaller size.
std::map<int, game::StarData> ShippedTable() {
    auto text = engine::Resources::Load<engine::TextAsset>("config/star");
    std::map<int, game::StarData> table;
    if (!text) return table;
    std::string error;
    auto rows = game::JsonMapper::ReadArray<game::StarData>(text->Text(), error);
    if (rows)
        for (const game::StarData& row : *rows) table[row.id] = row;
    return table;
}

// `boxes` entries, the first `claimed` of them taken (and the last one too when `lastClaimed`).
game::StarInfoData Info(int stars, int boxes, int claimed, bool lastClaimed = false) {
    game::StarInfoData info;
    info.star = stars;
    // Ids start at 1: Info(80, 30, 3) lists thirty boxes with 1, 2 and 3 taken, and zero boxes
    // leaves the list empty.
    for (int id = 1; id <= boxes; ++id) info.levels.push_back({id, id <= claimed || (lastClaimed && id == boxes)});
    return info;
}

class StarProgressTest : public testing_support::GameTest {};

TEST_F(StarProgressTest, GroupBaseFillPlacesAndStatesOverTheShippedTable) {
    const std::map<int, game::StarData> table = ShippedTable();
    // Fatal, because an empty or shortened table would make the cases below fail for reasons
    // unrelated to the bar.
    ASSERT_EQ(table.size(), 30u);
    struct Case {
        const char* name;
        game::StarInfoData info;
        int group, base, end;
        float fill;
        int firstId;
        float place1, place2;
        State s1, s2, s3;
    };
    // A place is the box's share of the group's span. The steps are an even 24 stars, so box 1
    // sits at 24 / 72 and box 2 at 48 / 72.
    const float third = 1.0f / 3, twoThirds = 2.0f / 3;
    // The first open box picks the group, not the stars: 300 stars with box 1 open stay in group
    // 0, while 80 stars with boxes 1 to 3 taken show group 1, filled to (80 - 72) / 72. With all
    // thirty taken no box is open, and the last group stays on show.
    const Case cases[] = {
        {"nothing earned", Info(0, 30, 0), 0, 0, 72, 0, 1, third, twoThirds, State::Ahead, State::Ahead, State::Ahead},
        {"exactly the first threshold", Info(24, 30, 0), 0, 0, 72, third, 1, third, twoThirds, State::Claimable,
         State::Ahead, State::Ahead},
        {"first claimed, second reached", Info(50, 30, 1), 0, 0, 72, 50.0f / 72, 1, third, twoThirds, State::Claimed,
         State::Claimable, State::Ahead},
        {"a complete group moves the base", Info(80, 30, 3), 1, 72, 144, 8.0f / 72, 4, third, twoThirds, State::Ahead,
         State::Ahead, State::Ahead},
        {"stars past the end fill the bar", Info(500, 30, 3), 1, 72, 144, 1, 4, third, twoThirds, State::Claimable,
         State::Claimable, State::Claimable},
        {"all but the last claimed", Info(720, 30, 29), 9, 648, 720, 1, 28, third, twoThirds, State::Claimed,
         State::Claimed, State::Claimable},
        {"the last is never tested", Info(720, 30, 29, true), 9, 648, 720, 1, 28, third, twoThirds, State::Claimed,
         State::Claimed, State::Claimed},
        {"an early box left open holds its group", Info(300, 30, 0), 0, 0, 72, 1, 1, third, twoThirds,
         State::Claimable, State::Claimable, State::Claimable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<StarProgress> bar = StarProgress::Make(c.info, table, error);
        ASSERT_TRUE(bar) << error;
        EXPECT_EQ(bar->group, c.group);
        EXPECT_EQ(bar->base, c.base);
        EXPECT_EQ(bar->end, c.end);
        EXPECT_NEAR(bar->fill, c.fill, 1e-5);
        // The counter keeps the real star total: 500 stars in group 1 read 500/144 although the
        // fill is held at 1.
        EXPECT_EQ(bar->Counter(c.info.star), std::to_string(c.info.star) + "/" + std::to_string(c.end));
        const State states[] = {c.s1, c.s2, c.s3};
        for (int k = 0; k < 3; ++k) {
            const StarProgress::Box& box = bar->boxes[static_cast<size_t>(k)];
            EXPECT_TRUE(box.shown) << k;
            EXPECT_EQ(box.id, c.firstId + k) << k;
            EXPECT_EQ(box.threshold, 24 * (c.firstId + k)) << k;
            EXPECT_EQ(box.state, states[k]) << k;
        }
        // The third place is not compared; that box's threshold is the group's end.
        EXPECT_NEAR(bar->boxes[0].position, c.place1, 1e-5);
        EXPECT_NEAR(bar->boxes[1].position, c.place2, 1e-5);
    }
}

// Groups from 12 on show one box; a table of 40 boxes reaches them.
TEST_F(StarProgressTest, FromGroupTwelveASingleBoxFromThePreviousThreshold) {
    std::map<int, game::StarData> table;
    // Thresholds rise by 10, and the last value is the quality, cycling through 1 to 4.
    for (int id = 1; id <= 40; ++id) table[id] = {id, 10 * id, id % 4 + 1};
    std::string error;
    // With 36 boxes taken, box 37 is the first open one. The bar runs from box 36's 360 to box
    // 37's 370, so 365 stars fill (365 - 360) / 10 = 0.5.
    const std::optional<StarProgress> bar = StarProgress::Make(Info(365, 40, 36), table, error);
    ASSERT_TRUE(bar) << error;
    EXPECT_EQ(bar->group, 12);
    EXPECT_EQ(bar->base, 360);
    EXPECT_EQ(bar->end, 370);
    EXPECT_NEAR(bar->fill, 0.5f, 1e-5);
    // The single box takes the last place, and the two before it are hidden though they still
    // carry its id.
    EXPECT_FALSE(bar->boxes[0].shown);
    EXPECT_FALSE(bar->boxes[1].shown);
    EXPECT_TRUE(bar->boxes[2].shown);
    for (const StarProgress::Box& box : bar->boxes) EXPECT_EQ(box.id, 37) << "every place names the single box";
    EXPECT_EQ(bar->boxes[2].quality, 37 % 4 + 1);
    EXPECT_EQ(bar->boxes[2].state, State::Ahead);
}

TEST_F(StarProgressTest, AStateOrTableItCannotDrawIsRefusedWithTheReason) {
    // Ends at box 4. With three boxes taken the group is 4 to 6, so its end, box 6, is the one the
    // error names.
    std::map<int, game::StarData> shortTable;
    for (int id = 1; id <= 4; ++id) shortTable[id] = {id, 24 * id, 1};
    struct Case {
        const char* name;
        game::StarInfoData info;
        const char* reason;
    };
    const Case cases[] = {
        {"no box listed", Info(10, 0, 0), "lists no box"},
        {"the group's end is missing", Info(100, 30, 3), "no box 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(StarProgress::Make(c.info, shortTable, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
