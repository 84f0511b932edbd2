#pragma once

#include <cstdint>

namespace game {

// The session layer's clock. Any thread.
class LocalTimer {
public:
    // Milliseconds since 1970-01-01 00:00 UTC, fractions dropped (the engines use the low 32 bits).
    static int64_t GetTimeStamp();
};

}  // namespace game
