/*
 * Checks how numbers are written and read in the manner of different cultures. Tables of culture,
 * pattern, value and expected text go through Format; further tests cover patterns with several
 * arguments, refused patterns, parsing, and finding cultures by name or currency. The default and
 * current cultures are shared settings, so the fixture resets them around each test. Formatting
 * and parsing take their culture as an argument, and only the last test passes in the shared ones.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextEncoding.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NumberFormatTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Culture::ResetForTests();
    }
    void TearDown() override {
        Culture::ResetForTests();
        EngineTest::TearDown();
    }
    // An unknown name is recorded as a failure but still yields a usable culture, so the test goes
    // on instead of following a null pointer.
    static const Culture& C(const char* name) {
        const Culture* c = Culture::Find(name);
        EXPECT_NE(c, nullptr) << name;
        return c ? *c : Culture::Invariant();
    }
};

// Shared by the two table tests for standard and currency formats. The kind of value given to
// FormatArg matters: a float and the same value as a double can print differently.
struct Case {
    const char* culture;
    const char* pattern;
    FormatArg value;
    const char* expected;
};

TEST_F(NumberFormatTest, StandardFormatsRoundHalfAwayFromZero) {
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The minus sign depends on the
    // rounded result: -0.05 becomes -0.1, but -0.04 rounds to zero and loses its sign. 2.35f
    // widened to double is about 2.3499999, hence 2.3 where the float itself gives 2.4. With plain
    // {0} a double is written with an exponent at 1e15 and at 0.00001, but not at 0.0001. Text
    // ignores a number format.
    const std::vector<Case> cases = {
        {"en-US", "{0:N0}", 1234567, "1,234,567"},
        {"zh", "{0:N0}", 1234567, "1,234,567"},
        {"en-US", "{0:N0}", -1234567, "-1,234,567"},
        {"en-US", "{0:N0}", 0.5, "1"},
        {"en-US", "{0:N0}", 1.5, "2"},
        {"en-US", "{0:N0}", 2.5, "3"},
        {"en-US", "{0:N0}", -2.5, "-3"},
        {"en-US", "{0:N0}", 999.5, "1,000"},
        {"en-US", "{0:N0}", -0.4, "0"},
        {"en-US", "{0:N0}", INT64_MIN, "-9,223,372,036,854,775,808"},
        {"en-US", "{0:N0}", UINT64_MAX, "18,446,744,073,709,551,615"},
        {"en-US", "{0:N1}", 1234.45, "1,234.5"},
        {"en-US", "{0:N1}", -0.05, "-0.1"},
        {"en-US", "{0:N1}", -0.04, "0.0"},
        {"en-US", "{0:N1}", 7, "7.0"},
        {"en-US", "{0:N2}", 0.125, "0.13"},
        {"en-US", "{0:N2}", -0.125, "-0.13"},
        {"en-US", "{0:N2}", 2.675, "2.68"},  // read as its 15 significant digits, 2.675, before rounding
        {"en-US", "{0:N2}", 1234.5, "1,234.50"},
        {"en-US", "{0:N2}", 0.0, "0.00"},
        {"en-US", "{0:N}", 1234.5, "1,234.50"},
        {"en-US", "{0:F1}", 12.345, "12.3"},
        {"en-US", "{0:F1}", 12.35, "12.4"},
        {"en-US", "{0:F1}", -12.35, "-12.4"},
        {"en-US", "{0:F1}", 2.35f, "2.4"},  // a float keeps 7 digits: 2.350000
        {"en-US", "{0:F1}", static_cast<double>(2.35f), "2.3"},
        {"en-US", "{0:F2}", 1234.5, "1234.50"},
        {"en-US", "{0:F0}", 1e21, "1000000000000000000000"},
        {"en-US", "{0:D2}", 5, "05"},
        {"en-US", "{0:D2}", -5, "-05"},
        {"en-US", "{0:D2}", 123, "123"},
        {"en-US", "{0:D}", 0, "0"},
        {"en-US", "{0}", 0.1 + 0.2, "0.3"},
        {"en-US", "{0}", -1.5, "-1.5"},
        {"en-US", "{0}", 1e15, "1E+15"},
        {"en-US", "{0}", 0.0001, "0.0001"},
        {"en-US", "{0}", 0.00001, "1E-05"},
        {"en-US", "{0}", 123456789, "123456789"},
        {"en-US", "{0}", 0.1f, "0.1"},
        {"en-US", "{0:G3}", 123456, "1.23E+05"},
        {"en-US", "{0}", true, "True"},
        {"en-US", "{0:N2}", "text", "text"},
        {"en-US", "{0:N2}", std::nan(""), "NaN"},
        {"de-DE", "{0:N2}", 1234567.891, "1.234.567,89"},
        {"de-DE", "{0:F1}", -0.25, "-0,3"},
        {"hi-IN", "{0:N0}", 1234567, "12,34,567"},
        {"fr-FR", "{0:N0}", 1234567, "1\u202F234\u202F567"},
        {"ru-RU", "{0:N1}", 1234.5, "1\u00A0234,5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.pattern, c.value, C(c.culture)), c.expected)
            << c.culture << " " << c.pattern;
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, "NumberFormat"));
}

TEST_F(NumberFormatTest, CurrencyFollowsTheCulture) {
    // Without a digit count the culture decides: ja-JP shows no decimals, so 1200.5 rounds to
    // 1,201, while C2 asks for two all the same. The minus sign comes first whether the symbol
    // stands before or after the number. en-IN groups three digits and then twos, so 123456.5
    // reads 1,23,456.50.
    const std::vector<Case> cases = {
        {"en-US", "{0:C}", 4.99, "$4.99"},
        {"en-US", "{0:C}", -4.99, "-$4.99"},
        {"en-US", "{0:C}", 1234567.5, "$1,234,567.50"},
        {"ja-JP", "{0:C}", 1200, "\uFFE51,200"},
        {"ja-JP", "{0:C}", 1200.5, "\uFFE51,201"},
        {"ja-JP", "{0:C2}", 1200, "\uFFE51,200.00"},
        {"ko-KR", "{0:C}", 5500, "\u20A95,500"},
        {"zh-CN", "{0:C}", 4.99, "\u00A54.99"},
        {"zh-HK", "{0:C}", 4.99, "HK$4.99"},
        {"en-GB", "{0:C}", 4.99, "\u00A34.99"},
        {"de-DE", "{0:C}", 4.99, "4,99 \u20AC"},
        {"de-DE", "{0:C}", -4.99, "-4,99 \u20AC"},
        {"fr-FR", "{0:C}", 1234.5, "1\u202F234,50 \u20AC"},
        {"ru-RU", "{0:C}", 1234.5, "1\u00A0234,50 \u20BD"},
        {"pt-BR", "{0:C}", 4.99, "R$ 4,99"},
        {"pt-BR", "{0:C}", -4.99, "-R$ 4,99"},
        {"vi-VN", "{0:C}", 4990, "4.990 \u20AB"},
        {"id-ID", "{0:C}", 4990, "Rp4.990,00"},
        {"en-IN", "{0:C}", 123456.5, "\u20B91,23,456.50"},
        {"tr-TR", "{0:C}", 4.99, "\u20BA4,99"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.pattern, c.value, C(c.culture)), c.expected)
            << c.culture << " " << c.pattern;
    }
}

TEST_F(NumberFormatTest, CompositePatterns) {
    const Culture& us = C("en-US");
    EXPECT_EQ(NumberFormat::Format("+{0:N0}", 1500, us), "+1,500");
    // D2 pads to two digits and does not wrap, so 25 stays 25 while 0 and 7 gain a zero.
    EXPECT_EQ(NumberFormat::Format(us, "{0:D2}:{1:D2}:{2:D2}", {25, 0, 7}), "25:00:07");
    EXPECT_EQ(NumberFormat::Format(us, "{1} of {0}, {1}", {"all", 3}), "3 of all, 3");
    // A positive width pads on the left, a negative one on the right; at width 5, 42 gets three
    // spaces either way.
    EXPECT_EQ(NumberFormat::Format(us, "[{0,5}][{0,-5}]", {42}), "[   42][42   ]");
    // Read from the left: {{ gives {, then {0} gives 1, then }} gives }, then comes the space, and
    // the last }} gives }.
    EXPECT_EQ(NumberFormat::Format(us, "{{{0}}} }}", {1}), "{1} }");
    EXPECT_EQ(NumberFormat::Format(us, "<color=#09FF6E>{0:F1}</color>", {3.45}),
              "<color=#09FF6E>3.5</color>");
}

TEST_F(NumberFormatTest, RefusedPatternsAreReportedAndLeftAsWritten) {
    const Culture& us = C("en-US");
    // Only one argument is passed, so index 1 is already out of range. The second text of each
    // pair is a piece of the message expected.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"{1}", "argument 1"},    {"{0", "never closed"},     {"a } b", "lone"},
        {"{x}", "bad index"},     {"{0:Q}", "not supported"}, {"{0:D2}", "integers only"},
        {"{0:N100}", "standard"}, {"{0,x}", "alignment"},
    };
    for (const auto& [pattern, fault] : bad) {
        std::string error;
        // An integer would be accepted by D2, so that pattern alone gets 1.5.
        const FormatArg arg = std::string(pattern) == "{0:D2}" ? FormatArg(1.5) : FormatArg(1);
        EXPECT_FALSE(NumberFormat::TryFormat(pattern, std::span<const FormatArg>(&arg, 1), us, &error))
            << pattern;
        EXPECT_NE(error.find(fault), std::string::npos) << pattern << ": " << error;
    }
    // Clearing first makes sure that the error found below comes from Format, which logs and
    // returns the pattern unchanged where TryFormat returns false and hands back a message.
    log.Clear();
    EXPECT_EQ(NumberFormat::Format("{0:D2}", 1.5, us), "{0:D2}");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "{0:D2}"));
}

TEST_F(NumberFormatTest, ParsesWithTheCulturesSeparators) {
    struct ParseCase {
        const char* culture;
        const char* text;
        bool ok;
        double value;
    };
    // The same characters can mean different numbers: "1,234" is 1.234 in de-DE, where the comma
    // is the decimal separator. In ru-RU a plain space may replace the no-break space between
    // groups. Refused are a group separator after the decimal point or ahead of the first digit,
    // an exponent without digits, a value too large for a double such as 1e400, and a currency
    // sign.
    const std::vector<ParseCase> cases = {
        {"en-US", "1,234,567", true, 1234567},
        {"en-US", "-1,234.5", true, -1234.5},
        {"en-US", "  42 ", true, 42},
        {"en-US", "+5", true, 5},
        {"en-US", ".5", true, 0.5},
        {"en-US", "5.", true, 5},
        {"en-US", "1.5e3", true, 1500},
        {"en-US", "2E-2", true, 0.02},
        {"zh", "4.99", true, 4.99},
        {"de-DE", "1.234,5", true, 1234.5},
        {"de-DE", "1,234", true, 1.234},
        {"ru-RU", "1\u00A0234,5", true, 1234.5},
        {"ru-RU", "1 234,5", true, 1234.5},
        {"fr-FR", "1\u202F234,5", true, 1234.5},
        {"en-US", "", false, 0},
        {"en-US", "abc", false, 0},
        {"en-US", "1.2.3", false, 0},
        {"en-US", "12a", false, 0},
        {"en-US", "1e", false, 0},
        {"en-US", "1e400", false, 0},
        {"en-US", "-", false, 0},
        {"en-US", "1.5,0", false, 0},
        {"de-DE", "4.99\u20AC", false, 0},
        {"en-US", ",5", false, 0},
    };
    for (const ParseCase& c : cases) {
        // A marker that no case expects, used to show that a refused text leaves value untouched.
        double value = -777;
        EXPECT_EQ(NumberFormat::TryParse(c.text, C(c.culture), value), c.ok)
            << c.culture << " '" << c.text << "'";
        if (c.ok) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -777) << c.text;
        }
    }
}

TEST_F(NumberFormatTest, FormattedNumbersParseBack) {
    // The fraction .25 is exact in binary and fits the two decimals of N2, so nothing is lost in
    // writing, and each culture must read its own separators and sign back to the same number.
    for (const std::string& name : Culture::Names()) {
        const Culture& culture = C(name.c_str());
        const std::string text = NumberFormat::Format("{0:N2}", -1234567.25, culture);
        double value = 0;
        EXPECT_TRUE(NumberFormat::TryParse(text, culture, value)) << name << " " << text;
        EXPECT_DOUBLE_EQ(value, -1234567.25) << name;
    }
}

TEST_F(NumberFormatTest, CultureLookups) {
    // The lookup ignores case. Where cultures share a currency, one fixed culture answers: EUR
    // gives de-DE, although fr-FR also prints the euro sign.
    const std::vector<std::pair<const char*, const char*>> currencies = {
        {"USD", "en-US"}, {"usd", "en-US"}, {"Eur", "de-DE"}, {"GBP", "en-GB"}, {"jpy", "ja-JP"},
        {"KRW", "ko-KR"}, {"CNY", "zh-CN"}, {"TWD", "zh-TW"}, {"HKD", "zh-HK"}, {"INR", "hi-IN"},
        {"IDR", "id-ID"}, {"BRL", "pt-BR"}, {"RUB", "ru-RU"}, {"TRY", "tr-TR"}, {"VND", "vi-VN"},
        {"THB", "th-TH"}, {"MXN", "es-MX"}, {"CAD", "en-CA"}, {"AUD", "en-AU"},
    };
    for (const auto& [code, culture] : currencies) {
        const Culture* found = Culture::ForCurrency(code);
        ASSERT_NE(found, nullptr) << code;
        EXPECT_EQ(found->name, culture) << code;
        EXPECT_TRUE(TextEncoding::EqualsIgnoreCase(found->currencyCode, code)) << code;
    }
    EXPECT_EQ(Culture::ForCurrency("XXX"), nullptr);
    EXPECT_EQ(Culture::ForCurrency(""), nullptr);
    ASSERT_NE(Culture::Find("EN-us"), nullptr);
    // The culture found carries its own spelling of the name, not the one asked for.
    EXPECT_EQ(Culture::Find("EN-us")->name, "en-US");
    EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
}

TEST_F(NumberFormatTest, DefaultAndCurrentCultures) {
    EXPECT_EQ(Culture::Default().name, "");
    EXPECT_EQ(Culture::Current().name, "en-US");
    EXPECT_TRUE(Culture::SetDefault("zh"));
    EXPECT_EQ(Culture::Default().name, "zh");
    // A refused name leaves the earlier default in place and logs an error.
    EXPECT_FALSE(Culture::SetDefault("klingon"));
    EXPECT_EQ(Culture::Default().name, "zh");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "klingon"));
    // Changing the current culture does not touch the default: the same 1234.5 prints with German
    // separators under one and with those of "zh" under the other.
    EXPECT_TRUE(Culture::SetCurrent("de-de"));
    EXPECT_EQ(NumberFormat::Format("{0:N1}", 1234.5, Culture::Current()), "1.234,5");
    EXPECT_EQ(NumberFormat::Format("{0:N1}", 1234.5, Culture::Default()), "1,234.5");
}

}  // namespace
