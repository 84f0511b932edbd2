/*
 * Turns a shared match into ordered JSON, and tests a received one check by check, returning the
 * first failure as text.
 */
#include "src/duel/state/DataPvpData.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "src/verararo/targets/Target.h"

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

std::string DataPvpData::Refusal() const {
    constexpr size_t kSets = 4;
    constexpr size_t kSlots = 2;
    constexpr std::string_view kTargetPrefix = "Target_";
    if (grades.size() < kSets) return "it has " + std::to_string(grades.size()) + " set lists of 4";
    size_t played = 0;
    for (size_t set = 0; set < kSets; ++set) {
        if (grades[set].size() < kSlots) {
            return "its set " + std::to_string(set + 1) + " has " + std::to_string(grades[set].size()) +
                   " slots of 2";
        }
        // A set with an empty slot 0 is skipped, so it needs no status entry and may lie between
        // played sets.
        if (!grades[set][0]) continue;
        ++played;
        // Status is matched by position: with slot 0 filled in set 4 and only three entries, 3 <=
        // 3 refuses the record.
        if (status.size() <= set) return "its played set " + std::to_string(set + 1) + " has no status entry";
    }
    if (played < 2) return "it has " + std::to_string(played) + " played sets, fewer than 2";
    const std::string_view name = target.name;
    // The prefix test must come first: substr throws when its start lies beyond the end, as it
    // would for a name under 7 characters.
    if (name.substr(0, kTargetPrefix.size()) != kTargetPrefix ||
        !Target::ParseFrameType(name.substr(kTargetPrefix.size()))) {
        return "its target \"" + target.name + "\" is not a known target";
    }
    return {};
}

}  // namespace game
