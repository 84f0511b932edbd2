#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/challenge/LadderRule.h"
#include "src/data/IpData.h"
#include "src/rewards/RandomGiftData.h"

namespace game {

// What the game server and its neighbours have sent during this run, in memory only. For now the address
// lookup; the server records join it with the data-cache work. One instance; main thread.
class DataCache {
public:
    static DataCache& Instance();

    std::optional<IpData> IPData;  // the last successful address lookup; kept for the whole run
    std::optional<RandomGiftData> randomData;  // cleared at logout, relogin and disconnect

    // From the login reply.
    bool bonus = false;  // free coins can be claimed now
    int unreadEmails = 0;
    bool popup = false;
    bool popup_theme = false;
    bool popup_normal = false;
    bool doubleTip = false;
    int special_time = -1;
    int spinResetTime = 0;  // seconds
    int LadderReceiveStatus = 0;
    std::optional<std::string> current_week;

    // The weekly ladder: level -1 while it is locked for this player; rules indexed by ladder level.
    std::vector<int> unlockFrames;
    std::vector<int> unlockHeads;
    int ladder_level = -1;
    std::optional<LadderRule> currentRule;
    std::optional<std::vector<LadderRule>> rules;

    // Stores the level and rules and recomputes the heads and frames they unlock (heads 0 to 15 and frame 0
    // always). A level past the rules is logged and unlocks only the fixed ones.
    void CalLadderRule(int current, const std::vector<LadderRule>& rule);
};

}  // namespace game
