/*
 * Picks the list to show for last week and builds its rows in a routine started on the first
 * frame.
 */
#include "src/challenge/rank/LadderLastPage.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "src/challenge/rank/RankList.h"
#include "src/data/cache/DataCache.h"
#include "src/rewards/LadderRules.h"

namespace game {

RankLevelData LadderLastPage::CheckOutList() {
    DataCache& cache = DataCache::Instance();
    std::optional<RankLevelData>& checkOut = cache.rankCheckOutData;
    if (!checkOut) checkOut = RankLevelData{};
    // Only the rows are borrowed; `ladder_info` stays that of the check-out list, so its status
    // and level are not this week's.
    if (checkOut->rank.empty() && cache.rankLevelData) checkOut->rank = cache.rankLevelData->rank;
    return *checkOut;
}

void LadderLastPage::Awake() {
    rows_.Bind(*GetGameObject());
}

void LadderLastPage::Start() {
    rankData = CheckOutList();
    started = true;
    const int level = rankData->ladder_info.ladder_level;
    // When no rule fits the level, a default LadderRule is used and the rows are still built.
    const std::optional<LadderRule> rule = LadderRuleOf(level == -1 ? DataCache::Instance().ladder_level : level);
    StartRoutine(RankList::BuildLadder(rows_.List(rule.value_or(LadderRule{})), rankData->rank));
}

}  // namespace game
