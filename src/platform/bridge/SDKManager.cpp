/*
 * Connects the game with the native layer in both directions: calls go out as a method name with
 * text arguments, and later answers return as named callbacks that the constructor binds to member
 * functions. A purchase runs from Buy, which sets `purchasing`, to OnPaySuccess, OnPayFailed,
 * OnPayCancel or EndUnanswered, which clear it. The state in between sits in static members,
 * UserData and PurchaseDataCache, and outcomes are passed on as messages. Many outgoing calls
 * depend on the platform or the channel and otherwise do nothing or answer a fixed value.
 */
#include "src/platform/bridge/SDKManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/text/JsonText.h"
#include "engine/ui/SpriteTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/ads/AdUnit.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/analytics/AttributionSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/RunningOn.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "src/platform/notify/PushService.h"
#include "src/platform/social/LoginKESTA.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/DecimalExtension.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Set by GetInstance and cleared by OnDestroy; while it is empty, the next GetInstance builds a
// new carrier object.
engine::Handle<SDKManager> instance;

constexpr const char* kWatchVideoKey = "watchvideo";  // 1 once a rewarded video was ever displayed here

// Returns the purchase, video and deep-link state to its starting values without touching the
// component or its bindings. A new static member that must not survive a restart has to be added
// here.
void ResetStaticState() {
    SDKManager::PvpWinNum = 0;
    SDKManager::videoPos = "coin";
    SDKManager::purchasing = false;
    SDKManager::isPlayingVideo = false;
    SDKManager::canEnterChallenge = true;
    SDKManager::buyItemId = 0;
    SDKManager::oneSignalinfo.clear();
    SDKManager::reLogin = false;
    PurchaseDataCache::Reset();
}

// The comma expression registers the reset during static initialisation and yields true; the
// constant exists just to make that happen.
[[maybe_unused]] const bool kSDKManagerRegistered = (GameSingletons::OnReset(ResetStaticState), true);

// The desktop's native layer stands in for the phone's where it can (the link the app was opened with).
// Android's store, or a native layer standing in for one (the desktop's).
bool StoreAnswers() { return OnAndroid() || NativeLayer::Instance().AnswersAsStore(); }
// Goes by the channel in GameData and not by the platform, so a desktop build set to KESTA takes
// the same branches as a phone.
bool OnKesta() { return GameData::GetInstance().GetChannel() == AppChannel::KESTA; }

std::string Call(const char* method, const std::vector<std::string>& args = {}) {
    return NativeLayer::Instance().CallStatic(method, args);
}

// Ids that later name local files or resources: letters, digits, "_" and "-", at most 64 (empty is legal).
// Keeps the id when it is safe; otherwise logs the refusal naming its source and answers false.
bool AcceptId(const std::string& id, const std::string& source) {
    if (GameUtil::IsSafeId(id)) return true;
    // The quoted id is cut to 80 characters, so an overlong one cannot fill the log.
    engine::Log::Error("SDKManager: refused the " + source + " \"" + id.substr(0, 80) +
                       "\": an id may hold only letters, digits, '_' and '-', at most 64");
    return false;
}

// One journal entry of the purchase flow, as of now (UTC).
OderRecord MakeOder(const std::string& sku) {
    // The order id and the item id are read as they stand now. Buy therefore sets both before its
    // first entry, and the entry that closes the purchase picks up the same pair.
    const engine::WallClock::CivilTime t = engine::WallClock::UtcNow();
    char time[32];
    // Padding gives a fixed width, so 7:04:09 becomes "07:04:09" and entries compare in time order
    // as plain text.
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    OderRecord record;
    record.user_id = UserData::GetInstance().user_id;
    record.channel = AppChannelName(GameData::GetInstance().GetChannel());
    record.identifier = sku;
    record.local_oder = PurchaseDataCache::localOder;
    record.time = time;
    record.item_id = std::to_string(SDKManager::buyItemId);
    return record;
}

// Appends to a copy and stores the copy, so a write that throws leaves the held journal whole.
template <typename Write>
void Journal(OderRecordList UserData::*list, const std::string& sku, Write write) {
    // The two member pointers have to belong together, as failList and WriteFailOderRecord do; a
    // mixed pair would compile just as well.
    UserData& user = UserData::GetInstance();
    OderRecordList copy = user.*list;
    copy.list.push_back(MakeOder(sku));
    user.*list = std::move(copy);
    // When the write answers false, the entry is still in the held list, and the purchase goes on
    // with a warning.
    if (!(user.*write)())
        engine::Log::Warning("SDKManager: the order journal entry of " + sku + " was not written");
}

// The first pending threshold, highest first; at most one per purchase.
void CountSpend(float price) {
    engine::Settings& settings = engine::Settings::Instance();
    // The stored "pay" flag makes "payFirst" a one-time event for this settings store, while
    // "payCompleted" goes out with each counted purchase.
    if (settings.GetInt("pay", 0) == 0) {
        settings.SetInt("pay", 1);
        Statistics::Adjust_RoleEvent("payFirst");
    }
    Statistics::Adjust_RoleEvent("payCompleted");
    // The running total is stored before the thresholds are tested, so spending adds up across
    // purchases and program starts.
    const float total = settings.GetFloat("amount", 0) + price;
    settings.SetFloat("amount", total);
    struct Threshold {
        float value;
        const char* key;
        const char* role;
    };
    // Has to stay in descending order, because the loop below stops at the first entry that is
    // reached and not yet sent.
    static constexpr Threshold kThresholds[] = {
        {300.f, "amount300", "pay300"},    {200.f, "amount200", "pay200"},
        {99.99f, "amount9999", "pay9999"}, {49.99f, "amount4999", "pay4999"},
        {19.99f, "amount1999", "pay1999"}, {1.99f, "amount199", "pay199"},
    };
    // With a total of 25 and nothing sent, 300 down to 49.99 are out of reach, so 19.99 sends
    // "pay1999" and the loop ends. A further purchase of 1.99 makes 26.99; 19.99 is now marked, so
    // "pay199" follows.
    for (const Threshold& t : kThresholds) {
        if (total >= t.value && settings.GetInt(t.key, 0) == 0) {
            Statistics::Adjust_RoleEvent(t.role);
            settings.SetInt(t.key, 1);
            return;
        }
    }
}

bool BusinessEventsOnChannel() {
    // Guards the GA revenue event in CountPayEvent and CountPaySpecial; the Adjust revenue event
    // beside it goes out on these two channels as well.
    const AppChannel channel = GameData::GetInstance().GetChannel();
    return channel != AppChannel::OPPO && channel != AppChannel::KESTA;
}

// The KESTA "pay" record: the product's thirteen members as text, with the balance and a fresh order id.
std::string KestaRecord(const PurchaseConfig& product) {
    const UserData& user = UserData::GetInstance();
    // Unix seconds moved by the zone offset: 120 minutes add 7200. The offset is widened to 64
    // bits before the multiplication. The order id built from this is separate from Buy's
    // localOder, which uses the unshifted seconds.
    const int64_t localSeconds =
        engine::WallClock::NowUnixSeconds() + int64_t{engine::WallClock::TimeZoneOffsetMinutes()} * 60;
    // The ordered variant writes members in the order of insertion, where plain json would sort
    // them by key.
    nlohmann::ordered_json doc;
    doc["user_id"] = product.user_id;
    doc["id"] = product.id;
    doc["kesta_id"] = product.kesta_id;
    doc["price"] = product.price;
    doc["local_price"] = product.local_price;
    doc["price_amount_micros"] = product.price_amount_micros;
    doc["currencyCode"] = product.currencyCode;
    doc["name"] = product.name;
    doc["desc"] = product.desc;
    doc["OwnCash"] = std::to_string(user.GetCash());
    doc["order"] = user.user_id + std::to_string(localSeconds);
    doc["india_price"] = product.india_price;
    doc["token"] = product.token;
    return engine::JsonText::Dump(doc, "the store's pay record");
}

// Ends a purchase that no store will answer: fail journal, "Msg_PayFailed", flag cleared.
void EndUnanswered(const std::string& sku, const std::string& why) {
    // Needed because no callback will follow in these cases: without it the start entry would have
    // no counterpart and `purchasing` would stay set. Unlike OnPayFailed it sends no "payFailed"
    // event.
    engine::Log::Error("SDKManager: the purchase of " + sku + " failed: " + why);
    Journal(&UserData::failList, sku, &UserData::WriteFailOderRecord);
    Send(MessageDefine::Msg_PayFailed, sku);
    // Cleared after the message, so a listener that calls Buy from within Send is still turned
    // away.
    SDKManager::purchasing = false;
}

}  // namespace

SDKManager::SDKManager() {
    // Adapts a member function to BindOperation. The name is what the native side sends, so a
    // callback missing from this list would be dropped by SendToBridge with a warning.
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
    bind(native::kOnPaySuccessSign, &SDKManager::OnPaySuccessSign);
    bind(native::kOnPaySuccessOrder, &SDKManager::OnPaySuccessOrder);
    bind(native::kOnPaySuccessJson, &SDKManager::OnPaySuccessJson);
    bind(native::kOnPaySuccess, &SDKManager::OnPaySuccess);
    bind(native::kOnPayFailed, &SDKManager::OnPayFailed);
    bind(native::kOnPayCancel, &SDKManager::OnPayCancel);
    bind(native::kProductList, &SDKManager::ProductList);
    bind(native::kOnNetWorkShow, &SDKManager::OnNetWorkShow);
    bind(native::kOnVideoShow, &SDKManager::OnVideoShow);
    bind(native::kOnVideoHide, &SDKManager::OnVideoHide);
    bind(native::kOnVideoFailToShow, &SDKManager::OnVideoFailToShow);
    bind(native::kOnVideoAvailable, &SDKManager::OnVideoAvailable);
    bind(native::kOnFailedToFetch, &SDKManager::OnFailedToFetch);
    bind(native::kOnComplete, &SDKManager::OnComplete);
    bind(native::kOnIncomplete, &SDKManager::OnIncomplete);
    // Store diagnostics of the native side: accepted so they are not reported as undeliverable.
    BindOperation(native::kPaySuccessLog, [](const std::string&) {});
    BindOperation(native::kConsumeFailLog, [](const std::string&) {});
}

SDKManager* SDKManager::GetInstance() {
    if (SDKManager* live = instance.Get()) return live;
    // SendToBridge finds its receiver by name, so this name has to agree with
    // NativeLayer::kBridgeObjectName.
    engine::GameObject* carrier = engine::GameObject::Create(kObjectName);
    // Answers may come many frames after the call that asked for them, so the carrier has to
    // outlast the scene it was made in.
    carrier->SetPersistent(true);
    instance = carrier->AddComponent<SDKManager>();
    return instance.Get();
}

void SDKManager::OnDestroy() {
    // Only the registered component clears the handle; the end of a second one leaves the live
    // registration alone.
    if (instance.Get() == this) instance.Reset();
    // The carrier goes along with its component, so no empty object of the same name is left to
    // catch callbacks.
    engine::Destroy(GetGameObject());
}

// Calls out.

std::string SDKManager::GetIp() {
    // Outside debug mode a phone's own native side gives the address. Debug mode, and any other
    // platform, falls through to the address of SelectServiceWindow.
    if (!ProjectConst::IsDebug) {
        if (OnAndroid()) return Call(native::kGetIp);
        if (OnIOS()) return CppBridge::GetIP();
    }
    return SelectServiceWindow::Address();
}

bool SDKManager::TryOpenRatePrompt(bool hunting) {
    // A refusal here or in the next test leaves PvpWinNum as it is, so a later call can still open
    // the prompt.
    if (hunting || PvpWinNum < kRatePromptResults) return false;
    // Two separate conditions: nothing stored under Rate on this device, and the `rate` flag set
    // in the user's data.
    if (engine::Settings::Instance().GetInt(PlayerPreferDefine::Rate, 0) != 0 || !UserData::GetInstance().rate)
        return false;
    PvpWinNum = 0;
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Rate);
    return true;
}

std::string SDKManager::GetCountry() {
    // A finished IP lookup wins over the device. Even with an empty country it settles the answer
    // as "US", and the native layer is not asked.
    if (const auto& lookup = DataCache::Instance().IPData) {
        return lookup->country.empty() ? std::string("US") : lookup->country;
    }
    if (OnIOS()) return CppBridge::GetCountry();
    // The desktop layer answers the machine's locale region (or its setting), "US" only without one.
    if (OnAndroid() || OnDesktop()) {
        const std::string country = Call(native::kGetCountry);
        if (!country.empty()) return country;
    }
    return "US";
}

std::string SDKManager::GetBroadcastIp() { return OnAndroid() ? Call(native::kGetBroadcastIp) : ""; }

// Does nothing on the desktop, where neither branch applies.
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
        // The iOS bridge call takes no description, so `desc` is used on Android only.
        CppBridge::Share(url, title);
    }
    UserData::GetInstance().RecordFirebase(8);  // on every platform, so the desktop's shares count as well
}

void SDKManager::Share(const std::string& url, const std::string& title, const std::string& desc,
                       SocialGraph::ShareCallback callback) {
    // Goes to the social network with a callback for the outcome, whereas ShareNormal uses the
    // system's share call and reports nothing back.
    SocialGraph::Instance().ShareLink(url, title, desc, std::move(callback));
}

void SDKManager::ResetDeeplinkRaceId() {
    if (OnAndroid() || OnDesktop()) {
        Call(native::kResetDeeplinkRaceData);
    } else if (OnIOS()) {
        CppBridge::ResetDeeplinkData();
    }
}

std::string SDKManager::GetDeeplinkRaceId() {
    std::string id;
    if (OnAndroid() || OnDesktop()) {
        id = Call(native::kGetDeeplinkRaceData);
    } else if (OnIOS()) {
        id = CppBridge::GetDeeplinkRaceId();
    }
    // A refused id is answered as empty, the same as having no link. An empty id itself passes
    // AcceptId, so the ordinary case leaves no error in the log.
    return AcceptId(id, "deep-link challenge id") ? id : std::string();
}

std::string SDKManager::GetDeeplinkUserId() {
    std::string id;
    if (OnAndroid() || OnDesktop()) {
        id = Call(native::kGetDeeplinkUserId);
    } else if (OnIOS()) {
        id = CppBridge::GetDeeplinkUserId();
    }
    return AcceptId(id, "deep-link user id") ? id : std::string();
}

// Returns before the login is decided; the outcome arrives later through the OppoLoginResult
// callback.
void SDKManager::LoginOppo() { Call(native::kLoginOppo); }

void SDKManager::GetOppoId() { Call(native::kGetOppoId); }

void SDKManager::LoginKesTa() { Call(native::kLoginKesTa); }

void SDKManager::UseCDKey(const std::string& key) {
    // On other channels no call is made, so the caller must not wait for a Msg_CDKeyResult.
    if (OnKesta()) Call(native::kUseCDKey, {key});
}

bool SDKManager::SwitchState(const std::string& key) {
    // Other channels have all switches on without asking. On KESTA just "1" means on, so the
    // desktop layer's "0" and an empty answer both mean off.
    if (!OnKesta()) return true;
    return Call(native::kSwitchState, {key}) == "1";
}

bool SDKManager::IsAdOpen() {
    // KESTA alone can turn video offers off; elsewhere the native layer is not consulted.
    if (!OnKesta()) return true;
    return Call(native::kIsAdOpen) == "1";
}

bool SDKManager::IsRewardADAvailable(const std::string& adLocation) {
    MopubCenter* centre = MopubCenter::GetInstance();
    // A missing centre counts as having no video, so callers need no check of their own.
    return centre && centre->HasVideo(adLocation);
}

void SDKManager::ShowRewardVideo(const std::string& adLocation) {
    if (MopubCenter* centre = MopubCenter::GetInstance()) centre->ShowVideo(adLocation);
}

void SDKManager::CallPhone(const std::string& number) {
    if (OnKesta()) Call(native::kCallPhone, {number});
}

void SDKManager::CopyWechat(const std::string& account) {
    if (OnKesta()) Call(native::kCopyWechatString, {account});
}

void SDKManager::GotoWechat() {
    if (OnKesta()) Call(native::kGotoWechat);
}

void SDKManager::GotoEmail(const std::string& address) {
    if (OnKesta()) Call(native::kGotoEmail, {address});
}

void SDKManager::CloseSignalNotification() {
    if (OnAndroid()) Call(native::kCloseNotification);
}

std::string SDKManager::GetSkuPrice(const std::string& sku) {
    // Empty stands for "no store price"; the desktop layer is not asked, although it could answer.
    return OnAndroid() ? Call(native::kGetSkuPrice, {sku}) : "";
}

std::string SDKManager::GetAmountMicrosPrice(const std::string& sku) {
    return OnAndroid() ? Call(native::kGetAmountMicrosPrice, {sku}) : "";
}

// The fixed answer off Android makes the GetUserCulture overload without arguments ask for the USD
// culture there.
std::string SDKManager::GetCurrencyCode() { return OnAndroid() ? Call(native::kGetCurrencyCode) : "USD"; }

void SDKManager::RestoreProduct(const std::string& identifier) { Call(native::kRestore, {identifier}); }

void SDKManager::Buy(const std::string& identifier, const std::string& proName, const std::string& proDesc,
                     int amount, int itemId, int consumable) {
    // One purchase at a time: a second request is dropped without a message, so its caller hears
    // nothing about it.
    if (purchasing) return;
    const AppChannel channel = GameData::GetInstance().GetChannel();
    // The AppStore channel is refused even where the native layer answers as a store. Nothing has
    // started at this point, so the refusal sends its message without a journal entry and leaves
    // `purchasing` false.
    if (!StoreAnswers() || channel == AppChannel::AppStore) {
        engine::Log::Warning("SDKManager: no store answers on this platform or channel; the purchase of " +
                             identifier + " is refused");
        Send(MessageDefine::Msg_PayFailed, identifier);
        return;
    }
    GetInstance();  // the answers come back to the bridge object
    purchasing = true;
    const UserData& user = UserData::GetInstance();
    // User id followed by Unix seconds: user "u7" at second 1000 gives "u71000". It has to be set
    // before the journal call below, which copies it into the entry.
    PurchaseDataCache::localOder = user.user_id + std::to_string(engine::WallClock::NowUnixSeconds());
    buyItemId = itemId;
    // Written before the native call, so a purchase that breaks off midway still leaves a trace in
    // the journal.
    Journal(&UserData::startList, identifier, &UserData::WriteStartOderRecord);
    Statistics::Adjust_RoleEvent("payStart");

    std::vector<std::string> args;
    // The argument list differs by channel: OPPO takes id, name, description and amount, KESTA one
    // JSON record and the consumable flag, the others id and consumable flag. The native side
    // tells them apart by position, so the order matters.
    if (channel == AppChannel::OPPO) {
        args = {identifier, proName, proDesc, std::to_string(amount)};
    } else if (channel == AppChannel::KESTA) {
        const auto& products = GameData::GetInstance().PurchaseData;
        auto product = products.find(identifier);
        if (product == products.end()) {
            // The start entry and the flag are already in place here, so a plain return would
            // block all later purchases.
            EndUnanswered(identifier, "the product is not in the product table");
            return;
        }
        args = {KestaRecord(product->second), std::to_string(consumable)};
    } else {
        args = {identifier, std::to_string(consumable)};
    }
    // An exception leaving this call would keep `purchasing` set, with no callback to clear it;
    // the handler turns it into an ordinary failed purchase.
    try {
        Call(native::kPay, args);
    } catch (const std::exception& e) {
        EndUnanswered(identifier, std::string("the native pay call failed: ") + e.what());
    }
}

// These three callbacks just hold their texts. CountPayEvent and CountPaySpecial pass on the
// signature and the JSON, so both have to arrive before either runs; otherwise whatever is held at
// that moment is sent.
void SDKManager::OnPaySuccessSign(const std::string& text) { PurchaseDataCache::curPaySignature = text; }
void SDKManager::OnPaySuccessOrder(const std::string& text) { PurchaseDataCache::curPayOder = text; }
void SDKManager::OnPaySuccessJson(const std::string& text) { PurchaseDataCache::curPayJson = text; }

void SDKManager::OnPaySuccess(const std::string& sku) {
    Journal(&UserData::finishList, sku, &UserData::WriteFinishOderRecord);
    // Set before the message, so a listener can already read which product was bought.
    PurchaseDataCache::curPayIdentifier = sku;
    Send(MessageDefine::Msg_PaySuccess, sku);
    // Cleared ahead of the analytics below, whose early returns would otherwise leave the flag
    // set. From here on the purchase is journaled and announced, whatever becomes of its events.
    purchasing = false;

    const auto& products = GameData::GetInstance().PurchaseData;
    auto product = products.find(sku);
    if (product == products.end()) {
        engine::Log::Warning("SDKManager: the purchased " + sku +
                             " is not in the product table; no purchase events");
        return;
    }
    std::string priceText = product->second.price;
    // The table holds the price as text with a currency sign: "$4.99" becomes "4.99", which
    // std::stod can read.
    std::erase(priceText, '$');
    double price = 0;
    try {
        size_t used = 0;
        price = std::stod(priceText, &used);
        // std::stod stops at the first character it cannot use: for "4.99 USD" it reads 4 of 8,
        // and the price is refused. It also accepts "inf" and "nan", hence the finite test. Empty
        // and out-of-range texts throw from std::stod itself and end in the same handler.
        if (used != priceText.size() || !std::isfinite(price)) throw std::invalid_argument("trailing text");
    } catch (const std::exception&) {
        engine::Log::Warning("SDKManager: the price \"" + product->second.price + "\" of " + sku +
                             " is not a number; no purchase events");
        return;
    }
    Statistics::Firebase_Event("Pur_IapEvent");
    Statistics::Firebase_Event("Pur_IapValue", "$", price);
    UserData& user = UserData::GetInstance();
    user.RecordFirebase(5);
    user.PayUser = true;
}

void SDKManager::OnPayFailed(const std::string& sku) {
    // Covers failures reported by the native side; a purchase that never reached a store ends in
    // EndUnanswered.
    Journal(&UserData::failList, sku, &UserData::WriteFailOderRecord);
    Statistics::Adjust_RoleEvent("payFailed");
    Send(MessageDefine::Msg_PayFailed, sku);
    purchasing = false;
}

void SDKManager::OnPayCancel(const std::string& sku) {
    Journal(&UserData::cancelList, sku, &UserData::WriteCancelOderRecord);
    // Listeners get the same message as for a failure. The difference lies in the separate cancel
    // journal and in the missing "payFailed" event.
    Send(MessageDefine::Msg_PayFailed, sku);
    purchasing = false;
}

void SDKManager::ProductList(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Cuts at each tab and keeps empty fields, so "a", tab, tab, "b" gives "a", "" and "b" and
    // positions stay reliable. The assignment inside the condition ends the loop when no tab is
    // left.
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(text.substr(start, tab - start));
    // The text after the last tab has no tab behind it and is added here; an empty text therefore
    // gives one empty field and fails the count below.
    fields.push_back(text.substr(start));
    if (fields.size() < 3) {
        engine::Log::Warning("SDKManager: ignored a price entry with fewer than three fields");
        return;
    }
    auto& products = GameData::GetInstance().PurchaseData;
    auto product = products.find(fields[0]);
    // A sku outside the product table is skipped, since prices are filled into known products and
    // never add new ones.
    if (product == products.end()) return;
    // Just the display price and currency change; `price` stays as the table has it, and that is
    // the one OnPaySuccess reports.
    product->second.local_price = fields[1];
    product->second.currencyCode = fields[2];
}

void SDKManager::CountPayEvent() {
    const auto& packs = GameData::GetInstance().CashData;
    // curPayId has to name the bought cash pack before this is called; the sku kept by
    // OnPaySuccess is not used here.
    auto found = packs.find(PurchaseDataCache::curPayId);
    if (found == packs.end()) {
        engine::Log::Error("SDKManager: no cash pack " + std::to_string(PurchaseDataCache::curPayId) +
                           "; no purchase analytics");
        return;
    }
    const CashConfig& pack = found->second;
    // The resource event needs a store id of the running platform, so the desktop sends none.
    if (OnAndroid() || OnIOS()) {
        Statistics::GA_SourceEvent(ResourceFlow::Source, "cash", static_cast<float>(pack.real_num),
                                   "cashItem", OnAndroid() ? pack.android_id : pack.ios_id);
    }
    const float p = static_cast<float>(pack.price);
    static constexpr std::pair<float, const char*> kBuckets[] = {
        {1.99f, "pay_1.99"},   {4.99f, "pay_4.99"},   {9.99f, "pay_9.99"},
        {19.99f, "pay_19.99"}, {49.99f, "pay_49.99"}, {99.99f, "pay_99.99"}};
    for (const auto& [value, name] : kBuckets) {
        // The tolerance absorbs float rounding and near prices: 5.00 is 0.01 from 4.99 and counts
        // as "pay_4.99", while 3.99 matches no bucket and sends no design event. The buckets lie
        // further apart than the tolerance, so at most one fits.
        if (std::fabs(value - p) <= 0.1f) {
            Statistics::GA_DesignEvent(name);
            break;
        }
    }
    // Reports the pack's own price, not the bucket it was matched to.
    Statistics::Adjust_RevenueEvent(Statistics::EventToken("payVerified"), p);
    if (BusinessEventsOnChannel()) {
        Statistics::GA_RevenueEvent("USD", p, "cash", pack.android_id, PurchaseDataCache::curPayJson,
                                    PurchaseDataCache::curPaySignature);
    }
    CountSpend(p);
}

void SDKManager::CountPaySpecial(const std::string& identifier, float p) {
    // Counterpart of CountPayEvent for purchases whose id and price the caller supplies; it needs
    // no cash pack and sends neither the resource event nor a price bucket.
    Statistics::GA_DesignEvent("pay_special");
    Statistics::Adjust_RevenueEvent(Statistics::EventToken("payVerified"), p);
    if (BusinessEventsOnChannel()) {
        Statistics::GA_RevenueEvent("USD", p, "cash", identifier, PurchaseDataCache::curPayJson,
                                    PurchaseDataCache::curPaySignature);
    }
    CountSpend(p);
}

void SDKManager::Exit() {
    // Comes first because the process may not return from quitting. On Android the call below asks
    // the native side for its quit alert, iOS quits at once, and the desktop gets no further than
    // this step.
    QuitCase();
    if (OnAndroid()) {
        Call(native::kOpenQuitAlert);
    } else if (OnIOS()) {
        engine::Application::Quit();
    }
}

std::string SDKManager::GetSignal_Android() {
    // Off Android this is the token last stored by GetSignalId or OnGetSignalToken, not a fresh
    // request.
    return OnAndroid() ? Call(native::kGetSignalToken) : UserData::GetInstance().signalToken;
}

// Any answer other than "1", the empty text included, counts as not granted.
int SDKManager::CheckInstallPermisiion() { return Call(native::kCheckInstallPermission) == "1" ? 1 : 0; }

void SDKManager::OpenInstallPermisiion() { Call(native::kOpenInstallPermission); }

void SDKManager::DownloadAPK(const std::string& apkUrl, const std::string& fileName) {
    engine::Log::Warning(
        "SDKManager.DownloadAPK(" + apkUrl + ", " + fileName +
        "): installing a downloaded package is not supported; opening the store page instead");
    // Comment acts on Android and iOS, so on the desktop the warning is all that happens.
    Comment();
}

// Without a native call.

void SDKManager::SetScreen(const std::string& /*screenName*/) {}

std::string SDKManager::GetTimeZoneOffset() {
    const auto& ip = DataCache::Instance().IPData;
    // The word "null" is sent as text while the IP lookup has not arrived, so callers always have
    // something to pass on.
    return ip ? ip->timezone : std::string("null");
}

std::string SDKManager::GetDeviceId() {
    // All platforms but iOS ask the native layer; on the desktop that is the id kept in the
    // settings store.
    return OnIOS() ? CppBridge::GetUDID() : Call(native::kGetDeviceUniqueIdentifier);
}

void SDKManager::GetSignalId() {
    // The callback captures nothing and looks up UserData when it runs, so it does not depend on
    // this component still being there.
    PushService::Instance().RequestIds([](const std::string& playerId, const std::string& pushToken) {
        if (playerId.empty()) {
            engine::Log::Info("Get null push userId");
            return;
        }
        UserData& user = UserData::GetInstance();
        user.signalId = playerId;
        // An id without a token replaces the stored id but keeps the earlier token.
        if (!pushToken.empty()) user.signalToken = pushToken;
        engine::Log::Info("Get push userId token " + playerId + " token: " + pushToken);
    });
}

void SDKManager::SendAdjustPushToken() {
    // Nothing is captured: the sink and its device id are looked up when the timer fires, four
    // seconds on, so an id that becomes known in between is the one used.
    engine::World::Instance().Timers().Add(4.0f, [] {
        const std::string id = AttributionSink::Instance().DeviceId();
        engine::Log::Info("AddAdjustPushToken-----" + id);
        AttributionSink::Instance().SetPushToken(id);
    });
}

const engine::Culture& SDKManager::GetUserCulture(const std::string& code) {
    engine::Log::Info("GetCurrencyCode ----" + code);
    return DecimalExtension::GetCurrency(code);
}

const engine::Culture& SDKManager::GetUserCulture() { return GetUserCulture(GetCurrencyCode()); }

bool SDKManager::IsUseTPEFlag() {
    const std::string country = GetCountry();
    const std::string language = engine::Application::SystemLanguage();
    engine::Log::Info("IsUseTPEFlag country " + country + " language " + language);
    // Either the country or the language is enough. Both two- and three-letter codes for Macau are
    // accepted, and "ChineseTraditional" does not match by itself.
    return country == "CN" || country == "HK" || country == "MAC" || country == "MO" ||
           language == "Chinese" || language == "ChineseSimplified";
}

std::string SDKManager::GetTWFlagName(const std::string& nation) {
    // The code comes from the server and becomes part of a resource path: only two or three capital
    // letters are taken.
    const bool letters =
        (nation.size() == 2 || nation.size() == 3) &&
        std::all_of(nation.begin(), nation.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!letters)
        engine::Log::Warning("GetTWFlagName: country \"" + nation + "\" is not a country code; " +
                             std::string(kUnknownFlagNation) + " is shown");
    std::string result = "game_flag/" + (letters ? nation : std::string(kUnknownFlagNation));
    // "FR" gives "game_flag/FR", and "fr" or "../x" the unknown flag. "TPE" keeps its own path
    // when IsUseTPEFlag agrees and becomes "game_flag/TW" otherwise. The country is looked up for
    // "TPE" alone, since && stops early for the rest.
    if (nation == "TPE" && !IsUseTPEFlag()) result = "game_flag/TW";
    engine::Log::Info("GetTWFlagName-------------" + result);
    return result;
}

std::optional<std::string> SDKManager::GetTWFlagSprite(const std::string& nation) {
    std::string path = GetTWFlagName(nation);
    // GetTWFlagName checks the form of a code, not its existence, so a well-formed code can still
    // lack a sprite.
    if (!engine::SpriteTable::Has(path)) {
        engine::Log::Warning("GetTWFlagSprite: no sprite " + path + "; the flag stays empty");
        return std::nullopt;
    }
    return path;
}

void SDKManager::SetChallengeEnable(bool b) {
    canEnterChallenge = b;
    // The link is dropped on enabling as well as on disabling, so one that came in while
    // challenges were off is not picked up afterwards.
    ResetDeeplinkRaceId();
}

void SDKManager::BindTimeManager() { TimeManager::Bind(); }

void SDKManager::QuitCase() {
    // Without a bound clock there is nothing to wind up, which makes this callable at any time.
    if (TimeManager* clock = TimeManager::Bound()) clock->QuitCase();
}

void SDKManager::Quit() {
    // Runs ahead of the quit call for the same reason as in Exit; unlike Exit, Android ends here
    // without an alert.
    QuitCase();
    if (OnAndroid() || engine::Application::Platform() == engine::RuntimePlatform::Other) {
        engine::Application::Quit();  // the desktop build ends like the Android one
    } else {
        CppBridge::Quit();
    }
}

bool SDKManager::CheckSupportAppIDLogin() {
    if (CppBridge::IsSupportWithAppIDLogin()) return true;
    UIManager* ui = UIManager::Instance();
    // The answer is false with or without a window manager; its absence merely moves the
    // explanation from the player to the log.
    if (!ui) {
        engine::Log::Error("SDKManager: no window manager to say that sign-in by app id is not supported");
        return false;
    }
    Tips::Single(Tips::Term("ar_donot_support"), "Yes", nullptr, false);
    return false;
}

// Callbacks from the native layer.

void SDKManager::OnGetOppoToken(const std::string& text) { UserData::GetInstance().oppoToken = text; }

void SDKManager::OnGetOppoId(const std::string& text) {
    // "false" consists of legal id letters and would pass AcceptId, so it has to be tested by
    // itself, and first.
    if (text == "false" || !AcceptId(text, "OPPO user id")) {
        Send(MessageDefine::Msg_OnGetOppoID, false);
        return;
    }
    // Stored before the message, so a listener reacting to `true` finds the new id.
    UserData::GetInstance().oppoSsoid = text;
    Send(MessageDefine::Msg_OnGetOppoID, true);
}

void SDKManager::OppoLoginResult(const std::string& text) {
    Send(MessageDefine::Msg_OppoLoginResult, text == "true");
}

void SDKManager::OnGetKestaToken(const std::string& text) { UserData::GetInstance().kestaToken = text; }

void SDKManager::OnGetKestaId(const std::string& text) {
    // A refused id leaves the earlier one in place and sends no message.
    if (AcceptId(text, "KESTA user id")) UserData::GetInstance().kestaId = text;
}

void SDKManager::OnGetKestaName(const std::string& text) {
    UserData& user = UserData::GetInstance();
    user.facebook_name = text;
    // The name is filed under the id held at this moment, so OnGetKestaId has to come before this
    // callback, or the name lands under an earlier or empty id.
    user.fbNames.emplace(user.kestaId, text);  // an entry for that id stays as it is
}

void SDKManager::KestaLoginResult(const std::string& text) {
    // Three exact words are understood; any other text is ignored without a log line.
    if (text == "false") {
        LoginKESTA::LoginFailed();
    } else if (text == "true") {
        LoginKESTA::LoginSuccess();
    } else if (text == "switch") {
        Send(MessageDefine::Msg_BreakConnect);
    }
}

void SDKManager::OnAppleEmail(const std::string& text) { engine::Log::Info("OnAppleEmail " + text); }

void SDKManager::OnAppleLoginResult(const std::string& text) {
    // As in OnGetOppoId, the word "false" would pass as an id and needs its own test. A refused id
    // ends the login as a failure, so the waiting side is not left without an answer.
    if (text == "false" || !AcceptId(text, "Apple user id")) {
        Send(MessageDefine::Msg_AppleLogInFail);
        return;
    }
    // Apple sign-in shares the Facebook id field, and the prefix tells the two apart: "ab1" is
    // stored as "Apple_ab1".
    UserData::GetInstance().facebook_id = "Apple_" + text;
    Send(MessageDefine::Msg_AppleLogInSuccess);
}

void SDKManager::OnGetSignalId(const std::string& text) { UserData::GetInstance().signalId = text; }

void SDKManager::OnGetSignalToken(const std::string& text) {
    // A failure keeps the token already stored and is announced; a success is stored without a
    // message.
    if (text == "false") {
        Send(MessageDefine::Msg_GetSignalIdFail);
        return;
    }
    UserData::GetInstance().signalToken = text;
}

void SDKManager::OneSignalOpened(const std::string& text) {
    // Parsing without exceptions turns broken text into a discarded value, which the object tests
    // below sort out.
    const nlohmann::json info = nlohmann::json::parse(text, nullptr, false);
    // The reward key redeems a gift: the log names the notification, never the key's value.
    if (info.is_object()) {
        // Masking happens on a copy, because the real key is still needed from `info` at the end.
        nlohmann::json shown = info;
        if (shown.contains("reward_key")) shown["reward_key"] = "(hidden)";
        engine::Log::Info("OneSignalOpened-------" + shown.dump());
    } else {
        // Unreadable text may still contain the key, so just its length is logged.
        engine::Log::Info("OneSignalOpened------- an unreadable notification of " +
                          std::to_string(text.size()) + " bytes");
    }
    // The order of the tests matters: operator[] on a const object must not be used with a missing
    // key, so contains() comes first.
    if (!info.is_object() || !info.contains("reward_key") || !info["reward_key"].is_string()) {
        engine::Log::Error(
            "OneSignalOpened: not an object with a text \"reward_key\"; the reward key is kept");
        return;
    }
    oneSignalinfo = info["reward_key"].get<std::string>();
}

void SDKManager::NoWechat(const std::string& /*text*/) { Send(MessageDefine::Msg_NoWechat); }

void SDKManager::OnCDKeyResult(const std::string& text) { Send(MessageDefine::Msg_CDKeyResult, text); }

// Rewarded-video callbacks.

void SDKManager::OnVideoShow(const std::string& /*tag*/) {
    isPlayingVideo = true;
    AdUnit::videoPending = false;
    // Keeps challenges shut and clears a pending deep link for as long as the video is on screen;
    // OnVideoHide opens them again.
    SetChallengeEnable(false);
    // Existing() may be null, and then there is no music to pause.
    if (SoundManager* sound = SoundManager::Existing()) sound->PauseBGM();
    engine::Settings& settings = engine::Settings::Instance();
    // The mark lives in the settings store, so "videoFirst" is sent once across program starts and
    // "videoEvery" at each showing.
    if (settings.GetInt(kWatchVideoKey, 0) == 0) {
        settings.SetInt(kWatchVideoKey, 1);
        Statistics::Adjust_RoleEvent("videoFirst");
    }
    Statistics::Adjust_RoleEvent("videoEvery");
}

void SDKManager::OnVideoHide(const std::string& /*tag*/) {
    isPlayingVideo = false;
    AdUnit::videoPending = false;
    // Undoes what OnVideoShow did before the message goes out, so listeners see the finished
    // state.
    SetChallengeEnable(true);
    if (SoundManager* sound = SoundManager::Existing()) sound->ResumeBGM();
    engine::Log::Info("VVVVVVVVV----------HIDE!!!!!!!!!!!!!!!!!!!!!!!");
    Send(MessageDefine::Msg_VideoStateChange);
}

void SDKManager::OnVideoFailToShow(const std::string& /*tag*/) {
    // The video never opened, so there is no music or challenge switch to restore; clearing the
    // pending mark lets a new request through.
    AdUnit::videoPending = false;
    Send(MessageDefine::Msg_VideoStateChange);
}

// The message carries no state, so a listener has to ask again, for instance with
// IsRewardADAvailable.
void SDKManager::OnVideoAvailable(const std::string& /*tag*/) { Send(MessageDefine::Msg_VideoStateChange); }

void SDKManager::OnFailedToFetch(const std::string& /*tag*/) { Send(MessageDefine::Msg_VideoStateChange); }

void SDKManager::OnComplete(const std::string& /*tag*/) {
    AdUnit::videoPending = false;
    Send(MessageDefine::Msg_VideoStateChange);
    // `true` says the video was watched to the end, and OnIncomplete sends `false`. Neither
    // touches isPlayingVideo or the music, which wait for OnVideoHide.
    Send(MessageDefine::Msg_VideoOver, true);
    engine::Log::Info("VVVVVVVVV----------COMPLETE!!!!!!!!!!!!!!!!!!!!!!!");
}

void SDKManager::OnIncomplete(const std::string& /*tag*/) {
    // Cleared on this path too, since a skipped video also settles the pending request.
    AdUnit::videoPending = false;
    Send(MessageDefine::Msg_VideoStateChange);
    Send(MessageDefine::Msg_VideoOver, false);
    engine::Log::Info("VVVVVVVVV----------INCOMPLETE!!!!!!!!!!!!!!!!!!!!!!!");
}

// Bound although it does nothing, because SendToBridge would otherwise warn about an undeliverable
// callback.
void SDKManager::OnNetWorkShow(const std::string& /*network*/) {}

}  // namespace game
