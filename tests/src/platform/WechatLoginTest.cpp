/*
 * Runs the WeChat login against a loopback web server and checks the bus messages, the retry
 * timing and the stored record. A test queues answers, calls the manager, then pumps frames until
 * a message arrives; the answers have to be queued before the call. The fixture swaps the resource
 * root for a private folder whose wechat.json names the loopback server as the API host. The
 * manager, the HTTP client and UserData are shared instances, so the fixture resets the client
 * around a test, and Restart() remakes the manager to tell what was read from disk from what was
 * still in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "src/data/player/UserData.h"
#include "src/data/store/StringEncrypt.h"
#include "src/platform/social/WechatManager.h"
#include "src/platform/social/WechatTokenStore.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoopbackWeb.h"

namespace game {
namespace {

using testing_support::FrameDriver;

// Distinctive texts, so that a hit for one of them in the stored record or the log can only be the
// token itself.
constexpr char kAccess[] = "ACCESS-TOKEN-5f2e9a";
constexpr char kRefresh[] = "REFRESH-TOKEN-c71b04";
// Sixty-four hex digits, the shape the token store accepts: WithoutAKeyTokensAreNotWritten sees an
// empty key, a short one and sixty-four letters z refused.
constexpr char kTestKey[] = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// Loopback stand-in for the WeChat web API and the picture host: every path answers its queued replies, then
// 500.
class FakeWechatApi : public testing_support::LoopbackWeb {
public:
    FakeWechatApi() {
        // ThreeTransportFailuresSendTheFailureOnce leans on this fallback: it queues nothing, so
        // its tries are answered with 500.
        HandleAll([](const Request&) { return Answer{500, ""}; });
    }
    // A field of the last request to `path`.
    std::string Param(const std::string& path, const std::string& name) const {
        const auto calls = RequestsTo(path);
        // The two marker texts let a failed comparison tell a request that never came from one
        // that lacked the field.
        if (calls.empty()) return "<no call>";
        auto it = calls.back().params.find(name);
        return it == calls.back().params.end() ? "<missing>" : it->second;
    }
};

// When requests went out and when their answers came in, in game time.
struct Timeline {
    // With one request under way at a time, answered[i] belongs to sent[i]. ExpectRetryDelays
    // pairs them by index.
    std::vector<double> sent;
    std::vector<double> answered;
};

class WechatLoginTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Watch() and the switched-off test read the client's pending count, so a request left by
        // an earlier test must not be counted here.
        engine::HttpClient::Instance().ResetForTests();
        originalRoot_ = engine::Resources::Root();
        resourceRoot_ = dataDir + "-resources";
        std::filesystem::create_directories(resourceRoot_ + "/config");
        // The new root holds just what is put there: these two copies and the wechat.json that
        // WriteConfig writes.
        for (const char* name : {"codec.json", "share.json"})
            std::filesystem::copy_file(originalRoot_ + "/config/" + name, resourceRoot_ + "/config/" + name);
        WriteConfig(kTestKey);
        engine::Resources::SetRoot(resourceRoot_);
        // WriteConfig has reset the resources already, but while the old root was still set, so it
        // is done again after the switch.
        engine::Resources::Reset();
        // Just the names listed here are recorded, so Empty() and the exact lists from Names()
        // speak of these messages and no others.
        messages = std::make_unique<testing_support::BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_WechatLogInSuccess, MessageDefine::Msg_WechatLogInFail,
            MessageDefine::Msg_WechatGetTokenSuccess, MessageDefine::Msg_WechatGetTokenFail,
            MessageDefine::Msg_WechatRefreshTokenFail, MessageDefine::Msg_WechatGetUserSuccess,
            MessageDefine::Msg_WechatGetUserFail, MessageDefine::Msg_HeadDownloaded});
    }
    void TearDown() override {
        engine::HttpClient::Instance().ResetForTests();
        messages.reset();
        // The root goes back before the private folder is deleted, so the resources do not point
        // at a folder that is gone.
        engine::Resources::SetRoot(originalRoot_);
        engine::Resources::Reset();
        // With an error_code, remove_all reports a file system error instead of throwing, so a
        // failed clean-up does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(resourceRoot_, ec);
        GameTest::TearDown();
    }
    // Also called in the middle of a test to change the key. The file is replaced as a whole, with
    // the loopback server kept as the host.
    void WriteConfig(const std::string& key) {
        nlohmann::json config = {
            {"appId", "wx-app"}, {"appSecret", "app-secret"}, {"apiHost", api.Base()}, {"tokenKey", key}};
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reset below.
        std::ofstream(resourceRoot_ + "/config/wechat.json") << config.dump();
        engine::Resources::Reset();
    }
    // A manager made afresh, as at the next start of the app.
    WechatManager* Restart() {
        // The old manager has to go first, or GetInstance would hand back the same object and its
        // fields would prove nothing about the disk. Pointers to it are dead afterwards, which is
        // why callers assign the result over their own.
        if (WechatManager* old = WechatManager::Existing())
            engine::World::Instance().DestroyImmediate(old->GetGameObject());
        return WechatManager::GetInstance();
    }
    // Gives an empty text both for a missing file and for one that cannot be unscrambled. A caller
    // looking for the absence of a token must therefore check first that the text is not empty, or
    // the search would pass on nothing.
    std::string StoredRecordText() {
        std::optional<std::string> text = engine::FileStore::ReadText(WechatManager::kRecordPath);
        if (!text) return "";
        return StringEncrypt::GetDecryptString(*text, "").value_or("");
    }
    static std::string Tokens(const std::string& access, const std::string& refresh,
                              const std::string& openid) {
        return nlohmann::json{{"access_token", access},
                              {"refresh_token", refresh},
                              {"openid", openid},
                              {"scope", "snsapi_userinfo"},
                              {"expires_in", 7200}}
            .dump();
    }
    // Watches the client's pending count while real time passes for the network.
    Timeline Watch(const std::function<bool()>& done, int limitMs = 8000) {
        Timeline timeline;
        // Call this right after starting a request: one already pending is noted as the first
        // send, and later changes are counted from there.
        size_t pending = engine::HttpClient::Instance().Pending();
        if (pending > 0) timeline.sent.push_back(engine::Time::RealtimeSinceStartup());
        // The result of PumpUntil is dropped, so running out of limitMs shows only in the caller's
        // own checks, such as the number of sends.
        FrameDriver::PumpUntil(
            [&] {
                const size_t now = engine::HttpClient::Instance().Pending();
                // A rise in the count is a send and a fall is an answer. Pending counts of 1, 0,
                // 1, 0, 1, 0 give three of each. An answer and a new send between two checks would
                // cancel out; the retry delay keeps them apart.
                if (now > pending) timeline.sent.push_back(engine::Time::RealtimeSinceStartup());
                if (now < pending) timeline.answered.push_back(engine::Time::RealtimeSinceStartup());
                // The count is noted before done() is asked, so the last answer is kept even when
                // the same check ends the wait.
                pending = now;
                return done();
            },
            limitMs);
        return timeline;
    }
    size_t Count(const std::string& name) const { return messages->Count(name); }

    // Built together with the fixture, so its address is there when SetUp writes the config.
    FakeWechatApi api;
    std::unique_ptr<testing_support::BusRecorder> messages;

private:
    std::string originalRoot_;
    std::string resourceRoot_;
};

// Each try after the first goes out `seconds` after the answer to the one before.
void ExpectRetryDelays(const Timeline& timeline, double seconds) {
    // A later try needs the answer before it: three sends need at least two answers. A failure
    // here returns from this helper alone, and a timeline with fewer than two sends passes with
    // nothing compared, so callers check the number of tries themselves.
    ASSERT_GE(timeline.answered.size() + 1, timeline.sent.size());
    for (size_t i = 1; i < timeline.sent.size(); ++i) {
        const double delay = timeline.sent[i] - timeline.answered[i - 1];
        EXPECT_GE(delay, seconds - 1e-6) << "try " << i + 1;
        // A try is seen at a frame, not at the moment it falls due, so two frames of lateness are
        // allowed. The tiny margin on both bounds absorbs rounding in the subtraction.
        EXPECT_LE(delay, seconds + 2 * FrameDriver::kFrame + 1e-6) << "try " << i + 1;
    }
}

TEST_F(WechatLoginTest, TheFeatureIsSwitchedOff) {
    WechatManager* wechat = WechatManager::GetInstance();
    EXPECT_FALSE(WechatManager::IsSupportWechat());
    // With the feature off, Login() has to stay silent: no request, and not even a failure
    // message.
    wechat->Login();
    FrameDriver::Step(2);  // a request made now or on a following frame would be in flight
    EXPECT_EQ(engine::HttpClient::Instance().Pending(), 0u);
    EXPECT_TRUE(messages->Empty());
    EXPECT_EQ(wechat->GetGameObject()->Name(), "WechatManager") << "the native layer answers to this name";
}

TEST_F(WechatLoginTest, TokenRequestRetriedTwiceHalfASecondApartThenSucceeds) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->WechatLoginSuccess("CODE-1");
    // The code from the native side is enough to count as logged in; no token has been asked for
    // yet.
    EXPECT_TRUE(wechat->IsLoggedIn());
    // 503 and 502 are failures of the transport and are tried again. A 200 that carries an error
    // in its body is not, as AnErrorInsideTheAnswerIsNotRetried shows.
    api.Queue(WechatManager::kAccessTokenPath,
              {{503, ""}, {502, ""}, {200, Tokens(kAccess, kRefresh, "o1")}});

    wechat->GetAccessToken();
    Timeline sent = Watch([&] { return Count(MessageDefine::Msg_WechatGetTokenSuccess) > 0; });
    ASSERT_EQ(sent.sent.size(), 3u);
    ExpectRetryDelays(sent, WechatManager::kRetryDelaySeconds);
    EXPECT_EQ(api.Hits(WechatManager::kAccessTokenPath), 3);
    EXPECT_EQ(api.Param(WechatManager::kAccessTokenPath, "appid"), "wx-app");
    EXPECT_EQ(api.Param(WechatManager::kAccessTokenPath, "secret"), "app-secret");
    EXPECT_EQ(api.Param(WechatManager::kAccessTokenPath, "code"), "CODE-1");
    EXPECT_EQ(api.Param(WechatManager::kAccessTokenPath, "grant_type"), "authorization_code");
    EXPECT_EQ(messages->Names(), (std::vector<std::string>{MessageDefine::Msg_WechatLogInSuccess,
                                                           MessageDefine::Msg_WechatGetTokenSuccess}));
    // Back at zero, so the two failures here are not charged to the next request.
    EXPECT_EQ(wechat->retryCount, 0);
    // The openid is stored in facebook_id, the field the game uses for this login's id as well.
    EXPECT_EQ(UserData::GetInstance().facebook_id, "o1");

    // Stored sealed: the tokens are nowhere in the unscrambled record, nor in the log; a fresh start reads
    // them.
    const std::string stored = StoredRecordText();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(kAccess), std::string::npos);
    EXPECT_EQ(stored.find(kRefresh), std::string::npos);
    wechat = Restart();
    EXPECT_TRUE(wechat->IsLoggedIn());
    EXPECT_EQ(wechat->MyWechatData.access_token, kAccess);
    EXPECT_EQ(wechat->MyWechatData.refresh_token, kRefresh);
    EXPECT_EQ(wechat->MyWechatData.openid, "o1");
    EXPECT_EQ(wechat->MyWechatData.code, "CODE-1");
    // Checked after the restart, so lines logged while the record was being read back are covered
    // too.
    EXPECT_FALSE(log.Contains(kAccess));
    EXPECT_FALSE(log.Contains(kRefresh));
}

TEST_F(WechatLoginTest, ThreeTransportFailuresSendTheFailureOnce) {
    // The three requests share one retry rule. A pointer to member lets a single loop body start
    // whichever request the case names.
    struct Case {
        const char* path;
        void (WechatManager::*request)();
        const char* failure;
    };
    for (const Case& c : {Case{WechatManager::kAccessTokenPath, &WechatManager::GetAccessToken,
                               MessageDefine::Msg_WechatGetTokenFail},
                          Case{WechatManager::kRefreshTokenPath, &WechatManager::RefreshAccessToken,
                               MessageDefine::Msg_WechatRefreshTokenFail},
                          Case{WechatManager::kUserInfoPath, &WechatManager::GetUserInfo,
                               MessageDefine::Msg_WechatGetUserFail}}) {
        SCOPED_TRACE(c.path);
        messages->Clear();
        WechatManager* wechat = WechatManager::GetInstance();
        wechat->WechatLoginSuccess("CODE");
        // WechatLoginSuccess sends a message of its own. Left in the recorder, it would end the
        // wait below at once and add a name to the exact list.
        messages->Clear();
        (wechat->*c.request)();
        Timeline sent = Watch([&] { return !messages->Empty(); });
        FrameDriver::RunFor(1);  // no fourth try comes
        // Hits are counted at the server, so a request still on its way has to land first or an
        // extra try would be missed.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        // The count is kept by path, and the cases use different paths, so the tries of an earlier
        // round do not add to this one.
        EXPECT_EQ(api.Hits(c.path), 3);
        ExpectRetryDelays(sent, WechatManager::kRetryDelaySeconds);
        EXPECT_EQ(messages->Names(), (std::vector<std::string>{c.failure}));
        EXPECT_EQ(wechat->retryCount, 0);
        EXPECT_TRUE(wechat->IsLoggedIn()) << "a transport failure keeps the login";
    }
}

TEST_F(WechatLoginTest, AnErrorInsideTheAnswerIsNotRetried) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->WechatLoginSuccess("CODE");
    const std::string error = R"({"errcode":40029,"errmsg":"invalid code"})";
    // One answer for each path: a retry would meet the fallback 500 and raise the hit count to 2.
    api.Queue(WechatManager::kAccessTokenPath, {{200, error}});
    api.Queue(WechatManager::kUserInfoPath, {{200, error}});
    // Filled beforehand, so that the refused profile request can be seen to empty it.
    UserData::GetInstance().facebook_id = "o1";

    wechat->GetAccessToken();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Count(MessageDefine::Msg_WechatGetTokenFail) > 0; }));
    // Unlike a transport failure, a refusal inside the answer ends the login.
    EXPECT_FALSE(wechat->IsLoggedIn());
    wechat->GetUserInfo();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Count(MessageDefine::Msg_WechatGetUserFail) > 0; }));
    EXPECT_TRUE(UserData::GetInstance().facebook_id.empty());
    FrameDriver::RunFor(1);
    ASSERT_TRUE(FrameDriver::SettleNetwork());  // a retry started meanwhile has arrived
    EXPECT_EQ(api.Hits(WechatManager::kAccessTokenPath), 1);
    EXPECT_EQ(api.Hits(WechatManager::kUserInfoPath), 1);
    EXPECT_EQ(
        Count(MessageDefine::Msg_WechatGetTokenSuccess) + Count(MessageDefine::Msg_WechatGetUserSuccess), 0u);
}

TEST_F(WechatLoginTest, HeadAddressMovesToHttpsWith132) {
    struct Case {
        const char* answered;
        const char* kept;
    };
    // The scheme is matched without regard to case and becomes https, and the last path segment
    // gives way to 132: /mmopen/abc/0 turns into /mmopen/abc/132, and a lone /x into /132. Another
    // scheme, or none, gives an empty address.
    for (const Case& c : {Case{"http://pic.example/mmopen/abc/0", "https://pic.example/mmopen/abc/132"},
                          Case{"https://pic.example/mmopen/abc/46", "https://pic.example/mmopen/abc/132"},
                          Case{"HTTP://pic.example/x", "https://pic.example/132"},
                          Case{"ftp://pic.example/x/0", ""}, Case{"pic.example/x/0", ""}}) {
        EXPECT_EQ(WechatManager::HeadAddress(c.answered), c.kept) << c.answered;
    }
}

TEST_F(WechatLoginTest, UserInfoStoresTheProfileAndStartsTheHeadDownload) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->MyWechatData.access_token = kAccess;
    wechat->MyWechatData.openid = "o1";
    const std::string head = api.Base() + "/head/0";
    api.Queue(WechatManager::kUserInfoPath, {{200, nlohmann::json{{"openid", "o1"},
                                                                  {"nickname", "Lin"},
                                                                  {"sex", 1},
                                                                  {"headimgurl", head},
                                                                  {"privilege", nlohmann::json::array()}}
                                                       .dump()}});

    wechat->GetUserInfo();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Count(MessageDefine::Msg_WechatGetUserSuccess) > 0; }));
    EXPECT_EQ(api.Param(WechatManager::kUserInfoPath, "access_token"), kAccess);
    EXPECT_EQ(api.Param(WechatManager::kUserInfoPath, "openid"), "o1");
    EXPECT_EQ(wechat->MyWechatData.nickname, "Lin");
    EXPECT_EQ(wechat->MyWechatData.headimgurl, "https://127.0.0.1:" + api.Base().substr(17) + "/head/132");
    EXPECT_EQ(UserData::GetInstance().facebook_name, "Lin");
    EXPECT_EQ(UserData::GetInstance().facebook_id, "o1");
    // The download goes to the rewritten https address while the loopback address is plain http,
    // so the test checks that it has started and does not wait for the picture.
    EXPECT_TRUE(wechat->IsDownloadingHead());
    EXPECT_NE(StoredRecordText().find("/head/132"), std::string::npos) << "the record is written";
}

TEST_F(WechatLoginTest, HeadDownloadRetriedEverySecondUntilItArrives) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->MyWechatData.openid = "o1";
    // Set directly and not through HeadAddress, so the http address stays as it is and the
    // loopback server can deliver the picture.
    wechat->MyWechatData.headimgurl = api.Base() + "/head/132";
    // A 404 is tried again just like a 500.
    api.Queue("/head/132", {{404, ""}, {500, ""}, {200, "PNG-BYTES"}});

    wechat->DownloadHead();
    Timeline sent = Watch([&] { return Count(MessageDefine::Msg_HeadDownloaded) > 0; });
    ASSERT_EQ(sent.sent.size(), 3u);
    ExpectRetryDelays(sent, WechatManager::kHeadRetrySeconds);
    // at() throws when the entry is missing, and the ASSERT stops an empty one before it is
    // dereferenced below.
    ASSERT_TRUE(UserData::GetInstance().heads.at("o1"));
    EXPECT_EQ(*UserData::GetInstance().heads.at("o1"), "PNG-BYTES");
    EXPECT_EQ(wechat->MyWechatData.headimgpath, "/wechat_o1.png");
    EXPECT_EQ(engine::FileStore::ReadText("/wechat_o1.png").value_or(""), "PNG-BYTES");
    EXPECT_NE(StoredRecordText().find("/wechat_o1.png"), std::string::npos);
    EXPECT_FALSE(wechat->IsDownloadingHead());

    // The saved picture comes back at the next start.
    UserData::GetInstance().heads.clear();
    // With heads emptied and the manager remade, the bytes have to come from the file that the
    // record's headimgpath names.
    wechat = Restart();
    wechat->LoadHeadFromLocal();
    ASSERT_TRUE(UserData::GetInstance().heads.count("o1"));
    EXPECT_EQ(*UserData::GetInstance().heads.at("o1"), "PNG-BYTES");
}

TEST_F(WechatLoginTest, AnOpenIdUnfitForAFileNameKeepsThePictureUnsaved) {
    WechatManager* wechat = WechatManager::GetInstance();
    // Put into the usual name, this would give /wechat_../o1.png, a path with a folder step inside
    // it.
    wechat->MyWechatData.openid = "../o1";
    wechat->MyWechatData.headimgurl = api.Base() + "/head/132";
    api.Queue("/head/132", {{200, "PNG-BYTES"}});
    wechat->DownloadHead();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Count(MessageDefine::Msg_HeadDownloaded) > 0; }));
    EXPECT_TRUE(wechat->MyWechatData.headimgpath.empty());
    // The exact list shows that the record was written and that no picture was saved under some
    // other name.
    EXPECT_EQ(engine::FileStore::List(), (std::vector<std::string>{"wechat.txt"}));
}

TEST_F(WechatLoginTest, LoginFailureEmptiesAndWritesTheRecord) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->MyWechatData.access_token = kAccess;
    wechat->MyWechatData.openid = "o1";
    // A filled record goes to disk first, so the restart below can tell an emptied record from one
    // that was never written.
    ASSERT_TRUE(wechat->Write2Disk());
    // The login window's own 2-second wait ended without a native answer.
    EXPECT_EQ(wechat->GetGameObject()->SendMessage("WechatLoginFail", "no callback"), 1);
    EXPECT_EQ(wechat->WechatErr, "no callback");
    EXPECT_FALSE(wechat->IsLoggedIn());
    EXPECT_EQ(messages->Names().back(), MessageDefine::Msg_WechatLogInFail);
    wechat = Restart();
    EXPECT_TRUE(wechat->MyWechatData.openid.empty());
    EXPECT_FALSE(wechat->HasAccessTokenGot());
}

TEST_F(WechatLoginTest, StoredTokensThatDoNotOpenAreRefused) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->MyWechatData.access_token = kAccess;
    wechat->MyWechatData.refresh_token = kRefresh;
    wechat->MyWechatData.nickname = "Lin";
    ASSERT_TRUE(wechat->Write2Disk());
    // The untouched record is the base: each case changes a copy, so the damage does not add up
    // from one case to the next.
    nlohmann::json record = nlohmann::json::parse(StoredRecordText());

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
    };
    // In the swapped case both texts are properly sealed, but a token is sealed for its own field
    // name, the second argument of WechatTokenStore::Seal, so neither opens in the other's place.
    // The plain case puts in a token that was never sealed.
    const std::vector<Case> cases = {
        {"altered",
         [](nlohmann::json& r) {
             std::string sealed = r["access_token"];
             // The middle character becomes A, or B if it was A already, so the text is sure to
             // change while its length stays the same.
             sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
             r["access_token"] = sealed;
         }},
        {"swapped", [](nlohmann::json& r) { std::swap(r["access_token"], r["refresh_token"]); }},
        {"plain", [](nlohmann::json& r) { r["access_token"] = kAccess; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json changed = record;
        c.change(changed);
        // The changed record is scrambled in the usual way, so the file itself reads well and the
        // token is what gets refused.
        ASSERT_TRUE(engine::FileStore::WriteAtomic(
            WechatManager::kRecordPath, StringEncrypt::GetEncryptString(changed.dump(), "").value()));
        wechat = Restart();
        EXPECT_FALSE(wechat->IsLoggedIn());
        EXPECT_FALSE(wechat->HasAccessTokenGot());
        // Altering the access token alone empties the refresh token too: the two stand or fall
        // together.
        EXPECT_TRUE(wechat->MyWechatData.refresh_token.empty());
        EXPECT_EQ(wechat->MyWechatData.nickname, "Lin") << "the rest of the record stays";
    }
    // Under another key nothing opens either.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(WechatManager::kRecordPath,
                                               StringEncrypt::GetEncryptString(record.dump(), "").value()));
    // Sixty-four sevens are valid hex, so this is a well-formed key, just not the one the record
    // was sealed with. The unchanged record was written back first, so the key alone makes the
    // difference.
    WriteConfig(std::string(64, '7'));
    EXPECT_FALSE(Restart()->HasAccessTokenGot());
}

TEST_F(WechatLoginTest, WithoutAKeyTokensAreNotWritten) {
    WechatManager* wechat = WechatManager::GetInstance();
    wechat->WechatLoginSuccess("CODE");
    const std::string before = engine::FileStore::ReadText(WechatManager::kRecordPath).value_or("");
    ASSERT_FALSE(before.empty());
    // No key, one that is too short, and one of the right length that is not hex.
    for (const std::string& key : {std::string(), std::string("short"), std::string(64, 'z')}) {
        WriteConfig(key);
        wechat->MyWechatData.access_token = kAccess;
        EXPECT_FALSE(wechat->Write2Disk()) << "key \"" << key << "\"";
        // A refused write leaves the earlier file exactly as it was, so no token reaches the disk
        // unsealed.
        EXPECT_EQ(engine::FileStore::ReadText(WechatManager::kRecordPath).value_or(""), before);
    }
    // The last key of the loop is still in force, and sealing gives no value rather than the plain
    // text.
    EXPECT_FALSE(WechatTokenStore::Seal(kAccess, "access_token").has_value());
}

TEST_F(WechatLoginTest, ADamagedRecordIsKeptAsideAndTheManagerStartsEmpty) {
    // Written before the first GetInstance, since the manager reads its record as it is made.
    ASSERT_TRUE(engine::FileStore::WriteAtomic(WechatManager::kRecordPath, "not a scrambled record"));
    WechatManager* wechat = WechatManager::GetInstance();
    EXPECT_FALSE(wechat->IsLoggedIn());
    EXPECT_TRUE(wechat->MyWechatData.code.empty());
    EXPECT_TRUE(engine::FileStore::Exists("/wechat.txt.damaged"));
}

}  // namespace
}  // namespace game
