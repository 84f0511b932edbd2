/*
 * Runs the routines that build the ladder and ranking lists and checks which rows exist after a
 * number of frames, in what order, and whether they were reused. The routines are started on
 * owner, a separate object, while the rows go under content. The ladder keeps its cells in the
 * fixture's kept list between builds; the ranking goes by the container's children. Children()
 * gives both the same readable form, skipping rows that are about to be destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankList.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "tests/src/challenge/RankFixture.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;

// User ids repeat from one build to the next while the names carry the tag, so "b0" in a row
// proves that the second build filled it.
std::vector<RankCellData> Records(size_t count, const std::string& tag) {
    std::vector<RankCellData> rows;
    for (size_t i = 0; i < count; ++i) {
        RankCellData row;
        row.user_id = "u" + std::to_string(i);
        row.user_name = tag + std::to_string(i);
        row.rank = std::to_string(i + 1);
        rows.push_back(row);
    }
    return rows;
}

class RankListTest : public rank_test::RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        owner = engine::GameObject::Create("owner")->AddComponent<engine::CanvasGroup>();
        // Both markers are in the container before a row exists, so a build has to move them to
        // their places among the rows.
        promotion = engine::GameObject::Create("promotion", content);
        relegation = engine::GameObject::Create("relegation", content);
    }
    RankList::Ladder Ladder(int rise, int drop) {
        RankList::Ladder list;
        list.container = content;
        list.row = ResourcesManager::LoadTemplateSync(kLadderRow);
        // The description is a temporary in each call, but this pointer leads to the fixture's
        // list, which must outlive the running routine and carries the cells over to the next
        // build.
        list.kept = &kept;
        list.promotionMarker = promotion;
        list.relegationMarker = relegation;
        list.rule.rise = rise;
        list.rule.drop = drop;
        return list;
    }
    RankList::Ranking Ranking() {
        RankList::Ranking list;
        list.container = content;
        for (int i = 0; i < 4; ++i)
            list.rows[static_cast<size_t>(i)] =
                ResourcesManager::LoadTemplateSync("prefab/ui/rank/RankCell_" + std::to_string(i));
        return list;
    }
    // The container's children after the frame's destroys: row names by their shown name, markers by theirs.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* child = content->Child(i);
            if (child->PendingDestroy()) continue;
            const auto* name = child->FindChild("playerName");
            names.push_back(name ? name->GetComponent<engine::Text>()->GetText()
                                 : child->Name() + (child->ActiveSelf() ? "" : "(hidden)"));
        }
        return names;
    }

    engine::CanvasGroup* owner = nullptr;
    engine::GameObject* promotion = nullptr;
    engine::GameObject* relegation = nullptr;
    std::vector<engine::Handle<LadderCell>> kept;
};

TEST_F(RankListTest, LadderBuildPausesAfterEveryFourthRowAndPlacesTheZoneMarkers) {
    owner->StartRoutine(RankList::BuildLadder(Ladder(3, 2), Records(9, "a")));
    // Starting the routine already makes row 0, before a frame has passed. It pauses after rows 0,
    // 4 and 8, hence 1, 5 and 9 cells.
    std::vector<size_t> perFrame{kept.size()};
    for (int i = 0; i < 3; ++i) {
        FrameDriver::Step();
        perFrame.push_back(kept.size());
    }
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 5, 9, 9})) << "rows 0, 1-4 and 5-8 in three frames";
    // Rise 3 puts the promotion line after the third row. Drop 2 of 9 starts relegation at place 9
    // - 2 + 1 = 8, so that line stands before a7.
    EXPECT_EQ(Children(), (std::vector<std::string>{"a0", "a1", "a2", "promotion", "a3", "a4", "a5", "a6",
                                                    "relegation", "a7", "a8"}));

    // Fewer records: the surplus goes, the rest are refreshed in place; drop 10 of 5 hides the relegation
    // line.
    const LadderCell* first = kept[0].Get();
    owner->StartRoutine(RankList::BuildLadder(Ladder(0, 10), Records(5, "b")));
    FrameDriver::Step();
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[0].Get(), first) << "kept rows are reused";
    EXPECT_EQ(Children(), (std::vector<std::string>{"promotion(hidden)", "b0", "b1", "b2", "b3", "b4",
                                                    "relegation(hidden)"}));
}

TEST_F(RankListTest, LadderBuildStopsWhenItsOwnerHides) {
    owner->StartRoutine(RankList::BuildLadder(Ladder(3, 2), Records(9, "a")));
    FrameDriver::Step();
    const size_t made = kept.size();
    // After one frame five rows exist; the three frames that follow would be enough for the other
    // four, so an unchanged count shows that hiding the owner ended the build.
    owner->GetGameObject()->SetActive(false);
    FrameDriver::Step(3);
    EXPECT_EQ(kept.size(), made);
    EXPECT_LT(made, 9u);
}

TEST_F(RankListTest, RankingBuildRemakesRowsFromTheirTemplatesAndRefreshesInPlaceWhenShorter) {
    engine::World::Instance().Destroy(promotion);
    engine::World::Instance().Destroy(relegation);
    FrameDriver::Step();
    owner->StartRoutine(RankList::BuildRanking(Ranking(), Records(6, "a")));
    FrameDriver::Step(3);
    ASSERT_EQ(content->ChildCount(), 6u);
    const std::vector<std::string> templates = {"RankCell_0", "RankCell_1", "RankCell_2",
                                                "RankCell_3", "RankCell_3", "RankCell_3"};
    for (size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(content->Child(i)->Name(), templates[i]) << i;
    engine::GameObject* firstRow = content->Child(0);

    owner->StartRoutine(RankList::BuildRanking(Ranking(), Records(4, "b")));
    FrameDriver::Step();
    EXPECT_EQ(Children(), (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
    EXPECT_EQ(content->Child(0), firstRow) << "refreshed in place";

    owner->StartRoutine(RankList::BuildRanking(Ranking(), Records(4, "c")));
    FrameDriver::Step(2);
    EXPECT_EQ(Children(), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));
    EXPECT_NE(content->Child(0), firstRow) << "as many records: every row made again";

    // Rows a rebuild destroyed earlier in the frame no longer count: 2 rows left, so 3 records make 3 rows.
    owner->StartRoutine(RankList::BuildRanking(Ranking(), Records(2, "d")));
    // No frame passes between these two builds, so the rows the first removed are still children.
    // Counted in, they would make 4 against 3 and lead to a refresh in place of a rebuild.
    owner->StartRoutine(RankList::BuildRanking(Ranking(), Records(3, "e")));
    FrameDriver::Step(2);
    EXPECT_EQ(Children(), (std::vector<std::string>{"e0", "e1", "e2"}));
}

}  // namespace
}  // namespace game
