#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/GameCall.h"

namespace server {

// What the server reports of a player's state in more than one reply (the login reply and the fetch of
// each feature): the answers are computed here once from the store, the rules and the call's clock.
namespace state {

// Timer names in the store.
inline constexpr const char* kDaily = "daily";            // count: days claimed; day: the last claim
inline constexpr const char* kFreeCoin = "freeCoin";      // readyAt: when the free coins may be taken
inline constexpr const char* kFreeBox = "freeBox";        // readyAt: when the free box is ready
inline constexpr const char* kWheelFree = "wheelFree";    // day: the day the free spin was used
inline constexpr const char* kWheelVideo = "wheelVideo";  // readyAt: when a video spin is offered again
inline constexpr const char* kShares = "shares";          // count of share rewards on `day`
inline constexpr const char* kWeeklyWins = "weeklyWins";  // coins won in matches in the week `day`
// The asymmetric match made and not settled yet: day: its arena (0: none); count: the opponent's stake;
// readyAt: when it was made.
inline constexpr const char* kAsymmetricMatch = "asymmetricMatch";

bool DailyClaimable(GameCall& call);
int64_t FreeCoinSeconds(GameCall& call);  // 0: the free coins can be taken now
bool FreeSpin(GameCall& call);
int64_t WheelVideoSeconds(GameCall& call);
int64_t UnreadMail(GameCall& call);
int TotalStars(GameCall& call);
// The game's level-progress text: newest level, "!", then "level,stars" joined by ";".
std::string LevelText(GameCall& call);
// The progress text read back; false (nothing changed) when it does not follow that form.
bool ParseLevelText(const std::string& text, int maxLevel, int maxStars, int& newest,
                    std::vector<LevelStars>& levels);
// Coins won in matches this week (weeks start on Monday, UTC).
int64_t WeeklyWinnings(GameCall& call, int64_t player);
void AddWeeklyWinnings(GameCall& call, int64_t coins);
int64_t SecondsToWeekEnd(int64_t unixSeconds);
// "YYYY-Www", the ISO week of the call's clock: the ladder's week.
std::string IsoWeek(int64_t unixSeconds);

}  // namespace state

}  // namespace server
