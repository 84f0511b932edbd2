/*
 * Tests a carousel that keeps one cell in the middle at full scale and the others beside it at
 * 0.83, 800 units apart. The fixture instantiates it from a template, and its cells appear on the
 * first frame, so tests step once before they drag, move or hide anything. Moves are animated and
 * need about half a second of running, while hiding and showing cells take effect on a later
 * frame. Listeners fill `created` and `middles`, which show what the carousel reported and how
 * often.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "src/shell/screen/RectLocalPosition.h"
#include "src/shell/widgets/lists/MyScrollView.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

using game::MyScrollView;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

// A carousel of 3 touchable 600-wide cells whose configured middle cell (5) is past the last one.
class ListWidgetsCarouselTest : public list_widgets_test::ListWidgetsTest {
protected:
    // The cell template is registered first because the carousel's builder loads it by name. The
    // listeners are attached inside the builder, ahead of the first frame, so the creation of the
    // cells is recorded.
    void SetUp() override {
        ListWidgetsTest::SetUp();
        RegisterRectTemplate("test/list/cell", {600, 600}, true);
        engine::Resources::RegisterTemplate(
            "test/list/carousel", "carousel", [this](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 600});
                auto* view = root.AddComponent<MyScrollView>();
                view->SetCellTemplate(engine::Resources::Load<engine::Template>("test/list/cell"));
                view->SetMax(3);
                view->SetMidIndex(5);
                view->OnCellCreated().AddListener(
                    [this](int i, engine::RectTransform&) { created.push_back(i); });
                view->OnValueChange().AddListener(
                    [this](int i, engine::RectTransform&) { middles.push_back(i); });
            });
        view = engine::Resources::Load<engine::Template>("test/list/carousel")
                   ->Instantiate(canvas)
                   ->GetComponent<MyScrollView>();
    }

    // Takes one pair of x and scale per cell, in order of cell index, hidden cells included. A
    // shorter list checks just the leading cells.
    void ExpectLayout(const std::vector<std::pair<float, float>>& xAndScale, const char* where) {
        for (int i = 0; i < static_cast<int>(xAndScale.size()); ++i) {
            engine::RectTransform* cell = view->Cell(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_NEAR(game::RectLocalPosition::Get(*cell).x, xAndScale[i].first, 1e-3f)
                << where << " cell " << i;
            EXPECT_NEAR(cell->GetTransform().LocalScale().x, xAndScale[i].second, 1e-4f)
                << where << " cell " << i;
        }
    }

    MyScrollView* view = nullptr;
    std::vector<int> created;
    std::vector<int> middles;
};

TEST_F(ListWidgetsCarouselTest, StartsWithTheLastCellInTheMiddleWhenTheMiddleIsPastIt) {
    // The configured middle 5 is cut to the last index, 2, before any cell exists.
    EXPECT_EQ(view->currentIndex(), 2);
    EXPECT_FALSE(view->GetGameObject()->GetComponent<engine::CanvasGroup>()->BlocksRaycasts())
        << "touches pass through until the cells exist";
    FrameDriver::Step(1);
    ASSERT_TRUE(view->inited());
    EXPECT_TRUE(view->GetGameObject()->GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    EXPECT_EQ(created, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(view->currentListIndex(), 2);
    EXPECT_EQ(view->visibleList(), (std::vector<int>{0, 1, 2}));
    // A visible cell sits 800 units from its neighbour, so with cell 2 in the middle cell 0 lies
    // two places to the left, at -1600.
    ExpectLayout({{-1600, 0.83f}, {-800, 0.83f}, {0, 1}}, "start");
}

TEST_F(ListWidgetsCarouselTest, ADragMovesByOneCellAndStopsAtTheEnds) {
    FrameDriver::Step(1);
    // Dragging right lowers the index, from 2 to 1. Since `middles` was not cleared, its single
    // value also shows that the starting layout reported no change.
    ASSERT_TRUE(UiDriver::Drag(canvas, "carousel", {120, 0}));
    EXPECT_EQ(view->currentIndex(), 1) << "a drag to the right brings the left neighbour to the middle";
    EXPECT_EQ(middles, std::vector<int>{1}) << "one step per finished move";
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(view->moved());
    ExpectLayout({{-800, 0.83f}, {0, 1}, {800, 0.83f}}, "after one move");

    view->Move(1);
    FrameDriver::RunFor(0.5f);
    // Cell 0 is already in the middle, so this call must start no movement and leave the moved
    // flag off.
    view->Move(1);
    EXPECT_FALSE(view->moved()) << "no cell left of the first";
    EXPECT_EQ(view->currentIndex(), 0);
    ExpectLayout({{0, 1}, {800, 0.83f}, {1600, 0.83f}}, "at the left end");

    ASSERT_TRUE(UiDriver::Drag(canvas, "carousel", {-120, 0}));
    EXPECT_EQ(view->currentIndex(), 1);
}

TEST_F(ListWidgetsCarouselTest, HidingACellReLaysFromTheFirstVisible) {
    FrameDriver::Step(1);
    middles.clear();
    // The repeated call and the unknown index must do no harm: the first changes nothing further,
    // and the second is logged.
    view->HideCell(0);
    view->HideCell(0);
    view->HideCell(7);
    EXPECT_TRUE(log.Contains("no cell 7"));
    FrameDriver::Step(1);
    EXPECT_EQ(view->visibleList(), (std::vector<int>{1, 2}));
    EXPECT_EQ(view->currentIndex(), 1);
    // The current index names a cell, while the list index is its place among the visible cells.
    // Cell 1 is therefore at place 0 once cell 0 is hidden.
    EXPECT_EQ(view->currentListIndex(), 0);
    EXPECT_EQ(view->minIndex(), 1);
    EXPECT_EQ(view->maxIndex(), 2);
    EXPECT_EQ(middles, std::vector<int>{1}) << "one re-layout for both calls";
    // The hidden cell keeps its old place at -1600; the visible ones are laid out anew, starting
    // with cell 1 in the middle.
    ExpectLayout({{-1600, 0.83f}, {0, 1}, {800, 0.83f}}, "cell 0 hidden");

    view->ShowCell(0);
    FrameDriver::Step(1);
    // Showing the cell again also starts from the first visible one, so the middle goes back from
    // cell 1 to cell 0.
    EXPECT_EQ(view->currentIndex(), 0);
    ExpectLayout({{0, 1}, {800, 0.83f}, {1600, 0.83f}}, "shown again");
}

TEST_F(ListWidgetsCarouselTest, HidingTheMiddleCellMidMoveDoesNotLockTheCarousel) {
    FrameDriver::Step(1);
    // Starts a move from cell 2 to cell 1. Hiding cell 1 before it ends means that the move cannot
    // finish in the usual way, and a moved flag left on would block later moves.
    view->Move(1);
    view->HideCell(1);  // the new middle cell: its animations die with it
    FrameDriver::Step(2);
    EXPECT_FALSE(view->moved());
    EXPECT_EQ(view->visibleList(), (std::vector<int>{0, 2}));
    // Runs for as long as a full move takes, so an animation left over from the dropped move would
    // show up as a shifted cell.
    FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(game::RectLocalPosition::Get(*view->Cell(0)).x, 0, 1e-3f) << "the cut-short move is dropped";
    // Spacing follows the place in the visible list, so cell 2 now stands next to cell 0 at 800
    // and not at 1600.
    EXPECT_NEAR(game::RectLocalPosition::Get(*view->Cell(2)).x, 800, 1e-3f);
    EXPECT_NEAR(view->Cell(0)->GetTransform().LocalScale().x, 1, 1e-4f);
}

}  // namespace
