#pragma once

#include <string>

namespace game {

// The developer server picker. For now only the address it has chosen; the picker window comes later.
// Main thread.
class SelectServiceWindow {
public:
    // Member of the platform configuration holding the address used until the picker chooses one.
    static constexpr const char* kDefaultAddressConfig = "developerServerAddress";

    static inline std::string ip;  // chosen server base address, ending in "/"; empty: none chosen yet

    // `ip`, or the configured default while none is chosen (an error line when that is missing too).
    static std::string Address();
};

}  // namespace game
