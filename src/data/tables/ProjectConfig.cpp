/*
 * Builds the build's version and channel settings from a JSON resource laid over the defaults in
 * the class. Load starts from a default object, and a key overwrites its field only when its value
 * passes the checks, so one bad member does not discard the others.
 */
#include "src/data/tables/ProjectConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// `out` is both the default and the result: a missing key leaves it alone silently, while a value
// of another type leaves it alone with a warning that prints it. A JSON 2.0 counts as another
// type, since it is stored as floating point.
void ReadInt(const nlohmann::json& doc, const char* key, int& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_number_integer()) {
        out = it->get<int>();
        return;
    }
    engine::Log::WarningOnce(std::string("Project settings member \"") + key + "\" must be a whole number; using " +
           std::to_string(out));
}

}  // namespace

ProjectConfig ProjectConfig::Load() {
    ProjectConfig config;
    std::string error;
    std::optional<nlohmann::json> loaded = engine::Resources::LoadJsonObject(kResourcePath, error);
    if (!loaded) {
        engine::Log::WarningOnce("Project settings: " + error + "; using version 2.0.0.2 on channel OPPO");
        return config;
    }
    const nlohmann::json& doc = *loaded;
    ReadInt(doc, "Major_Version_Number", config.Major_Version_Number);
    ReadInt(doc, "Minor_Version_Number", config.Minor_Version_Number);
    ReadInt(doc, "Revision_Number", config.Revision_Number);
    ReadInt(doc, "Build_Number", config.Build_Number);
    // Goes through an int so that an out-of-range number is tested before it becomes an
    // AppChannel. A "Channel" of 7 fails the test and the default stays.
    int channel = static_cast<int>(config.Channel);
    ReadInt(doc, "Channel", channel);
    if (channel >= static_cast<int>(AppChannel::GooglePlay) &&
        channel <= static_cast<int>(AppChannel::KESTA)) {
        config.Channel = static_cast<AppChannel>(channel);
    } else {
        engine::Log::WarningOnce("Project settings member \"Channel\" must be 0 to 3; using " +
                                 AppChannelName(config.Channel));
    }
    // Unlike the numbers, a value that is not a boolean is passed over without a warning.
    if (auto it = doc.find("IsDebug"); it != doc.end() && it->is_boolean()) config.IsDebug = it->get<bool>();
    return config;
}

std::string ProjectConfig::GetVersionName() const {
    return std::to_string(Major_Version_Number) + "." + std::to_string(Minor_Version_Number) + "." +
           std::to_string(Revision_Number) + "." + std::to_string(Build_Number);
}

}  // namespace game
