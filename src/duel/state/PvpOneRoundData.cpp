/*
 * Turns the player's slots of one closed set into the record that is uploaded, and that record
 * into JSON. OfSet picks the slots by set number and passes each through FromShot, which replaces
 * missing shots and caps distances.
 */
#include "src/duel/state/PvpOneRoundData.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {

OneRoundShotData OneRoundShotData::FromShot(const std::optional<OneShotData>& shot) {
    if (!shot || !shot->valid) return {0, kMaxDistance};
    // Only the distance is capped: a valid shot at 1.8 goes as 1.5 with its result unchanged.
    return {shot->result, std::min(shot->distance, kMaxDistance)};
}

nlohmann::ordered_json OneRoundShotData::ToJson() const {
    return {{"result", result}, {"distance", distance}};
}

PvpOneRoundData PvpOneRoundData::OfSet(int round, int field,
                                       const std::vector<std::optional<OneShotData>>& slots) {
    PvpOneRoundData record{round, field, {}};
    const size_t count = round == 4 ? 1 : 2;
    for (size_t slot = 0; slot < count; ++slot) {
        // A list shorter than the set is padded: an empty one for set 2 still gives two entries of
        // {0, 1.5}.
        record.shots.push_back(OneRoundShotData::FromShot(slot < slots.size() ? slots[slot] : std::nullopt));
    }
    return record;
}

nlohmann::ordered_json PvpOneRoundData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const OneRoundShotData& shot : shots) list.push_back(shot.ToJson());
    return {{"round", round}, {"field", field}, {"shots", std::move(list)}};
}

}  // namespace game
