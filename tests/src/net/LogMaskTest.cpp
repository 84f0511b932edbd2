#include <gtest/gtest.h>

#include <string>

#include "src/net/LogMask.h"

namespace game {
namespace {

TEST(LogMaskTest, SecretValuesAreHiddenWhereverTheyStand) {
    struct Case {
        const char* text;
        const char* credentials;
    };
    const Case cases[] = {
        {R"({"user_id":"u1","connection_id":"c-9"})", R"({"user_id":"u1","connection_id":"***"})"},
        {R"({"signal_token":"s","oppo_token":"o","token":"t"})",
         R"({"signal_token":"***","oppo_token":"***","token":"***"})"},
        {R"({"data":{"token":"t\"x","n":1}})", R"({"data":{"token":"***","n":1}})"},
        {R"({"token" : 12345,"a":"b"})", R"({"token" : "***","a":"b"})"},
        {R"({"token":{"a":["}"]},"b":"c"})", R"({"token":"***","b":"c"})"},
        {R"({"note":"\"token\":\"kept\""})", R"({"note":"\"token\":\"kept\""})"},  // inside a text: no key
        {R"({"mytoken":"a","token_x":"b"})", R"({"mytoken":"a","token_x":"b"})"},
        {R"(junk "token":"abc" and more)", R"(junk "token":"***" and more)"},
        {R"({"token":"never closed)", R"({"token":"***")"},
        {R"({"token":)", R"({"token":)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LogMask::Credentials(c.text), c.credentials);
    }
}

TEST(LogMaskTest, RequestBodiesAlsoHideCodesReceiptsAndEmails) {
    const std::string body =
        R"({"user_id":"u1","code":"4711","receipt":"r","email":"a@b.c","connection_id":"c","nick":"n"})";
    EXPECT_EQ(
        LogMask::RequestBody(body),
        R"({"user_id":"u1","code":"***","receipt":"***","email":"***","connection_id":"***","nick":"n"})");
    // A reply's code is its result and stays readable.
    EXPECT_EQ(LogMask::Credentials(R"({"code":"2","email":"a@b.c"})"), R"({"code":"2","email":"a@b.c"})");
}

}  // namespace
}  // namespace game
