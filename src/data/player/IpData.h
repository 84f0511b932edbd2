#pragma once

#include <string>

namespace game {

// The answer of the address-information service: where the player is and from which public address.
struct IpData {
    std::string country;   // country code
    std::string timezone;  // time-zone text
    std::string ip;        // the public address
};

}  // namespace game
