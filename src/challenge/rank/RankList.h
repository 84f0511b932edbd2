#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/challenge/rank/RankCell.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/cache/RankCellData.h"

namespace game {

// The routines that fill a list's scrolling content with rows, one per record, over several frames: the
// build pauses one frame after making each row whose index is a multiple of 4. The owner runs the routine on
// one of its own components, so hiding the owner stops it. Main thread.
class RankList {
public:
    static constexpr size_t kRowsPerFrame = 4;
    static constexpr const char* kLadderRow = "prefab/ui/rank/LadderCell";
    static constexpr const char* kRankingRow = "prefab/ui/rank/RankCell_";  // + 0 .. 3
    static constexpr const char* kPromotionLine = "prefab/ui/rank/PromotionLine";
    static constexpr const char* kRelegationLine = "prefab/ui/rank/RelegationLine";

    // A ladder list: the owner keeps the rows it made, in order, in `kept` (which must outlive the routine).
    // With fewer records than rows the surplus rows are destroyed and the rest refreshed in place; otherwise
    // rows are refreshed or made from `row`. Then the promotion marker goes directly below row `rule.rise`
    // and the relegation marker directly above the first relegated row (each hidden when its zone is none).
    struct Ladder {
        engine::Handle<engine::GameObject> container;
        std::shared_ptr<engine::Template> row;
        std::vector<engine::Handle<LadderCell>>* kept = nullptr;
        engine::Handle<engine::GameObject> promotionMarker;
        engine::Handle<engine::GameObject> relegationMarker;
        LadderRule rule;
    };
    static engine::Routine BuildLadder(Ladder list, std::vector<RankCellData> records);

    // What the owner of a ladder list keeps: the content "viewport/root" under it, the row template, the rows
    // it made and the two marker lines, made hidden under the content when bound.
    struct LadderRows {
        engine::Handle<engine::GameObject> content;
        std::shared_ptr<engine::Template> row;
        std::vector<engine::Handle<LadderCell>> kept;
        engine::Handle<engine::GameObject> up;
        engine::Handle<engine::GameObject> down;

        void Bind(engine::GameObject& owner);
        // The list to build under `rule`; refers to `kept`, so the owner outlives the build.
        Ladder List(const LadderRule& rule);
    };

    // A national or global list, whose rows are the container's children. With fewer records than children
    // the surplus is destroyed and the rest refreshed in place; otherwise every child is destroyed and the
    // rows made again, places 1 to 3 from templates 0 to 2 and every later place from the fourth.
    struct Ranking {
        engine::Handle<engine::GameObject> container;
        std::array<std::shared_ptr<engine::Template>, 4> rows;
    };
    static engine::Routine BuildRanking(Ranking list, std::vector<RankCellData> records);

    // A marker line made from the template at `path` under a ladder list's content, hidden until the first
    // build places it; null (logged) without content or template.
    static engine::GameObject* MakeMarker(engine::GameObject* content, const char* path);
    // The rankings panel's countdown line "resetTimeObj", which its pages show and hide: the nearest ancestor's
    // child of that name; null (logged) when there is none.
    static engine::GameObject* CountdownLine(engine::GameObject& page);
    // The coins of a list's own line: the translated "WIN" + "  {0:N0}" (grouped, no decimals).
    static std::string WinLine(int64_t coins);

private:
    static void PlaceMarkers(const Ladder& list, size_t records);
};

}  // namespace game
