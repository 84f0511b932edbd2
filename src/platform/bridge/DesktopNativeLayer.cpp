/*
 * Plays the native layer on a desktop: CallStatic looks a method name up in a table, checks the
 * argument count and runs the handler found there. Queries return their text, drawn from settings,
 * the environment, PlatformConfig or the operating system. Purchases, partner logins and CD keys
 * return the empty text and give their outcome through SendToBridge instead. The server address
 * and the country each try several sources in a fixed order, and an unusable value falls through
 * to a later one.
 */
#include "src/platform/bridge/DesktopNativeLayer.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/text/JsonText.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/store/PayRequest.h"

namespace game {

namespace {

// As an entry's maxArgs this lifts the upper limit on the argument count.
constexpr size_t kAny = static_cast<size_t>(-1);

// Quotes inside an argument are not escaped, so the result suits a log line and is not meant to be
// parsed back.
std::string Join(const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += "\"" + args[i] + "\"";
    }
    return out;
}

// Answers the address with a trailing "/", or the empty text when it is not an http(s) address.
std::string NormalizedBaseAddress(std::string address) {
    const bool http = address.rfind("http://", 0) == 0 && address.size() > 7;
    const bool https = address.rfind("https://", 0) == 0 && address.size() > 8;
    if (!http && !https) return "";
    // The bytes are read as unsigned: where char is signed, a byte above 0x7F would be negative
    // and be refused as if it were a control character.
    for (unsigned char c : address) {
        if (c <= ' ' || c == 0x7F) return "";
    }
    if (address.back() != '/') address += '/';
    return address;
}

// Two or three ASCII letters, upper-cased; empty when the text is not a country code.
std::string NormalizedCountry(const std::string& code) {
    if (code.size() < 2 || code.size() > 3) return "";
    std::string out;
    for (char c : code) {
        // Plain ASCII arithmetic, so the result does not depend on the locale. "gb" gives "GB",
        // and "g1" fails at the digit.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return "";
        out += c;
    }
    return out;
}

// "en_GB.UTF-8@euro" -> "GB"; empty without a territory ("C", "POSIX", "en").
std::string LocaleTerritory(const char* locale) {
    if (!locale) return "";
    std::string text = locale;
    const size_t underscore = text.find('_');
    if (underscore == std::string::npos) return "";
    // For "en_GB.UTF-8@euro" the underscore is at 2 and the end at 5, so two characters are taken
    // from position 3. Without a "." or "@" the rest of the text is taken.
    const size_t end = text.find_first_of(".@", underscore);
    std::string territory =
        text.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    // Stricter than NormalizedCountry: a territory of three letters is refused here, while the
    // country setting may hold one.
    return territory.size() == 2 ? NormalizedCountry(territory) : "";
}

// Accepts 1 to 64 bytes of visible ASCII. Spaces, control characters and non-ASCII bytes make an
// id unusable, and DeviceId then replaces it.
bool UsableDeviceId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id) {
        if (c <= ' ' || c >= 0x7F) return false;
    }
    return true;
}

// Joins four random 32-bit numbers, each as eight hex digits, into 32 characters, a form that
// UsableDeviceId accepts. The zero padding keeps the length fixed: 0xAB is written as "000000ab".
std::string NewDeviceId() {
    std::random_device rd;
    std::string id;
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(rd()));
        id += part;
    }
    return id;
}

}  // namespace

DesktopNativeLayer::DesktopNativeLayer() {
    using D = DesktopNativeLayer;
    // Each entry gives the fewest and the most arguments and the handler. Restore,
    // CDKeyUnavailable and ForwardErrorLog read args[0] without a check, so their minimum must
    // stay at least 1. Where several names share a handler and need different answers, the handler
    // tells them apart by the method name it receives.
    methods_ = {
        {native::kGetIp, {0, 0, &D::AnswerServerBaseAddress}},
        {native::kGetCountry, {0, 0, &D::AnswerCountry}},
        {native::kGetBroadcastIp, {0, 0, &D::AnswerBroadcastAddresses}},
        {native::kGetDeviceUniqueIdentifier, {0, 0, &D::AnswerDeviceId}},
        {native::kGetSystemLanguage, {0, 0, &D::AnswerSystemLanguage}},
        {native::kGetOperatingSystem, {0, 0, &D::AnswerOperatingSystem}},
        {native::kGetCurrencyCode, {0, 0, &D::AnswerCurrencyCode}},
        {native::kGetDeeplinkRaceData, {0, 0, &D::AnswerDeeplink}},
        {native::kGetDeeplinkUserId, {0, 0, &D::AnswerDeeplink}},
        {native::kResetDeeplinkRaceData, {0, 0, &D::ResetDeeplink}},
        {native::kSwitchState, {1, 1, &D::AnswerOff}},
        {native::kIsAdOpen, {0, 0, &D::AnswerOff}},
        {native::kCheckInstallPermission, {0, 0, &D::AnswerOff}},
        {native::kGetSkuPrice, {1, 1, &D::AnswerNoPrice}},
        {native::kGetAmountMicrosPrice, {1, 1, &D::AnswerNoPrice}},
        {native::kGetSignalToken, {0, 0, &D::AnswerNoPrice}},
        {native::kPay, {0, kAny, &D::Pay}},  // every form error still ends the purchase
        {native::kRestore, {1, 1, &D::Restore}},
        {native::kLoginOppo, {0, 0, &D::LoginUnavailable}},
        {native::kGetOppoId, {0, 0, &D::LoginUnavailable}},
        {native::kLoginKesTa, {0, 0, &D::LoginUnavailable}},
        {native::kUseCDKey, {1, 1, &D::CDKeyUnavailable}},
        {native::kLogError, {1, 1, &D::ForwardErrorLog}},
        {native::kCommentApp, {0, 0, &D::LogOnly}},
        {native::kShare, {3, 3, &D::LogOnly}},
        {native::kCallPhone, {1, 1, &D::LogOnly}},
        {native::kCopyWechatString, {1, 1, &D::LogOnly}},
        {native::kGotoWechat, {0, 0, &D::LogOnly}},
        {native::kGotoEmail, {1, 1, &D::LogOnly}},
        {native::kCloseNotification, {0, 0, &D::LogOnly}},
        {native::kOpenQuitAlert, {0, 0, &D::LogOnly}},
        {native::kOpenInstallPermission, {0, 0, &D::LogOnly}},
        {native::kDownloadBySelf, {2, 2, &D::LogOnly}},
        {native::kVibrate, {0, 0, &D::LogOnly}},
    };
}

std::string DesktopNativeLayer::CallStatic(const std::string& method, const std::vector<std::string>& args) {
    auto it = methods_.find(method);
    // An unknown name is logged and answered with the empty text, so a caller cannot tell it from
    // a method whose answer is empty.
    if (it == methods_.end()) {
        engine::Log::Warning("Native method \"" + method +
                             "\" is not known to the desktop layer; answering "
                             "the empty text");
        return "";
    }
    const Entry& entry = it->second;
    // This check is what lets handlers index their arguments. A kShare call with two arguments
    // stops here and logs that 3 are expected; a kPay call passes with any number.
    if (args.size() < entry.minArgs || (entry.maxArgs != kAny && args.size() > entry.maxArgs)) {
        engine::Log::Warning("Native method \"" + method + "\" called with " + std::to_string(args.size()) +
                             " arguments, expects " + std::to_string(entry.minArgs) +
                             (entry.maxArgs == entry.minArgs ? "" : " to " + std::to_string(entry.maxArgs)) +
                             "; call ignored");
        return "";
    }
    return (this->*entry.handler)(method, args);
}

// Looks at the launch setting first and the environment variable second. A malformed launch
// setting is logged and gives way to the environment, while a valid one ends the search. The empty
// text means that neither gave an address.
std::string DesktopNativeLayer::LaunchServerAddress() {
    if (const std::string launch = LaunchSettings::Text(LaunchSettings::kServerBaseAddress);
        !launch.empty()) {
        std::string address = NormalizedBaseAddress(launch);
        if (!address.empty()) return address;
        engine::Log::Warning(std::string("Launch setting ") + LaunchSettings::kServerBaseAddress + "=\"" +
                             launch + "\" is not an http(s) address; ignored");
    }
    const char* env = std::getenv(kServerBaseAddressEnv);
    if (!env || !*env) return "";
    std::string address = NormalizedBaseAddress(env);
    if (address.empty()) {
        engine::Log::Warning(std::string("Environment variable ") + kServerBaseAddressEnv + "=\"" + env +
                             "\" is not an http(s) address; ignored");
    }
    return address;
}

// The order is launch setting, environment variable, stored setting, then PlatformConfig. A
// malformed stored address is logged and does not block the configured one.
std::string DesktopNativeLayer::ServerBaseAddress() const {
    if (std::string address = LaunchServerAddress(); !address.empty()) return address;
    const std::string stored = engine::Settings::Instance().GetString(kServerBaseAddressKey);
    if (!stored.empty()) {
        std::string address = NormalizedBaseAddress(stored);
        if (!address.empty()) return address;
        engine::Log::Warning(std::string("Setting ") + kServerBaseAddressKey + "=\"" + stored +
                             "\" is not an http(s) address; ignored");
    }
    const std::string configured = PlatformConfig::GetString(kServerBaseAddressConfig);
    std::string address = NormalizedBaseAddress(configured);
    // No source is left at this point, so the caller receives the empty text and must cope with
    // it.
    if (address.empty()) {
        engine::Log::Error(std::string("No server base address: set ") + kServerBaseAddressEnv +
                           ", the setting " + kServerBaseAddressKey + " or \"" + kServerBaseAddressConfig +
                           "\" in " + PlatformConfig::kResourcePath + ".json to an http(s) address");
    }
    return address;
}

// The stored setting wins, then the locale, then PlatformConfig, and "US" when none of them gives
// a code.
std::string DesktopNativeLayer::Country() const {
    const std::string stored = engine::Settings::Instance().GetString(kCountryKey);
    if (!stored.empty()) {
        std::string code = NormalizedCountry(stored);
        if (!code.empty()) return code;
        engine::Log::Warning(std::string("Setting ") + kCountryKey + "=\"" + stored +
                             "\" is not a country code; ignored");
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An unset or empty variable is passed over, so LANG=de_DE.UTF-8 alone gives "DE". A set
        // one ends the search even without a territory: LC_ALL=C beside that LANG leads to the
        // configured country.
        if (!value || !*value) continue;
        std::string code = LocaleTerritory(value);
        if (!code.empty()) return code;
        break;  // the first locale variable set decides, as for the C library
    }
    std::string code = NormalizedCountry(PlatformConfig::GetString(kCountryConfig));
    return code.empty() ? "US" : code;
}

// Returns the stored id while it is usable, so the same machine keeps its identity between runs.
// Otherwise it makes one, stores it and returns it, which means that asking can write to the
// settings.
std::string DesktopNativeLayer::DeviceId() {
    engine::Settings& settings = engine::Settings::Instance();
    const std::string stored = settings.GetString(kDeviceIdKey);
    if (UsableDeviceId(stored)) return stored;
    // Tells a damaged value from a first run: only a key that exists with unusable content is
    // worth a warning.
    if (settings.HasKey(kDeviceIdKey)) {
        engine::Log::Warning(std::string("Setting ") + kDeviceIdKey + " holds no usable device id (\"" +
                             stored + "\"); a new one replaces it");
    }
    const std::string id = NewDeviceId();
    // Set before saving, so even when the save fails the new id is in the settings and later calls
    // find it there.
    settings.SetString(kDeviceIdKey, id);
    // Saved at once: an id the server has seen must survive a crash before the frame's save.
    if (!settings.Save()) engine::Log::Warning("The new device id is not saved yet; the frame loop retries");
    engine::Log::Info("Made the desktop device id " + id);
    return id;
}

// A stored text is returned as it stands, without any check. Otherwise the answer is the system
// name, release and machine type from uname, joined by spaces.
std::string DesktopNativeLayer::OperatingSystem() const {
    const std::string stored = engine::Settings::Instance().GetString(kOperatingSystemKey);
    if (!stored.empty()) return stored;
    utsname info{};
    if (uname(&info) != 0) return "Unknown";
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

std::string DesktopNativeLayer::BroadcastAddresses() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, so returning here leaks nothing.
    if (getifaddrs(&list) != 0) {
        engine::Log::Warning("Cannot list the network interfaces; no broadcast address");
        return "";
    }
    std::string out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may have no address at all, so the null check has to come before the family
        // is read. Only IPv4 entries pass, which is what makes the cast to sockaddr_in below
        // valid.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_broadaddr) continue;
        // On a point-to-point link the same field can hold the peer's address, so only the
        // IFF_BROADCAST flag shows that it is a broadcast address. Interfaces that are down are
        // skipped too.
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_BROADCAST)) continue;
        char text[INET_ADDRSTRLEN];
        const auto* address = reinterpret_cast<const sockaddr_in*>(a->ifa_broadaddr);
        if (!inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) continue;
        // The comma goes before every address but the first, so one address stands alone and none
        // gives the empty text.
        if (!out.empty()) out += ",";
        out += text;
    }
    // The entries belong to getifaddrs until this call; the addresses were copied into out as
    // text, so nothing points into the list any more.
    freeifaddrs(list);
    return out;
}

std::string DesktopNativeLayer::AnswerServerBaseAddress(const std::string&, const std::vector<std::string>&) {
    return ServerBaseAddress();
}

std::string DesktopNativeLayer::AnswerCountry(const std::string&, const std::vector<std::string>&) {
    return Country();
}

std::string DesktopNativeLayer::AnswerBroadcastAddresses(const std::string&,
                                                         const std::vector<std::string>&) {
    return BroadcastAddresses();
}

std::string DesktopNativeLayer::AnswerDeviceId(const std::string&, const std::vector<std::string>&) {
    return DeviceId();
}

std::string DesktopNativeLayer::AnswerSystemLanguage(const std::string&, const std::vector<std::string>&) {
    return engine::Application::SystemLanguage();
}

std::string DesktopNativeLayer::AnswerOperatingSystem(const std::string&, const std::vector<std::string>&) {
    return OperatingSystem();
}

// Read from PlatformConfig alone, with no setting to override it; an empty entry gives "USD".
std::string DesktopNativeLayer::AnswerCurrencyCode(const std::string&, const std::vector<std::string>&) {
    std::string code = PlatformConfig::GetString(kCurrencyCodeConfig);
    return code.empty() ? "USD" : code;
}

std::string DesktopNativeLayer::AnswerDeeplink(const std::string& method, const std::vector<std::string>&) {
    // Any name other than kGetDeeplinkRaceData is answered with the user id, so another method
    // mapped to this handler would need a case of its own.
    const char* key = method == native::kGetDeeplinkRaceData ? kDeeplinkRaceIdKey : kDeeplinkUserIdKey;
    return engine::Settings::Instance().GetString(key);
}

// Both keys go together, so the race of one link cannot remain beside the user of the next.
std::string DesktopNativeLayer::ResetDeeplink(const std::string&, const std::vector<std::string>&) {
    engine::Settings::Instance().DeleteKey(kDeeplinkRaceIdKey);
    engine::Settings::Instance().DeleteKey(kDeeplinkUserIdKey);
    return "";
}

// One shared "0" for the switch, advertising and install permission queries.
std::string DesktopNativeLayer::AnswerOff(const std::string&, const std::vector<std::string>&) { return "0"; }

std::string DesktopNativeLayer::AnswerNoPrice(const std::string&, const std::vector<std::string>&) {
    return "";
}

// Ends every purchase with one closing callback: kOnPaySuccess, kOnPayCancel or kOnPayFailed. The
// return value is empty in each case, so the outcome is told by the callback alone.
std::string DesktopNativeLayer::Pay(const std::string&, const std::vector<std::string>& args) {
    std::string error;
    auto request = PayRequest::Parse(args, error);
    // With no parsed request, the sku comes from the first argument if that is plain text. A first
    // argument starting with "{", or none at all, leaves the sku empty.
    if (!request) {
        // Still end the purchase, so the bridge's in-flight flag clears.
        const std::string sku = !args.empty() && !args[0].empty() && args[0].front() != '{' ? args[0] : "";
        engine::Log::Warning("Native pay refused: " + error + "; answering " + native::kOnPayFailed);
        SendToBridge(native::kOnPayFailed, sku);
        return "";
    }
    // Read anew for each purchase, so a changed setting applies to the next one. Without the
    // setting the purchase fails.
    const std::string mode = engine::Settings::Instance().GetString(kStoreSimulationKey, "fail");
    if (mode == "success") {
        // Unique across runs as well: a server credits each order id once.
        char nonce[9];
        std::snprintf(nonce, sizeof nonce, "%08x", static_cast<unsigned>(std::random_device{}()));
        const std::string order = "DESKTOP." + std::to_string(++simulatedOrders_) + "." +
                                  std::to_string(engine::WallClock::NowUnixMs()) + "." + nonce;
        // The receipt carries the same order id as the kOnPaySuccessOrder callback. Its time is
        // read separately and may be slightly later than the one inside the id.
        nlohmann::json receipt = {{"orderId", order},
                                  {"productId", request->sku},
                                  {"purchaseTime", engine::WallClock::NowUnixMs()},
                                  {"simulated", true}};
        engine::Log::Info("Desktop store: simulated purchase of " + request->sku + " succeeds");
        // The signature, order id and receipt are sent ahead of kOnPaySuccess, so they have gone
        // out before the message that names the bought sku. Keep that one last.
        SendToBridge(native::kOnPaySuccessSign, "");
        SendToBridge(native::kOnPaySuccessOrder, order);
        SendToBridge(native::kOnPaySuccessJson, engine::JsonText::Dump(receipt, "the simulated receipt"));
        SendToBridge(native::kOnPaySuccess, request->sku);
    } else if (mode == "cancel") {
        engine::Log::Info("Desktop store: simulated purchase of " + request->sku + " is cancelled");
        SendToBridge(native::kOnPayCancel, request->sku);
    } else {
        // The comparison is exact: "Success" with a capital letter is logged as unknown and fails
        // like "fail".
        if (mode != "fail") {
            engine::Log::Warning(std::string("Setting ") + kStoreSimulationKey + "=\"" + mode +
                                 "\" is none of fail, cancel, success; the purchase fails");
        }
        engine::Log::Info("Desktop store: no store here, the purchase of " + request->sku + " fails (set " +
                          kStoreSimulationKey + " to success or cancel to simulate)");
        SendToBridge(native::kOnPayFailed, request->sku);
    }
    return "";
}

// Sends no callback, so a caller that waits for one after a restore gets none from here.
std::string DesktopNativeLayer::Restore(const std::string&, const std::vector<std::string>& args) {
    engine::Log::Info("Desktop store: nothing to restore for " + args[0]);
    return "";
}

std::string DesktopNativeLayer::LoginUnavailable(const std::string& method, const std::vector<std::string>&) {
    // The last case stands for kLoginKesTa, the only other name the table sends here. A further
    // login added to the table would answer under kKestaLoginResult unless it gets its own branch.
    const char* callback = method == native::kLoginOppo   ? native::kOppoLoginResult
                           : method == native::kGetOppoId ? native::kOnGetOppoId
                                                          : native::kKestaLoginResult;
    engine::Log::Info("Desktop native layer: no partner login here; " + method + " answers " + callback +
                      "(\"false\")");
    SendToBridge(callback, "false");
    return "";
}

std::string DesktopNativeLayer::CDKeyUnavailable(const std::string&, const std::vector<std::string>& args) {
    // A key redeems a gift: the log gives its length, never the key.
    engine::Log::Info("Desktop native layer: no CD-key service here; a key of " +
                      std::to_string(args[0].size()) + " bytes answers false");
    // The callback carries the refusal; the empty return value says nothing about the key.
    SendToBridge(native::kOnCDKeyResult, "false");
    return "";
}

std::string DesktopNativeLayer::ForwardErrorLog(const std::string&, const std::vector<std::string>& args) {
    // Info, not Error: the game forwards its error log here, and an error line would come straight back.
    engine::Log::Info("Native error log (desktop): " + args[0]);
    return "";
}

// The arguments are logged in full, so a method that carries a secret needs a handler of its own,
// as the CD key has.
std::string DesktopNativeLayer::LogOnly(const std::string& method, const std::vector<std::string>& args) {
    engine::Log::Info("Desktop native layer: " + method + "(" + Join(args) + ") has no effect here");
    return "";
}

}  // namespace game
