/*
 * Converts the host's reply records to and from JSON: Map fills a record through a JsonMapper
 * reader, and ToJson writes it with its keys in the order listed. Nested records are written by
 * their own ToJson, and WrapperJson sets the finished record into the envelope shared by the
 * Wrapper types.
 */
#include "src/wifi/host/HostReplies.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// A default-constructed ordered_json is null, so an empty slot keeps its key with the value null
// instead of dropping out of the object.
nlohmann::ordered_json OrNull(const std::optional<SinglePlayerData>& player) {
    return player ? player->ToJson() : nlohmann::ordered_json();
}

// Reads into a local first, so a player that fails halfway leaves `out` as it was.
void ReadOptional(JsonMapper::Reader& r, const char* key, std::optional<SinglePlayerData>& out) {
    if (!r.Has(key)) return;
    SinglePlayerData player;
    r.Record(key, player);
    if (r.Ok()) out = std::move(player);
}

}  // namespace

void RoomInfo::Map(JsonMapper::Reader& r) {
    r.Field("player_count", player_count);
    ReadOptional(r, "other_player", other_player);
    r.Field("bet", bet);
}

nlohmann::ordered_json RoomInfo::ToJson() const {
    return {{"player_count", player_count}, {"other_player", OrNull(other_player)}, {"bet", bet}};
}

void RoomStatus::Map(JsonMapper::Reader& r) {
    r.Field("isStart", isStart).Field("firstIndex", firstIndex).Record("targetData", targetData);
    r.Records("oneRoundStates", oneRoundStates);
    ReadOptional(r, "other_player", other_player);
}

nlohmann::ordered_json RoomStatus::ToJson() const {
    // Made an array explicitly, so that no sets are written as [] and not as null.
    nlohmann::ordered_json sets = nlohmann::ordered_json::array();
    for (const OneRoundState& set : oneRoundStates) sets.push_back(set.ToJson());
    return {{"isStart", isStart},
            {"firstIndex", firstIndex},
            {"targetData", targetData.ToJson()},
            {"oneRoundStates", std::move(sets)},
            {"other_player", OrNull(other_player)}};
}

nlohmann::ordered_json BattleHeartBeat::ToJson() const {
    return {{"playerIndex", playerIndex}, {"playerCount", playerCount}, {"emoji", emoji}, {"bet", bet}};
}

nlohmann::ordered_json GameReadyRps::ToJson() const { return {{"firstIndex", firstIndex}}; }

nlohmann::ordered_json GameOverData::ToJson() const {
    return {{"isFinished", isFinished}, {"player", player.ToJson()}};
}

// object() is written as {}; a default-constructed value would be null.
nlohmann::ordered_json NoData::ToJson() const { return nlohmann::ordered_json::object(); }

nlohmann::ordered_json WrapperJson(const std::string& code, const std::string& success,
                                   const nlohmann::ordered_json* data) {
    nlohmann::ordered_json out = {{"code", code}, {"success", success}};
    // A null pointer leaves the key out altogether, which differs from "data": null.
    if (data) out["data"] = *data;
    return out;
}

}  // namespace game
