#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One arena of the arena list (online and hunting), also built from a Wi-Fi arena row. The lists hold their
// records shared (EntryCondom): a cell, the chooser and the current-arena fields see one record.
struct EntryData {
    static constexpr int kNoVideoOffer = -100;  // `ad_cd` value

    int id = 0;  // from 1; the record sits at list position id - 1
    std::string name;
    int fee = 0;
    int price = 0;
    int count = 0;           // hunting: free video joins left
    std::vector<int> cards;  // card counts of the reward boxes, one per reward label of the cell
    bool is_unlock = false;
    std::vector<std::string> unlock_rule;  // format term, then its arguments
    std::vector<int> unlock_process;       // progress, target
    int ad_cd = 0;                         // seconds until the free video join returns
    bool isVideoOpen = false;              // computed by the client
    std::string useEditorLevel;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("name", name).Field("fee", fee).Field("price", price).Field("count", count);
        r.Field("cards", cards).Field("is_unlock", is_unlock).Field("unlock_rule", unlock_rule);
        r.Field("unlock_process", unlock_process).Field("ad_cd", ad_cd).Field("isVideoOpen", isVideoOpen);
        r.Field("useEditorLevel", useEditorLevel);
    }
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
