/*
 * Looks up one text member of the platform configuration asset, loading and parsing it anew on
 * each call, and answers the caller's fallback whenever the asset, its shape or the member cannot
 * be used.
 */
#include "src/platform/PlatformConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

void Report(const std::string& problem) {
    static std::string last;  // the same problem is logged once
    if (problem == last) return;
    last = problem;
    engine::Log::Warning(problem);
}

}  // namespace

std::string PlatformConfig::GetString(std::string_view key, std::string def) {
    auto asset = engine::Resources::Load<engine::TextAsset>(kResourcePath);
    if (!asset) {
        Report(std::string("Platform configuration ") + kResourcePath +
               ".json is missing from the resources folder; using built-in fallbacks");
        return def;
    }
    // With exceptions off, bad text parses to a discarded value, which is no object either, so the
    // one test below catches both.
    nlohmann::json doc = nlohmann::json::parse(asset->Text(), nullptr, false);
    if (!doc.is_object()) {
        Report(std::string("Platform configuration ") + kResourcePath +
               ".json is not a JSON object; fix the file. Using built-in fallbacks");
        return def;
    }
    auto it = doc.find(key);
    // An absent member is legal and gives the fallback silently; one of the wrong type is
    // reported.
    if (it == doc.end()) return def;
    if (!it->is_string()) {
        Report(std::string("Platform configuration member \"") + std::string(key) + "\" must be text");
        return def;
    }
    return it->get<std::string>();
}

}  // namespace game
