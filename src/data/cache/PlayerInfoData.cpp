/*
 * Writes the fields that Map reads back to JSON under the same keys, in the order listed, since
 * ordered_json keeps insertion order.
 */
#include "src/data/cache/PlayerInfoData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json PlayerInfoData::ToJson() const {
    return {
        {"user_name", user_name},
        {"country", country},
        {"facebook_id", facebook_id.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(facebook_id)},
        {"head", head},
        {"bow", bow},
        {"arrow", arrow},
        {"sight", sight}};
}

}  // namespace game
