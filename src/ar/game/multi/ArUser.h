#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One player of a multi-player AR game, keyed everywhere by `kcpId`; carried as JSON in UserInfo frames.
struct ArUser {
    uint32_t kcpId = 0;
    std::string deviceName;
    uint32_t serverKcpId = 0;  // the elected server as this player knows it; 0 while none is known
    int32_t bow = 0;           // equipped bow id
    int32_t arrow = 0;         // equipped arrow id
    bool alive = true;         // false from the popping of its balloon to its relive
    int32_t playerNum = 1;     // the players it counts, itself included, from its last Ready frame
    bool isReady = false;
    bool showArcheryIcon = false;  // it found the shared reference point
    bool leaveAck = false;         // it acknowledged our Leave frame

    // The fields in their wire order, without white space.
    std::string ToJson() const;
    // Any key order, unknown keys ignored, missing ones at their defaults; nullopt when the text is no
    // object or a known field has the wrong type or range.
    static std::optional<ArUser> FromJson(std::string_view text);

    bool operator==(const ArUser&) const = default;
};

}  // namespace game
