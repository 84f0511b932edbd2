#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// The player's daily counters of the interstitial policy, kept in "/op_" + user id + ".txt".
struct LocalOperationData {
    static constexpr int kArenaCount = 9;
    static constexpr int kPageSwitchCount = 6;

    std::string date;                   // the counters' day, as decimal local Unix seconds
    std::vector<int> joinPvpRecord;     // online matches finished today; arena n at index n - 1
    int singleRecord = 0;               // career levels started today
    std::vector<int> pageSwitchRecord;  // page switches by id since the last interstitial or video
    int interstitialCount = 0;          // interstitials shown today
    int rewardCount = 0;                // rewarded videos displayed today

    void Map(JsonMapper::Reader& r) {
        r.Field("date", date).Field("joinPvpRecord", joinPvpRecord).Field("singleRecord", singleRecord);
        r.Field("pageSwitchRecord", pageSwitchRecord).Field("interstitialCount", interstitialCount);
        r.Field("rewardCount", rewardCount);
    }
};

}  // namespace game
