#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The tables from unit keys to ad unit ids. The ids are settings: the settings store's value, else the
// platform configuration's (resources/config/platform.json); the tables are filled from them on first use and
// emptied by the game reset. A key without an id is an error where the pools are built. Main thread.
class AdIdPairs {
public:
    static constexpr const char* kRewardKey = "primery_key_1_1";  // "primery" is the key as written
    static constexpr const char* kInterstitialKey = "Interstitial_key_1_1";
    static constexpr const char* kRewardedUnitSetting = "adRewardedUnitId";
    static constexpr const char* kInterstitialUnitSetting = "adInterstitialUnitId";

    using Table = std::map<std::string, std::string>;
    static Table& AdunitIdMap();
    static Table& AdunitIdMapInterstitial();

    // Each key through its table, in order; a key the table lacks is logged as an error and left out.
    static std::vector<std::string> GetUnitsReward(const std::vector<std::string>& keys);
    static std::vector<std::string> GetUnitsInterstitial(const std::vector<std::string>& keys);
    static void init() {}

    // One setting of the ad layer: the settings store's text, else the platform configuration's member of
    // that name, else empty.
    static std::string Setting(std::string_view name);
};

}  // namespace game
