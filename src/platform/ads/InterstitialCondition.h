#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// One server rule of the interstitial policy, for one country and one situation. `limitation` lists arena
// numbers (1-based, "join_arena") or page-switch ids ("page_switch") separated by ",", or holds a career
// level number or nothing ("single_game"). A rule shows on every `rate`-th counted event once the count
// reaches `first_condition`, until today's rewarded videos or interstitials reach their stop counts.
struct InterstitialCondition {
    int id = 0;  // not used by the client
    std::string country;
    std::string situation;
    std::string limitation;
    int rate = 0;
    int first_condition = 0;
    int stop_condition_video = 0;
    int stop_condition_interstitial = 0;
    bool open = false;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("country", country).Field("situation", situation);
        r.Field("limitation", limitation).Field("rate", rate).Field("first_condition", first_condition);
        r.Field("stop_condition_video", stop_condition_video);
        r.Field("stop_condition_interstitial", stop_condition_interstitial).Field("open", open);
    }
};

}  // namespace game
