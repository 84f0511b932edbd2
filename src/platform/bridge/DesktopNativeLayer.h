#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "src/platform/bridge/NativeLayer.h"

namespace game {

// The native layer of a desktop build. Device facts come from the environment, the settings store, the
// platform configuration file or the machine; the store, logins and the partner services are not there, so
// their calls answer in the "not available" forms the bridge expects: a purchase ends with OnPayFailed (or,
// when the setting kStoreSimulationKey asks, a simulated success or cancel), logins and CD keys answer
// "false", switches and video offers "0", prices the empty text. Everything else is logged. Main thread.
class DesktopNativeLayer final : public NativeLayer {
public:
    // Server base address: the launch settings file, else the environment variable, else the setting, else
    // the configuration member.
    static constexpr const char* kServerBaseAddressEnv = "ARCHERY_SERVER_BASE_ADDRESS";
    static constexpr const char* kServerBaseAddressKey = "platform.serverBaseAddress";
    static constexpr const char* kServerBaseAddressConfig = "serverBaseAddress";
    // Country: the setting, else the territory of the locale environment (LC_ALL, LC_MESSAGES, LANG), else
    // the configuration member.
    static constexpr const char* kCountryKey = "platform.country";
    static constexpr const char* kCountryConfig = "country";
    static constexpr const char* kCurrencyCodeConfig = "currencyCode";
    // 32 lower-case hex digits made once from std::random_device and kept in the settings store.
    static constexpr const char* kDeviceIdKey = "platform.deviceId";
    // Overrides the machine's own description (uname).
    static constexpr const char* kOperatingSystemKey = "platform.operatingSystem";
    // The deep link the app was "opened" with; cleared by ResetDeeplinkRaceData.
    static constexpr const char* kDeeplinkRaceIdKey = "platform.deeplinkRaceId";
    static constexpr const char* kDeeplinkUserIdKey = "platform.deeplinkUserId";
    // "fail" (also when absent), "cancel" or "success": how a purchase ends.
    static constexpr const char* kStoreSimulationKey = "platform.storeSimulation";
    // The desktop ad SDK's rewarded videos: "off" (also when absent; none is ever ready), "play" (ready after
    // a short load, played as a countdown with a skip) or "fail" (ready, but showing it fails).
    static constexpr const char* kAdSimulationKey = "platform.adSimulation";
    static constexpr double kAdSimulationLoadSeconds = 1.5;  // real time from a load to a ready video

    DesktopNativeLayer();

    std::string CallStatic(const std::string& method, const std::vector<std::string>& args) override;
    // Its "pay" answers as a store does (kStoreSimulationKey), so the desktop buys as a phone of its channel.
    bool AnswersAsStore() const override { return true; }

    // The facts behind the calls, for the desktop's own use.
    std::string ServerBaseAddress() const;
    // The launcher's server base address with a trailing "/": the launch settings file's, else that of
    // kServerBaseAddressEnv; empty when neither is set or is an http(s) address (logged). The developer
    // picker's default honours it too, so a launcher can point the game at a local server without touching
    // the shipped configuration.
    static std::string LaunchServerAddress();
    std::string Country() const;
    std::string DeviceId();
    std::string OperatingSystem() const;
    static std::string BroadcastAddresses();

private:
    using Handler = std::string (DesktopNativeLayer::*)(const std::string& method,
                                                        const std::vector<std::string>& args);
    struct Entry {
        size_t minArgs;
        size_t maxArgs;
        Handler handler;
    };

    std::string AnswerServerBaseAddress(const std::string&, const std::vector<std::string>&);
    std::string AnswerCountry(const std::string&, const std::vector<std::string>&);
    std::string AnswerBroadcastAddresses(const std::string&, const std::vector<std::string>&);
    std::string AnswerDeviceId(const std::string&, const std::vector<std::string>&);
    std::string AnswerSystemLanguage(const std::string&, const std::vector<std::string>&);
    std::string AnswerOperatingSystem(const std::string&, const std::vector<std::string>&);
    std::string AnswerCurrencyCode(const std::string&, const std::vector<std::string>&);
    std::string AnswerDeeplink(const std::string&, const std::vector<std::string>&);
    std::string ResetDeeplink(const std::string&, const std::vector<std::string>&);
    std::string AnswerOff(const std::string&, const std::vector<std::string>&);
    std::string AnswerNoPrice(const std::string&, const std::vector<std::string>&);
    std::string Pay(const std::string&, const std::vector<std::string>&);
    std::string Restore(const std::string&, const std::vector<std::string>&);
    std::string LoginUnavailable(const std::string&, const std::vector<std::string>&);
    std::string CDKeyUnavailable(const std::string&, const std::vector<std::string>&);
    std::string ForwardErrorLog(const std::string&, const std::vector<std::string>&);
    std::string LogOnly(const std::string&, const std::vector<std::string>&);

    std::map<std::string, Entry, std::less<>> methods_;
    int simulatedOrders_ = 0;
};

}  // namespace game
