#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/data/cache/PlayerInfoData.h"
#include "src/data/records/OneShotData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One past challenge, seen from the player: the opponent, both shot tables (sets 0-2, then the shoot-off;
// a null cell is no shot), the final set points "a:b", the outcome (1 win, 0 loss, anything else a draw) and
// the date as the server wrote it.
struct ChallengeRecord {
    PlayerInfoData opp_info;
    ShotTable opp_grades;
    ShotTable self_grades;
    std::string score;
    int result = 0;
    std::string created_at;

    void Map(JsonMapper::Reader& r) {
        r.Record("opp_info", opp_info).RecordTable("opp_grades", opp_grades);
        r.RecordTable("self_grades", self_grades).Field("score", score).Field("result", result);
        r.Field("created_at", created_at);
    }
};

// The history with its count and rates, as texts the server formatted.
struct ChallengeRecordList {
    std::vector<ChallengeRecord> info;
    std::string total;
    std::string win;
    std::string lose;
    std::string drawn;

    void Map(JsonMapper::Reader& r) {
        r.Records("info", info).Field("total", total).Field("win", win).Field("lose", lose);
        r.Field("drawn", drawn);
    }
};

// The challenge-history reply, kept whole; `data` absent or null: no history was sent.
struct ChallengeRecordWrapper {
    std::string code;
    std::string success;
    std::optional<ChallengeRecordList> data;

    void Map(JsonMapper::Reader& r) {
        r.Field("code", code).Field("success", success);
        if (!r.Has("data")) return;
        ChallengeRecordList list;
        r.Record("data", list);
        if (r.Ok()) data = std::move(list);
    }
};

}  // namespace game
