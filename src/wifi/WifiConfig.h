#pragma once

#include <string>
#include <vector>

namespace game {

// The Wi-Fi match's ports and announcement destinations: "config/wifi" of the resources, each value
// overridden by its setting where one is stored (a second game process on the same machine takes other
// ports). Main thread.
struct WifiConfig {
    static constexpr const char* kConfigPath = "config/wifi";
    static constexpr const char* kHostPortSetting = "WifiHostPort";
    static constexpr const char* kReceivePortSetting = "WifiReceivePort";

    struct Destination {
        std::string address;  // numeric IPv4
        int port = 0;
    };

    int hostPort = 8088;     // the match server's
    int receivePort = 8687;  // where room announcements are heard
    std::vector<Destination> announce;

    // The configuration as it stands now; a missing or broken file keeps the defaults and logs why.
    static WifiConfig Load();
};

}  // namespace game
