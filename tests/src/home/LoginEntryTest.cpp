/*
 * Drives the login window frame by frame against a fake server and faked platform services, then
 * checks the requests sent, the windows showing and what the player's files and settings hold. The
 * fixture supplies an accepting server and a finished tutorial; a test replaces the replies it
 * cares about, opens the login, pumps until a window or request appears, and reads the result. The
 * singletons, settings and fakes are shared by the rows of a table, so a row first closes the
 * windows of the previous one, and running counters are compared as differences. Replies and
 * recorders must be in place before the step that triggers them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/career/GuideGame.h"
#include "src/challenge/DataPvpGame.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/login/LoginEntry.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/verararo/GameShare.h"
#include "tests/src/home/LoginFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

namespace login_test {
namespace {

using game::DataCache;
using game::LoginType;
using game::UIWindowName;
using game::UserData;
using nlohmann::json;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;
using game::PlayerPreferDefine;

// Pending results are stored under this id, and the "own link" row uses it as the sharer. Both
// work because it is also the id of the player whom the default login reply logs in.
constexpr const char* kPlayer = "u41";

// The steps of the login flow after the start-up checks, on Android outside the partner channel, with the
// tutorial done unless a test says otherwise, and the attribution roles named after themselves.
class LoginEntryTest : public LoginTest {
protected:
    // The base set-up runs first and these defaults are laid over it. A test can still replace a
    // reply, as long as it does so before the request goes out.
    void SetUp() override {
        LoginTest::SetUp();
        engine::Settings::Instance().SetInt(PlayerPreferDefine::CompleteGuide, 1);
        // With the token equal to the role name, the events recorded by the attribution fake can
        // be compared directly with the role constants.
        for (const char* role : {"firstLogin", game::LoginEntry::kTenthRole, game::LoginEntry::kFirstTenRole})
            game::Statistics::SetEventToken(role, role);
        server.SetReply("login", Reply::Ok(LoginData()));
        server.SetReply("verificationCode", Reply::Ok({{"code", "vc-1"}}));
        // The balances differ from the 500 coins of the login reply, so a test can tell whether
        // the upload's answer or the login's was applied last.
        server.SetReply(
            "battle/result/upload",
            Reply::Ok(
                {{"current_coin", 900}, {"current_cash", 35}, {"popup", true}, {"special_time", 1800}}));
    }

    // Opens the login window after its first login was made, so the decision offers what the flags ask.
    void OpenLater(bool autoLog = false, bool offlineLog = false) {
        // The flag belongs to the class and not to one window, so it keeps its value between
        // openings. It has to be lowered before the window opens, or the login would take the
        // silent first-login route and ignore both flags.
        game::LoginWindow::firstLogin = false;
        // The flags are captured by value, so the callback does not depend on how long this
        // function's arguments live.
        OpenLogin([autoLog, offlineLog](game::LoginWindow& login) {
            login.AutoLog = autoLog;
            login.OfflineLog = offlineLog;
        });
    }
    // The pending result of the player, as the match window leaves it.
    static void WritePending(int field, const std::string& code) {
        // The id is set for the write and wiped afterwards together with the record. Memory then
        // looks as it does before a login, and the flow can learn of the result from the file
        // alone. A field of 0 stands for nothing pending.
        UserData& user = UserData::GetInstance();
        user.user_id = kPlayer;
        user.pvpRecord = {kPlayer, code, field, 3, true, R"({"sets":[[10,9]]})"};
        // A fatal assertion leaves just this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(user.WritePvpRecord());
        user.pvpRecord = {};
        user.user_id.clear();
    }
    // Reads the file again instead of trusting memory, so it shows what would survive a restart.
    // The read goes through the shared UserData and overwrites its id and record; the caller gets
    // a copy that later reads do not change.
    static game::LocalPvpResultRecord Pending() {
        UserData& user = UserData::GetInstance();
        user.user_id = kPlayer;
        user.ReadPvpRecord();
        return user.pvpRecord;
    }
    // On a failure the log's warnings and errors say where the road ended.
    bool RunUntilHome() {
        const bool home = FrameDriver::PumpUntil([&] { return Entered(UIWindowName::Home); }, 30000);
        // The log lines are added as non-fatal failures so that they are all reported. Stopping
        // the test is left to the caller's ASSERT_TRUE on the returned value.
        if (!home) {
            for (const engine::LogLine& line : log.Lines())
                if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
        }
        return home;
    }
    // The cast gives null when the window is absent or of another type, so call it after
    // RunUntilHome has succeeded.
    game::HomeWindow* Home() { return dynamic_cast<game::HomeWindow*>(ui().GetWindow(UIWindowName::Home)); }
    // An absent notice reads as an empty string, which makes the comparison in the test fail
    // instead of reaching into a window that is not there.
    std::string DoubleText(const char* part) {
        if (!Entered(UIWindowName::TipsDoubleButton)) return "";
        return UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), part);
    }
    // The requests are kept in a member so that the returned pointer outlives the call. The next
    // LastTo replaces them, which invalidates any pointer handed out earlier. With no request to
    // the path the result is null.
    const FakeGameServer::Request* LastTo(const std::string& path) {
        requests_ = server.RequestsTo(path);
        return requests_.empty() ? nullptr : &requests_.back();
    }
    std::vector<std::string> AttributionEvents() const { return fakes->attribution.events; }

private:
    std::vector<FakeGameServer::Request> requests_;
};

// ---- The login choice.

TEST_F(LoginEntryTest, TheFirstLoginIsSilentAndTakesTheHeldSocialLoginElseTheStoredKind) {
    struct Case {
        const char* name;
        std::string held;        // the social SDK's held login
        bool initialised;        // the SDK is already initialised
        const char* storedKind;  // the login type file; "" as a logout leaves it
        LoginType sent;
        std::string facebookId;
    };
    // A held login wins over the stored kind: the first row stores "LoginCustom" but holds "fb-77"
    // and logs in as LoginFacebook. Without a held login the stored "LoginApple" is used, and an
    // empty file falls back to LoginCustom.
    const Case cases[] = {
        {"held login, SDK asleep", "fb-77", false, "LoginCustom", LoginType::LoginFacebook, "fb-77"},
        {"held login, SDK awake", "fb-78", true, "", LoginType::LoginFacebook, "fb-78"},
        {"no held login, stored kind", "", false, "LoginApple", LoginType::LoginApple, ""},
        {"no held login, nothing stored", "", true, "", LoginType::LoginCustom, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Windows of the previous row are still known to the window manager. They are closed, and
        // given a moment to go, so that the lookups below find this row's login window.
        ui().CloseAllWindow(false, true);
        Step(2);
        game::LoginWindow::firstLogin = true;
        fakes->social.Relaunch();
        fakes->social.heldUserId = c.held;
        fakes->social.initialized = c.initialised;
        // The fake's counters run on across rows, so their starting values are noted and the
        // checks use the difference.
        const int inits = fakes->social.inits;
        const int activations = fakes->social.activations;
        // An id left by the row before could otherwise pass for this row's own. The rows without a
        // held login expect none in the request.
        UserData::GetInstance().facebook_id.clear();
        ASSERT_TRUE(UserData::GetInstance().WriteLoginTypeRecord(c.storedKind));
        // The answer waits until the window has been looked at while the login is under way.
        std::promise<void> looked;
        // The handler may be copied while a plain future can only be moved, hence the shared
        // future. The limit of ten seconds lets the handler finish even if a failed assertion
        // means the promise is never fulfilled.
        server.SetHandler("login", [answer = looked.get_future().share()](const FakeGameServer::Request&) {
            answer.wait_for(std::chrono::seconds(10));
            return Reply::Ok(LoginData());
        });
        const size_t logins = Hits("login");
        OpenLogin();
        // The hit is counted when the request arrives, before its answer is released, so from here
        // the window is known to be waiting for the login.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("login") == logins + 1; }));
        engine::GameObject* root = Root(UIWindowName::Login);
        EXPECT_TRUE(Active(root, "circle"));
        EXPECT_FALSE(Active(root, "BtnFB"));
        EXPECT_FALSE(Active(root, "BtnGuest"));
        // Releases the held answer. This must come after the checks on the circle and the buttons,
        // since the login may complete at once, and before waiting for the home screen, which
        // cannot open without it.
        looked.set_value();
        // A request without a social id reads back as the text "null", so the empty id of the
        // table is translated before comparing.
        EXPECT_EQ(LastTo("login")->Field("facebook_id"), c.facebookId.empty() ? "null" : c.facebookId);
        // A sleeping SDK is initialised once and not activated; one already awake is activated
        // once and not initialised again. The "fb-77" row gives 1 and 0, the "fb-78" row 0 and 1.
        EXPECT_EQ(fakes->social.inits - inits, c.initialised ? 0 : 1);
        EXPECT_EQ(fakes->social.activations - activations, c.initialised ? 1 : 0);
        ASSERT_TRUE(RunUntilHome());
        EXPECT_EQ(DataCache::Instance().loginType, c.sent);
        // A missing file becomes "?", which matches no login type and so shows up as a plain
        // mismatch.
        EXPECT_EQ(game::RecordFile::ReadText("/LoginType_.txt").value_or("?"), game::ToString(c.sent));
        EXPECT_FALSE(Active(Root(UIWindowName::Login), "BtnFB")) << "no button is ever shown";
    }
}

TEST_F(LoginEntryTest, LaterLoginsFollowTheOpenersFlagsOrOfferTheButtons) {
    struct Case {
        const char* name;
        bool autoLog;
        bool offlineLog;
        bool login;
        bool notice;
        bool buttons;
    };
    // AutoLog is decided before OfflineLog: with both set, the second row logs in and shows no
    // notice. OfflineLog alone gives the notice without a request, and with neither flag the
    // buttons wait for the player.
    const Case cases[] = {
        {"relogin", true, false, true, false, false},
        {"relogin after declining", true, true, true, false, false},
        {"declined to reconnect", false, true, false, true, false},
        {"reopened", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        const size_t logins = Hits("login");
        OpenLater(c.autoLog, c.offlineLog);
        // Waits for whichever of the three outcomes comes first, so a wrong one is reported by the
        // checks below and not as a timeout.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] {
            return Hits("login") > logins || Entered(UIWindowName::TipsSingleButton) ||
                   Active(Root(UIWindowName::Login), "BtnGuest");
        }));
        // Lets outstanding requests finish first. A login sent late would otherwise be missed in
        // the rows that expect none.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Hits("login") > logins, c.login);
        EXPECT_EQ(Showing(UIWindowName::TipsSingleButton), c.notice);
        if (c.notice) {
            EXPECT_EQ(TipsText(), kOffline);
        }
        engine::GameObject* root = Root(UIWindowName::Login);
        // All three conditions must hold for the buttons to count as offered. In the other rows it
        // is enough that one of them fails.
        EXPECT_EQ(Active(root, "BtnFB") && Active(root, "BtnGuest") && !Active(root, "circle"), c.buttons);
    }
}

TEST_F(LoginEntryTest, TheSocialButtonLogsInWithTheHeldOrNewLoginAndOtherwiseBringsTheButtonsBack) {
    struct Case {
        const char* name;
        std::string held;
        // The values are, in order, the error text, whether the player cancelled, and the user id.
        // An answer with all three empty or false is neither an error nor a cancel, yet without an
        // id it cannot log in.
        game::SocialLoginResult answer;
        bool asked;              // the interactive login ran
        std::string facebookId;  // of the login request; "-" for none sent
    };
    const Case cases[] = {
        {"held login", "fb-5", {}, false, "fb-5"},
        {"new login", "", {"", false, "fb-6"}, true, "fb-6"},
        {"cancelled", "", {"", true, ""}, true, "-"},
        {"error", "", {"The network is down", false, ""}, true, "-"},
        {"no token", "", {"", false, ""}, true, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        fakes->social.Relaunch();
        fakes->social.heldUserId = c.held;
        // Queued before the click, because the interactive login takes its answer from this queue.
        fakes->social.QueueLoginResults({c.answer});
        const size_t asked = fakes->social.loginCalls.size();
        const size_t logins = Hits("login");
        OpenLater();
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Active(Root(UIWindowName::Login), "BtnFB"); }));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Login), "BtnFB"));
        // Looked at right after the click, before the test pumps further, to catch the state in
        // which a second click must not be possible.
        EXPECT_FALSE(Active(Root(UIWindowName::Login), "BtnGuest")) << "hidden while the login runs";
        EXPECT_TRUE(Active(Root(UIWindowName::Login), "circle"));
        if (c.facebookId != "-") {
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("login") == logins + 1; }));
            EXPECT_EQ(LastTo("login")->Field("facebook_id"), c.facebookId);
            ASSERT_TRUE(RunUntilHome());
            EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginFacebook);
        } else {
            // The returning guest button marks the end of the failed attempt. Requests are then
            // settled before counting, so that a login sent in spite of the failure would be seen.
            ASSERT_TRUE(
                FrameDriver::PumpUntil([&] { return Active(Root(UIWindowName::Login), "BtnGuest"); }));
            ASSERT_TRUE(FrameDriver::SettleNetwork());
            EXPECT_EQ(Hits("login"), logins);
            EXPECT_TRUE(Active(Root(UIWindowName::Login), "BtnFB"));
            EXPECT_FALSE(Active(Root(UIWindowName::Login), "circle"));
            // The "new login" row has left LoginFacebook in the shared cache, so LoginCustom in
            // the "cancelled" row means the type was put back and not merely left alone.
            EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
        }
        // A held login is used as it is, without showing the player the SDK's login. The other
        // rows ask exactly once.
        EXPECT_EQ(fakes->social.loginCalls.size() - asked, c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(fakes->social.loginCalls.back(), std::vector<std::string>{"public_profile"});
        }
    }
}

TEST_F(LoginEntryTest, TheGuestButtonLogsInAsAGuestAndTheSdkScreenStopsTime) {
    // Starts from the other type, so that LoginCustom after the click is known to come from the
    // button.
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    OpenLater();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Active(Root(UIWindowName::Login), "BtnGuest"); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Login), "BtnGuest"));
    EXPECT_FALSE(Active(Root(UIWindowName::Login), "BtnFB"));
    EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
    ASSERT_TRUE(RunUntilHome());
    EXPECT_EQ(game::RecordFile::ReadText("/LoginType_.txt").value_or("?"), "LoginCustom");

    // The social SDK initialised by a button keeps its hide callback.
    ui().CloseAllWindow(false, true);
    Step(2);
    fakes->social.Relaunch();
    OpenLater();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Active(Root(UIWindowName::Login), "BtnFB"); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Login), "BtnFB"));
    // The click starts the initialisation but does not guarantee that it has finished. The shown
    // and hidden signals below need the callback that is handed over with it.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return fakes->social.initialized; }));
    fakes->social.SetShown(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Showing the game again checks the way back and also returns the global time scale to 1, so
    // that later steps do not run with time stopped.
    fakes->social.SetShown(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// ---- The login reply.

TEST_F(LoginEntryTest, AFailedOrRefusedLoginEndsAtTheNetworkNotice) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // The three rows fail at different depths: the request itself, a well-formed answer that
    // refuses, and an accepted answer whose player id is empty. The last must count as a failure
    // too, since a session cannot start without an id.
    const Case cases[] = {
        {"transport failure", Reply::Status(500)},
        {"refused", Reply::Json(R"({"code":"1001","success":"false"})")},
        {"no player id", Reply::Ok(LoginData(""))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        server.SetReply("login", c.reply);
        // Created before the window opens, so a heartbeat started at any point of the failed login
        // is recorded.
        BusRecorder started({MessageDefine::Msg_StartHeart});
        OpenLater(true);
        ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
        EXPECT_EQ(TipsText(), kOffline);
        EXPECT_EQ(TipsButton(), "Exit");
        // The notice alone does not prove that nothing else is under way. The negative checks are
        // made after the network has gone quiet.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_TRUE(started.Empty());
        EXPECT_FALSE(Showing(UIWindowName::Home));
        EXPECT_FALSE(game::HttpNetWork::isLogin);
    }
}

TEST_F(LoginEntryTest, AnAcceptedLoginStartsTheSessionAndCountsTheFirstLoginOncePerPlayer) {
    // The order matters: the repeated "u41" shows that a second login is not counted, and "u42"
    // that the count is kept per player and not per device.
    for (const char* player : {"u41", "u41", "u42"}) {
        SCOPED_TRACE(player);
        ui().CloseAllWindow(false, true);
        Step(2);
        // Puts in place what an accepted login has to clear: a raised relogin flag and daily data
        // from an earlier session. Without this the checks below would pass even if nothing was
        // reset.
        game::SDKManager::reLogin = true;
        DataCache::Instance().loginType = LoginType::LoginCustom;
        DataCache::Instance().dailyData.emplace();
        server.SetReply("login", Reply::Ok(LoginData(player)));
        const size_t events = AttributionEvents().size();
        BusRecorder session({MessageDefine::Msg_StartHeart, MessageDefine::Msg_UploadLanguage,
                             MessageDefine::Msg_RequsetPlayAds, MessageDefine::Msg_RequestDailyInfo,
                             MessageDefine::Msg_RequestBonusInfo});
        OpenLater(true);
        ASSERT_TRUE(RunUntilHome());
        EXPECT_FALSE(game::SDKManager::reLogin);
        EXPECT_FALSE(DataCache::Instance().dailyData);
        EXPECT_EQ(fakes->crashes.userId, player);
        // The mark is a setting of its own for each player, such as "startu42", which is how the
        // first login is recognised later.
        EXPECT_EQ(engine::Settings::Instance().GetInt(std::string("start") + player, 0), 1);
        // In the first pass no event exists yet, so it is a first login. In the second "u41" comes
        // back with one event recorded, so nothing is added. In the third "u42" is new and adds
        // one.
        const bool first = std::string(player) == "u42" || events == 0;
        EXPECT_EQ(AttributionEvents().size() - events, first ? 1u : 0u);
        if (first) {
            EXPECT_EQ(AttributionEvents().back(), "firstLogin");
        }
        // The whole list is compared, so a message that is missing, sent twice or out of order
        // fails the test.
        EXPECT_EQ(session.Names(), (std::vector<std::string>{
                                       MessageDefine::Msg_StartHeart, MessageDefine::Msg_UploadLanguage,
                                       MessageDefine::Msg_RequsetPlayAds, MessageDefine::Msg_RequestDailyInfo,
                                       MessageDefine::Msg_RequestBonusInfo}));
    }
}

// ---- The pending result.

TEST_F(LoginEntryTest, APendingResultIsUploadedWithItsCodeBeforeTheEntry) {
    struct Case {
        const char* name;
        int field;
        std::string code;
        bool fetched;  // the upload carries a code asked for now
        bool uploaded;
    };
    // The stored code decides the route: an empty one makes the flow ask for "vc-1" before
    // uploading, while "vc-old" is sent as it stands. With field 0 neither request is needed.
    const Case cases[] = {
        {"nothing pending", 0, "", false, false},
        {"pending without a code", 7, "", true, true},
        {"pending with its code", 7, "vc-old", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        WritePending(c.field, c.code);
        const size_t uploads = Hits("battle/result/upload");
        OpenLater(true);
        ASSERT_TRUE(RunUntilHome());
        EXPECT_EQ(Hits("battle/result/upload") - uploads, c.uploaded ? 1u : 0u);
        if (c.uploaded) {
            const FakeGameServer::Request* upload = LastTo("battle/result/upload");
            // The id is accepted as a number or as text. If the key is missing the value is null,
            // which equals neither.
            const json matchId = upload->json.value("match_id", json());
            EXPECT_TRUE(matchId == 7 || matchId == "7") << matchId;
            EXPECT_EQ(upload->Field("code"), c.fetched ? "vc-1" : c.code);
            EXPECT_EQ(upload->Field("result"), "true");
            // Read from the file again, so this shows that the stored record was cleared and not
            // just the one in memory.
            EXPECT_EQ(Pending().field, 0) << "the result left the device";
            // The balances of the upload's answer replace those that the login brought, because
            // they already include the result of the match.
            EXPECT_EQ(UserData::GetInstance().GetCoin(), 900);
            EXPECT_EQ(UserData::GetInstance().GetCash(), 35);
            EXPECT_TRUE(DataCache::Instance().popup);
            EXPECT_EQ(DataCache::Instance().special_time, 1800);
        }
        if (c.fetched) {
            EXPECT_EQ(game::HttpNetWork::vertificationCode, "vc-1");
        }
    }
}

TEST_F(LoginEntryTest, AFetchedCodeIsWrittenIntoThePendingFileBeforeTheUpload) {
    WritePending(7, "");
    // Leaving the upload without an answer holds the flow at the point where the code has been
    // fetched and the result has not been accepted, so the file can be examined in between.
    server.SetReply("battle/result/upload", Reply::NoAnswer());
    OpenLater(true);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("battle/result/upload") == 1; }));
    // The code must reach the file before the upload starts. If the game ended here, the next
    // login would find "vc-1" stored and send the result with the same code.
    const game::LocalPvpResultRecord pending = Pending();
    EXPECT_EQ(pending.vertificationCode, "vc-1");
    EXPECT_EQ(pending.field, 7) << "still pending while the upload runs";
}

// The pending result leaves the device only once the server has it: accepted, or refused as counted already
// ("1", "14") or as an upload it can never take ("9"). Any other refusal keeps it for the next login; "500"
// (the code did not pass) also drops its code. Every refusal's text is the player's words.
TEST_F(LoginEntryTest, AFailedRequestOrARefusalKeepsTheResultPendingUntilTheServerHasIt) {
    struct Case {
        const char* name;
        Reply code;
        Reply upload;
        bool doubleNotice;  // "Retry"/"Cancel"
        int fieldAfter;
        // Rows that leave out the last values get these defaults: the fetched code stays in the
        // file and no single notice text is checked.
        const char* codeAfter = "vc-2";
        const char* shown = nullptr;  // the single notice's text, in English
    };
    const auto refusal = [](const char* code) {
        return Reply::Json(std::string(R"({"code":")") + code + R"(","success":"false"})");
    };
    const Reply vc2 = Reply::Ok({{"code", "vc-2"}});
    // Failure of either request, or refusal of the code, offers a retry; a refused upload gives
    // one button, as asking again would bring the same answer. Field and code change separately:
    // "1" sets the field to 0 but leaves "vc-2" in the file, while "500" keeps field 7 and empties
    // the code, so the next login fetches a new one.
    const Case cases[] = {
        {"code request fails", Reply::Status(500), Reply::Ok({}), true, 7, ""},
        {"code refused", refusal("1004"), Reply::Ok({}), true, 7, ""},
        {"upload fails", vc2, Reply::Status(502), true, 7},
        {"upload refused", vc2, refusal("1004"), false, 7, "vc-2", "This round is not in play"},
        {"refused as claimed", vc2, refusal("1"), false, 0, "vc-2", "You already claimed this!"},
        {"refused as unreadable", vc2, refusal("9"), false, 0, "vc-2", "Unable to upload the data"},
        {"its code spent", vc2, refusal("14"), false, 0, "vc-2", "Verification failed"},
        {"its code did not pass", vc2, refusal("500"), false, 7, "", "Verification did not pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        WritePending(7, "");
        server.SetReply("verificationCode", c.code);
        server.SetReply("battle/result/upload", c.upload);
        OpenLater(true);
        const UIWindowName notice =
            c.doubleNotice ? UIWindowName::TipsDoubleButton : UIWindowName::TipsSingleButton;
        ASSERT_TRUE(RunUntilEntered(notice));
        EXPECT_FALSE(Showing(UIWindowName::Home));
        // Checked while the notice is still open, and again after the home screen: the record is
        // settled by the server's answer, and the button must not change it.
        EXPECT_EQ(Pending().field, c.fieldAfter);
        EXPECT_EQ(Pending().vertificationCode, c.codeAfter);
        if (c.shown) {
            EXPECT_EQ(UiDriver::ReadText(Root(notice), "Bg/contentTxt"), c.shown);
        }
        // Here "Retry" is on the left and "Cancel" on the right, the reverse of the challenge
        // notice, so the paths cannot be swapped between the two tests.
        if (c.doubleNotice) {
            EXPECT_EQ(DoubleText("Bg/leftButton/leftButtonTxt"), "Retry");
            EXPECT_EQ(DoubleText("Bg/rightButton/rightButtonTxt"), "Cancel");
            ASSERT_TRUE(UiDriver::Click(Root(notice), "Bg/rightButton"));
        } else {
            EXPECT_EQ(TipsButton(), "Continue");
            ASSERT_TRUE(UiDriver::Click(Root(notice), "Bg/Button"));
        }
        ASSERT_TRUE(RunUntilHome()) << "the button enters the game";
        EXPECT_EQ(Pending().field, c.fieldAfter);
        // No row ends in an accepted upload, so the 500 coins from the login reply must still be
        // there.
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 500) << "the balances of the login stay";
    }
}

TEST_F(LoginEntryTest, RetryAsksAgainWithTheSameRecord) {
    WritePending(7, "vc-old");
    server.SetReply("battle/result/upload", Reply::Status(502));
    OpenLater(true);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsDoubleButton));
    // The reply is changed before the click, since the retry may be answered as soon as it is
    // sent. The values 901 and 36 are used nowhere else, so the balance checked below can only
    // come from this second answer.
    server.SetReply(
        "battle/result/upload",
        Reply::Ok({{"current_coin", 901}, {"current_cash", 36}, {"popup", false}, {"special_time", 0}}));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(RunUntilHome());
    // Exactly two uploads: the failed one and the retry. The stored code goes out again, with no
    // new one asked for.
    ASSERT_EQ(Hits("battle/result/upload"), 2u);
    EXPECT_EQ(LastTo("battle/result/upload")->Field("code"), "vc-old");
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 901);
    EXPECT_EQ(Pending().field, 0);
}

TEST_F(LoginEntryTest, EveryTenthUploadedResultIsCounted) {
    struct Case {
        int before;
        int countedBefore;
        int after;
        std::vector<std::string> events;
    };
    // An upload adds one to the stored total. From 9 it reaches ten, which sends the tenth event
    // and starts again at 0; from 3 it becomes 4 and sends nothing. The first-ten event goes along
    // just while the counted flag is still 0, so the second row, with the flag at 1, sends a
    // single event.
    const Case cases[] = {
        {9, 0, 0, {game::LoginEntry::kTenthRole, game::LoginEntry::kFirstTenRole}},
        {9, 1, 0, {game::LoginEntry::kTenthRole}},
        {3, 0, 4, {}},
    };
    for (const Case& c : cases) {
        // Gives the rows the distinct labels 90, 91 and 30.
        SCOPED_TRACE(c.before * 10 + c.countedBefore);
        ui().CloseAllWindow(false, true);
        Step(2);
        engine::Settings& settings = engine::Settings::Instance();
        // Marks the player as having logged in before. Otherwise the "firstLogin" event would be
        // among those compared below.
        settings.SetInt(std::string("start") + kPlayer, 1);
        settings.SetInt(PlayerPreferDefine::TotalPvp, c.before);
        settings.SetInt(PlayerPreferDefine::TotalPvpCounted, c.countedBefore);
        WritePending(7, "vc-old");
        const size_t events = AttributionEvents().size();
        OpenLater(true);
        ASSERT_TRUE(RunUntilHome());
        EXPECT_EQ(settings.GetInt(PlayerPreferDefine::TotalPvp, -1), c.after);
        EXPECT_EQ(settings.GetInt(PlayerPreferDefine::TotalPvpCounted, -1), c.before == 9 ? 1 : 0);
        // The accessor returns a new copy at each call, so one copy is kept and both iterators are
        // taken from it. The events after the noted count are those of this row.
        const std::vector<std::string> all = AttributionEvents();
        EXPECT_EQ(std::vector<std::string>(all.begin() + events, all.end()), c.events);
    }
}

// ---- The entry.

TEST_F(LoginEntryTest, APlayerWithoutANationChoosesAFlagFirst) {
    // Runs with the tutorial done and not done, because the choice of a flag comes before both the
    // home screen and the tutorial.
    for (int guided : {1, 0}) {
        SCOPED_TRACE(guided);
        ui().CloseAllWindow(false, true);
        Step(2);
        engine::Settings::Instance().SetInt(PlayerPreferDefine::CompleteGuide, guided);
        json data = LoginData();
        // The empty country name in the login reply is what marks the player as having no nation
        // yet.
        data["country"]["name"] = "";
        server.SetReply("login", Reply::Ok(data));
        OpenLater(true);
        ASSERT_TRUE(RunUntilEntered(UIWindowName::Flag));
        EXPECT_FALSE(Active(Root(UIWindowName::Flag), "btnClose"));
        EXPECT_TRUE(Showing(UIWindowName::Login)) << "the login window stays under it";
        // The window has no close button and must also withstand the back key, or the player could
        // enter the game without a nation.
        Back();
        EXPECT_TRUE(Entered(UIWindowName::Flag)) << "the back key does nothing";
        EXPECT_FALSE(Showing(UIWindowName::Home));
    }
}

TEST_F(LoginEntryTest, WithTheTutorialDoneTheHomeScreenOpensOnMatchElseTheTutorialStarts) {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    // The match and tutorial controllers are attached under this transform, so the scene has to be
    // set before a login that may start one.
    game::ManagerScene::CurScene = &scene->GetTransform();
    json data = LoginData();
    data["debug"] = "true";  // the game's log keeps the window manager's lines
    server.SetReply("login", Reply::Ok(data));
    BusRecorder menu({MessageDefine::CLOSE_MENU});
    OpenLater(true);
    // OpenLater has just lowered the flag. Raising it again makes the later check meaningful,
    // since the home screen now has something to lower.
    game::LoginWindow::firstLogin = true;
    // Drops the lines written while the login window was opened, so that the order below is taken
    // from the entry alone.
    log.Clear();
    ASSERT_TRUE(RunUntilHome());
    EXPECT_EQ(Home()->page, game::HomePageEnum::Match);
    // Collects just the three windows of interest, in log order. Other pushes are ignored and do
    // not disturb the comparison, but a window pushed twice would appear twice.
    std::vector<std::string> opened;
    for (const engine::LogLine& line : log.Lines()) {
        for (const char* name : {"Bg", "Top", "Home"})
            if (line.text == std::string("UI: PushWindow : ") + name) opened.push_back(name);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"Bg", "Top", "Home"})) << "opened in this order";
    EXPECT_FALSE(game::LoginWindow::firstLogin) << "the home screen ends the first login";
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    EXPECT_TRUE(Showing(UIWindowName::Top));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return ui().GetWindow(UIWindowName::Login) == nullptr; }))
        << "the login window closes, destroyed";
    // The way to the home screen sends no such message. The recorder stays in use, so the count of
    // 1 awaited below belongs to the tutorial.
    EXPECT_TRUE(menu.Empty());

    ui().CloseAllWindow(false, true);
    Step(2);
    engine::Settings::Instance().SetInt(PlayerPreferDefine::CompleteGuide, 0);
    OpenLater(true);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return menu.Count() == 1; }));
    EXPECT_TRUE(ui().IsLoading() || Showing(UIWindowName::Loading));
    // The controller may appear some time after the menu message, so the lookup is repeated and
    // has to tolerate a null one until then.
    ASSERT_TRUE(FrameDriver::PumpUntil([] {
        engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
        return controller && controller->GetComponent<game::GuideGame>() != nullptr;
    })) << "the tutorial's controller runs";
    EXPECT_EQ(game::ManagerScene::CurSceneController->GetTransform().Parent(), &scene->GetTransform())
        << "under the scene root";
    EXPECT_FALSE(Showing(UIWindowName::Home));
}

// A playable two-set challenge record of a sharer whose bow is unknown, in arena 3.
json ChallengeReply() {
    // One shot serves for all the filled places of the record; the grades below differ just in
    // which shots are present.
    const json shot = {{"valid", true}, {"result", 8}, {"distance", 0.2}, {"angle", 10}};
    // The JSON library turns a braced list into an object when every element is a pair beginning
    // with a string, and into an array otherwise. So the grades become arrays, with null for a
    // shot not taken, and the status an array of two objects. The key "enrty" must keep its
    // spelling, as the arena id 3 checked later arrives under it.
    return {{"opp_info",
             {{"user_name", "Robin"},
              {"country", "GB"},
              {"head", 2},
              {"bow", 99999},
              {"arrow", 201},
              {"sight", 301}}},
            {"grades", {{shot, shot}, {shot, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}}},
            {"target", {{"name", "Target_Basic"}, {"speed", 0}}},
            {"status", {{{"distance", 18}, {"speed", 1}}, {{"distance", 24}, {"speed", -1}}}},
            {"enrty", {{"id", 3}, {"name", "Meadow"}}}};
}

TEST_F(LoginEntryTest, AnotherPlayersChallengeLinkStartsTheRecordedMatch) {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    game::ManagerScene::CurScene = &scene->GetTransform();
    // A challenge link consists of two native answers, the race and the player who shared it. The
    // sharer "u9" must differ from the player logging in, or the link would be ignored.
    fakes->native.SetAnswer(game::native::kGetDeeplinkRaceData, "race-5");
    fakes->native.SetAnswer(game::native::kGetDeeplinkUserId, "u9");
    server.SetReply("challenge/info", Reply::Ok(ChallengeReply()));
    BusRecorder menu({MessageDefine::CLOSE_MENU});
    OpenLater(true);
    // The menu message marks the start of the match. The configuration checked below is complete
    // by then.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return menu.Count() == 1; }));
    EXPECT_EQ(LastTo("challenge/info")->Field("challenge_id"), "race-5");
    EXPECT_EQ(game::OneVsOneGameConfig::challenge_id, "race-5");
    EXPECT_EQ(game::GameShare::CurMode, 5);
    // The entry and the opponent's record are both optional, so each is asserted before it is
    // dereferenced.
    ASSERT_TRUE(game::OneVsOneGameConfig::curEntry);
    EXPECT_EQ(game::OneVsOneGameConfig::curEntry->id, 3);
    ASSERT_TRUE(game::OneVsOneGameConfig::oppRecordData);
    // Bow 99999 from the reply is unknown to the game and is replaced by 101. The rest of the
    // sharer's data, such as the name, comes through unchanged.
    EXPECT_EQ(game::OneVsOneGameConfig::oppRecordData->opp_info.bow, 101);
    EXPECT_EQ(game::OneVsOneGameConfig::oppRecordData->opp_info.user_name, "Robin");
    engine::GameObject* controller = game::ManagerScene::CurSceneController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->GetComponent<game::DataPvpGame>(), nullptr);
    EXPECT_EQ(controller->GetTransform().Parent(), &scene->GetTransform()) << "under the scene root";
    EXPECT_TRUE(ui().IsLoading() || Showing(UIWindowName::Loading)) << "behind the loading screen";
    // The link has been used and must be reset on the native side, or the next login would start
    // the same match again. The exact number of resets is left open.
    EXPECT_GE(fakes->native.CallCount(game::native::kResetDeeplinkRaceData), 1u);
    EXPECT_FALSE(Showing(UIWindowName::Home));
}

TEST_F(LoginEntryTest, AnIgnoredOrRefusedChallengeLinkEntersAsIfNoneCame) {
    struct Case {
        const char* name;
        std::string raceId;
        std::string sharer;
        Reply reply;
        bool asked;
    };
    // The first two rows are dropped before any request: the sharer is the player, or the id is
    // the literal text "NULL". The third asks the server once and is refused. Their accepting
    // replies would start a match if the links were followed by mistake.
    const Case cases[] = {
        {"own link", "race-5", kPlayer, Reply::Ok(ChallengeReply()), false},
        {"NULL id", "NULL", "u9", Reply::Ok(ChallengeReply()), false},
        {"refused", "race-5", "u9", Reply::Json(R"({"code":"500","success":"false"})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        fakes->native.SetAnswer(game::native::kGetDeeplinkRaceData, c.raceId);
        fakes->native.SetAnswer(game::native::kGetDeeplinkUserId, c.sharer);
        server.SetReply("challenge/info", c.reply);
        const size_t asked = Hits("challenge/info");
        const size_t resets = fakes->native.CallCount(game::native::kResetDeeplinkRaceData);
        OpenLater(true);
        ASSERT_TRUE(RunUntilHome());
        EXPECT_EQ(Hits("challenge/info") - asked, c.asked ? 1u : 0u);
        // Just the link that was sent to the server has to be reset here; for the ignored ones
        // nothing is demanded.
        if (c.asked) {
            EXPECT_GT(fakes->native.CallCount(game::native::kResetDeeplinkRaceData), resets);
        }
        // Mode 5 is the one the recorded match sets, so any other value shows that the refused or
        // ignored link did not leave its mode behind.
        EXPECT_NE(game::GameShare::CurMode, 5);
    }
}

TEST_F(LoginEntryTest, AFailedChallengeRequestOffersCancelAndRetry) {
    fakes->native.SetAnswer(game::native::kGetDeeplinkRaceData, "race-5");
    fakes->native.SetAnswer(game::native::kGetDeeplinkUserId, "u9");
    server.SetReply("challenge/info", Reply::Status(500));
    OpenLater(true);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DoubleText("Bg/leftButton/leftButtonTxt"), "Cancel");
    EXPECT_EQ(DoubleText("Bg/rightButton/rightButtonTxt"), "Retry");
    // "Retry" is the right button in this notice. The reply is still a failure, so the second
    // request leads to the same notice again.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("challenge/info") == 2; }));
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsDoubleButton));
    Back();  // the left button: give up
    ASSERT_TRUE(RunUntilHome());
    // After giving up, the window is still found, whereas the normal way to the home screen
    // destroys it. The request count below stays at 2, so cancelling sends nothing more.
    EXPECT_NE(ui().GetWindow(UIWindowName::Login), nullptr) << "given up: the login window stays cached";
    EXPECT_EQ(Hits("challenge/info"), 2u);
}

// ---- The partner channel.

TEST_F(LoginEntryTest, APartnerAnswerTrueLogsInAsAGuestWithThePartnersAccount) {
    // The channel has to be set before the window opens, because the login flow chooses its route
    // by it. This route also has a login path of its own on the server.
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::KESTA;
    server.SetReply("kesta/login", Reply::Ok(LoginData()));
    game::LoginWindow::firstLogin = true;
    OpenLogin();
    // The flow first calls the partner's native login and then waits. Answering before that call
    // was made would not follow the order of a real login.
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return fakes->native.CallCount(game::native::kLoginKesTa) == 1; }));
    // Stands in for the partner's SDK: the id and token are stored first and the result is
    // announced after, since the announcement starts the login request that carries both.
    UserData::GetInstance().kestaId = "k-1";
    UserData::GetInstance().kestaToken = "tok-1";
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, true);
    ASSERT_TRUE(RunUntilHome());
    const FakeGameServer::Request* login = LastTo("kesta/login");
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->Field("userId"), "k-1");
    EXPECT_EQ(login->Field("token"), "tok-1");
    // To the rest of the game the partner's player counts as a guest; the partner account shows up
    // just in the request.
    EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
}

}  // namespace
}  // namespace login_test
