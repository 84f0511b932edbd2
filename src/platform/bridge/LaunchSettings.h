#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// The settings file named on the command line ("--settings FILE"): one JSON object whose members override,
// for this process only, what the shipped configuration and the settings store say. A second game process on
// the same machine takes its own game server address and Wi-Fi ports from here:
//   {"server_base_address": "http://127.0.0.1:9000/",
//    "wifi": {"host_port": 18088, "receive_port": 18687, "announce": [...], "reachability": "online"}}
// Loaded once before the first scene; read on the main thread.
class LaunchSettings {
public:
    static constexpr const char* kServerBaseAddress = "server_base_address";
    static constexpr const char* kWifi = "wifi";

    // False, with the reason in `error`, when the file cannot be read or is not a JSON object; the
    // settings stay as they were.
    static bool Load(const std::string& path, std::string& error);
    // The JSON object in a file named on the command line; nullopt with the reason in `error`.
    static std::optional<nlohmann::json> ReadObjectFile(const std::string& path, std::string& error);
    // The member `key` when it is an object, else an empty object.
    static const nlohmann::json& Section(const std::string& key);
    // The text member `key`, or "" when absent or not text.
    static std::string Text(const std::string& key);
    static void Reset();

private:
    static inline nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace game
