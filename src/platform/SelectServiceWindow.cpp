/*
 * Answers the developer server's base address: the chosen `ip` if there is one, else the
 * configured default.
 */
#include "src/platform/SelectServiceWindow.h"

#include "engine/core/Log.h"
#include "src/platform/PlatformConfig.h"
#include "src/shell/GameSingletons.h"

namespace game {

namespace {
// The choice is static, so a reset must clear it.
[[maybe_unused]] const bool registered =
    (GameSingletons::OnReset([] { SelectServiceWindow::ip.clear(); }), true);
}

std::string SelectServiceWindow::Address() {
    if (!ip.empty()) return ip;
    std::string address = PlatformConfig::GetString(kDefaultAddressConfig);
    if (address.empty()) {
        engine::Log::Error(std::string("No developer server address: set \"") + kDefaultAddressConfig +
                           "\" in " + PlatformConfig::kResourcePath + ".json");
    } else if (address.back() != '/') {
        // Callers can append a path directly: "host/game" becomes "host/game/". An empty address
        // stays empty.
        address += '/';
    }
    return address;
}

}  // namespace game
