/*
 * Holds the single DataCache and works out which heads and frames a ladder level unlocks. A reset
 * assigns a default value over the same heap object, so references taken from Instance stay valid
 * across it.
 */
#include "src/data/DataCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/shell/GameSingletons.h"

namespace game {

DataCache& DataCache::Instance() {
    static DataCache* instance = [] {
        auto* cache = new DataCache();
        GameSingletons::OnReset([cache] { *cache = DataCache(); });
        return cache;
    }();
    return *instance;
}

void DataCache::CalLadderRule(int current, const std::vector<LadderRule>& rule) {
    ladder_level = current;
    rules = rule;
    unlockFrames = {0};
    unlockHeads.clear();
    for (int head = 0; head < 16; ++head) unlockHeads.push_back(head);
    if (ladder_level == -1) {
        currentRule.reset();
        return;
    }
    if (ladder_level < 0 || static_cast<size_t>(ladder_level) >= rules->size()) {
        engine::Log::Error("DataCache: ladder level " + std::to_string(ladder_level) + " has no rule among " +
                           std::to_string(rules->size()) + "; no ladder heads or frames unlocked");
        return;
    }
    currentRule = (*rules)[ladder_level];
    auto addOnce = [](std::vector<int>& list, int id) {
        if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    };
    // The player's own level counts too: level 2 adds the ids of rules 0, 1 and 2. addOnce skips
    // an id already held, so a rule with head 5 leaves the fixed heads as they are.
    for (int i = 0; i <= ladder_level; ++i) {
        addOnce(unlockHeads, (*rules)[i].head_id);
        addOnce(unlockFrames, (*rules)[i].frame_id);
    }
}

}  // namespace game
