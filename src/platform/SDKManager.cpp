/*
 * Carries calls from the game to the phone's native layer and turns the layer's text answers into
 * player data and messages. Outgoing calls choose their path by platform: Android goes by method
 * name through NativeLayer, iOS through CppBridge, and elsewhere many calls answer a fixed
 * fallback; some depend on the KESTA channel instead. Answers come back by operation name to the
 * handlers bound in the constructor, which check the text, write UserData and notify listeners
 * through UnsafeMsgCenter. The handlers exist only with the component, so GetInstance has to run
 * before an answer can be delivered.
 */
#include "src/shell/GameUtil.h"
#include "src/platform/SDKManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/AppChannel.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/ProjectConst.h"
#include "src/data/UserData.h"
#include "src/platform/AttributionSink.h"
#include "src/platform/CppBridge.h"
#include "src/platform/LoginKESTA.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"
#include "src/platform/PushService.h"
#include "src/platform/SelectServiceWindow.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/GameSingletons.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TipsSingleButtonWindow.h"
#include "src/shell/UIManager.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

namespace {

// Empty before the first use and after OnDestroy; GetInstance then builds a new component.
engine::Handle<SDKManager> instance;

// These statics belong to no component, so destroying the bridge does not restore them; this hook
// does. A new static with a start value needs its line here too.
void ResetStaticState() {
    SDKManager::PvpWinNum = 0;
    SDKManager::videoPos = "coin";
    SDKManager::purchasing = false;
    SDKManager::isPlayingVideo = false;
    SDKManager::canEnterChallenge = true;
    SDKManager::buyItemId = 0;
    SDKManager::oneSignalinfo.clear();
    SDKManager::reLogin = false;
}

// The comma expression turns the registration into an initialiser, so it runs during static
// initialisation without being called from anywhere.
[[maybe_unused]] const bool registered = (GameSingletons::OnReset(ResetStaticState), true);

bool OnAndroid() { return engine::Application::Platform() == engine::RuntimePlatform::Android; }
bool OnIOS() { return engine::Application::Platform() == engine::RuntimePlatform::IPhone; }
// Tests the sales channel, not the phone: a call guarded by this alone goes to NativeLayer on
// whatever platform runs the KESTA channel.
bool OnKesta() { return GameData::GetInstance().GetChannel() == AppChannel::KESTA; }

// Answers are plain text, so callers that want a yes or no compare with "1"; callers that only
// give an order drop the result.
std::string Call(const char* method, const std::vector<std::string>& args = {}) {
    return NativeLayer::Instance().CallStatic(method, args);
}

void Send(const char* message, const funmsg::Payload& payload = {}) {
    UnsafeMsgCenter::Instance().RunListener(message, payload);
}

// Ids that later name local files or resources: letters, digits, "_" and "-", at most 64 (empty is legal).
// Keeps the id when it is safe; otherwise logs the refusal naming its source and answers false.
bool AcceptId(const std::string& id, const std::string& source) {
    if (GameUtil::IsSafeId(id)) return true;
    // The cut at 80 keeps a huge id from flooding the log, yet lies above the limit of 64, so an
    // overlong id still shows as overlong.
    engine::Log::Error("SDKManager: refused the " + source + " \"" + id.substr(0, 80) +
                       "\": an id may hold only letters, digits, '_' and '-', at most 64");
    return false;
}

}  // namespace

// Each native operation name is tied to a member function through a lambda that holds a plain
// `this`, so the bindings are good only while this component lives. An operation the native side
// gains needs its line here.
SDKManager::SDKManager() {
    auto bind = [this](const char* name, void (SDKManager::*op)(const std::string&)) {
        BindOperation(name, [this, op](const std::string& text) { (this->*op)(text); });
    };
    bind(native::kOnGetOppoToken, &SDKManager::OnGetOppoToken);
    bind(native::kOnGetOppoId, &SDKManager::OnGetOppoId);
    bind(native::kOppoLoginResult, &SDKManager::OppoLoginResult);
    bind(native::kOnGetKestaToken, &SDKManager::OnGetKestaToken);
    bind(native::kOnGetKestaId, &SDKManager::OnGetKestaId);
    bind(native::kOnGetKestaName, &SDKManager::OnGetKestaName);
    bind(native::kKestaLoginResult, &SDKManager::KestaLoginResult);
    bind(native::kOnAppleEmail, &SDKManager::OnAppleEmail);
    bind(native::kOnAppleLoginResult, &SDKManager::OnAppleLoginResult);
    bind(native::kOnGetSignalId, &SDKManager::OnGetSignalId);
    bind(native::kOnGetSignalToken, &SDKManager::OnGetSignalToken);
    bind(native::kOneSignalOpened, &SDKManager::OneSignalOpened);
    bind(native::kNoWechat, &SDKManager::NoWechat);
    bind(native::kOnCDKeyResult, &SDKManager::OnCDKeyResult);
    // Store diagnostics of the native side: accepted so they are not reported as undeliverable.
    BindOperation(native::kPaySuccessLog, [](const std::string&) {});
    BindOperation(native::kConsumeFailLog, [](const std::string&) {});
}

// Adding the component runs the constructor, so the operations are bound by the time the pointer
// is returned. Later calls find the live component through the handle and create nothing.
SDKManager* SDKManager::GetInstance() {
    if (SDKManager* live = instance.Get()) return live;
    engine::GameObject* carrier = engine::GameObject::Create(kObjectName);
    carrier->SetPersistent(true);
    instance = carrier->AddComponent<SDKManager>();
    return instance.Get();
}

// The comparison keeps the destruction of another SDKManager from clearing the handle of the
// recorded one. The carrier object goes too, so no object with the bridge's name is left without a
// component to answer on it.
void SDKManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    engine::Destroy(GetGameObject());
}

// Calls out.

std::string SDKManager::GetIp() {
    // A debug project takes the developer address even on a phone; a release one takes it only
    // where the platform is neither Android nor iOS.
    if (!ProjectConst::IsDebug) {
        if (OnAndroid()) return Call(native::kGetIp);
        if (OnIOS()) return CppBridge::GetIP();
    }
    return SelectServiceWindow::Address();
}

// The finished address lookup outranks the phone. A lookup without a country answers "US" at once
// and does not go on to ask the phone.
std::string SDKManager::GetCountry() {
    if (const auto& lookup = DataCache::Instance().IPData) {
        return lookup->country.empty() ? std::string("US") : lookup->country;
    }
    if (OnIOS()) return CppBridge::GetCountry();
    if (OnAndroid()) return Call(native::kGetCountry);
    return "US";
}

std::string SDKManager::GetBroadcastIp() { return OnAndroid() ? Call(native::kGetBroadcastIp) : ""; }

void SDKManager::Comment() {
    if (OnAndroid()) {
        Call(native::kCommentApp);
    } else if (OnIOS()) {
        CppBridge::GoToRate();
    }
}

void SDKManager::ShareNormal(const std::string& url, const std::string& title, const std::string& desc) {
    if (OnAndroid()) {
        Call(native::kShare, {url, title, desc});
    } else if (OnIOS()) {
        // The iOS call takes no description, so `desc` is dropped here.
        CppBridge::Share(url, title);
    }
}

// Unlike ShareNormal, this goes through the social network's dialog and reports the outcome to
// `callback`, which is handed over and runs in a later frame.
void SDKManager::Share(const std::string& url, const std::string& title, const std::string& desc,
                       SocialGraph::ShareCallback callback) {
    SocialGraph::Instance().ShareLink(url, title, desc, std::move(callback));
}

void SDKManager::ResetDeeplinkRaceId() {
    if (OnAndroid()) {
        Call(native::kResetDeeplinkRaceData);
    } else if (OnIOS()) {
        CppBridge::ResetDeeplinkData();
    }
}

// The id comes from a link opened outside the game, so it passes AcceptId before anyone can use it
// as a name: "race-12" is returned as it is, while "../x" is logged and becomes empty. Callers
// therefore see a refused id just like no id, which is also the answer off the phones.
std::string SDKManager::GetDeeplinkRaceId() {
    std::string id;
    if (OnAndroid()) {
        id = Call(native::kGetDeeplinkRaceData);
    } else if (OnIOS()) {
        id = CppBridge::GetDeeplinkRaceId();
    }
    return AcceptId(id, "deep-link challenge id") ? id : std::string();
}

// Follows the same rule as the challenge id: a refused id comes back empty.
std::string SDKManager::GetDeeplinkUserId() {
    std::string id;
    if (OnAndroid()) {
        id = Call(native::kGetDeeplinkUserId);
    } else if (OnIOS()) {
        id = CppBridge::GetDeeplinkUserId();
    }
    return AcceptId(id, "deep-link user id") ? id : std::string();
}

void SDKManager::LoginOppo() { Call(native::kLoginOppo); }

void SDKManager::GetOppoId() { Call(native::kGetOppoId); }

// Only starts the login. The outcome arrives later as text in KestaLoginResult.
void SDKManager::LoginKesTa() { Call(native::kLoginKesTa); }

// On other channels the key is dropped without a message, so a caller must not wait for a result
// there.
void SDKManager::UseCDKey(const std::string& key) {
    if (OnKesta()) Call(native::kUseCDKey, {key});
}

// Off the KESTA channel every switch counts as on. On it only the exact answer "1" does, so an
// empty or unexpected answer means off.
bool SDKManager::SwitchState(const std::string& key) {
    if (!OnKesta()) return true;
    return Call(native::kSwitchState, {key}) == "1";
}

// Same rule as SwitchState: open by default, and on KESTA only when the native layer says "1".
bool SDKManager::IsAdOpen() {
    if (!OnKesta()) return true;
    return Call(native::kIsAdOpen) == "1";
}

void SDKManager::CallPhone(const std::string& number) {
    if (OnKesta()) Call(native::kCallPhone, {number});
}

void SDKManager::CopyWechat() {
    if (OnKesta()) Call(native::kCopyWechatString);
}

void SDKManager::GotoWechat() {
    if (OnKesta()) Call(native::kGotoWechat);
}

void SDKManager::GotoEmail() {
    if (OnKesta()) Call(native::kGotoEmail);
}

void SDKManager::CloseSignalNotification() {
    if (OnAndroid()) Call(native::kCloseNotification);
}

// The price is the native layer's text; an empty one means that no price is known, as off Android.
std::string SDKManager::GetSkuPrice(const std::string& sku) {
    return OnAndroid() ? Call(native::kGetSkuPrice, {sku}) : "";
}

std::string SDKManager::GetAmountMicrosPrice(const std::string& sku) {
    return OnAndroid() ? Call(native::kGetAmountMicrosPrice, {sku}) : "";
}

// The fixed "USD" off Android also decides the culture that GetUserCulture() looks up there.
std::string SDKManager::GetCurrencyCode() { return OnAndroid() ? Call(native::kGetCurrencyCode) : "USD"; }

void SDKManager::RestoreProduct(const std::string& identifier) { Call(native::kRestore, {identifier}); }

// On Android the native quit alert is opened and the game goes on running; on iOS the application
// quits at once; on the desktop nothing happens. Quit() is the variant that ends without asking.
void SDKManager::Exit() {
    QuitCase();
    if (OnAndroid()) {
        Call(native::kOpenQuitAlert);
    } else if (OnIOS()) {
        engine::Application::Quit();
    }
}

// Off Android this is the token last stored by GetSignalId or OnGetSignalToken, so it may still be
// empty.
std::string SDKManager::GetSignal_Android() {
    return OnAndroid() ? Call(native::kGetSignalToken) : UserData::GetInstance().signalToken;
}

int SDKManager::CheckInstallPermisiion() { return Call(native::kCheckInstallPermission) == "1" ? 1 : 0; }

void SDKManager::OpenInstallPermisiion() { Call(native::kOpenInstallPermission); }

void SDKManager::DownloadAPK(const std::string& apkUrl, const std::string& fileName) {
    engine::Log::Warning(
        "SDKManager.DownloadAPK(" + apkUrl + ", " + fileName +
        "): installing a downloaded package is not supported; opening the store page instead");
    // Comment does nothing off the phones, so there the warning is the only effect.
    Comment();
}

// Without a native call.

void SDKManager::SetScreen(const std::string& /*screenName*/) {}

std::string SDKManager::GetTimeZoneOffset() {
    const auto& ip = DataCache::Instance().IPData;
    return ip ? ip->timezone : std::string("null");
}

// Everything but iOS, the desktop included, asks NativeLayer, so the desktop's id is whatever the
// installed layer answers.
std::string SDKManager::GetDeviceId() {
    return OnIOS() ? CppBridge::GetUDID() : Call(native::kGetDeviceUniqueIdentifier);
}

// The lambda captures nothing and fetches UserData when the answer comes, so no lifetime has to be
// guarded. An empty player id, as the desktop service gives, leaves both stored values alone; an
// empty token replaces only the id and keeps the older token.
void SDKManager::GetSignalId() {
    PushService::Instance().RequestIds([](const std::string& playerId, const std::string& pushToken) {
        if (playerId.empty()) {
            engine::Log::Info("Get null push userId");
            return;
        }
        UserData& user = UserData::GetInstance();
        user.signalId = playerId;
        if (!pushToken.empty()) user.signalToken = pushToken;
        engine::Log::Info("Get push userId token " + playerId + " token: " + pushToken);
    });
}

void SDKManager::SendAdjustPushToken() {
    engine::World::Instance().Timers().Add(4.0f, [] {
        // Read when the timer fires, not when the call is made, because Statistics::StartAdjust
        // calls this straight after starting the SDK.
        const std::string id = AttributionSink::Instance().DeviceId();
        engine::Log::Info("AddAdjustPushToken-----" + id);
        AttributionSink::Instance().SetPushToken(id);
    });
}

// Falls back in steps, from the currency's culture to "zh" to the invariant one, so callers always
// get a culture and need no null test.
const engine::Culture& SDKManager::GetUserCulture(const std::string& code) {
    engine::Log::Info("GetCurrencyCode ----" + code);
    if (const engine::Culture* culture = engine::Culture::ForCurrency(code)) return *culture;
    const engine::Culture* zh = engine::Culture::Find("zh");
    return zh ? *zh : engine::Culture::Invariant();
}

const engine::Culture& SDKManager::GetUserCulture() { return GetUserCulture(GetCurrencyCode()); }

// Country or language alone is enough: a phone in "US" set to "Chinese" answers true. Two codes,
// "MAC" and "MO", are accepted beside each other because the country text can come from different
// sources.
bool SDKManager::IsUseTPEFlag() {
    const std::string country = GetCountry();
    const std::string language = engine::Application::SystemLanguage();
    engine::Log::Info("IsUseTPEFlag country " + country + " language " + language);
    return country == "CN" || country == "HK" || country == "MAC" || country == "MO" ||
           language == "Chinese" || language == "ChineseSimplified";
}

// Only "TPE" is ever renamed: it gives "game_flag/TPE" where IsUseTPEFlag holds and "game_flag/TW"
// elsewhere. Any other nation keeps its own name, so "JP" gives "game_flag/JP".
std::string SDKManager::GetTWFlagName(const std::string& nation) {
    std::string result = "game_flag/" + nation;
    if (nation == "TPE" && !IsUseTPEFlag()) result = "game_flag/TW";
    engine::Log::Info("GetTWFlagName-------------" + result);
    return result;
}

// The pending deep link is dropped whether challenges are switched on or off.
void SDKManager::SetChallengeEnable(bool b) {
    canEnterChallenge = b;
    ResetDeeplinkRaceId();
}

void SDKManager::QuitCase() {}

void SDKManager::Quit() {
    QuitCase();
    if (OnAndroid() || engine::Application::Platform() == engine::RuntimePlatform::Other) {
        engine::Application::Quit();  // the desktop build ends like the Android one
    } else {
        CppBridge::Quit();
    }
}

// True means the caller may go on with the sign-in. On false the player has already been shown a
// tip, unless no window manager exists, so the caller only has to stop.
bool SDKManager::CheckSupportAppIDLogin() {
    if (CppBridge::IsSupportWithAppIDLogin()) return true;
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error("SDKManager: no window manager to say that sign-in by app id is not supported");
        return false;
    }
    const auto& table = engine::LocalizationTable::Instance();
    std::string content = table.Translate("ar_donot_support");
    std::string button = table.Translate("Yes");
    // The texts are translated beforehand and captured by value, so the callback stays valid if
    // the window is set up after this method returns. The cast skips a missing window or one of
    // another type.
    ui->Show(UIWindowName::TipsSingleButton, false, [content, button](BaseWindow* window) {
        if (auto* dialog = dynamic_cast<TipsSingleButtonWindow*>(window)) dialog->SetTipInfo(content, button);
    });
    return false;
}

// Callbacks from the native layer.

void SDKManager::OnGetOppoToken(const std::string& text) { UserData::GetInstance().oppoToken = text; }

// "false" is the failure answer and has to be tested by itself, since its letters alone would pass
// as an id.
void SDKManager::OnGetOppoId(const std::string& text) {
    if (text == "false" || !AcceptId(text, "OPPO user id")) {
        Send(MessageDefine::Msg_OnGetOppoID, false);
        return;
    }
    UserData::GetInstance().oppoSsoid = text;
    // Sent after the id is stored, so a listener that reads the player record finds the new one.
    Send(MessageDefine::Msg_OnGetOppoID, true);
}

// Anything but the exact text "true" counts as a failed login.
void SDKManager::OppoLoginResult(const std::string& text) {
    Send(MessageDefine::Msg_OppoLoginResult, text == "true");
}

void SDKManager::OnGetKestaToken(const std::string& text) { UserData::GetInstance().kestaToken = text; }

// A refused id leaves the earlier one in place and sends no message; the login's outcome comes
// through KestaLoginResult.
void SDKManager::OnGetKestaId(const std::string& text) {
    if (AcceptId(text, "KESTA user id")) UserData::GetInstance().kestaId = text;
}

// The name is filed under the kestaId held at this moment, so the id has to arrive before the
// name.
void SDKManager::OnGetKestaName(const std::string& text) {
    UserData& user = UserData::GetInstance();
    user.facebook_name = text;
    user.fbNames.emplace(user.kestaId, text);  // an entry for that id stays as it is
}

// Besides the two outcomes, "switch" asks listeners to break the connection. Other texts are
// ignored.
void SDKManager::KestaLoginResult(const std::string& text) {
    if (text == "false") {
        LoginKESTA::LoginFailed();
    } else if (text == "true") {
        LoginKESTA::LoginSuccess();
    } else if (text == "switch") {
        Send(MessageDefine::Msg_BreakConnect);
    }
}

void SDKManager::OnAppleEmail(const std::string& text) { engine::Log::Info("OnAppleEmail " + text); }

// As with OPPO, "false" is tested before the id check, which it would pass. The prefix marks the
// kind of account inside the shared field: the id "001" is stored as "Apple_001".
void SDKManager::OnAppleLoginResult(const std::string& text) {
    if (text == "false" || !AcceptId(text, "Apple user id")) {
        Send(MessageDefine::Msg_AppleLogInFail);
        return;
    }
    UserData::GetInstance().facebook_id = "Apple_" + text;
    Send(MessageDefine::Msg_AppleLogInSuccess);
}

void SDKManager::OnGetSignalId(const std::string& text) { UserData::GetInstance().signalId = text; }

// Failure sends a message and keeps the old token; success is stored silently.
void SDKManager::OnGetSignalToken(const std::string& text) {
    if (text == "false") {
        Send(MessageDefine::Msg_GetSignalIdFail);
        return;
    }
    UserData::GetInstance().signalToken = text;
}

// The text comes from a push, so it is parsed with exceptions off and malformed input ends in the
// error line. The order of the tests matters: reading a missing key from a const object is
// undefined, so contains() comes first. For {"reward_key":"k1"} the stored key becomes "k1".
void SDKManager::OneSignalOpened(const std::string& text) {
    engine::Log::Info("OneSignalOpened-------" + text);
    const nlohmann::json info = nlohmann::json::parse(text, nullptr, false);
    if (!info.is_object() || !info.contains("reward_key") || !info["reward_key"].is_string()) {
        engine::Log::Error(
            "OneSignalOpened: not an object with a text \"reward_key\"; the reward key is kept");
        return;
    }
    oneSignalinfo = info["reward_key"].get<std::string>();
}

void SDKManager::NoWechat(const std::string& /*text*/) { Send(MessageDefine::Msg_NoWechat); }

// The text goes to listeners unchanged; they interpret the result.
void SDKManager::OnCDKeyResult(const std::string& text) { Send(MessageDefine::Msg_CDKeyResult, text); }

}  // namespace game
