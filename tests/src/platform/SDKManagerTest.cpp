/*
 * Checks the static bridge between the game and the native layer in both directions. Outgoing
 * calls end in a fake native layer that gives prepared answers and records each call. Incoming
 * callbacks are sent by name, and after some frames they show up as bus messages, fields of the
 * player record or flags of the bridge. Many results depend on shared state which the test sets
 * first: the platform, the app channel, the debug flag and the cached address lookup. The table
 * tests that count native calls clear the records in every row, so a count belongs to that row
 * alone.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/bridge/LogManager.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using engine::RuntimePlatform;

using testing_support::BusRecorder;

class SDKManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance();  // reads the project settings, which set the debug flag
        // Set after the settings are read, because reading them would overwrite it. Tests
        // therefore start as a release build unless they change the flag.
        ProjectConst::IsDebug = false;
        bridge = SDKManager::GetInstance();
    }
    void TearDown() override {
        // The fakes go first and the desktop services take their place before the base teardown
        // runs.
        fakes.reset();
        PlatformServices::ResetToDesktop();
        GameTest::TearDown();
    }

    // Writes to the shared project settings, so the chosen channel stays in force until it is set
    // again.
    static void SetChannel(AppChannel channel) { GameData::GetInstance().projectConfig.Channel = channel; }
    // As the native side would answer later: the callback reaches "sdkmanager" in a later frame.
    void Deliver(const std::string& callback, const std::string& text) {
        fakes->native.SendCallback(callback, text);
        Step(2);
    }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
    SDKManager* bridge = nullptr;
};

TEST_F(SDKManagerTest, GetIpAsksTheNativeLayerOnlyInAReleaseBuildOnAPhone) {
    struct Case {
        RuntimePlatform platform;
        bool debug;
        std::string expected;
        size_t nativeCalls;
    };
    const std::string picker = "http://picker.test/";
    const std::string nativeAddress = "https://native.test/";
    // Pairs each platform with both debug settings. A debug build answers from the picker
    // everywhere. In a release build Android asks the native layer once, the iPhone gives an empty
    // text without a recorded call, and the remaining platform uses the picker.
    const Case cases[] = {
        {RuntimePlatform::Android, false, nativeAddress, 1},
        {RuntimePlatform::Android, true, picker, 0},
        {RuntimePlatform::IPhone, false, "", 0},  // the iOS bridge answers empty
        {RuntimePlatform::IPhone, true, picker, 0},
        {RuntimePlatform::Other, false, picker, 0},
        {RuntimePlatform::Other, true, picker, 0},
    };
    fakes->native.SetAnswer(native::kGetIp, nativeAddress);
    // Differs from the native address, so the returned text shows which source was used.
    SelectServiceWindow::ip = picker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + (c.debug ? " debug" : " release"));
        engine::Application::SetPlatform(c.platform);
        ProjectConst::IsDebug = c.debug;
        fakes->native.ClearRecords();
        EXPECT_EQ(SDKManager::GetIp(), c.expected);
        EXPECT_EQ(fakes->native.CallCount(native::kGetIp), c.nativeCalls);
    }
}

TEST_F(SDKManagerTest, PickerAddressDefaultsToTheConfiguredDeveloperServer) {
    // Nothing has been picked yet, and an empty pick means the configured server. A picked address
    // then wins until the reset empties it again.
    EXPECT_EQ(SDKManager::GetIp(), "http://127.0.0.1:8080/");
    SelectServiceWindow::ip = "http://10.1.2.3:7000/";
    EXPECT_EQ(SDKManager::GetIp(), "http://10.1.2.3:7000/");
    GameSingletons::ResetAll();
    EXPECT_TRUE(SelectServiceWindow::ip.empty());
}

TEST_F(SDKManagerTest, ChannelGatedCallsReachTheNativeLayerOnlyOnKesta) {
    // Answers "1" for one switch and "0" for the other, so the KESTA row proves that the native
    // answer is passed on. The other channels return true for both without asking.
    fakes->native.SetHandler(native::kSwitchState, [](const std::vector<std::string>& args) {
        return args.at(0) == "pay_estimate" ? "1" : "0";
    });
    fakes->native.SetAnswer(native::kIsAdOpen, "0");
    struct Case {
        AppChannel channel;
        bool payEstimate, wechat, adOpen;
        size_t callsEach;  // UseCDKey, CallPhone, CopyWechatString, GotoWechat, GotoEmail
    };
    const Case cases[] = {
        {AppChannel::GooglePlay, true, true, true, 0},
        {AppChannel::OPPO, true, true, true, 0},
        {AppChannel::KESTA, true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AppChannelName(c.channel));
        SetChannel(c.channel);
        fakes->native.ClearRecords();
        EXPECT_EQ(SDKManager::SwitchState("pay_estimate"), c.payEstimate);
        EXPECT_EQ(SDKManager::SwitchState("wechat"), c.wechat);
        EXPECT_EQ(SDKManager::IsAdOpen(), c.adOpen);
        // Each row asks for two switches, hence the factor: 2 calls on KESTA and 0 elsewhere.
        EXPECT_EQ(fakes->native.CallCount(native::kSwitchState), c.callsEach * 2);
        SDKManager::UseCDKey("KEY-1");
        SDKManager::CallPhone("12345");
        SDKManager::CopyWechat("service_account");
        SDKManager::GotoWechat();
        SDKManager::GotoEmail("help@example.com");
        for (const char* method : {native::kUseCDKey, native::kCallPhone, native::kCopyWechatString,
                                   native::kGotoWechat, native::kGotoEmail}) {
            EXPECT_EQ(fakes->native.CallCount(method), c.callsEach) << method;
        }
    }
    // The records still hold the last row only, which is KESTA. A row added after it would clear
    // them and change this result.
    ASSERT_EQ(fakes->native.CallsTo(native::kUseCDKey).size(), 1u);
    EXPECT_EQ(fakes->native.CallsTo(native::kUseCDKey)[0].args, std::vector<std::string>{"KEY-1"});
}

TEST_F(SDKManagerTest, KestaLoginResultEndsTheLoginOrBreaksTheConnection) {
    struct Case {
        std::string text;
        std::optional<bool> loginResult;
        size_t breaks;
    };
    // The text must match exactly. "false" is still a result and ends the login, "switch" breaks
    // the connection instead, and "TRUE" or an empty text sends neither message.
    const Case cases[] = {
        {"true", true, 0},         {"false", false, 0},   {"switch", std::nullopt, 1},
        {"TRUE", std::nullopt, 0}, {"", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        // Built anew in each row, so messages of earlier rows are not counted.
        BusRecorder login({MessageDefine::Msg_PlatformLoginResult});
        BusRecorder breaks({MessageDefine::Msg_BreakConnect});
        Deliver(native::kKestaLoginResult, c.text);
        // With nothing recorded, Last gives an empty optional, which equals the nullopt of the
        // rows without a result.
        EXPECT_EQ(login.Last<bool>(), c.loginResult);
        EXPECT_EQ(login.Count(), c.loginResult ? 1u : 0u);
        EXPECT_EQ(breaks.Count(), c.breaks);
        if (c.breaks) {
            EXPECT_FALSE(breaks.Messages()[0].payload.has_value()) << "sent without payload";
        }
    }
}

TEST_F(SDKManagerTest, GetCountryPrefersTheAddressLookupThenThePlatform) {
    struct Case {
        std::optional<std::string> lookupCountry;
        RuntimePlatform platform;
        std::string expected;
        size_t nativeCalls;
    };
    // A lookup record decides as soon as it exists: even with an empty country the answer is "US"
    // and the native layer is not asked. Without a record the iPhone gives a fixed "CN", and the
    // other platforms ask the native layer once.
    const Case cases[] = {
        {"DE", RuntimePlatform::Android, "DE", 0},         {"", RuntimePlatform::Android, "US", 0},
        {std::nullopt, RuntimePlatform::Android, "FR", 1}, {std::nullopt, RuntimePlatform::IPhone, "CN", 0},
        {std::nullopt, RuntimePlatform::Other, "FR", 1},  // the desktop layer's locale region
    };
    fakes->native.SetAnswer(native::kGetCountry, "FR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookupCountry.value_or("<no lookup>") + " " +
                     std::to_string(static_cast<int>(c.platform)));
        // The record of an earlier row would otherwise answer for the rows that have none.
        DataCache::Instance().IPData.reset();
        if (c.lookupCountry)
            DataCache::Instance().IPData = IpData{*c.lookupCountry, "Europe/Berlin", "1.2.3.4"};
        engine::Application::SetPlatform(c.platform);
        fakes->native.ClearRecords();
        EXPECT_EQ(SDKManager::GetCountry(), c.expected);
        EXPECT_EQ(fakes->native.CallCount(native::kGetCountry), c.nativeCalls);
    }
    // The last row left no lookup record and a platform that asks the native layer, so the empty
    // answer gets through to the "US" fallback.
    fakes->native.SetAnswer(native::kGetCountry, "");
    EXPECT_EQ(SDKManager::GetCountry(), "US") << "a layer without an answer";
}

// "TPE" turns into "TW" only when two conditions hold: the country is none of HK, CN, MAC and MO,
// and the system language is neither "Chinese" nor "ChineseSimplified". So US with English gives
// game_flag/TW, while US with Chinese keeps game_flag/TPE. Other well-formed codes go into the
// flag name unchanged, as JPN does.
TEST_F(SDKManagerTest, TaipeiFlagFollowsCountryAndSystemLanguage) {
    struct Case {
        std::string country;
        std::string language;
        std::string nation;
        std::string expected;
    };
    // The last six are not two or three capital letters: shown as the unknown flag, before the Taipei rule.
    const Case cases[] = {
        {"HK", "English", "TPE", "game_flag/TPE"},  {"CN", "English", "TPE", "game_flag/TPE"},
        {"MAC", "English", "TPE", "game_flag/TPE"}, {"MO", "English", "TPE", "game_flag/TPE"},
        {"US", "English", "TPE", "game_flag/TW"},   {"TW", "English", "TPE", "game_flag/TW"},
        {"US", "Chinese", "TPE", "game_flag/TPE"},  {"US", "ChineseSimplified", "TPE", "game_flag/TPE"},
        {"US", "English", "JPN", "game_flag/JPN"},  {"US", "English", "JP", "game_flag/JP"},
        {"US", "English", "jp", "game_flag/AC"},    {"US", "English", "", "game_flag/AC"},
        {"US", "English", "J", "game_flag/AC"},     {"US", "English", "JAPN", "game_flag/AC"},
        {"US", "English", "../JP", "game_flag/AC"}, {"CN", "English", "TP1", "game_flag/AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country + " " + c.language + " " + c.nation);
        // Only the country matters here; time zone and address stay empty.
        DataCache::Instance().IPData = IpData{c.country, "", ""};
        engine::Application::SetSystemLanguage(c.language);
        EXPECT_EQ(SDKManager::GetTWFlagName(c.nation), c.expected);
    }
    EXPECT_TRUE(log.Contains("GetTWFlagName-------------game_flag/JPN"));
    EXPECT_TRUE(log.Contains("country \"../JP\" is not a country code"));
}

TEST_F(SDKManagerTest, PartnerAndPushCallbacksFillThePlayerRecord) {
    UserData& user = UserData::GetInstance();
    BusRecorder appleOk({MessageDefine::Msg_AppleLogInSuccess});
    BusRecorder appleFail({MessageDefine::Msg_AppleLogInFail});
    // The id is stored with the prefix "Apple_". The word "false" in the same callback means a
    // failed login, which sends the other message and leaves the stored id as it was.
    Deliver(native::kOnAppleLoginResult, "abc");
    EXPECT_EQ(user.facebook_id, "Apple_abc");
    EXPECT_EQ(appleOk.Count(), 1u);
    Deliver(native::kOnAppleLoginResult, "false");
    EXPECT_EQ(appleFail.Count(), 1u);
    EXPECT_EQ(user.facebook_id, "Apple_abc");

    // The id comes before the names, because a name is filed under the current id. The first name
    // stays in fbNames, while facebook_name follows the latest one: "First" in the map, "Second"
    // in the field.
    Deliver(native::kOnGetKestaId, "k-1");
    Deliver(native::kOnGetKestaName, "First");
    Deliver(native::kOnGetKestaName, "Second");
    EXPECT_EQ(user.facebook_name, "Second");
    EXPECT_EQ(user.fbNames.at("k-1"), "First");

    // Success and failure share one message here, and the bool payload tells them apart. The Apple
    // login above uses two separate messages.
    BusRecorder oppo({MessageDefine::Msg_OnGetOppoID});
    Deliver(native::kOnGetOppoId, "false");
    EXPECT_EQ(oppo.Last<bool>(), false);
    Deliver(native::kOnGetOppoId, "oppo_7");
    EXPECT_EQ(oppo.Last<bool>(), true);
    EXPECT_EQ(user.oppoSsoid, "oppo_7");

    BusRecorder signalFail({MessageDefine::Msg_GetSignalIdFail});
    Deliver(native::kOnGetSignalToken, "false");
    EXPECT_EQ(signalFail.Count(), 1u);
    // This is the four-letter text "null" and not an empty string, so a check for emptiness would
    // take it for a token.
    EXPECT_EQ(user.signalToken, "null");
    Deliver(native::kOnGetSignalToken, "tok");
    EXPECT_EQ(user.signalToken, "tok");

    // Only the reward key is kept. The log shows the notification with that key replaced, while
    // the title stays readable.
    Deliver(native::kOneSignalOpened, R"({"reward_key":"gift-9","title":"A gift"})");
    EXPECT_EQ(SDKManager::oneSignalinfo, "gift-9");
    EXPECT_TRUE(log.Contains(R"js(OneSignalOpened-------{"reward_key":"(hidden)","title":"A gift"})js"));
    // The closing brace is missing, so the text cannot be parsed. The log then gives only its
    // length, 23 bytes, and the key from the notification before stays in place.
    Deliver(native::kOneSignalOpened, R"({"reward_key":"gift-10")");
    EXPECT_EQ(SDKManager::oneSignalinfo, "gift-9") << "an unreadable text changes nothing";
    EXPECT_TRUE(log.Contains("OneSignalOpened------- an unreadable notification of 23 bytes"));
    // Both keys begin with "gift-", so one search over all lines proves that neither was written
    // to the log.
    for (const engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("gift-"), std::string::npos) << line.text;

    BusRecorder cdKey({MessageDefine::Msg_CDKeyResult});
    Deliver(native::kOnCDKeyResult, "false");
    ASSERT_EQ(cdKey.Count(), 1u);
    // The result travels as text: "false" arrives as a string and not as a bool, unlike the OPPO
    // answer.
    EXPECT_EQ(*cdKey.Messages()[0].As<std::string>(), "false");
}

// Ids that later name files are refused where they enter: callbacks and deep links.
TEST_F(SDKManagerTest, UnsafeIdsAreRefusedWithALogLine) {
    UserData& user = UserData::GetInstance();
    // One sample for each refused form: a step up the path, a slash, a space, a run of 65 letters,
    // and a letter outside ASCII given as two UTF-8 bytes.
    const std::string badIds[] = {"../x", "a/b", "with space", std::string(65, 'a'), "caf\xc3\xa9"};
    BusRecorder appleFail({MessageDefine::Msg_AppleLogInFail});
    BusRecorder oppo({MessageDefine::Msg_OnGetOppoID});
    for (const std::string& id : badIds) {
        SCOPED_TRACE(id);
        // Cleared for each id, so the count of 3 below stands for one refusal in each of the three
        // callbacks.
        log.Clear();
        Deliver(native::kOnGetKestaId, id);
        EXPECT_EQ(user.kestaId, "null");
        Deliver(native::kOnAppleLoginResult, id);
        EXPECT_EQ(user.facebook_id, "");
        Deliver(native::kOnGetOppoId, id);
        EXPECT_EQ(user.oppoSsoid, "null");
        // A refused id is reported like a failed request, so listeners still get an answer. The
        // Apple callback does the same through its failure message, counted once per id after the
        // loop.
        EXPECT_EQ(oppo.Last<bool>(), false);
        EXPECT_EQ(log.Count("SDKManager: refused"), 3u);
    }
    EXPECT_EQ(appleFail.Count(), std::size(badIds));

    engine::Application::SetPlatform(RuntimePlatform::Android);
    // Queued answers are handed out in order, one per call. The first round gets "race_42" and an
    // empty user id, the second gets two ids that are refused.
    fakes->native.QueueAnswers(native::kGetDeeplinkRaceData, {"race_42", "../../save"});
    fakes->native.QueueAnswers(native::kGetDeeplinkUserId, {"", "u 1"});
    EXPECT_EQ(SDKManager::GetDeeplinkRaceId(), "race_42");
    EXPECT_EQ(SDKManager::GetDeeplinkUserId(), "") << "no link: the empty id is legal";
    EXPECT_EQ(SDKManager::GetDeeplinkRaceId(), "");
    EXPECT_EQ(SDKManager::GetDeeplinkUserId(), "");
    // An absent link and a refused one both return an empty id, so only these error lines tell
    // them apart.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the deep-link challenge id"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused the deep-link user id"));

    // The desktop program asks its own native layer, which holds the link it was started with.
    engine::Application::SetPlatform(RuntimePlatform::Other);
    fakes->native.QueueAnswers(native::kGetDeeplinkRaceData, {"race_7"});
    fakes->native.QueueAnswers(native::kGetDeeplinkUserId, {"u7"});
    EXPECT_EQ(SDKManager::GetDeeplinkRaceId(), "race_7");
    EXPECT_EQ(SDKManager::GetDeeplinkUserId(), "u7");
    SDKManager::ResetDeeplinkRaceId();
    EXPECT_EQ(fakes->native.CallCount(native::kResetDeeplinkRaceData), 1u);
}

TEST_F(SDKManagerTest, DownloadApkNeverDownloadsAndSendsThePlayerToTheStore) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    SDKManager::DownloadAPK("http://x.test/game.apk", "game.apk");
    // The given address and file name lead to no download; the single call to the native layer
    // opens the store instead.
    EXPECT_EQ(fakes->native.CallCount(native::kDownloadBySelf), 0u);
    EXPECT_EQ(fakes->native.CallCount(native::kCommentApp), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "installing a downloaded package is not supported"));
}

TEST_F(SDKManagerTest, UserCultureFollowsTheStoreCurrencyElseChinese) {
    // Letter case does not matter: "usd" finds the USD culture. An unknown code falls back to the
    // culture named "zh", and a call without an argument takes the store currency.
    EXPECT_EQ(SDKManager::GetUserCulture("usd").currencyCode, "USD");
    EXPECT_EQ(SDKManager::GetUserCulture("EUR").currencyCode, "EUR");
    EXPECT_EQ(SDKManager::GetUserCulture("XYZ").name, "zh");
    EXPECT_EQ(SDKManager::GetUserCulture().currencyCode, "USD") << "off Android the store currency is USD";
    EXPECT_TRUE(log.Contains("GetCurrencyCode ----XYZ"));
}

TEST_F(SDKManagerTest, SettingTheChallengeGateClearsThePendingDeepLink) {
    engine::Application::SetPlatform(RuntimePlatform::Android);
    // One call has two effects: the gate closes, and the native layer is told once to drop the
    // challenge link it holds.
    SDKManager::SetChallengeEnable(false);
    EXPECT_FALSE(SDKManager::CanEnterChallenge());
    EXPECT_EQ(fakes->native.CallCount(native::kResetDeeplinkRaceData), 1u);
}

TEST_F(SDKManagerTest, BridgeStateReturnsToItsFirstValuesOnReset) {
    // Every field gets a value that differs from its first one, so a field the reset leaves out
    // makes a check fail. A new static field needs a line in both halves.
    SDKManager::PvpWinNum = 3;
    SDKManager::videoPos = "box";
    SDKManager::purchasing = true;
    SDKManager::isPlayingVideo = true;
    SDKManager::canEnterChallenge = false;
    SDKManager::buyItemId = 7;
    SDKManager::oneSignalinfo = "k";
    SDKManager::reLogin = true;
    GameSingletons::ResetAll();
    EXPECT_EQ(SDKManager::PvpWinNum, 0);
    // The tag does not start empty: its first value is "coin".
    EXPECT_EQ(SDKManager::videoPos, "coin");
    EXPECT_FALSE(SDKManager::purchasing);
    EXPECT_FALSE(SDKManager::isPlayingVideo);
    EXPECT_TRUE(SDKManager::canEnterChallenge);
    EXPECT_EQ(SDKManager::buyItemId, 0);
    EXPECT_TRUE(SDKManager::oneSignalinfo.empty());
    EXPECT_FALSE(SDKManager::reLogin);
}

TEST_F(SDKManagerTest, RewardedVideoNeedsTheAdCentre) {
    BusRecorder over({MessageDefine::Msg_VideoOver});
    // This fixture starts no ad centre. The query answers false, and the show is dropped without
    // an outcome message, so a caller that waits for one would wait in vain.
    EXPECT_FALSE(SDKManager::IsRewardADAvailable("Rewarded-01"));
    SDKManager::ShowRewardVideo("Rewarded-01");
    Step(2);
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), 0u);
    EXPECT_EQ(over.Count(), 0u);
}

TEST_F(SDKManagerTest, VideoShowAndHideHoldChallengesAndTheWheelsWhilePlaying) {
    Deliver(native::kOnVideoShow, "0123456789abcdef");
    EXPECT_TRUE(SDKManager::isPlayingVideo);
    EXPECT_FALSE(SDKManager::CanEnterChallenge());
    // Created after the show was delivered, so the single message counted below belongs to the
    // hide.
    BusRecorder stateChange({MessageDefine::Msg_VideoStateChange});
    Deliver(native::kOnVideoHide, "0123456789abcdef");
    EXPECT_FALSE(SDKManager::isPlayingVideo);
    EXPECT_TRUE(SDKManager::CanEnterChallenge());
    EXPECT_EQ(stateChange.Count(), 1u);
}

TEST_F(SDKManagerTest, LogManagerForwardsOnlyErrors) {
    engine::GameObject* carrier = engine::GameObject::Create("logmanager");
    carrier->AddComponent<LogManager>();
    // Gives the new component a frame to start before the first line is logged.
    Step(1);
    engine::Log::Info("plain line");
    engine::Log::Warning("warning line");
    engine::Log::Error("broken thing");
    Step(1);
    const auto calls = fakes->native.CallsTo(native::kLogError);
    // Three lines were logged and one call was made: info and warning lines stay inside the game.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"Error log,condition=broken thing,stackTrace="});
    // Followed by a frame so that the removal can take effect before the next error is logged.
    engine::Destroy(carrier);
    Step(1);
    engine::Log::Error("after the manager is gone");
    Step(1);
    // The records were not cleared, so the 1 is still the earlier error, and the line logged after
    // the removal was not forwarded.
    EXPECT_EQ(fakes->native.CallCount(native::kLogError), 1u);
}

}  // namespace
}  // namespace game
