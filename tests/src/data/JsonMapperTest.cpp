/*
 * Pins down how JSON text becomes typed C++ fields: which kinds of value a field takes in plain
 * and in converting mode, where numbers stop being representable, and how a refusal is reported.
 * The object tests read into one Sample, whose Map method ties member names to fields and whose
 * preset values reveal a field that was left alone. Turning numbers and bools into text depends on
 * a registration kept in shared state, so the test that needs it registers first, and the mode
 * table resets that state before each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/shell/scenes/GameSingletons.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

// The presets are marker values: a field that still holds -1 or "unset" after a read was not
// written, which is how the rows with absent or null members are told from real conversions.
struct Sample {
    int number = -1;
    int64_t big = -1;
    double real = -1;
    float ratio = -1;
    bool flag = false;
    std::string text = "unset";
    std::vector<std::string> texts;

    // ReadObject and ReadArray fill a Sample through this method, so a member that is not bound
    // here never reaches its field, whatever the JSON holds.
    void Map(JsonMapper::Reader& r) {
        r.Field("number", number)
            .Field("big", big)
            .Field("real", real)
            .Field("ratio", ratio)
            .Field("flag", flag)
            .Field("text", text);
        r.Field("texts", texts);
    }
};

class JsonMapperTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so numeric text is never
        // judged under some other culture by accident.
        ASSERT_TRUE(JsonMapper::SetCulture("zh"));
    }
    static std::optional<Sample> Read(const std::string& json, JsonMapper::Mode mode, std::string& error) {
        return JsonMapper::ReadObject<Sample>(json, mode, error);
    }
};

TEST_F(JsonMapperTest, ConvertsOnlyWhatTheModeAndTheRegistrationAllow) {
    using Mode = JsonMapper::Mode;
    struct Case {
        const char* json;
        Mode mode;
        bool registered;
        bool ok;
        std::string text;
        int number;
    };
    // Direction matters: text to number needs just the converting mode, while number or bool to
    // text needs the registration as well. So {"text":12} gives "12" in the third-mode combination
    // of Converting and registered, and is refused if either one is lacking. A null member is
    // accepted and leaves the preset.
    const Case cases[] = {
        {R"({"text":"abc","number":4})", Mode::Plain, false, true, "abc", 4},
        {R"({"text":12})", Mode::Converting, true, true, "12", -1},
        {R"({"text":-7})", Mode::Converting, true, true, "-7", -1},
        {R"({"text":true})", Mode::Converting, true, true, "True", -1},
        {R"({"text":false})", Mode::Converting, true, true, "False", -1},
        {R"({"text":12})", Mode::Converting, false, false, "unset", -1},  // before start-up step 13
        {R"({"text":true})", Mode::Converting, false, false, "unset", -1},
        {R"({"text":12})", Mode::Plain, true, false, "unset", -1},        // the plain mapping never converts
        {R"({"text":1.5})", Mode::Converting, true, false, "unset", -1},  // only whole numbers become text
        {R"({"number":"42"})", Mode::Converting, false, true, "unset", 42},  // text into numbers always
        {R"({"number":"42"})", Mode::Plain, true, false, "unset", -1},
        {R"({"number":"4.5"})", Mode::Converting, true, false, "unset", -1},
        {R"({"number":4.5})", Mode::Converting, true, false, "unset", -1},
        {R"({"number":3000000000})", Mode::Plain, true, false, "unset", -1},
        {R"({"number":null,"text":null})", Mode::Plain, true, true, "unset", -1},
    };
    for (const Case& c : cases) {
        // Drops what an earlier row registered. Rows expecting a refusal without registration
        // follow rows that registered, and would otherwise see 12 turned into "12".
        GameSingletons::ResetAll();
        if (c.registered) JsonMapper::RegisterReadingConversions();
        std::string error;
        auto sample = Read(c.json, c.mode, error);
        ASSERT_EQ(sample.has_value(), c.ok) << c.json << " " << error;
        if (!sample) {
            // A refusal has to name the member at fault, not just report that the read failed.
            EXPECT_NE(error.find("member \""), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(sample->text, c.text) << c.json;
        EXPECT_EQ(sample->number, c.number) << c.json;
    }
}

TEST_F(JsonMapperTest, ReadsWideNumbersListsAndNumericTextInTheCulture) {
    JsonMapper::RegisterReadingConversions();
    std::string error;
    auto sample =
        Read(R"({"big":9000000000,"real":"2.25","texts":["a",5,true]})", JsonMapper::Mode::Converting, error);
    ASSERT_TRUE(sample) << error;
    EXPECT_EQ(sample->big, 9000000000LL);
    EXPECT_DOUBLE_EQ(sample->real, 2.25);
    // List elements convert one by one, so one array may mix text, a number and a bool: 5 becomes
    // "5" and true becomes "True".
    EXPECT_EQ(sample->texts, (std::vector<std::string>{"a", "5", "True"}));
}

// Whole numbers read from text are exact or refused, never rounded or wrapped into another value.
TEST_F(JsonMapperTest, WholeNumbersFromTextAreExactOrRefused) {
    struct Case {
        const char* json;
        std::optional<int64_t> big;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double would give
    // ...992. Exponent form is accepted when the result is whole and fits: "1e3" gives 1000, but
    // "9.3e18" lies above the int64 maximum of about 9.22e18. For the two "number" rows nullopt
    // just means that the read is refused.
    const Case cases[] = {
        {R"({"big":"9223372036854775807"})", INT64_MAX},
        {R"({"big":"-9223372036854775808"})", INT64_MIN},
        {R"({"big":"9007199254740993"})", 9007199254740993LL},
        {R"({"big":"9223372036854775808"})", std::nullopt},
        {R"({"big":"-9223372036854775809"})", std::nullopt},
        {R"({"big":"9.3e18"})", std::nullopt},
        {R"({"big":"1e3"})", 1000},
        {R"({"big":9223372036854775807})", INT64_MAX},
        {R"({"big":9223372036854775808})", std::nullopt},
        {R"({"number":"2147483648"})", std::nullopt},
        {R"({"number":"-2147483649"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const std::optional<Sample> sample = Read(c.json, JsonMapper::Mode::Converting, error);
        ASSERT_EQ(sample.has_value(), c.big.has_value()) << error;
        if (sample) {
            EXPECT_EQ(sample->big, *c.big);
        }
    }
}

// A value the field cannot hold is refused, never cast.
TEST_F(JsonMapperTest, NumericTextOutsideTheFieldsRangeIsRefused) {
    // For the float field the limit is about 3.4028e38, so 3.4e38 fits and 1e39 does not. The last
    // row holds a bare number instead of text and meets the same limit.
    const struct {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"number":"2147483647"})", true},
        {R"({"number":"-2147483648"})", true},
        {R"({"number":"2147483648"})", false},
        {R"({"number":"-2147483649"})", false},
        {R"({"big":"-9223372036854775808"})", true},
        {R"({"big":"9223372036854774784"})", true},   // the largest double below 2^63
        {R"({"big":"9223372036854775808"})", false},
        {R"({"big":"1e300"})", false},
        {R"({"ratio":"3.4e38"})", true},
        {R"({"ratio":"1e39"})", false},
        {R"({"ratio":"-1e39"})", false},
        {R"({"ratio":1e39})", false},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Read(c.json, JsonMapper::Mode::Converting, error).has_value(), c.ok)
            << c.json << " " << error;
    }
    // The table above checks acceptance alone; here the accepted edge values are compared too, so
    // a read that succeeds with a clamped or wrapped number still fails.
    std::string error;
    auto edge =
        Read(R"({"big":"-9223372036854775808","ratio":"3.4e38"})", JsonMapper::Mode::Converting, error);
    ASSERT_TRUE(edge) << error;
    EXPECT_EQ(edge->big, INT64_MIN);
    EXPECT_FLOAT_EQ(edge->ratio, 3.4e38f);
}

TEST_F(JsonMapperTest, ArrayReadingNamesTheFailingRowAndPairsNeedTwoNumbers) {
    std::string error;
    // Rows are counted from 0, so the bad second element is reported as "row 1". One bad row
    // refuses the whole array, as do an object at the top level and text that breaks off.
    EXPECT_FALSE(JsonMapper::ReadArray<Sample>(R"([{"number":1},{"number":"x"}])", error));
    EXPECT_NE(error.find("row 1"), std::string::npos) << error;
    EXPECT_FALSE(JsonMapper::ReadArray<Sample>(R"({"number":1})", error));
    EXPECT_FALSE(JsonMapper::ReadArray<Sample>("[{", error));

    auto pair = JsonMapper::ParsePair("1.5,4");
    ASSERT_TRUE(pair);
    EXPECT_EQ(*pair, (std::vector<double>{1.5, 4}));
    EXPECT_FALSE(JsonMapper::ParsePair("1.5"));
    EXPECT_FALSE(JsonMapper::ParsePair("1,2,3"));
    EXPECT_FALSE(JsonMapper::ParsePair("a,2"));
}

}  // namespace
}  // namespace game
