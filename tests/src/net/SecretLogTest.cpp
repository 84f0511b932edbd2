/*
 * Sends replies full of tagged values down the paths that log them, and checks that the path's own
 * log line appears while none of those values do. Small builders make the payload and its
 * envelope, and a table pairs each delivery with the line to wait for and the strings that must
 * stay out. All rows share one fixture, log and server, so the log is emptied before each row and
 * the row order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/platform/social/FBRequester.h"
#include "src/platform/social/FBRequsetManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/net/SyncJobFixture.h"
#include "tests/support/FakeGameServer.h"

namespace game::sync_jobs {
namespace {

using nlohmann::json;
using Reply = testing_support::FakeGameServer::Reply;

// Every member a reply may carry that the log must not show, each value tagged so a row finds its own.
json Secrets(const std::string& tag) {
    // Tag "B2" gives "B2-verify", "B2-mail" and so on. The address drops the letter and ends in 2,
    // so a tag must be one letter followed by a number that fits an octet.
    return {{"code", tag + "-verify"},
            {"email", tag + "-mail"},
            {"receipt", tag + "-receipt"},
            {"token", tag + "-tok"},
            {"signal_token", tag + "-push"},
            {"oppo_token", tag + "-oppo"},
            {"order_id", tag + "-order"},
            {"transaction_id", tag + "-txn"},
            {"partnerOrder", tag + "-partner"},
            {"connection_id", tag + "-conn"},
            {"ip", "198.51.100." + tag.substr(1)}};
}

// Works only on a flat object of strings, since get throws on any other type. Rows that add an
// array or a boolean therefore pass a fresh Secrets() here, not their extended data.
std::vector<std::string> Values(const json& secrets) {
    std::vector<std::string> values;
    for (const auto& [key, value] : secrets.items()) values.push_back(value.get<std::string>());
    return values;
}

// Passing a string instead of an object makes "data" a JSON string, which the nested JSON row
// relies on.
json Reply200(json data) { return {{"code", "200"}, {"success", "true"}, {"data", std::move(data)}}; }

class SecretLogTest : public SyncJobTest {
protected:
    // A callback whose owner lives, so refusals and unreadable replies are reported.
    NetCallback Owned() {
        return NetCallback(engine::Handle<engine::Object>(service), [](const NetResponse&) {});
    }
};

// Each secret-bearing reply goes through the path that logs it; the line comes, the secrets do not.
TEST_F(SecretLogTest, SecretBearingRepliesLeaveNoSecretInTheLog) {
    const std::string wholeBody = Reply200(Secrets("A1")).dump();
    std::string truncated = NetMsgHelper::EncodeBody(wholeBody, true);
    truncated.resize(truncated.size() -
                     8);  // a reply cut short: readable with the shipped key, not decodable
    // The deliveries run after the whole table is built and capture locals by reference, so
    // truncated has to outlive the loop below.
    struct Case {
        const char* name;
        std::function<void()> deliver;
        const char* line;  // the log line the path writes
        std::vector<std::string> secrets;
    };
    const std::vector<Case> cases = {
        {"accepted reply",
         [&] {
             server.SetReply("career/info", Reply::Json(Reply200(Secrets("B2")).dump()));
             net->GetCareerInfo(Owned());
         },
         "DeCompress_", Values(Secrets("B2"))},
        {"refused reply",
         [&] {
             // The code "9" set here is the number the awaited line ends with.
             server.SetReply(
                 "career/info",
                 Reply::Json(json{{"code", "9"}, {"success", "false"}, {"data", Secrets("C3")}}.dump()));
             net->GetCareerInfo(Owned());
         },
         "ReseponseCode: 9", Values(Secrets("C3"))},
        {"JSON held in a string value",
         [&] {
             // Dumping twice puts the inner object into the body as text with escaped quotes, so
             // its member names are no longer members of the parsed reply. The values hold nothing
             // that needs escaping and can still be searched for as they are.
             server.SetReply("career/info", Reply::Json(Reply200(Secrets("D4").dump()).dump()));
             net->GetCareerInfo(Owned());
         },
         "DeCompress_", Values(Secrets("D4"))},
        {"reply that is not JSON",
         [&] {
             // Keys are dumped in sorted order, so "success" comes last and the cut removes only
             // its closing quote and the outer brace. The data object stays whole in the broken
             // text, with all its secrets.
             const std::string body = Reply200(Secrets("E5")).dump();
             server.SetReply("career/info", Reply::Json(body.substr(0, body.size() - 2)));
             net->GetCareerInfo(Owned());
         },
         "Json_Error: ", Values(Secrets("E5"))},
        {"reply that does not decode",
         [&] {
             server.SetReply("career/info", Reply::Raw("F6-tok-in-the-wire-text"));
             net->GetCareerInfo(Owned());
         },
         "Decompress_Error:",
         {"F6-tok"}},
        {"encoded reply cut short",
         [&] {
             // The wire text itself counts as secret here. Looking for its first 24 characters
             // catches a shortened excerpt as well as a full copy.
             server.SetReply("career/info", Reply::Raw(truncated));
             net->GetCareerInfo(Owned());
         },
         "Decompress_Error:",
         {truncated.substr(0, 24)}},
        {"interstitial configuration",
         [&] {
             json data = Secrets("H8");
             data["conditions"] = json::array();
             server.SetReply("screen/config", Reply::Json(Reply200(data).dump()));
             Send(MessageDefine::Msg_RequestInterstitialConfig);
         },
         "请求到插屏配置了：", Values(Secrets("H8"))},
        {"cross-promotion list",
         [&] {
             json data = Secrets("J9");
             data["isOpen"] = false;
             server.SetReply("spread", Reply::Json(Reply200(data).dump()));
             Send(MessageDefine::Msg_RequsetPlayAds);
         },
         "OnGetCrossPromotion ==== ", Values(Secrets("J9"))},
        {"address lookup and the address report",
         [&] {
             server.SetReply("user/country/edit", Reply::Json(Reply200(json::object()).dump()));
             server.SetReply("screen/config", Reply::Json(Reply200(json::object()).dump()));
             // The awaited line ends in the country from this answer, so seeing it shows the
             // lookup was read. The ip from the same answer must not appear with it.
             web->Set(
                 "/prod/getAddressInfo",
                 {200,
                  R"({"status":"success","data":{"country":"DE","timezone":"UTC","ip":"203.0.113.77"}})"});
             Send(MessageDefine::Msg_UploadCountry);
         },
         "DataCache.Instance.IPData: DE",
         {"203.0.113.77"}},
        {"social profile",
         [&] {
             // The answer is queued under the id joined with the requested fields, and the id must
             // match the one put in the queue below.
             fakes->social.QueueGraphAnswers(std::string("fb-1") + FBRequester::kFields,
                                             {{R"({"id":"fb-1","name":"K10-name"})", ""}});
             FBRequsetManager::GetInstance()->AddFbRequestQueue("fb-1");
         },
         "OnFbBack ==== ",
         {"K10-name"}},
        // Last: applying a login reply switches the game's info lines off.
        {"refused login reply",
         [&] {
             json data = Secrets("G7");
             data["user_id"] = "";
             // The text goes straight to the parser without a request, so this row needs no
             // scripted reply.
             UserData::GetInstance().JsonToUserData(Reply200(data).dump());
         },
         "JsonToUserData_ErrorException:", Values(Secrets("G7"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some rows wait for the same text, such as "DeCompress_", and a line left by an earlier
        // row would end the wait too soon.
        log.Clear();
        c.deliver();
        // Waiting for the pending count to reach zero as well lets the request finish before the
        // log is searched. A missing line stops the test, because finding no secrets would prove
        // nothing if the path never logged.
        ASSERT_TRUE(Pump([&] { return log.Contains(c.line) && net->PendingCount() == 0; })) << c.line;
        for (const std::string& secret : c.secrets) EXPECT_FALSE(log.Contains(secret)) << secret;
    }
}

}  // namespace
}  // namespace game::sync_jobs
