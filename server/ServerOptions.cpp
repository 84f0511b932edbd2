/*
 * Turns the command line into options in one pass from left to right, stopping at the first
 * argument it cannot use; a repeated value flag keeps its last value.
 */
#include "server/ServerOptions.h"

#include <charconv>

namespace server {

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value is whatever argument comes next, even one that looks like a flag: `--db
        // --memory` names a database "--memory".
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--memory") {
            options.memory = true;
        } else if (arg == "--accept-test-purchases") {
            options.acceptTestPurchases = true;
        } else if (arg == "--asymmetric") {
            options.asymmetric = true;
        } else if (arg == "--port" && hasValue) {
            const std::string& text = args[++i];
            int port = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
            // from_chars stops at the first non-digit, so the end pointer is compared too;
            // otherwise "80x" would pass as 80.
            if (ec != std::errc() || ptr != text.data() + text.size() || port < 0 || port > 65535) {
                error = "--port needs a number from 0 to 65535, not \"" + text + "\"";
                return std::nullopt;
            }
            options.port = port;
        } else if (arg == "--db" && hasValue) {
            options.database = args[++i];
        } else if (arg == "--data-dir" && hasValue) {
            // Reached by a value flag only when it is the last argument.
            options.dataDir = args[++i];
        } else if (arg == "--port" || arg == "--db" || arg == "--data-dir") {
            error = arg + " needs a value";
            return std::nullopt;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (options.memory && !options.database.empty()) {
        error = "--db and --memory exclude each other";
        return std::nullopt;
    }
    return options;
}

}  // namespace server
