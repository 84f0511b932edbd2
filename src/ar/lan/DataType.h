#pragma once

#include <cstdint>

namespace game {

// The type field of an AR frame (and -1 in a discovery datagram). `Postion` is spelled so on purpose.
enum class DataType : int32_t {
    Broadcast = -1,
    SyncMap = 0,
    Collaboration = 1,
    Postion = 2,
    SyncServer = 3,
    UserInfo = 4,
    Shoot = 5,
    Hit = 6,
    Relive = 7,
    StartCounter = 8,
    Leave = 9,
    UserInfoAck = 10,
    FindArcheryIcon = 11,
    Ready = 12,
    LeaveAck = 13,
};

}  // namespace game
