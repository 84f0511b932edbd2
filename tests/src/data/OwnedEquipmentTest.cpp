/*
 * Checks how owned bows, arrows and sights are granted, marked as new, upgraded, counted and
 * saved. GameData holds the level tables and the owned items keyed by category, while UserData
 * holds the equipped ids and the mark lists. Many checks read the text files back from disk, so a
 * change that skips a save shows up too. Both objects are singletons, so a reward granted through
 * DataCache lands in the same items and lists.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/data/DataFixture.h"

namespace {

using game::GameData;
using game::OwnItem;
using json = nlohmann::json;

// Works on a small table: categories 101, 201, 203 and 301 with levels 1 to 3. A level id is the
// category times 100 plus the level, so 10102 is level 2 of category 101. A level costs 5 cards
// for bows and arrows and 10 for sights.
class OwnedEquipmentTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        GameData& d = data();
        for (int level = 1; level <= 3; ++level) {
            d.BowLevelDic[10100 + level] =
                game::BowLevel{.id = 10100 + level, .cate_id = 101, .exp_to_next = 5};
            d.ArrowLevelDic[20100 + level] =
                game::ArrowLevel{.id = 20100 + level, .cate_id = 201, .exp_to_next = 5};
            d.ArrowLevelDic[20300 + level] =
                game::ArrowLevel{.id = 20300 + level, .cate_id = 203, .exp_to_next = 5};
            d.SightLevelDic[30100 + level] =
                game::SightLevel{.id = 30100 + level, .cate_id = 301, .exp_to_next = 10};
        }
        d.ReadOwnItemData();  // starter items
    }
    GameData& data() { return GameData::GetInstance(); }
    game::UserData& user() { return game::UserData::GetInstance(); }
    // Reads the mark file instead of the lists in memory, so a mark that was not saved counts as
    // absent. No file gives an empty list; a file without the asked kind throws from at().
    static std::vector<int> Marks(const std::string& kind) {
        std::optional<std::string> text = engine::FileStore::ReadText("/dot_.txt");
        return text ? json::parse(*text).at(kind).get<std::vector<int>>() : std::vector<int>{};
    }
};

// A five-digit id names a level and a three-digit id a category: 20305 is stored under 203 as it
// is, while 203 alone becomes 20301. Level 5 has no row in the table, and the grant still keeps
// it.
TEST_F(OwnedEquipmentTest, NewItemsTakeTheirLevelAndMark) {
    Record({game::MessageDefine::Msg_UpdateEquipDot});
    data().AddItem(20305, 3, true);
    ASSERT_EQ(data().OwnItemDic.count(203), 1u);
    EXPECT_EQ(data().OwnItemDic.at(203).id, 20305);
    EXPECT_EQ(data().OwnItemDic.at(203).exp, 3);
    EXPECT_EQ(Marks("arrows"), (std::vector<int>{203}));
    EXPECT_EQ(messages->Count(), 1u);

    data().OwnItemDic.erase(203);
    data().AddItem(203, 3, false);
    EXPECT_EQ(data().OwnItemDic.at(203).id, 20301);
    EXPECT_EQ(messages->Count(), 1u) << "no mark work without showDot";
}

// The cost is compared with the cards held before the grant. With a cost of 5, 4 + 2 gives 6 cards
// but no mark; the next grant finds 6 and marks the item.
TEST_F(OwnedEquipmentTest, MarkIsDecidedBeforeTheCardsAreAdded) {
    data().OwnItemDic[201] = OwnItem{20101, 4, 201};  // exp_to_next 5
    data().AddItem(201, 2, true);
    EXPECT_EQ(data().OwnItemDic.at(201).exp, 6);
    EXPECT_TRUE(Marks("arrows").empty()) << "4 cards did not reach 5 before the grant";
    data().AddItem(201, 1, true);
    EXPECT_EQ(Marks("arrows"), (std::vector<int>{201}));
    data().AddItem(201, 1, true);
    EXPECT_EQ(Marks("arrows"), (std::vector<int>{201})) << "listed once";
    data().EraseDot(201);
    EXPECT_TRUE(Marks("arrows").empty());
}

// A new item is marked when its category id is not below the equipped one of the same kind. For
// marks, 200 belongs to the sights, so it is measured against 301.
TEST_F(OwnedEquipmentTest, MarkRangesAndTheEquippedFloor) {
    user().EquipedBowId = 105;
    user().EquipedSightId = 301;
    struct Case {
        int id;
        const char* list;
        bool marked;
    } cases[] = {
        {104, "bows", false},                           // below the equipped bow
        {105, "bows", true},                            // the equipped one itself counts
        {107, "bows", true},   {200, "sights", false},  // a sight for marks, so below the equipped sight 301
        {305, "sights", true},
    };
    for (const Case& c : cases) {
        data().AddItem(c.id, 1, true);
        std::vector<int> marks = Marks(c.list);
        EXPECT_EQ(std::find(marks.begin(), marks.end(), c.id) != marks.end(), c.marked) << c.id;
    }
    // With the floor at 100, sight 200 qualifies. The loop left it owned but unmarked, so it is
    // erased to be new again. It comes last although 305 is already listed, so marks keep the
    // order they were made in.
    user().EquipedSightId = 100;
    data().OwnItemDic.erase(200);
    data().AddItem(200, 1, true);
    EXPECT_EQ(Marks("sights").back(), 200) << "200 is marked in the sight list";
    EXPECT_TRUE(Marks("arrows").empty());
}

// An upgrade pays the cost of the current level and keeps the rest: 12 - 10 leaves 2 cards on
// 30102. It also saves, which the file check shows.
TEST_F(OwnedEquipmentTest, UpgradesCarryTheRemainingCards) {
    data().OwnItemDic[301] = OwnItem{30101, 12, 301};
    ASSERT_TRUE(data().UpgradeSight(301));
    EXPECT_EQ(data().OwnItemDic.at(301).id, 30102);
    EXPECT_EQ(data().OwnItemDic.at(301).exp, 2);
    const json file = json::parse(*engine::FileStore::ReadText(game::OwnData::kFileName));
    EXPECT_EQ(file["items"][2], (json{{"id", 30102}, {"exp", 2}, {"cate_id", 301}}));

    EXPECT_FALSE(data().UpgradeArrow(299)) << "not owned";
    // 10199 has no row, so there is no cost to compare; the upgrade returns false and leaves the
    // item as it was.
    data().OwnItemDic[101] = OwnItem{10199, 0, 101};
    EXPECT_FALSE(data().UpgradeBow(101)) << "level unknown";
    EXPECT_EQ(data().OwnItemDic.at(101).id, 10199);
}

// GetBowLevel follows the owned level, while GetBowLevelPrimery stays at level 1 even when level 3
// is owned. A category without rows, such as 150, gives a null pointer, so callers must check for
// it.
TEST_F(OwnedEquipmentTest, LevelLookupsFallBackToLevelOne) {
    data().OwnItemDic[101] = OwnItem{10103, 0, 101};
    ASSERT_NE(data().GetBowLevel(101), nullptr);
    EXPECT_EQ(data().GetBowLevel(101)->id, 10103);
    EXPECT_EQ(data().GetArrowLevel(203)->id, 20301) << "not owned: level 01";
    EXPECT_EQ(data().GetBowLevelPrimery(101)->id, 10101);
    EXPECT_EQ(data().GetBowLevel(150), nullptr);
    EXPECT_EQ(data().ValidArrowLevel(29999), 20101);
    EXPECT_EQ(data().ValidArrowLevel(20302), 20302);
    data().OwnItemDic[200] = OwnItem{20001, 0, 200};
    data().OwnItemDic[300] = OwnItem{30001, 0, 300};
    EXPECT_EQ(data().GetOwneBowNum(), 1);
    EXPECT_EQ(data().GetOwneArrowNum(), 1) << "200 counts as no kind here";
    EXPECT_EQ(data().GetOwneSightNum(), 1) << "nor does 300";
}

// An intact but empty list gives the three starter items without counting as damage. A category
// listed twice rejects the whole file: the starters come back and the original text is kept under
// the .damaged name.
TEST_F(OwnedEquipmentTest, OwnedFileReadsAndDamagedFilesAreKeptAside) {
    struct Case {
        const char* name;
        std::string text;
        size_t items;
        bool damaged;
    } cases[] = {
        {"two items", R"({"items":[{"id":10102,"exp":3,"cate_id":101},{"id":20101,"exp":0,"cate_id":201}]})",
         2, false},
        {"empty list", R"({"items":[]})", 3, false},
        {"category twice",
         R"({"items":[{"id":10102,"exp":3,"cate_id":101},{"id":10105,"exp":1,"cate_id":101}]})", 3, true},
        {"not JSON", "{\"items\": [", 3, true},
    };
    for (const Case& c : cases) {
        engine::FileStore::Delete("/ownData.txt.damaged");
        ASSERT_TRUE(engine::FileStore::WriteAtomic(game::OwnData::kFileName, c.text));
        data().ReadOwnItemData();
        EXPECT_EQ(data().OwnItemDic.size(), c.items) << c.name;
        // A missing copy reads as an empty optional, which does not equal a string, so this is
        // false for intact files.
        EXPECT_EQ(engine::FileStore::ReadText("/ownData.txt.damaged") == c.text, c.damaged) << c.name;
        if (c.damaged) {
            EXPECT_EQ(data().OwnItemDic.at(201).id, 20101) << c.name << ": the starter items";
        }
    }
}

TEST_F(OwnedEquipmentTest, RewardCreditGoesThroughAddItemAndTheFile) {
    game::DataCache::Instance().GetAllReward({{20302, 2}});
    EXPECT_EQ(data().OwnItemDic.at(203).id, 20302);
    const json file = json::parse(*engine::FileStore::ReadText(game::OwnData::kFileName));
    EXPECT_EQ(file["items"].size(), 4u);
}

TEST_F(OwnedEquipmentTest, MarksOfTheLastLevelAndOfOneRewardTwice) {
    data().OwnItemDic[203] = OwnItem{20303, 0, 203};
    // A cost of 0 is already met by the 0 cards held, so the next grant marks the item.
    data().ArrowLevelDic[20303].exp_to_next = 0;  // the last level
    data().AddItem(203, 1, true);
    EXPECT_EQ(Marks("arrows"), (std::vector<int>{203})) << "a card for a finished item marks it";

    user().EquipedBowId = 105;
    // Category 110 is above the equipped 105, so the first grant marks it as new. The second finds
    // the cost of 1 already met and qualifies again, yet the list keeps one entry.
    data().BowLevelDic[11001] = game::BowLevel{.id = 11001, .cate_id = 110, .exp_to_next = 1};
    game::DataCache::Instance().GetAllReward({{110, 1}, {110, 1}});  // the second grant finds 1 card of 1
    EXPECT_EQ(Marks("bows"), (std::vector<int>{110}));
    EXPECT_EQ(user().dotRecord.GetBowDots(), 1);
}

// Every grant that may mark rewrites the file and announces it, whether it marked or not; one that may
// not touches neither.
TEST_F(OwnedEquipmentTest, GrantsRewriteTheMarkFileOnlyWhenTheyMayMark) {
    Record({game::MessageDefine::Msg_UpdateEquipDot});
    user().EquipedBowId = 105;
    struct Case {
        int id;
        bool showDot;
        bool marks;
    } cases[] = {
        {104, true, false},  // below the equipped bow: no mark, still written
        {108, true, true},
        {109, false, false},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        // This text is not what the writer produces, so a rewrite is visible even when the lists
        // did not change.
        ASSERT_TRUE(engine::FileStore::WriteText("/dot_.txt", "kept"));
        data().AddItem(c.id, 1, c.showDot);
        const std::string text = engine::FileStore::ReadText("/dot_.txt").value_or("");
        EXPECT_EQ(text != "kept", c.showDot) << c.id;
        sent += c.showDot ? 1 : 0;
        EXPECT_EQ(messages->Count(), sent) << c.id;
        EXPECT_EQ(user().dotRecord.Has(c.id), c.marks) << c.id;
    }
}

TEST_F(OwnedEquipmentTest, MarkFileTextAndCounts) {
    ASSERT_TRUE(user().WriteDotRecord());
    EXPECT_EQ(engine::FileStore::ReadText("/dot_.txt"), R"({"bows":[],"arrows":[],"sights":[]})");

    user().dotRecord.bows = {105};
    ASSERT_TRUE(engine::FileStore::Delete("/dot_.txt"));
    data().EraseDot(107);
    EXPECT_EQ(engine::FileStore::ReadText("/dot_.txt"), R"({"bows":[105],"arrows":[],"sights":[]})")
        << "erasing an unmarked item rewrites the file unchanged";

    // Absent lists count 0; an unowned or unknown category still counts.
    ASSERT_TRUE(engine::FileStore::WriteText("/dot_.txt", R"({"sights":[303,399]})"));
    // The list in memory still holds bow 105 here; a count of 0 afterwards shows that the read
    // replaces it.
    user().ReadDotRecord();
    const game::DotRecord& dots = user().dotRecord;
    EXPECT_EQ(dots.GetBowDots(), 0);
    EXPECT_EQ(dots.GetArrowDots(), 0);
    EXPECT_EQ(dots.GetSightDots(), 2);
    EXPECT_EQ(dots.GetTotalDots(), 2);
}

// The owned counts keep their own id ranges: 200 and 300 count as no kind, unlike the marks' kinds.
TEST_F(OwnedEquipmentTest, OwnedCountsByIdRange) {
    data().OwnItemDic.clear();
    // Takes both ends of each range: 101 to 199, 201 to 299 and 301 to 399 give two each.
    for (int cate : {101, 199, 200, 201, 299, 300, 301, 399})
        data().OwnItemDic[cate] = OwnItem{cate * 100 + 1, 0, cate};
    EXPECT_EQ(data().GetOwneBowNum(), 2);
    EXPECT_EQ(data().GetOwneArrowNum(), 2);
    EXPECT_EQ(data().GetOwneSightNum(), 2);
    EXPECT_EQ(game::MarkKind(200), game::EquipKind::Sight);
    EXPECT_EQ(game::MarkKind(300), game::EquipKind::Sight);
    EXPECT_EQ(game::MarkKind(299), game::EquipKind::Arrow);
    EXPECT_EQ(game::MarkKind(199), game::EquipKind::Bow);
}

}  // namespace
