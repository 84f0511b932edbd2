/*
 * Checks a paged scroll view: how pages are laid out, how one is selected, how a drag or throw
 * settles, and how pages are added. Selections are observed through two channels, the view's own
 * callback, collected in changes, and the bus message, collected by probe. The first generation of
 * the pages runs the callback alone. The expected positions follow from a 1080-wide view and
 * 600-wide pages 100 apart, a step of 700 per page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/screen/RectLocalPosition.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

using game::UIPageView;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

// A 1080-wide view at the top of the canvas whose content, anchored to its left edge, holds `activePages`
// active 600-wide pages and one inactive page; made from a template, as a window's layout makes it.
class ListWidgetsPageViewTest : public list_widgets_test::ListWidgetsTest {
protected:
    void SetUp() override {
        ListWidgetsTest::SetUp();
        RegisterRectTemplate("test/list/page", {600, 800});
        probe = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{game::MessageDefine::Msg_EquipSwitch});
    }
    void TearDown() override {
        probe.reset();
        ListWidgetsTest::TearDown();
    }

    UIPageView* MakeView(int activePages = 3, int configuredPages = 0) {
        // A path of its own each time: the resource store keeps what it loaded.
        const std::string path = "test/list/pageView" + std::to_string(++views);
        // The lambda copies the page counts, so it doesn't depend on MakeView's locals. The
        // listener is added here, inside the layout, so that it is in place for the first
        // generation, whose report of page 0 a later listener would miss.
        engine::Resources::RegisterTemplate(path, "view", [=, this](engine::GameObject& root) {
            auto* rect = root.AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({1080, 900});
            root.AddComponent<engine::Image>();
            engine::RectTransform* content = engine::RectTransform::CreateUiObject("content", &root);
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            content->SetSizeDelta({1080, 0});
            auto page = engine::Resources::Load<engine::Template>("test/list/page");
            for (int i = 0; i < activePages; ++i) page->Instantiate(content->GetGameObject());
            page->Instantiate(content->GetGameObject())->SetActive(false);
            auto* view = root.AddComponent<UIPageView>();
            view->SetContent(content);
            view->SetPageTemplate(page);
            view->SetRealInstancePageNum(configuredPages);
            view->OnCurrentChange().AddListener([this](int index) { changes.push_back(index); });
        });
        engine::GameObject* made = engine::Resources::Load<engine::Template>(path)->Instantiate(canvas);
        return made->GetComponent<UIPageView>();
    }

    // Selects `page` and lets the glide settle.
    void SettleOn(UIPageView& view, int page) {
        // Both recorders are emptied after the glide, so the selection made here isn't counted in
        // the test's own expectations.
        view.SetCurrentPage(page);
        FrameDriver::RunFor(3);
        changes.clear();
        probe->Clear();
    }

    std::unique_ptr<testing_support::BusRecorder> probe;  // the pages switched to
    std::vector<int> changes;
    int views = 0;
};

TEST_F(ListWidgetsPageViewTest, PagesAreLaidOutSideBySideAndTheFirstGenerationOnlyCallsBack) {
    UIPageView* view = MakeView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->inited());
    // Three pages give positions i / 2. The content is one view width plus a step of 700 for each
    // further page, 2480 in all, and page i sits at 540 + 700 * i, where 540 is half the view.
    EXPECT_EQ(view->pagesPos(), (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(view->pages().size(), 4u) << "every child, the inactive one too";
    EXPECT_FLOAT_EQ(view->root()->Size().x, 1080 + 2 * (600 + 100));
    const float expectedX[] = {540, 1240, 1940};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(game::RectLocalPosition::Get(*view->pages()[i]).x, expectedX[i]) << "page " << i;
    }
    EXPECT_EQ(changes, std::vector<int>{0});
    EXPECT_TRUE(probe->Empty()) << "the first generation sends nothing on the bus";
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ListWidgetsPageViewTest, AConfiguredPageCountIsAMinimum) {
    UIPageView* view = MakeView(3, 5);
    EXPECT_EQ(view->realInstancePageNum(), 5);
    EXPECT_EQ(view->pagesPos(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(view->root()->Size().x, 1080 + 4 * (600 + 100));

    UIPageView* grown = MakeView(4, 2);
    EXPECT_EQ(grown->realInstancePageNum(), 4) << "raised to the active pages";
}

TEST_F(ListWidgetsPageViewTest, SelectingClampsAnnouncesOnceAndGlides) {
    UIPageView* view = MakeView();
    changes.clear();
    struct Case {
        int asked;
        int page;
        std::vector<int> sent;
    };
    // The cases build on each other, since one view goes through them all. 7 is clamped to the
    // last page, 2, and announced; asking again, as 7 or as 2, changes nothing and stays silent;
    // -3 is clamped to 0. The pages visited are 0, 2, 0, 1, which leaves 0 as the previous page.
    const Case cases[] = {{7, 2, {2}}, {7, 2, {}}, {2, 2, {}}, {-3, 0, {0}}, {1, 1, {1}}};
    for (const Case& c : cases) {
        probe->Clear();
        changes.clear();
        view->SetCurrentPage(c.asked);
        EXPECT_EQ(view->currentPageIndex(), c.page) << "asked " << c.asked;
        EXPECT_EQ(probe->Values<int>(), c.sent) << "asked " << c.asked;
        EXPECT_EQ(changes, c.sent) << "the callback runs exactly when the bus message is sent";
    }
    EXPECT_EQ(view->prePageIndex(), 0);
    FrameDriver::RunFor(3);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5f, 1e-3f) << "glided to page 1";
}

TEST_F(ListWidgetsPageViewTest, APageChosenBeforeTheFirstGenerationIsWhereItOpens) {
    auto page = engine::Resources::Load<engine::Template>("test/list/page");
    engine::RectTransform* viewRect = MakeRect("view", canvas, {1080, 900});
    auto* view = viewRect->GetGameObject()->AddComponent<UIPageView>();
    EXPECT_FALSE(view->inited()) << "no content yet";
    view->SetRealInstancePageNum(3);
    // There is no content yet, so the choice is merely remembered. Refresh below generates the
    // pages, and the callback then reports 2 where a first generation without a choice reports 0.
    view->SetCurrentPage(2);
    EXPECT_TRUE(probe->Empty());

    engine::RectTransform* content =
        engine::RectTransform::CreateUiObject("content", viewRect->GetGameObject());
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    for (int i = 0; i < 3; ++i) page->Instantiate(content->GetGameObject());
    view->SetContent(content);
    view->SetPageTemplate(page);
    view->OnCurrentChange().AddListener([this](int index) { changes.push_back(index); });
    view->Refresh();
    EXPECT_EQ(view->currentPageIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_TRUE(probe->Empty());
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-4f) << "opens on the last page at once";
}

TEST_F(ListWidgetsPageViewTest, AReleaseWithoutVelocityKeepsThePage) {
    UIPageView* view = MakeView();
    SettleOn(*view, 1);
    view->SetInertia(false);  // no velocity is measured while dragging
    ASSERT_TRUE(UiDriver::Drag(canvas, "view", {-300, 0}));
    EXPECT_FALSE(view->isDrag());
    EXPECT_EQ(view->speed(), 0);
    EXPECT_EQ(view->currentPageIndex(), 1);
    EXPECT_TRUE(probe->Empty());
    // 300 units are about 0.21 of the 1400 that the content can scroll (2480 - 1080), so passing
    // 0.55 shows that page 1 was kept although the content had moved.
    EXPECT_GT(view->HorizontalNormalizedPosition(), 0.55f) << "the drag moved the content";
    FrameDriver::RunFor(3);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 0.5f, 1e-3f) << "the glide brings the page back";
}

TEST_F(ListWidgetsPageViewTest, AThrowSelectsThePageNearestToWhereItWouldRest) {
    struct Case {
        float velocity;
        float speed;
        float smooth;
        int page;
    };
    // From page 1 (at 0.5) of a 2480-wide content: a clamped throw travels 1000^2 / 1400 = 714 units.
    const Case cases[] = {
        {5000, 1000, 6, 0},    // clamped; to the right goes towards the first page
        {-5000, -1000, 6, 2},  // clamped from below
        {-150, -150, 4, 1},    // 107 units: not far enough to leave the page
        {-500, -500, 5, 1},    // 357 units: 0.644, still nearer to 0.5
        {-900, -900, 6, 2},    // 643 units: 0.759, nearer to 1
    };
    // The travel is divided by the content width of 2480 and added to 0.5. To end nearer to a
    // neighbour it must pass a quarter of the width, 620 units: 357 / 2480 = 0.144 isn't enough,
    // 643 / 2480 = 0.259 is. The sign is reversed, as a negative velocity moves towards higher
    // pages.
    for (const Case& c : cases) {
        UIPageView* view = MakeView();
        SettleOn(*view, 1);
        engine::PointerEventData e;
        view->OnBeginDrag(e);
        EXPECT_TRUE(view->isDrag());
        // Set between the two drag calls because the release takes its speed from the velocity it
        // finds. No frame is stepped in between, so the value arrives there as given.
        view->SetVelocity({c.velocity, 0});
        view->OnEndDrag(e);
        EXPECT_FALSE(view->isDrag());
        EXPECT_FLOAT_EQ(view->speed(), c.speed) << "velocity " << c.velocity;
        EXPECT_FLOAT_EQ(view->smooth(), c.smooth) << "velocity " << c.velocity;
        EXPECT_EQ(view->currentPageIndex(), c.page) << "velocity " << c.velocity;
        EXPECT_EQ(probe->Values<int>(), c.page == 1 ? std::vector<int>{} : std::vector<int>{c.page});
        // Removed at once so that the next case doesn't share the canvas with this view.
        engine::World::Instance().DestroyImmediate(view->GetGameObject());
    }
}

TEST_F(ListWidgetsPageViewTest, AQuickSwipeTurnsToTheNextPage) {
    UIPageView* view = MakeView();
    SettleOn(*view, 1);
    // Inertia is left alone here, unlike in the release test, so the drag builds up a velocity.
    // Moving left gives a negative one, which leads on to page 2.
    ASSERT_TRUE(UiDriver::Drag(canvas, "view", {-400, 0}, 4));
    EXPECT_EQ(view->currentPageIndex(), 2);
    EXPECT_EQ(probe->Values<int>(), std::vector<int>{2});
    FrameDriver::RunFor(3);
    EXPECT_NEAR(view->HorizontalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ListWidgetsPageViewTest, AddedPagesJoinTheLayout) {
    UIPageView* view = MakeView();
    auto page = engine::Resources::Load<engine::Template>("test/list/page");
    engine::GameObject* loose = page->Instantiate(canvas);
    loose->SetActive(false);
    view->AddPage(engine::RectTransform::Of(loose));
    EXPECT_TRUE(loose->ActiveSelf());
    EXPECT_EQ(loose->Parent(), view->root()->GetGameObject());
    // The count was 3. One more makes 4, but the list has 5 entries with the inactive child, so it
    // ends at 5.
    EXPECT_EQ(view->realInstancePageNum(), 5) << "one more than before, raised to the 5 pages listed";
    EXPECT_EQ(view->pagesPos().size(), 5u);
    // The new page gets slot 3, directly after the active ones: the inactive child is listed but
    // takes up no slot.
    EXPECT_FLOAT_EQ(game::RectLocalPosition::Get(*engine::RectTransform::Of(loose)).x, 540 + 700 * 3);
    EXPECT_FLOAT_EQ(view->root()->Size().x, 1080 + 4 * 700);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(game::RectLocalPosition::Get(*view->pages()[i]).x, 540 + 700 * i)
            << "page " << i << " keeps its slot while the content widens";
    }

    // Index 0 puts the page first both among the content's children and in the list, and the count
    // rises from 5 to 6.
    engine::RectTransform* inserted = view->InsertPage(0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetGameObject()->SiblingIndex(), 0);
    EXPECT_EQ(view->pages().front(), inserted);
    EXPECT_EQ(view->realInstancePageNum(), 6);
    EXPECT_EQ(view->pagesPos().size(), 5u) << "inserting does not recompute the positions";
}

}  // namespace
