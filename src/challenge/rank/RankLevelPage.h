#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/challenge/rank/RankList.h"
#include "src/data/cache/RankLevelData.h"

namespace game {

class RankPage;

// This week's ladder group inside the ladder tab (RankPage, on the parent object): the rows, the promotion and
// relegation lines, and the player's own line with its arrows and place colour, all under the rule of the
// player's current level. Once given a list it stays dirty, so every showing fills and rebuilds it; hiding it
// stops the build. Both own-line arrows bob for as long as the page lives.
// Template parts: "viewport/root" (the scrolling content), "myRank", "myWinCoin", "myName" (texts),
// "myRankUpArrow", "myRankDownArrow", a button "btnRule". Main thread.
class RankLevelPage : public engine::Component {
public:
    static constexpr float kArrowBob = 20;

    // Takes the list and marks the page dirty.
    void SetDirty(const RankLevelData& data);
    bool IsDataNull() const { return !rankData; }
    bool Dirty() const { return dirty; }
    void OnClickRule();

    engine::Color upColor{0.18f, 0.55f, 0.34f, 1};
    engine::Color downColor{0.8f, 0.2f, 0.15f, 1};
    engine::Color normalColor{0.35f, 0.23f, 0.12f, 1};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Showing();
    void FillOwnLine();
    engine::Routine Rebuild(RankLevelData data);
    void MarkOwnLine(const RankLevelData& data);

    engine::Handle<RankPage> parentPage;
    engine::Handle<engine::Text> myRank;
    engine::Handle<engine::Text> myWinCoin;
    engine::Handle<engine::Text> myName;
    engine::Handle<engine::RectTransform> myRankUpArrow;
    engine::Handle<engine::RectTransform> myRankDownArrow;
    RankList::LadderRows rows_;
    std::optional<RankLevelData> rankData;
    bool dirty = false;
    bool started = false;
    engine::SequenceHandle upBob_;
    engine::SequenceHandle downBob_;
};

}  // namespace game
