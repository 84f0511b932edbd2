/*
 * Drives a scroll view with simulated drags and clicks and compares the content's offset, the
 * normalized position and the reported events with worked-out numbers. The fixture's listeners
 * append to shared counters and vectors, which the tests read after stepping frames. The numbers
 * rest on one geometry: 2000 units of content in an 800-high viewport leave 1200 hidden, so an
 * offset of 0 reads as position 1 and an offset of 1200 as position 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/UiDriver.h"

using namespace engine;
using testing_support::UiDriver;

namespace {

// A vertical list: an 800-high viewport at the canvas centre, a 2000-high content anchored to its top, and a
// button at the top of the content.
class UiScrollRectTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = MakeCanvas("ui");
        RectTransform* view = MakeRect("list", root, {600, 800});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = RectTransform::CreateUiObject("content", view->GetGameObject());
        // Anchoring to both top corners makes the width the parent's 600 plus a size delta of 0.
        // With the pivot on the top edge, the anchored y is the distance scrolled, which the tests
        // compare directly.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Button* item = MakeButton("item", content->GetGameObject(), {400, 150});
        item->GetRectTransform().SetAnchors({0.5f, 1}, {0.5f, 1});
        // The 150-high button spans 25 to 175 below the content's top, so it starts inside the
        // viewport and leaves it once the list is scrolled far enough.
        item->GetRectTransform().SetAnchoredPosition({0, -100});
        item->OnClick().AddListener([this] { ++itemClicks; });
        scroll->OnValueChanged().AddListener([this](Vector2 p) { reported.push_back(p); });
        Step(1);
    }

    GameObject* root = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reported;
    int itemClicks = 0;
};

TEST_F(UiScrollRectTest, DragMovesTheContentAndReportsThePosition) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f) << "the content starts at its top";
    EXPECT_EQ(scroll->ViewportSize(), (Vector2{600, 800}));
    EXPECT_EQ(scroll->ContentSize(), (Vector2{600, 2000}));
    std::vector<Vector2> begins, ends;
    scroll->DragBegan().AddListener([&](const PointerEventData& e) { begins.push_back(e.pressPosition); });
    scroll->DragEnded().AddListener([&](const PointerEventData& e) { ends.push_back(e.position); });

    // With inertia on, the content would move on after the release, and both the exact offset of
    // 300 and the later check for silence would fail.
    scroll->SetInertia(false);
    ASSERT_TRUE(UiDriver::Drag(root, "list", {0, 300}));
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f) << "the content follows the finger";
    // The position counts down from the top: 1 - 300 / 1200 = 0.75.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f) << "300 of the 1200 hidden units";
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.75f, 1e-4f);
    // The list's centre is the middle of the 1080 x 1920 screen, so the press lands at (540, 960)
    // and the release 300 higher, at y 1260.
    EXPECT_EQ(begins, (std::vector<Vector2>{Vector2{540, 960}}));
    EXPECT_EQ(ends, (std::vector<Vector2>{Vector2{540, 1260}}));

    const size_t reports = reported.size();
    Step(3);
    EXPECT_EQ(reported.size(), reports) << "no report while nothing moves";

    // 300 + 5000 is far beyond the 1200 available, so the offset has to stop at the limit.
    UiDriver::Drag(root, "list", {0, 5000});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f) << "clamped at the bottom of the content";
    EXPECT_NEAR(content->AnchoredPosition().y, 1200, 1e-3f);

    // Half of 1200 gives 600. The offset is checked at once, the report after a frame has run.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 1e-3f);
    Step(1);
    EXPECT_NEAR(reported.back().y, 0.5f, 1e-4f);
}

TEST_F(UiScrollRectTest, InertiaCarriesOnAndDecays) {
    // 240 units over 4 frames is 60 a frame, or 3600 a second at 60 frames a second; the bound of
    // 1000 below leaves ample room.
    UiDriver::Drag(root, "list", {0, 240}, 4);
    const float released = content->AnchoredPosition().y;
    const float v0 = scroll->Velocity().y;
    EXPECT_GT(v0, 1000) << "60 pixels a frame upwards";
    EXPECT_EQ(scroll->Velocity().x, 0);
    Step(1);
    const float v1 = scroll->Velocity().y;
    // One frame keeps 0.135^(1/60), about 0.967, of the velocity. The ratio is compared, so the
    // exact release velocity doesn't matter.
    EXPECT_NEAR(v1 / v0, std::pow(0.135f, 1.0f / 60), 1e-4f) << "the deceleration rate is per second";
    EXPECT_GT(content->AnchoredPosition().y, released);

    float last = content->AnchoredPosition().y;
    // Larger than a real step, so the first pass of the loop has nothing to fail against.
    float lastStep = 1e9f;
    // The cap of 600 frames, ten seconds, makes a velocity that never reaches zero fail the check
    // after the loop instead of hanging the test.
    for (int i = 0; i < 600 && scroll->Velocity().y != 0; ++i) {
        Step(1);
        const float stepMoved = content->AnchoredPosition().y - last;
        EXPECT_LE(stepMoved, lastStep + 1e-3f) << "each frame moves less than the one before";
        lastStep = stepMoved;
        last = content->AnchoredPosition().y;
    }
    EXPECT_EQ(scroll->Velocity().y, 0) << "it comes to rest";
    EXPECT_LE(content->AnchoredPosition().y, 1200 + 1e-3f);
}

TEST_F(UiScrollRectTest, DragOnAnItemScrollsInsteadOfClicking) {
    EXPECT_TRUE(UiDriver::Click(root, "list/content/item"));
    EXPECT_EQ(itemClicks, 1);
    UiDriver::Drag(root, "list/content/item", {0, 100});
    EXPECT_EQ(itemClicks, 1) << "the drag took the press";
    EXPECT_GT(content->AnchoredPosition().y, 99);

    // Position 0 lifts the content by 1200, which puts the button well above the viewport's top
    // edge. The click must then fail although the button is still active.
    scroll->SetVerticalNormalizedPosition(0);
    Step(1);
    EXPECT_FALSE(UiDriver::Click(root, "list/content/item")) << "scrolled out of the viewport: masked";
    EXPECT_EQ(itemClicks, 1);
}

}  // namespace
