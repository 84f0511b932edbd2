/*
 * Checks the shop's item cells inside a paged list: what a cell shows for its quality, ownership,
 * equipment and new marks, what a tap does, and how a cell is scaled by its place in the view.
 * Cells draw from shared player and table data, which the tests write directly; a drawn cell picks
 * up a change when a bus message or a Refresh tells it to. SetUp therefore prepares the tables and
 * the cell template first, MakeList then builds a list and runs its first frames, and the tests
 * change data and send messages after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/data/tables/Category.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shop/equipment/EquipShopItemCell.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"

namespace {

using game::EquipQuality;
using game::EquipShopItemCell;
using game::UIPageView;
using testing_support::FrameDriver;

// The key under which SetUp registers the template and MakeList loads it.
constexpr const char* kCellTemplate = "test/equip/cell";

// Lists of 600-wide cells in a 1080-wide page view (view, viewport, content, cells), as a tab panel fills
// them.
class EquipShopItemCellTest : public list_widgets_test::ListWidgetsTest {
protected:
    void SetUp() override {
        ListWidgetsTest::SetUp();
        engine::Resources::RegisterTemplate(kCellTemplate, "cell", [](engine::GameObject& root) {
            engine::RectTransform::Ensure(root)->SetSizeDelta({600, 800});
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Button>();
            for (const char* part : {"img", "bgImg"})
                engine::RectTransform::CreateUiObject(part, &root)
                    ->GetGameObject()
                    ->AddComponent<engine::Image>();
            for (const char* part : {"lockObj", "equiped", "newLabel", "upable"})
                engine::RectTransform::CreateUiObject(part, &root);
            engine::RectTransform::CreateUiObject("itemName", &root)
                ->GetGameObject()
                ->AddComponent<engine::Text>();
            auto* cell = root.AddComponent<EquipShopItemCell>();
            // The frame sprites carry plain colour names, so a test can read from the frame which
            // quality was chosen.
            cell->greenSprite = "green";
            cell->blueSprite = "blue";
            cell->yellowSprite = "yellow";
            cell->redSprite = "red";
        });
        game::GameData& data = game::GameData::GetInstance();
        // The game data is a single shared object, so items owned in an earlier test have to be
        // removed here.
        data.OwnItemDic.clear();
        // Each category gets a first-level row in all three tables, whatever its kind. The key is
        // category * 100 + level, so level 1 of 106 is row 10601, and 5 cards are needed for the
        // next level.
        for (int cate : {101, 102, 103, 104, 105, 106, 107, 108, 205, 305}) {
            data.BowLevelDic[cate * 100 + 1] =
                game::BowLevel{.id = cate * 100 + 1, .cate_id = cate, .exp_to_next = 5};
            data.ArrowLevelDic[cate * 100 + 1] =
                game::ArrowLevel{.id = cate * 100 + 1, .cate_id = cate, .exp_to_next = 5};
            data.SightLevelDic[cate * 100 + 1] =
                game::SightLevel{.id = cate * 100 + 1, .cate_id = cate, .exp_to_next = 5};
        }
        // Level 10 of category 107, where 0 cards to the next level marks the end of the ladder.
        data.BowLevelDic[10710] = game::BowLevel{.id = 10710, .cate_id = 107, .exp_to_next = 0};
        probe = std::make_unique<testing_support::BusRecorder>(std::vector<std::string>{
            game::MessageDefine::Msg_EquipSwitch, game::MessageDefine::Msg_UpdateEquipDot});
    }
    void TearDown() override {
        // The recorder goes before the base takes its fixture down.
        probe.reset();
        ListWidgetsTest::TearDown();
    }

    static void Own(int cate, int exp, int level = 1) {
        // The first value points to the level row: Own(107, 99, 10) gives 10710, which SetUp has
        // added. A level without a row, or one of 100 and more, would lead to a missing or foreign
        // row.
        game::GameData::GetInstance().OwnItemDic[cate] = game::OwnItem{cate * 100 + level, exp, cate};
    }
    static game::UserData& user() { return game::UserData::GetInstance(); }

    struct List {
        UIPageView* view = nullptr;
        engine::RectTransform* content = nullptr;
        std::vector<EquipShopItemCell*> cells;
    };
    // One list of the given categories, its cells' first frame run.
    List MakeList(const std::vector<game::Category>& items, float x = 0) {
        List list;
        engine::RectTransform* view = MakeRect("view" + std::to_string(++lists), canvas, {1080, 900});
        view->SetAnchoredPosition({x, 0});
        engine::RectTransform* viewport = MakeRect("viewport", view->GetGameObject(), {1080, 900});
        list.content = engine::RectTransform::CreateUiObject("content", viewport->GetGameObject());
        // Content is tied to the left edge and stretched over the height, with its pivot on that
        // edge, so its anchored x says directly how far the list has been moved.
        list.content->SetAnchors({0, 0}, {0, 1});
        list.content->SetPivot({0, 0.5f});
        list.content->SetSizeDelta({1080, 0});
        auto cellTemplate = engine::Resources::Load<engine::Template>(kCellTemplate);
        for (size_t i = 0; i < items.size(); ++i) {
            auto* cell =
                cellTemplate->Instantiate(list.content->GetGameObject())->GetComponent<EquipShopItemCell>();
            // Item and index are set before any frame runs, because the cell's first drawing uses
            // them. The index equals the position among the children, so it matches the page
            // number.
            cell->ItemData = items[i];
            cell->Index = static_cast<int>(i);
            list.cells.push_back(cell);
        }
        list.view = view->GetGameObject()->AddComponent<UIPageView>();
        list.view->SetContent(list.content);
        list.view->SetViewport(viewport);
        list.view->SetPageTemplate(cellTemplate);
        // Content, viewport and page template have to be in place before this call, and the cells
        // must already be under the content.
        list.view->Refresh();
        FrameDriver::Step(2);
        return list;
    }
    static bool Shown(EquipShopItemCell* cell, const char* part) {
        return cell->GetGameObject()->FindChild(part)->ActiveSelf();
    }
    static std::string Frame(EquipShopItemCell* cell) {
        return cell->GetGameObject()->FindChild("bgImg")->GetComponent<engine::Image>()->Sprite();
    }
    static game::Category Bow(int id, EquipQuality quality = EquipQuality::Normal) {
        // The picture is not set here; the test expects it to follow from the id alone.
        return game::Category{
            .id = id, .name = "bow" + std::to_string(id), .quality = quality, .max_level = 10};
    }

    std::unique_ptr<testing_support::BusRecorder> probe;
    int lists = 0;
};

TEST_F(EquipShopItemCellTest, DisplayByQualityOwnershipEquipAndMarks) {
    user().EquipedBowId = 108;
    user().EquipedArrowId = 205;
    // Marks are kept per kind. Category 105 is marked but not owned, so its cell has to show the
    // lock and no label.
    user().dotRecord = game::DotRecord{.bows = {105, 108}, .arrows = {}, .sights = {305}};
    Own(106, 5);       // exactly enough cards for the next level
    Own(107, 99, 10);  // the last level
    Own(108, 0);
    // 4 of 5 cards: owned, but one short of an upgrade, unlike 106 with 5 of 5. Category 107 has
    // 99 cards and still cannot rise, as it is at its last level.
    Own(205, 4);
    Own(305, 0);
    struct Case {
        game::Category item;
        const char* frame;
        bool lock, badge, upable, label;
    } cases[] = {
        {Bow(105, EquipQuality::Normal), "green", true, false, false, false},  // marked but not owned
        {Bow(106, EquipQuality::Rare), "blue", false, false, true, false},
        {Bow(107, EquipQuality::Epic), "yellow", false, false, false, false},
        {Bow(108, EquipQuality::Legend), "red", false, true, false, true},
        {game::Category{.id = 205, .name = "arrow", .quality = EquipQuality::Normal}, "green", false, true,
         false, false},
        {game::Category{.id = 305, .name = "sight", .quality = EquipQuality::Rare}, "blue", false, false,
         false, true},
    };
    std::vector<game::Category> items;
    for (const Case& c : cases) items.push_back(c.item);
    List list = MakeList(items);
    // Cells come in the order of the items, so case and cell share an index.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EquipShopItemCell* cell = list.cells[i];
        SCOPED_TRACE(c.item.id);
        EXPECT_EQ(Frame(cell), c.frame);
        EXPECT_EQ(cell->GetGameObject()->FindChild("img")->GetComponent<engine::Image>()->Sprite(),
                  "icon/" + std::to_string(c.item.id));
        EXPECT_EQ(Shown(cell, "lockObj"), c.lock);
        EXPECT_EQ(Shown(cell, "equiped"), c.badge);
        EXPECT_EQ(Shown(cell, "upable"), c.upable);
        EXPECT_EQ(Shown(cell, "newLabel"), c.label);
    }

    std::string error;
    // A quality has four frames to choose from, so a value of 5 must be stopped when the data is
    // read.
    EXPECT_FALSE(game::JsonMapper::ReadObject<game::Category>(R"({"id":109,"quality":5})",
                                                              game::JsonMapper::Mode::Plain, error))
        << "the category reader refuses a quality outside 1 to 4";

    user().EquipedBowId = 106;
    // Changing the equipped id alone redraws nothing; this message makes the cells look again. The
    // badge moves from 108 to 106 without a frame in between.
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::EQUIP_CHANGE, game::funmsg::Payload{});
    EXPECT_TRUE(Shown(list.cells[1], "equiped"));
    EXPECT_FALSE(Shown(list.cells[3], "equiped"));

    // An upgrade re-runs only the owned check of that category: the badge is not looked at again.
    game::GameData::GetInstance().OwnItemDic[106].exp = 0;
    user().EquipedBowId = 101;
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_UpgradeEquip, 999);
    EXPECT_TRUE(Shown(list.cells[1], "upable")) << "another category's upgrade";
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_UpgradeEquip, 106);
    EXPECT_FALSE(Shown(list.cells[1], "upable"));
    // Bow 101 is equipped by now, so a full redraw would have removed this badge.
    EXPECT_TRUE(Shown(list.cells[1], "equiped"));
    user().dotRecord.bows = {};
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_UpgradeEquip, 108);
    // The new mark belongs to the same check as the upgrade sign, so clearing the record shows up
    // after an upgrade message for 108.
    EXPECT_FALSE(Shown(list.cells[3], "newLabel"));
}

// Two lists shown side by side: selecting page 3 in one clears only that list's cell 3.
TEST_F(EquipShopItemCellTest, SelectingClearsTheMarkOfItsOwnListOnly) {
    for (int cate : {101, 102, 103, 104, 105, 106, 107, 108}) Own(cate, 0);
    user().dotRecord = game::DotRecord{.bows = {104, 108}, .arrows = {}, .sights = {}};
    List first = MakeList({Bow(101), Bow(102), Bow(103), Bow(104)});
    // Placed 2000 units away, clear of the first list's width of 1080. Both lists have a cell with
    // index 3, so a cell that reacted to the index alone would clear the wrong mark.
    List second = MakeList({Bow(105), Bow(106), Bow(107), Bow(108)}, 2000);
    ASSERT_TRUE(Shown(first.cells[3], "newLabel"));
    ASSERT_TRUE(Shown(second.cells[3], "newLabel"));
    // Building the lists may already have sent messages, and the next check compares the full
    // sequence.
    probe->Clear();

    first.cells[3]->OnClickSelf();
    EXPECT_EQ(first.view->currentPageIndex(), 3);
    // The order matters: the switch goes out first, and the dots are announced after the mark has
    // been dealt with.
    EXPECT_EQ(probe->Names(), (std::vector<std::string>{game::MessageDefine::Msg_EquipSwitch,
                                                        game::MessageDefine::Msg_UpdateEquipDot}));
    EXPECT_FALSE(Shown(first.cells[3], "newLabel"));
    // Just 104 is taken out of the stored record; 108 belongs to the second list's cell.
    EXPECT_EQ(user().dotRecord.bows, (std::vector<int>{108}));
    EXPECT_TRUE(Shown(second.cells[3], "newLabel")) << "the other list's cell 3 keeps its label";
    // -1 means that no selection has reached this cell.
    EXPECT_EQ(second.cells[3]->CurIndex(), -1);

    // The page already selected: nothing sent, nothing cleared.
    user().dotRecord.bows = {104, 108};
    probe->Clear();
    first.cells[3]->OnClickSelf();
    EXPECT_TRUE(probe->Names().empty());
    EXPECT_EQ(user().dotRecord.bows, (std::vector<int>{104, 108}));

    // A redraw of the selected page keeps its label hidden and announces the dots again.
    first.cells[3]->Refresh();
    // The record still holds 104, so the label stays hidden because the page is selected, not
    // because the mark is gone.
    EXPECT_FALSE(Shown(first.cells[3], "newLabel"));
    EXPECT_EQ(probe->Names(), (std::vector<std::string>{game::MessageDefine::Msg_UpdateEquipDot}));
}

TEST_F(EquipShopItemCellTest, CellsGrowTowardsTheMiddleOfTheView) {
    List list = MakeList({Bow(101), Bow(102)});
    list.view->SetEnabled(false);  // holds the content where the test puts it
    struct Case {
        // The scale is 0.8 in the middle and falls evenly with the distance, by 0.15 over 600
        // units, the width of a cell: at 300 it is 0.8 - 0.075 = 0.725. At 900 the same slope
        // would give 0.575, but it stops at 0.65. Both directions count alike.
        float contentX, scale;
    } cases[] = {{0, 0.8f}, {-300, 0.725f}, {300, 0.725f}, {-600, 0.65f}, {-900, 0.65f}};
    for (const Case& c : cases) {
        list.content->SetAnchoredPosition({c.contentX, 0});
        // Moving the content scales nothing by itself; the cells do it in their frame.
        FrameDriver::Step(1);
        EXPECT_NEAR(list.cells[0]->GetGameObject()->GetTransform().LocalScale().x, c.scale, 1e-4f)
            << c.contentX;
        EXPECT_NEAR(list.cells[0]->GetGameObject()->GetTransform().LocalScale().z, c.scale, 1e-4f)
            << c.contentX;
    }
    // A hidden cell does no scaling work.
    list.cells[0]->GetGameObject()->SetActive(false);
    list.content->SetAnchoredPosition({0, 0});
    FrameDriver::Step(1);
    // The content is back in the middle, where a visible cell would be at 0.8, so the 0.65 from
    // the last case shows that the hidden one did not update.
    EXPECT_NEAR(list.cells[0]->GetGameObject()->GetTransform().LocalScale().x, 0.65f, 1e-4f);
}

}  // namespace
