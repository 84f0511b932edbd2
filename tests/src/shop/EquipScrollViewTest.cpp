/*
 * Checks the equipment carousel: its layout, its fade, and moves by arrow button, direct call and
 * drag. The fixture builds the object tree the view expects, and the view sets itself up in the
 * first frame, so tests run a frame before they move anything. A move changes the current index at
 * once, while page positions and the indicator follow when the tween is over; Settle waits for
 * that. No second move starts while one is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "src/shell/widgets/lists/ShopToggleGroup.h"
#include "src/shop/equipment/EquipScrollView.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/FrameDriver.h"

namespace {

using game::EquipScrollView;
using testing_support::FrameDriver;

// A carousel of three pages with three indicator toggles and its two arrow buttons.
class EquipScrollViewTest : public list_widgets_test::ListWidgetsTest {
protected:
    void SetUp() override {
        ListWidgetsTest::SetUp();
        engine::GameObject* object = MakeRect("carousel", canvas, {1080, 1000})->GetGameObject();
        engine::GameObject* root = MakeRect("root", object, {1080, 1000})->GetGameObject();
        // The order of creation is the order of the pages, since Page and Scale find them by child
        // index.
        for (int i = 0; i < 3; ++i) MakeRect("page" + std::to_string(i), root, {600, 600});
        engine::GameObject* indicators = MakeRect("toggleGroup", object, {300, 40})->GetGameObject();
        group = indicators->AddComponent<game::ShopToggleGroup>();
        for (int i = 0; i < 3; ++i)
            group->toggles.emplace_back(MakeRect("dot" + std::to_string(i), indicators, {20, 20})
                                            ->GetGameObject()
                                            ->AddComponent<engine::Toggle>());
        // Starts hidden, so the first test can tell that the view itself turns the indicators on.
        indicators->SetActive(false);
        for (const char* button : {"LeftBtn", "RightBtn"})
            MakeRect(button, object, {100, 100})->GetGameObject()->AddComponent<engine::Button>();
        // The view comes last, once the children it works with exist under the names given above.
        view = object->AddComponent<EquipScrollView>();
        pages = root;
        buttons = object;
    }

    engine::RectTransform* Page(int i) { return engine::RectTransform::Of(pages->Child(i)); }
    float Scale(int i) { return pages->Child(i)->GetTransform().LocalScale().x; }
    // Gives the first dot that is on, or -1 if none is.
    int ToggleOn() {
        for (size_t i = 0; i < group->toggles.size(); ++i)
            if (group->toggles[i].Get()->IsOn()) return static_cast<int>(i);
        return -1;
    }
    bool Button(const char* name) { return buttons->FindChild(name)->ActiveSelf(); }
    void ExpectPages(int focus) {
        for (int i = 0; i < 3; ++i) {
            // Neighbours stand 800 units apart around the focused page: with focus 1 the three are
            // at -800, 0 and 800.
            EXPECT_FLOAT_EQ(Page(i)->AnchoredPosition().x, (i - focus) * 800.0f) << i;
            EXPECT_FLOAT_EQ(Page(i)->AnchoredPosition().y, -263.0f) << i;
            EXPECT_FLOAT_EQ(Scale(i), i == focus ? 1.0f : 0.85f) << i;
        }
    }
    static engine::PointerEventData At(float x) {
        // The height is fixed, because the drags tested here run sideways.
        engine::PointerEventData e;
        e.position = {x, 500};
        return e;
    }
    // The extra 0.05 s carries the clock past the end of the tween, so exact positions can be
    // compared.
    void Settle() { FrameDriver::RunFor(EquipScrollView::kMoveSeconds + 0.05f); }

    EquipScrollView* view = nullptr;
    game::ShopToggleGroup* group = nullptr;
    engine::GameObject* pages = nullptr;
    engine::GameObject* buttons = nullptr;
};

TEST_F(EquipScrollViewTest, StartsOnTheFirstPageAndFadesIn) {
    engine::CanvasGroup* fade = view->GetGameObject()->GetComponent<engine::CanvasGroup>();
    // Already transparent before any frame has run, so the unplaced pages are never seen.
    EXPECT_FLOAT_EQ(fade->Alpha(), 0);
    FrameDriver::Step(1);
    ASSERT_TRUE(view->Inited());
    ExpectPages(0);
    EXPECT_TRUE(group->GetGameObject()->ActiveSelf());
    EXPECT_EQ(ToggleOn(), 0);
    EXPECT_FALSE(Button("LeftBtn"));
    EXPECT_TRUE(Button("RightBtn"));
    FrameDriver::RunFor(0.25f);
    // Half of the fade time gives about half the opacity. The tolerance covers the frame that has
    // already run.
    EXPECT_NEAR(fade->Alpha(), 0.5f, 0.05f) << "linear over 0.5 s";
    FrameDriver::RunFor(0.3f);
    EXPECT_FLOAT_EQ(fade->Alpha(), 1);
}

TEST_F(EquipScrollViewTest, MovesOnePageAtATimeAndStopsAtTheEnds) {
    FrameDriver::Step(1);
    // The sign follows the pages, not the index: 1 slides them to the right and goes back, -1 goes
    // forward. At an end the call must leave the index alone and start no tween, or Moved would
    // stay true.
    view->Move(1);  // before the first page
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_FALSE(view->Moved());
    EXPECT_FALSE(Button("LeftBtn"));

    view->OnClickRight();
    EXPECT_TRUE(view->Moved());
    // The index has changed by now, but the dot still shows the old page.
    EXPECT_EQ(ToggleOn(), 0) << "the indicator waits for the focused page's tween";
    Settle();
    ExpectPages(1);
    EXPECT_EQ(ToggleOn(), 1);
    EXPECT_FALSE(view->Moved());
    EXPECT_TRUE(Button("LeftBtn"));
    EXPECT_TRUE(Button("RightBtn"));

    view->OnClickRight();
    Settle();
    ExpectPages(2);
    EXPECT_FALSE(Button("RightBtn")) << "hidden on the last page";
    // Refused like the move before the first page, and the arrows keep the state of the last page.
    view->Move(-1);  // beyond the last page
    EXPECT_EQ(view->CurrentIndex(), 2);
    EXPECT_FALSE(view->Moved());
    EXPECT_TRUE(Button("LeftBtn"));
    EXPECT_FALSE(Button("RightBtn"));

    view->OnClickLeft();
    Settle();
    ExpectPages(1);
}

TEST_F(EquipScrollViewTest, DragsMoveOnePagePerStepAndAgainAfterTheMove) {
    FrameDriver::Step(1);
    view->OnBeginDrag(At(100));
    view->OnDrag(At(96));
    EXPECT_EQ(view->CurrentIndex(), 0) << "4 units is not yet a move";
    // One unit more than the drag above: 100 - 95 = 5 reaches the threshold.
    view->OnDrag(At(95));
    EXPECT_EQ(view->CurrentIndex(), 1) << "5 units to the left: the next page";
    view->OnDrag(At(80));
    EXPECT_EQ(view->CurrentIndex(), 1) << "one move at a time";
    Settle();
    // The pointer has not moved since the refused event, so the distance must still be measured
    // from an earlier point, 95 or further right. That is at least 15 units, enough for another
    // step.
    view->OnDrag(At(80));
    EXPECT_EQ(view->CurrentIndex(), 2) << "the same drag goes on after its move";
    Settle();
    view->OnEndDrag(At(80));
    // A new drag starts its distance from zero at 80, so 5 units the other way suffice to go back
    // from page 2 to page 1.
    view->OnBeginDrag(At(80));
    view->OnDrag(At(85));
    EXPECT_EQ(view->CurrentIndex(), 1) << "5 units to the right: the previous page";
}

}  // namespace
