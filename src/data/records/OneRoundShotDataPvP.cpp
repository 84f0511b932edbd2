/*
 * Builds the JSON object of a Wi-Fi shot message.
 */
#include "src/data/records/OneRoundShotDataPvP.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json OneRoundShotDataPvP::ToJson() const {
    // A default-constructed ordered_json is null, so the key stays present without a shot.
    return {{"shootData", shootData ? shootData->ToJson() : nlohmann::ordered_json()},
            {"playerIndex", playerIndex},
            {"round", round},
            {"shoot", shoot}};
}

}  // namespace game
