#pragma once

#include <cstdint>
#include <vector>

#include "src/data/player/ServerBalances.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One bracket of the free-coin multiplier over the coin balance: above range[0] and, when there is a second
// bound, at most range[1] (further bounds are ignored).
struct VideoCoinConfig {
    std::vector<int64_t> range;
    int multiple = 0;

    bool Matches(int64_t coins) const {
        if (range.empty() || coins <= range[0]) return false;
        return range.size() < 2 || coins <= range[1];
    }
    void Map(JsonMapper::Reader& r) { r.Field("range", range).Field("multiple", multiple); }
};

// Free-coin and video-reward state; `receive`: free coins can be claimed now (the clock also sets it when
// the bonus countdown ends). Also the answer of every free-coin claim, which adds the balances.
struct BonusData {
    bool receive = false;
    int reset_time = 0;  // seconds from the server's stamp until the coins can be claimed
    int free_coin = 0;
    int video_cash = 0;
    ServerBalances balances;
    int video_box_target = 0;
    int video_box_coin = 0;
    int video_box_cash = 0;
    int video_box_item_id = 0;
    int video_box_quality = 0;  // 1-based picture of the video box
    bool video_box_receive = false;  // still to be taken today
    std::vector<VideoCoinConfig> free_coin_config;

    void Map(JsonMapper::Reader& r) {
        r.Field("receive", receive);
        r.Field("reset_time", reset_time);
        r.Field("free_coin", free_coin).Field("video_cash", video_cash);
        balances.Map(r);
        r.Field("video_box_target", video_box_target).Field("video_box_coin", video_box_coin);
        r.Field("video_box_cash", video_box_cash).Field("video_box_item_id", video_box_item_id);
        r.Field("video_box_quality", video_box_quality).Field("video_box_receive", video_box_receive);
        r.Records("free_coin_config", free_coin_config);
    }
};

using BonusCondom = SyncReply<BonusData>;

}  // namespace game
