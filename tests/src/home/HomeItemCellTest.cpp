/*
 * Checks that a home item cell fills its icon, name and background from the item it is given, and
 * that a language change redoes the name alone. The fixture builds the child objects by hand, sets
 * the cell's sprites and item, then steps one frame, after which the test reads the parts back by
 * child name. The localization table is a shared singleton, so its translations and language are
 * set before a cell is built.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/home/lobby/HomeItemCell.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

class HomeItemCellTest : public testing_support::GameTest {
protected:
    // A cell with its three parts, given its item before its first frame.
    HomeItemCell* Cell(int id, EquipQuality quality) {
        engine::GameObject* root = engine::GameObject::Create("cell");
        for (const char* part : {"img", "bgImg"}) engine::GameObject::Create(part, root)->AddComponent<engine::Image>();
        engine::GameObject::Create("itemName", root)->AddComponent<engine::Text>();
        auto* cell = root->AddComponent<HomeItemCell>();
        cell->greenSprite = "bg/green";
        cell->blueSprite = "bg/blue";
        cell->yellowSprite = "bg/yellow";
        cell->ItemData.id = id;
        cell->ItemData.name = "bow_name";
        cell->ItemData.quality = quality;
        FrameDriver::Step(1);
        return cell;
    }
    static std::string Sprite(HomeItemCell* cell, const char* part) {
        return cell->GetGameObject()->FindChild(part)->GetComponent<engine::Image>()->Sprite();
    }
    static std::string Name(HomeItemCell* cell) {
        return cell->GetGameObject()->FindChild("itemName")->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(HomeItemCellTest, IconNameAndBackgroundByQualityAndTheNameFollowsTheLanguage) {
    auto& table = engine::LocalizationTable::Instance();
    table.SetTranslation("bow_name", "English", "Long bow");
    table.SetTranslation("bow_name", "French", "Arc long");
    table.SetCurrentLanguage("English");
    struct Case {
        EquipQuality quality;
        const char* background;
    };
    // Three sprites serve four qualities: Epic and Legend both expect the yellow one.
    for (const Case& c : {Case{EquipQuality::Normal, "bg/green"}, Case{EquipQuality::Rare, "bg/blue"},
                          Case{EquipQuality::Epic, "bg/yellow"}, Case{EquipQuality::Legend, "bg/yellow"}}) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        HomeItemCell* cell = Cell(112, c.quality);
        EXPECT_EQ(Sprite(cell, "img"), "icon/112");
        EXPECT_EQ(Sprite(cell, "bgImg"), c.background);
        EXPECT_EQ(Name(cell), "Long bow");
    }
    HomeItemCell* cell = Cell(205, EquipQuality::Rare);
    // A marker that no item would give. If the language change refilled the whole cell, the icon
    // would go back to "icon/205" and the last check would fail.
    cell->GetGameObject()->FindChild("img")->GetComponent<engine::Image>()->SetSprite("moved");
    table.SetCurrentLanguage("French");
    EXPECT_EQ(Name(cell), "Arc long");
    EXPECT_EQ(Sprite(cell, "img"), "moved") << "only the name is redone";
}

}  // namespace
}  // namespace game
