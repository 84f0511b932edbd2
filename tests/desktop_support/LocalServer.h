#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "server/GameServer.h"
#include "server/ServerData.h"

namespace desktop_testing {

// The local game server in this process on a free loopback port, with its players in memory, named to the
// game the way the run script names it (and as the address lookup's host), over a fresh HTTP client. Main
// thread; Stop before the test's engine is reset.
class LocalServer {
public:
    static constexpr uint32_t kSeed = 105;  // the server's random source

    ~LocalServer() { Stop(); }

    // Empty when it serves; otherwise why it does not. `acceptTestPurchases`: the desktop store's simulated
    // receipts are credited, as by a server started with --accept-test-purchases.
    std::string Start(bool acceptTestPurchases = false);
    void Stop();

    const std::string& BaseAddress() const { return address_; }

private:
    std::optional<server::ServerData> data_;
    std::unique_ptr<server::GameServer> server_;
    std::string address_;
};

}  // namespace desktop_testing
