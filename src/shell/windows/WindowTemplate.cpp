/*
 * Applies a layout's window settings all or nothing: the fields are read into a copy, which
 * reaches the window only after each check has passed.
 */
#include "src/shell/windows/WindowTemplate.h"

#include <array>

#include <nlohmann/json.hpp>

namespace game {

bool ReadWindowSettings(BaseWindow& window, const nlohmann::json& fields, std::string& error) {
    using namespace engine::PrefabFields;
    // Kept in the order of UIWindowLayer's values: "Pop" at index 3 is Pop = 3.
    static constexpr std::array<const char*, 5> kLayers = {"Hide", "Normal", "Fix", "Pop", "Top"};
    static constexpr std::array<const char*, 6> kCacheLevels = {"Short", "Normal", "Mid",
                                                                "Long",  "VeryLong", "Custom"};
    WindowSettings settings = window.Settings();
    if (!ReadEnum(fields, "windowLayer", kLayers, settings.layer, error) ||
        !ReadEnum(fields, "cacheLevel", kCacheLevels, settings.cacheLevel, error) ||
        !ReadFloat(fields, "stayTime", settings.stayTime, error) ||
        !ReadBool(fields, "hidePrevious", settings.hidePrevious, error)) {
        return false;
    }
    // The negated comparison also refuses NaN, which a plain "< 0" test would let through.
    if (!(settings.stayTime >= 0)) {
        error = "\"stayTime\" must be seconds, not negative";
        return false;
    }
    window.ApplySettings(settings);
    return true;
}

}  // namespace game
