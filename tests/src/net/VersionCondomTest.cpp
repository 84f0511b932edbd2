#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/data/tables/ProjectConfig.h"
#include "src/net/VersionCondom.h"

namespace game {
namespace {

// A version number the reply cannot mean (outside 32 bits, or not a whole number) makes the reply unreadable;
// it never turns into another version that would ask for an update.
TEST(VersionCondomTest, NumbersOutsideThirtyTwoBitsOrOfAnotherKindMakeTheReplyUnreadable) {
    struct Case {
        const char* major;  // the JSON value of "Major_Version_Number"
        std::optional<int> read;
    };
    const Case cases[] = {
        {"99999999999", std::nullopt},
        {"-99999999999", std::nullopt},
        {"2147483648", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {R"("99999999999")", std::nullopt},
        {"2.5", std::nullopt},
        {"true", std::nullopt},
        {R"("two")", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648},
        {R"("7")", 7},
        {"null", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.major);
        const std::string text =
            std::string(R"({"code":"200","success":"true","data":{"Major_Version_Number":)") + c.major +
            R"(,"Minor_Version_Number":1,"apk_url":"x"}})";
        const std::optional<VersionCondom> reply = VersionCondom::Parse(text);
        if (!c.read) {
            EXPECT_FALSE(reply);
            continue;
        }
        ASSERT_TRUE(reply && reply->data);
        EXPECT_EQ(reply->data->Major_Version_Number, *c.read);
    }
    // Every version number is held to the same rule.
    for (const char* key :
         {"Minor_Version_Number", "Revision_Number", "Build_Number", "multilingual_version"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(
            VersionCondom::Parse(std::string(R"({"code":"200","data":{")") + key + R"(":99999999999}})"));
    }
}

}  // namespace
}  // namespace game
