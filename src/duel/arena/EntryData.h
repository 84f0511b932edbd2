#pragma once

#include <string>
#include <vector>

#include "src/data/JsonMapper.h"
#include "src/rewards/RewardData.h"

namespace game {

// One arena of the arena list (online and hunting), also built from a Wi-Fi arena row.
struct EntryData {
    static constexpr int kNoVideoOffer = -100;  // `ad_cd` value

    int id = 0;
    std::string name;
    int fee = 0;
    int price = 0;
    int count = 0;
    std::vector<RewardData> cards;
    bool is_unlock = false;
    std::vector<std::string> unlock_rule;
    std::vector<int> unlock_process;
    int ad_cd = 0;
    bool isVideoOpen = false;  // computed by the client
    std::string useEditorLevel;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("name", name).Field("fee", fee).Field("price", price).Field("count", count);
        r.Records("cards", cards).Field("is_unlock", is_unlock).Field("unlock_rule", unlock_rule);
        r.Field("unlock_process", unlock_process).Field("ad_cd", ad_cd).Field("isVideoOpen", isVideoOpen);
        r.Field("useEditorLevel", useEditorLevel);
    }
};

}  // namespace game
