#include "src/wifi/WifiConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"

namespace game {

namespace {

bool IsPort(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 65535;
}

void ReadPort(const nlohmann::json& config, const char* key, int& out) {
    auto it = config.find(key);
    if (it == config.end()) return;
    if (IsPort(*it)) {
        out = it->get<int>();
    } else {
        engine::Log::Error(std::string("WifiConfig: \"") + key + "\" of resources/" +
                           WifiConfig::kConfigPath + ".json is not a port from 1 to 65535; " +
                           std::to_string(out) + " is used");
    }
}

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

}  // namespace

WifiConfig WifiConfig::Load() {
    WifiConfig config;
    std::string error;
    if (std::optional<nlohmann::json> file = engine::Resources::LoadJsonObject(kConfigPath, error)) {
        ReadPort(*file, "host_port", config.hostPort);
        ReadPort(*file, "receive_port", config.receivePort);
        if (auto list = file->find("announce"); list != file->end() && list->is_array()) {
            for (const nlohmann::json& row : *list) {
                auto address = row.find("address");
                auto port = row.find("port");
                if (row.is_object() && address != row.end() && address->is_string() && port != row.end() &&
                    IsPort(*port)) {
                    config.announce.push_back({address->get<std::string>(), port->get<int>()});
                } else {
                    engine::Log::Error(
                        "WifiConfig: an announcement destination needs a text \"address\" "
                        "and a \"port\"; " +
                        row.dump() + " is left out");
                }
            }
        }
    } else {
        engine::Log::Error(std::string("WifiConfig: resources/") + kConfigPath + ".json: " + error +
                           "; the default ports are used");
    }
    OverridePort(kHostPortSetting, config.hostPort);
    OverridePort(kReceivePortSetting, config.receivePort);
    return config;
}

}  // namespace game
