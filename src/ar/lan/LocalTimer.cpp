#include "src/ar/lan/LocalTimer.h"

#include "engine/core/WallClock.h"

namespace game {

int64_t LocalTimer::GetTimeStamp() { return engine::WallClock::NowUnixMs(); }

}  // namespace game
