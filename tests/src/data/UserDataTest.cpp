/*
 * Checks the player's state in UserData: what LoadData reads from the settings, what the setters
 * write and announce, and what is derived from equipment, unlocked levels, offers and purchases.
 * Tests prepare the settings, the GameData tables or the public fields first and then ask the
 * UserData singleton. Values loaded from settings go stale when a test changes a key directly, so
 * LoadData has to run again before the getters are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/data/DataFixture.h"

namespace game {
namespace {

class UserDataTest : public data_test::DataTest {
protected:
    UserData& user() { return UserData::GetInstance(); }
    engine::Settings& settings() { return engine::Settings::Instance(); }
};

TEST_F(UserDataTest, LegacyIntBalanceReadsUntilTheFirstSetterWritesLongText) {
    settings().SetInt("coin", 500);
    settings().SetInt("cash", 30);
    user().LoadData();
    EXPECT_EQ(user().GetCoin(), 500);
    EXPECT_EQ(user().GetCash(), 30);

    // 6000000000 does not fit a 32-bit integer, which is why the balance is stored as text under a
    // new key.
    user().SetCoin(6000000000LL, true);
    EXPECT_EQ(settings().GetString("new_coin"), "6000000000");
    EXPECT_EQ(settings().GetInt("coin"), 500) << "the legacy key is left alone";
    // Zeroing the field makes sure the balance checked next was read back from the settings.
    user().coin = 0;
    user().LoadData();
    EXPECT_EQ(user().GetCoin(), 6000000000LL) << "the text key wins once it exists";
    // SetCash has not run, so cash still comes from its legacy integer key.
    EXPECT_EQ(user().GetCash(), 30);

    // A malformed text counts as 0 with a warning: neither the leading 12 nor the legacy 30 is
    // used.
    settings().SetString("new_cash", "12x");
    user().LoadData();
    EXPECT_EQ(user().GetCash(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "new_cash"));
}

TEST_F(UserDataTest, LoadDataDefaultsToTheFirstCategories) {
    user().LoadData();
    // With nothing stored, each slot gets the first item of its category: 101, 201 and 301.
    EXPECT_EQ(user().GetEquipBow(), 101);
    EXPECT_EQ(user().GetEquipArrow(), 201);
    EXPECT_EQ(user().GetEquipSight(), 301);
    EXPECT_EQ(user().GetNation(), "");
    settings().SetInt("EquipArrow", 205);
    settings().SetString("nation", "FR");
    user().LoadData();
    EXPECT_EQ(user().GetEquipArrow(), 205);
    EXPECT_EQ(user().GetNation(), "FR");
}

TEST_F(UserDataTest, LoadDataMarksADeviceOfTheTestDeviceSetting) {
    const std::string device = SDKManager::GetDeviceId();
    ASSERT_FALSE(device.empty());
    UseResourceCopy();
    struct Case {
        std::string listed;
        bool test;
    };
    // Entries are split at commas, stripped of surrounding spaces and compared whole, so the
    // device id with an extra "x" does not match.
    for (const Case& c : {Case{"dev-a, " + device + " ,dev-b", true}, Case{device, true},
                          Case{"dev-a," + device + "x", false}, Case{"", false}}) {
        SCOPED_TRACE(c.listed);
        WriteResource("config/platform", {{"testDevices", c.listed}});
        // Starting from the opposite value proves that LoadData writes the flag both ways,
        // clearing it as well as setting it.
        Statistics::isTestDevice = !c.test;
        user().LoadData();
        EXPECT_EQ(Statistics::isTestDevice, c.test);
    }
}

TEST_F(UserDataTest, EverySetterStoresAndAnnounces) {
    // Each case pairs a setter with the one message it must send and a check that both the
    // settings and the getter hold the new value. Cash of -3 shows that a negative balance is
    // stored unchanged.
    struct Case {
        std::function<void()> set;
        const char* message;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {[&] { user().SetCoin(42, false); }, MessageDefine::Msg_CoinUpdate,
         [&] { return settings().GetString("new_coin") == "42" && user().GetCoin() == 42; }},
        {[&] { user().SetCash(-3, true); }, MessageDefine::Msg_CashUpdate,
         [&] { return settings().GetString("new_cash") == "-3" && user().GetCash() == -3; }},
        {[&] { user().SetNation("TPE"); }, MessageDefine::Msg_NationUpdate,
         [&] { return settings().GetString("nation") == "TPE" && user().GetNation() == "TPE"; }},
        {[&] { user().EquipBow(104); }, MessageDefine::EQUIP_CHANGE,
         [&] { return settings().GetInt("EquipBow") == 104 && user().GetEquipBow() == 104; }},
        {[&] { user().EquipArrow(203); }, MessageDefine::EQUIP_CHANGE,
         [&] { return settings().GetInt("EquipArrow") == 203 && user().GetEquipArrow() == 203; }},
        {[&] { user().EquipSight(310); }, MessageDefine::EQUIP_CHANGE,
         [&] { return settings().GetInt("EquipSight") == 310 && user().GetEquipSight() == 310; }},
    };
    Record({MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_CashUpdate, MessageDefine::Msg_NationUpdate,
            MessageDefine::EQUIP_CHANGE});
    for (const Case& c : cases) {
        messages->Clear();
        c.set();
        // Comparing the whole list also catches a second message or one of another kind.
        EXPECT_EQ(messages->Names(), (std::vector<std::string>{c.message}));
        EXPECT_TRUE(c.stored()) << c.message;
    }
}

TEST_F(UserDataTest, EquippedLevelFollowsTheOwnedLevelAndFallsBackToLevelOne) {
    user().newConfigTag = "";
    ASSERT_TRUE(GameData::GetInstance().GetData());
    GameData& data = GameData::GetInstance();
    // The key is the item id and the first value the level row: 10103 is item 101 at level 3,
    // 20299 is item 202 at level 99.
    data.OwnItemDic = {{101, {10103, 0, 101}}, {202, {20299, 0, 202}}};
    user().user_id = "u7";
    user().EquipedBowId = 101;
    user().EquipedArrowId = 202;  // owned, but at a level the table lacks
    user().EquipedSightId = 305;  // not owned

    EXPECT_EQ(user().GetEquipBowData().id, 10103);
    log.Clear();
    // The fallback is level one of the category's first item, not of the equipped one: arrow 202
    // resolves to 20101 and sight 305 to 30101.
    EXPECT_EQ(user().GetEquipArrowData().id, 20101);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UserId: u7  EquipedItemId: 202  Own: 101,202,"));
    EXPECT_EQ(user().GetEquipSightData().id, 30101);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EquipedItemId: 305  Own: 101,202,"));

    const ArrowLevel& arrow = data.ArrowLevelDic.at(20101);
    const BowLevel& bow = data.BowLevelDic.at(10103);
    // Attack uses the resolved rows, so the fallback arrow 20101 is scaled by the bonus of bow
    // 10103.
    EXPECT_DOUBLE_EQ(user().GetATK(), arrow.atk * (1 + bow.atk_add));
    // Ownership depends on the item id alone; the level missing from the table does not matter.
    EXPECT_TRUE(user().OwnItem(202));
    EXPECT_FALSE(user().OwnItem(305));
}

TEST_F(UserDataTest, AllStarsSumTheUnlockedLevels) {
    EXPECT_EQ(user().GetAllStar(), 0);
    // The second value is the star count: 3 + 2 + 0 = 5.
    GameData::GetInstance().UnlockLevelDic = {LevelData(1, 3, 90), LevelData(2, 2, 70), LevelData(3, 0, 0)};
    EXPECT_EQ(user().GetAllStar(), 5);
}

TEST_F(UserDataTest, BuiltInShareLinksUseTheConfiguredHost) {
    // The three links differ only in the shareType value added at the end.
    const std::string query = "/deeplink.php?appname=varnholt&code=share&channel=app&shareType=";
    EXPECT_EQ(user().normal_deeplink, "https://share.verararo.example" + query + "normal");
    EXPECT_EQ(user().result_deeplink, "https://share.verararo.example" + query + "win");
    EXPECT_EQ(user().challenge_deeplink, "https://share.verararo.example" + query + "english");
}

TEST_F(UserDataTest, SpecialOffersPopAtMostThreeTimesADayWhileTheServerAllows) {
    // An offer pops while count is below 3, popGift is set and at least one of the three cache
    // flags is on. A count of 2 still allows the third pop, a count of 3 refuses even with all
    // flags set; popup alone or theme alone is enough.
    struct Case {
        int count;
        bool popGift;
        bool popup, normal, theme;
        bool expected;
    };
    const Case cases[] = {
        {2, true, true, false, false, true},   {3, true, true, true, true, false},
        {0, true, false, false, false, false}, {0, true, false, false, true, true},
        {0, false, true, true, true, false},
    };
    DataCache& cache = DataCache::Instance();
    for (const Case& c : cases) {
        user().popSpecialRecord.count = c.count;
        user().popGift = c.popGift;
        cache.popup = c.popup;
        cache.popup_normal = c.normal;
        cache.popup_theme = c.theme;
        EXPECT_EQ(user().shouldPopSpecial(), c.expected)
            << c.count << c.popGift << c.popup << c.normal << c.theme;
    }
}

// Covers three states: nothing assigned yet, a record without a list, and a list with one entry.
// Only the last counts as an open purchase.
TEST_F(UserDataTest, UnverifiedPurchasesAreThoseInAPresentNonEmptyList) {
    EXPECT_FALSE(user().HavePurchaseNotComplete());
    std::string error;
    user().purchaseRecordList =
        JsonMapper::ReadObject<PurchaseRecordList>("{}", JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(user().purchaseRecordList) << error;
    EXPECT_FALSE(user().HavePurchaseNotComplete()) << "a new journal has no list";
    user().purchaseRecordList = JsonMapper::ReadObject<PurchaseRecordList>(
        R"({"list":[{"user_id":"u1","channel":0,"identifier":"sku.cash.60","item_id":3}]})",
        JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(user().purchaseRecordList) << error;
    EXPECT_TRUE(user().HavePurchaseNotComplete());
    EXPECT_EQ(user().purchaseRecordList->list->at(0).identifier, "sku.cash.60");
}

}  // namespace
}  // namespace game
