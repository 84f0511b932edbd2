/*
 * Keeps the owned-equipment table in one JSON file, so that equipment can be looked up without a
 * login reply. A read goes through RecordFile into the list, is dropped as a whole when a category
 * comes twice, and passes through Init, which fills an empty list. A write turns the current list
 * into text and leaves the disk work to RecordFile, whose callback tells how it went.
 */
#include "src/data/player/OwnData.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "src/data/store/RecordFile.h"

namespace game {

OwnData OwnData::ReadFromDisk() {
    OwnData data;
    const RecordFile::State state = RecordFile::Read(kFileName, "owned-equipment file", data);
    if (state == RecordFile::State::Read) {
        // insert().second is false for a category already seen, so categories 101, 201, 101 stop
        // at the third item; the list is then emptied and Init puts the starter items in.
        std::set<int> categories;
        for (const OwnItem& item : data.items) {
            if (categories.insert(item.cate_id).second) continue;
            RecordFile::Damage(kFileName, "owned-equipment file",
                               "category " + std::to_string(item.cate_id) + " is listed twice");
            data.items.clear();
            break;
        }
    }
    if (state == RecordFile::State::Damaged || data.items.empty())
        engine::Log::Info("OwnData: the starter items stand in until the next login");
    data.Init();
    return data;
}

void OwnData::Init() {
    if (!items.empty()) return;
    items = {{10101, 1, 101}, {20101, 1, 201}, {30101, 1, 301}};
}

std::string OwnData::Tojson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const OwnItem& item : items)
        list.push_back({{"id", item.id}, {"exp", item.exp}, {"cate_id", item.cate_id}});
    return engine::JsonText::Dump(nlohmann::json{{"items", list}}, "the owned-equipment file");
}

bool OwnData::WriteToDisk() const {
    return RecordFile::Write(kFileName, Tojson(), "owned-equipment file", [](bool written) {
        if (!written) {
            engine::Log::Error(std::string("Write To ") + engine::FileStore::FullPath(kFileName) +
                               " Error! ErrorLog: the file could not be written");
        }
    });
}

}  // namespace game
