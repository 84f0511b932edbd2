/*
 * Checks how request bodies are built and how bodies are packed for the wire and read back.
 * Packing compresses the text, scrambles the bytes with a repeating key, encodes them as Base64
 * and swaps three signs; reading undoes these steps in reverse and refuses what does not fit. The
 * codec tests cover each step alone, whole round trips, damaged input and what GetData logs. The
 * form tests cover the exact JSON text that VxForm writes, its handling of invalid UTF-8 and its
 * refusal of fields once closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"
#include "engine/text/Culture.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/LogMask.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"
#include "src/net/WebRequest.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using testing_support::GameTest;

class BodyCodecTest : public GameTest {};

// A fixed seed repeats the same text on each run, so a failure can be reproduced. The range is
// printable ASCII with both ends included, so quotes, braces and backslashes occur too.
std::string RandomText(size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> printable(0x20, 0x7e);
    std::string text(length, ' ');
    for (char& c : text) c = static_cast<char>(printable(random));
    return text;
}

// Accepts letters, digits and the three substitute signs; empty text passes. The loop variable is
// unsigned because isalnum is undefined for negative char values.
bool OnlyWireCharacters(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isalnum(c) && c != '.' && c != '(' && c != ')') return false;
    return true;
}

// The same steps as the codec, scrambled with another key.
std::string EncodeWithKey(const std::string& body, const std::string& key) {
    // Compression comes first because scrambled bytes would hardly shrink. Base64 follows the
    // scramble, whose output can hold any byte value.
    std::string bytes = NetMsgHelper::Compress(body);
    // A refused key leaves the bytes unscrambled, and the text would then no longer stand for a
    // body made with another key.
    EXPECT_TRUE(NetMsgHelper::Scramble(bytes, key));
    return NetMsgHelper::ToWireAlphabet(engine::Base64::Encode(bytes));
}

// The scramble uses the first KeyLen characters, so a shorter key could not be used at all.
TEST_F(BodyCodecTest, TheConfiguredKeyIsUsable) {
    ASSERT_TRUE(NetMsgHelper::LoadKey());
    EXPECT_GE(NetMsgHelper::Key().size(), NetMsgHelper::KeyLen);
}

TEST_F(BodyCodecTest, BodiesOfAnyLengthComeBackWhole) {
    // The scramble runs over the compressed bytes, so it is their number that decides how often
    // the key repeats; 10000 characters go round it many times. The empty body still becomes a
    // non-empty wire text, since an empty wire text is refused on reading.
    for (size_t length : {0u, 1u, 50u, 51u, 10000u}) {
        SCOPED_TRACE(length);
        const std::string body = RandomText(length, static_cast<unsigned>(length) + 7);
        const std::string wire = NetMsgHelper::EncodeBody(body, true);
        EXPECT_TRUE(OnlyWireCharacters(wire)) << wire;
        EXPECT_EQ(NetMsgHelper::DecodeBody(wire, true), body);
    }
    // Non-ASCII text travels as its UTF-8 bytes.
    const std::string accented = "{\"name\":\"Zo\xC3\xAB \xE5\xB0\x84\xE6\x89\x8B\"}";
    EXPECT_EQ(NetMsgHelper::DecodeBody(NetMsgHelper::EncodeBody(accented, true), true), accented);
}

TEST_F(BodyCodecTest, WireAlphabetReplacesTheThreeBase64Signs) {
    struct Case {
        const char* base64;
        const char* wire;
    };
    // Plus becomes a dot, slash an opening bracket and equals a closing bracket, one sign for one,
    // so the length stays the same and the swap can be undone.
    const Case cases[] = {
        {"ab+c", "ab.c"},     {"a/bc", "a(bc"},     {"ab==", "ab))"},
        {"+/+/a=", ".(.(a)"}, {"AZaz09", "AZaz09"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base64);
        EXPECT_EQ(NetMsgHelper::ToWireAlphabet(c.base64), c.wire);
        EXPECT_EQ(NetMsgHelper::FromWireAlphabet(c.wire), c.base64);
    }
    // Bytes whose Base64 holds all three signs.
    const std::string bytes("\xfb\xff\xbf\xfe", 4);
    const std::string wire = NetMsgHelper::ToWireAlphabet(engine::Base64::Encode(bytes));
    EXPECT_EQ(wire, ".(.((g))");
    EXPECT_EQ(engine::Base64::Decode(NetMsgHelper::FromWireAlphabet(wire)), bytes);
}

TEST_F(BodyCodecTest, ScrambleRestartsAtTheFirstKeyCharacterAndUndoesItself) {
    const std::string key = NetMsgHelper::Key();
    // Zero bytes come out as the key characters themselves, which makes the key position used for
    // each byte visible.
    std::string zeros(NetMsgHelper::KeyLen + 3, '\0');
    NetMsgHelper::Encrypt(zeros);
    EXPECT_EQ(zeros.substr(0, NetMsgHelper::KeyLen), key.substr(0, NetMsgHelper::KeyLen));
    EXPECT_EQ(zeros.substr(NetMsgHelper::KeyLen), key.substr(0, 3));  // byte 50 uses key character 0

    // The call before stopped 3 characters into its second pass over the key. Starting again at
    // character 0 shows that no position is carried from one call to the next, so bodies can be
    // read in any order.
    std::string second(3, '\0');
    NetMsgHelper::Encrypt(second);
    EXPECT_EQ(second, key.substr(0, 3));

    const std::string original = RandomText(120, 3);
    std::string bytes = original;
    // Both calls work in place on the same string, so the result is checked in bytes itself. At
    // 120 bytes the key is used twice in full and once in part.
    NetMsgHelper::Decrypt(NetMsgHelper::Encrypt(bytes));
    EXPECT_EQ(bytes, original);

    std::string empty;
    EXPECT_TRUE(NetMsgHelper::Encrypt(empty).empty());
    std::string shortKeyed = "abc";
    // A key below KeyLen is refused before any byte changes, so the caller still holds its
    // original data.
    EXPECT_FALSE(NetMsgHelper::Scramble(shortKeyed, "too short"));
    EXPECT_EQ(shortKeyed, "abc");
}

TEST_F(BodyCodecTest, WithoutScrambleBothSidesSkipIt) {
    const std::string body = R"({"a":"b"})";
    const std::string plain = NetMsgHelper::EncodeBody(body, false);
    EXPECT_EQ(NetMsgHelper::DecodeBody(plain, false), body);
    auto gz = engine::Base64::Decode(NetMsgHelper::FromWireAlphabet(plain));
    ASSERT_TRUE(gz.has_value());
    EXPECT_EQ(engine::Gzip::Decompress(*gz, 1024), body);  // an ordinary gzip stream
    // Both sides must agree on the flag. Unscrambling a plain stream, or leaving a scrambled one
    // as it is, gives bytes that are not gzip, and this is reported as a refusal instead of
    // returned as text.
    EXPECT_FALSE(NetMsgHelper::DecodeBody(plain, true).has_value());
    EXPECT_FALSE(NetMsgHelper::DecodeBody(NetMsgHelper::EncodeBody(body, true), false).has_value());
}

TEST_F(BodyCodecTest, UnreadableRepliesAreRefusedCleanly) {
    // Long enough to be accepted as a key, so the refusal comes from the content and not from the
    // key's length.
    const std::string otherKey(93, 'k');
    // One byte over the limit. The repeated character compresses to very little, so the size has
    // to be caught while decompressing, not from the length of the wire text.
    const std::string bomb(NetMsgHelper::kMaxDecompressedBytes + 1, '{');
    struct Case {
        const char* name;
        std::string wire;
    };
    // The cases fail at different steps. Standard Base64 signs are not part of the wire alphabet,
    // and the truncated text keeps 40 characters, a multiple of 4, so it still decodes to 30 bytes
    // and only the gzip stream ends too early.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not base64", "this is not base64!"},
        {"unpadded", "abc"},
        {"standard signs", engine::Base64::Encode(std::string("\xfb\xff\xbf", 3)) + "+/=="},
        {"not gzip", NetMsgHelper::ToWireAlphabet(engine::Base64::Encode("plain bytes, no gzip"))},
        {"other key", EncodeWithKey(R"({"code":"200"})", otherKey)},
        {"truncated", NetMsgHelper::EncodeBody(RandomText(400, 9), true).substr(0, 40)},
        {"bomb", NetMsgHelper::EncodeBody(bomb, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refusal must also fill in a reason, which callers can log.
        std::string error;
        EXPECT_FALSE(NetMsgHelper::DecodeBody(c.wire, true, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(BodyCodecTest, GetDataLogsTheRefusalAndAnswersTheFailureText) {
    // The failure line takes the user id from here, while the interface it names is the request's
    // URL.
    UserData::GetInstance().user_id = "u-77";
    WebRequest request("http://127.0.0.1:1/chest/info", R"({"user_id":"u-77","connection_id":"c-secret"})",
                       true);

    EXPECT_EQ(request.GetData(""), WebRequest::kDecodeFailure);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gzip: empty input:"));
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Decompress_Error:   user_id: u-77  interface: http://127.0.0.1:1/chest/info  SendData: "));
    // The failure line includes the data sent, but the connection id in it must not be readable in
    // the log.
    EXPECT_FALSE(log.Contains("c-secret"));

    // Clearing drops the lines of the empty reply, so the count of 1 below belongs to this refusal
    // alone.
    log.Clear();
    const std::string otherKey(93, 'k');
    const std::string foreign = EncodeWithKey(R"({"code":"200"})", otherKey);
    EXPECT_EQ(request.GetData(foreign), WebRequest::kDecodeFailure);
    EXPECT_EQ(log.Count("Decompress_Error:   user_id: u-77"), 1u);
    // Anyone with the shipped key could read the wire text back: only its length and digest are logged.
    EXPECT_TRUE(log.Contains("ReceiveData: " + LogMask::Digest(foreign)));
    EXPECT_FALSE(log.Contains(NetMsgHelper::FromWireAlphabet(foreign)));

    log.Clear();
    // A readable reply is returned whole, token included, while the log line for it must hide the
    // token.
    EXPECT_EQ(request.GetData(NetMsgHelper::EncodeBody(R"({"code":"200","token":"t-1"})", true)),
              R"({"code":"200","token":"t-1"})");
    EXPECT_TRUE(log.Contains("DeCompress_http://127.0.0.1:1/chest/info_:"));
    EXPECT_FALSE(log.Contains("t-1"));
}

class VxFormTest : public GameTest {};

TEST_F(VxFormTest, BodyRules) {
    engine::Culture::SetDefault("zh");
    // German writes 1.5 as "1,5", which inside a JSON list would turn one number into two.
    engine::Culture::SetCurrent("de-DE");  // the screen culture must not leak into the body
    struct Case {
        const char* name;
        std::function<void(VxForm&)> build;
        const char* expected;
    };
    // Scalars travel as quoted strings and booleans as "True", while lists and nested JSON stay
    // unquoted. Empty and null text both become the string "null". Text that looks like JSON is
    // escaped, so a nickname cannot change the structure of the body.
    const std::vector<Case> cases = {
        {"empty value", [](VxForm& f) { f.AddField("a", ""); }, R"({"a":"null"})"},
        {"null value", [](VxForm& f) { f.AddField("a", static_cast<const char*>(nullptr)); },
         R"({"a":"null"})"},
        {"order kept",
         [](VxForm& f) {
             f.AddField("z", "1");
             f.AddField("a", "2");
         },
         R"({"z":"1","a":"2"})"},
        {"brace is text", [](VxForm& f) { f.AddField("nick", R"({"x":"1"})"); },
         R"({"nick":"{\"x\":\"1\"}"})"},
        {"bracket is text", [](VxForm& f) { f.AddField("a", "[1,2]"); }, R"({"a":"[1,2]"})"},
        {"escapes", [](VxForm& f) { f.AddField("a", "q\"b\\c\n\x01"); }, R"({"a":"q\"b\\c\n\u0001"})"},
        {"scalars",
         [](VxForm& f) {
             f.AddField("n", int32_t{-5});
             f.AddField("l", int64_t{1} << 40);
             f.AddField("b", true);
         },
         R"({"n":"-5","l":"1099511627776","b":"True"})"},
        {"nested json",
         [](VxForm& f) {
             f.AddJson("o", nlohmann::json{{"x", 1}});
             f.AddField("k", "v");
         },
         R"({"o":{"x":1},"k":"v"})"},
        {"empty int list", [](VxForm& f) { f.AddIntList("l", {}); }, R"({"l":[]})"},
        {"int list",
         [](VxForm& f) {
             f.AddIntList("l", {1, -2, 300});
         },
         R"({"l":[1,-2,300]})"},
        {"float list",
         [](VxForm& f) {
             // Floats keep about seven significant digits: 0.1f is written as 0.1 without its
             // binary tail, 2.0 loses its fraction, and 1234567.8 rounds to 1234568.
             f.AddFloatList("f", {1.5f, 2.0f, 0.1f, -3.25f, 1234567.8f});
         },
         R"({"f":[1.5,2,0.1,-3.25,1234568]})"},
        {"no field", [](VxForm&) {}, R"({})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VxForm form;
        c.build(form);
        const std::string text = form.ReadyToSend();
        EXPECT_EQ(text, c.expected);
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        // Finishing twice must give the same text, so the closing brace is added only once.
        EXPECT_EQ(form.ReadyToSend(), text);
        EXPECT_EQ(form.GetData(), text);
    }
}

// Outside text (a store id, a nickname) that is not UTF-8 still makes a body the server can read.
TEST_F(VxFormTest, TextThatIsNotUtf8GoesOutReplacedWithAWarningNamingTheField) {
    // The UTF-8 bytes of U+FFFD, the standard replacement character.
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::function<void(VxForm&)> build;
        std::string expected;
    };
    // The number of marks depends on the damage: 0xff and 0xfe can never occur in UTF-8 and give
    // one mark each, while e5 bc is the start of a three-byte character and gives one mark for
    // both bytes.
    const std::vector<Case> cases = {
        {"field", [](VxForm& f) { f.AddField("identifier", "cash_\xff\xfe"); },
         R"({"identifier":"cash_)" + replacement + replacement + R"("})"},
        {"cut sequence", [](VxForm& f) { f.AddField("identifier", "\xe5\xbc"); },
         R"({"identifier":")" + replacement + R"("})"},
        {"nested json",
         [](VxForm& f) {
             f.AddJson("identifier", nlohmann::json{{"id", "a\xc3"}});
         },
         R"({"identifier":{"id":"a)" + replacement + R"("}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A capture of its own for each case keeps the warning of an earlier case from satisfying
        // the check.
        engine::LogCapture seen;
        VxForm form;
        c.build(form);
        form.AddField("after", "kept");
        const std::string text = form.ReadyToSend();
        // Cuts the closing brace from the expected text and appends the second field, which shows
        // that a replaced value does not stop later fields from being added.
        EXPECT_EQ(text, c.expected.substr(0, c.expected.size() - 1) + R"(,"after":"kept"})");
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        EXPECT_TRUE(seen.Contains(engine::LogLevel::Warning, "request field \"identifier\""));
    }
}

TEST_F(VxFormTest, PreparedTextPassesUnchangedAndAClosedBodyTakesNoMore) {
    VxForm prepared;
    // Prepared text can be read back at once, without ReadyToSend, and its unquoted list is not
    // rewritten by the field rules.
    prepared.SetData(R"({"code":"200","data":{"room":[1,2]}})");
    EXPECT_EQ(prepared.GetData(), R"({"code":"200","data":{"room":[1,2]}})");

    VxForm closed;
    closed.AddField("a", "1");
    closed.ReadyToSend();
    // The body already ends in its closing brace, so the late field is dropped and named in an
    // error; appending it would break the JSON.
    closed.AddField("b", "2");
    EXPECT_EQ(closed.GetData(), R"({"a":"1"})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VxForm: field \"b\""));
}

}  // namespace
}  // namespace game
