#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/duel/arena/EntryData.h"

namespace game {

// An arena-list reply (online or hunting), kept whole. Its records are shared: whoever holds one (a cell,
// the current arena) sees every local change to it, and keeps reading it after a download has replaced the
// list with new records.
struct EntryCondom {
    std::string code;
    std::string success;
    std::vector<std::shared_ptr<EntryData>> data;  // never null

    EntryCondom() = default;
    EntryCondom(std::string code, std::string success, std::vector<EntryData> arenas);
};

}  // namespace game
