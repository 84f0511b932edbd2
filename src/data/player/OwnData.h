#pragma once

#include <string>
#include <vector>

#include "src/data/player/OwnItem.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// The owned-equipment file "/ownData.txt": one per device, rewritten at every change of the owned table.
struct OwnData {
    static constexpr const char* kFileName = "/ownData.txt";

    std::vector<OwnItem> items;

    void Map(JsonMapper::Reader& r) { r.Records("items", items); }

    // The file's record, or an empty one when it is missing or damaged (kept aside, logged; a category
    // listed twice counts as damaged), then Init.
    static OwnData ReadFromDisk();
    // Queued atomic write (RecordFile); a failure on the disk is logged a frame later.
    bool WriteToDisk() const;
    // The three starter items when the list is empty.
    void Init();
    std::string Tojson() const;
};

}  // namespace game
