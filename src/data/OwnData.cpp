/*
 * Loads and saves the owned equipment as one JSON file, with Init making sure a loaded record
 * holds at least the starter items.
 */
#include "src/data/OwnData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"

namespace game {

OwnData OwnData::ReadFromDisk() {
    OwnData data;
    if (std::optional<std::string> text = engine::FileStore::ReadText(kFileName)) {
        std::string error;
        if (auto read = JsonMapper::ReadObject<OwnData>(*text, JsonMapper::Mode::Plain, error)) {
            // The record is replaced only after a complete parse; otherwise data stays empty and
            // Init fills it below.
            data = std::move(*read);
        } else {
            engine::Log::Error(std::string("Read ") + kFileName + " Error! ErrorLog: " + error +
                               "; the starter items stand in until the next login");
        }
    }
    data.Init();
    return data;
}

// Acts only on an empty list, so items read from disk are kept. The starter items exist in memory
// until WriteToDisk is called.
void OwnData::Init() {
    if (!items.empty()) return;
    items = {{10101, 1, 101}, {20101, 1, 201}, {30101, 1, 301}};
}

std::string OwnData::Tojson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const OwnItem& item : items)
        list.push_back({{"id", item.id}, {"exp", item.exp}, {"cate_id", item.cate_id}});
    return nlohmann::json{{"items", list}}.dump();
}

bool OwnData::WriteToDisk() const {
    if (engine::FileStore::WriteAtomic(kFileName, Tojson())) return true;
    engine::Log::Error(std::string("Write To ") + engine::FileStore::FullPath(kFileName) +
                       " Error! ErrorLog: the file could not be written");
    return false;
}

}  // namespace game
