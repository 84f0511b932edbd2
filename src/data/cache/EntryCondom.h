#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/data/tables/EntryData.h"

namespace game {

struct NetResponse;

// An arena-list reply (online or hunting), kept whole. Its records are shared: whoever holds one (a cell,
// the current arena) sees every local change to it, and keeps reading it after a download has replaced the
// list with new records.
struct EntryCondom {
    std::string code;
    std::string success;
    std::vector<std::shared_ptr<EntryData>> data;  // never null

    EntryCondom() = default;
    EntryCondom(std::string code, std::string success, std::vector<EntryData> arenas);

    // The arena list of a reply the request client did not flag; nullopt (logged for `who`) for a refusal
    // or a list that does not read, so whoever caches one keeps it.
    static std::optional<EntryCondom> Read(const NetResponse& response, const std::string& who);
};

}  // namespace game
