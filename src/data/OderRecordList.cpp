/*
 * Turns an order journal into JSON text, using ordered_json because the plain json type would sort
 * the keys by name.
 */
#include "src/data/OderRecordList.h"

#include <nlohmann/json.hpp>

namespace game {

std::string OderRecordList::ToJson() const {
    // Created as an array explicitly, so a journal without orders is written as [] and not null.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const OderRecord& e : list) {
        entries.push_back({{"user_id", e.user_id},
                           {"channel", e.channel},
                           {"identifier", e.identifier},
                           {"local_oder", e.local_oder},
                           {"time", e.time},
                           {"item_id", e.item_id}});
    }
    nlohmann::ordered_json doc;
    doc["list"] = std::move(entries);
    return doc.dump();
}

}  // namespace game
