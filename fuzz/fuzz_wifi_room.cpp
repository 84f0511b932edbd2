// libFuzzer target: the Wi-Fi room announcement parser over any datagram another phone may send. A room is
// read whole or refused with a reason: an accepted one keeps every text within its bound, its head within a
// byte and its arena one of the game's, and written back as a datagram it reads back as the same room.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "src/wifi/lobby/room.h"

namespace {

using fuzz::Check;
using game::room;

const std::set<int> kArenas = {1, 2, 3, 4, 5, 6};

bool Same(const room& a, const room& b) {
    return a.show_id == b.show_id && a.head == b.head && a.count == b.count && a.bet == b.bet &&
           a.entryName == b.entryName && a.entryId == b.entryId && a.id == b.id && a.name == b.name &&
           a.recvStamp == b.recvStamp && a.created == b.created && a.ip == b.ip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<room> read = room::ToObject(fuzz::Text(data, size), kArenas, error);
    Check(read.has_value() == error.empty(), "a room is read with no reason, or refused with one");
    if (!read) return 0;
    for (const std::string* text : {&read->show_id, &read->entryName, &read->id, &read->name, &read->ip})
        Check(text->size() <= room::kMaxText, "an accepted room's texts are within their bound");
    Check(kArenas.count(read->entryId) == 1, "an accepted room's arena is one of the game's");

    const std::string bytes = read->ToBytes();
    std::string again;
    const std::optional<room> back = room::ToObject(bytes, kArenas, again);
    Check(back.has_value(), "an accepted room written back reads again");
    Check(Same(*read, *back), "an accepted room written back reads as the same room");
    Check(back->ToBytes() == bytes, "a room written twice gives the same datagram");
    return 0;
}
