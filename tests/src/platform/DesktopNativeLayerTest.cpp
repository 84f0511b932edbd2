/*
 * Calls the desktop's native layer by method name, as the game does through its bridge, and checks
 * both kinds of answer: values returned at once, and callbacks that reach a recorder on a later
 * frame. Many answers are looked up in an order of sources, such as launch file, environment,
 * setting and built-in default, and the tests walk down that order by making one source after
 * another unusable. Settings, environment and platform services are shared by the whole process,
 * so the tests put them in a known state first. The last tests cover vibration and the desktop ad
 * SDK, which go through the installed services.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "src/platform/ads/AdMediation.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/platform/bridge/Vibration.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FakeNativeLayer.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ScopedEnv.h"

namespace game {
namespace {

using testing_support::BridgeRecorder;
using testing_support::ScopedEnv;
using D = DesktopNativeLayer;

// The services are set to the desktop ones before and after each test, so a fake installed by one
// test does not answer in the next.
class DesktopNativeLayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlatformServices::ResetToDesktop();
    }
    void TearDown() override {
        PlatformServices::ResetToDesktop();
        EngineTest::TearDown();
    }

    // Goes straight to the fixture's own layer and not through the installed platform services.
    std::string Call(const std::string& method, const std::vector<std::string>& args = {}) {
        return layer.CallStatic(method, args);
    }

    DesktopNativeLayer layer;
    engine::Settings& settings = engine::Settings::Instance();
};

// Splits at commas and keeps empty parts: "a,b" gives "a" and "b", and "a," gives "a" and "". An
// empty list gives no parts at all, so a loop over the result is skipped.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (!list.empty()) {
        const size_t comma = list.find(',', start);
        parts.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// The form of a device id made here: exactly 32 digits, with upper case letters refused.
bool IsLowerHex32(const std::string& s) {
    return s.size() == 32 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DesktopNativeLayerTest, DeviceIdIsMadeOnceAndSurvivesARestart) {
    const std::string id = Call(native::kGetDeviceUniqueIdentifier);
    EXPECT_TRUE(IsLowerHex32(id)) << id;
    EXPECT_EQ(Call(native::kGetDeviceUniqueIdentifier), id);

    // The id is saved when made: a restart without the frame's save still finds it.
    settings.ResetForTests();
    // A new layer holds nothing from the first one, so the same id can only have come from what
    // was stored.
    DesktopNativeLayer restarted;
    EXPECT_EQ(restarted.CallStatic(native::kGetDeviceUniqueIdentifier, {}), id);

    settings.Save();
    settings.ResetForTests();
    EXPECT_EQ(DesktopNativeLayer().DeviceId(), id);

    // The same layer object answers with a new id once the key is gone, so the stored setting
    // decides and not a copy kept in the layer.
    settings.DeleteKey(D::kDeviceIdKey);
    const std::string fresh = Call(native::kGetDeviceUniqueIdentifier);
    EXPECT_TRUE(IsLowerHex32(fresh));
    EXPECT_NE(fresh, id);
}

TEST_F(DesktopNativeLayerTest, UnusableStoredDeviceIdIsReplacedWithAWarning) {
    settings.SetString(D::kDeviceIdKey, "has space");
    const std::string id = Call(native::kGetDeviceUniqueIdentifier);
    EXPECT_TRUE(IsLowerHex32(id));
    // The replacement is written back over the bad value, so the next call finds a usable id.
    EXPECT_EQ(settings.GetString(D::kDeviceIdKey), id);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no usable device id"));
}

TEST_F(DesktopNativeLayerTest, PurchasesFailCleanlyThroughTheFailureCallback) {
    // All the purchase callbacks are recorded, not just the failure, so a stray success or cancel
    // would show up in the count.
    BridgeRecorder* bridge = BridgeRecorder::Create({native::kOnPayFailed, native::kOnPayCancel,
                                                     native::kOnPaySuccess, native::kOnPaySuccessSign,
                                                     native::kOnPaySuccessOrder, native::kOnPaySuccessJson});
    struct Case {
        std::vector<std::string> args;
        std::string sku;  // of the OnPayFailed answer
    };
    // The answer names the product from the first argument, which is either the plain id or a JSON
    // record holding it under "id". The last two cases have no id to name and answer with an empty
    // text, but they still answer, so a caller waiting for the outcome is released.
    const std::vector<Case> cases = {
        {{"coins_1", "1"}, "coins_1"},
        {{"coins_2", "Pack", "A pack", "499"}, "coins_2"},
        {{R"({"user_id":"7","id":"coins_3","price":"$1.99"})", "1"}, "coins_3"},
        {{"coins_4", "maybe"}, "coins_4"},  // bad consumable flag
        {{"coins_5"}, "coins_5"},           // too few arguments
        {{R"({"price":"$1"})", "1"}, ""},   // record without an id
        {{}, ""},
    };
    // Pay returns an empty text even for bad arguments. The outcome comes through the callback on
    // the next frame, hence the check for no deliveries before the step.
    for (const Case& c : cases) EXPECT_EQ(Call(native::kPay, c.args), "");
    EXPECT_TRUE(bridge->Deliveries().empty());
    Step(1);
    ASSERT_EQ(bridge->Deliveries().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(bridge->Deliveries()[i].name, native::kOnPayFailed) << i;
        EXPECT_EQ(bridge->Deliveries()[i].text, cases[i].sku) << i;
    }
    // The last four cases are malformed and refused. The first three are well formed and fail
    // without this log line.
    EXPECT_EQ(log.Count("Native pay refused"), 4u);
}

TEST_F(DesktopNativeLayerTest, StoreSimulationSettingEndsPurchasesAsAsked) {
    BridgeRecorder* bridge = BridgeRecorder::Create({native::kOnPayFailed, native::kOnPayCancel,
                                                     native::kOnPaySuccess, native::kOnPaySuccessSign,
                                                     native::kOnPaySuccessOrder, native::kOnPaySuccessJson});
    // The setting is read at each Pay call: it changes three times before a single frame passes,
    // and the three purchases still end differently.
    settings.SetString(D::kStoreSimulationKey, "success");
    Call(native::kPay, {"noads", "0"});
    settings.SetString(D::kStoreSimulationKey, "cancel");
    Call(native::kPay, {"gems", "1"});
    // An unknown word ends the purchase as a failure, with a warning that lists the accepted ones.
    settings.SetString(D::kStoreSimulationKey, "sometimes");
    Call(native::kPay, {"gold", "1"});
    Step(1);
    // A success sends four messages, with the plain success last, so the signature, order id and
    // receipt have arrived by the time it is heard. Cancel and failure send one each, six in all.
    EXPECT_EQ(bridge->Names(),
              (std::vector<std::string>{native::kOnPaySuccessSign, native::kOnPaySuccessOrder,
                                        native::kOnPaySuccessJson, native::kOnPaySuccess,
                                        native::kOnPayCancel, native::kOnPayFailed}));
    // The receipt is the third delivery and must carry the same order id as the second, since both
    // describe one purchase.
    auto receipt = nlohmann::json::parse(bridge->Deliveries()[2].text);
    EXPECT_EQ(receipt["productId"], "noads");
    EXPECT_EQ(receipt["orderId"], bridge->Deliveries()[1].text);
    EXPECT_EQ(bridge->Deliveries()[3].text, "noads");
    EXPECT_EQ(bridge->Deliveries()[4].text, "gems");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is none of fail, cancel, success"));

    // The next run's first order is another order: a server credits each order id once.
    const std::string first = bridge->Deliveries()[1].text;
    PlatformServices::ResetToDesktop();
    settings.SetString(D::kStoreSimulationKey, "success");
    Call(native::kPay, {"noads", "0"});
    Step(1);
    // Six deliveries came before and this success adds four, which makes ten. The order id is the
    // second of the four, at index 6 + 1 = 7.
    ASSERT_EQ(bridge->Deliveries().size(), 10u);
    const std::string next = bridge->Deliveries()[7].text;
    EXPECT_EQ(bridge->Deliveries()[7].name, native::kOnPaySuccessOrder);
    EXPECT_NE(next, first);
    EXPECT_EQ(next.rfind("DESKTOP.", 0), 0u);
}

TEST_F(DesktopNativeLayerTest, LoginsAndCdKeysAnswerFalse) {
    BridgeRecorder* bridge = BridgeRecorder::Create(
        {native::kOppoLoginResult, native::kOnGetOppoId, native::kKestaLoginResult, native::kOnCDKeyResult});
    Call(native::kLoginOppo);
    Call(native::kGetOppoId);
    Call(native::kLoginKesTa);
    // This capture hides the fixture's log of the same name, so both checks look at the lines
    // written from here on.
    engine::LogCapture log;
    Call(native::kUseCDKey, {"ABCD-1234"});
    EXPECT_FALSE(log.Contains("ABCD-1234")) << "a key redeems a gift";
    // The log gives the length of the key in place of its text: "ABCD-1234" has 9 characters.
    EXPECT_TRUE(log.Contains("a key of 9 bytes answers false"));
    Step(1);
    EXPECT_EQ(bridge->Names(), (std::vector<std::string>{native::kOppoLoginResult, native::kOnGetOppoId,
                                                         native::kKestaLoginResult, native::kOnCDKeyResult}));
    for (const auto& d : bridge->Deliveries()) EXPECT_EQ(d.text, "false") << d.name;
}

TEST_F(DesktopNativeLayerTest, ServerBaseAddressComesFromEnvironmentThenSettingThenConfig) {
    // A null value leaves the variable unset, so an address set on the machine running the tests
    // cannot decide the answer.
    ScopedEnv unset(D::kServerBaseAddressEnv, nullptr);
    EXPECT_EQ(Call(native::kGetIp), "http://127.0.0.1:8080/");

    // The stored address has no slash at its end and the answer gains one, so a path can be
    // appended to it directly.
    settings.SetString(D::kServerBaseAddressKey, "https://example.test/api");
    EXPECT_EQ(Call(native::kGetIp), "https://example.test/api/");
    {
        ScopedEnv env(D::kServerBaseAddressEnv, "http://10.0.0.2:9000/");
        EXPECT_EQ(Call(native::kGetIp), "http://10.0.0.2:9000/");
    }
    {
        // An address of another scheme is passed over with a warning, and the next source, the
        // setting, answers.
        ScopedEnv env(D::kServerBaseAddressEnv, "ftp://nope/");
        EXPECT_EQ(Call(native::kGetIp), "https://example.test/api/");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not an http(s) address"));
    }
    // A space in the host makes the setting unusable too. With the environment unset again, the
    // built-in default is what remains.
    settings.SetString(D::kServerBaseAddressKey, "http://bad host/");
    EXPECT_EQ(Call(native::kGetIp), "http://127.0.0.1:8080/");

    // A launch settings file beats them all; an unusable address in it is passed over.
    ScopedEnv env(D::kServerBaseAddressEnv, "http://10.0.0.2:9000/");
    // The environment holds a good address during both rounds: the usable launch address wins over
    // it, and the unusable one lets it through.
    for (const auto& [launch, expected] : {std::pair{"http://127.0.0.1:9555", "http://127.0.0.1:9555/"},
                                           std::pair{"nope", "http://10.0.0.2:9000/"}}) {
        const std::string file = dataDir + "/launch.json";
        // The temporary stream is destroyed at the end of this statement, which writes and closes
        // the file before Load opens it.
        std::ofstream(file) << nlohmann::json{{LaunchSettings::kServerBaseAddress, launch}}.dump();
        std::string error;
        ASSERT_TRUE(LaunchSettings::Load(file, error)) << error;
        EXPECT_EQ(Call(native::kGetIp), expected);
    }
    // Launch settings outlive the test object, so they are cleared to keep the address out of
    // later tests.
    LaunchSettings::Reset();
}

TEST_F(DesktopNativeLayerTest, CountryComesFromSettingThenLocaleThenConfig) {
    // The locale variables of the machine are put aside. "C.UTF-8" names no territory, so the
    // built-in default answers.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "C.UTF-8");
    EXPECT_EQ(Call(native::kGetCountry), "US");
    {
        // The territory is the part between the underscore and the dot, here FR. LC_ALL comes
        // before LANG, as in the POSIX locale rules.
        ScopedEnv territory("LC_ALL", "fr_FR.UTF-8@euro");
        EXPECT_EQ(Call(native::kGetCountry), "FR");
        // The setting goes before the locale and is put into upper case. "H1" is no code because
        // of its digit, so the answer returns to the locale's FR.
        settings.SetString(D::kCountryKey, "hk");
        EXPECT_EQ(Call(native::kGetCountry), "HK");
        settings.SetString(D::kCountryKey, "H1");
        EXPECT_EQ(Call(native::kGetCountry), "FR");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a country code"));
    }
}

TEST_F(DesktopNativeLayerTest, DeviceFactsAndUnavailableServicesAnswerAtOnce) {
    engine::Application::SetSystemLanguage("German");
    EXPECT_EQ(Call(native::kGetSystemLanguage), "German");

    utsname info{};
    ASSERT_EQ(uname(&info), 0);
    // A search backwards from position 0 can match only at the start, so this checks that the
    // answer begins with the system name uname gives.
    EXPECT_EQ(Call(native::kGetOperatingSystem).rfind(info.sysname, 0), 0u);
    settings.SetString(D::kOperatingSystemKey, "Phone OS 9");
    EXPECT_EQ(Call(native::kGetOperatingSystem), "Phone OS 9");

    // Services the desktop lacks still return a definite value, so callers need no special case
    // for it.
    EXPECT_EQ(Call(native::kIsAdOpen), "0");
    EXPECT_EQ(Call(native::kSwitchState, {"pay_estimate"}), "0");
    EXPECT_EQ(Call(native::kGetSkuPrice, {"coins_1"}), "");
    EXPECT_EQ(Call(native::kGetCurrencyCode), "USD");

    settings.SetString(D::kDeeplinkRaceIdKey, "race-9");
    EXPECT_EQ(Call(native::kGetDeeplinkRaceData), "race-9");
    // The race id stays readable until it is reset. After that the same call gives an empty text.
    Call(native::kResetDeeplinkRaceData);
    EXPECT_EQ(Call(native::kGetDeeplinkRaceData), "");

    // The addresses depend on the machine's network and the list may be empty, so just its form is
    // checked: each part must be a dotted IPv4 address, for which inet_pton returns 1.
    const std::string broadcast = Call(native::kGetBroadcastIp);
    for (const std::string& address : Split(broadcast)) {
        in_addr parsed{};
        EXPECT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << broadcast;
    }
}

TEST_F(DesktopNativeLayerTest, BadCallsAreRefusedWithAWarning) {
    EXPECT_EQ(Call("NoSuchMethod"), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"NoSuchMethod\" is not known"));
    // The number of arguments is checked before the method runs; the warning names both the given
    // and the expected number.
    EXPECT_EQ(Call(native::kSwitchState), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "called with 0 arguments, expects 1"));
    // The reported error is logged at Info level. The game forwards its errors to this method, so
    // logging it as an error would report it again without end.
    EXPECT_EQ(Call(native::kLogError, {"Error log,condition=boom"}), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "condition=boom"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "condition=boom"))
        << "would loop back into the error log";
}

TEST_F(DesktopNativeLayerTest, VibrationIsLoggedOnTheDesktopAndRecordedByTheFake) {
    game::Vibration::Vibrate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibrate() has no effect here"));
    // Making the fakes installs them, so this second vibration reaches the recording layer while
    // the first one went to the desktop's.
    testing_support::PlatformFakes fakes;
    game::Vibration::Vibrate();
    EXPECT_EQ(fakes.native.CallsTo(native::kVibrate).size(), 1u);
}

// Records every report as "report:unit".
class AdReports : public AdMediationListener {
public:
    void OnSdkInitialized(bool success, const std::string&) override {
        seen.push_back(success ? "init:ok" : "init:failed");
    }
    void OnAdLoadFailed(AdFormat, const std::string& id, const AdError&) override {
        seen.push_back("loadFailed:" + id);
    }
    void OnAdLoaded(AdFormat, const std::string& id, const AdInfo&) override {
        seen.push_back("loaded:" + id);
    }
    void OnAdDisplayFailed(AdFormat, const std::string& id, const AdError&, const AdInfo&) override {
        seen.push_back("displayFailed:" + id);
    }
    // One list for all kinds of report, so a test can compare their order as well as their
    // content.
    std::vector<std::string> seen;
};

TEST_F(DesktopNativeLayerTest, DesktopAdsInitializeButNeverHaveAnAd) {
    AdMediation& ads = AdMediation::Instance();
    AdReports reports;
    ads.AddListener(&reports);
    ads.SetSdkKey("key");
    ads.Initialize();
    // Load and show are called before the initialization has been reported. Their answers are held
    // until the next frame and arrive in the order of the calls.
    ads.LoadAd(AdFormat::Rewarded, "unit-r");
    ads.ShowAd(AdFormat::Interstitial, "unit-i");
    EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "unit-r"));
    Step(1);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(reports.seen,
              (std::vector<std::string>{"init:ok", "loadFailed:unit-r", "displayFailed:unit-i"}));
    // The SDK object outlives this test while "reports" is a local, so the listener is taken out
    // before it goes out of scope.
    ads.RemoveListener(&reports);
}

}  // namespace
}  // namespace game
