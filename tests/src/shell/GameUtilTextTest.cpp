/*
 * Checks GameUtil's text helpers: which texts count as absent, where digits are found, and how a
 * discounted store price is turned back into the price before the discount. The table-driven tests
 * print the input when a case fails. The price tests start from one product record, then add the
 * Android price source and the lookup by product id, and read the log to pin down steps and
 * refusals. The fixture sets the default culture first, because prices without a currency code are
 * read with it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/text/Culture.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/StringExtension.h"
#include "tests/support/GameTest.h"

using game::GameUtil;
using game::OptionalText;

namespace {

class GameUtilTextTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Culture::SetDefault("zh");  // what start-up fixes for numbers read from tables
    }
};

TEST_F(GameUtilTextTest, AbsentTexts) {
    struct Case {
        OptionalText text;
        bool game;    // GameUtil: "null" counts as absent
        bool string;  // StringExtension: it does not
    };
    // The word is matched whatever its capitals, but only as the whole text: a blank before it or
    // a letter after it makes it ordinary text.
    const std::vector<Case> cases = {
        {std::nullopt, true, true}, {"", true, true},      {"null", true, false}, {"Null", true, false},
        {"NULL", true, false},      {"nUlL", true, false}, {"nul", false, false}, {" null", false, false},
        {"nullx", false, false},    {"a", false, false},   {"0", false, false},
    };
    for (const Case& c : cases) {
        // Dereferencing an empty optional is undefined, so the absent case gets a label, which
        // also tells it apart from "" in a failure message.
        const std::string shown = c.text ? std::string(*c.text) : "(none)";
        EXPECT_EQ(GameUtil::IsNullOrEmpty(c.text), c.game) << shown;
        EXPECT_EQ(game::StringExtension::IsNullOrEmpty(c.text), c.string) << shown;
    }
    // A null character pointer must count as absent too, without being read.
    const char* none = nullptr;
    EXPECT_TRUE(GameUtil::IsNullOrEmpty(none));
    EXPECT_TRUE(game::StringExtension::IsNullOrEmpty(none));
    const std::string owned = "NuLl";
    EXPECT_TRUE(GameUtil::IsNullOrEmpty(owned));
    EXPECT_FALSE(game::StringExtension::IsNullOrEmpty(owned));
}

TEST_F(GameUtilTextTest, DigitTests) {
    struct Case {
        OptionalText text;
        bool numeric;
        // Differs from `numeric` for the absent and the empty text, which pass here.
        bool numericOrNull;
        // Zero-based position of the first decimal digit, or -1 when there is none: "ab3c" gives
        // 2.
        int firstDigit;
        // True for a digit at any position, not just the first, so it agrees with `firstDigit`
        // being 0 or more.
        bool anyDigit;
    };
    // Numeric is a matter of characters, not of value: twenty digits pass although they exceed a
    // signed 64-bit integer, while a sign, a blank or a trailing line break fails.
    const std::vector<Case> cases = {
        {std::nullopt, false, true, -1, false},
        {"", false, true, -1, false},
        {"0", true, true, 0, true},
        {"12345678901234567890", true, true, 0, true},
        {"12a", false, false, 0, true},
        {"-1", false, false, 1, true},
        {" 1", false, false, 1, true},
        {"1\n", false, false, 0, true},
        {"ab3c", false, false, 2, true},
        {"abc", false, false, -1, false},
        {"\xD9\xA3", false, false, -1, false},  // an Arabic-Indic three is no decimal digit here
    };
    for (const Case& c : cases) {
        const std::string shown = c.text ? std::string(*c.text) : "(none)";
        EXPECT_EQ(GameUtil::IsStringNumeric(c.text), c.numeric) << shown;
        EXPECT_EQ(GameUtil::IsStringNumericOrNull(c.text), c.numericOrNull) << shown;
        EXPECT_EQ(GameUtil::GetFirstNumberIndex(c.text), c.firstDigit) << shown;
        EXPECT_EQ(GameUtil::IsFirstCharNumber(c.text), c.anyDigit) << shown;
    }
}

struct PriceCase {
    const char* localPrice;
    const char* currencyCode;
    // Percentage already taken off, so the original is price / (1 - discount / 100): 68 at 20 is
    // 68 / 0.8 = 85. At 100 the divisor is zero and above that negative, so there is no original
    // price.
    float discount;
    // Holds no value when the price cannot be worked out; an empty local price is different and
    // comes back as "".
    std::optional<std::string> expected;
};

TEST_F(GameUtilTextTest, OriginalPriceFromTheStoreText) {
    // The culture decides which mark is the decimal one: under EUR "4.999,99$" is 4999.99, doubled
    // to 9999.98 and written "9.999,98$". The currency sign keeps its side, blanks are dropped and
    // two decimals are written, so "US$ 1 000.00" at 75 is 1000 / 0.25 = "US$4,000.00".
    const std::vector<PriceCase> cases = {
        {"US$4.99", "USD", 50, "US$9.98"},
        {"4,99 €", "EUR", 50, "9,98€"},  // the removed blank is not put back
        {"4.999,99$", "EUR", 50, "9.999,98$"},
        {"4,999.99$", "USD", 50, "9,999.98$"},
        {"4,999.99$", "", 50, "9,999.98$"},      // no code: the fixed culture
        {"4.999,99$", "", 50, std::nullopt},     // the fixed culture cannot read it
        {"4.999,99$", "USD", 50, std::nullopt},  // neither the currency's culture nor the fixed one can
        {"US$4.99", "USD", 0, "US$4.99"},
        {"$1,234.5", "USD", 0, "$1,234.50"},
        {"¥68", "CNY", 20, "¥85.00"},
        {"US$ 1 000.00", "USD", 75, "US$4,000.00"},
        {"", "USD", 50, ""},
        {"free", "USD", 50, std::nullopt},
        {"US$4.99", "USD", 100, std::nullopt},
        {"US$4.99", "USD", 120, std::nullopt},
    };
    for (const PriceCase& c : cases) {
        // The second field, the price in micros, stays empty, which leaves the displayed text as
        // the source.
        const GameUtil::StorePrice product{c.localPrice, "", c.currencyCode};
        EXPECT_EQ(GameUtil::GetOriginalPrice(product, c.discount), c.expected)
            << c.localPrice << " " << c.currencyCode << " at " << c.discount;
    }
}

TEST_F(GameUtilTextTest, OriginalPriceLogsItsStepsAndItsRefusals) {
    ASSERT_EQ(GameUtil::GetOriginalPrice(GameUtil::StorePrice{"US$4.99", "", "USD"}, 50), "US$9.98");
    EXPECT_TRUE(log.Contains("Parse GetOriginalPrice ----- 4.99"));
    EXPECT_TRUE(log.Contains("Parse num ----- 4.99"));
    EXPECT_TRUE(log.Contains("Parse num1111 ----- 9.98"));
    EXPECT_TRUE(log.Contains("Parse numberStr ----- 9.98"));

    // Without clearing, lines from the successful call could satisfy the checks below. Two errors
    // are due, one when the currency's culture fails and one when the fixed culture fails as well.
    log.Clear();
    EXPECT_FALSE(GameUtil::GetOriginalPrice(GameUtil::StorePrice{"4.999,99$", "", "USD"}, 50));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "trying the fixed culture"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no original price"));
}

TEST_F(GameUtilTextTest, OriginalPriceOnAndroidUsesTheStoreMicros) {
    const GameUtil::StorePrice product{"US$4.99", "4990000", "USD"};
    EXPECT_EQ(GameUtil::GetOriginalPrice(product, 50), "US$9.98") << "micros are an Android-only source";

    // From here on the micros win over the displayed text: 4990000 / 1000000 = 4.99, and 4.99 /
    // 0.5 = 9.98. The sign now comes from the currency code, so "US$" becomes "$".
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(GameUtil::GetOriginalPrice(product, 50), "$9.98");
    EXPECT_EQ(GameUtil::GetOriginalPrice(GameUtil::StorePrice{"", "4990000000", "EUR"}, 0), "4.990,00 €");
    // Empty micros fall back to the displayed text, but micros that are not a whole number refuse
    // the price, even though "US$4.99" could be read.
    EXPECT_EQ(GameUtil::GetOriginalPrice(GameUtil::StorePrice{"US$4.99", "", "USD"}, 50), "US$9.98");
    EXPECT_FALSE(GameUtil::GetOriginalPrice(GameUtil::StorePrice{"US$4.99", "4.99", "USD"}, 50));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "price_amount_micros \"4.99\""));
}

TEST_F(GameUtilTextTest, OriginalPriceByProductId) {
    std::vector<std::string> asked;
    // Notes each id before answering, so the test can also tell which calls never got this far.
    const GameUtil::StorePriceLookup table = [&](std::string_view id) -> std::optional<GameUtil::StorePrice> {
        asked.emplace_back(id);
        if (id == "gift_1") return GameUtil::StorePrice{"US$4.99", "", "USD"};
        return std::nullopt;
    };
    EXPECT_EQ(GameUtil::GetOriginalPrice("gift_1", 50, table), "US$9.98");
    EXPECT_EQ(GameUtil::GetOriginalPrice("4.999,99$", 50, table), "") << "an id the table lacks";
    EXPECT_EQ(GameUtil::GetOriginalPrice("", 50, table), "");
    EXPECT_EQ(GameUtil::GetOriginalPrice(std::nullopt, 50, table), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"gift_1", "4.999,99$"})) << "empty ids never reach the table";
    // A null lookup is allowed and gives the same "" as an id that is not found.
    EXPECT_EQ(GameUtil::GetOriginalPrice("gift_1", 50, nullptr), "");
}

}  // namespace
