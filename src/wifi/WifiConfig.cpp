/*
 * Builds the Wi-Fi configuration in layers: struct defaults, then the resource file, then the
 * stored port settings, then the launch settings, each overwriting only what it names. A value
 * that cannot be used is logged and the one from the layer below stays. ApplyReachability then
 * hands the fixed answers, if there are some, to the engine.
 */
#include "src/wifi/WifiConfig.h"

#include <nlohmann/json.hpp>
#include <initializer_list>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "src/platform/bridge/LaunchSettings.h"

namespace game {

namespace {

// The type test comes first, so a text "8088" or a fraction is refused. The range is tested as
// long long, before ReadPort or Read narrows the number to int.
bool IsPort(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 65535;
}

// An absent key is normal and stays silent; a wrong one is logged, and `out` keeps the port of the
// earlier layer.
void ReadPort(const nlohmann::json& config, const char* key, const std::string& source, int& out) {
    auto it = config.find(key);
    if (it == config.end()) return;
    if (IsPort(*it)) {
        out = it->get<int>();
    } else {
        engine::Log::Error(std::string("WifiConfig: \"") + key + "\" of " + source +
                           " is not a port from 1 to 65535; " + std::to_string(out) + " is used");
    }
}

// A stored setting outside 1 to 65535 does not replace the port; `out` serves both as the fallback
// for GetInt and as the value kept.
void OverridePort(const char* setting, int& out) {
    const engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(setting)) return;
    const int port = settings.GetInt(setting, out);
    if (port >= 1 && port <= 65535) {
        out = port;
    } else {
        engine::Log::Error(std::string("WifiConfig: the setting ") + setting + " is not a port; " +
                           std::to_string(out) + " is used");
    }
}

// One of the named answers at `key`; an unknown one is logged and leaves `out` as it was.
template <class E>
void ReadAnswer(const nlohmann::json& file, const char* key, const std::string& source,
                std::initializer_list<std::pair<const char*, E>> answers, E& out) {
    auto answer = file.find(key);
    if (answer == file.end()) return;
    std::string names;
    for (const auto& [name, value] : answers) {
        // The text test must precede get<std::string>(), which throws on a JSON value of another
        // type.
        if (answer->is_string() && answer->get<std::string>() == name) {
            out = value;
            return;
        }
        // Collects the accepted names for the log line; the list is complete only when no name
        // matched, which is the one case that prints it.
        names += std::string(names.empty() ? "\"" : ", \"") + name + "\"";
    }
    engine::Log::Error(std::string("WifiConfig: \"") + key + "\" of " + source + " is " + answer->dump() +
                       "; use " + names);
}

// Reads whatever of the configuration `source` ("resources/config/wifi.json", the launch settings) has.
void Read(const nlohmann::json& file, const std::string& source, WifiConfig& config) {
    // Runs once per source over the same `config`, so keys a source lacks keep their earlier
    // values.
    ReadPort(file, "host_port", source, config.hostPort);
    ReadPort(file, "receive_port", source, config.receivePort);
    if (auto address = file.find("address"); address != file.end()) {
        if (address->is_string()) {
            config.ownAddress = address->get<std::string>();
        } else {
            engine::Log::Error("WifiConfig: \"address\" of " + source + " is not a text; left out");
        }
    }
    if (auto list = file.find("announce"); list != file.end() && list->is_array()) {
        // A list replaces the earlier one as a whole instead of adding to it, so an empty array
        // leaves no destinations. A bad row is dropped alone and the others stay.
        config.announce.clear();
        for (const nlohmann::json& row : *list) {
            // A row that is no object gets end() for both lookups and so lands in the error
            // branch.
            auto address = row.is_object() ? row.find("address") : row.end();
            auto port = row.is_object() ? row.find("port") : row.end();
            if (address != row.end() && address->is_string() && port != row.end() && IsPort(*port)) {
                config.announce.push_back({address->get<std::string>(), port->get<int>()});
            } else {
                engine::Log::Error("WifiConfig: an announcement destination of " + source +
                                   " needs a text \"address\" and a \"port\"; " + row.dump() +
                                   " is left out");
            }
        }
    }
    ReadAnswer(file, "reachability", source,
               {{"machine", WifiConfig::Reachability::Machine},
                {"online", WifiConfig::Reachability::Online},
                {"offline", WifiConfig::Reachability::Offline}},
               config.reachability);
    ReadAnswer(file, "local_network", source,
               {{"machine", WifiConfig::LocalNetwork::Machine},
                {"yes", WifiConfig::LocalNetwork::Yes},
                {"no", WifiConfig::LocalNetwork::No}},
               config.localNetwork);
}

}  // namespace

WifiConfig WifiConfig::Load() {
    WifiConfig config;
    std::string error;
    const std::string resource = std::string("resources/") + kConfigPath + ".json";
    if (std::optional<nlohmann::json> file = engine::Resources::LoadJsonObject(kConfigPath, error)) {
        Read(*file, resource, config);
    } else {
        engine::Log::Error("WifiConfig: " + resource + ": " + error + "; the default ports are used");
    }
    // The settings must come after the file and before the launch settings: with 8088 in the file,
    // 8090 stored and 8100 in the launch section, the host port ends as 8100.
    OverridePort(kHostPortSetting, config.hostPort);
    OverridePort(kReceivePortSetting, config.receivePort);
    Read(LaunchSettings::Section(LaunchSettings::kWifi), "the launch settings", config);
    return config;
}

void WifiConfig::ApplyReachability() const {
    if (localNetwork != LocalNetwork::Machine) {
        engine::Reachability::SetFixedLocalNetwork(localNetwork == LocalNetwork::Yes);
        engine::Log::Info(std::string("WifiConfig: the device counts as ") +
                          (localNetwork == LocalNetwork::Yes ? "on" : "off") + " a local network");
    }
    // The two answers are independent, so this early return must stay below the local-network
    // part. "Machine" sets nothing and leaves the engine's own check in place.
    if (reachability == Reachability::Machine) return;
    engine::Reachability::SetFixedAnswer(reachability == Reachability::Online);
    engine::Log::Info(std::string("WifiConfig: the device counts as ") +
                      (reachability == Reachability::Online ? "online" : "offline"));
}

}  // namespace game
