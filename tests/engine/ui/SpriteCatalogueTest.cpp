/*
 * Loads sprite catalogues from JSON text and checks what the sprite table answers afterwards. One
 * test follows a good catalogue from lookup by name or pattern to an image's native size; the
 * other shows that a bad row discards the good one beside it. Both work on the global table, which
 * the base fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

class SpriteCatalogueTest : public ui_test::UiTest {};

TEST_F(SpriteCatalogueTest, RowsKeepTheirLookAndPatternsCoverFamilies) {
    // An assertion, because the lookups below dereference their results and need these rows. The
    // button's border fits its size: 24 + 24 and 20 + 28 are both 48, within 64.
    ASSERT_EQ(SpriteTable::LoadCatalogueText(R"({
        "common/btn_green": {"size": [64, 64], "image": "sprites/rounded.png", "color": "#43a047",
                             "border": [24, 20, 24, 28]},
        "game_flag/*": {"size": [120, 80], "color": "#90a4ae"},
        "game_flag/TW": {"size": [120, 80], "color": "#ff0000"},
        "game_*": {"size": [10, 10]}
    })"),
              "");
    const auto button = SpriteTable::Find("common/btn_green");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->image, "sprites/rounded.png");
    EXPECT_EQ(button->color, Color::FromBytes(0x43, 0xa0, 0x47));
    EXPECT_EQ(button->border, (Vector4{24, 20, 24, 28}));

    EXPECT_EQ(SpriteTable::Find("game_flag/FR")->color, Color::FromBytes(0x90, 0xa4, 0xae)) << "the pattern";
    EXPECT_EQ(SpriteTable::Find("game_flag/TW")->color, Color::Red()) << "a row of its own wins";
    EXPECT_EQ(SpriteTable::Size("game_x"), (Vector2{10, 10})) << "the shorter pattern covers the rest";
    EXPECT_FALSE(SpriteTable::Has("flag/FR"));
    const auto plain = SpriteTable::Find("game_flag/FR");
    EXPECT_TRUE(plain->image.empty()) << "no picture: a flat rectangle";

    auto* flag =
        RectTransform::CreateUiObject("flag", MakeCanvas("ui"))->GetGameObject()->AddComponent<Image>();
    // There is no row for this name, so the native size of 120 x 80 shows that images resolve
    // patterns too.
    flag->SetSprite("game_flag/DE");
    EXPECT_TRUE(flag->SetNativeSize());
    EXPECT_EQ(flag->GetRectTransform().Size(), (Vector2{120, 80}));
}

TEST_F(SpriteCatalogueTest, AFaultyCatalogueIsRefusedWhole) {
    // Each entry breaks one rule, such as a missing or negative size or an image path outside the
    // relative tree. In the first border case the two 30s add up to 60, more than the 40
    // available.
    const std::vector<std::string> faulty = {
        "[]",
        "not json",
        R"({"a": {"color": "#ffffff"}})",
        R"({"a": {"size": [-1, 4]}})",
        R"({"a": {"size": [4, 4], "color": "blue-ish"}})",
        R"({"a": {"size": [40, 40], "border": [30, 0, 30, 0]}})",
        R"({"a": {"size": [40, 40], "border": [1, 2, 3]}})",
        R"({"a": {"size": [4, 4], "image": "/etc/passwd"}})",
        R"({"a": {"size": [4, 4], "image": "sprites/../../secret.png"}})",
    };
    for (const std::string& text : faulty) {
        SCOPED_TRACE(text);
        const std::string good = R"("ok": {"size": [1, 1]})";
        // Puts a valid row in front of the faulty one: {"a": ...} becomes {"ok": ...,"a": ...}.
        // Texts that don't start with a brace are loaded unchanged.
        const std::string doc = text.front() == '{' ? "{" + good + "," + text.substr(1) : text;
        EXPECT_NE(SpriteTable::LoadCatalogueText(doc), "");
        EXPECT_FALSE(SpriteTable::Has("ok")) << "nothing of a faulty catalogue is kept";
    }
    EXPECT_NE(SpriteTable::LoadCatalogue("config/no_such_catalogue"), "");
}

}  // namespace
