// Requests the server cannot take: each gets its refusal, leaves a log line, and changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/net/Base64.h"
#include "engine/net/Url.h"
#include "server/GameCall.h"
#include "src/net/NetMsgHelper.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using nlohmann::json;

// Takes the wire text as it is, so a row can send text that fails at a chosen decoding step.
std::string Form(const std::string& wire) { return engine::Url::EncodeForm({{"data", wire}}); }

class BadRequestTest : public ServerFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests can count on a real
    // player and connection.
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
        const Answer login = PostJson("login", {{"device_id", "bad-requests"}, {"country", "DE"}});
        ASSERT_EQ(login.reply.value("code", ""), "200");
        userId = login.reply["data"]["user_id"];
        connection = login.reply["data"]["connection_id"];
    }

    // Overwrites both identity fields if the caller passed them, so a request with a wrong one has
    // to change it after this call.
    json Identity(json fields = json::object()) const {
        fields["user_id"] = userId;
        fields["connection_id"] = connection;
        return fields;
    }

    // Asks the server for a fresh code. Tests that compare dumps take the first one after this
    // call, so that issuing the code does not count as a change.
    std::string Code() {
        const Answer answer = PostJson("verificationCode", Identity());
        EXPECT_EQ(answer.reply.value("code", ""), "200");
        return answer.reply["data"]["code"];
    }

    std::string userId;
    std::string connection;
};

TEST_F(BadRequestTest, EachIsRefusedAndTheDatabaseStaysAsItWas) {
    // The limits come from the running server's settings, so the oversized rows follow them. The
    // request row fills the limit with letters, and the "data=" in front carries it over.
    const size_t maxRequest = data->Settings().maxRequestBytes;
    const size_t maxBody = data->Settings().maxBodyBytes;
    const struct Row {
        const char* what;
        // Held as a function so that the request goes out inside the loop, after the dump is taken
        // and the log cleared.
        std::function<Answer()> send;
        // The HTTP status, apart from the code inside the reply: most refusals here travel with
        // status 200, while the unknown path and the oversized request fail at the HTTP level.
        int status;
        const char* code;  // nullptr: no decodable reply
        const char* logged;
    } table[] = {
        {"not a form", [this] { return Post("career/info", "data=%zz"); }, 200, "9", "not a form"},
        {"no data field", [this] { return Post("career/info", "payload=abc"); }, 200, "9",
         "no field \"data\""},
        {"not Base64", [this] { return Post("career/info", Form("a*b")); }, 200, "9", "not Base64 text"},
        {"not gzip",
         [this] {
             // Valid Base64 in the wire alphabet, so the request passes that step and fails only
             // at decompression.
             return Post("career/info", Form(game::NetMsgHelper::ToWireAlphabet(
                                            engine::Base64::Encode("these bytes are no gzip stream"))));
         },
         200, "9", "does not decode"},
        {"not JSON",
         [this] { return Post("career/info", Form(game::NetMsgHelper::EncodeBody("{\"user_id\": ", true))); },
         200, "9", "not a JSON object"},
        {"JSON but no object",
         [this] {
             // Well-formed JSON, so only the demand for an object can refuse it.
             return PostJson("career/info", json::array({1, 2}));
         },
         200, "9", "not a JSON object"},
        {"no identity",
         [this] {
             return PostJson("user/sexEdit", {{"sex", "0"}});
         },
         200, "20", "not logged in"},
        {"another login's connection",
         [this] {
             // The user id stays real, so the refusal rests on the connection alone.
             json body = Identity({{"sex", "0"}});
             body["connection_id"] = "0123456789abcdef";
             return PostJson("user/sexEdit", body);
         },
         200, "20", "connection id of another login"},
        {"a player nobody is",
         [this] {
             // The reverse case: a real connection with an id that belongs to no player.
             return PostJson("user/sexEdit",
                             {{"user_id", "999999"}, {"connection_id", connection}, {"sex", "0"}});
         },
         200, "20", "no player 999999"},
        {"a field of the wrong shape",
         [this] {
             return PostJson("head/image/upload", Identity({{"head_id", "seven"}}));
         },
         200, "9", "not a whole number"},
        {"a sex the game has no archer body for",
         [this] {
             return PostJson("user/sexEdit", Identity({{"sex", "male"}}));
         },
         200, "9", "sex \"male\""},
        {"an unknown path", [this] { return PostJson("chest/steal", Identity()); }, 404, nullptr,
         "no request \"chest/steal\""},
        {"an oversized request",
         [this, maxRequest] { return Post("feedback", Form(std::string(maxRequest, 'A'))); }, 413, nullptr,
         "bytes refused on /feedback"},
        {"a body inflating past the bound",
         [this, maxBody] {
             // Repeated spaces compress to very little, so the request stays under its own limit;
             // the content alone fills the body limit and the JSON around it goes past.
             return PostJson("feedback", Identity({{"content", std::string(maxBody, ' ')}}));
         },
         200, "9", "more than"},
        {"a made-up verification code",
         [this] {
             return PostJson("reward/freeCoin", Identity({{"type", "0"}, {"code", "feedfacefeedface"}}));
         },
         200, "14", "verification code not issued"},
    };
    for (const Row& row : table) {
        const std::string before = Dump();
        // Cleared for each row, so a line logged by an earlier request cannot satisfy this one.
        log.Clear();
        const Answer answer = row.send();
        EXPECT_EQ(answer.status, row.status) << row.what;
        // Rows without a code skip these checks, because value() throws on JSON that is not an
        // object.
        if (row.code) {
            EXPECT_EQ(answer.reply.value("code", ""), row.code) << row.what;
            EXPECT_EQ(answer.reply.value("success", ""), "false") << row.what;
            EXPECT_FALSE(answer.reply.contains("data")) << row.what;
        }
        EXPECT_TRUE(log.Contains(row.logged)) << row.what;
        EXPECT_EQ(Dump(), before) << row.what << ": the database changed";
    }
}

// Objects and arrays nested `levels` deep: "[[...]]".
std::string Nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Writing a body out again recurses once per level, so a deep one is refused when the body is read, before
// a route keeps it or writes it back: on every route that stores or re-writes its body, also when the deep
// JSON is held in a text the route reads as JSON.
TEST_F(BadRequestTest, JsonNestedDeeperThanTheBoundIsRefusedBeforeAnyRoute) {
    // The body is spliced as text: the closing brace of the identity object becomes a comma and
    // the field follows, as in {"user_id":"7","connection_id":"ab","data":[[]]}. The test thus
    // never builds or dumps the deep value as a JSON tree, which would recurse in the test itself.
    const auto send = [this](const std::string& path, const std::string& field, const std::string& value) {
        std::string body = Identity().dump();
        body.back() = ',';
        body += "\"" + field + "\":" + value + "}";
        return Post(path, Form(game::NetMsgHelper::EncodeBody(body, true)));
    };
    const size_t bound = server::kMaxJsonDepth;
    const char* routes[] = {
        "ads/upload",    "battle/upload",     "feedback",          "hunting/upload",       "logger",
        "special/chest", "upload/order/info", "user/country/edit", "upload/challenge/info"};
    for (const char* path : routes) {
        // The first depth is the nearest one refused: 64 arrays inside the body's object make 65
        // levels. The second is far beyond it.
        for (size_t levels : {bound, size_t{60000}}) {
            SCOPED_TRACE(std::string(path) + " at " + std::to_string(levels) + " levels");
            const std::string before = Dump();
            log.Clear();
            const Answer answer = send(path, "data", Nested(levels));  // the body's own object is a level
            EXPECT_EQ(answer.status, 200);
            EXPECT_EQ(answer.reply.value("code", ""), server::result::kBadUpload);
            EXPECT_EQ(answer.reply.value("success", ""), "false");
            EXPECT_TRUE(log.Contains("nests objects and arrays deeper than 64"));
            EXPECT_EQ(Dump(), before);
        }
    }
    // The bound itself is taken, and kept as it came.
    const Answer kept = send("logger", "data", Nested(bound - 1));
    // 63 arrays and the body's object make exactly 64 levels.
    EXPECT_EQ(kept.reply.value("code", ""), "200") << kept.reply;
    EXPECT_NE(Dump().find(Nested(bound - 1)), std::string::npos);

    // A shared match record may come as a text holding the JSON.
    const std::string before = Dump();
    // Dumping a string yields a quoted, escaped text, so the outer body is only one level deep and
    // passes the first check; the depth shows only when the route parses the text.
    const Answer held = send("upload/challenge/info", "data", json("{\"a\":" + Nested(60000) + "}").dump());
    EXPECT_EQ(held.reply.value("code", ""), server::result::kBadUpload);
    EXPECT_TRUE(log.Contains("is not a JSON object of at most 64 levels"));
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(PostJson("heartbeat", Identity()).reply.value("code", ""), "200") << "the server still answers";
}

// A code is spent by the request that takes it; sending it again, or with another player's request, is
// refused like any code the server never issued, and the grant is not repeated.
TEST_F(BadRequestTest, AVerificationCodeIsSpentOnceAndOnlyByItsPlayer) {
    const std::string code = Code();
    const Answer first = PostJson("reward/freeCoin", Identity({{"type", "0"}, {"code", code}}));
    ASSERT_EQ(first.reply.value("code", ""), "200");
    // The balance after the first grant, compared again at the end to show that no later request
    // added coins.
    const int64_t coins = first.reply["data"]["current_coin"];

    const std::string afterGrant = Dump();
    // A different type from the first request, so the refusal comes from the spent code and not
    // from a repeated reward.
    const Answer again = PostJson("reward/freeCoin", Identity({{"type", "1"}, {"code", code}}));
    EXPECT_EQ(again.reply.value("code", ""), "14");
    EXPECT_TRUE(log.Contains("already used"));
    EXPECT_EQ(Dump(), afterGrant);

    const Answer other = PostJson("login", {{"device_id", "another phone"}});
    json otherIdentity = {{"user_id", other.reply["data"]["user_id"]},
                          {"connection_id", other.reply["data"]["connection_id"]}};
    const std::string mine = Code();
    // Taken after the second login and the new code, both of which may write to the database.
    const std::string beforeTheft = Dump();
    // The same type the owner sends below, so the two requests differ only in the player.
    otherIdentity["type"] = "2";
    otherIdentity["code"] = mine;
    EXPECT_EQ(PostJson("reward/freeCoin", otherIdentity).reply.value("code", ""), "14");
    EXPECT_EQ(Dump(), beforeTheft);

    // The player's own next request with it still works.
    const Answer mineUsed = PostJson("reward/freeCoin", Identity({{"type", "2"}, {"code", mine}}));
    // Success here also shows that the other player's refused attempt did not spend the code.
    EXPECT_EQ(mineUsed.reply.value("code", ""), "200");
    EXPECT_EQ(mineUsed.reply["data"]["current_coin"], coins);
    // This type pays cash, not coins: with 60 cash after the first grant and a configured 5, the
    // reply must say 65.
    EXPECT_EQ(mineUsed.reply["data"]["current_cash"].get<int64_t>(),
              first.reply["data"]["current_cash"].get<int64_t>() + data->Int("/video/cash"));
}

}  // namespace
}  // namespace server_test
