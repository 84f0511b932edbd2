#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class TipType : int32_t { Kill = 0, Leave = 1, Enter = 2 };

// A notice of the multi-player AR game for its window ("Msg_ArTip"): who popped whose balloon, or who left.
struct ArTip {
    TipType tipType = TipType::Kill;
    std::string shooter;  // the name of the player who hit; empty for a leave
    std::string dest;     // the name of the player hit or gone, or "me" for this phone
    uint32_t shooterId = 0;  // the session id of the player who hit: names need not be unique, or set
};

}  // namespace game
