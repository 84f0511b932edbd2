/*
 * Checks the text that LogMask gives back for server replies (Reply), request bodies (RequestBody)
 * and as a short summary (Digest). The masking tests compare the whole output, so spacing, key
 * order and broken tails around a masked value have to come back unchanged. Keys are judged by
 * name and, for "code", also by place: a reply shows its own result code, while a request shows
 * none. Nothing here needs a server or frames; the functions take text and return text.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/data/replies/LogMask.h"

namespace game {
namespace {

TEST(LogMaskTest, SecretValuesAreHiddenWhereverTheyStand) {
    struct Case {
        const char* text;
        const char* reply;
    };
    // A key counts as a whole name, so "mytoken" and "token_x" keep their values. Whatever kind of
    // value is hidden, a quoted *** replaces it: the number 12345 and the nested object both
    // become text. The input need not be valid JSON. A value that is never closed is masked to the
    // end and gets a closing quote, and a key with no value is left as it stands.
    const Case cases[] = {
        {R"({"user_id":"u1","connection_id":"c-9"})", R"({"user_id":"u1","connection_id":"***"})"},
        {R"({"reward_key":"comeback-7","cdk_answer":"9f3a","rewards":1})",
         R"({"reward_key":"***","cdk_answer":"***","rewards":1})"},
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
        EXPECT_EQ(LogMask::Reply(c.text), c.reply);
    }
}

TEST(LogMaskTest, RequestBodiesAlsoHideCodesReceiptsAndEmails) {
    const std::string body =
        R"({"user_id":"u1","code":"4711","receipt":"r","email":"a@b.c","connection_id":"c","nick":"n"})";
    EXPECT_EQ(
        LogMask::RequestBody(body),
        R"({"user_id":"u1","code":"***","receipt":"***","email":"***","connection_id":"***","nick":"n"})");
    EXPECT_EQ(LogMask::RequestBody(R"({"facebook_id":"null","country":"DE","device_id":"a1b2-c3"})"),
              R"({"facebook_id":"null","country":"DE","device_id":"***"})")
        << "the guest login's credential";
    // A reply's code is its result and stays readable.
    EXPECT_EQ(LogMask::Reply(R"({"code":"2","email":"a@b.c"})"), R"({"code":"2","email":"***"})");
}

TEST(LogMaskTest, RepliesHideCodesBelowTheirOwnAndSecretsInJsonHeldAsText) {
    struct Case {
        const char* text;
        const char* reply;
    };
    // Only a "code" directly in the outermost object is readable; one inside an object, an array
    // or JSON held as text is masked. In such held text the quotes around *** keep the backslashes
    // of their depth, so the outer JSON still parses. A text that merely starts like JSON, as
    // "[1,2] ...", is left alone.
    const Case cases[] = {
        {R"({"code":"200","data":{"code":"VC"}})", R"({"code":"200","data":{"code":"***"}})"},
        {R"({"code":"200","data":[{"code":"VC"}]})", R"({"code":"200","data":[{"code":"***"}]})"},
        {R"({"data":"{\"token\":\"t\",\"n\":1}"})", R"({"data":"{\"token\":\"***\",\"n\":1}"})"},
        {R"({"data":"{\"code\":\"VC\"}"})", R"({"data":"{\"code\":\"***\"}"})"},
        {R"({"a":"{\"b\":\"{\\\"email\\\":\\\"e\\\"}\"}"})",
         R"({"a":"{\"b\":\"{\\\"email\\\":\\\"***\\\"}\"}"})"},
        {R"({"note":"[1,2] \"token\" is a word"})", R"({"note":"[1,2] \"token\" is a word"})"},
        {R"({"access_token":"a","appToken":"b","tokens":"c"})",
         R"({"access_token":"***","appToken":"***","tokens":"c"})"},
        {R"({"ip":"203.0.113.9","ip_address":"203.0.113.9","zip":"z"})",
         R"({"ip":"***","ip_address":"***","zip":"z"})"},
        {R"({"order_id":1,"partnerOrder":"p","transaction_id":"x","receipt":"r"})",
         R"({"order_id":"***","partnerOrder":"***","transaction_id":"***","receipt":"***"})"},
        {R"({"device_id":"a1b2-c3","device_info":"Linux","my_device_id":"m"})",
         R"({"device_id":"***","device_info":"Linux","my_device_id":"m"})"},
        {R"({"data":"{\"device_id\":\"a1b2\"}"})", R"({"data":"{\"device_id\":\"***\"}"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LogMask::Reply(c.text), c.reply);
    }
    // In a request every code is a verification code, also in JSON held as text.
    EXPECT_EQ(LogMask::RequestBody(R"({"code":"1","content":"{\"code\":\"2\"}"})"),
              R"({"code":"***","content":"{\"code\":\"***\"}"})");
}

TEST(LogMaskTest, ADigestGivesTheLengthAndTheFirstBytesOfTheSha1) {
    // Eight hex digits are the first four of the twenty SHA-1 bytes, in upper case.
    EXPECT_EQ(LogMask::Digest("abc"), "3 bytes, sha1 A9993E36");
    EXPECT_EQ(LogMask::Digest(""), "0 bytes, sha1 DA39A3EE");
}

}  // namespace
}  // namespace game
