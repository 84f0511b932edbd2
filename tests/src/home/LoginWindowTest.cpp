/*
 * Checks the login window from entry to the sending of a login. The chain asks for the server
 * notice, then the version, then waits for the language pack; after that the level file check and
 * the video tiers go out side by side, and the decision to log in follows the tiers. Each test
 * changes one server reply, stored setting or opener flag and checks where the chain stops or goes
 * on. Tests with a table of cases close all windows between passes, but the server's request list
 * keeps growing, so they compare against a count taken before opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/ConfigDownloads.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/GameShare.h"
#include "tests/src/home/LoginFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/LoginChecks.h"
#include "tests/support/UiDriver.h"

namespace login_test {
namespace {

using game::DataCache;
using game::LoginType;
namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Serves both as the English text and as the key under which a language pack translates it.
constexpr const char* kUpdate = "There is a new version of the game, please update it now";

// ---- Entry.

TEST_F(LoginTest, EntryClearsThePreviousLoginAndNoEarlierReplyReachesIt) {
    struct Case {
        bool relogin;
        LoginType kindAfterEntry;  // the kind the first frame finds: the stored one, or the relogin's own
    };
    // The cache starts as Apple and the stored record as Facebook, so the two sources can be told
    // apart: a launch clears the cached kind and then reads the record, while a relogin keeps what
    // the cache holds.
    for (const Case& c : {Case{false, LoginType::LoginFacebook}, Case{true, LoginType::LoginApple}}) {
        SCOPED_TRACE(c.relogin ? "relogin" : "launch");
        ui().CloseAllWindow(false, true);
        Step(2);
        game::SDKManager::reLogin = c.relogin;
        ASSERT_TRUE(game::UserData::GetInstance().WriteLoginTypeRecord("LoginFacebook"));
        // Every field below is given a value that the entry must undo; one left at its default
        // would pass without being cleared.
        DataCache& cache = DataCache::Instance();
        cache.loginType = LoginType::LoginApple;
        cache.announcementData = game::AnnouncementData{};
        cache.dailyData.emplace();
        cache.inboxData.emplace();
        cache.day_active = true;
        cache.normalAnnoucementPoped = true;
        game::OneVsOneGameConfig::battleData.emplace();
        game::GameShare::player1Tex = std::make_shared<const std::string>("head");
        game::HttpNetWork::isLogin = true;
        game::LobbyWindow::canTouch = false;
        // The delay keeps this request unanswered while the login window opens, so there is
        // something for the entry to stop.
        server.SetReply("heartbeat", Reply::Ok({}).After(100));
        bool earlierAnswered = false;
        game::HttpNetWork::GetInstance()->HeartBeat(
            game::NetCallback(engine::Handle<engine::Object>(&ui()),
                              [&](const game::NetResponse&) { earlierAnswered = true; }));

        // Created after the heartbeat and before the window, so it records what the entry sends;
        // the comparison below checks the order of the three messages too.
        BusRecorder stops(
            {MessageDefine::Msg_StopHeart, MessageDefine::Msg_StopHeartBeat, MessageDefine::Msg_StopServer});
        // A kind that neither case expects, so a callback that never ran shows up as a failure.
        LoginType kindInCallback = LoginType::LoginWechat;
        OpenLogin([&](game::LoginWindow&) { kindInCallback = cache.loginType; });
        ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));

        EXPECT_EQ(kindInCallback, c.relogin ? LoginType::LoginApple : LoginType::LoginCustom)
            << "cleared before the opener's callback";
        EXPECT_EQ(cache.loginType, c.kindAfterEntry);
        EXPECT_EQ(stops.Names(),
                  (std::vector<std::string>{MessageDefine::Msg_StopHeart, MessageDefine::Msg_StopHeartBeat,
                                            MessageDefine::Msg_StopServer}));
        EXPECT_FALSE(game::HttpNetWork::isLogin);
        EXPECT_TRUE(game::LobbyWindow::canTouch);
        EXPECT_FALSE(game::GameShare::player1Tex);
        EXPECT_FALSE(cache.dailyData);
        EXPECT_FALSE(cache.inboxData);
        EXPECT_FALSE(cache.day_active);
        EXPECT_FALSE(cache.normalAnnoucementPoped);
        EXPECT_FALSE(game::OneVsOneGameConfig::battleData) << "the last Wi-Fi match's state goes";

        // A later request of the same delay answers after the earlier one would have.
        bool laterAnswered = false;
        // Without this second request the check would prove little: the first answer could simply
        // be late. Both carry the same delay and this one was sent later, so once it has been
        // answered the first had its time.
        game::HttpNetWork::GetInstance()->HeartBeat(game::NetCallback(
            engine::Handle<engine::Object>(&ui()), [&](const game::NetResponse&) { laterAnswered = true; }));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return laterAnswered; }));
        EXPECT_FALSE(earlierAnswered) << "a request from before the entry was stopped";
    }
}

TEST_F(LoginTest, TheStoredTutorialStepPicksTheWindowPreloaded) {
    const std::string home = "UIWindow/HomeWindow";
    const std::string guide = "prefab/ui/Guide";
    // Only 1 means the tutorial is complete. 0 and 2 both lead to the guide, which shows that the
    // test is for equality with 1 and not for a non-zero value.
    for (int complete : {1, 0, 2}) {
        SCOPED_TRACE(complete);
        ui().CloseAllWindow(false, true);
        // Drops what the previous pass loaded; a window still cached from it would look like one
        // preloaded now.
        game::ResourcesManager::ResetForTests();
        log.Clear();
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, complete);
        OpenLogin();
        ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));
        // The preload may still be under way when the login has entered, so loading counts as well
        // as cached.
        const bool homeLoaded =
            game::ResourcesManager::IsCached(home) || game::ResourcesManager::IsLoading(home);
        EXPECT_EQ(homeLoaded, complete == 1);
        const bool guideLoaded =
            game::ResourcesManager::IsCached(guide) || game::ResourcesManager::IsLoading(guide);
        EXPECT_EQ(guideLoaded, complete != 1);
    }
}

TEST_F(LoginTest, TheLanguagePicksTheLogo) {
    struct Case {
        const char* language;
        bool china;
    };
    // Both Chinese variants choose the Chinese logo. The two logos are checked together since
    // exactly one of them may be active.
    for (const Case& c :
         {Case{"English", false}, Case{"Chinese", true}, Case{"Chinese (Traditional)", true}}) {
        SCOPED_TRACE(c.language);
        ui().CloseAllWindow(false, true);
        Step(2);
        ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage(c.language));
        OpenLogin();
        ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));
        EXPECT_EQ(Active(Root(UIWindowName::Login), "logoChina"), c.china);
        EXPECT_EQ(Active(Root(UIWindowName::Login), "logoNormal"), !c.china);
    }
}

TEST_F(LoginTest, TheBackKeyIsIgnored) {
    OpenLogin();
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));
    // The chain's own requests must be finished before the count is taken, or a late one would be
    // blamed on the back key.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const size_t requests = server.RequestCount();
    Back();
    Back();
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(Entered(UIWindowName::Login));
    EXPECT_EQ(server.RequestCount(), requests);
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
}

// ---- The chain.

TEST_F(LoginTest, TheChainWaitsForTheLanguagePackThenChecksTheLevelFileBesideTheRest) {
    // The fixture no longer answers the language check, so the chain stays at that point until the
    // test sends the answer itself.
    settleLanguage = false;
    BusRecorder bus({MessageDefine::Msg_CheckMultiLan, MessageDefine::PLAY_LobbyBGM});
    OpenLogin();
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return bus.Count(MessageDefine::Msg_CheckMultiLan) == 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // A further second of frames gives a chain that did not wait the time to send its next
    // requests.
    FrameDriver::Step(60);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"notice/info", "version"}))
        << "nothing before the pack settles";
    EXPECT_TRUE(bus.Saw("PLAY_LobbyBGM:lobby_bgm"));
    // The message carries the version reply as its payload, which is how the receiver learns of
    // the pack to load.
    const auto version = bus.Last<game::VersionData>(MessageDefine::Msg_CheckMultiLan);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->apk_url, "https://download.test/app.apk");
    EXPECT_EQ(DataCache::Instance().apkUrl, "https://download.test/app.apk");
    ASSERT_TRUE(DataCache::Instance().announcementData);

    Send(MessageDefine::Msg_DownMultiLanSuccess);
    // The video tiers are waited for by name; settling the network afterwards lets the level file
    // check arrive as well.
    ASSERT_TRUE(server.WaitForRequestsTo("reward/watch_video_config", 1));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    std::vector<std::string> paths = Paths();
    ASSERT_EQ(paths.size(), 4u);
    // The first two keep their order, because each waits for the one before. The last two may
    // arrive either way round, so only they are sorted.
    std::sort(paths.begin() + 2, paths.end());  // the two are sent side by side
    EXPECT_EQ(paths, (std::vector<std::string>{"notice/info", "version", "reward/watch_video_config",
                                               "singleLevel/config"}));
    ASSERT_TRUE(DataCache::Instance().AdCoinData);
    EXPECT_EQ(DataCache::Instance().AdCoinData->config.size(), 2u);
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));

    // The chain has used up its one wait, so a repeated answer must not send the last two requests
    // again: the count stays at 4.
    Send(MessageDefine::Msg_DownMultiLanSuccess);  // a settle nobody asked for
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestCount(), 4u);
}

TEST_F(LoginTest, OnlyAnAcceptedDifferingLevelFileIsFetched) {
    struct Case {
        const char* name;
        Reply reply;
        bool fetched;
    };
    // The stored digest is abc123. A download needs three things at once: an accepted reply, a
    // digest other than the stored one and an address that is not empty. Each row after the first
    // breaks one of them, and the refused row carries a new digest to show that acceptance is
    // checked too.
    const Case cases[] = {
        {"new digest", Reply::Ok({{"md5", "feed01"}, {"url", "http://127.0.0.1:1/levels"}}), true},
        {"same digest", Reply::Ok({{"md5", "abc123"}, {"url", "http://127.0.0.1:1/levels"}}), false},
        {"refused", Reply::Json(R"({"code":"1001","success":"false","data":{"md5":"feed01","url":"u"}})"),
         false},
        {"refused without data", Reply::Json(R"({"code":"500","success":"false"})"), false},
        {"no address", Reply::Ok({{"md5", "feed01"}, {"url", ""}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        // Written afresh for each row, so that a digest taken over in one pass does not decide the
        // next.
        ASSERT_TRUE(game::ConfigDownloads::WriteSingleConfig("abc123"));
        // Emptied so that the value found at the end can only come from this pass.
        game::ConfigDownloads::singleCongfigMd5 = "";
        server.SetReply("singleLevel/config", c.reply);
        BusRecorder check({MessageDefine::Msg_CheckSingleConfig});
        const size_t before = Hits("singleLevel/config");
        OpenLogin();
        // Waits for the request itself to be counted; otherwise the network could look settled
        // before the chain has come this far.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("singleLevel/config") == before + 1; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        if (c.fetched) {
            // The recorded entry joins the message name and its payload, so this checks the
            // address handed to the download as well.
            EXPECT_EQ(check.Entries(),
                      std::vector<std::string>{"Msg_CheckSingleConfig:http://127.0.0.1:1/levels"});
            // The new digest is held in memory here, beside the request to download the file it
            // belongs to.
            EXPECT_EQ(game::ConfigDownloads::singleCongfigMd5, "feed01");
        } else {
            EXPECT_TRUE(check.Empty());
            EXPECT_EQ(game::ConfigDownloads::singleCongfigMd5, "");
        }
        EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
    }
}

TEST_F(LoginTest, AFailedLevelFileCheckShowsTheNoticeWhileTheLoginGoesOn) {
    // An HTTP failure is treated differently from a refusal: a refused check passes without a
    // word, as in the table above, while this one raises the notice.
    server.SetReply("singleLevel/config", Reply::Status(500));
    OpenLogin([](game::LoginWindow& login) { login.AutoLog = true; });
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(TipsText(), kOffline);
    EXPECT_EQ(TipsButton(), "Exit");
    // The level file check and the video tiers do not wait for each other, so the failure of the
    // first does not hold back the login.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("login") == 1; }))
        << "the video tiers and the login went on beside it";
    EXPECT_EQ(Hits("reward/watch_video_config"), 1u);
}

// ---- The server notice.

TEST_F(LoginTest, TheServerNoticeStopsOrLetsTheChainGoOn) {
    struct Case {
        const char* name;
        bool stop;
        bool show;
        std::vector<std::string> paths;
        bool announcement;
    };
    // The stop flag alone ends the chain, and the show flag matters only together with it: a
    // running server with a text to show opens no notice here and goes on to the version.
    const Case cases[] = {
        {"stopped with a notice", true, true, {"notice/info"}, true},
        {"stopped quietly", true, false, {"notice/info"}, false},
        {"running", false, true, {"notice/info", "version"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        server.SetReply(
            "notice/info",
            Reply::Ok({{"show_announcement", c.show}, {"stop_server", c.stop}, {"content", "Back soon"}}));
        // Holds the running case at the language check, so that its expected list ends with the
        // version request.
        settleLanguage = false;
        const size_t before = server.RequestCount();
        const size_t notices = Hits("notice/info");
        OpenLogin();
        ASSERT_TRUE(RunUntilEntered(UIWindowName::Login));
        ASSERT_TRUE(server.WaitForRequestsTo("notice/info", notices + 1));
        // The result is left unused on purpose, since the checks below judge it. A notice that is
        // expected gets up to 5 s to enter; for one that must stay away, 0.3 s gives it a chance
        // to show up wrongly.
        FrameDriver::PumpUntil([&] { return Entered(UIWindowName::Announcement); },
                               c.announcement ? 5000 : 300);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        const std::vector<std::string> all = Paths();
        // Cuts off the requests of earlier passes; what remains must match in order and number.
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.paths);
        EXPECT_EQ(Showing(UIWindowName::Announcement), c.announcement);
        EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
        if (c.announcement) {
            engine::GameObject* notice = Root(UIWindowName::Announcement);
            EXPECT_EQ(UiDriver::ReadText(notice, "Panel/content"), "Back soon");
            EXPECT_FALSE(Active(notice, "Panel/btnOK"));
            EXPECT_TRUE(Active(notice, "Panel/btnExit"));
            EXPECT_TRUE(Active(notice, "Panel/btnOffline"));
        }
    }
}

TEST_F(LoginTest, OfflineOnAStoppedServerEndsAtTheNoticeWhoseExitQuits) {
    server.SetReply("notice/info",
                    Reply::Ok({{"show_announcement", true}, {"stop_server", true}, {"content", "x"}}));
    OpenLogin();
    ASSERT_TRUE(RunUntilEntered(UIWindowName::Announcement));
    // Offline does not carry on with the chain: it replaces the server notice with the one-button
    // notice, whose button then quits.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Announcement), "Panel/btnOffline"));
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(TipsText(), kOffline);
    EXPECT_EQ(ui().GetWindow(UIWindowName::Announcement), nullptr) << "Offline destroys the notice";
    EXPECT_FALSE(engine::Application::QuitRequested());
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return engine::Application::QuitRequested(); }, 120));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // Neither button may have asked the server for more.
    EXPECT_EQ(Paths(), std::vector<std::string>{"notice/info"});
}

// ---- The version.

TEST_F(LoginTest, OnlyAnOlderInstalledVersionIsBlockedAtTheUpdateNotice) {
    struct Case {
        std::vector<int> installed;
        std::vector<int> server;
        bool update;
    };
    // The parts are compared from the left and the first difference decides. In the first row
    // 1.2.2 is older than 1.2.3 although its build 5 is above 1. In the second, minor 3 against 2
    // settles it before the 9 is looked at. In the third only the builds differ, 1 against 7, and
    // that does not block.
    const Case cases[] = {
        {{1, 2, 2, 5}, {1, 2, 3, 1}, true},
        {{1, 3, 0, 1}, {1, 2, 9, 9}, false},
        {{1, 2, 3, 1}, {1, 2, 3, 7}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed[0] << "." << c.installed[1] << "." << c.installed[2]);
        ui().CloseAllWindow(false, true);
        Step(2);
        game::ProjectConfig& installed = game::GameData::GetInstance().projectConfig;
        installed.Major_Version_Number = c.installed[0];
        installed.Minor_Version_Number = c.installed[1];
        installed.Revision_Number = c.installed[2];
        installed.Build_Number = c.installed[3];
        server.SetReply("version", Reply::Ok(testing_support::VersionReply(c.server)));
        const size_t levelChecks = Hits("singleLevel/config");
        OpenLogin();
        // Ends on either outcome, the update notice or a chain that went on to the level file
        // check, so a wrong result fails the checks below rather than running into the time limit.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] {
            return Entered(UIWindowName::TipsSingleButton) || Hits("singleLevel/config") > levelChecks;
        }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Entered(UIWindowName::TipsSingleButton), c.update);
        // The two outcomes exclude each other: a blocked version must not reach the level file
        // check.
        EXPECT_EQ(Hits("singleLevel/config") > levelChecks, !c.update);
        if (c.update) {
            EXPECT_EQ(TipsButton(), "Yes");
        }
    }
}

TEST_F(LoginTest, TheUpdateNoticeUsesTheDownloadedPackAndYesOpensTheStoreEachTime) {
    // The key is put in quotes because the sentence contains a comma, which would otherwise end
    // the field.
    std::ofstream(engine::Application::PersistentDataPath() + game::ConfigDownloads::kPackFile)
        << "Key,English [en]\n\"" << kUpdate << "\",Please update\nYes,Update\n";
    // Major version 99 is far above the installed one, so the update notice is certain to come.
    server.SetReply("version", Reply::Ok(testing_support::VersionReply({99, 0, 0, 0})));
    OpenLogin();
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(TipsText(), "Please update") << "the pack is loaded before the notice";
    EXPECT_EQ(TipsButton(), "Update");
    for (size_t presses = 1; presses <= 2; ++presses) {
        SCOPED_TRACE(presses);
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
        // Calls are counted over both passes, so the count has to equal the number of presses so
        // far: one call for each press.
        ASSERT_TRUE(FrameDriver::RunUntil(
            [&] { return fakes->native.CallCount(game::native::kCommentApp) == presses; }));
        // Pressing Yes is no way past the notice. It comes back, and the second pass presses the
        // new showing to prove that this holds more than once.
        ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton)) << "the notice comes back";
        EXPECT_EQ(TipsText(), "Please update");
    }
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Paths(), (std::vector<std::string>{"notice/info", "version"}));
    EXPECT_FALSE(Showing(UIWindowName::License));
}

// ---- Without network, the agreement and the video tiers.

TEST_F(LoginTest, AFirstRunWithoutNetworkShowsTheAgreementThenTheNotice) {
    // Marks the installation as new, so that the agreement is shown; the fixture otherwise stands
    // for a player who has accepted it.
    engine::Settings::Instance().SetInt(game::PlayerPreferDefine::FirstInstall, 1);
    engine::Reachability::SetForTests(false);
    // A failing reply that should never be asked for, as the count of 0 requests below confirms.
    server.SetReply("reward/watch_video_config", Reply::Status(500));
    OpenLogin();
    ASSERT_TRUE(RunUntilEntered(UIWindowName::License));
    EXPECT_EQ(server.RequestCount(), 0u) << "no notice is asked for without network";
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::License), "Panel/BtnAccept"));
    // The default passed here is 1, so reading 0 proves that accepting stored the value.
    EXPECT_EQ(engine::Settings::Instance().GetInt(game::PlayerPreferDefine::FirstInstall, 1), 0);
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(TipsText(), kOffline);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestCount(), 0u)
        << "nothing reaches the server, and a failure offline is not repeated";
    // Offline the failure goes straight to the notice, without being counted as a try or starting
    // the retry timer.
    EXPECT_EQ(Login()->reqCount, 0);
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return engine::Application::QuitRequested(); }, 120));
}

TEST_F(LoginTest, TheVideoTiersAreAskedFourTimesHalfASecondApartThenTheNotice) {
    server.SetReply("reward/watch_video_config", Reply::Status(500));
    // The opener asks for a login, so its absence at the end is due to the missing video tiers and
    // not to a window that had no wish to log in.
    OpenLogin([](game::LoginWindow& login) { login.AutoLog = true; });
    const std::string path = "reward/watch_video_config";
    // Runs for 1, 2 and 3 failures: each of these is followed by another request, while the fourth
    // ends in the notice.
    for (int failures = 1; failures < game::LoginWindow::kAdConfigTries; ++failures) {
        SCOPED_TRACE(failures);
        // The counter rises when the failure has been handled, so the half second is measured from
        // there and not from the sending of the request.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Login() && Login()->reqCount == failures; }));
        // 0.45 s of game time: the retry's timer is not due, so no retry can have been sent. (Settling the
        // network here would step frames, and so game time, for as long as a request is under way.)
        FrameDriver::Step(27);
        EXPECT_EQ(Hits(path), static_cast<size_t>(failures)) << "not repeated before half a second";
        EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
        // 27 + 3 = 30 frames, which is 0.5 s at 60 frames a second: the retry is due now.
        FrameDriver::Step(3);
        ASSERT_TRUE(server.WaitForRequestsTo(path, failures + 1));
    }
    ASSERT_TRUE(RunUntilEntered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(TipsText(), kOffline);
    EXPECT_EQ(Login()->reqCount, game::LoginWindow::kAdConfigTries);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // A full second, twice the gap between tries, in which a fifth request would have been sent.
    FrameDriver::Step(60);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Hits(path), 4u);
    EXPECT_EQ(Hits("login"), 0u);
}

// ---- The decision.

TEST_F(LoginTest, OutsideThePartnerChannelTheDecisionHidesTheSecondGroupAndHandsOver) {
    OpenLogin([](game::LoginWindow& login) { login.AutoLog = true; });
    // One login request is the sign that the decision has been made, so the buttons are looked at
    // only after it.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("login") == 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_FALSE(Active(Root(UIWindowName::Login), "iosBtns"));
    // The partner's native login belongs to its own channel and must not be started here.
    EXPECT_EQ(fakes->native.CallCount(game::native::kLoginKesTa), 0u);
}

TEST_F(LoginTest, OnThePartnerChannelTheDecisionFollowsTheFirstLoginAndTheOpenersFlags) {
    struct Case {
        const char* name;
        bool first;
        bool autoLog;
        bool offlineLog;
        bool partner;  // the partner login is started
        bool login;    // the game server's login is sent
        bool notice;
    };
    // A first login starts the partner's own login. After that the game server is asked directly,
    // unless the opener says the player declined to reconnect, which gives the notice. A relogin
    // outweighs that: with both flags set the login is sent.
    const Case cases[] = {
        {"first login", true, false, false, true, false, false},
        {"relogin", false, true, false, false, true, false},
        {"reopened", false, false, false, false, true, false},
        {"declined to reconnect", false, false, true, false, false, true},
        {"relogin after declining", false, true, true, false, true, false},
    };
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::KESTA;
    server.SetReply("kesta/login", Reply::Ok(LoginData()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        Step(2);
        // Native calls are counted from zero for each row, whereas the server's requests cannot be
        // cleared here and are compared with `logins`.
        fakes->native.ClearRecords();
        game::LoginWindow::firstLogin = c.first;
        const size_t logins = Hits("kesta/login");
        // The flags are set in the show callback, before the chain reaches the decision that reads
        // them.
        OpenLogin([&](game::LoginWindow& login) {
            login.AutoLog = c.autoLog;
            login.OfflineLog = c.offlineLog;
        });
        // Waits for whichever of the three outcomes comes first; the checks below then make sure
        // that the other two did not happen.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] {
            return fakes->native.CallCount(game::native::kLoginKesTa) > 0 || Hits("kesta/login") > logins ||
                   Entered(UIWindowName::TipsSingleButton);
        }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(fakes->native.CallCount(game::native::kLoginKesTa), c.partner ? 1u : 0u);
        EXPECT_EQ(Hits("kesta/login") > logins, c.login);
        EXPECT_EQ(Showing(UIWindowName::TipsSingleButton), c.notice);
        if (c.partner) {
            // While the partner login is under way the waiting circle is shown in place of the
            // login buttons, so no second login can be started from them.
            engine::GameObject* root = Root(UIWindowName::Login);
            EXPECT_TRUE(Active(root, "circle"));
            EXPECT_FALSE(Active(root, "BtnFB"));
            EXPECT_FALSE(Active(root, "BtnGuest"));
            EXPECT_EQ(DataCache::Instance().loginType, LoginType::LoginCustom);
        }
    }
}

// Every refusal, however many came before, starts it again.
TEST_F(LoginTest, APartnerRefusalStartsThePartnerLoginAgainAfterHalfASecond) {
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::KESTA;
    // Needed for the chain to reach the partner login; with the flag false it would ask the game
    // server at once.
    game::LoginWindow::firstLogin = true;
    OpenLogin();
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return fakes->native.CallCount(game::native::kLoginKesTa) == 1; }));
    // Six refusals are more than the four tries the video tiers get, which shows that no such
    // limit applies here.
    for (size_t refusals = 1; refusals <= 6; ++refusals) {
        SCOPED_TRACE(refusals);
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, false);
        // 27 frames are 0.45 s, too early for the next start, so the count still equals the number
        // of refusals.
        FrameDriver::Step(27);
        EXPECT_EQ(fakes->native.CallCount(game::native::kLoginKesTa), refusals);
        // 27 + 4 = 31 frames, one past the half second, by which the login must have been started
        // again: one first start and one for each refusal.
        FrameDriver::Step(4);
        EXPECT_EQ(fakes->native.CallCount(game::native::kLoginKesTa), refusals + 1);
    }
    // Once the partner accepts, the login moves on to the game server.
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlatformLoginResult, true);
    EXPECT_TRUE(server.WaitForRequestsTo("kesta/login", 1));
}

}  // namespace
}  // namespace login_test
