#pragma once

#include <string>

namespace game {

// Payload of the sound messages: which clip, and whether it loops.
struct MicData {
    std::string path;
    bool loop = false;
};

}  // namespace game
