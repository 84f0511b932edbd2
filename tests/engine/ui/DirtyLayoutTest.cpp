/*
 * Checks that the layout a frame does after a change ends exactly where a full layout would.
 * SetUp() builds a scaled canvas holding a column, a grid, boxes, a plain object and a hidden
 * window, then steps one frame so that a change starts from a settled tree. Both tests change the
 * tree, step it, write it out with Snapshot(), run Canvas::LayOutEveryCanvasFully() on the same
 * tree and compare the two texts. The frame's result must be written out first, because the full
 * layout works in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

// The frame's layout redoes only what changed; whatever the change, it must leave every object as a full
// layout of every canvas would.
class DirtyLayoutTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Not the reference's shape, so that the scaler's settings matter.
        Screen::SetSize(1242, 2688);
        canvas_ = MakeCanvas("Canvas");
        CanvasScaler* scaler = canvas_->AddComponent<CanvasScaler>();
        scaler->SetMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // The screen is 1242 / 1080 = 1.15 times the reference in width but 2688 / 1920 = 1.4
        // times in height, so a different match gives a different scale.
        scaler->SetReferenceResolution({1080, 1920});

        RectTransform* panel = MakeRect("Panel", canvas_, {});
        // Stretched over the whole canvas, so a new canvas size resizes the panel and shifts what
        // is anchored inside it.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetOffsetMin({20, 40});
        panel->SetOffsetMax({-20, -40});

        RectTransform* list = MakeRect("List", panel->GetGameObject(), {600, 900}, {-100, 200});
        LayoutGroup* column = list->GetGameObject()->AddComponent<LayoutGroup>();
        column->SetSpacing(10);
        column->SetPadding({5, 5, 8, 8});
        column->SetChildAlignment(TextAnchor::UpperCenter);
        for (int i = 0; i < 4; ++i) {
            // The widths run 500, 460, 420, 380, so an alignment other than left puts rows at
            // different x positions.
            RectTransform* row =
                MakeRect("Row" + std::to_string(i), list->GetGameObject(), {500.0f - 40 * i, 80});
            // Pinned to the middle of the row's left edge, so the label's place depends on the
            // size its row ends up with.
            MakeRect("Label", row->GetGameObject(), {200, 40}, {10, 0})->SetAnchors({0, 0.5f}, {0, 0.5f});
        }
        // The column uses 120 in place of the row's own height of 80, so the place of Row2 below
        // it hangs on this component.
        list->GetGameObject()->FindChild("Row1")->AddComponent<LayoutElement>()->SetPreferredHeight(120);
        // Row3 takes no room in the column and keeps the place it was given, which makes it the
        // counterpart to the placed rows in the changes below.
        list->GetGameObject()->FindChild("Row3")->AddComponent<LayoutElement>()->SetIgnoreLayout(true);

        RectTransform* grid = MakeRect("Grid", panel->GetGameObject(), {500, 500}, {200, -300});
        LayoutGroup* cells = grid->GetGameObject()->AddComponent<LayoutGroup>();
        cells->SetKind(LayoutGroup::Kind::Grid);
        cells->SetCellSize({110, 90});
        cells->SetSpacing({6, 4});
        // Four cells with their gaps take 4 * 110 + 3 * 6 = 458 of the 500 units and a fifth would
        // need 574, so the six cells wrap into rows of four and two. The grid's cell size replaces
        // the {10, 10} given here.
        for (int i = 0; i < 6; ++i) MakeRect("Cell" + std::to_string(i), grid->GetGameObject(), {10, 10});

        // A box the game sizes to its text, and a content box sized to what its layout holds.
        RectTransform* box = MakeRect("Box", panel->GetGameObject(), {400, 50}, {0, -700});
        box->SetAnchors({0.5f, 1}, {0.5f, 1});
        box->GetGameObject()->AddComponent<Text>()->SetText("one line");
        RectTransform* content = MakeRect("Content", panel->GetGameObject(), {300, 10}, {-300, -500});
        // With the pivot on the top edge, a new height moves only the bottom edge.
        content->SetPivot({0.5f, 1});
        content->GetGameObject()->AddComponent<LayoutGroup>()->SetSpacing(3);
        for (int i = 0; i < 3; ++i) MakeRect("Item" + std::to_string(i), content->GetGameObject(), {280, 30});

        // A plain object in between: what is under it is placed in the panel without its Transform.
        GameObject* plain = GameObject::Create("Plain", panel->GetGameObject());
        MakeRect("UnderPlain", plain, {50, 50}, {30, 30})->SetAnchors({1, 1}, {1, 1});

        RectTransform* hidden = MakeRect("Hidden", canvas_, {700, 700});
        hidden->SetAnchors({0, 0}, {1, 0.5f});
        MakeRect("Inside", hidden->GetGameObject(), {100, 100})->SetAnchors({1, 1}, {1, 1});
        // Switched off before the first frame, so no frame has laid the window out as an active
        // object by the time a change shows it.
        hidden->GetGameObject()->SetActive(false);

        Frame();
    }

public:
    // Public for the table's rows, which take the fixture by reference.
    GameObject* Find(const std::string& path) const { return canvas_->FindChild(path); }
    // Of() gives null for an object without a RectTransform, so a path passed here has to name a
    // UI object; "Panel/Plain" does not qualify until one is added.
    RectTransform* Rect(const std::string& path) const { return RectTransform::Of(Find(path)); }

    // Static, so that the captureless lambdas in the table can call it without going through the
    // fixture.
    static void Frame() { World::Instance().Step(1.0f / 60); }

    // Every object's Transform position, then its rectangle's settings, in tree order. The Transforms are
    // read first: reading a rectangle brings the Transforms above it in step, which would hide a missed one.
    std::string Snapshot() const {
        std::vector<GameObject*> order;
        // A std::function because the lambda has to call itself by name. Parents come before their
        // children and siblings in their order, so a change of order shows in the text too. Active
        // state is not looked at here.
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            order.push_back(o);
            for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
        };
        walk(canvas_);
        std::ostringstream out;
        // Nine significant digits are enough to tell any two different floats apart, so equal
        // texts mean equal values and not merely close ones.
        out.precision(9);
        auto put = [&out](Vector2 v) { out << " " << v.x << "," << v.y; };
        for (GameObject* o : order) {
            const Vector3 p = o->GetTransform().LocalPosition();
            out << o->Name() << " at " << p.x << "," << p.y << "," << p.z << "\n";
        }
        for (GameObject* o : order) {
            const RectTransform* rt = RectTransform::Of(o);
            // "Plain" has a Transform but no rectangle, so it appears in the first part of the
            // text only.
            if (!rt) continue;
            out << o->Name();
            put(rt->AnchorMin());
            put(rt->AnchorMax());
            put(rt->Pivot());
            put(rt->SizeDelta());
            put(rt->AnchoredPosition());
            out << "\n";
        }
        return out.str();
    }

    // Set anew by every SetUp(), which the table test calls for each row, so no pointer into the
    // tree may be kept from one row to the next.
    GameObject* canvas_ = nullptr;
};

// One row of the table below. apply makes the change and may step frames of its own when the
// change needs several stages; a row that leaves out moves gets true.
struct Change {
    const char* name;
    std::function<void(DirtyLayoutTest&)> apply;
    bool moves = true;  // false: a full layout also ends where it began (a group puts a moved child back)
};

TEST_F(DirtyLayoutTest, EachChangeLaysOutAsAFullLayoutWould) {
    using Edge = RectTransform::Edge;
    // The tree is rebuilt for each row, so the rows do not build on one another and can stand in
    // any order.
    const std::vector<Change> changes = {
        {"the screen's size", [](DirtyLayoutTest&) { Screen::SetSize(1440, 2560); }},
        {"the screen turned sideways", [](DirtyLayoutTest&) { Screen::SetSize(1920, 1080); }},
        {"the canvas scaler's match",
         [](DirtyLayoutTest& t) { t.canvas_->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1); }},
        {"the canvas scaler's reference",
         [](DirtyLayoutTest& t) {
             t.canvas_->GetComponent<CanvasScaler>()->SetReferenceResolution({720, 1280});
         }},
        {"the canvas scaler disabled",
         [](DirtyLayoutTest& t) { t.canvas_->GetComponent<CanvasScaler>()->SetEnabled(false); }},
        {"the panel's offsets",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel")->SetOffsetMin({60, 100});
         }},
        {"the panel's anchors",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel")->SetAnchorMax({0.8f, 0.9f});
         }},
        {"the list's pivot",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel/List")->SetPivot({0, 1});
         }},
        {"the list's size",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel/List")->SetSizeDelta({700, 800});
         }},
        {"a row's size",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel/List/Row2")->SetSizeDelta({300, 150});
         }},
        {"a label's size along a row's edge",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel/List/Row3/Label")->SetInsetAndSizeFromParentEdge(Edge::Left, 12, 90);
         }},
        {"a preferred height",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List/Row1")->GetComponent<LayoutElement>()->SetPreferredHeight(40);
         }},
        {"a row left out of the layout",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List/Row1")->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
         }},
        {"a left-out row's layout element disabled",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List/Row3")->GetComponent<LayoutElement>()->SetEnabled(false);
         }},
        {"a left-out row's layout element removed",
         [](DirtyLayoutTest& t) {
             World::Instance().DestroyImmediate(t.Find("Panel/List/Row3")->GetComponent<LayoutElement>());
         }},
        {"a left-out row's layout element destroyed at the frame's end",
         [](DirtyLayoutTest& t) {
             // The component outlives this call and goes at the end of the next frame, so the
             // layout without it falls to the frame after that.
             World::Instance().Destroy(t.Find("Panel/List/Row3")->GetComponent<LayoutElement>());
         }},
        {"a row deactivated", [](DirtyLayoutTest& t) { t.Find("Panel/List/Row0")->SetActive(false); }},
        {"a row moved by a tween",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List/Row2")->GetTransform().SetLocalPosition({40, -20, 0});
         },
         false},
        {"a left-out row moved by a tween",
         [](DirtyLayoutTest& t) {
             // The same move as for Row2 above, but the column does not place Row3, so the new
             // position has to be kept and taken into its rectangle.
             t.Find("Panel/List/Row3")->GetTransform().SetLocalPosition({40, -20, 0});
         }},
        {"a free rectangle moved by a tween",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/Box")->GetTransform().Translate({15, 25, 0});
         }},
        {"a row moved in the sibling order",
         [](DirtyLayoutTest& t) { t.Find("Panel/List/Row2")->SetSiblingIndex(0); }},
        {"a row moved to the grid",
         [](DirtyLayoutTest& t) { t.Find("Panel/List/Row2")->SetParent(t.Find("Panel/Grid"), false); }},
        {"a cell moved out of the grid keeping its place",
         [](DirtyLayoutTest& t) { t.Find("Panel/Grid/Cell4")->SetParent(t.Find("Panel"), true); }},
        {"a row added",
         [](DirtyLayoutTest& t) {
             MakeRect("New", t.Find("Panel/List"), {450, 60});
         }},
        {"a row destroyed", [](DirtyLayoutTest& t) { World::Instance().Destroy(t.Find("Panel/List/Row1")); }},
        {"the list's spacing",
         [](DirtyLayoutTest& t) { t.Find("Panel/List")->GetComponent<LayoutGroup>()->SetSpacing(30); }},
        {"the list's padding",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List")->GetComponent<LayoutGroup>()->SetPadding({0, 0, 50, 0});
         }},
        {"the list's alignment",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List")->GetComponent<LayoutGroup>()->SetChildAlignment(TextAnchor::MiddleRight);
         }},
        {"the list made a row",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List")->GetComponent<LayoutGroup>()->SetKind(LayoutGroup::Kind::Horizontal);
         }},
        {"the grid's cell size",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/Grid")->GetComponent<LayoutGroup>()->SetCellSize({150, 60});
         }},
        {"the grid's column count",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/Grid")
                 ->GetComponent<LayoutGroup>()
                 ->SetConstraint(LayoutGroup::Constraint::FixedColumnCount, 2);
         }},
        {"the grid's group disabled, then a cell resized",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/Grid")->GetComponent<LayoutGroup>()->SetEnabled(false);
             // This frame settles the grid without its group, leaving the cell's resize as the
             // only change for the next one.
             Frame();
             t.Rect("Panel/Grid/Cell1")->SetSizeDelta({77, 77});
         }},
        {"a layout group added over free rectangles",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/Grid")->GetComponent<LayoutGroup>()->SetEnabled(false);
             // The grid's group is settled out of the way first, so the next frame has only the
             // new group on the panel to deal with.
             Frame();
             t.Find("Panel")->AddComponent<LayoutGroup>()->SetKind(LayoutGroup::Kind::Horizontal);
         }},
        {"a box sized to its text",
         [](DirtyLayoutTest& t) {
             Text* text = t.Find("Panel/Box")->GetComponent<Text>();
             text->SetText("a first line\na second line\na third, longer line");
             // The height is asked for after the new text is set, so it is that of three lines.
             // The box's anchors meet in one point, so its size does not depend on the panel's.
             t.Rect("Panel/Box")
                 ->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, text->PreferredHeight());
         }},
        {"a content box sized to its layout",
         [](DirtyLayoutTest& t) {
             GameObject* content = t.Find("Panel/Content");
             MakeRect("Item3", content, {280, 45});
             RectTransform* rt = t.Rect("Panel/Content");
             // The preferred size is read before any frame has run with Item3 in the list, and
             // only the height is taken from it; the width stays as it was.
             rt->SetSizeDelta({rt->SizeDelta().x, content->GetComponent<LayoutGroup>()->PreferredSize().y});
         }},
        {"a RectTransform added to the plain object",
         [](DirtyLayoutTest& t) {
             // Until now UnderPlain was placed in the panel; with a rectangle on its parent it has
             // to be placed in that 80 by 80 box instead.
             RectTransform::Ensure(*t.Find("Panel/Plain"))->SetSizeDelta({80, 80});
         }},
        {"a rectangle under the plain object resized",
         [](DirtyLayoutTest& t) {
             t.Rect("Panel/Plain/UnderPlain")->SetSizeDelta({90, 20});
         }},
        {"a window changed while hidden, then shown",
         [](DirtyLayoutTest& t) {
             t.Rect("Hidden/Inside")->SetAnchoredPosition({-25, -35});
             t.Rect("Hidden")->SetSizeDelta({0, 300});
             // The frame passes over the window while it is inactive. The changes made to it must
             // not be forgotten there, or it would show with its old layout.
             Frame();
             t.Find("Hidden")->SetActive(true);
         }},
        {"the screen resized while a window was hidden, then shown",
         [](DirtyLayoutTest& t) {
             Screen::SetSize(720, 1280);
             // The canvas gets its new size in a frame that the window spends hidden, so showing
             // it must bring in a change made further up the tree.
             Frame();
             t.Find("Hidden")->SetActive(true);
         }},
        {"a list hidden, a row resized, the list shown",
         [](DirtyLayoutTest& t) {
             t.Find("Panel/List")->SetActive(false);
             Frame();
             // Resized between two frames in which the list is inactive, so the column has to
             // catch up when it is shown again, although nothing in it changes in that last frame.
             t.Rect("Panel/List/Row0")->SetSizeDelta({100, 300});
             Frame();
             t.Find("Panel/List")->SetActive(true);
         }},
        {"the canvas disabled",
         [](DirtyLayoutTest& t) { t.canvas_->GetComponent<Canvas>()->SetEnabled(false); }},
        {"the panel moved under a new canvas",
         [](DirtyLayoutTest& t) {
             GameObject* other = MakeCanvas("Other");
             // The new canvas gets a frame to itself, so the panel moves into one that is already
             // laid out.
             Frame();
             t.Find("Panel")->SetParent(other, false);
             // Snapshot() walks down from canvas_, so the new canvas must end up below it or the
             // panel would drop out of the comparison. It also makes a nested canvas.
             other->SetParent(t.canvas_, false);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // gtest has already run SetUp() for the first row and will run TearDown() after the last,
        // so tearing down before setting up keeps the calls paired. It also brings back the 1242 x
        // 2688 screen after the rows that change it.
        TearDown();
        SetUp();
        const std::string before = Snapshot();
        change.apply(*this);
        Frame();
        // Something destroyed at the end of the first frame is gone only for this second one,
        // which lays out without it.
        Frame();
        const std::string dirty = Snapshot();
        if (change.moves) {
            // Guards against a row that has no effect, for which the comparison with the full
            // layout would pass without testing anything.
            EXPECT_NE(dirty, before) << "the change moved nothing";
        }
        // Lays out the same objects again in place; if the frame left one out of date, it moves
        // now and the two texts differ.
        Canvas::LayOutEveryCanvasFully();
        EXPECT_EQ(dirty, Snapshot());
        // And a quiet frame after it keeps the result.
        Frame();
        EXPECT_EQ(dirty, Snapshot());
    }
}

// The changes of a busy screen, many a frame, each frame checked against a full layout.
TEST_F(DirtyLayoutTest, ChangesOverManyFramesStayInStepWithAFullLayout) {
    // The step in the cycle of seven picks which extra change a frame gets, while a row's move and
    // the box's position are set in every frame, so several changes meet in one layout. The tree
    // is not rebuilt in between, so the changes pile up.
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const int k = frame % 7;
        GameObject* list = Find("Panel/List");
        // Also keeps the remainder below from dividing by zero.
        if (list->ChildCount() > 0) {
            GameObject* row = list->Child(static_cast<size_t>(frame) % list->ChildCount());
            // The x step runs from -3 to 3 and sums to zero over seven frames. The column puts its
            // own rows back, but Row3 is left out of it, so its moves add up.
            row->GetTransform().Translate({static_cast<float>(k) - 3, 2, 0});
        }
        // The width grows with the frame, 201 at frame 1 and 208 at frame 8, while the height is
        // 60 each time, as k is 1 here.
        if (k == 1) Rect("Panel/List/Row2")->SetSizeDelta({200.0f + frame, 50.0f + k * 10});
        // Turns the row off and on by turns: frame 2 gives 2 < 7 and leaves it on, frame 9 turns
        // it off, and frame 16 gives 2 again and turns it back on.
        if (k == 2) Find("Panel/List/Row0")->SetActive(frame % 14 < 7);
        // Moves the first cell to the end, so every cell in the grid shifts by one place.
        if (k == 3) Find("Panel/Grid")->Child(0)->GetTransform().SetAsLastSibling();
        if (k == 4) Rect("Panel")->SetOffsetMax({-20.0f - frame, -40});
        // Runs at frames 5, 12 and so on up to 54, which adds eight cells to the six; after that
        // the grid keeps its size.
        if (k == 5 && frame < 60) MakeRect("Extra" + std::to_string(frame), Find("Panel/Grid"), {5, 5});
        // Goes from 1086 x 1914 at frame 6 to 1198 x 1802 at frame 118, so both the size and the
        // shape of the screen change.
        if (k == 6) Screen::SetSize(1080 + frame, 1920 - frame);
        Rect("Panel/Box")->SetAnchoredPosition({static_cast<float>(frame), -700});
        Frame();
        const std::string dirty = Snapshot();
        Canvas::LayOutEveryCanvasFully();
        // Stops at the first frame that differs, which the trace names. When they agree, the next
        // frame starts from the full layout's result.
        ASSERT_EQ(dirty, Snapshot());
    }
}

}  // namespace
