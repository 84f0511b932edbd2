/*
 * Reads one JSON object from disk into a process-wide value and answers lookups from it, with an
 * empty value for a missing or wrongly typed member. Load replaces the held object as a whole and
 * does not merge, and a GameSingletons reset empties it.
 */
#include "src/platform/bridge/LaunchSettings.h"

#include <fstream>
#include <sstream>

#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {
const bool kLaunchSettingsRegistered = [] {
    GameSingletons::OnReset([] { LaunchSettings::Reset(); });
    return true;
}();
}  // namespace

std::optional<nlohmann::json> LaunchSettings::ReadObjectFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is_object() turns down
    // like an array or a number.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

bool LaunchSettings::Load(const std::string& path, std::string& error) {
    (void)kLaunchSettingsRegistered;
    std::optional<nlohmann::json> parsed = ReadObjectFile(path, error);
    if (!parsed) return false;
    values_ = std::move(*parsed);
    return true;
}

const nlohmann::json& LaunchSettings::Section(const std::string& key) {
    // Static, because the function returns a reference that has to outlive the call.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = values_.find(key);
    return it != values_.end() && it->is_object() ? *it : empty;
}

std::string LaunchSettings::Text(const std::string& key) {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void LaunchSettings::Reset() { values_ = nlohmann::json::object(); }

}  // namespace game
