/*
 * Turns a room into the JSON text of one datagram and back. Reading works in stages: the bytes
 * must be a JSON object, then each member must have its type and range, then the arena must be in
 * the caller's set. Text and Whole do the member checks and fill `error` when they return false.
 * No state is kept between calls, and a half-read room is never returned.
 */
#include "src/wifi/lobby/room.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

bool Text(const json& o, const char* key, std::string& out, std::string& error) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) {
        error = std::string("\"") + key + "\" is not text";
        return false;
    }
    out = it->get<std::string>();
    // size() counts UTF-8 bytes: 64 ASCII letters pass, while 22 three-byte characters make 66 and
    // are refused.
    if (out.size() > room::kMaxText) {
        error = std::string("\"") + key + "\" is over " + std::to_string(room::kMaxText) + " characters";
        return false;
    }
    return true;
}

bool Whole(const json& o, const char* key, int64_t low, int64_t high, int64_t& out, std::string& error) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) {
        error = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass the
    // range of `count`. The cast of `high` needs a `high` of 0 or more, which every caller here
    // gives.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(high)) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = it->get<int64_t>();
    if (out < low || out > high) {
        error = std::string("\"") + key + "\" is out of range";
        return false;
    }
    return true;
}

}  // namespace

std::string room::ToBytes() const {
    // The ordered type keeps the members in the order they are added; plain json would sort them
    // by key.
    ordered_json o;
    o["show_id"] = show_id;
    o["head"] = head;
    o["count"] = count;
    o["bet"] = bet;
    o["entryName"] = entryName;
    o["entryId"] = entryId;
    o["id"] = id;
    o["name"] = name;
    o["recvStamp"] = recvStamp;
    o["created"] = created;
    o["ip"] = ip;
    // An indent of -1 gives one compact line. With `replace`, a text holding broken UTF-8 is sent
    // with substitute characters, where the default handler would throw.
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<room> room::ToObject(std::string_view bytes, const std::set<int>& arenas, std::string& error) {
    const json o = json::parse(bytes, nullptr, false);
    // With exceptions off, unparsable bytes give a discarded value, which is no object either, so
    // this one test covers both cases.
    if (!o.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    room r;
    int64_t head = 0, count = 0, entryId = 0;
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    // The chain stops at the first member that fails, so `error` names that one. Members beyond
    // those read are ignored.
    const bool read = Text(o, "show_id", r.show_id, error) && Whole(o, "head", 0, 255, head, error) &&
                      Whole(o, "count", kInt32Min, kInt32Max, count, error) &&
                      Whole(o, "bet", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                            r.bet, error) &&
                      Text(o, "entryName", r.entryName, error) &&
                      Whole(o, "entryId", kInt32Min, kInt32Max, entryId, error) && Text(o, "id", r.id, error) &&
                      Text(o, "name", r.name, error) &&
                      Whole(o, "recvStamp", std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max(), r.recvStamp, error) &&
                      Text(o, "ip", r.ip, error);
    if (!read) return std::nullopt;
    const auto created = o.find("created");
    if (created == o.end() || !created->is_boolean()) {
        error = "\"created\" is not true or false";
        return std::nullopt;
    }
    r.created = created->get<bool>();
    // The narrowing casts lose nothing, because Whole has already held each value to its target
    // type's range.
    r.head = static_cast<uint8_t>(head);
    r.count = static_cast<int32_t>(count);
    r.entryId = static_cast<int32_t>(entryId);
    if (!arenas.count(r.entryId)) {
        error = "arena " + std::to_string(r.entryId) + " is not one of this game's";
        return std::nullopt;
    }
    return r;
}

std::string room::Display() const { return "room: " + show_id + " name: " + name + " head: " + std::to_string(head); }

}  // namespace game
