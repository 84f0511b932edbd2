/*
 * Sets up small object trees, flattens them with UiDrawList::Build and checks the order, colour,
 * clip, place and text of the resulting draws; the shape tests call ImageTriangles directly.
 * Expected rectangles are in screen pixels with y up, on a 540 x 960 screen after HalfSizeCanvas
 * and on 1080 x 1920 with a plain canvas. Shapes are mostly judged by summed triangle area
 * together with bounds, which leaves the way they are cut into triangles free. Draws are looked up
 * by index, so an object added to a test shifts the entries after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/UiDrawList.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTest.h"

using desktop::UiDraw;
using desktop::UiDrawList;
using desktop::UiVertex;
using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vector2;

namespace {

// Adds half the cross product of two edges per triangle; the absolute value makes winding
// irrelevant. Overlapping triangles count twice, so a spot covered twice shows up as too much
// area. An empty list gives 0.
float Area(const std::vector<UiVertex>& t) {
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Rect Bounds(const std::vector<UiVertex>& t) {
    // The box starts inside out so that the first vertex sets both corners. With no vertices it
    // stays that way and means nothing.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const UiVertex& v : t) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return Rect::MinMax(lo, hi);
}

engine::SpriteInfo Sprite(Vector2 size, std::string image, Color color = Color::White()) {
    engine::SpriteInfo info;
    info.size = size;
    info.image = std::move(image);
    info.color = color;
    return info;
}

class UiDrawListTest : public ui_test::UiTest {
protected:
    // A half-size screen with the design canvas fitted to it, as the desktop window shows it.
    engine::GameObject* HalfSizeCanvas(const std::string& name, int order = 0) {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* canvas = MakeCanvas(name, order);
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Fitting 1080 x 1920 design units to 540 x 960 pixels gives a scale of 0.5, which the
        // expected rectangles rely on.
        scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        return canvas;
    }
    static Image* AddImage(engine::GameObject* parent, const std::string& name, Vector2 size, Vector2 at = {},
                           const std::string& sprite = "") {
        Image* image = MakeRect(name, parent, size, at)->GetGameObject()->AddComponent<Image>();
        image->SetSprite(sprite);
        return image;
    }
    // A text draw goes by its first run, the others by their texture. A label without runs makes
    // at(0) throw rather than read past the end.
    static std::vector<std::string> Names(const std::vector<UiDraw>& draws) {
        std::vector<std::string> names;
        for (const UiDraw& d : draws)
            names.push_back(d.source == UiDraw::Source::Text ? d.text.runs.at(0).text : d.texture);
        return names;
    }
};

TEST_F(UiDrawListTest, CanvasesDrawBySortingOrderAndSiblingsBackToFront) {
    for (const char* name : {"a", "b", "c", "d", "hidden", "nested", "faded"}) {
        engine::SpriteTable::RegisterSprite(name, Sprite({10, 10}, std::string("sprites/") + name + ".png"));
    }
    // Made in the opposite order to their sorting, 5 before 1, so going by creation order would
    // fail the test.
    engine::GameObject* front = HalfSizeCanvas("front", 5);
    engine::GameObject* back = HalfSizeCanvas("back", 1);
    AddImage(front, "d", {10, 10}, {}, "d");
    Image* a = AddImage(back, "a", {10, 10}, {}, "a");
    AddImage(a->GetGameObject(), "c", {10, 10}, {}, "c");  // a child draws over its parent
    AddImage(back, "b", {10, 10}, {}, "b");
    AddImage(back, "hidden", {10, 10}, {}, "hidden")->GetGameObject()->SetActive(false);
    Image* faded = AddImage(back, "faded", {10, 10}, {}, "faded");
    // An image faded to nothing is expected to be left out of the list, not drawn with alpha 0.
    faded->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    // A canvas inside "back" that sorts on its own, above "front".
    engine::GameObject* nested = MakeRect("nestedCanvas", back, {100, 100})->GetGameObject();
    auto* own = nested->AddComponent<engine::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(9);
    AddImage(nested, "nested", {10, 10}, {}, "nested");

    // Order 1 gives a, its child c, then b; order 5 gives d; order 9 comes last although its
    // canvas is a child of the first one.
    EXPECT_EQ(Names(UiDrawList::Build()),
              (std::vector<std::string>{"sprites/a.png", "sprites/c.png", "sprites/b.png", "sprites/d.png",
                                        "sprites/nested.png"}));
}

TEST_F(UiDrawListTest, ImagesTakeTheirLookFromTheCatalogue) {
    engine::SpriteTable::RegisterSprite("ui/button",
                                        Sprite({64, 64}, "sprites/rounded.png", Color{0.5f, 1, 1, 1}));
    engine::SpriteTable::RegisterSprite("ui/flat", Sprite({8, 8}, "", Color{0, 0, 1, 0.5f}));
    engine::RenderTextureRegistry::Create("head", 64, 64);
    engine::GameObject* canvas = HalfSizeCanvas("ui");
    canvas->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    Image* button = AddImage(canvas, "button", {200, 100}, {0, 0}, "ui/button");
    button->SetColor(Color{1, 0.5f, 1, 1});
    button->SetGrey(true);
    AddImage(canvas, "flat", {10, 10}, {}, "ui/flat");
    AddImage(canvas, "plain", {10, 10});  // no sprite: a white rectangle in its colour
    AddImage(canvas, "unknown", {10, 10}, {}, "ui/not_in_the_catalogue");
    auto* raw = MakeRect("head", canvas, {10, 10})->GetGameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture("head");

    const std::vector<UiDraw> draws = UiDrawList::Build();
    // Five objects make six draws, because the unknown sprite gives both a tile and a letter.
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[0].source, UiDraw::Source::Image);
    EXPECT_EQ(draws[0].texture, "sprites/rounded.png");
    // Red is 1 * 0.5, green 0.5 * 1, and alpha 1 * 1 * 0.5 with the group's share.
    EXPECT_EQ(draws[0].color, (Color{0.5f, 0.5f, 1, 0.5f}))
        << "image colour x sprite colour, the group's alpha";
    EXPECT_TRUE(draws[0].grey);
    // 200 x 100 design units on a half-size screen, centred.
    ui_test::ExpectRect(Bounds(draws[0].triangles), {220, 455, 100, 50}, "button");
    // A catalogue entry without a picture becomes a flat fill; its alpha 0.5 times the group's 0.5
    // is 0.25.
    EXPECT_EQ(draws[1].source, UiDraw::Source::Flat);
    EXPECT_EQ(draws[1].color, (Color{0, 0, 1, 0.25f}));
    EXPECT_EQ(draws[2].source, UiDraw::Source::Flat);
    EXPECT_EQ(draws[2].color, (Color{1, 1, 1, 0.5f}));
    // An unknown name: a neutral tile with the name's initial, never a flat patch of the image's colour.
    EXPECT_EQ(draws[3].source, UiDraw::Source::Image);
    EXPECT_EQ(draws[3].texture, "sprites/tile.png");
    EXPECT_EQ(draws[4].source, UiDraw::Source::Text);
    ASSERT_EQ(draws[4].text.runs.size(), 1u);
    // The initial is taken after the slash and put in upper case: "ui/not_in_the_catalogue" gives
    // "N".
    EXPECT_EQ(draws[4].text.runs[0].text, "N");
    ui_test::ExpectRect(draws[4].text.rect, Bounds(draws[3].triangles), "initial on the tile");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ui/not_in_the_catalogue"));
    EXPECT_EQ(draws[5].source, UiDraw::Source::RenderTexture);
    EXPECT_EQ(draws[5].texture, "head");

    // Emptied so that the first Build's warning can't pass for a second one.
    log.Clear();
    UiDrawList::Build();
    EXPECT_FALSE(log.Contains("ui/not_in_the_catalogue")) << "an unknown sprite is reported once";
}

TEST_F(UiDrawListTest, ImageGeometryFollowsTypeFillAndAspect) {
    using Method = Image::FillMethod;
    const Rect square{0, 0, 100, 100};
    struct Case {
        const char* name;
        UiDrawList::ImageShape shape;
        float area;
        Rect bounds;
    };
    auto shape = [](Image::Type type) {
        UiDrawList::ImageShape s;
        s.type = type;
        s.spriteSize = {64, 64};
        return s;
    };
    // What an origin means depends on the method: 1 is the right side for horizontal and the top
    // for vertical, while for the full circle 0 is the bottom and 2 the top.
    auto filled = [&](Method method, int origin, bool clockwise, float amount) {
        UiDrawList::ImageShape s = shape(Image::Type::Filled);
        s.fillMethod = method;
        s.fillOrigin = origin;
        s.clockwise = clockwise;
        s.fillAmount = amount;
        return s;
    };
    // A 2:1 picture in the 100 x 100 square becomes 100 x 50, with 25 left free above and below.
    UiDrawList::ImageShape wide = shape(Image::Type::Simple);
    wide.spriteSize = {200, 100};
    wide.preserveAspect = true;
    UiDrawList::ImageShape sliced = shape(Image::Type::Sliced);
    sliced.border = {24, 24, 24, 24};
    // Radial areas come from the swept angle. An eighth of a turn clockwise from the bottom covers
    // the triangle (50, 50), (50, 0), (0, 0), so 50 * 50 / 2 = 1250. Radial 180 turns about the
    // middle of the bottom edge, so half of it is the left half of the square. Radial 90 turns
    // about the corner, so half of it is the triangle above the diagonal, whose bounds are still
    // the full square.
    const std::vector<Case> cases = {
        {"simple", shape(Image::Type::Simple), 10000, square},
        {"aspect kept, centred", wide, 5000, {0, 25, 100, 50}},
        {"sliced", sliced, 10000, square},
        {"horizontal from the right", filled(Method::Horizontal, 1, true, 0.25f), 2500, {75, 0, 25, 100}},
        {"vertical from the top", filled(Method::Vertical, 1, true, 0.4f), 4000, {0, 60, 100, 40}},
        {"radial 360 from the top, clockwise",
         filled(Method::Radial360, 2, true, 0.25f),
         2500,
         {50, 50, 50, 50}},
        {"radial 360 from the top, counter-clockwise",
         filled(Method::Radial360, 2, false, 0.25f),
         2500,
         {0, 50, 50, 50}},
        {"radial 360 to a corner", filled(Method::Radial360, 0, true, 0.125f), 1250, {0, 0, 50, 50}},
        {"radial 360 full", filled(Method::Radial360, 0, true, 1), 10000, square},
        {"radial 180 from the bottom", filled(Method::Radial180, 0, true, 0.5f), 5000, {0, 0, 50, 100}},
        {"radial 90 from the bottom left", filled(Method::Radial90, 0, true, 0.5f), 5000, square},
        {"empty fill", filled(Method::Radial360, 0, true, 0), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto triangles = UiDrawList::ImageTriangles(square, {0.5f, 0.5f}, c.shape);
        EXPECT_NEAR(Area(triangles), c.area, 1);
        // The empty fill has no vertices to take bounds from, so its area alone is checked.
        if (c.area > 0) ui_test::ExpectRect(Bounds(triangles), c.bounds, c.name);
    }
}

TEST_F(UiDrawListTest, SlicedBordersKeepTheirSizeUntilTheRectangleIsTooSmall) {
    UiDrawList::ImageShape s;
    s.type = Image::Type::Sliced;
    s.spriteSize = {64, 64};
    s.border = {24, 24, 24, 24};
    s.pixelsPerUnit = 0.5f;  // a half-size screen: a 24-pixel border is 12 screen pixels
    const auto wide = UiDrawList::ImageTriangles({0, 0, 200, 40}, {0.5f, 0.5f}, s);
    // Three columns by three rows, two triangles a cell. The checks on vertex 2 below also fix the
    // order: the lower-left cell comes first, and its third vertex is the corner farthest from the
    // origin.
    ASSERT_EQ(wide.size(), 9u * 6u);
    // The lower-left cell: 12 x 12 pixels showing the picture's corner, uv 0..24/64.
    EXPECT_EQ(wide[2].position.x, 12);
    EXPECT_EQ(wide[2].position.y, 12);
    EXPECT_FLOAT_EQ(wide[2].uv.x, 24.0f / 64);
    // A bar of the same panel filled to a quarter: the panel drawn whole and cut, so its left end keeps the
    // picture's rounded corner at its size (not the whole picture squeezed into the quarter).
    UiDrawList::ImageShape bar = s;
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    const auto quarter = UiDrawList::ImageTriangles({0, 0, 200, 40}, {0.5f, 0.5f}, bar);
    // A quarter of 200 is 50, which lies past the left border at 12 and short of the right one at
    // 188, so the cut falls in the stretched middle.
    EXPECT_NEAR(Area(quarter), 50 * 40, 1e-3f);
    ui_test::ExpectRect(Bounds(quarter), {0, 0, 50, 40}, "the filled quarter");
    EXPECT_EQ(quarter[2].position.x, 12);
    EXPECT_FLOAT_EQ(quarter[2].uv.x, 24.0f / 64) << "the corner as the whole panel draws it";
    // The right border's part of the picture begins at 1 - 24/64 = 0.625; the slack is for
    // rounding.
    for (const UiVertex& v : quarter) EXPECT_LE(v.uv.x, 1 - 24.0f / 64 + 1e-6f) << "no right end drawn";
    // Two 12-pixel borders need 24 pixels where the side has 16. If they kept their size the cells
    // would overlap or stick out, and the area would no longer be 16 * 16 = 256.
    const auto small = UiDrawList::ImageTriangles({0, 0, 16, 16}, {0.5f, 0.5f}, s);
    EXPECT_NEAR(Area(small), 256, 1e-3f);
    for (const UiVertex& v : small) {
        EXPECT_TRUE(v.position.x >= 0 && v.position.x <= 16 && v.position.y >= 0 && v.position.y <= 16)
            << "borders shrink to fit: nothing leaves the rectangle";
    }
}

TEST_F(UiDrawListTest, MasksClipTheirSubtreeAndRotationTurnsAboutThePivot) {
    engine::GameObject* canvas = MakeCanvas("ui");
    engine::RectTransform* outer = MakeRect("outer", canvas, {400, 400});
    outer->GetGameObject()->AddComponent<engine::RectMask>();
    // The outer mask spans x 340 to 740 and y 760 to 1160. This one, 150 to the right, spans x 640
    // to 740 and y 460 to 1460, so it narrows x while the outer one still limits y.
    engine::RectTransform* inner = MakeRect("inner", outer->GetGameObject(), {100, 1000}, {150, 0});
    inner->GetGameObject()->AddComponent<engine::RectMask>();
    AddImage(inner->GetGameObject(), "clipped", {50, 50});
    Image* spinner = AddImage(canvas, "spinner", {100, 50}, {0, 0});
    // A quarter turn makes 100 x 50 cover 50 x 100 about the screen's centre (540, 960), so its
    // lower left is (515, 910).
    spinner->GetTransform().SetLocalEulerAngles({0, 0, 90});

    const std::vector<UiDraw> draws = UiDrawList::Build();
    // Masks add no draws of their own; just the two images are listed.
    ASSERT_EQ(draws.size(), 2u);
    // The clip is optional and has to be there before the next line reads it.
    ASSERT_TRUE(draws[0].clip);
    ui_test::ExpectRect(*draws[0].clip, {640, 760, 100, 400}, "the two masks' overlap");
    EXPECT_FALSE(draws[1].clip) << "outside the masks";
    ui_test::ExpectRect(Bounds(draws[1].triangles), {515, 910, 50, 100}, "turned a quarter about its centre");
}

// A wheel: the cell laid out above the hub goes round with it, its label turned with it.
TEST_F(UiDrawListTest, ATurnedObjectSwingsWhatIsUnderItRoundItsPivot) {
    engine::GameObject* canvas = MakeCanvas("ui");  // 1080 x 1920, the hub at the centre (540, 960)
    engine::GameObject* hub = MakeRect("hub", canvas, {10, 10})->GetGameObject();
    // The hub's quarter turn takes this offset (0, 300) to (300, 0), which puts the cell's centre
    // at (840, 960).
    Image* cell = AddImage(hub, "cell", {100, 50}, {0, 300});
    auto* label = MakeRect("num", cell->GetGameObject(), {80, 40}, {0, -50})
                      ->GetGameObject()
                      ->AddComponent<engine::Text>();
    label->SetText("X3");
    hub->GetTransform().SetLocalEulerAngles({0, 0, -90});  // a quarter clockwise: above the hub goes right
    cell->GetTransform().SetLocalEulerAngles({0, 0, 90});  // the cell turned back upright

    const std::vector<UiDraw> draws = UiDrawList::Build();
    // The hub carries no image, so the cell is draw 0 and its label, being a child, draw 1.
    ASSERT_EQ(draws.size(), 2u);
    ui_test::ExpectRect(Bounds(draws[0].triangles), {790, 935, 100, 50},
                        "the cell right of the hub, upright");
    const desktop::UiText& num = draws[1].text;
    // The turns of -90 and 90 cancel out. The label then hangs 50 below the cell's centre, at
    // (840, 910), and its 80 x 40 rectangle starts at (800, 890).
    EXPECT_NEAR(num.angle, 0, 1e-3f);
    ui_test::ExpectRect(num.rect, {800, 890, 80, 40}, "the label under the cell, as laid out in it");

    cell->GetTransform().SetLocalEulerAngles({0, 0, 0});  // the cell turns with the hub
    const std::vector<UiDraw> again = UiDrawList::Build();
    ASSERT_EQ(again.size(), 2u);
    const desktop::UiText& turned = again[1].text;
    // With the hub's turn alone, the label's offset (0, -50) becomes (-50, 0) and its centre moves
    // to (790, 960).
    EXPECT_NEAR(turned.angle, -90, 1e-3f);
    EXPECT_NEAR(turned.rect.Center().x, 790, 0.5f) << "under the cell is towards the hub";
    EXPECT_NEAR(turned.rect.Center().y, 960, 0.5f);
    // The rectangle is kept unturned about its centre, with the angle beside it. Its lower left,
    // (750, 940), is (-40, -20) from the centre; a clockwise quarter makes that (-20, 40), hence
    // (770, 1000).
    const Vector2 corner = turned.Turned({turned.rect.x, turned.rect.y});  // the label's lower left
    EXPECT_NEAR(corner.x, 770, 0.5f);
    EXPECT_NEAR(corner.y, 1000, 0.5f);
}

TEST_F(UiDrawListTest, LabelsCarryRunsScaleAndPlace) {
    engine::GameObject* canvas = HalfSizeCanvas("ui");
    auto* text =
        MakeRect("label", canvas, {400, 100}, {0, 200})->GetGameObject()->AddComponent<engine::Text>();
    text->SetText("Best <color=#ff0000>score</color>");
    text->SetFontSize(40);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->GetGameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);

    // A distance mark standing in the 3D scene, 10 m in front of the main camera.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* mark = engine::GameObject::Create("DistanceBar");
    mark->GetTransform().SetPosition({0, 0, 10});
    auto* distance = engine::GameObject::Create("dis", mark)->AddComponent<engine::Text>();
    distance->SetText("10m");
    distance->SetFontSize(48);
    engine::GameObject* behind = engine::GameObject::Create("behind");
    behind->GetTransform().SetPosition({0, 0, -5});
    engine::GameObject::Create("dis", behind)->AddComponent<engine::Text>()->SetText("5m");

    const std::vector<UiDraw> draws = UiDrawList::Build();
    // Checked before indexing: the scene label is draw 0 although the canvas was made first, and
    // the canvas label is draw 1.
    ASSERT_EQ(draws.size(), 2u) << "the label behind the camera is not drawn";
    // The mark is straight ahead, so it lands on the screen's centre. At 10 m the screen's height
    // spans about 11.55 m, or 83.1 pixels a metre, which makes a canvas unit about 0.83 pixels.
    const desktop::UiText& world = draws[0].text;
    EXPECT_EQ(world.runs.at(0).text, "10m") << "labels in the scene come first, under the UI";
    EXPECT_NEAR(world.rect.Center().x, 270, 0.5f);
    EXPECT_NEAR(world.rect.Center().y, 480, 0.5f);
    // 960 pixels over 2 * 10 * tan(30 degrees) metres, a canvas unit 0.01 m.
    EXPECT_NEAR(world.pixelsPerUnit, 960 / (20 * std::tan(3.14159265f / 6)) * 0.01f, 1e-3f);

    const desktop::UiText& label = draws[1].text;
    // The colour tag splits the text into "Best " and "score".
    ASSERT_EQ(label.runs.size(), 2u);
    EXPECT_EQ(label.runs[1].text, "score");
    // The tag sets the run's colour, but the group's alpha still applies to it.
    EXPECT_EQ(label.runs[1].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(label.pixelsPerUnit, 0.5f);
    EXPECT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.alignment, engine::TextAnchor::MiddleCenter);
    // Halved, the offset of 200 is 100 pixels and the size 200 x 50, so the centre is (270, 580)
    // and the lower left (170, 555).
    ui_test::ExpectRect(label.rect, {170, 555, 200, 50}, "label");
}

}  // namespace
