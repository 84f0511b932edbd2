/*
 * Checks how store prices get into the product table and how Wi-Fi arena targets and rounds are
 * drawn. The price tests share a fixture that sets platform and channel, reads the purchase table
 * and records the price message. They then script the faked store and call GetSkuPrices, which
 * fills local_price product by product and reports a complete pass through its return value, the
 * SkuPriceGot flag and one message. The arena test writes its rows straight into MatchDic and
 * checks the drawn values against them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/PlatformFakes.h"

namespace {

using game::GameData;

class StorePricesTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // The channel has to be set before the read, because it decides which purchase table is
        // loaded; ChannelTablesAreRead switches it and reads again for that reason.
        data().projectConfig.Channel = game::AppChannel::GooglePlay;
        ASSERT_TRUE(data().ReadPurchaseData());
        // AnUnansweredPriceStopsThePass needs a second product to fail on after the first has
        // succeeded.
        ASSERT_GE(data().PurchaseData.size(), 2u);
        Record({game::MessageDefine::Msg_SkuGot});
    }
    GameData& data() { return GameData::GetInstance(); }
    // Every product priced alike, with these micros.
    void PriceAll(const std::string& micros, const std::string& code) {
        // The tests expect local_price to be built from micros and currency code, so the literal
        // text price given here must not turn up in it.
        for (const auto& [sku, product] : data().PurchaseData)
            fakes.store.AddProduct({sku, "store text", code, micros});
        fakes.store.SetCurrencyCode(code);
    }
    testing_support::PlatformFakes fakes;
};

TEST_F(StorePricesTest, ChannelTablesAreRead) {
    EXPECT_EQ(data().PurchaseData.begin()->second.id, data().PurchaseData.begin()->first);
    EXPECT_EQ(data().GetItemPriceLocal("varnholt.verararo.free.game.android.cash.60"), "$0.99");
    // The two lookups answer an unknown product differently: one with the marker text "not key",
    // the other with an empty string.
    EXPECT_EQ(data().GetItemPriceLocal("no.such.product"), "not key");
    EXPECT_EQ(data().GetItemPrice("no.such.product"), "");
    data().projectConfig.Channel = game::AppChannel::KESTA;
    ASSERT_TRUE(data().ReadPurchaseData());
    EXPECT_EQ(data().KestaPurchaseData.size(), data().PurchaseData.size());
    EXPECT_EQ(data().KestaPurchaseData.count("kesta.cash.60"), 1u);
}

TEST_F(StorePricesTest, AllPricesInSendSkuGotOnce) {
    PriceAll("1990000", "USD");
    ASSERT_TRUE(data().GetSkuPrices());
    // Micros are millionths of the currency unit: 1990000 / 1000000 = 1.99.
    const std::string expected =
        engine::NumberFormat::Format("{0:C}", 1.99, *engine::Culture::ForCurrency("USD"));
    for (const auto& [sku, product] : data().PurchaseData) {
        EXPECT_EQ(product.local_price, expected) << sku;
        EXPECT_EQ(product.price_amount_micros, "1990000");
        EXPECT_EQ(product.currencyCode, "USD");
        EXPECT_EQ(data().GetItemPriceLocal(sku), expected);
    }
    // Both sides of the comparisons above come from the same formatter, so this shows separately
    // that the amount is really in the text.
    EXPECT_NE(expected.find("1.99"), std::string::npos) << expected;
    EXPECT_TRUE(GameData::SkuPriceGot);
    EXPECT_EQ(messages->Names(), (std::vector<std::string>{"Msg_SkuGot"}));
}

// 15000000000 lies above 2147483647, the top of a signed 32-bit integer, so the amount must be
// parsed in a wider type. Divided by a million it is 15000.
TEST_F(StorePricesTest, PricesAbove32BitMicrosLoad) {
    PriceAll("15000000000", "JPY");
    ASSERT_TRUE(data().GetSkuPrices());
    const std::string expected =
        engine::NumberFormat::Format("{0:C}", 15000.0, *engine::Culture::ForCurrency("JPY"));
    EXPECT_EQ(data().PurchaseData.begin()->second.local_price, expected);
    EXPECT_EQ(messages->Count(), 1u);

    game::GameUtil::StorePrice price;
    price.priceAmountMicros = "15000000000";
    price.currencyCode = "JPY";
    // With 50 the given price counts as half of the original: 15000 / 0.5 = 30000.
    EXPECT_EQ(game::GameUtil::GetOriginalPrice(price, 50),
              engine::NumberFormat::Format("{0:C}", 30000.0, *engine::Culture::ForCurrency("JPY")));
}

// The first product is always answered well and the second badly. The pass must then report
// failure and send no message, yet keep the price it had already stored for the first.
TEST_F(StorePricesTest, AnUnansweredPriceStopsThePass) {
    const std::string first = data().PurchaseData.begin()->first;
    const std::string second = std::next(data().PurchaseData.begin())->first;
    struct Case {
        const char* name;
        std::string secondPrice;
        std::string micros;
    } cases[] = {
        {"wait", "wait", "1990000"},
        {"empty", "", "1990000"},
        {"null", "NULL", "1990000"},
        {"micros not a number", "$1.99", "1.99"},
    };
    for (const Case& c : cases) {
        // Prices from the previous case would otherwise satisfy the check on the first product and
        // break the one on the second.
        for (auto& [sku, product] : data().PurchaseData) product.local_price.clear();
        messages->Clear();
        fakes.native.SetHandler("GetSkuPrice", [&](const std::vector<std::string>& args) {
            return args.at(0) == first ? std::string("$1.99") : c.secondPrice;
        });
        fakes.native.SetHandler("GetAmountMicrosPrice", [&](const std::vector<std::string>& args) {
            return args.at(0) == first ? std::string("1990000") : c.micros;
        });
        EXPECT_FALSE(data().GetSkuPrices()) << c.name;
        EXPECT_FALSE(data().PurchaseData.at(first).local_price.empty()) << c.name << ": kept its new value";
        EXPECT_TRUE(data().PurchaseData.at(second).local_price.empty()) << c.name;
        // Without a store price the lookup falls back to the price from the table.
        EXPECT_EQ(data().GetItemPriceLocal(second), data().PurchaseData.at(second).price) << c.name;
        EXPECT_TRUE(messages->Empty()) << c.name;
        EXPECT_FALSE(GameData::SkuPriceGot) << c.name;
    }
}

}  // namespace

namespace {

class WifiDrawTest : public data_test::DataTest {};

TEST_F(WifiDrawTest, DrawsFollowTheArenaRow) {
    GameData& data = GameData::GetInstance();
    game::OfflineEntryData arena;
    // Targets are "id,speed" pairs parted by semicolons: id 1 at speed 0 is Target_Basic, id 7 at
    // 12.5 is Target_Windmill. Each wind entry holds the two ends of one round's range, and
    // distance has one value per round.
    arena.target = "1,0;7,12.5";
    arena.wind = {"1,3", "0,0", "-3,-1", "5,9"};  // a negative wind blows the other way
    arena.distance = {18, 20, 22, 25};
    data.MatchDic[4] = arena;
    std::set<std::string> names;
    for (int draw = 0; draw < 200; ++draw) {
        std::optional<game::TargetData> target = data.GetWifiEntryTargetData(4);
        ASSERT_TRUE(target);
        names.insert(target->name);
        EXPECT_FLOAT_EQ(target->speed, target->name == "Target_Basic" ? 0.0f : 12.5f);
        std::optional<std::vector<game::OneRoundState>> rounds = data.GetWifiEntryRoundsData(4);
        ASSERT_TRUE(rounds);
        ASSERT_EQ(rounds->size(), 4u);
        EXPECT_FLOAT_EQ((*rounds)[3].distance, 25);
        // The lower end can be drawn and the upper cannot, so "1,3" gives 1 up to just under 3.
        // Equal ends, as in "0,0", give that very value.
        EXPECT_GE((*rounds)[0].speed, 1.0f);
        EXPECT_LT((*rounds)[0].speed, 3.0f);
        EXPECT_FLOAT_EQ((*rounds)[1].speed, 0.0f);
        EXPECT_GE((*rounds)[2].speed, -3.0f);
        EXPECT_LT((*rounds)[2].speed, -1.0f);
    }
    // Two hundred draws give both targets ample chance to appear, so a draw stuck on one entry
    // fails here.
    EXPECT_EQ(names, (std::set<std::string>{"Target_Basic", "Target_Windmill"}));

    data.MatchDic[5] = arena;
    // One bad part voids the whole answer: target id 99 yields no target, and a wind entry with a
    // single number yields no rounds, although the other three entries are well formed.
    data.MatchDic[5].target = "99,1";
    data.MatchDic[5].wind[2] = "2";
    EXPECT_FALSE(data.GetWifiEntryTargetData(5));
    EXPECT_FALSE(data.GetWifiEntryRoundsData(5));
    EXPECT_FALSE(data.GetWifiEntryTargetData(77));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wi-Fi arena 77"));
}

}  // namespace
