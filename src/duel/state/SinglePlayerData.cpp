/*
 * Writes one Wi-Fi player's record as a JSON object whose keys keep the order listed here.
 */
#include "src/duel/state/SinglePlayerData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json SinglePlayerData::ToJson() const {
    // A default-constructed ordered_json is null, which is how an empty head_url is written. Both
    // branches are wrapped because the conditional needs one common type.
    return {{"user_id", user_id},
            {"user_name", user_name},
            {"head_url", head_url.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(head_url)},
            {"facebook_id", facebook_id},
            {"device_id", device_id},
            {"name", name},
            {"player_index", player_index},
            {"head", head},
            {"bow", bow},
            {"arrow", arrow},
            {"sight", sight},
            {"total_coin", total_coin},
            {"bet", bet},
            {"entry_id", entry_id}};
}

}  // namespace game
