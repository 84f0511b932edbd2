#pragma once

#include <memory>
#include <optional>

#include "src/data/records/PvpRewardCondom.h"
#include "src/data/tables/EntryData.h"

namespace game {

// The facts of the current match that the layers below the modes read (the request road's arena and seat,
// the reward windows' sets and box): the modes' match state names each of them (OneVsOneGameConfig,
// RealPVPGameData, HuntingGameConfig), so both read and write the same value. Main thread.
struct CurrentMatch {
    static inline std::shared_ptr<EntryData> duelEntry;     // the online or recorded match's arena
    static inline std::shared_ptr<EntryData> huntingEntry;  // the hunting match's arena
    static inline int myIndex = 1;                          // this phone's seat in a two-player match
    static inline int setsWon1 = 0;                         // the local player's won sets
    static inline int setsWon2 = 0;                         // the opponent's
    static inline std::optional<PvpRewardData> duelReward;     // the finished online match's reward
    static inline std::optional<PvpRewardData> huntingReward;  // the "hunting/settle" reply's data
};

}  // namespace game
