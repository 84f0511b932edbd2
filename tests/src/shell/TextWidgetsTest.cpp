/*
 * Builds small object trees, mostly from JSON, runs frames over them and compares the labels,
 * textures, colours and rects the text widgets leave behind. Widgets that act in their first frame
 * are stepped once before their effect is checked, and later changes are checked with or without a
 * further frame, which fixes when the effect has to appear. The language tests share the
 * LocalizationTable singleton with the widgets, so switching the language there reaches the
 * pictures directly. The gradient mesh test needs no canvas: it hands a vertex list straight to
 * ModifyMesh.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/MultiLanguageImage.h"
#include "src/shell/widgets/text/MultiText.h"
#include "src/shell/widgets/text/TextFade.h"
#include "src/shell/widgets/text/TextGradient.h"
#include "src/shell/widgets/text/TextUnderline.h"
#include "tests/src/shell/CanvasFixture.h"

using namespace game;
using testing_support::FrameDriver;

namespace {

class TextWidgetsTest : public testing_support::CanvasTest {};

// The three label heights differ, 40, 60 and 80, so a sum that missed or repeated a label would
// show. The block starts 10 high, far from the height it ends with.
constexpr const char* kLicence = R"({
  "name": "licence", "components": [
    {"type": "RectTransform", "sizeDelta": [900, 10]}, {"type": "CanvasGroup"},
    {"type": "MultiText", "texts": ["t0", "t1", "t2"]}],
  "children": [
    {"name": "t0", "components": [{"type": "RectTransform", "sizeDelta": [900, 40]}, {"type": "Text"}]},
    {"name": "t1", "components": [{"type": "RectTransform", "sizeDelta": [900, 60]}, {"type": "Text"}]},
    {"name": "t2", "components": [{"type": "RectTransform", "sizeDelta": [900, 80]}, {"type": "Text"}]}]
})";

// With three labels and five entries, e2, e3 and e4 all belong to the last label, and the text
// left in it is the last one, e4.
TEST_F(TextWidgetsTest, MultiTextPutsEntriesPastTheLastLabelIntoItAndGrowsAtTheEndOfTheFrame) {
    engine::GameObject* block = Build(kLicence);
    auto* text = block->GetComponent<MultiText>();
    auto label = [&](int i) {
        return block->Child(static_cast<size_t>(i))->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text->getCanvasGroup(), block->GetComponent<engine::CanvasGroup>());

    const std::vector<std::string> five{"e0", "e1", "e2", "e3", "e4"};
    text->SetContent(&five);
    EXPECT_EQ(label(0), "e0");
    EXPECT_EQ(label(1), "e1");
    EXPECT_EQ(label(2), "e4");
    EXPECT_EQ(engine::RectTransform::Of(block)->Size().y, 10) << "not before the end of the frame";
    Step();
    // The width stays 900. The height is the sum of the three label heights plus 20, so it comes
    // to 200.
    EXPECT_EQ(engine::RectTransform::Of(block)->Size(), (engine::Vector2{900, 40 + 60 + 80 + 20}));

    const std::vector<std::string> one{"only"};
    text->SetContent(&one);
    EXPECT_EQ(label(0), "only");
    EXPECT_EQ(label(1), "");
    EXPECT_EQ(label(2), "");

    // Null content leaves the labels as they are, while a shorter list blanks the labels it does
    // not reach.
    text->SetContent(nullptr);
    EXPECT_EQ(label(0), "only");
}

// The order of `textures` matters, since a language picks its entry by position: index 1 is "tw",
// 2 is "en" and 5 is "ko". The starting texture "none" is not in the list, so the widget's first
// write can be told apart.
constexpr const char* kLogo = R"({"name": "logo", "components": [{"type": "RawImage", "texture": "none"},
    {"type": "MultiLanguageImage", "textures": ["zh", "tw", "en", "de", "ja", "ko", "pt", "es", "tr"]}]})";

class MultiLanguageImageTest : public TextWidgetsTest {
protected:
    void SetUp() override {
        TextWidgetsTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        // French is registered although the picture has no texture for it, which gives the
        // fallback a real language to meet.
        for (const char* name : {"English", "Korean", "Chinese (Traditional)", "French"})
            table.AddLanguage(name);
        // Korean is chosen before the picture is built, so its first frame must show "ko"; the
        // fallback "en" would not pass for it.
        table.SetCurrentLanguage("Korean");
        picture = Build(kLogo);
        image = picture->GetComponent<engine::RawImage>();
    }
    engine::GameObject* picture = nullptr;
    engine::RawImage* image = nullptr;
};

TEST_F(MultiLanguageImageTest, ShowsTheLanguagesTextureFromTheFirstFrameAndFallsBackToEnglish) {
    EXPECT_EQ(image->Texture(), "none") << "not before its first frame";
    Step();
    EXPECT_EQ(image->Texture(), "ko");
    auto& table = engine::LocalizationTable::Instance();
    // No frame runs between the switch and the check, so the texture has to change within
    // SetCurrentLanguage itself.
    table.SetCurrentLanguage("Chinese (Traditional)");
    EXPECT_EQ(image->Texture(), "tw");
    table.SetCurrentLanguage("French");
    EXPECT_EQ(image->Texture(), "en") << "a language outside the table shows texture 2";
}

TEST_F(MultiLanguageImageTest, ReappliesOnEveryShowingAndStopsListeningWhenDestroyed) {
    Step();
    picture->SetActive(false);
    // The texture is overwritten while the picture is hidden, so "ko" can return only if showing
    // the object applies the language again, here without a frame in between.
    image->SetTexture("other");
    picture->SetActive(true);
    EXPECT_EQ(image->Texture(), "ko");

    engine::GameObject* second = Build(kLogo);
    Step();
    engine::Destroy(picture);
    // The frame lets the destruction take effect before the language changes. From here on
    // `picture` and `image` must not be used; the second picture shows that the remaining
    // listeners are still told.
    Step();
    engine::LocalizationTable::Instance().SetCurrentLanguage(
        "English");  // a dangling listener would crash here
    EXPECT_EQ(second->GetComponent<engine::RawImage>()->Texture(), "en");
}

// Alpha falls from 1 to 0.3 in 0.8 s and climbs back in the next 0.8 s. Halfway down, at 0.4 s, it
// is 1 - 0.7 / 2 = 0.65.
TEST_F(TextWidgetsTest, TextFadePulsesLinearlyWithoutEndEvenAcrossAHiding) {
    engine::GameObject* object = engine::GameObject::Create("tip", canvas);
    auto* label = object->AddComponent<engine::Text>();
    object->AddComponent<TextFade>();
    Step();
    FrameDriver::RunFor(0.4f);
    EXPECT_NEAR(label->GetColor().a, 0.65f, 0.02f);
    FrameDriver::RunFor(0.4f);
    EXPECT_NEAR(label->GetColor().a, 0.3f, 0.02f);
    FrameDriver::RunFor(0.8f);
    EXPECT_NEAR(label->GetColor().a, 1.0f, 0.02f);
    object->SetActive(false);
    // Hiding lasts half a period, from the top of the pulse to its bottom. A pulse that stopped
    // while hidden would come back near 1 instead of 0.3. The one frame after showing lets the
    // colour be written and moves the pulse slightly, hence the wider tolerance.
    FrameDriver::RunFor(0.8f);
    object->SetActive(true);
    FrameDriver::RunFor(0.0f + FrameDriver::kFrame);
    EXPECT_NEAR(label->GetColor().a, 0.3f, 0.03f) << "the pulse kept going while hidden";
}

TEST(TextGradientMesh, TopVerticesTakeTheTopColourAndBottomOnesTheBottomColour) {
    TextGradient gradient;
    gradient.colorTop = engine::Color{1, 0.5f, 0, 1};
    gradient.colorBottom = engine::Color{0, 0, 1, 0.25f};
    // Thirteen vertices make two groups of six and one left over.
    std::vector<TextGradient::Vertex> mesh(13);
    for (size_t i = 0; i < mesh.size(); ++i) {
        mesh[i].position = {static_cast<float>(i), 1, 0};
        mesh[i].uv0 = {0.1f * static_cast<float>(i), 0};
    }
    gradient.ModifyMesh(mesh);
    const std::array<uint8_t, 4> top{255, 128, 0, 255};
    // Channels are rounded to the nearest byte: 0.25 * 255 = 63.75 gives 64, and 0.5 * 255 = 127.5
    // gives 128 in `top`.
    const std::array<uint8_t, 4> bottom{0, 0, 255, 64};
    const std::array<uint8_t, 4> white{255, 255, 255, 255};
    // Within a group of six, vertices 0, 1 and 5 are the top ones. All positions here have the
    // same y, so the colour has to follow from the index and not from the height.
    const bool topCorner[6] = {true, true, false, false, false, true};
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(mesh[i].color, topCorner[i % 6] ? top : bottom) << "vertex " << i;
    EXPECT_EQ(mesh[12].color, white) << "an incomplete glyph is left alone";
    for (size_t i = 0; i < mesh.size(); ++i) {
        EXPECT_EQ(mesh[i].position, (engine::Vector3{static_cast<float>(i), 1, 0}));
        EXPECT_EQ(mesh[i].uv0, (engine::Vector2{0.1f * static_cast<float>(i), 0}));
    }
}

TEST_F(TextWidgetsTest, TextGradientDefaultsToRedOverGreen) {
    engine::GameObject* object =
        Build(R"({"name": "g", "components": [{"type": "Text"}, {"type": "TextGradient"}]})");
    auto* gradient = object->GetComponent<TextGradient>();
    EXPECT_EQ(gradient->colorTop, engine::Color::Red());
    EXPECT_EQ(gradient->colorBottom, engine::Color::Green());
}

TEST_F(TextWidgetsTest, TextUnderlineFitsUnderscoresRoundingHalfToEven) {
    engine::GameObject* title = Build(R"({
      "name": "title", "components": [{"type": "RectTransform", "sizeDelta": [300, 40]},
        {"type": "Text", "fontSize": 10, "text": "abcde"}, {"type": "TextUnderline", "underline": "line"}],
      "children": [{"name": "line", "components": [
        {"type": "RectTransform", "sizeDelta": [50, 5], "anchoredPosition": [7, 9]},
        {"type": "Text", "fontSize": 20}]}]
    })");
    auto* underline = title->GetComponent<TextUnderline>();
    auto* line = title->FindChild("line")->GetComponent<engine::Text>();
    Step();
    EXPECT_EQ(line->GetText(), "__") << "25 / 10 = 2.5 rounds to 2";
    engine::RectTransform& rect = line->GetRectTransform();
    // The line's authored size and offset, 50 by 5 at (7, 9), are given up: it is stretched over
    // the whole title.
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.OffsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0, 0}));

    struct Case {
        const char* text;
        const char* line;
    };
    // A letter at size 10 is 5 wide and an underscore at size 20 is 10 wide. Seven letters give 35
    // / 10 = 3.5, rounded to 4; three give 1.5, rounded to 2. One letter gives 0.5, which rounds
    // to 0, but at least one underscore is kept, for empty text too.
    const Case cases[] = {{"abcdefg", "____"}, {"abc", "__"}, {"ab", "_"}, {"a", "_"}, {"", "_"}};
    for (const Case& c : cases) {
        // SetText updates the title and its underline together, with no frame needed.
        underline->SetText(c.text);
        EXPECT_EQ(title->GetComponent<engine::Text>()->GetText(), c.text);
        EXPECT_EQ(line->GetText(), c.line) << "under \"" << c.text << "\"";
    }
}

}  // namespace
