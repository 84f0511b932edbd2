/*
 * Drives a LoopList inside a scroll rect and checks that a small set of item objects is recycled
 * over a longer run of entries. MakeList builds the view, content and list and hooks a listener
 * that records fills; a test then calls InitScrollview, moves the content and steps a frame so the
 * list can react. ExpectConsistent compares the list's own indices with the recorded fills and
 * with the geometry of the view. The fixture's scroll, content, fills and shown are set or fed
 * through MakeList, so it has to run before they are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "src/shell/widgets/lists/LoopList.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/FrameDriver.h"

using game::LoopList;
using testing_support::FrameDriver;

namespace {

// With these sizes entry i starts at 110 * i, so entry 3 covers 330 to 430 and the gap after it
// ends at 440.
constexpr float kSize = 100;
constexpr float kSpace = 10;
constexpr float kStride = kSize + kSpace;

// A list 800 units long with 100-unit items 10 apart, recording every fill.
class ListWidgetsLoopListTest : public list_widgets_test::ListWidgetsTest {
protected:
    // The template has to be registered before MakeList loads it by name. Its 100-unit height
    // matches the item size given to the list.
    void SetUp() override {
        ListWidgetsTest::SetUp();
        RegisterRectTemplate("test/list/item", {500, kSize});
    }

    // Builds the list but leaves InitScrollview to the test, which can first change settings or
    // clear records. The argument `objects` is an upper limit: fewer entries make fewer objects.
    LoopList* MakeList(LoopList::Axis axis = LoopList::Axis::Vertical, int objects = 10) {
        const bool vertical = axis == LoopList::Axis::Vertical;
        engine::RectTransform* view =
            MakeRect("list", canvas, vertical ? engine::Vector2{600, 800} : engine::Vector2{800, 600});
        scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        content = engine::RectTransform::CreateUiObject("content", view->GetGameObject());
        // The content stretches across the view but has coinciding anchors along the scroll axis,
        // so its length there is its size delta and can grow with the number of entries. The pivot
        // sits at the start edge, so offsets are measured from the first entry.
        content->SetAnchors(vertical ? engine::Vector2{0, 1} : engine::Vector2{0, 0},
                            vertical ? engine::Vector2{1, 1} : engine::Vector2{0, 1});
        content->SetPivot(vertical ? engine::Vector2{0.5f, 1} : engine::Vector2{0, 0.5f});
        content->SetSizeDelta({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(!vertical);
        scroll->SetVertical(vertical);
        auto* list = view->GetGameObject()->AddComponent<LoopList>();
        list->SetAxis(axis);
        list->SetItemTemplate(engine::Resources::Load<engine::Template>("test/list/item"));
        list->SetItemSize(kSize);
        list->SetSpace(kSpace);
        list->SetInstantiatCount(objects);
        // Added before InitScrollview so that the first fills are recorded too. Refilling an
        // object overwrites its entry in `shown`, while `fills` keeps the whole history.
        list->OnItemUpdate().AddListener([this](engine::GameObject& item, int index) {
            fills.push_back(index);
            shown[item.Name()] = index;
        });
        FrameDriver::Step(1);
        return list;
    }

    // Every object sits where the entry it shows belongs, the objects show consecutive entries inside the
    // data, and they cover the entries in view.
    void ExpectConsistent(const LoopList& list, const std::string& where) {
        const bool vertical = list.axis() == LoopList::Axis::Vertical;
        // The child count is compared with the object count after each scroll, which catches a
        // list that creates objects when it should recycle them.
        ASSERT_EQ(content->GetGameObject()->ChildCount(), list.ItemObjectCount())
            << where << ": no new objects";
        for (int i = 0; i < static_cast<int>(list.ItemObjectCount()); ++i) {
            engine::GameObject* item = list.Get(i);
            ASSERT_NE(item, nullptr);
            // Objects are told apart by name, so names must be unique within a list. An object
            // that was not filled makes at() throw.
            const int index = shown.at(item->Name());
            EXPECT_EQ(index, list.upIndex() + i) << where << ": display order";
            const engine::Vector2 at = engine::RectTransform::Of(item)->AnchoredPosition();
            // Vertical entries run downwards from the top pivot, so entry 3 belongs at y -330; in
            // a horizontal list it belongs at x 330.
            EXPECT_FLOAT_EQ(vertical ? at.y : at.x, (vertical ? -kStride : kStride) * index) << where;
        }
        EXPECT_GE(list.upIndex(), 0) << where;
        EXPECT_LT(list.bottomIndex(), list.ItemCount()) << where;
        // Scrolling on raises the content's y in a vertical list but lowers its x in a horizontal
        // one. Negating x gives the distance scrolled from the start in both cases.
        const float position = vertical ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
        // An entry is in view while its far edge is past the view's near edge.
        const int firstInView = position <= kSize ? 0 : static_cast<int>((position - kSize) / kStride) + 1;
        // Scrolled by 1019, the first entry in view is 919 / 110 = 8, plus 1, so 9, and the last
        // is 1819 / 110 = 16. The minimum keeps the last one inside the data when the view reaches
        // past the end.
        const int lastInView = std::min(list.ItemCount() - 1, static_cast<int>((position + 800) / kStride));
        EXPECT_LE(list.upIndex(), firstInView) << where << ": the first entry in view has an object";
        EXPECT_GE(list.bottomIndex(), lastInView) << where << ": the last entry in view has an object";
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<int> fills;
    std::map<std::string, int> shown;
};

// A content length of 10990 leaves 10190 to scroll in a view of 800. Ten objects are enough
// because at most nine entries touch the view at once.
TEST_F(ListWidgetsLoopListTest, HundredEntriesUseTenObjectsAndNeverFillPastTheData) {
    LoopList* list = MakeList();
    list->InitScrollview(100);
    EXPECT_TRUE(list->inited());
    ASSERT_EQ(list->ItemObjectCount(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(list->Get(k)->Name(), "item" + std::to_string(k));
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FLOAT_EQ(content->Size().y, 100 * kSize + 99 * kSpace);
    EXPECT_TRUE(log.Contains("init 100"));
    ExpectConsistent(*list, "start");

    // Position 1 is the top and 0 the bottom. The large jumps make the list move its objects
    // across many entries in one frame, in both directions.
    for (float p : {0.9f, 0.6f, 0.61f, 0.0f, 0.3f, 0.0f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(p);
        FrameDriver::Step(1);
        ExpectConsistent(*list, "at " + std::to_string(p));
    }
    EXPECT_GT(fills.size(), 100u) << "the walk recycled objects";
    for (int index : fills) EXPECT_LT(index, 100);

    scroll->SetVerticalNormalizedPosition(0);
    FrameDriver::Step(1);
    // At the bottom the view needs entries 92 to 99, but the ten objects stay inside the data and
    // so show 90 to 99.
    EXPECT_EQ(list->bottomIndex(), 99);
    EXPECT_EQ(list->upIndex(), 90);
}

TEST_F(ListWidgetsLoopListTest, FewerEntriesThanObjectsMakeOneObjectEach) {
    LoopList* list = MakeList();
    list->InitScrollview(5);
    EXPECT_EQ(list->ItemObjectCount(), 5u);
    EXPECT_EQ(content->GetGameObject()->ChildCount(), 5u);
    // The limit of ten drops to the number of entries, and indices on either side of the five
    // objects give null.
    EXPECT_EQ(list->instantiatCount(), 5);
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->Get(5), nullptr);
    EXPECT_EQ(list->Get(-1), nullptr);
}

TEST_F(ListWidgetsLoopListTest, ASecondInitialisationOnlyResizes) {
    LoopList* list = MakeList();
    list->InitScrollview(100);
    // Cleared so that an empty record later proves the second InitScrollview filled nothing. The
    // entry count and the content length, now 5490, still follow the new call.
    fills.clear();
    list->InitScrollview(50);
    EXPECT_EQ(list->ItemObjectCount(), 10u);
    EXPECT_EQ(content->GetGameObject()->ChildCount(), 10u);
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(list->ItemCount(), 50);
    EXPECT_FLOAT_EQ(content->Size().y, 50 * kSize + 49 * kSpace);
}

TEST_F(ListWidgetsLoopListTest, PullingPastTheEndAndBackKeepsTheEntriesInView) {
    LoopList* list = MakeList();
    // Without this the scroll rect could pull the content back, since 12000 lies beyond the
    // furthest regular offset of 10190.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
    list->InitScrollview(100);
    content->SetAnchoredPosition({0, 12000});  // beyond the last entry
    FrameDriver::Step(1);
    EXPECT_EQ(list->cursor(), 99);
    EXPECT_EQ(list->bottomIndex(), 99);
    content->SetAnchoredPosition({0, 9000});
    FrameDriver::Step(1);
    ExpectConsistent(*list, "back from past the end");
    // At 9000 the first entry in view is (9000 - 100) / 110 = 80, plus 1. The objects have to come
    // back from 90 to 99 to start at 81.
    EXPECT_EQ(list->upIndex(), 81);
}

TEST_F(ListWidgetsLoopListTest, AHorizontalListRecyclesTowardsTheRight) {
    LoopList* list = MakeList(LoopList::Axis::Horizontal, 10);
    list->InitScrollview(30);
    EXPECT_FLOAT_EQ(content->Size().x, 30 * kSize + 29 * kSpace);
    EXPECT_FLOAT_EQ(content->AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(content->AnchorMax().x, 0);
    // A horizontal position of 1 is the right end, where the content of 3290 has moved 2490 to the
    // left and entries 22 to 29 are in view.
    for (float p : {0.5f, 1.0f, 0.2f, 0.0f}) {
        scroll->SetHorizontalNormalizedPosition(p);
        FrameDriver::Step(1);
        ExpectConsistent(*list, "at " + std::to_string(p));
    }
    for (int index : fills) EXPECT_LT(index, 30);
}

TEST_F(ListWidgetsLoopListTest, MovesAndRefills) {
    LoopList* list = MakeList();
    list->InitScrollview(100);
    fills.clear();
    // Refills the objects in place without any scrolling, so the same ten indices are reported
    // again.
    list->UpdateItems();
    EXPECT_EQ(fills, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    bool done = false;
    list->Move(3, [&] { done = true; });
    FrameDriver::RunFor(1);
    EXPECT_TRUE(done);
    // The expected offset is 300, counted in item sizes rather than in strides of 110.
    EXPECT_NEAR(content->AnchoredPosition().y, 3 * kSize, 1e-3f);

    list->CenterToIndex(20);
    FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 14 * kSize, 1e-3f);
    ExpectConsistent(*list, "after the moves");
}

}  // namespace
