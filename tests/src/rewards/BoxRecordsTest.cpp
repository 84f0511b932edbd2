/*
 * Checks the data side of the rewards: how replies are read into records, how a quality or item id
 * chooses a look or a window, and how an opened box is credited. The reading tests feed JSON text
 * straight to the readers, with fields left out or of the wrong kind, and need no page. The
 * granting tests set known balances first, apply a reward, and then follow it through the player's
 * data, the bus messages, the file on disk and the reveal window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/data/cache/BoxDataCondom.h"
#include "src/data/cache/RewardData.h"
#include "src/data/cache/StarInfoData.h"
#include "src/data/player/OwnData.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/StarRewardCondom.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/CoolDownDataCondom.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/rewards/RewardsFixture.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;

TEST(BoxLevelTest, QualityPicksTheLookInsideTheTable) {
    // Besides the qualities with a look of their own, the list tries values around them: 0, -1, 5,
    // 10, 20 and 1000 come out Green, so an unexpected quality still gets a valid look.
    const std::pair<int, BoxLevel> expected[] = {
        {1, BoxLevel::Green},     {2, BoxLevel::Blue},     {3, BoxLevel::Red},      {4, BoxLevel::Yellow},
        {0, BoxLevel::Green},     {-1, BoxLevel::Green},   {5, BoxLevel::Green},    {10, BoxLevel::Green},
        {11, BoxLevel::White},    {12, BoxLevel::Green},   {13, BoxLevel::Blue},    {14, BoxLevel::Chest_15},
        {15, BoxLevel::Red},      {16, BoxLevel::Diamond}, {17, BoxLevel::Yellow},  {18, BoxLevel::Ace},
        {19, BoxLevel::Champion}, {20, BoxLevel::Green},   {1000, BoxLevel::Green},
    };
    for (const auto& [quality, level] : expected)
        EXPECT_EQ(GetLevelByQuality(quality), level) << "quality " << quality;
}

TEST(BoxRecordsTest, MissingKeysReadAsZerosAndAnUnstartedSlotIsLocked) {
    const auto boxes = BoxDataCondom::Read(
        R"({"code":"200","success":"true","data":{"major_box_box":{"progress":7},
            "box":[{"position":2,"coolDown":3600,"quality":14,"chest_id":9},{"position":4,"start_at":"now"}]}})",
        JsonMapper::Mode::Plain);
    // The reply and its data are checked apart, because a reply can exist without data and then
    // carries an error worth printing.
    ASSERT_TRUE(boxes && boxes->data) << (boxes ? boxes->error : "no reply");
    EXPECT_EQ(boxes->data->free_box.count, 0);
    EXPECT_EQ(boxes->data->free_box.reset_time, 0);
    EXPECT_EQ(boxes->data->major_box_box.progress, 7);
    ASSERT_EQ(boxes->data->box.size(), 2u);
    const PvpBoxData& locked = boxes->data->box[0];
    EXPECT_EQ(locked.quality, 14);
    EXPECT_EQ(locked.chest_id, 9);
    EXPECT_TRUE(locked.name.empty() && locked.coin.empty() && !locked.isNew);
    EXPECT_FALSE(locked.Unlocking()) << "an empty start_at is locked whatever its coolDown";
    // Any text in start_at counts as started: "now" is no timestamp, yet the slot reads as
    // unlocking, even with its coolDown left out.
    EXPECT_TRUE(boxes->data->box[1].Unlocking());

    // The reward has no coin and its card has only an id, so the remaining fields must fall back
    // to 0 and false.
    const auto opened =
        OpenBoxCondom::Read(R"({"code":"200","success":"true","data":{"reward":{"cards":[{"id":101}]}}})",
                            JsonMapper::Mode::Plain);
    ASSERT_TRUE(opened && opened->data);
    EXPECT_FALSE(opened->data->balances.current_cash) << "a balance left out stays unset, never 0";
    EXPECT_EQ(opened->data->reward.coin, 0);
    ASSERT_EQ(opened->data->reward.cards.size(), 1u);
    EXPECT_EQ(opened->data->reward.cards[0].count, 0);
    EXPECT_FALSE(opened->data->reward.cards[0].first_get);

    const auto cut = CoolDownDataCondom::Read(R"({"code":"200","success":"true","data":{"coolDown":120}})",
                                              JsonMapper::Mode::Plain);
    ASSERT_TRUE(cut && cut->data);
    EXPECT_EQ(cut->data->coolDown, 120);
}

TEST(StarRecordsTest, TheStarStateAndAClaimReadWithThePlainMappingInBoxOrder) {
    struct Level {
        int id;
        bool claimed;
        // The defaulted comparison lets whole vectors of levels be compared in one check, which
        // covers their order too.
        bool operator==(const Level&) const = default;
    };
    struct Case {
        const char* data;
        bool read;  // plain mapping: a field of another JSON kind refuses the record
        int star;
        std::vector<Level> levels;
    };
    // Missing fields read as 0 or false, so a level without an id gets 0. A star given as text, or
    // a claimed given as 1, makes the whole data unreadable.
    const Case cases[] = {
        {R"({"star":7,"levels":[{"id":3,"claimed":true},{"id":1},{"claimed":true}]})",
         true,
         7,
         {{3, true}, {1, false}, {0, true}}},
        {R"({})", true, 0, {}},
        {R"({"levels":[]})", true, 0, {}},
        {R"({"star":"7"})", false, 0, {}},
        {R"({"levels":[{"claimed":1}]})", false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // The envelope is the same successful one for each case, so only the data decides whether
        // the record is read.
        const auto reply = SyncReply<StarInfoData>::Read(
            std::string(R"({"code":"200","success":"true","data":)") + c.data + "}", JsonMapper::Mode::Plain);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->data.has_value(), c.read);
        // A refused record has no data, so the checks below, which reach into it, must be skipped.
        if (!c.read) continue;
        EXPECT_EQ(reply->data->star, c.star);
        std::vector<Level> levels;
        for (const StarLevelData& level : reply->data->levels) levels.push_back({level.id, level.claimed});
        EXPECT_EQ(levels, c.levels);
    }

    const auto claim = StarRewardCondom::Read(
        R"({"code":"200","success":"true","data":{"reward":{"coin":50,"cards":[{"id":102,"count":4}]}}})",
        JsonMapper::Mode::Plain);
    ASSERT_TRUE(claim && claim->data);
    EXPECT_EQ(claim->data->info.star, 0) << "an absent state reads empty";
    EXPECT_TRUE(claim->data->info.levels.empty());
    EXPECT_EQ(claim->data->reward.coin, 50);
    EXPECT_EQ(claim->data->reward.cash, 0);
    ASSERT_EQ(claim->data->reward.cards.size(), 1u);
    EXPECT_FALSE(claim->data->reward.cards[0].first_get);
}

TEST(RewardItemLookTest, ItemIdsNameTheirCategoryAndUpgradeWindow) {
    // The category is the first three digits of the id: 1234 gives 123, 10105 gives 101, and an id
    // of three digits is its own category.
    const std::pair<int, int> categories[] = {{1234, 123}, {123, 123}, {10105, 101}, {800, 800}};
    for (const auto& [item, category] : categories) EXPECT_EQ(ItemCategoryId(item), category) << item;
    // The cases sit at the edges of the ranges: 199 still belongs to the bow and 201 to the arrow,
    // while 200 between them goes to the sight window, as 301 does.
    const std::pair<int, UIWindowName> windows[] = {
        {101, UIWindowName::UpgradeBow},   {199, UIWindowName::UpgradeBow},
        {201, UIWindowName::UpgradeArrow}, {299, UIWindowName::UpgradeArrow},
        {200, UIWindowName::UpgradeSight}, {301, UIWindowName::UpgradeSight}};
    for (const auto& [category, window] : windows) EXPECT_EQ(UpgradeWindowFor(category), window) << category;
}

class OpenBoxGrantTest : public rewards_test::RewardsTest {};

TEST_F(OpenBoxGrantTest, CashThenCoinsThenEachCardWithItsMarkThenOneFileThenTheReveal) {
    UserData& user = UserData::GetInstance();
    user.SetCoin(1000, true);
    user.SetCash(50, true);
    Own(301, 1, 0);
    // Recording starts after the balances are set, so the first message recorded comes from the
    // grant and not from the setup.
    Record({MessageDefine::Msg_CashUpdate, MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_UpdateEquipDot,
            MessageDefine::PLAY_LobbyBGM});
    OpenBoxReward reward;
    reward.coin = 200;
    reward.cash = 5;
    reward.cards = {{102, 3, true}, {101, 2, true}, {301, 0, false}};
    OpenBoxGrant::ApplyAndReveal(BoxLevel::Blue, reward);

    EXPECT_EQ(user.GetCash(), 55);
    EXPECT_EQ(user.GetCoin(), 1200);
    // The names are copied before a frame runs, which keeps the order of the balance messages
    // apart from what the reveal adds later.
    const std::vector<std::string> before = bus->Names();
    // Five is one message for cash, one for coins and one for each of the three cards.
    ASSERT_GE(before.size(), 5u);
    EXPECT_EQ(before[0], MessageDefine::Msg_CashUpdate);
    EXPECT_EQ(before[1], MessageDefine::Msg_CoinUpdate);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_UpdateEquipDot), 3u) << "every card, count 0 too, with the dot";
    // Only the two cards flagged as new are entered; 301 is not flagged and stays out, though it
    // sends the message as well.
    EXPECT_EQ(user.dotRecord.bows, (std::vector<int>{102, 101})) << "in array order";
    GameData& data = GameData::GetInstance();
    EXPECT_EQ(data.OwnItemDic.at(102).exp, 3);
    FrameDriver::Step(2);
    // Reads the file back instead of trusting memory. The file lists the items by id, while the
    // dots above keep the order of the reward.
    const OwnData stored = OwnData::ReadFromDisk();
    std::vector<int> owned;
    for (const OwnItem& item : stored.items) owned.push_back(item.cate_id);
    EXPECT_EQ(owned, (std::vector<int>{101, 102, 301})) << "the owned-items file holds every card";

    ASSERT_TRUE(Entered(UIWindowName::OpenBox));
    EXPECT_EQ(bus->Names().back(), MessageDefine::PLAY_LobbyBGM) << "the reveal comes after the balances";
    auto* open = Window<OpenBoxWindow>(UIWindowName::OpenBox);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->box, BoxLevel::Blue);
    // The count is of kinds of reward, not amounts: 1 for coins, 1 for cash and 2 for the cards
    // 102 and 101.
    EXPECT_EQ(open->totalReward(), 4) << "coins, cash and two cards; the card of count 0 is not counted";
}

TEST_F(OpenBoxGrantTest, AnOpeningPaidWithCashTakesTheBalanceFromTheReplyAndKeepsItWhenLeftOut) {
    UserData::GetInstance().SetCash(500, true);
    UserData::GetInstance().SetCoin(40, true);
    OpenBoxReward reward;
    reward.cash = 30;
    reward.coin = 5;
    ServerBalances paid;
    // The balance in the reply is final and already includes the reward, so cash becomes 470 and
    // not 500 + 30. The coins are left out, so the reward is added locally: 40 + 5 = 45.
    paid.current_cash = 470;
    OpenBoxGrant::Apply(reward, paid);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 470);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 45);

    // With no balances at all the 30 cash of the reward is not added on a guess, but the coins
    // still are: 45 + 5 = 50.
    OpenBoxGrant::Apply(reward, ServerBalances{});
    EXPECT_EQ(UserData::GetInstance().GetCash(), 470) << "a reply without the cash leaves it as it was";
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 50);
}

}  // namespace
}  // namespace game
