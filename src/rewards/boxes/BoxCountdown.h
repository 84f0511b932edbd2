#pragma once

#include <string>

#include "src/data/cache/FreeBoxData.h"
#include "src/data/cache/PvpBoxData.h"

namespace game {

// The countdowns of the box page. Each record counts from its own `moment`, the real-time second at which the
// reply carrying its time arrived (the box list for all records, an opening for the free or master box, an
// unlock or a video cut for that slot), so one reply never moves another record's countdown. Main thread.
namespace BoxCountdown {
inline constexpr int kSecondsPerCash = 600;  // open at once: 1 cash for every started 10 minutes

float Now();  // real seconds since start, the clock of every `moment`
void Stamp(PvpBoxData& box);
void Stamp(FreeBoxData& box);
// Seconds left now; negative once run out.
float Left(const PvpBoxData& box);
float Left(const FreeBoxData& box);
// A slot box's seconds left: its whole coolDown until its unlock starts.
float SlotLeft(const PvpBoxData& box);
// The open-at-once price of `secondsLeft`: its ceiling in started 10 minutes, 0 when nothing is left.
int Price(float secondsLeft);
// "hh:mm:ss" of the ceiling of `secondsLeft` (0 when run out); hours above 99 take more digits.
std::string TimeText(float secondsLeft);
}  // namespace BoxCountdown

}  // namespace game
