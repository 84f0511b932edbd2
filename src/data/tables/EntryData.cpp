/*
 * Builds the JSON form of an arena under the same keys that EntryData::Map reads; ordered_json
 * keeps them in the order listed here.
 */
#include "src/data/tables/EntryData.h"

#include <nlohmann/json.hpp>

namespace game {

nlohmann::ordered_json EntryData::ToJson() const {
    return {{"id", id},
            {"name", name},
            {"fee", fee},
            {"price", price},
            {"count", count},
            {"cards", cards},
            {"is_unlock", is_unlock},
            {"unlock_rule", unlock_rule},
            {"unlock_process", unlock_process},
            {"ad_cd", ad_cd},
            {"isVideoOpen", isVideoOpen},
            {"useEditorLevel", useEditorLevel}};
}

}  // namespace game
