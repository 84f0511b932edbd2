/*
 * Looks up one text member of the platform JSON object, requesting the document on each call and
 * answering the caller's default on failure.
 */
#include "src/data/tables/PlatformConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

std::string PlatformConfig::GetString(std::string_view key, std::string def) {
    std::string error;
    std::optional<nlohmann::json> doc = engine::Resources::LoadJsonObject(kResourcePath, error);
    if (!doc) {
        engine::Log::WarningOnce("Platform configuration: " + error + "; using built-in fallbacks");
        return def;
    }
    auto it = doc->find(key);
    // An absent key is an ordinary case and is not logged.
    if (it == doc->end()) return def;
    // Converting a non-text value would throw, so a number gets the default instead.
    if (!it->is_string()) {
        engine::Log::WarningOnce("Platform configuration member \"" + std::string(key) + "\" must be text");
        return def;
    }
    return it->get<std::string>();
}

}  // namespace game
