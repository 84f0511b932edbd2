/*
 * Turns a stored duration and the moment it was stamped into seconds left, then into a price and a
 * display text. Stamp must run whenever a new duration is stored, because Left subtracts the time
 * since that moment.
 */
#include "src/rewards/boxes/BoxCountdown.h"

#include <cmath>

#include "engine/core/Time.h"
#include "src/shell/util/GameUtil.h"

namespace game::BoxCountdown {

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

void Stamp(PvpBoxData& box) { box.moment = Now(); }
void Stamp(FreeBoxData& box) { box.moment = Now(); }

// With coolDown 3600 stamped at second 100, second 160 gives 3600 - 60 = 3540.
float Left(const PvpBoxData& box) { return static_cast<float>(box.coolDown) - (Now() - box.moment); }
float Left(const FreeBoxData& box) { return static_cast<float>(box.reset_time) - (Now() - box.moment); }

float SlotLeft(const PvpBoxData& box) { return box.Unlocking() ? Left(box) : static_cast<float>(box.coolDown); }

int Price(float secondsLeft) {
    // Written as a negated test so that NaN also costs 0. Otherwise 600 seconds cost 1 and 601
    // cost 2.
    if (!(secondsLeft > 0)) return 0;
    return static_cast<int>(std::ceil(static_cast<double>(secondsLeft) / kSecondsPerCash));
}

std::string TimeText(float secondsLeft) {
    const double whole = secondsLeft > 0 ? std::ceil(static_cast<double>(secondsLeft)) : 0;
    return GameUtil::ConvertToTimeStr(static_cast<int64_t>(whole));
}

}  // namespace game::BoxCountdown
