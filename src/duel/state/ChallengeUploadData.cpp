/*
 * Writes a finished challenge as a JSON object whose keys keep the order listed here.
 */
#include "src/duel/state/ChallengeUploadData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json ChallengeUploadData::ToJson() const {
    return {{"my_info", my_info.ToJson()},
            {"grades", ShotTableToJson(grades)},
            {"result", result},
            {"score", score}};
}

}  // namespace game
