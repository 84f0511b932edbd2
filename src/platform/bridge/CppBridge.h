#pragma once

#include <string>

namespace game {

// The iOS side of the native layer. This build carries no working iOS layer, so every operation answers the
// fixed value a device without the service would give; a real iOS layer replaces these answers one by one.
// The AR capabilities and the device name are also asked on other platforms: a phone without an iOS layer
// answers false, false and ""; the desktop answers from the settings below (capabilities on unless a
// setting is 0; the name, else the machine's host name). Main thread.
class CppBridge {
public:
    static constexpr const char* kSupportARKey = "platform.supportAR";
    static constexpr const char* kSupportMultiARKey = "platform.supportMultiAR";
    static constexpr const char* kDeviceNameKey = "platform.deviceName";

    static std::string GetIP() { return ""; }
    static std::string GetCountry() { return "CN"; }
    static std::string GetUDID() { return ""; }
    static std::string GetIOSUUID() { return ""; }
    static std::string GetIOSDeviceName();
    static int GetTimeZone() { return 8; }
    static void GoToRate() {}
    static void Share(const std::string& /*link*/, const std::string& /*title*/) {}
    static void ShareWechat(const std::string& /*link*/, const std::string& /*title*/,
                            const std::string& /*desc*/) {}
    static std::string GetDeeplinkRaceId() { return ""; }
    static std::string GetDeeplinkUserId() { return ""; }
    static void ResetDeeplinkData() {}
    static void Quit() {}
    static bool IsSupportWithAppIDLogin();
    static bool AppleLogin() { return false; }  // no login starts
    static bool IsSupportAR();
    static bool IsSupportWechat() { return false; }
    static void LoginWechat() {}
    static int IsRewardAdAvailable() { return 0; }
    static void ShowRewardAd() {}
    static void FetchVideo() {}
    static void LogError(const std::string& /*message*/) {}
    static void ShowTrackingPermission() {}
    static void CGDTRequestInterstitialAd(const std::string& /*id*/) {}
    static void CGDTRequestRewardedVideo(const std::string& /*id*/) {}
    static void CGDTShowInterstitialAd(const std::string& /*id*/) {}
    static void CGDTShowRewardedVideo(const std::string& /*id*/) {}
};

}  // namespace game
