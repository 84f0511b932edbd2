/*
 * Builds the list widgets from JSON and checks that the described fields take effect and that bad
 * ones are refused. Build parses the text and instantiates the result under the fixture's canvas;
 * one test then reads the widgets' state, the other reads the log. Templates have to be registered
 * before a build, because the fields name them by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/ui/ScrollRect.h"
#include "src/shell/widgets/lists/LoopList.h"
#include "src/shell/widgets/lists/MyScrollView.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/widgets/text/LongText.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/FrameDriver.h"

namespace {

class ListWidgetComponentsTest : public list_widgets_test::ListWidgetsTest {
protected:
    // These sizes enter the sums below: pages are 600 wide and items 100.
    void SetUp() override {
        ListWidgetsTest::SetUp();
        RegisterRectTemplate("test/list/page", {600, 800});
        RegisterRectTemplate("test/list/item", {100, 100});
    }
    // A failed parse is a non-fatal failure and returns null. The test of bad fields relies on
    // parsing to succeed even so: a refused component has to show up in the log, not as a missing
    // template.
    engine::GameObject* Build(const std::string& json) {
        std::string error;
        std::shared_ptr<engine::Template> templ = engine::Prefab::Parse(json, error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate(canvas) : nullptr;
    }
};

TEST_F(ListWidgetComponentsTest, WidgetsDescribedAsDataAreConfiguredBeforeTheyWake) {
    engine::GameObject* pages = Build(R"({"name": "pages", "components": [
        {"type": "RectTransform", "sizeDelta": [1080, 900]},
        {"type": "UIPageView", "content": "content", "inertia": false, "pageTemplate": "test/list/page",
         "spacing": 50}],
      "children": [{"name": "content", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5]}],
        "children": [{"name": "p0"}, {"name": "p1"}, {"name": "p2"}]}]})");
    auto* view = pages->GetComponent<game::UIPageView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(pages->GetComponents<engine::ScrollRect>().size(), 1u) << "the page view is the scroll view";
    EXPECT_FALSE(view->Inertia());
    EXPECT_FALSE(view->Vertical());
    // Three pages lie at even steps from 0 to 1, so the middle one is at 0.5.
    EXPECT_EQ(view->pagesPos(), (std::vector<float>{0, 0.5f, 1})) << "generated when made";
    // The root is the view's width plus one step of page and spacing for each page after the
    // first: 1080 + 2 * 650 = 2380.
    EXPECT_FLOAT_EQ(view->root()->Size().x, 1080 + 2 * (600 + 50));

    engine::GameObject* list = Build(R"({"name": "list", "components": [
        {"type": "RectTransform", "sizeDelta": [800, 200]},
        {"type": "ScrollRect", "content": "content", "vertical": false},
        {"type": "LoopList", "itemTemplate": "test/list/item", "itemSize": 100, "space": 20,
         "instantiatCount": 4, "axis": "Horizontal"}],
      "children": [{"name": "content", "components": [{"type": "RectTransform"}]}]})");
    auto* loop = list->GetComponent<game::LoopList>();
    ASSERT_NE(loop, nullptr);
    // Twenty items are laid out but just four objects made, as "instantiatCount" says. The grid
    // still has the full length, with a space between items and none at the ends: 2000 + 380 =
    // 2380.
    loop->InitScrollview(20);
    EXPECT_EQ(loop->ItemObjectCount(), 4u);
    EXPECT_FLOAT_EQ(loop->gridRect()->Size().x, 20 * 100 + 19 * 20);

    engine::GameObject* carousel = Build(R"({"name": "carousel", "components": [
        {"type": "RectTransform"},
        {"type": "MyScrollView", "cellTemplate": "test/list/item", "max": 3, "midIndex": 5,
         "space": 300}]})");
    auto* cells = carousel->GetComponent<game::MyScrollView>();
    ASSERT_NE(cells, nullptr);
    // Indices run from 0 to 2 for a "max" of 3, so 5 becomes 2.
    EXPECT_EQ(cells->currentIndex(), 2) << "the middle cell clamped to the last";
    EXPECT_FLOAT_EQ(cells->space(), 300);

    // The template named here has no Text on it, which does no harm while no content is set.
    engine::GameObject* text = Build(R"({"name": "long", "components": [
        {"type": "RectTransform"},
        {"type": "LongText", "textTemplate": "test/list/item", "paddingTop": 10}]})");
    ASSERT_NE(text->GetComponent<game::LongText>(), nullptr);
    EXPECT_FLOAT_EQ(text->GetComponent<game::LongText>()->paddingTop(), 10);
}

TEST_F(ListWidgetComponentsTest, BadFieldsAreRefusedWithTheReason) {
    struct Case {
        const char* component;
        // Part of the log text that has to name the field, value, child or path at fault.
        const char* reason;
    };
    const Case cases[] = {
        {R"({"type": "UIPageView", "pageTemplate": "test/list/nowhere"})",
         "no template at \"test/list/nowhere\""},
        {R"({"type": "UIPageView", "spacing": "wide"})", "spacing"},
        {R"({"type": "LoopList", "axis": "Diagonal"})", "\"axis\" has no value \"Diagonal\""},
        {R"({"type": "LoopList", "scrollRect": "missing"})", "no child \"missing\""},
        {R"({"type": "MyScrollView", "root": "missing"})", "no child \"missing\""},
        {R"({"type": "LongText", "paddingTop": "top"})", "paddingTop"},
    };
    for (const Case& c : cases) {
        // Keeps a message from the case before from satisfying this one.
        log.Clear();
        // The object around the component is valid, so the one bad field is the only ground for a
        // refusal.
        Build(std::string(R"({"name": "w", "components": [{"type": "RectTransform"}, )") + c.component +
              "]}");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused")) << c.component;
        EXPECT_TRUE(log.Contains(c.reason)) << c.component;
    }
}

}  // namespace
