#pragma once

#include <string>

namespace game {

// The player's public address as the last address lookup reported it. Main thread.
class IPManager {
public:
    // Empty before any lookup; never starts one.
    static std::string GetIP();
};

}  // namespace game
