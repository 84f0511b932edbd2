/*
 * Holds one-time flags and running counts for one player, and Map binds each of them to a JSON key
 * spelled like the member.
 */
#pragma once

#include <cstdint>

#include "src/data/store/JsonMapper.h"

namespace game {

// Analytics milestones already reported on this device for the player.
struct FirebaseRecord {
    bool isPay = false;
    bool firstShowRewardVideo = false;
    bool firstShowInterVideo = false;
    bool firstLoginThreeDay = false;
    // 64 bits wide because Unix seconds pass the signed 32-bit limit, 2147483647, in January 2038.
    int64_t threeDayLoginTime = 0;  // Unix seconds
    int threeDayNum = 0;
    int VideoShowNum = 0;
    int Act_Battle = 0;
    // Each career threshold has its own flag, so a further one needs both a member here and a line
    // in Map.
    bool firstPassLevel10 = false;
    bool firstPassLevel20 = false;
    bool firstPassLevel30 = false;
    bool firstPassLevel50 = false;
    bool firstPassLevel80 = false;
    bool firstPassLevel110 = false;
    bool firstShare = false;

    // The quoted keys are the stored layout; a renamed key no longer matches text saved under the
    // old one.
    void Map(JsonMapper::Reader& r) {
        r.Field("isPay", isPay).Field("firstShowRewardVideo", firstShowRewardVideo);
        r.Field("firstShowInterVideo", firstShowInterVideo).Field("firstLoginThreeDay", firstLoginThreeDay);
        r.Field("threeDayLoginTime", threeDayLoginTime).Field("threeDayNum", threeDayNum);
        r.Field("VideoShowNum", VideoShowNum).Field("Act_Battle", Act_Battle);
        r.Field("firstPassLevel10", firstPassLevel10).Field("firstPassLevel20", firstPassLevel20);
        r.Field("firstPassLevel30", firstPassLevel30).Field("firstPassLevel50", firstPassLevel50);
        r.Field("firstPassLevel80", firstPassLevel80).Field("firstPassLevel110", firstPassLevel110);
        r.Field("firstShare", firstShare);
    }
};

}  // namespace game
