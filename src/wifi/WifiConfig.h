#pragma once

#include <string>
#include <vector>

namespace game {

// The Wi-Fi match's ports, announcement destinations and reachability answer: "config/wifi" of the
// resources, each port overridden by its setting where one is stored, and everything by the "wifi" section
// of the launch settings (a second game process on the same machine takes other ports). Main thread.
struct WifiConfig {
    static constexpr const char* kConfigPath = "config/wifi";
    static constexpr const char* kHostPortSetting = "WifiHostPort";
    static constexpr const char* kReceivePortSetting = "WifiReceivePort";

    struct Destination {
        std::string address;  // numeric IPv4
        int port = 0;
    };

    // How the game learns whether the device is online: ask the machine (a box whose only network is
    // loopback counts as offline, which logs a player out), or a fixed answer.
    enum class Reachability { Machine, Online, Offline };

    // The address this phone serves and is reached under until room discovery names one; empty: none yet.
    std::string ownAddress;
    int hostPort = 8088;     // the match server's
    int receivePort = 8687;  // where room announcements are heard
    std::vector<Destination> announce;
    Reachability reachability = Reachability::Machine;
    // Whether the device is on a local network (where rooms are announced): ask the machine (a box with
    // only loopback has none), or a fixed answer ("local_network": "machine", "yes" or "no").
    enum class LocalNetwork { Machine, Yes, No };
    LocalNetwork localNetwork = LocalNetwork::Machine;

    // The configuration as it stands now; a missing or broken file keeps the defaults and logs why.
    static WifiConfig Load();
    // Gives the engine the configured reachability and local-network answers; once at start-up, before the
    // first request.
    void ApplyReachability() const;
};

}  // namespace game
