/*
 * Builds bow, arrow and sight panels from bare scene objects and checks the texts and bar fills
 * they show for a level id. The fixture fills the level, item and translation tables first, then a
 * panel is created, given an id through SetData and read back through its child objects. Later
 * tests change a global maximum, hide and show the object or switch the language to see what a
 * panel keeps and what it refreshes. The last one opens the real profile window, where the panels
 * take their ids from the record it was given.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/home/profile/ProfileWindow.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

class ProfileEquipPanelTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        GameData& data = GameData::GetInstance();
        data.ItemData[101].name = "bow_101";
        data.ItemData[102].name = "bow_102";
        data.ItemData[201].name = "arrow_201";
        data.ItemData[301].name = "sight_301";
        auto& table = engine::LocalizationTable::Instance();
        // An item's name doubles as its translation term. The "T_" prefix makes a panel that
        // prints the raw term fail the comparison.
        for (const char* term : {"bow_101", "bow_102", "arrow_201", "sight_301"})
            table.SetTranslation(term, "English", std::string("T_") + term);
        BowLevel& first = data.BowLevelDic[10101];
        first.cate_id = 101;
        first.pull_speed_show = 29;
        BowLevel& bow = data.BowLevelDic[10205];
        // The values are positional, so they depend on the field order of BowLevel: 145, 12.345
        // and 50 end up as the three attributes on the panel.
        bow = {10205, 102, 0, 0, 0, 145, 0, 0, 0, 12.345, 0, 50};
        ArrowLevel& arrow = data.ArrowLevelDic[20101];
        arrow.cate_id = 201;
        arrow.defend_show = 77.5;
        arrow.atk_show = 25;
        arrow.speed_show = 100;
        SightLevel& plain = data.SightLevelDic[30101];
        plain.cate_id = 301;
        plain.aim_speed_show = 75;
        plain.zoom_show = 55;
        SightLevel& ranged = data.SightLevelDic[30102];
        // The copy must come before the flag is set, or it would overwrite it. Levels 30101 and
        // 30102 then differ in realShowDis alone.
        ranged = plain;
        ranged.realShowDis = true;
    }

    // A match screen's panel: no profile window.
    template <class P>
    P* MakePanel() {
        // The name text, value texts and bars are in place before the panel component is added,
        // and one frame runs before the panel is handed to the test.
        engine::GameObject* object = engine::GameObject::Create("panel");
        object->AddComponent<engine::RectTransform>();
        engine::GameObject::Create("equipName", object)->AddComponent<engine::Text>();
        for (int i = 1; i <= 3; ++i) {
            engine::GameObject::Create("attr" + std::to_string(i) + "Value", object)
                ->AddComponent<engine::Text>();
            engine::GameObject::Create("progressBar" + std::to_string(i), object)
                ->AddComponent<engine::Image>();
        }
        P* panel = object->AddComponent<P>();
        FrameDriver::Step();
        return panel;
    }
    static std::array<std::string, 4> Texts(engine::GameObject* panel) {
        return {UiDriver::ReadText(panel, "equipName"), UiDriver::ReadText(panel, "attr1Value"),
                UiDriver::ReadText(panel, "attr2Value"), UiDriver::ReadText(panel, "attr3Value")};
    }
    static std::array<float, 3> Fills(engine::GameObject* panel) {
        std::array<float, 3> fills{};
        for (int i = 0; i < 3; ++i)
            fills[i] = panel->FindChild("progressBar" + std::to_string(i + 1))
                           ->GetComponent<engine::Image>()
                           ->FillAmount();
        return fills;
    }
};

TEST_F(ProfileEquipPanelTest, ValuesAndBarsAsATable) {
    struct Case {
        const char* kind;
        int id;
        std::array<std::string, 4> texts;
        std::array<float, 3> fills;
    };
    // Each fill is the value over its maximum: pull speed 145 of 290 gives 0.5, and 29 of 290
    // gives 0.1. Texts round to one decimal but bars do not, so 12.345 reads "12.3%" and fills
    // 0.12345. Ids 0 and 77 are in no table and fall back to levels 10101 and 20101. The third
    // sight row is a yes or no, so its bar is either full or empty.
    const Case cases[] = {
        {"bow", 10205, {"T_bow_102", "145.0", "12.3%", "50.0m"}, {0.5f, 0.12345f, 0.5f}},
        {"bow", 0, {"T_bow_101", "29.0", "0.0%", "0.0m"}, {0.1f, 0, 0}},
        {"arrow", 77, {"T_arrow_201", "77.5", "25.0", "100.0"}, {0.5f, 0.25f, 1}},
        {"sight", 30101, {"T_sight_301", "75.0", "55.0", "not_have"}, {0.5f, 0.5f, 0}},
        {"sight", 30102, {"T_sight_301", "75.0", "55.0", "have"}, {0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.id));
        ProfileEquipPanel* panel = nullptr;
        const std::string kind = c.kind;
        if (kind == "bow") panel = MakePanel<ProfileBow>();
        if (kind == "arrow") panel = MakePanel<ProfileArrow>();
        if (kind == "sight") panel = MakePanel<ProfileSight>();
        // A row whose kind matches none of the three names leaves the pointer null and stops here
        // instead of crashing below.
        ASSERT_NE(panel, nullptr);
        panel->SetData(c.id);
        FrameDriver::Step();
        EXPECT_EQ(Texts(panel->GetGameObject()), c.texts);
        const std::array<float, 3> fills = Fills(panel->GetGameObject());
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << "bar " << i + 1;
    }
    auto* bow = MakePanel<ProfileBow>();
    bow->SetData(0);
    EXPECT_EQ(bow->levelData.id, 0);
    EXPECT_EQ(bow->levelData.cate_id, 101) << "level 10101 stands in";
}

TEST_F(ProfileEquipPanelTest, BarsFollowTheMaximaOfTheGlobalTable) {
    // With the maximum at 580 the same 145 fills a quarter of the bar, so the divisor is read from
    // ProjectConst when the data is set. No frame runs before the check, so SetData itself must
    // write the bar.
    ProjectConst::MaxPullSpeed = 580;
    auto* bow = MakePanel<ProfileBow>();
    bow->SetData(10205);
    EXPECT_NEAR(Fills(bow->GetGameObject())[0], 0.25f, 1e-5f);
}

TEST_F(ProfileEquipPanelTest, MatchPanelKeepsItsLevelAcrossHideAndShow) {
    auto* sight = MakePanel<ProfileSight>();
    sight->SetData(30102);
    engine::GameObject* object = sight->GetGameObject();
    // No profile window exists here to supply the id again, so the level must survive in the panel
    // while its object is inactive.
    object->SetActive(false);
    FrameDriver::Step();
    object->SetActive(true);
    FrameDriver::Step();
    EXPECT_EQ(Texts(object)[1], "75.0");
    // Both sight levels show "75.0", so only this flag proves that 30102 was kept.
    EXPECT_EQ(sight->levelData.realShowDis, true);
}

TEST_F(ProfileEquipPanelTest, SightTextFollowsALanguageChange) {
    auto* sight = MakePanel<ProfileSight>();
    sight->SetData(30101);
    auto& table = engine::LocalizationTable::Instance();
    // SetData is not called again after the switch, so the panel has to refresh the term by itself
    // within the next frame.
    table.AddLanguage("German", "de");
    table.SetTranslation("not_have", "German", "nein");
    table.SetCurrentLanguage("German");
    FrameDriver::Step();
    EXPECT_EQ(Texts(sight->GetGameObject())[3], "nein");
}

TEST_F(ProfileEquipPanelTest, ProfilePanelsShowTheShownRecord) {
    CareerData career;
    career.bow = 10205;
    career.arrow = 20101;
    career.sight = 30102;
    RankCellData row;
    row.user_id = "u7";
    // The record is handed over in the callback with IsSelf false, so the panels must use these
    // ids and not the player's own record.
    ui().Show(UIWindowName::Profile, true, [career, row](BaseWindow* window) {
        auto* p = dynamic_cast<ProfileWindow*>(window);
        p->IsSelf = false;
        p->CData = career;
        p->RData = row;
    });
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Profile); }));
    engine::GameObject* card = Root(UIWindowName::Profile);
    EXPECT_FALSE(ActiveAt(card, "Bg/EquipPanel"));
    // Career and equipment share one toggle: switching it off hides the career panel and brings up
    // the equipment panel, which starts hidden.
    card->FindChild("Bg/careerToogle")->GetComponent<engine::Toggle>()->SetIsOn(false);
    FrameDriver::Step(2);
    EXPECT_TRUE(ActiveAt(card, "Bg/EquipPanel"));
    EXPECT_FALSE(ActiveAt(card, "Bg/CareerPanel"));
    EXPECT_EQ(UiDriver::ReadText(card, "Bg/EquipPanel/ProfileBow/attr2Value"), "12.3%");
    EXPECT_EQ(UiDriver::ReadText(card, "Bg/EquipPanel/ProfileArrow/attr1Value"), "77.5");
    EXPECT_EQ(UiDriver::ReadText(card, "Bg/EquipPanel/ProfileSight/attr3Value"), "have");
}

}  // namespace
}  // namespace game
