/*
 * Builds small layouts in a 1080 x 1920 window and checks which faults LayoutCheck finds in them.
 * The fixture's helpers add pictures and labels by size and centre offset, and a fresh check then
 * reads the window as it stands, giving either full texts or short keys. Tests that compare keys
 * expect the exact list, so their parts are placed to cause no fault besides the intended ones.
 * The contrast test needs no layout and calls its function directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/TextPainter.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Text.h"
#include "tests/desktop_support/LayoutCheck.h"
#include "tests/engine/ui/UiTest.h"

using desktop_test::LayoutCheck;
using engine::GameObject;
using engine::Vector2;

namespace {

// A window on the 1080 x 1920 design canvas at its own size, checked with the window's font.
class LayoutCheckTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // If the fonts do not open, SetUp ends here and gtest leaves out the test body, so no test
        // runs with `window` still null.
        ASSERT_TRUE(fonts.Open(desktop::TextPainter::DefaultFolder()));
        engine::Screen::SetSize(1080, 1920);
        GameObject* canvas = MakeCanvas("ui");
        canvas->AddComponent<engine::CanvasScaler>()->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        window = MakeRect("Window", canvas, {1080, 1920})->GetGameObject();
        engine::SpriteTable::RegisterSprite("ui/disc", {{64, 64}, "sprites/disc.png", engine::Color::White(), {}});
        // Differs from the disc in meaning, not size: a button showing this sprite is expected to
        // pass without a label, one showing the disc is not.
        engine::SpriteTable::RegisterSprite("ui/close", {{64, 64}, "sprites/close.png", engine::Color::White(), {}});
    }
    engine::Image* Picture(const std::string& name, GameObject* parent, Vector2 size, Vector2 at,
                           const std::string& sprite = "ui/disc") {
        auto* image = MakeRect(name, parent, size, at)->GetGameObject()->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        return image;
    }
    engine::Text* Label(const std::string& name, GameObject* parent, Vector2 size, Vector2 at,
                        const std::string& shown, int fontSize = 40) {
        auto* text = MakeRect(name, parent, size, at)->GetGameObject()->AddComponent<engine::Text>();
        text->SetText(shown);
        text->SetFontSize(fontSize);
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
        return text;
    }
    // Two 300 x 40 bars turned 45 degrees, `apart` units between their centres across their length.
    void TurnedBars(GameObject* parent, float apart) {
        // The second centre is moved by (-step, step), which is at right angles to a bar turned 45
        // degrees and has length step * sqrt(2) = apart. For 80, step is about 56.6.
        const float step = apart / std::sqrt(2.0f);
        for (Vector2 at : {Vector2{0, 0}, Vector2{-step, step}})
            Picture(at.x == 0 ? "a" : "b", parent, {300, 40}, at)->GetTransform().SetLocalEulerAngles({0, 0, 45});
    }
    // Runs a new check on every call, so a test can add a part and ask again. Keys leave out
    // measurements and suit exact comparison; Faults gives the longer texts for messages and
    // searches.
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const LayoutCheck::Fault& fault : LayoutCheck(*window, fonts).Geometry()) keys.push_back(fault.Key());
        return keys;
    }
    std::vector<std::string> Faults() {
        std::vector<std::string> texts;
        for (const LayoutCheck::Fault& fault : LayoutCheck(*window, fonts).Geometry()) texts.push_back(fault.Text());
        return texts;
    }
    static size_t Count(const std::vector<std::string>& faults, const std::string& kind) {
        // rfind from position 0 matches only at the start of the text, and the colon ends the
        // kind, so a part's name or a longer kind beginning with the same words is not counted.
        return static_cast<size_t>(std::count_if(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.rfind(kind + ":", 0) == 0;
        }));
    }

    desktop::TextPainter fonts;
    GameObject* window = nullptr;
};

TEST_F(LayoutCheckTest, OverlapsAreFaultsUnlessABackdropOrADeclaredDecoration) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> build;
        size_t overlaps;
    };
    const std::vector<Case> cases = {
        {"two pictures half over each other",
         [this](GameObject* w) {
             // Centres are offsets from the parent's middle: a spans x -100 to 100 and b spans 0
             // to 200, so they share a strip 100 wide.
             Picture("a", w, {200, 200}, {0, 0});
             Picture("b", w, {200, 200}, {100, 0});
         },
         1},
        {"a label on its panel",
         [this](GameObject* w) {
             // The label is added after the panel and lies wholly inside it, so the panel counts
             // as its backdrop.
             Picture("panel", w, {600, 300}, {0, 0});
             Label("title", w, {500, 100}, {0, 0}, "Title");
         },
         0},
        {"a picture hiding a label under it",
         [this](GameObject* w) {
             // The reverse order of the case above: the picture comes later, so it is drawn over
             // the label and covers all of it.
             Label("score", w, {300, 100}, {0, 0}, "120");
             Picture("coin", w, {400, 200}, {0, 0});
         },
         1},
        {"a red dot on a sibling's corner, declared",
         [this](GameObject* w) {
             // The dot spans 70 to 130 both ways and the picture ends at 100, so they share a 30 x
             // 30 corner.
             Picture("mail", w, {200, 200}, {0, 0});
             Picture("dot", w, {60, 60}, {100, 100})->GetRectTransform().SetDecoration(true, "mail");
         },
         0},
        {"the same dot undeclared",
         [this](GameObject* w) {
             Picture("mail", w, {200, 200}, {0, 0});
             Picture("dot", w, {60, 60}, {100, 100});
         },
         1},
        {"a declared dot that also runs over another button",
         [this](GameObject* w) {
             Picture("mail", w, {200, 200}, {0, 0});
             // Spans x 100 to 300 and so meets mail along the line x = 100; touching edges are not
             // an overlap, which leaves the dot as the one fault.
             Picture("settings", w, {200, 200}, {200, 0});
             Picture("dot", w, {60, 60}, {100, 100})->GetRectTransform().SetDecoration(true, "mail");
         },
         1},  // the dot over settings, which it does not decorate
        {"a close button on its panel's corner, declared of the parent",
         [this](GameObject* w) {
             GameObject* panel = Picture("panel", w, {600, 600}, {0, 0})->GetGameObject();
             Picture("close", panel, {100, 100}, {300, 300}, "ui/close")->GetRectTransform().SetDecoration(true);
         },
         0},
        {"the same close button undeclared",
         [this](GameObject* w) {
             // Being a child does not excuse the button: it spans 250 to 350 both ways and sticks
             // out of the panel, whose edges are at 300.
             GameObject* panel = Picture("panel", w, {600, 600}, {0, 0})->GetGameObject();
             Picture("close", panel, {100, 100}, {300, 300}, "ui/close");
         },
         1},
        // Two bars turned an eighth, side by side 80 units apart across them: their upright bounds overlap
        // by far, the bars themselves stand 40 apart.
        {"two turned bars apart",
         [this](GameObject* w) { TurnedBars(w, 80); },
         0},
        {"two turned bars over each other",
         [this](GameObject* w) { TurnedBars(w, 20); },
         1},
        // A wheel's cell: a frame turned with its label under it, clear of it as drawn.
        {"a turned label under its turned frame",
         [this](GameObject* w) {
             // Before the turn the frame ends at y = -40 and the label begins at -44. Turning the
             // parent moves both together, so the gap of 4 remains although their upright bounds
             // would cross.
             GameObject* cell = MakeRect("cell", w, {150, 150})->GetGameObject();
             Picture("frame", cell, {110, 110}, {0, 15});
             Label("num", cell, {120, 36}, {0, -62}, "X3", 26);
             cell->GetTransform().SetLocalEulerAngles({0, 0, -36});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Groups of earlier cases stay in the window, so they are switched off to keep their parts
        // out of this case's count.
        for (size_t i = window->ChildCount(); i > 0; --i) window->Child(i - 1)->SetActive(false);
        GameObject* group = MakeRect(c.what, window, {1080, 1920})->GetGameObject();
        c.build(group);
        const std::vector<std::string> faults = Faults();
        EXPECT_EQ(Count(faults, "overlap"), c.overlaps) << testing::PrintToString(faults);
    }
}

TEST_F(LayoutCheckTest, LabelsMustFitTheirBoxAtTheirFontSize) {
    Label("fits", window, {400, 80}, {0, 400}, "Play", 48);
    Label("tooWide", window, {120, 80}, {0, 200}, "Unbelievable", 48);
    // At size 48 these 33 characters need more than one line of 400 units, and a height of 60 has
    // no room for a second.
    Label("tooTall", window, {400, 60}, {0, 0}, "one two three four five six seven", 48);
    const std::vector<std::string> faults = Faults();
    EXPECT_EQ(Count(faults, "text fit"), 2u) << testing::PrintToString(faults);
    // With two faults counted and none naming 'fits', the two must belong to the other labels.
    for (const std::string& f : faults) EXPECT_EQ(f.find("'fits'"), std::string::npos) << f;
}

TEST_F(LayoutCheckTest, EdgesButtonsAndSpritesAreChecked) {
    // Spans x -660 to -460 while the window's left edge is at -540, so part is cut off and part
    // still shows.
    Picture("cut", window, {200, 200}, {-560, 0});        // half over the left edge
    Picture("parked", window, {200, 200}, {-5000, 0});    // wholly out of view: not drawn for the player
    Picture("unknown", window, {100, 100}, {0, 600}, "ui/no_such_picture");
    GameObject* plain = Picture("plainButton", window, {200, 200}, {0, 300})->GetGameObject();
    plain->AddComponent<engine::Button>();
    GameObject* marked = Picture("closeButton", window, {200, 200}, {300, 300}, "ui/close")->GetGameObject();
    marked->AddComponent<engine::Button>();
    // Has the same disc as plainButton; the label added as its child is what keeps it from being
    // an empty button.
    GameObject* labelled = Picture("okButton", window, {300, 120}, {0, -300})->GetGameObject();
    labelled->AddComponent<engine::Button>();
    Label("label", labelled, {280, 100}, {0, 0}, "OK");
    const std::vector<std::string> faults = Faults();
    EXPECT_EQ(Count(faults, "outside"), 1u) << testing::PrintToString(faults);
    EXPECT_EQ(Count(faults, "sprite"), 1u) << testing::PrintToString(faults);
    ASSERT_EQ(Count(faults, "empty button"), 1u) << testing::PrintToString(faults);
    EXPECT_NE(testing::PrintToString(faults).find("'plainButton' shows neither"), std::string::npos);
    // A fault is named by its kind and parts alone, the same on every screen.
    EXPECT_THAT(Keys(), testing::UnorderedElementsAre("outside 'cut'", "sprite 'unknown' 'ui/no_such_picture'",
                                                      "empty button 'plainButton'"));
}

// A background scaled to cover the screen may land a float's rounding inside an edge: it still covers every
// pixel, while one short by whole pixels is a picture the sides cut.
TEST_F(LayoutCheckTest, ABackgroundCoveringTheScreenToWithinAPixelIsABackdrop) {
    // Falls 0.0005 short at top and bottom, which is forgiven. It also runs 110 past each side,
    // and that is no fault for a backdrop.
    Picture("cover", window, {1300, 1919.999f}, {0, 0});
    EXPECT_THAT(Keys(), testing::IsEmpty());
    // Falls 5 short at top and bottom, so it is no backdrop and its 110 past each side now counts
    // as outside.
    Picture("short", window, {1300, 1910}, {0, 0});
    EXPECT_THAT(Keys(), testing::ElementsAre("outside 'short'"));
}

TEST_F(LayoutCheckTest, AButtonOverTheWholeScreenIsABackdropNotAnUnlabelledControl) {
    // A dimmed backdrop, tapped to close; a button of the same look that covers only part of the screen is
    // still a control without a label.
    Picture("backdrop", window, {1080, 1920}, {0, 0})->GetGameObject()->AddComponent<engine::Button>();
    // Leaves 40 units free at each side and 60 at top and bottom, so it does not pass as a
    // backdrop.
    Picture("panel", window, {1000, 1800}, {0, 0})->GetGameObject()->AddComponent<engine::Button>();
    EXPECT_THAT(Keys(), testing::ElementsAre("empty button 'panel'"));
}

TEST_F(LayoutCheckTest, EveryLanguageButtonHasItsGlyphs) {
    if (desktop::TextPainter::DefaultWideFace().empty()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    const char* names[] = {"简体中文", "繁體中文", "日本語", "한국어", "Türkçe", "Deutsch"};
    float y = 600;
    // y drops before it is used, so the labels sit at 450, 300, 150, 0, -150 and -300; boxes 100
    // high leave gaps of 50.
    for (const char* name : names) Label(name, window, {600, 100}, {0, y -= 150}, name, 48);
    const std::vector<std::string> faults = Faults();
    EXPECT_EQ(Count(faults, "glyphs"), 0u) << testing::PrintToString(faults);
    EXPECT_EQ(Count(faults, "text fit"), 0u) << testing::PrintToString(faults);
}

TEST_F(LayoutCheckTest, ContrastRatioIsTheRatioOfRelativeLuminances) {
    // White has luminance 1 and black 0, and the ratio adds 0.05 to both: 1.05 / 0.05 = 21, the
    // largest there is. Equal colours give 1, the smallest.
    EXPECT_NEAR(LayoutCheck::ContrastRatio(engine::Color::White(), engine::Color{0, 0, 0, 1}), 21, 0.01);
    EXPECT_NEAR(LayoutCheck::ContrastRatio(engine::Color::White(), engine::Color::White()), 1, 0.001);
    // White on the lobby's old orange reads at 2.3:1, on the darker one at 3.8:1.
    EXPECT_LT(LayoutCheck::ContrastRatio(engine::Color::White(), *engine::Text::ParseColor("#fb8c00")), 3);
    EXPECT_GT(LayoutCheck::ContrastRatio(engine::Color::White(), *engine::Text::ParseColor("#e65100")), 3);
}

}  // namespace
