/*
 * Checks the request client end to end against a loopback server: what goes out on the wire, how a
 * reply or a failure becomes a NetResponse, and when a callback is withheld in favour of a
 * disconnect message. Requests leave through SendRequest, replies come back while FrameDriver
 * pumps frames, and the results gather in Answer objects, the disconnect recorder and the log. To
 * show that something did not happen, a test first waits for a later event, such as a marker reply
 * or an idle network, and then looks at the counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"
#include "src/net/WebRequest.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/startup/starter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;

// One request's callback: what it got and in which frame.
struct Answer {
    int calls = 0;
    NetResponse response;
    // Stays -1 until a callback has run. A second callback would overwrite it and the response,
    // which is why the calls are counted as well.
    long long frame = -1;
};

// Gives each test a small translation table, an owner for its callbacks and a recorder of the
// disconnect messages, on top of the server fixture.
class HttpNetWorkTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        // Two terms get words that differ from the term itself, so a test can tell a translated
        // error from a raw one. "Chest not ready" has no row here, and code 3 relies on that.
        table.SetTranslation("Connection error", "English", "Cannot reach the server");
        table.SetTranslation("Not enough Cash", "English", "You need more cash");
        table.SetCurrentLanguage("English");
        owner = engine::GameObject::Create("requester");
        breaks = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_BreakConnect});
        net = HttpNetWork::GetInstance();
    }
    // The recorder goes first, while what the base fixture set up still exists.
    void TearDown() override {
        breaks.reset();
        ServerTest::TearDown();
    }

    // A callback owned by `owner` that fills `answer`.
    NetCallback Into(Answer& answer) {
        // The handle ties the callback to the owner: once that object is destroyed, the callback
        // does not run. The answer is captured by reference, so it must outlive every frame in
        // which the callback could still be delivered.
        return NetCallback(engine::Handle<engine::Object>(owner), [&answer](const NetResponse& response) {
            ++answer.calls;
            answer.response = response;
            answer.frame = engine::Time::FrameCount();
        });
    }

    void Send(const std::string& path, NetCallback callback, int timeout = HttpNetWork::kTimeoutSeconds) {
        VxForm form;
        form.AddField("probe", path);
        net->SendRequest(HttpNetWork::ServerAddress(path), form, std::move(callback), timeout);
    }

    static bool Settle() { return FrameDriver::SettleNetwork(); }
    // Sends a request and waits for its answer: whatever the answers heard before it still had to deliver
    // has been delivered by then, as completions reach the main thread in order.
    bool Marker() {
        server.SetReply("marker", Reply::Json(R"({"code":"200"})"));
        // The marker answer is a fixture member and keeps its count between calls, so the wait
        // compares with the count before this send instead of with zero.
        const int before = marker.calls;
        Send("marker", Into(marker));
        return FrameDriver::PumpUntil([&] { return marker.calls > before; });
    }

    // A plain pointer: a test that destroys the object must assign a new one before it calls Into
    // again.
    engine::GameObject* owner = nullptr;
    std::unique_ptr<testing_support::BusRecorder> breaks;  // the disconnect messages
    HttpNetWork* net = nullptr;
    Answer marker;
};

TEST_F(HttpNetWorkTest, ARequestReachesTheServerAndItsReplyComesBackOnALaterFrame) {
    const std::string reply = R"({"code":"200","success":"true","data":{"slots":[1,2]}})";
    server.SetReply("chest/info", Reply::Json(reply));
    Answer answer;
    const long long sentFrame = engine::Time::FrameCount();
    VxForm form;
    form.AddField("box", "7");
    net->SendRequest(HttpNetWork::ServerAddress("chest/info"), form, Into(answer));
    // Checked before a frame is pumped, so a callback run from inside SendRequest would show up
    // here.
    EXPECT_EQ(answer.calls, 0);  // never in the sending frame

    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answer.calls > 0; }));
    EXPECT_GT(answer.frame, sentFrame);
    EXPECT_FALSE(answer.response.NetWorkError);
    EXPECT_FALSE(answer.response.IsError);
    EXPECT_EQ(answer.response.Error, "");
    EXPECT_EQ(answer.response.Data, reply);

    const auto requests = server.RequestsTo("chest/info");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].decoded);
    // The body is the form alone. SendRequest adds no identity fields; a caller that wants them
    // calls PutUserId on the form first.
    EXPECT_EQ(requests[0].body, R"({"box":"7"})");
    EXPECT_TRUE(log.Contains("Time_Send" + server.Url("chest/info") + ":"));
    EXPECT_EQ(net->PendingCount(), 0u);
    // The marker's completion comes after anything queued before it, so a second delivery of the
    // first answer would have been counted by now.
    ASSERT_TRUE(Marker());
    EXPECT_EQ(answer.calls, 1);
}

// The reply's decoding and its header are read on the network thread: the main thread finds them ready, the
// same as reading them there, and a reply that cannot be decoded has no header read.
TEST_F(HttpNetWorkTest, RepliesAreDecodedAndTheirHeaderReadOffTheMainThread) {
    const std::string json = R"({"code":"1001","success":"true","data":{"n":3}})";
    server.SetReply("chest/info", Reply::Json(json));
    server.SetReply("chest/open", Reply::Raw("not a body"));
    // Goes to WebRequest directly, without HttpNetWork, because the decoded text and the header
    // are read from the request object itself.
    auto send = [](const std::string& path) {
        VxForm form;
        form.AddField("box", "7");
        auto request = WebRequest::Post(HttpNetWork::ServerAddress(path), form, true);
        // The flag is shared with the completion callback, which runs after this lambda has
        // returned; a local bool captured by reference would be gone by then.
        auto done = std::make_shared<bool>(false);
        request->Send([done] { *done = true; });
        return std::make_pair(request, done);
    };
    const auto goodSent = send("chest/info");
    const auto badSent = send("chest/open");
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return *goodSent.second && *badSent.second; }));
    // Plain pointers are enough here, as goodSent and badSent hold the requests until the end of
    // the test.
    WebRequest* good = goodSent.first.get();
    WebRequest* bad = badSent.first.get();

    EXPECT_EQ(good->Text(), json);
    // There are two levels to check: the pointer is null when no header was read, as for the
    // undecodable reply below, and the optional behind it tells whether the reading gave a header.
    ASSERT_NE(good->Header(), nullptr);
    ASSERT_TRUE(good->Header()->has_value());
    EXPECT_EQ((*good->Header())->code, "1001");
    EXPECT_TRUE(log.Contains("DeCompress_" + server.Url("chest/info") + "_:"));

    EXPECT_EQ(bad->Text(), WebRequest::kDecodeFailure);
    EXPECT_EQ(bad->Header(), nullptr);
    EXPECT_TRUE(log.Contains("Decompress_Error:   user_id: "));
}

TEST_F(HttpNetWorkTest, RepliesAreClassified) {
    const std::string connectionError = "Cannot reach the server";
    // The two flags are independent. A reply that cannot be decoded or parsed sets both, an HTTP
    // error status sets isError alone, and a refusal by code sets neither: code 2 gives false,
    // false and shows up in the error text only.
    struct Case {
        std::string path;
        Reply reply;
        bool netWorkError;
        bool isError;
        std::string error;
        std::string data;
        std::string logLine;  // an error line the case must write, or empty
    };
    const std::string notJson = "<html>busy</html>";
    // Codes 200, 201, 1001, 1002 and 1007 and a reply without a code give no error text. Code 999
    // falls back to the connection error text while both flags stay false. Data holds the received
    // text, except for an undecodable body, where it is a fixed failure text, and an HTTP error
    // status, where it is empty.
    const std::vector<Case> cases = {
        {"c200", Reply::Json(R"({"code":"200"})"), false, false, "", R"({"code":"200"})", ""},
        {"c201", Reply::Json(R"({"code":"201"})"), false, false, "", R"({"code":"201"})", ""},
        {"c1001", Reply::Json(R"({"code":"1001"})"), false, false, "", R"({"code":"1001"})", ""},
        {"c1002", Reply::Json(R"({"code":"1002"})"), false, false, "", R"({"code":"1002"})", ""},
        {"c1007", Reply::Json(R"({"code":"1007"})"), false, false, "", R"({"code":"1007"})", ""},
        {"nocode", Reply::Json(R"({"success":"true"})"), false, false, "", R"({"success":"true"})", ""},
        {"c2", Reply::Json(R"({"code":"2"})"), false, false, "You need more cash", R"({"code":"2"})",
         "ReseponseCode: 2"},
        {"c3", Reply::Json(R"({"code":"3"})"), false, false, "Chest not ready", R"({"code":"3"})",
         "ReseponseCode: 3"},  // no translation: the term itself
        {"c999", Reply::Json(R"({"code":"999"})"), false, false, connectionError, R"({"code":"999"})",
         "Reseponse_Error: user_id: "},
        {"notjson", Reply::Json(notJson), true, true, connectionError, notJson, "Json_Error: user_id: "},
        {"emptytext", Reply::Json(""), true, true, connectionError, "", "Json_Error: user_id: "},
        {"badwire", Reply::Raw("%%% not the codec %%%"), true, true, connectionError, "can not deCompress",
         "Decompress_Error:   user_id: "},
        {"s500", Reply::Status(500), false, true, connectionError, "", ""},
        {"s408", Reply::Status(408), false, true, connectionError, "", "TimeOut_Error: user_id: "},
    };
    // Sized before the first send because Into keeps a reference to each element; growing the
    // vector later would leave those references dangling.
    std::vector<Answer> answers(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        server.SetReply(cases[i].path, cases[i].reply);
        Send(cases[i].path, Into(answers[i]));
    }
    // The requests are all in flight together, so the wait ends when the last of them has been
    // answered, in whatever order that happens.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] {
        for (const auto& a : answers)
            if (a.calls == 0) return false;
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        EXPECT_EQ(answers[i].calls, 1);
        EXPECT_EQ(answers[i].response.NetWorkError, c.netWorkError);
        EXPECT_EQ(answers[i].response.IsError, c.isError);
        EXPECT_EQ(answers[i].response.Error, c.error);
        EXPECT_EQ(answers[i].response.Data, c.data);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine));
        }
    }
    EXPECT_TRUE(log.Contains("interface: " + server.Url("s408")));
    // Of the two HTTP error cases, 408 is the one that counts as a timeout; 500 must not add a
    // line here.
    EXPECT_EQ(log.Count("TimeOut_Error"), 1u);
    EXPECT_EQ(log.Count("Reseponse_Error"), 3u);
    // Neither a refusal code other than 20 nor a broken reply may raise the disconnect message.
    EXPECT_TRUE(breaks->Empty());
}

// Every refusal of the code table reaches the player in words of the shipped table, never as its raw term.
TEST_F(HttpNetWorkTest, EveryCodeTableTermHasTheShippedTablesWords) {
    // The fixture's own table has two terms, too few to hold against errCode, so the shipped one
    // is loaded for this test.
    engine::LocalizationTable& table = engine::LocalizationTable::Instance();
    ASSERT_EQ(table.LoadFromResource(starter::kLocalizationResource), "");
    ASSERT_TRUE(table.SetCurrentLanguage("English"));
    for (const auto& [code, term] : net->errCode) {
        SCOPED_TRACE(code);
        // HasTerm is needed besides Translate: a term without a row translates to itself, as code
        // 3 does in RepliesAreClassified, so text that is not empty proves nothing by itself.
        EXPECT_TRUE(table.HasTerm(term)) << "\"" << term << "\" has no row";
        EXPECT_FALSE(table.Translate(term).empty());
    }
    // This 500 is the code inside a JSON reply, not an HTTP status, so it goes through the code
    // table and gets its own words.
    server.SetReply("refused", Reply::Json(R"({"code":"500","success":"false"})"));
    Answer answer;
    Send("refused", Into(answer));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answer.calls == 1; }));
    EXPECT_EQ(answer.response.Error, "Verification did not pass");
}

TEST_F(HttpNetWorkTest, CodeTwentyDisconnectsWithoutACallback) {
    server.SetReply("heart", Reply::Json(R"({"code":"20"})"));
    Answer answer;
    Send("heart", Into(answer));
    Send("heart", NetCallback());  // sent without a callback: still disconnects
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return breaks->Count() == 2; }));
    // The disconnect messages alone do not show that the callback was skipped; after the marker, a
    // callback still queued would have run.
    ASSERT_TRUE(Marker());
    EXPECT_EQ(answer.calls, 0);
    ASSERT_EQ(breaks->Count(), 2u);
    // Code 20 sends the message without a payload, whereas a lost network while logged in sends it
    // with true. A listener can tell the two apart by this.
    EXPECT_FALSE(breaks->Messages()[0].payload.has_value());
    EXPECT_FALSE(breaks->Messages()[1].payload.has_value());
    EXPECT_EQ(log.Count("!!!!!!!!!!!!!!!!!!!!!!!!!!" + server.Url("heart")), 2u);
}

TEST_F(HttpNetWorkTest, LostNetworkWhileLoggedInDisconnectsInsteadOfAnswering) {
    engine::Reachability::SetForTests(false);
    Answer before;
    Send("chest/info", Into(before));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return before.calls > 0; }));
    EXPECT_TRUE(before.response.NetWorkError);  // not logged in: an ordinary network failure
    EXPECT_TRUE(before.response.IsError);
    EXPECT_EQ(before.response.Error, "Cannot reach the server");
    EXPECT_TRUE(breaks->Empty());

    // The login flag alone decides what the same failure does: before it is set, the callback gets
    // an ordinary network error; afterwards Msg_BreakConnect goes out and the callback stays
    // silent.
    HttpNetWork::isLogin = true;
    Answer after;
    Send("chest/info", Into(after));
    Send("chest/info", NetCallback());
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return breaks->Count() == 2; }));
    ASSERT_TRUE(Settle());  // offline, a marker would disconnect too: the client's own idle is the event
    EXPECT_EQ(after.calls, 0);
    ASSERT_EQ(breaks->Count(), 2u);
    EXPECT_EQ(breaks->Values<bool>(), (std::vector<bool>{true, true}));
}

TEST_F(HttpNetWorkTest, ATimedOutRequestIsANetworkError) {
    server.SetReply("slow", Reply::NoAnswer());
    Answer answer;
    // The server takes the request but gives no answer, so the one-second limit passed here, in
    // place of the default, is what ends it.
    Send("slow", Into(answer), 1);
    // Once the server has the request, the failure can be put down to the missing reply and not to
    // a connection that was not made.
    ASSERT_TRUE(server.WaitForRequests(1));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answer.calls > 0; }, 4000));
    EXPECT_TRUE(answer.response.NetWorkError);
    EXPECT_TRUE(answer.response.IsError);
    EXPECT_EQ(answer.response.Error, "Cannot reach the server");
    EXPECT_EQ(answer.response.Data, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HttpNetWork: " + server.Url("slow") + ": timed out"));
}

TEST_F(HttpNetWorkTest, StopAllRequestDropsPendingAnswersAndTheNextRequestWorks) {
    server.SetReply("late", Reply::Json(R"({"code":"200"})").After(300));
    // Handling this reply would send a disconnect message, so it shows that a stop holds back the
    // message as well as the callbacks.
    server.SetReply("late20", Reply::Json(R"({"code":"20"})").After(300));
    server.SetReply("fast", Reply::Json(R"({"code":"200"})"));
    Answer late, late20, fast;
    Send("late", Into(late));
    Send("late20", Into(late20));
    // Both requests must have reached the server, so that the stop meets transfers already under
    // way and not ones still waiting to go out.
    ASSERT_TRUE(server.WaitForRequests(2));
    net->StopAllRequest();
    EXPECT_TRUE(net->Stopped());

    Send("fast", Into(fast));
    // Sending clears the stopped state by itself; the stop applies to the requests before it, and
    // no separate restart call is needed.
    EXPECT_FALSE(net->Stopped());
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return fast.calls > 0; }));
    EXPECT_FALSE(fast.response.IsError);
    ASSERT_TRUE(Settle());  // a transfer the stop did not abandon would be answered by then
    EXPECT_EQ(late.calls, 0);
    EXPECT_EQ(late20.calls, 0);
    EXPECT_TRUE(breaks->Empty());
    // Two dropped requests and the fast one: nothing was sent again after the stop.
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(HttpNetWorkTest, ACallbackWhoseOwnerIsGoneDoesNotRun) {
    server.SetReply("chest/info", Reply::Json(R"({"code":"200"})"));
    Answer answer;
    Send("chest/info", Into(answer));
    // No frame has been pumped since the send, so the callback cannot have run before its owner
    // goes.
    engine::World::Instance().DestroyImmediate(owner);
    Answer kept;
    // Into reads the owner when it is called, so the pointer must name a live object again before
    // the second send.
    owner = engine::GameObject::Create("second");
    Send("chest/info", Into(kept));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return kept.calls > 0; }));
    ASSERT_TRUE(Settle());  // the first request may still have been on its way
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(HttpNetWorkTest, IdentityBlockGoesOutInOrder) {
    auto& user = UserData::GetInstance();
    user.user_id = "u-1";
    // The quotes check that the name is escaped in the JSON body and comes back unchanged on the
    // server's side.
    user.facebook_name = "Robin \"Hood\"";
    user.Adid = "ad-1";
    user.GpsAdid = "gps-1";
    user.connection_id = "conn-1";
    DataCache::Instance().IPData = IpData{"DE", "Europe/Berlin", "203.0.113.9"};
    server.SetReply("chest/info", Reply::Json(R"({"code":"200"})"));

    VxForm form;
    const std::string url = HttpNetWork::ServerAddress("chest/info");
    // PutUserId writes into the form it is given, so it has to run before SendRequest. The last
    // argument chooses whether user_id is included.
    net->PutUserId(form, url, true);
    Answer answer;
    net->SendRequest(url, form, Into(answer));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answer.calls > 0; }));

    const auto requests = server.RequestsTo("chest/info");
    ASSERT_EQ(requests.size(), 1u);
    const auto& sent = requests[0];
    const std::vector<std::string> order = {
        "user_id",     "user_name",    "version",     "channel",     "package",         "branch",
        "device_info", "ip_address",   "adjust_adid", "adjust_idfa", "adjust_gps_adid", "timezone",
        "signal_id",   "signal_token", "age",         "email",       "connection_id"};
    // Compares the whole sequence, so a key that is added, dropped or moved fails the test.
    EXPECT_EQ(sent.Keys(), order);
    EXPECT_EQ(sent.Field("user_id"), "u-1");
    EXPECT_EQ(sent.Field("user_name"), "Robin \"Hood\"");
    EXPECT_EQ(sent.Field("version"), GameData::GetInstance().GetVersionName());
    EXPECT_EQ(sent.Field("channel"), "Android");
    EXPECT_EQ(sent.Field("package"), "varnholt.verararo.free.game.android");
    EXPECT_EQ(sent.Field("branch"), AppChannelName(GameData::GetInstance().GetChannel()));
    EXPECT_EQ(sent.Field("device_info"), "TestOS 1.0");
    EXPECT_EQ(sent.Field("ip_address"), "203.0.113.9");
    EXPECT_EQ(sent.Field("adjust_adid"), "ad-1");
    // A value that is not set goes out as the text "null" in quotes, and its key stays in the
    // block.
    EXPECT_EQ(sent.Field("adjust_idfa"), "null");
    EXPECT_EQ(sent.Field("adjust_gps_adid"), "gps-1");
    EXPECT_EQ(sent.Field("timezone"), "Europe/Berlin");
    EXPECT_EQ(sent.Field("age"), "null");
    EXPECT_EQ(sent.Field("connection_id"), "conn-1");
    // With a player id present nothing is reported; the next test covers the report made when it
    // is absent.
    EXPECT_TRUE(fakes->crashes.reports.empty());

    VxForm withoutId;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // body begins with this text: without the id, user_name is the first key.
    net->PutUserId(withoutId, url, false);
    EXPECT_EQ(withoutId.ReadyToSend().rfind(R"({"user_name":)", 0), 0u);
}

TEST_F(HttpNetWorkTest, AMissingPlayerIdIsReportedAndSentAsNull) {
    VxForm form;
    // The url is not contacted here; PutUserId copies it into the crash report, which therefore
    // names the request that lacked the id.
    net->PutUserId(form, "http://x/chest/info", true);
    const std::string body = form.ReadyToSend();
    EXPECT_EQ(body.rfind(R"({"user_id":"null","user_name":"null",)", 0), 0u) << body;
    EXPECT_EQ(body.find(R"("ip_address":"null","adjust_adid")") != std::string::npos, true);
    EXPECT_NE(body.find(R"("timezone":"null")"), std::string::npos);
    ASSERT_EQ(fakes->crashes.reports.size(), 1u);
    EXPECT_EQ(fakes->crashes.reports[0], "PutUserId_ErrorException_Userid_null:http://x/chest/info");
}

TEST_F(HttpNetWorkTest, PushIdsGoOutOnceAfterTheyAreKnown) {
    auto& user = UserData::GetInstance();
    user.user_id = "u-1";
    // Each call builds a new identity block and may change signalSended, so the order of the calls
    // below is part of the test.
    auto signals = [&] {
        VxForm form;
        net->PutUserId(form, "http://x/", true);
        const auto body = nlohmann::json::parse(form.ReadyToSend());
        return std::make_pair(body["signal_id"].get<std::string>(), body["signal_token"].get<std::string>());
    };
    EXPECT_EQ(signals(), std::make_pair(std::string("null"), std::string("null")));
    user.signalId = "sig-1";
    user.signalToken = "NULL";  // absent in any letter case: the ids go out, the rule waits on
    EXPECT_EQ(signals(), std::make_pair(std::string("sig-1"), std::string("NULL")));
    EXPECT_FALSE(HttpNetWork::signalSended);
    user.signalToken = "tok-1";
    EXPECT_EQ(signals(), std::make_pair(std::string("sig-1"), std::string("tok-1")));
    EXPECT_TRUE(HttpNetWork::signalSended);
    // The ids are still in UserData, but signalSended now holds them back and both fields go out
    // as "null".
    EXPECT_EQ(signals(), std::make_pair(std::string("null"), std::string("null")));
    EXPECT_EQ(signals(), std::make_pair(std::string("null"), std::string("null")));
}

TEST_F(HttpNetWorkTest, LoggedBodiesHideSecretsButTheWireKeepsThem) {
    auto& user = UserData::GetInstance();
    user.user_id = "u-1";
    user.connection_id = "conn-secret";
    user.signalId = "sig-1";
    user.signalToken = "push-secret";
    user.Email = "mail-secret";
    server.SetReply(
        "user/info",
        Reply::Json(R"({"code":"200","data":{"token":"reply-secret","oppo_token":"oppo-secret"}})"));
    VxForm form;
    const std::string url = HttpNetWork::ServerAddress("user/info");
    net->PutUserId(form, url, true);
    // These two are ordinary form fields, added outside the identity block, so masking must also
    // cover what callers add themselves.
    form.AddField("code", "verify-secret");
    form.AddField("receipt", "receipt-secret");
    Answer answer;
    net->SendRequest(url, form, Into(answer));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return answer.calls > 0; }));

    // The first three values come from the identity block, the next two from the caller's fields
    // and the last two from the reply, so both directions of logging are covered.
    for (const char* secret : {"conn-secret", "push-secret", "mail-secret", "verify-secret", "receipt-secret",
                               "reply-secret", "oppo-secret"}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    // The key stays readable in the log; its value alone is replaced.
    EXPECT_TRUE(log.Contains(R"("connection_id":"***")"));
    EXPECT_TRUE(log.Contains("Send:" + url + "_"));
    EXPECT_TRUE(log.Contains("DeCompress_" + url + "_:"));
    EXPECT_FALSE(log.Contains("Send-Encrypt"));
    // Masking applies to the logged copy: the callback still gets the token, and the server below
    // still gets the real values.
    EXPECT_NE(answer.response.Data.find("reply-secret"), std::string::npos);
    const auto sent = server.RequestsTo("user/info");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("connection_id"), "conn-secret");
    EXPECT_EQ(sent[0].Field("signal_token"), "push-secret");
    EXPECT_FALSE(log.Contains(sent[0].data));
}

}  // namespace
}  // namespace game
