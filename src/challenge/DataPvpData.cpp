/*
 * Builds the record's JSON with keys in the order written here; status becomes an array even with
 * no sets, and an absent enrty is written as null.
 */
#include "src/challenge/DataPvpData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json DataPvpData::ToJson() const {
    nlohmann::ordered_json sets = nlohmann::ordered_json::array();
    for (const OneRoundState& set : status) sets.push_back(set.ToJson());
    return {{"opp_info", opp_info.ToJson()},
            {"grades", ShotTableToJson(grades)},
            {"target", target.ToJson()},
            {"status", std::move(sets)},
            {"enrty", enrty ? enrty->ToJson() : nlohmann::ordered_json()}};
}

}  // namespace game
