/*
 * Writes an order journal as JSON text and takes given entries out of it. Entries are matched by
 * value over their fields, not by position.
 */
#include "src/data/records/OderRecordList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/text/JsonText.h"

namespace game {

namespace {

// Compares all six fields; one left out would let RemoveSent erase an entry that differs only
// there.
bool Same(const OderRecord& a, const OderRecord& b) {
    return a.user_id == b.user_id && a.channel == b.channel && a.identifier == b.identifier &&
           a.local_oder == b.local_oder && a.time == b.time && a.item_id == b.item_id;
}

}  // namespace

std::string OderRecordList::ToJson() const {
    // An explicit array makes an empty journal come out as [] instead of null.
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
    return engine::JsonText::Dump(doc, "the order journal");
}

// Duplicates go one for one: with A, A, B held and A sent, A, B stay and the answer is 1.
size_t OderRecordList::RemoveSent(const OderRecordList& sent) {
    size_t removed = 0;
    for (const OderRecord& gone : sent.list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const OderRecord& e) { return Same(e, gone); });
        if (it == list.end()) continue;
        list.erase(it);
        ++removed;
    }
    return removed;
}

}  // namespace game
