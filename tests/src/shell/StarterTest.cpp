#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/JsonMapper.h"
#include "src/data/UserData.h"
#include "src/home/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/LogManager.h"
#include "src/platform/SDKManager.h"
#include "src/shell/ManagerScene.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/StartScene.h"
#include "src/shell/UIManager.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "src/shell/starter.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

using namespace game;

namespace {

class Counter {
public:
    explicit Counter(const char* message) : message_(message) {
        UnsafeMsgCenter::Instance().Register(message_, funmsg::Bind(this, &Counter::On));
    }
    ~Counter() { UnsafeMsgCenter::Instance().Remove(message_, funmsg::Bind(this, &Counter::On)); }
    int count = 0;

private:
    void On(const funmsg::Payload&) { ++count; }
    const char* message_;
};

class StarterTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        StartScene::Register();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        fakes.reset();
        GameTest::TearDown();
    }
    void Boot(AppChannel channel = AppChannel::GooglePlay, bool debug = false) {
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
    const Case cases[] = {
        {nullptr, "ChineseTraditional", "chinese (traditional)"},
        {nullptr, "ChineseSimplified", "chinese"},
        {nullptr, "English", "English"},
        {nullptr, "Klingon", "english"},
        {"Chinese", "English", "Chinese"},
        {"Elvish", "English", "english"},
    };
    for (const auto& c : cases) {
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
    for (const Case& c : {Case{AppChannel::GooglePlay, false, UIWindowName::Login},
                          Case{AppChannel::KESTA, false, UIWindowName::Health},
                          Case{AppChannel::KESTA, true, UIWindowName::SelectService}}) {
        log.Clear();
        Boot(c.channel, c.debug);
        Step();
        EXPECT_TRUE(log.Contains("UI: PushWindow : " + ToString(c.first))) << ToString(c.first);
        engine::World::Instance().Reset();
        StartScene::Register();
    }
}

TEST_F(StarterTest, HealthScreenHandsOverToLoginAfterThreeSeconds) {
    Boot(AppChannel::KESTA);
    ASSERT_TRUE(testing_support::FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::Health); }, 10));
    testing_support::FrameDriver::RunFor(2.5f);
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Login));
    EXPECT_TRUE(testing_support::FrameDriver::RunUntil(
        [] { return UIManager::Instance()->IsWindowInShowing(UIWindowName::Login); }, 120));
}

TEST_F(StarterTest, PlacesOneLobbyControllerUnderTheSceneRoot) {
    Boot();
    Step();
    engine::GameObject* services = engine::GameObject::Find("PlatformServices");
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->GetComponent<LogManager>(), nullptr) << "the scene places the error-log forwarder";
    EXPECT_TRUE(services->Persistent());
    engine::GameObject* menu = ManagerScene::CurSceneController.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->GetComponent<Menu>(), nullptr);
    EXPECT_EQ(menu->Parent(), engine::GameObject::Find("starter"));

    // A scene that already carries a controller keeps it.
    engine::World::Instance().Reset();
    engine::World::Instance().RegisterScene("carrying", [] {
        engine::GameObject* root = engine::GameObject::Create("starter");
        ManagerScene::CurSceneController = engine::GameObject::Create("ownMenu", root);
        root->AddComponent<starter>();
    });
    engine::World::Instance().LoadScene("carrying");
    Step();
    EXPECT_EQ(ManagerScene::CurSceneController->Name(), "ownMenu");
    EXPECT_EQ(engine::GameObject::Find("starter")->ChildCount(), 1u);
}

TEST_F(StarterTest, FixesTheJsonCultureAndRegistersTheReadingConversions) {
    EXPECT_FALSE(JsonMapper::ReadingConversionsRegistered());
    Boot();
    EXPECT_EQ(JsonMapper::GetCulture().name, "zh");
    EXPECT_TRUE(JsonMapper::ReadingConversionsRegistered());
}

TEST_F(StarterTest, RegistersElevenMessagesAndRemovesExactlyThose) {
    auto& bus = UnsafeMsgCenter::Instance();
    Boot();
    ASSERT_EQ(starter::Registrations().size(), 11u);
    for (const auto& r : starter::Registrations()) EXPECT_EQ(bus.ListenerCount(r.message), 1u) << r.message;
    EXPECT_STREQ(starter::Registrations().front().message, "Msg_StartHeart");
    EXPECT_STREQ(starter::Registrations().back().message, "Msg_CheckSingleConfig");
    engine::World::Instance().DestroyImmediate(engine::GameObject::Find("starter"));
    for (const auto& r : starter::Registrations()) EXPECT_EQ(bus.ListenerCount(r.message), 0u) << r.message;
}

TEST_F(StarterTest, ThirtySecondTickRunsOnUnscaledTimeAndAsksForTheRandomGift) {
    Counter random(MessageDefine::Msg_RequestRandomInfo);
    Boot();
    engine::Time::SetTimeScale(0);
    testing_support::FrameDriver::RunFor(31);
    EXPECT_EQ(random.count, 0) << "not logged in";
    HttpNetWork::isLogin = true;
    testing_support::FrameDriver::RunFor(30);
    EXPECT_EQ(random.count, 1) << "unscaled: the tick kept its pace at time scale 0";
    DataCache::Instance().randomData = RandomGiftData{true, true};
    testing_support::FrameDriver::RunFor(30);
    EXPECT_EQ(random.count, 1) << "the gift has popped";
    DataCache::Instance().randomData = RandomGiftData{true, false};
    testing_support::FrameDriver::RunFor(30);
    EXPECT_EQ(random.count, 2);
}

TEST_F(StarterTest, PushIdPollingStartsThirtyGameSecondsAfterTheHeartbeat) {
    Boot();
    Step();
    fakes->push.playerId = "";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StartHeart);
    testing_support::FrameDriver::RunFor(29);
    EXPECT_FALSE(Starter()->startSignal);
    EXPECT_EQ(fakes->push.requests, 0);
    testing_support::FrameDriver::RunFor(1.5f);
    EXPECT_TRUE(Starter()->startSignal);
    EXPECT_EQ(fakes->push.requests, 1) << "asked once at the end of the wait";
    testing_support::FrameDriver::RunFor(30);
    EXPECT_EQ(fakes->push.requests, 2) << "the tick asks again while the id is missing";
    fakes->push.playerId = "player-7";
    testing_support::FrameDriver::RunFor(30);
    EXPECT_EQ(UserData::GetInstance().signalId, "player-7");
    testing_support::FrameDriver::RunFor(30);
    EXPECT_FALSE(Starter()->startSignal) << "known: the signal is cleared without a new request";
    EXPECT_EQ(fakes->push.requests, 3);
}

TEST_F(StarterTest, DeviceIdsAreAskedForEverySecondUntilKnown) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    Boot();
    Step(2);
    EXPECT_EQ(UserData::GetInstance().GpsAdid, "null");
    EXPECT_EQ(UserData::GetInstance().Adid, "null");
    fakes->attribution.googleAdId = "gaid-1";
    fakes->attribution.deviceId = "adid-1";
    testing_support::FrameDriver::RunFor(1.1f);
    EXPECT_EQ(UserData::GetInstance().GpsAdid, "gaid-1");
    EXPECT_EQ(UserData::GetInstance().Adid, "adid-1");

    engine::World::Instance().Reset();
    UserData::GetInstance().GpsAdid = "null";
    fakes->attribution.googleAdId = "";
    StartScene::Register();
    Boot(AppChannel::KESTA);
    testing_support::FrameDriver::RunFor(2);
    fakes->attribution.googleAdId = "gaid-2";
    testing_support::FrameDriver::RunFor(2);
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
    fakes->push.opened("not json");
    EXPECT_EQ(SDKManager::oneSignalinfo, "gift-42");
}

}  // namespace
