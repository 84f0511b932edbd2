/*
 * Turns a hit into JSON text and back through the ar_json helpers; the key names must match in
 * both directions.
 */
#include "src/ar/game/ArHitData.h"

#include "src/ar/game/multi/ArRecordJson.h"

namespace game {

// The ordered JSON type keeps the keys in the order they are inserted here.
std::string ArHitData::ToJson() const {
    nlohmann::ordered_json record;
    record["shootUuid"] = shootUuid;
    record["hitUuid"] = hitUuid;
    return ar_json::Write(record);
}

std::optional<ArHitData> ArHitData::FromJson(std::string_view text) {
    const nlohmann::json object = ar_json::ParseObject(text);
    if (object.is_discarded()) return std::nullopt;
    ArHitData hit;
    // Both ids are required; one unreadable key rejects the whole record, so no half-filled hit
    // gets out.
    if (!ar_json::Read(object, "shootUuid", hit.shootUuid) || !ar_json::Read(object, "hitUuid", hit.hitUuid))
        return std::nullopt;
    return hit;
}

}  // namespace game
