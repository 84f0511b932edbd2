/*
 * Turns single shots and whole shot tables into ordered JSON, and a shot into log text.
 */
#include "src/data/records/OneShotData.h"

#include <nlohmann/json.hpp>

#include "engine/text/NumberFormat.h"

namespace game {

nlohmann::ordered_json OneShotData::ToJson() const {
    // The floats widen to double here, so 0.12f is held as about 0.1199999973.
    return {{"valid", valid}, {"result", result}, {"distance", distance}, {"angle", angle}};
}

std::string OneShotData::ToString() const {
    return engine::NumberFormat::Format(JsonMapper::GetCulture(),
                                        "Valid: {0}, Result: {1}, Distance: {2}, Angle: {3}",
                                        {valid, result, distance, angle});
}

nlohmann::ordered_json ShotTableToJson(const ShotTable& table) {
    nlohmann::ordered_json sets = nlohmann::ordered_json::array();
    for (const auto& set : table) {
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        // The null keeps positions: a set with only its second slot shot gives [null, {...}], so
        // the index still names the slot.
        for (const auto& shot : set) slots.push_back(shot ? shot->ToJson() : nlohmann::ordered_json());
        sets.push_back(std::move(slots));
    }
    return sets;
}

}  // namespace game
