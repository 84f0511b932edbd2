/*
 * Writes the target and set records as JSON with the keys in the order listed, and picks the set
 * that belongs to a round.
 */
#include "src/data/tables/TargetData.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace game {

nlohmann::ordered_json TargetData::ToJson() const { return {{"name", name}, {"speed", speed}}; }

nlohmann::ordered_json OneRoundState::ToJson() const { return {{"distance", distance}, {"speed", speed}}; }

OneRoundState OneRoundState::OfRound(const std::vector<OneRoundState>& sets, int round,
                                     std::string_view source) {
    // The range test comes before the cast, so round 0 or a negative one picks entry 3 instead of
    // wrapping to a huge index.
    const size_t entry = round >= 1 && round <= 3 ? static_cast<size_t>(round - 1) : 3;
    if (sets.empty()) {
        engine::Log::Error(std::string(source) + " has no set; the target distance and wind are 0");
        return {};
    }
    // With two sets, round 3 asks for entry 2, logs "set 3" and returns the second set.
    if (entry >= sets.size()) {
        engine::Log::Warning(std::string(source) + " has no set " + std::to_string(entry + 1) +
                             "; the target distance and wind are those of its last set");
        return sets.back();
    }
    return sets[entry];
}

}  // namespace game
