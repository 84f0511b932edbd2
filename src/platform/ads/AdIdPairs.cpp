/*
 * Resolves unit keys to ad unit ids through two file-level tables, one for rewarded and one for
 * interstitial ads. A lookup goes through the table's accessor, which fills the table from the
 * settings on first use, and then maps the keys in order. The game reset empties both tables, so
 * the next lookup reads the settings again.
 */
#include "src/platform/ads/AdIdPairs.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// An unset optional means not filled yet; a filled table can still be empty when its setting gave
// no id.
std::optional<AdIdPairs::Table> rewardTable;
std::optional<AdIdPairs::Table> interstitialTable;

void EmptyTables() {
    rewardTable.reset();
    interstitialTable.reset();
}

// Initialized for its side effect: the comma expression registers EmptyTables with the game reset,
// and the value is just true.
[[maybe_unused]] const bool kAdIdPairsRegistered = (GameSingletons::OnReset(EmptyTables), true);

AdIdPairs::Table& Filled(std::optional<AdIdPairs::Table>& table, const char* key, const char* setting) {
    if (table) return *table;
    // Emplaced before the id is read, so a missing id is logged once per fill and not at each
    // call. References to the table end with the next reset.
    table.emplace();
    const std::string id = AdIdPairs::Setting(setting);
    if (id.empty()) {
        engine::Log::Error(std::string("Ads: no ad unit id for \"") + key + "\"; set \"" + setting +
                           "\" in " + PlatformConfig::kResourcePath + ".json");
    } else {
        (*table)[key] = id;
    }
    return *table;
}

std::vector<std::string> Lookup(const AdIdPairs::Table& table, const std::vector<std::string>& keys) {
    std::vector<std::string> ids;
    for (const std::string& key : keys) {
        auto it = table.find(key);
        if (it == table.end()) {
            engine::Log::Error("Ads: the unit key \"" + key +
                               "\" has no ad unit id; the pool goes without it");
            // A skipped key leaves no gap: keys A, B with only B in the table give one id, at
            // position 0.
            continue;
        }
        ids.push_back(it->second);
    }
    return ids;
}

}  // namespace

AdIdPairs::Table& AdIdPairs::AdunitIdMap() { return Filled(rewardTable, kRewardKey, kRewardedUnitSetting); }

AdIdPairs::Table& AdIdPairs::AdunitIdMapInterstitial() {
    return Filled(interstitialTable, kInterstitialKey, kInterstitialUnitSetting);
}

std::vector<std::string> AdIdPairs::GetUnitsReward(const std::vector<std::string>& keys) {
    return Lookup(AdunitIdMap(), keys);
}

std::vector<std::string> AdIdPairs::GetUnitsInterstitial(const std::vector<std::string>& keys) {
    return Lookup(AdunitIdMapInterstitial(), keys);
}

std::string AdIdPairs::Setting(std::string_view name) {
    const engine::Settings& settings = engine::Settings::Instance();
    // Presence decides, not content: a stored key hides the configuration's value.
    if (settings.HasKey(name)) return settings.GetString(name);
    return PlatformConfig::GetString(name);
}

}  // namespace game
