/*
 * Boots the real start scene and checks what its starter component does: choosing the language and
 * first window, placing services and the lobby controller, listening on the bus, and running its
 * timers, requests and teardowns. StarterTest works with faked platform services, while
 * StarterServerTest adds a loopback game server and begins at the login window in a logged-in
 * state. The tests send bus messages, run frames to pass game time, pump until network replies
 * arrive, and then look at the caches, the settings and the requests the server received. Much of
 * that state is static or held in singletons, so tests set what they depend on before they use it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/EntryData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/home/login/LoginWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/bridge/LogManager.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/notify/Notification.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/UIManager.h"
#include "src/startup/StartScene.h"
#include "src/startup/starter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/LoginChecks.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

using namespace game;

namespace {

using testing_support::FrameDriver;

using testing_support::BusRecorder;

class StarterTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        StartScene::Register();
    }
    void TearDown() override {
        // The world goes first, while the fakes still stand, because objects may call platform
        // services as they are destroyed.
        engine::World::Instance().Reset();
        fakes.reset();
        GameTest::TearDown();
    }
    void Boot(AppChannel channel = AppChannel::GooglePlay, bool debug = false) {
        // The channel and the debug flag are set before the scene loads, since start-up picks its
        // first window from them.
        GameData::GetInstance().projectConfig.Channel = channel;
        GameData::GetInstance().projectConfig.IsDebug = debug;
        engine::World::Instance().LoadScene(StartScene::kName);
    }
    starter* Starter() { return engine::GameObject::Find("starter")->GetComponent<starter>(); }
    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

TEST_F(StarterTest, LanguageComesFromTheStoreTheSystemOrEnglish) {
    struct Case {
        const char* stored;  // null: none stored
        const char* system;
        const char* chosen;
    };
    // A stored language wins when it is known. System names are mapped, so "ChineseSimplified"
    // becomes "chinese", and unknown ones fall back to lower-case "english". The letter case
    // matters in the last row: an unknown stored language gives the fallback "english", not the
    // system's "English".
    const Case cases[] = {
        {nullptr, "ChineseTraditional", "chinese (traditional)"},
        {nullptr, "ChineseSimplified", "chinese"},
        {nullptr, "English", "English"},
        {nullptr, "Klingon", "english"},
        {"Chinese", "English", "Chinese"},
        {"Elvish", "English", "english"},
    };
    for (const auto& c : cases) {
        // The choice is written to the settings, as checked below, so without this reset a row
        // would find the previous row's language stored.
        engine::Settings::Instance().DeleteAll();
        engine::LocalizationTable::Instance().ResetForTests();
        if (c.stored) engine::Settings::Instance().SetString("language", c.stored);
        engine::Application::SetSystemLanguage(c.system);
        EXPECT_EQ(starter::ChooseLanguage(), c.chosen) << c.system;
        EXPECT_EQ(engine::Settings::Instance().GetString("language"), c.chosen);
        EXPECT_TRUE(engine::LocalizationTable::Instance().HasLanguage(c.chosen));
    }
    EXPECT_EQ(engine::LocalizationTable::Instance().Translate("OK"), "OK");
}

TEST_F(StarterTest, FirstWindowFollowsTheBuild) {
    struct Case {
        AppChannel channel;
        bool debug;
        UIWindowName first;
    };
    // The debug flag matters on the KESTA channel: without it the health screen comes first, with
    // it the service choice.
    for (const Case& c : {Case{AppChannel::GooglePlay, false, UIWindowName::Login},
                          Case{AppChannel::KESTA, false, UIWindowName::Health},
                          Case{AppChannel::KESTA, true, UIWindowName::SelectService}}) {
        log.Clear();
        Boot(c.channel, c.debug);
        Step();
        EXPECT_TRUE(log.Contains("UI: PushWindow : " + ToString(c.first))) << ToString(c.first);
        engine::World::Instance().Reset();
        // The start scene is registered again after the world reset so that the next row can load
        // it.
        StartScene::Register();
    }
}

TEST_F(StarterTest, HealthScreenHandsOverToLoginAfterThreeSeconds) {
    Boot(AppChannel::KESTA);
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::Health); }, 10));
    // At 2.5 s the login window must still be missing; the 120 steps that follow allow two more
    // seconds, which takes in the three-second mark.
    FrameDriver::RunFor(2.5f);
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Login));
    EXPECT_TRUE(FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::Login); }, 120));
}

TEST_F(StarterTest, PlacesOneLobbyControllerUnderTheSceneRoot) {
    Boot();
    Step();
    engine::GameObject* services = engine::GameObject::Find("PlatformServices");
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->GetComponent<LogManager>(), nullptr) << "the scene places the error-log forwarder";
    EXPECT_NE(services->GetComponent<MopubCenter>(), nullptr);
    EXPECT_NE(services->GetComponent<Notification>(), nullptr);
    for (const char* clip : {"music/tap", "music/arrow_hit", "music/lobby_bgm", "music/BG1"})
        EXPECT_NE(engine::AudioClips::Find(clip), nullptr) << clip << " is in the start-up clip table";
    EXPECT_TRUE(services->Persistent());
    engine::GameObject* menu = ManagerScene::CurSceneController.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->GetComponent<Menu>(), nullptr);
    EXPECT_EQ(menu->Parent(), engine::GameObject::Find("starter"));

    // A scene that already carries a controller keeps it.
    engine::World::Instance().Reset();
    engine::World::Instance().RegisterScene("carrying", [] {
        engine::GameObject* root = engine::GameObject::Create("starter");
        // The current controller is set before the starter is added, so the starter finds one and
        // makes none. The child count of 1 below shows that no second controller was placed beside
        // it.
        ManagerScene::CurSceneController = engine::GameObject::Create("ownMenu", root);
        root->AddComponent<starter>();
    });
    engine::World::Instance().LoadScene("carrying");
    Step();
    EXPECT_EQ(ManagerScene::CurSceneController->Name(), "ownMenu");
    EXPECT_EQ(engine::GameObject::Find("starter")->ChildCount(), 1u);
}

TEST_F(StarterTest, FixesTheJsonCultureAndRegistersTheReadingConversions) {
    // Checked before the boot as well, so that the true value afterwards can be put down to
    // start-up.
    EXPECT_FALSE(JsonMapper::ReadingConversionsRegistered());
    Boot();
    EXPECT_EQ(JsonMapper::GetCulture().name, "zh");
    EXPECT_TRUE(JsonMapper::ReadingConversionsRegistered());
}

TEST_F(StarterTest, RegistersElevenMessagesAndRemovesExactlyThose) {
    auto& bus = UnsafeMsgCenter::Instance();
    Boot();
    ASSERT_EQ(starter::Registrations().size(), 11u);
    // The starter's own table of registrations drives both checks: one listener for each message
    // after the boot and none once the starter has gone. A message missing from the removal would
    // keep calling into a destroyed object.
    for (const auto& r : starter::Registrations()) EXPECT_EQ(bus.ListenerCount(r.message), 1u) << r.message;
    EXPECT_STREQ(starter::Registrations().front().message, "Msg_StartHeart");
    EXPECT_STREQ(starter::Registrations().back().message, "Msg_CheckSingleConfig");
    // DestroyImmediate needs no frame, so the listener counts can be read straight away.
    engine::World::Instance().DestroyImmediate(engine::GameObject::Find("starter"));
    for (const auto& r : starter::Registrations()) EXPECT_EQ(bus.ListenerCount(r.message), 0u) << r.message;
}

TEST_F(StarterTest, ThirtySecondTickRunsOnUnscaledTimeAndAsksForTheRandomGift) {
    BusRecorder random({MessageDefine::Msg_RequestRandomInfo});
    Boot();
    engine::Time::SetTimeScale(0);
    // The first run passes the tick at 30 s, and each 30 s run after it holds one more, at about
    // 60, 90 and 120 s. Each count below is therefore the work of a single tick. The time scale is
    // 0 throughout, so a timer on game time would not fire at all.
    FrameDriver::RunFor(31);
    EXPECT_EQ(random.Count(), 0u) << "not logged in";
    HttpNetWork::isLogin = true;
    FrameDriver::RunFor(30);
    EXPECT_EQ(random.Count(), 1u) << "unscaled: the tick kept its pace at time scale 0";
    // The second flag says that the gift has already popped, and it alone keeps this tick from
    // asking; with the flag false the next tick asks again.
    DataCache::Instance().randomData = RandomGiftData{true, true, {}};
    FrameDriver::RunFor(30);
    EXPECT_EQ(random.Count(), 1u) << "the gift has popped";
    DataCache::Instance().randomData = RandomGiftData{true, false, {}};
    FrameDriver::RunFor(30);
    EXPECT_EQ(random.Count(), 2u);
}

TEST_F(StarterTest, PushIdPollingStartsThirtyGameSecondsAfterTheHeartbeat) {
    Boot();
    Step();
    // An empty id means that the push service does not know the player yet.
    fakes->push.playerId = "";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StartHeart);
    // 29 s is just short of the wait and 30.5 s just past it, so the signal and the first request
    // must both fall in between.
    FrameDriver::RunFor(29);
    EXPECT_FALSE(Starter()->startSignal);
    EXPECT_EQ(fakes->push.requests, 0);
    FrameDriver::RunFor(1.5f);
    EXPECT_TRUE(Starter()->startSignal);
    EXPECT_EQ(fakes->push.requests, 1) << "asked once at the end of the wait";
    FrameDriver::RunFor(30);
    EXPECT_EQ(fakes->push.requests, 2) << "the tick asks again while the id is missing";
    fakes->push.playerId = "player-7";
    // This run holds the third request, which brings back the id and stores it. The tick in the
    // next run finds the id known and clears the signal, so the count of requests stays at 3.
    FrameDriver::RunFor(30);
    EXPECT_EQ(UserData::GetInstance().signalId, "player-7");
    FrameDriver::RunFor(30);
    EXPECT_FALSE(Starter()->startSignal) << "known: the signal is cleared without a new request";
    EXPECT_EQ(fakes->push.requests, 3);
}

TEST_F(StarterTest, DeviceIdsAreAskedForEverySecondUntilKnown) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Boot();
    Step(2);
    // An unknown id is held as the text "null", not as an empty string.
    EXPECT_EQ(UserData::GetInstance().GpsAdid, "null");
    EXPECT_EQ(UserData::GetInstance().Adid, "null");
    fakes->attribution.googleAdId = "gaid-1";
    fakes->attribution.deviceId = "adid-1";
    // The ids become available only after start-up has already asked in vain, so finding them
    // within 1.1 s shows that the question is repeated each second.
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(UserData::GetInstance().GpsAdid, "gaid-1");
    EXPECT_EQ(UserData::GetInstance().Adid, "adid-1");

    engine::World::Instance().Reset();
    // The ids live in UserData, which outlives the world reset, so the one found above is put back
    // to "null" by hand.
    UserData::GetInstance().GpsAdid = "null";
    fakes->attribution.googleAdId = "";
    StartScene::Register();
    Boot(AppChannel::KESTA);
    FrameDriver::RunFor(2);
    // The id appears two seconds in and then has two more seconds to be picked up, several times
    // the polling interval, so "null" at the end means that nobody asked.
    fakes->attribution.googleAdId = "gaid-2";
    FrameDriver::RunFor(2);
    EXPECT_EQ(UserData::GetInstance().GpsAdid, "null") << "no device ids on the partner channel";
}

TEST_F(StarterTest, OpenedNotificationKeepsItsRewardKey) {
    Boot();
    Step();
    ASSERT_TRUE(fakes->push.opened);
    EXPECT_EQ(fakes->push.startedWith.size(), 36u);
    fakes->push.opened(R"({"reward_key": "gift-42"})");
    EXPECT_EQ(SDKManager::oneSignalinfo, "gift-42");
    fakes->push.opened(R"({"other": 1})");
    // A payload without the key and one that is not JSON are both ignored and leave the stored key
    // alone.
    fakes->push.opened("not json");
    EXPECT_EQ(SDKManager::oneSignalinfo, "gift-42");
}

// The login-state messages against the loopback server, with the real start scene and windows.
class StarterServerTest : public testing_support::ServerTest {
protected:
    using Reply = testing_support::FakeGameServer::Reply;

    void SetUp() override {
        ServerTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // the back key reaches windows
        StartScene::Register();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        testing_support::AnswerLoginChecks(server);
        // A session after the first login (the home screen was made once): the launch's login decision
        // offers the buttons and sends nothing, so no login is in flight when a test begins.
        LoginWindow::firstLogin = false;
        engine::World::Instance().LoadScene(StartScene::kName);
        ASSERT_TRUE(FrameDriver::RunUntil([] { return LoginShown(); }, 60));
        // The login window's start-up checks run to their end first, so that none of their requests is in
        // flight when a test begins.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("reward/watch_video_config") == 1; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        // The logged-in state is set directly, without a login request, so a test can count the
        // requests to "login" from zero.
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        net = HttpNetWork::GetInstance();
    }
    void TearDown() override {
        // The scene goes before the server, so nothing in it is left to send requests while the
        // server shuts down.
        engine::World::Instance().Reset();
        ServerTest::TearDown();
    }
    static bool LoginShown() { return UIManager::Instance()->IsWindowInShowing(UIWindowName::Login); }
    static LoginWindow* Login() {
        return dynamic_cast<LoginWindow*>(UIManager::Instance()->GetWindow(UIWindowName::Login));
    }
    starter* Starter() { return engine::GameObject::Find("starter")->GetComponent<starter>(); }
    static void Send(const char* message) { UnsafeMsgCenter::Instance().RunListener(message); }
    // Waits for requests already in flight. A retry that is still counting down is not pending, so
    // tests run game time first and settle afterwards.
    bool Settle() {
        return FrameDriver::PumpUntil([&] { return net->PendingCount() == 0; });
    }
    // Counts requests the server received, whatever it answered, so failed attempts are included.
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    static void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        FrameDriver::Step();
        engine::Input::KeyUp(engine::KeyCode::Escape);
        FrameDriver::Step();
    }
    // Builds an arena list whose first entry is unlocked in both variants, while the second
    // follows the argument. The second carries ad_cd 0 and two cards, and the first ad_cd -100, so
    // a test can tell the records apart after parsing.
    static Reply Entries(bool unlocked) {
        nlohmann::json reply = {{"code", "200"},
                                {"success", "true"},
                                {"data",
                                 {{{"id", 1}, {"is_unlock", true}, {"ad_cd", -100}},
                                  {{"id", 2}, {"is_unlock", unlocked}, {"ad_cd", 0}, {"cards", {3, 5}}}}}};
        return Reply::Json(reply.dump());
    }
    HttpNetWork* net = nullptr;
};

TEST_F(StarterServerTest, StartUpPlacesOneSyncServiceThatOutlivesTheScene) {
    engine::GameObject* service = engine::GameObject::Find("BackgroundDownload");
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->Persistent());
    EXPECT_EQ(UnsafeMsgCenter::Instance().ListenerCount(MessageDefine::Msg_RequestBoxInfo), 1u);
    // The scene is loaded a second time while the service from the first load is still there. A
    // second service would raise the listener count to 2, and each box request would be handled
    // twice.
    engine::World::Instance().LoadScene(StartScene::kName);
    Step();
    EXPECT_EQ(UnsafeMsgCenter::Instance().ListenerCount(MessageDefine::Msg_RequestBoxInfo), 1u)
        << "a second start-up object finds the service";
}

TEST_F(StarterServerTest, EntryRequestsAreGuardedRetriedAndCached) {
    BusRecorder success({MessageDefine::Msg_GetEnryInfoSuccess});
    BusRecorder refresh({MessageDefine::Msg_RefreshChooseUI});
    HttpNetWork::isLogin = false;
    Send(MessageDefine::Msg_GetEnryInfo);
    EXPECT_EQ(net->PendingCount(), 0u) << "not logged in";

    HttpNetWork::isLogin = true;
    // Queued replies are used up before the standing one, so the first request fails and the retry
    // gets the arenas.
    server.QueueReplies("match/info", {Reply::Status(500)});
    server.SetReply("match/info", Entries(false));
    Send(MessageDefine::Msg_GetEnryInfo);
    Send(MessageDefine::Msg_GetEnryInfo);
    EXPECT_EQ(net->PendingCount(), 1u) << "one request in flight at a time";
    ASSERT_TRUE(Settle());
    // The mark is already down while the retry waits; it covers a request in flight, not the pause
    // between attempts.
    EXPECT_FALSE(Starter()->isRequesting);
    HttpNetWork::isLogin = false;  // the retry does not test the login
    // 0.45 s is just short of the half-second delay, and 0.1 s more takes it to 0.55 s, just past
    // it.
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(net->PendingCount(), 0u);
    FrameDriver::RunFor(0.1f);
    EXPECT_TRUE(server.WaitForRequestsTo("match/info", 2)) << "retried after half a second";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return success.Count() == 1u; }));
    EXPECT_EQ(refresh.Count(), 1u);
    EXPECT_FALSE(Starter()->isRequesting);
    DataCache& cache = DataCache::Instance();
    ASSERT_TRUE(cache.entryData);
    ASSERT_EQ(cache.entryData->data.size(), 2u);
    // The first arena has ad_cd -100 and its video is not open; the second has 0 and its video is.
    EXPECT_FALSE(cache.entryData->data[0]->isVideoOpen);
    EXPECT_TRUE(cache.entryData->data[1]->isVideoOpen);
    EXPECT_EQ(cache.entryData->data[1]->cards, (std::vector<int>{3, 5}));

    HttpNetWork::isLogin = true;
    server.SetReply("match/info", Entries(true));
    Send(MessageDefine::Msg_GetEnryInfo);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return success.Count() == 2u; }));
    // The list holds positions, not ids: arena 2 stands at index 1. It is listed because the
    // cached copy had it locked and the new one does not.
    EXPECT_EQ(cache.openAniList, (std::vector<int>{1})) << "the arena unlocked since the cached list";

    // This reply arrives with a good HTTP status but refuses in its body. It must lower the
    // request mark without touching the cache or announcing success.
    server.SetReply("match/info", Reply::Json(R"({"code":"9","success":"false","data":null})"));
    Send(MessageDefine::Msg_GetEnryInfo);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Starter()->isRequesting);
    EXPECT_EQ(cache.entryData->data.size(), 2u) << "a refusal keeps the cached arenas";
    EXPECT_EQ(success.Count(), 2u);

    server.SetReply("hunting/info", Entries(false));
    Send(MessageDefine::Msg_GetHuntingEnryInfo);
    Send(MessageDefine::Msg_GetHuntingEnryInfo);
    EXPECT_EQ(net->PendingCount(), 2u) << "hunting entries have no in-flight guard";
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(cache.huntingEntryData);
    // Two successful match lists and two hunting replies make four refreshes, so the refusal in
    // between sent none.
    EXPECT_EQ(refresh.Count(), 4u);
}

TEST_F(StarterServerTest, ArenaRecordsAreSharedAndOutliveTheListADownloadReplaces) {
    BusRecorder success({MessageDefine::Msg_GetEnryInfoSuccess});
    server.SetReply("match/info", Entries(false));
    server.SetReply("hunting/info", Entries(false));
    Send(MessageDefine::Msg_GetEnryInfo);
    Send(MessageDefine::Msg_GetHuntingEnryInfo);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return success.Count() == 1u; }));
    ASSERT_TRUE(Settle());
    DataCache& cache = DataCache::Instance();
    ASSERT_EQ(cache.entryData->data.size(), 2u);
    ASSERT_EQ(cache.huntingEntryData->data.size(), 2u);

    // The chooser takes arena 2; a cell's cool-down and a free hunting join change the list's records.
    OneVsOneGameConfig::curEntry = cache.entryData->data[1];
    HuntingGameConfig::curEntry = cache.huntingEntryData->data[0];
    cache.entryData->data[1]->ad_cd = 30;
    --cache.entryData->data[1]->ad_cd;
    cache.huntingEntryData->data[0]->count = 2;
    EXPECT_EQ(OneVsOneGameConfig::curEntry->ad_cd, 29);
    EXPECT_EQ(HuntingGameConfig::curEntry->count, 2);

    server.SetReply("match/info", Entries(true));
    Send(MessageDefine::Msg_GetEnryInfo);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return success.Count() == 2u; }));
    EXPECT_TRUE(cache.entryData->data[1]->is_unlock) << "the list is replaced whole";
    EXPECT_EQ(cache.entryData->data[1]->ad_cd, 0);
    // The new list brings new records, while curEntry keeps the old one alive. It still reads 29
    // and locked, where the list now says 0 and unlocked.
    EXPECT_FALSE(OneVsOneGameConfig::curEntry->is_unlock) << "the match keeps reading its own record";
    EXPECT_EQ(OneVsOneGameConfig::curEntry->ad_cd, 29);
    EXPECT_EQ(OneVsOneGameConfig::curEntry->cards, (std::vector<int>{3, 5}));
}

TEST_F(StarterServerTest, UploadsRetryOnFailureAndALevelReplySayingFalseFails) {
    BusRecorder complete({MessageDefine::Msg_UploadLevelComplete});
    UserData::GetInstance().user_id.clear();
    Send(MessageDefine::Msg_UploadLanguage);
    EXPECT_EQ(net->PendingCount(), 0u) << "no user id: no language upload";
    UserData::GetInstance().user_id = "u42";
    server.QueueReplies("upload/localLanguage", {Reply::Status(500)});
    Send(MessageDefine::Msg_UploadLanguage);
    ASSERT_TRUE(Settle());
    // 0.55 s of game time takes the retry past its half-second delay; the request then still needs
    // real time to reach the server, hence the wait.
    FrameDriver::RunFor(0.55f);
    EXPECT_TRUE(server.WaitForRequestsTo("upload/localLanguage", 2)) << "the language upload is tried again";
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(GameData::GetInstance().ConvertStringToLevels("2!1,3;2,1"));
    // The code and the success flag are both good here, and only the text "false" in data marks
    // the failure. The standing reply has no data field and counts as success.
    server.QueueReplies("checkpoint/upload",
                        {Reply::Json(R"({"code":"200","success":"true","data":"false"})")});
    server.SetReply("checkpoint/upload", Reply::Json(R"({"code":"200","success":"true"})"));
    Send(MessageDefine::Msg_UploadLevel);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(complete.Count(), 0u) << "a reply holding \"false\" is a failure";
    EXPECT_FALSE(GameData::GetInstance().LevelSync);
    FrameDriver::RunFor(0.55f);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return complete.Count() == 1u; }));
    EXPECT_TRUE(GameData::GetInstance().LevelSync);
    // Index 1 is the retry, which has to carry the same level text as the first attempt.
    EXPECT_EQ(server.RequestsTo("checkpoint/upload")[1].Field("data"), "2!1,3;2,1");
}

// The choice waits on disk until an upload carrying it is answered; an answer for an older choice leaves a
// newer one waiting.
TEST_F(StarterServerTest, AChosenLanguageStaysMarkedUnsentUntilAnUploadOfItIsAnswered) {
    auto& table = engine::LocalizationTable::Instance();
    // A translation in each language makes French and German known to the table, so that they can
    // be selected below.
    table.SetTranslation("Back", "French", "Retour");
    table.SetTranslation("Back", "German", "Zurück");
    engine::Settings& settings = engine::Settings::Instance();
    UserData::GetInstance().user_id = "u42";
    ASSERT_TRUE(table.SetCurrentLanguage("French"));
    // The test writes the mark itself, in place of the code that normally records a choice.
    settings.SetString(UserData::kLanguageUnsentKey, "French");
    server.SetReply("upload/localLanguage", Reply::Ok(nullptr));
    server.QueueReplies("upload/localLanguage", {Reply::Status(500)});
    Send(MessageDefine::Msg_UploadLanguage);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(settings.GetString(UserData::kLanguageUnsentKey), "French") << "a failed upload keeps it";
    FrameDriver::RunFor(0.55f);
    ASSERT_TRUE(server.WaitForRequestsTo("upload/localLanguage", 2));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(settings.HasKey(UserData::kLanguageUnsentKey)) << "answered: the server has it";

    // Chosen again while the upload of the first choice is in flight.
    settings.SetString(UserData::kLanguageUnsentKey, "French");
    Send(MessageDefine::Msg_UploadLanguage);
    // The request in flight carries French, but by the time its answer arrives the mark says
    // German. An answer may clear the mark only if it still names the language that was sent, or
    // the newer choice would be lost.
    ASSERT_TRUE(table.SetCurrentLanguage("German"));
    settings.SetString(UserData::kLanguageUnsentKey, "German");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(settings.GetString(UserData::kLanguageUnsentKey), "German") << "the newer choice still waits";
}

TEST_F(StarterServerTest, QuitMatchUploadsRoundMinusOneOnceWithoutLoginTestOrRetry) {
    HttpNetWork::isLogin = false;
    OneVsOneGameConfig::round = 3;
    // The upload takes two requests: a verification code first, then the result. The first attempt
    // gets no code, so the result must not be sent.
    server.QueueReplies("verificationCode", {Reply::Status(500)});
    server.SetReply("verificationCode",
                    Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-9"}})"));
    Send(MessageDefine::Msg_UploadeLose);
    ASSERT_TRUE(Settle());
    // One second is twice the half-second delay of the other uploads, so a retry would have shown
    // itself by now.
    FrameDriver::RunFor(1);
    EXPECT_EQ(net->PendingCount(), 0u) << "no code: dropped, no retry";
    EXPECT_EQ(Hits("verificationCode"), 1u);

    // Sets 1 and 2 played, one set each: the record's "win" is the opponent's.
    auto arena = std::make_shared<EntryData>();
    arena->id = 7;
    OneVsOneGameConfig::curEntry = arena;
    OneVsOneGameConfig::GetInstance().Init();
    // Each row is one set, the player's grade first and the opponent's second: 9 to 7, then 5 to
    // 10. Read by column this gives the "9,5" and "7,10" of the upload.
    const int grades[2][2] = {{9, 7}, {5, 10}};
    for (int set = 1; set <= 2; ++set) {
        // The round is set before the grades, because they are recorded for the current one.
        OneVsOneGameConfig::round = set;
        OneVsOneGameConfig::SetCurrentGrade(OneShotData{true, grades[set - 1][0], 0, 0});
        OneVsOneGameConfig::SetCurrentGradeOpp(OneShotData{true, grades[set - 1][1], 0, 0});
    }
    // The third set has begun but not been played, so the upload must report round 2 and carry two
    // grades for each side.
    OneVsOneGameConfig::round = 3;
    OneVsOneGameConfig::Player1WonSet = OneVsOneGameConfig::Player2WonSet = 1;
    Send(MessageDefine::Msg_UploadeLose);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("battle/result/upload") == 1; }));
    const auto upload = server.RequestsTo("battle/result/upload")[0];
    EXPECT_EQ(upload.Field("round"), "2");
    EXPECT_EQ(upload.Field("match_id"), "7");
    EXPECT_NE(upload.body.find(R"("record":{"win":"7,10","lose":"9,5"})"), std::string::npos) << upload.body;
    EXPECT_EQ(upload.Field("code"), "v-9");
    EXPECT_EQ(upload.Field("result"), "false");
    EXPECT_EQ(Starter()->vertification, "v-9");
}

TEST_F(StarterServerTest, LostConnectionTearsDownAndAsksToLogInAgain) {
    BusRecorder stopServer({MessageDefine::Msg_StopServer});
    BusRecorder stopBeat({MessageDefine::Msg_StopHeartBeat});
    BusRecorder closeDuel({MessageDefine::CLOSE_ONEVSONE});
    DataCache& cache = DataCache::Instance();
    // The caches are filled first, so that an empty one afterwards shows the teardown at work. The
    // rankings are filled for the opposite reason: they must survive it.
    cache.entryData = EntryCondom{};
    cache.rankLevelData = RankLevelData{};
    cache.inboxData = EmailListData{};
    cache.day_active = true;
    cache.globalData = RankData{};
    GameData::GetInstance().LevelSync = true;
    // A reply that never comes keeps this request in flight, so the zero below shows that the
    // teardown dropped it and not that it finished.
    server.SetReply("star/info", Reply::NoAnswer());
    Send(MessageDefine::Msg_RequestStarInfo);
    ASSERT_EQ(net->PendingCount(), 1u);
    // The match is paused when the connection goes. The teardown has to set the scale back to 1,
    // or the game time that the dialog and login steps run on would stand still.
    engine::Time::SetTimeScale(0);

    OneVsOneGameConfig::battleData = PlayerData{};
    LobbyWindow::canTouch = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect, true);
    EXPECT_FALSE(OneVsOneGameConfig::battleData) << "the Wi-Fi host's game state goes";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(HttpNetWork::isLogin);
    EXPECT_TRUE(LobbyWindow::canTouch) << "the touch gate opens";
    EXPECT_FALSE(cache.entryData);
    EXPECT_FALSE(cache.rankLevelData);
    EXPECT_FALSE(cache.inboxData);
    EXPECT_FALSE(cache.day_active);
    EXPECT_TRUE(cache.globalData) << "rankings keep their last value";
    EXPECT_FALSE(GameData::GetInstance().LevelSync);
    EXPECT_EQ(net->PendingCount(), 0u) << "requests in flight are dropped";
    EXPECT_EQ(stopServer.Count(), 1u);
    EXPECT_EQ(stopBeat.Count(), 1u);
    EXPECT_EQ(closeDuel.Count(), 0u) << "the match stays under the dialog";

    ASSERT_TRUE(FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 60));
    EXPECT_TRUE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Bg));
    EXPECT_FALSE(LoginShown());
    FrameDriver::RunFor(0.4f);
    engine::GameObject* dialog =
        UIManager::Instance()->GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    EXPECT_EQ(testing_support::UiDriver::ReadText(dialog, "Bg/contentTxt"), "Lose connection,please login!");
    EXPECT_EQ(testing_support::UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), "Connect");
    EXPECT_EQ(testing_support::UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), "Cancel");

    // A second disconnect replaces the dialog.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect);
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 60));
    EXPECT_EQ(stopServer.Count(), 2u);

    FrameDriver::RunFor(0.5f);
    Back();  // the back key is Connect
    ASSERT_TRUE(FrameDriver::RunUntil([] { return LoginShown(); }, 120));
    // The match is closed only now, once the dialog has been answered; the count was still 0 while
    // it was open.
    EXPECT_EQ(closeDuel.Count(), 1u);
    ASSERT_NE(Login(), nullptr);
    // Connect sets AutoLog and leaves OfflineLog off, which makes the window send its login
    // without a tap. Cancel, in the next test, leaves the two flags the other way round.
    EXPECT_TRUE(Login()->AutoLog);
    EXPECT_FALSE(Login()->OfflineLog);
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Bg));
    EXPECT_TRUE(FrameDriver::PumpUntil([&] { return Hits("login") == 1; })) << "the login window logs in at once";
}

TEST_F(StarterServerTest, CancelLeavesTheLoginWindowOfflineWithoutLoggingIn) {
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect);
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::TipsDoubleButton); }, 60));
    FrameDriver::RunFor(0.5f);
    engine::GameObject* dialog =
        UIManager::Instance()->GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    EXPECT_TRUE(testing_support::UiDriver::Click(dialog, "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return LoginShown(); }, 120));
    ASSERT_NE(Login(), nullptr);
    EXPECT_TRUE(Login()->OfflineLog);
    EXPECT_FALSE(Login()->AutoLog);
    // Time for a login to be started, followed by time for it to arrive, so that a count of zero
    // means none was sent rather than none yet.
    FrameDriver::RunFor(1.5f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());  // a login sent meanwhile has arrived
    EXPECT_EQ(Hits("login"), 0u);
}

TEST_F(StarterServerTest, ReloginTearsDownWithoutTheDialogAndLeavesTheTimeScale) {
    BusRecorder closeDuel({MessageDefine::CLOSE_ONEVSONE});
    BusRecorder closeSingle({MessageDefine::CLOSE_SINGLE});
    // Half speed is neither paused nor normal, so a teardown that reset the scale to 1, as the
    // lost connection does, would be noticed.
    engine::Time::SetTimeScale(0.5f);
    DataCache::Instance().entryData = EntryCondom{};
    OneVsOneGameConfig::battleData = PlayerData{};
    LobbyWindow::canTouch = false;
    Send(MessageDefine::Msg_ReLogin);
    EXPECT_FALSE(OneVsOneGameConfig::battleData);
    EXPECT_TRUE(SDKManager::reLogin);
    EXPECT_FALSE(HttpNetWork::isLogin);
    EXPECT_TRUE(LobbyWindow::canTouch) << "the touch gate opens";
    EXPECT_FALSE(DataCache::Instance().entryData);
    // No dialog is waiting for an answer here, so the controllers are told to close within the
    // message itself, before a frame has run.
    EXPECT_EQ(closeDuel.Count(), 1u) << "the match controllers close at once";
    EXPECT_EQ(closeSingle.Count(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return LoginShown(); }, 120));
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::TipsDoubleButton));
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Bg));
    EXPECT_TRUE(Login()->AutoLog);
}

TEST_F(StarterServerTest, EntriesLoadAgainAfterATeardownAndRetriesScheduledBeforeItStillRun) {
    BusRecorder success({MessageDefine::Msg_GetEnryInfoSuccess});
    // The delayed answer keeps the request in flight long enough for the teardown to catch it.
    server.SetReply("match/info", Entries(false).After(300));
    Send(MessageDefine::Msg_GetEnryInfo);
    ASSERT_TRUE(Starter()->isRequesting);
    Send(MessageDefine::Msg_ReLogin);  // drops the entry request in flight
    HttpNetWork::isLogin = true;       // as the relogin's reply would
    // The dropped request will bring no reply to lower its mark. Unless the teardown clears the
    // mark, the guard against a second request would swallow this one and the ones after it.
    Send(MessageDefine::Msg_GetEnryInfo);
    EXPECT_TRUE(FrameDriver::PumpUntil([&] { return success.Count() == 1u; })) << "the in-flight mark went with the teardown";

    server.SetReply("match/info", Reply::Status(500));
    Send(MessageDefine::Msg_GetEnryInfo);
    ASSERT_TRUE(Settle());
    // Counted after the failure and before the disconnect. The teardown drops requests in flight,
    // but the retry is still a running timer, so exactly one more request should arrive. It goes
    // out although the disconnect has logged the player out, since a retry does not test the
    // login.
    const size_t asked = Hits("match/info");
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect);
    server.SetReply("match/info", Entries(true));
    FrameDriver::RunFor(0.55f);
    // The retry may already have been answered: its arrival is what shows it ran.
    EXPECT_TRUE(FrameDriver::PumpUntil([&] { return Hits("match/info") == asked + 1; }))
        << "the retry runs after the disconnect";
}

}  // namespace
