#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "src/data/cache/PlayerInfoData.h"
#include "src/data/records/OneShotData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/EntryData.h"
#include "src/data/tables/TargetData.h"

namespace game {

// A match shared as a challenge: the sharer, the sharer's shots, the target, each set's distance and wind,
// and the arena. A set was played when its slot 0 holds a shot.
struct DataPvpData {
    PlayerInfoData opp_info;  // the sharer, the opponent of whoever plays the challenge
    ShotTable grades;         // 4 sets of 2 slots; the shoot-off uses slot 0
    TargetData target;
    std::vector<OneRoundState> status;  // sets 1 to 3, then the shoot-off when one was played
    std::shared_ptr<EntryData> enrty;   // none: written as null

    void Map(JsonMapper::Reader& r) {
        r.Record("opp_info", opp_info).RecordTable("grades", grades).Record("target", target);
        r.Records("status", status);
        if (r.Has("enrty")) {
            auto arena = std::make_shared<EntryData>();
            r.Record("enrty", *arena);
            if (r.Ok()) enrty = std::move(arena);
        }
    }
    nlohmann::ordered_json ToJson() const;

    // Why a record from another phone cannot be played, or empty when it can: it needs 4 set lists of 2
    // slots, at least 2 played sets, a "status" entry for each played set (the shoot-off included), and a
    // target named "Target_" and a frame kind this build knows (the name becomes a resource path).
    std::string Refusal() const;
};

// The reply of a challenge fetch: the shared record.
struct ChallengeDataWapper {
    std::string code;
    std::string success;
    DataPvpData data;

    void Map(JsonMapper::Reader& r) { r.Field("code", code).Field("success", success).Record("data", data); }
};

}  // namespace game
