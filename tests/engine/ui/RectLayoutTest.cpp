/*
 * Checks the numbers that layout produces: world, local and screen rectangles, the canvas scaler's
 * factor, and where layout groups put their children. Expected values are worked out by hand for a
 * 1080 x 1920 canvas, with y pointing up and a rectangle given as left, bottom, width, height.
 * Some tests read rectangles straight after setting them, as these are brought up to date on
 * reading. Those on groups first need Step() or Rebuild(), because it is the layout pass that
 * moves the children.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;
using ui_test::ExpectRect;

namespace {

class UiRectLayoutTest : public ui_test::UiTest {};

// The two functions set up a panel and a child inside it. The world rectangles are in canvas
// positions; childLocal is measured from the child's own pivot and before any scale.
struct LayoutCase {
    std::string name;
    std::function<void(RectTransform&)> panel;
    std::function<void(RectTransform&)> child;
    Rect panelWorld;
    Rect childWorld;
    Rect childLocal;
};

TEST_F(UiRectLayoutTest, WorldRectsThroughTwoLevels) {
    const LayoutCase cases[] = {
        {"stretched panel with offsets, centred child with a top-left pivot",
         [](RectTransform& p) {
             p.SetAnchors({0, 0}, {1, 1});
             p.SetOffsetMin({10, 20});
             p.SetOffsetMax({-30, -40});
         },
         [](RectTransform& c) {
             // The panel's middle is at (530, 950), so the child's top-left corner lands on (535,
             // 945) and its bottom edge, 50 lower, on 895. Measured from that corner, the local
             // rectangle lies wholly below zero.
             c.SetPivot({0, 1});
             c.SetAnchoredPosition({5, -5});
             c.SetSizeDelta({100, 50});
         },
         {10, 20, 1040, 1860},
         {535, 895, 100, 50},
         {0, -50, 100, 50}},
        {"centred panel, child stretched along its top edge",
         [](RectTransform& p) {
             p.SetSizeDelta({600, 400});
         },
         [](RectTransform& c) {
             c.SetAnchors({0, 1}, {1, 1});
             c.SetPivot({0.5f, 1});
             // Across, the anchors are 600 apart, so -40 gives a width of 560. Upwards they meet,
             // so 80 is the height itself.
             c.SetSizeDelta({-40, 80});
             c.SetAnchoredPosition({0, -10});
         },
         {240, 760, 600, 400},
         {260, 1070, 560, 80},
         {-280, -80, 560, 80}},
        {"panel pinned to the bottom-right corner, child inset by offsets on all sides",
         [](RectTransform& p) {
             p.SetAnchors({1, 0}, {1, 0});
             p.SetPivot({1, 0});
             // The pivot is the bottom-right corner and lands on (1060, 30), which puts the left
             // edge at 1060 - 300 = 760.
             p.SetAnchoredPosition({-20, 30});
             p.SetSizeDelta({300, 200});
         },
         [](RectTransform& c) {
             c.SetAnchors({0, 0}, {1, 1});
             c.SetOffsetMin({5, 5});
             c.SetOffsetMax({-5, -5});
         },
         {760, 30, 300, 200},
         {765, 35, 290, 190},
         {-145, -95, 290, 190}},
        {"half-scaled panel, child at its upper-right corner",
         [](RectTransform& p) {
             p.SetSizeDelta({400, 400});
             // Scales about the pivot in the middle: 400 units shrink to 200, from 440 to 640
             // across. The child shrinks with it to 50 in the world but stays 100 in its local
             // rectangle.
             p.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         },
         [](RectTransform& c) {
             c.SetAnchors({1, 1}, {1, 1});
             c.SetPivot({1, 1});
             c.SetSizeDelta({100, 100});
         },
         {440, 860, 200, 200},
         {590, 1010, 50, 50},
         {-100, -100, 100, 100}},
    };
    for (const LayoutCase& c : cases) {
        // Each case starts from an empty world, so every canvas is the only one in it.
        World::Instance().Reset();
        GameObject* canvas = MakeCanvas("ui");
        RectTransform* panel = RectTransform::CreateUiObject("panel", canvas);
        RectTransform* child = RectTransform::CreateUiObject("child", panel->GetGameObject());
        c.panel(*panel);
        c.child(*child);
        // No frame has been stepped: the rectangles have to be right as soon as the settings are
        // made.
        ExpectRect(panel->GetWorldRect(), c.panelWorld, c.name + ": panel");
        ExpectRect(child->GetWorldRect(), c.childWorld, c.name + ": child");
        ExpectRect(child->GetRect(), c.childLocal, c.name + ": child local rect");
    }
}

TEST_F(UiRectLayoutTest, OffsetsAndSizeAgree) {
    GameObject* canvas = MakeCanvas("ui");
    RectTransform* r = RectTransform::CreateUiObject("r", canvas);
    r->SetAnchors({0.25f, 0}, {0.75f, 1});
    r->SetPivot({0, 0.5f});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r->OffsetMax(), (Vector2{-30, -40}));
    // The size delta is the upper offset less the lower one: -30 - 10 = -40 and -40 - 20 = -60.
    EXPECT_EQ(r->SizeDelta(), (Vector2{-40, -60}));
    // The anchors lie at 270 and 810, so the edges come to 280 and 780, which makes the width 500.
    ExpectRect(r->GetWorldRect(), {280, 20, 500, 1860},
               "offsets from anchors at a quarter and three quarters");

    // The pivot is on the left edge, so the left stays at 280 while the width drops from 500 to
    // 200.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 200);
    EXPECT_NEAR(r->Size().x, 200, 1e-3f);
    // The top edge goes to 1920 - 100 = 1820 and the bottom to 1770. Only the vertical axis is
    // touched, so x and width stay as they were.
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
    ExpectRect(r->GetWorldRect(), {280, 1770, 200, 50}, "inset 100 from the top, 50 high");
}

TEST_F(UiRectLayoutTest, TransformMovesAreTakenIntoTheLayout) {
    GameObject* canvas = MakeCanvas("ui");
    RectTransform* panel = MakeRect("panel", canvas, {200, 100}, {50, 0});
    Step(1);
    Transform& t = panel->GetTransform();
    EXPECT_EQ(t.LocalPosition(), (Vector3{50, 0, 0})) << "the pivot relative to the canvas centre";
    EXPECT_EQ(t.Position(), (Vector3{590, 960, 0})) << "world positions of UI objects are canvas positions";

    // Only the Transform is written here; the rectangle has to pick the move up when it is next
    // read, without a frame in between.
    t.SetLocalPosition({80, -20, 0});  // what a position tween does
    EXPECT_EQ(panel->AnchoredPosition(), (Vector2{80, -20}));
    // The pivot is now at (540 + 80, 960 - 20) = (620, 940), and half of 200 x 100 is taken off
    // for the corner.
    ExpectRect(panel->GetWorldRect(), {520, 890, 200, 100}, "moved with its transform");

    t.SetPosition({100, 100, 0});
    ExpectRect(panel->GetWorldRect(), {0, 50, 200, 100}, "placed by world position");
}

// A screen size and scaler setting with the factor expected from them. canvasSize is the screen
// divided by the factor.
struct ScalerCase {
    int width, height;
    CanvasScaler::ScaleMode mode;
    float value;  // match for ScaleWithScreenSize, factor for ConstantPixelSize
    float factor;
    Vector2 canvasSize;
};

TEST_F(UiRectLayoutTest, CanvasScalerFitsTheScreen) {
    using Mode = CanvasScaler::ScaleMode;
    // A match of 0 takes the width's ratio to a reference of 1080 x 1920, and 1 takes the
    // height's. Halfway between is their geometric mean: the root of 1.4222 * 1.0667 is 1.2317,
    // and 1536 / 1.2317 gives a canvas about 1247 wide.
    const ScalerCase cases[] = {
        {1080, 2340, Mode::ScaleWithScreenSize, 0, 1.0f, {1080, 2340}},
        {1080, 2340, Mode::ScaleWithScreenSize, 1, 1.21875f, {886.1538f, 1920}},
        {1536, 2048, Mode::ScaleWithScreenSize, 0, 1.4222222f, {1080, 1440}},
        {1536, 2048, Mode::ScaleWithScreenSize, 1, 1.0666667f, {1440, 1920}},
        {1536, 2048, Mode::ScaleWithScreenSize, 0.5f, 1.2316806f, {1247.0766f, 1662.7688f}},
        {1080, 2340, Mode::ConstantPixelSize, 2, 2.0f, {540, 1170}},
    };
    for (const ScalerCase& c : cases) {
        World::Instance().Reset();
        // Set before the canvas is made, and asserted because every number after it depends on the
        // size.
        ASSERT_TRUE(Screen::SetSize(c.width, c.height));
        GameObject* root = MakeCanvas("ui");
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetMode(c.mode);
        if (c.mode == Mode::ScaleWithScreenSize) {
            scaler->SetMatchWidthOrHeight(c.value);
        } else {
            scaler->SetScaleFactor(c.value);
        }
        const std::string what =
            std::to_string(c.width) + "x" + std::to_string(c.height) + " value " + std::to_string(c.value);
        const Canvas* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f) << what;
        EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.05f) << what;
        EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.05f) << what;
        RectTransform* full = RectTransform::CreateUiObject("full", root);
        full->Stretch();
        // Whatever the factor, canvas units times the factor must come back to the screen's own
        // pixels.
        ExpectRect(full->GetScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                   what + ": a stretched panel covers the screen");
    }
}

TEST_F(UiRectLayoutTest, BadScreenAndScalerValuesAreRefused) {
    EXPECT_FALSE(Screen::SetSize(0, 1920));
    // A refused size changes nothing, not even the side that was valid. Here the caller learns of
    // it from the return value; the scaler below keeps its old factor and logs a warning.
    EXPECT_EQ(Screen::Width(), 1080);
    GameObject* root = MakeCanvas("ui");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(-1);
    EXPECT_EQ(scaler->ConstantScaleFactor(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "scale factor"));
}

TEST_F(UiRectLayoutTest, VerticalGroupSkipsIgnoredAndInactiveChildrenAndFollowsChanges) {
    GameObject* canvas = MakeCanvas("ui");
    RectTransform* list = MakeRect("list", canvas, {400, 600});  // spans (340, 660) to (740, 1260)
    auto* group = list->GetGameObject()->AddComponent<LayoutGroup>();
    group->SetKind(LayoutGroup::Kind::Vertical);
    // The order is left, right, top, bottom: 5 shows up in x and 20 at the top edge.
    group->SetPadding({5, 0, 20, 0});
    group->SetSpacing(10);
    RectTransform* a = MakeRect("a", list->GetGameObject(), {100, 50});
    RectTransform* ignored = MakeRect("ignored", list->GetGameObject(), {100, 50}, {7, 7});
    ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* hidden = MakeRect("hidden", list->GetGameObject(), {100, 50});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* b = MakeRect("b", list->GetGameObject(), {120, 30});
    // Wins over the rectangle's own height of 30; the width of 120 is kept.
    b->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);

    Step(1);
    // The top edge is at 1260 - 20 = 1240, so a child 50 high starts at 1190.
    ExpectRect(a->GetWorldRect(), {345, 1190, 100, 50}, "first child below the top padding");
    // 10 below the first child's bottom edge at 1190 and 40 high, so 1140. Neither the ignored nor
    // the inactive child between them takes up room or adds a gap.
    ExpectRect(b->GetWorldRect(), {345, 1140, 120, 40}, "second child after the spacing, preferred height");
    ExpectRect(ignored->GetWorldRect(), {497, 942, 100, 50}, "ignored child stays where it was put");
    // The widest child plus the left padding, 120 + 5, by the top padding, two heights and one
    // gap, 20 + 50 + 10 + 40.
    EXPECT_EQ(group->PreferredSize(), (Vector2{125, 120}));

    group->SetSpacing(30);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    Step(1);
    // Centred within the padding, from 345 to 740: the middle is 542.5, less half of 120. The
    // wider gap lowers the child by 20.
    ExpectRect(b->GetWorldRect(), {482.5f, 1120, 120, 40}, "the next frame shows the new spacing, centred");
}

TEST_F(UiRectLayoutTest, GridFillsRowsFromTheTopLeft) {
    GameObject* canvas = MakeCanvas("ui");
    RectTransform* grid = MakeRect("grid", canvas, {350, 400});  // spans (365, 760) to (715, 1160)
    auto* group = grid->GetGameObject()->AddComponent<LayoutGroup>();
    group->SetKind(LayoutGroup::Kind::Grid);
    group->SetCellSize({100, 80});
    // Three cells need 3 * 100 + 2 * 20 = 340 of the 350 units and a fourth would need 460, so a
    // row holds three.
    group->SetSpacing(Vector2{20, 10});
    RectTransform* cells[4];
    for (int i = 0; i < 4; ++i) cells[i] = MakeRect("c" + std::to_string(i), grid->GetGameObject(), {1, 1});
    // Places the cells at once, so this test needs no frame.
    group->Rebuild();
    ExpectRect(cells[0]->GetWorldRect(), {365, 1080, 100, 80}, "cell 0");
    ExpectRect(cells[2]->GetWorldRect(), {605, 1080, 100, 80}, "cell 2 ends the first row of three");
    // One cell height and one gap below the first row: 1080 - 80 - 10 = 990.
    ExpectRect(cells[3]->GetWorldRect(), {365, 990, 100, 80}, "cell 3 starts the second row");
}

// The frame's layout pass covers the trees of canvases, wherever a canvas sits, and nothing else: a UI tree
// that is under no canvas (or a 3D tree) is left as it was put.
TEST_F(UiRectLayoutTest, FrameLayoutCoversCanvasTreesOnly) {
    struct Case {
        const char* where;
        bool laidOut;
        // A function and not a finished object, so each tree is built only when its turn comes.
        // The world is not reset between cases, so earlier canvases stay.
        std::function<GameObject*()> parent;
    };
    const std::vector<Case> cases{
        {"under a root canvas", true, [] { return MakeCanvas("ui"); }},
        {"under a canvas inside a 3D object", true,
         [] {
             GameObject* canvas = GameObject::Create("board", GameObject::Create("stand"));
             canvas->AddComponent<Canvas>();
             return canvas;
         }},
        {"under a nested canvas", true,
         [] {
             GameObject* nested = MakeRect("inner", MakeCanvas("outer"), {1080, 1920})->GetGameObject();
             nested->AddComponent<Canvas>();
             return nested;
         }},
        {"under a UI root with no canvas", false, [] { return RectTransform::CreateUiObject("loose")->GetGameObject(); }},
        {"in a 3D tree", false, [] { return GameObject::Create("child", GameObject::Create("scenery")); }},
    };
    MakeCanvas("elsewhere");  // the pass runs every frame once any canvas exists
    for (const Case& c : cases) {
        RectTransform* list = MakeRect("list", c.parent(), {400, 600});
        list->GetGameObject()->AddComponent<LayoutGroup>()->SetKind(LayoutGroup::Kind::Vertical);
        RectTransform* item = MakeRect("item", list->GetGameObject(), {100, 50});
        // The item starts in the middle of the list, 150 from its left edge and 275 above its
        // bottom. A layout would move it to the top-left corner, so an unchanged rectangle shows
        // that none was done.
        const Rect before = item->GetWorldRect();
        Step(1);
        const Rect listRect = list->GetWorldRect();
        const Rect after = item->GetWorldRect();
        if (c.laidOut) {
            // The group has no padding, so the item's top meets the list's top and its bottom lies
            // 50 lower.
            ExpectRect(after, {listRect.x, listRect.y + listRect.height - 50, 100, 50}, c.where);
        } else {
            ExpectRect(after, before, c.where);
        }
    }
}

}  // namespace
