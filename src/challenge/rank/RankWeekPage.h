#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/RankData.h"

namespace game {

class RankNationalPage;

// One list of a national or global page (RankNationalPage, on the parent object): this week's (RankWeekPage)
// or last week's (RankLastWeekPage). Once given a ranking it stays dirty, so every showing writes the own line
// and rebuilds; hiding it stops the build. Template parts: "viewport/root" (the scrolling content), "myRank",
// "myWinCoin", "myName" (texts). Main thread.
class RankWeekList : public engine::Component {
public:
    // Takes the ranking and marks the list dirty; a list that is shown rebuilds at its next showing.
    void SetDirty(const RankData& data);
    bool Dirty() const { return dirty; }

    void Awake() override;
    void OnEnable() override;

protected:
    // The list's own part of the ranking.
    struct Week {
        int64_t gold = 0;
        const std::string* rank = nullptr;
        const std::vector<RankCellData>* rows = nullptr;
    };
    virtual Week Of(const RankData& data) const = 0;
    // Own name and rebuild, when given a ranking.
    void Rebuild();
    RankNationalPage* Parent() const { return parentPage.Get(); }

    bool dirty = false;
    bool started = false;

private:
    engine::Handle<RankNationalPage> parentPage;
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::Text> myRank;
    engine::Handle<engine::Text> myWinCoin;
    engine::Handle<engine::Text> myName;
    std::array<std::shared_ptr<engine::Template>, 4> rows_;
    std::optional<RankData> rankData;
};

// This week's list: `gold`, `current_rank`, `week`; buttons "btnRule" and "btnLast" open the parent's views.
class RankWeekPage : public RankWeekList {
public:
    void OnClickRule();
    void OnClickLast();

    void Awake() override;
    void Start() override;

protected:
    Week Of(const RankData& data) const override { return {data.gold, &data.current_rank, &data.week}; }
};

// Last week's final list: `last_gold`, `last_rank`, `last_week`; its first frame builds only when dirty. The
// button "btnBack" returns to this week.
class RankLastWeekPage : public RankWeekList {
public:
    void OnClickBack();

    void Awake() override;
    void Start() override;

protected:
    Week Of(const RankData& data) const override {
        return {data.last_gold, &data.last_rank, &data.last_week};
    }
};

}  // namespace game
