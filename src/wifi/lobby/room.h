#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace game {

// One Wi-Fi duel room as it travels between phones: a small value, copied wherever it goes. A datagram
// carries exactly these eleven members in this order as compact JSON in UTF-8. `id` is the hosting phone's
// device id and the room's key; `recvStamp` (whole Unix seconds) and `ip` ("http://" + source + ":" + the
// host port) are filled by the receiver, 0 and empty in every datagram.
struct room {
    static constexpr size_t kMinDatagram = 21;  // a datagram of 20 bytes or fewer is no room
    static constexpr size_t kMaxText = 64;      // longer texts are refused

    std::string show_id;
    uint8_t head = 0;
    int32_t count = 0;
    int64_t bet = 0;
    std::string entryName;
    int32_t entryId = 0;
    std::string id;
    std::string name;
    int64_t recvStamp = 0;
    bool created = false;
    std::string ip;

    std::string ToBytes() const;
    // The record of a received datagram; nullopt, with the reason in `error`, for bytes that are not
    // JSON, lack a member, carry a member of the wrong type or out of range, a text over kMaxText
    // characters, or an `entryId` that is not in `arenas`. Pure: any thread.
    static std::optional<room> ToObject(std::string_view bytes, const std::set<int>& arenas, std::string& error);
    // What the discovery log says of a room: its number and its host's name, never the device id.
    std::string Display() const;
};

}  // namespace game
