#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/UserData.h"
#include "src/shell/MessageDefine.h"
#include "tests/src/data/DataFixture.h"

namespace {

using game::GameData;
using game::OwnItem;
using json = nlohmann::json;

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
    static std::vector<int> Marks(const std::string& kind) {
        std::optional<std::string> text = engine::FileStore::ReadText("/dot_.txt");
        return text ? json::parse(*text).at(kind).get<std::vector<int>>() : std::vector<int>{};
    }
};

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
    user().EquipedSightId = 100;
    data().OwnItemDic.erase(200);
    data().AddItem(200, 1, true);
    EXPECT_EQ(Marks("sights").back(), 200) << "200 is marked in the sight list";
    EXPECT_TRUE(Marks("arrows").empty());
}

TEST_F(OwnedEquipmentTest, UpgradesCarryTheRemainingCards) {
    data().OwnItemDic[301] = OwnItem{30101, 12, 301};
    ASSERT_TRUE(data().UpgradeSight(301));
    EXPECT_EQ(data().OwnItemDic.at(301).id, 30102);
    EXPECT_EQ(data().OwnItemDic.at(301).exp, 2);
    const json file = json::parse(*engine::FileStore::ReadText(game::OwnData::kFileName));
    EXPECT_EQ(file["items"][2], (json{{"id", 30102}, {"exp", 2}, {"cate_id", 301}}));

    EXPECT_FALSE(data().UpgradeArrow(299)) << "not owned";
    data().OwnItemDic[101] = OwnItem{10199, 0, 101};
    EXPECT_FALSE(data().UpgradeBow(101)) << "level unknown";
    EXPECT_EQ(data().OwnItemDic.at(101).id, 10199);
}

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

}  // namespace
