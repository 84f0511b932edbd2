#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/challenge/rank/RankList.h"
#include "src/data/cache/RankLevelData.h"

namespace game {

// Last week's ladder group in the check-out window's list view, built once, on the first frame it is shown,
// from the cached check-out list (this week's when that one is empty), with the zones of the list's level
// (the player's own level for a list at level -1). Hiding the view stops the build.
// Template parts: "viewport/root" (the scrolling content). Main thread.
class LadderLastPage : public engine::Component {
public:
    // The cached check-out list, with this week's rows in place of an empty or missing one (the cache is
    // changed too, so that the whole window shows the same list).
    static RankLevelData CheckOutList();

    bool Started() const { return started; }

    void Awake() override;
    void Start() override;

private:
    RankList::LadderRows rows_;
    std::optional<RankLevelData> rankData;
    bool started = false;
};

}  // namespace game
