#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// The game server's command line.
struct ServerOptions {
    static constexpr const char* kUsage =
        "usage: game_server [--port N] [--db PATH | --memory] [--data-dir PATH] [--accept-test-purchases]\n"
        "                   [--asymmetric]\n"
        "  --port N                 listen on port N (default from resources/server/server.json; 0: any "
        "free)\n"
        "  --db PATH                the player database file (default: the game's data folder)\n"
        "  --memory                 keep the players in memory only; nothing is written\n"
        "  --data-dir PATH          the game's data folder, which holds the default database\n"
        "  --accept-test-purchases  credit the desktop store's simulated receipts (never real ones)\n"
        "  --asymmetric             every player plays the asymmetric arenas instead of the normal ones\n";

    std::optional<int> port;
    std::string database;  // empty: the default file
    bool memory = false;
    std::string dataDir;
    bool acceptTestPurchases = false;
    bool asymmetric = false;
    bool help = false;

    // nullopt with the reason in `error` for an unknown flag, a missing or bad value, or --db with --memory.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace server
