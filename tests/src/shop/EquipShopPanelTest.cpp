/*
 * Runs the equipment shop page in a fake home layout and checks what its bow, arrow and sight
 * panels show, send and store. SetUp fills the shared GameData and UserData tables, Open builds
 * the page and picks a tab, and the helpers then read texts, fills, cells and models through the
 * `page` and `panelObject` it leaves behind. Data set before Open shapes the first refresh; data
 * changed later shows after a pick, a re-showing, a direct redraw or a bus message. Server replies
 * are scripted per path and take effect as frames are pumped. The second fixture adds cash, an
 * empty purchase journal and a paying store, and follows a purchase from tap to verification to
 * granted card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/screen/RectLocalPosition.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/shop/equipment/EquipShopItemCell.h"
#include "src/shop/equipment/EquipShopPanel.h"
#include "src/shop/equipment/EquipShopWindow.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/startup/starter.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ModelInView.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::PurchaseOutcome;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// Server paths used both to script replies and to count what was sent: equipping an item, buying
// with cash, and verifying a store payment.
constexpr const char* kReplace = "item/replace";
constexpr const char* kCashBuy = "purchase/equip_by_cash";
constexpr const char* kEquipShopPanelVerify = "purchase/cash";

// The Equip page of the home layout over a small category table: bows 101 (Normal), 102 (Rare), 103 (Epic),
// 104 (Legend), 150 (Normal); arrows 201, 202; sights 301, 302 (302 shows the distance). Every category
// has levels 01 to 12 (max_level 12, ten cards a level); bow 101, arrow 201 and sight 301 are owned and
// equipped.
class EquipShopPanelTest : public shop_test::ShopTest {
protected:
    // Fills the singletons before any page exists, since a panel takes its lists and its equipped
    // item from them at its first refresh. Derived fixtures have to call this before changing
    // single values.
    void SetUp() override {
        ShopTest::SetUp();
        GameData& data = GameData::GetInstance();
        // The order matters to the page index checks: the bows come out as 101, 102, 103, 104,
        // 150, so 103 is page 2 and 150 is page 4.
        const std::vector<std::pair<int, EquipQuality>> cates = {
            {101, EquipQuality::Normal}, {102, EquipQuality::Rare},   {103, EquipQuality::Epic},
            {104, EquipQuality::Legend}, {150, EquipQuality::Normal}, {201, EquipQuality::Normal},
            {202, EquipQuality::Epic},   {301, EquipQuality::Normal}, {302, EquipQuality::Rare}};
        for (const auto& [id, quality] : cates) {
            data.ItemData[id] = Category{id, "equip_" + std::to_string(id), quality, 12, 0};
            for (int lv = 1; lv <= 12; ++lv) {
                // A level id is the category id followed by a two-digit level: bow 101 at level 5
                // is 10105. Twelve levels fit in two digits, so the ranges of neighbouring
                // categories, 10112 and 10201 for instance, do not meet.
                const int levelId = id * 100 + lv;
                // Every category gets a row in all three level tables whatever its kind, which
                // keeps the loop simple. The bow numbers are chosen to give different fills and
                // formats: 145, 12.5 and 50.
                data.BowLevelDic[levelId] = BowLevel{.id = levelId, .cate_id = id, .pull_speed_show = 145,
                                                     .exp_to_next = 10, .atk_add_show = 12.5, .range_show = 50};
                data.ArrowLevelDic[levelId] =
                    ArrowLevel{.id = levelId, .cate_id = id, .defend_show = 31, .exp_to_next = 10};
                // The zoom and aim speed values differ so that swapped attribute rows would be
                // noticed, and realShowDis is true for 302 alone so that the third row can be seen
                // in both states.
                data.SightLevelDic[levelId] = SightLevel{.id = levelId, .cate_id = id, .zoom_show = 55,
                                                         .aim_speed_show = 75, .exp_to_next = 10,
                                                         .realShowDis = id == 302};
            }
        }
        // Starts from an empty collection so that exactly three categories are owned, each at
        // level 1 with 3 cards out of the 10 that the level needs.
        data.OwnItemDic.clear();
        for (int id : {101, 201, 301}) data.OwnItemDic[id] = OwnItem{id * 100 + 1, 3, id};
        engine::LocalizationTable& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        table.AddLanguage("French", "fr");
        // The French texts differ from their terms, so a check can tell a translated text from a
        // raw term. A term that is itself an English sentence reads like untranslated English when
        // it is shown raw.
        for (const auto& [term, text] : std::vector<std::pair<const char*, const char*>>{
                 {"MAX", "MAXI"}, {"have", "oui"}, {"not_have", "non"}, {"Continue", "Continuer"},
                 {"Lose connection,please login!", "Connexion perdue"}, {"Retry", "Encore"},
                 {"equip_101", "Arc 101"}, {"bow_range_desc", "Portee"}})
            table.SetTranslation(term, "French", text);
        // These two English entries serve the language change test. "TOP" differs from the term
        // "MAX" on purpose, so showing the bare term would not pass for a translation.
        table.SetTranslation("MAX", "English", "TOP");
        table.SetTranslation("equip_101", "English", "Bow 101");
        // Tests run in French unless they change the language themselves, which is why
        // expectations go through Translate or name the French text.
        table.SetCurrentLanguage("French");
        UserData& user = UserData::GetInstance();
        // The equipped ids match the owned ones. A test that equips something else before Open
        // usually has to own it too, or the owned view has no page for it.
        user.EquipedBowId = 101;
        user.EquipedArrowId = 201;
        user.EquipedSightId = 301;
    }

    // The page with the tab of `kind` shown; answers its panel once it has had its first frames (a panel's
    // first refresh comes in the frame after its start).
    EquipShopPanel* Open(const char* kind = "bow") {
        // Replaces the `page` pointer, so the helpers below read from the latest page. Tests that
        // open several pages and want the earlier one gone destroy it themselves.
        page = BuildHomePage("EquipPage");
        if (!page) return nullptr;
        FrameDriver::Step(3);
        // The bow tab is the one a new page shows, so it needs no toggle. For the others the kind
        // builds both names: "arrow" gives "tabs/arrowToggle" and "arrowPanel".
        if (std::string(kind) != "bow") {
            engine::GameObject* toggle = page->FindChild(std::string("tabs/") + kind + "Toggle");
            if (!toggle) return nullptr;
            toggle->GetComponent<engine::Toggle>()->SetIsOn(true);
            FrameDriver::Step(3);
        }
        panelObject = page->FindChild(std::string(kind) + "Panel");
        return panelObject ? panelObject->GetComponent<EquipShopPanel>() : nullptr;
    }
    // Needs the object and its parents to be active, so a part inside a hidden panel counts as
    // hidden. A path that finds nothing also reads as not shown.
    bool Shown(const std::string& path) const {
        engine::GameObject* o = panelObject->FindChild(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) const { return UiDriver::ReadText(panelObject, path); }
    // Precondition: the path exists and carries an Image, as neither is checked before use. The
    // same holds for the views, the camera and the model root below.
    float Fill(const std::string& path) const {
        return panelObject->FindChild(path)->GetComponent<engine::Image>()->FillAmount();
    }
    UIPageView* View(const char* name) const { return panelObject->FindChild(name)->GetComponent<UIPageView>(); }
    // The camera hangs under the page and is shared by the tabs, while the model root below
    // belongs to one panel.
    engine::Transform& Camera() const { return page->FindChild("equipCamera")->GetTransform(); }
    engine::Transform& ModelRoot() const { return panelObject->FindChild("equipRoot")->GetTransform(); }
    // Adds or overwrites an owned entry, with the level folded into its id: Own(101, 5, 0) stores
    // 10105 with no cards. It announces nothing, so an open panel keeps its old display until
    // something redraws it.
    void Own(int id, int level, int exp) {
        GameData::GetInstance().OwnItemDic[id] = OwnItem{id * 100 + level, exp, id};
    }
    // Shows category `id` in the detail view as a page change of the "all" view would.
    void Pick(EquipShopPanel& panel, int id) {
        // Turns the category id into the page index the panel's handler expects, as 102 becomes 1
        // in the default bow list. An id that is not in the panel's list leaves the detail view as
        // it was.
        const auto& all = panel.AllDatas();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].id == id) panel.OnCurrentChangeAll(static_cast<int>(i));
    }
    void SwitchOwned(bool on) {
        // The click flips the toggle, so `on` is the state expected afterwards and not a value
        // being set. Asking for the state the page is already in fails the assertion, which leaves
        // this helper but not the calling test.
        UiDriver::Click(page, "ownToggle");
        ASSERT_EQ(page->GetComponent<EquipShopWindow>()->OwnedOn, on);
        FrameDriver::Step();
    }
    // Collects the tips directly under the "top" layer in child order, so the newest added child
    // is last. Without that layer the list is empty.
    std::vector<engine::GameObject*> Tips() const {
        std::vector<engine::GameObject*> tips;
        engine::GameObject* top = uiRoot->FindChild("top");
        for (size_t i = 0; top && i < top->ChildCount(); ++i)
            if (top->Child(i)->GetComponent<TipsEquipDscWindow>()) tips.push_back(top->Child(i));
        return tips;
    }
    // Compares axis by axis within 0.01. Angles are not wrapped, so 359.995 and 0 degrees count as
    // different.
    static bool Near(engine::Vector3 a, engine::Vector3 b) {
        return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.z - b.z) < 0.01f;
    }

    // Set by Open, or by a test that builds the page by hand to control its frames. Both pointers
    // must be set before the reading helpers are used.
    engine::GameObject* page = nullptr;
    engine::GameObject* panelObject = nullptr;
};

TEST_F(EquipShopPanelTest, FirstShowingStandsOnTheEquippedItemWithItsModelAndTheCameraLoop) {
    // Equipped and owned before Open, because the first refresh chooses the page to stand on. Bow
    // 103 is third of the five bows, page 2, and second of the owned 101 and 103, page 1.
    UserData::GetInstance().EquipedBowId = 103;
    Own(103, 1, 0);
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cateData.id, 103);
    ASSERT_EQ(panel->AllDatas().size(), 5u) << "bows only, in table order";
    EXPECT_EQ(panel->AllDatas()[4].id, 150);
    EXPECT_EQ(View("allPageview")->currentPageIndex(), 2);
    ASSERT_EQ(panel->OwnDatas().size(), 2u);
    EXPECT_EQ(View("ownedPageview")->currentPageIndex(), 1);
    EXPECT_EQ(Text("itemName"), "equip_103");
    EXPECT_TRUE(panel->CameraLoopRunning());
    engine::GameObject* model = panel->Model(103);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(Near(model->GetTransform().LocalPosition(), {0, 0, 82}));
    EXPECT_TRUE(Near(model->GetTransform().LocalScale(), {192, 192, 192}));
    EXPECT_EQ(panel->Model(101), nullptr) << "no model for a category never shown";
}

// Through a whole camera loop (a bow's root turning the while), each tab's model stays in front of the page's
// camera and in its view.
TEST_F(EquipShopPanelTest, EachTabsModelStaysInFrontOfTheCameraAndInViewThroughTheLoop) {
    ASSERT_EQ(engine::MeshStandIns::LoadTable(starter::kMeshStandIns), "");
    struct Case {
        const char* tab;
        int item;
        float seconds;  // the camera loop's length; a sight's camera rests
    };
    UserData::GetInstance().EquipedBowId = 103;
    Own(103, 1, 0);
    // The bow and arrow cameras are followed for the sum of the loop's four legs, 2 + 5 + 7 + 2 =
    // 16 seconds. The sight's camera does not move, so 2 seconds are enough there.
    for (const Case& c :
         {Case{"bow", 103, 2 + 5 + 7 + 2}, Case{"arrow", 201, 2 + 5 + 7 + 2}, Case{"sight", 301, 2}}) {
        SCOPED_TRACE(c.tab);
        EquipShopPanel* panel = Open(c.tab);
        ASSERT_NE(panel, nullptr);
        const engine::GameObject* model = panel->Model(c.item);
        engine::GameObject* cameraObject = page->FindChild("equipCamera");
        ASSERT_TRUE(model && cameraObject);
        const testing_support::ModelInView seen = testing_support::FollowModelInView(
            *model, *cameraObject->GetComponent<engine::Camera>(), c.seconds);
        // Guards the two zero checks below, which would also hold if nothing had been sampled.
        EXPECT_GT(seen.samples, 20);
        EXPECT_EQ(seen.behind, 0) << "of " << seen.samples << " moments, the model reached the camera";
        EXPECT_EQ(seen.outOfView, 0) << "of " << seen.samples
                                     << " moments, the model's middle was out of the view";
    }
}

// Opens the panel once, then rewrites the owned entry for each row and redraws. The cue needs both
// a level below 12 and a full set of ten cards: level 7 with 10 cards has it, level 11 with 0 does
// not.
TEST_F(EquipShopPanelTest, LevelProgressAndUpgradeCueOfAnOwnedItem) {
    struct Case {
        int level, exp;
        const char* levelText;
        const char* progress;
        float fill;
        bool cue;
    } cases[] = {
        {1, 3, "1", "3/10", 0.3f, false},
        {12, 10, "12", "MAX", 1, false},  // at max_level: no cue whatever the cards
        {7, 10, "7", "10/10", 1, true},
        {11, 0, "11", "0/10", 0, false},
    };
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Own(101, c.level, c.exp);
        // Redraws the detail view directly, since changing the owned entry does not notify the
        // panel.
        panel->CurrentChangeInit();
        EXPECT_EQ(Text("unlockPanel/level"), c.levelText);
        // The std::string makes this a comparison of characters; two plain C strings would be
        // compared by address. The MAX row is expected in the current language, while counts such
        // as "3/10" are taken as they stand.
        EXPECT_EQ(Text("unlockPanel/progress"), c.progress == std::string("MAX") ? Translate("MAX") : c.progress);
        EXPECT_NEAR(Fill("unlockPanel/progressBar"), c.fill, 1e-4);
        // The three parts of the cue must appear and disappear together, so each is compared with
        // the same flag.
        for (const char* cue : {"unlockPanel/upgradeArrow", "unlockPanel/upgradeLight", "unlockPanel/upgradeBtn"})
            EXPECT_EQ(Shown(cue), c.cue) << cue;
    }
}

TEST_F(EquipShopPanelTest, BarsFillOverTheirTimeInTheTabsFormats) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Starts the bars again, because the frames run inside Open have already begun to fill them.
    // The next line reads the fill before another frame passes, which is why exactly 0 is
    // expected.
    panel->CurrentChangeInit();
    EXPECT_EQ(Fill("attrs/progressBar1"), 0) << "each showing starts the bars empty";
    FrameDriver::Step(30);
    // The first bar is full at 290, so a pull speed of 145 fills half of it. The other two are
    // measured against 100: 12.5 gives 0.125 and 50 gives 0.5.
    EXPECT_NEAR(Fill("attrs/progressBar1"), 145.0f / 290, 1e-3);
    EXPECT_NEAR(Fill("attrs/progressBar2"), 0.125f, 1e-3);
    EXPECT_NEAR(Fill("attrs/progressBar3"), 0.5f, 1e-3);
    // The texts keep one decimal, and the unit depends on the row: none for the first, a percent
    // sign for the second and metres for the third.
    EXPECT_EQ(Text("attrs/Num1"), "145.0");
    EXPECT_EQ(Text("attrs/Num2"), "12.5%");
    EXPECT_EQ(Text("attrs/Num3"), "50.0m");
}

TEST_F(EquipShopPanelTest, TheSightsThirdRowIsHaveOrNotHaveAtOnce) {
    Own(302, 1, 0);
    EquipShopPanel* panel = Open("sight");
    ASSERT_NE(panel, nullptr);
    // The equipped sight 301 does not show the distance, so the row reads the "not have" term with
    // an empty bar. Picking 302 must turn both around.
    EXPECT_EQ(Text("attrs/Num3"), Translate("not_have"));
    EXPECT_EQ(Fill("attrs/progressBar3"), 0);
    Pick(*panel, 302);
    EXPECT_EQ(Text("attrs/Num3"), Translate("have"));
    EXPECT_EQ(Fill("attrs/progressBar3"), 1) << "no fill over time for the third bar";
    // The first row is the aim speed, 75, and the second the zoom, 55, the reverse of the order in
    // which SetUp fills them in.
    EXPECT_EQ(Text("attrs/Num1"), "75.0");
    EXPECT_EQ(Text("attrs/Num2"), "55.0");
    EXPECT_FALSE(panel->CameraLoopRunning());
    // A sight has no camera loop, so the camera has to rest exactly at its start position.
    EXPECT_TRUE(Near(Camera().LocalPosition(), EquipShopPanel::camPos));
    engine::GameObject* model = panel->Model(302);
    ASSERT_NE(model, nullptr);
    // The sight's model carries the same spinner component as an arrow's, while its position has
    // its own offset.
    EXPECT_NE(model->GetComponent<ArrowAround>(), nullptr);
    EXPECT_TRUE(Near(model->GetTransform().LocalPosition(), {0, 0, -185}));
}

TEST_F(EquipShopPanelTest, ButtonsFollowTheQualityAndTheOwnership) {
    // The shipped product table lacks the equipment products: their prices read "not key".
    struct Case {
        int id;
        bool owned, equipped;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        const char* price;  // the visible price text; null for none
    } cases[] = {
        {101, false, false, {"lockPanel/BtnGet"}, {"lockPanel/BtnBuy", "unlockPanel"}, nullptr},
        {101, true, true, {"unlockPanel"}, {"unlockPanel/btnUse", "unlockPanel/BtnBuy1"}, nullptr},
        {101, true, false, {"unlockPanel/btnUse"}, {"unlockPanel/BtnBuy1"}, nullptr},
        {102, false, false, {"lockPanel/BtnBuy", "lockPanel/BtnBuy/cashObj"},
         {"lockPanel/BtnGet", "lockPanel/BtnBuy/TxtPrice"}, nullptr},
        {102, true, true, {"unlockPanel/BtnBuy1", "unlockPanel/BtnBuy1/cashObj1"},
         {"unlockPanel/btnUse", "unlockPanel/BtnBuy1/TxtPrice1"}, nullptr},
        {102, true, false, {"unlockPanel/btnUse"}, {"unlockPanel/BtnBuy1"}, nullptr},
        {103, false, false, {"lockPanel/BtnBuy", "lockPanel/BtnBuy/TxtPrice"},
         {"lockPanel/BtnGet", "lockPanel/BtnBuy/cashObj"}, "lockPanel/BtnBuy/TxtPrice"},
        {103, true, true, {"unlockPanel/BtnBuy1", "unlockPanel/BtnBuy1/TxtPrice1"},
         {"unlockPanel/btnUse", "unlockPanel/BtnBuy1/cashObj1"}, "unlockPanel/BtnBuy1/TxtPrice1"},
        {103, true, false, {"unlockPanel/btnUse"}, {"unlockPanel/BtnBuy1"}, nullptr},
        {104, false, false, {"lockPanel/BtnBuy", "lockPanel/BtnBuy/TxtPrice"},
         {"lockPanel/BtnGet", "lockPanel/BtnBuy/cashObj"}, "lockPanel/BtnBuy/TxtPrice"},
        {104, true, true, {"unlockPanel/BtnBuy1", "unlockPanel/BtnBuy1/TxtPrice1"},
         {"unlockPanel/btnUse", "unlockPanel/BtnBuy1/cashObj1"}, "unlockPanel/BtnBuy1/TxtPrice1"},
        {104, true, false, {"unlockPanel/btnUse"}, {"unlockPanel/BtnBuy1"}, nullptr},
    };
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.owned ? c.equipped ? " equipped" : " owned" : " not owned"));
        // The rows share one panel and one owned table, so the entry is removed first. Otherwise
        // 101, owned since SetUp, or an item left by the row before would count as owned.
        GameData::GetInstance().OwnItemDic.erase(c.id);
        if (c.owned) Own(c.id, 1, 0);
        // Bow 150 stands in as the equipped one when the row's own item is not, so the item being
        // shown is never equipped by accident.
        UserData::GetInstance().EquipedBowId = c.equipped ? c.id : 150;
        Pick(*panel, c.id);
        for (const char* part : c.shown) EXPECT_TRUE(Shown(part)) << part;
        for (const char* part : c.hidden) EXPECT_FALSE(Shown(part)) << part;
        // Only rows with a store price name a text to read; cash prices and the other states leave
        // it null.
        if (c.price) {
            EXPECT_EQ(Text(c.price), "not key");
        }
    }
}

TEST_F(EquipShopPanelTest, ViewsLandOnTheEquippedItemAndOnlyTheVisibleOneActs) {
    // Owned are now 101 and 104, so 104 is page 1 of the owned view and page 3 of the full one.
    Own(104, 1, 0);
    UserData::GetInstance().EquipedBowId = 104;
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(View("allPageview")->currentPageIndex(), 3);
    EXPECT_EQ(View("ownedPageview")->currentPageIndex(), 1);
    // Owned entry 0 is bow 101. If the hidden view acted on the change, the detail view would
    // leave 104, so an unchanged id shows that it was ignored.
    panel->OnCurrentChangeOwned(0);
    EXPECT_EQ(panel->cateData.id, 104) << "the hidden view's page change does not act";
    // Moves the detail view away from the equipped bow first; otherwise the return to 104 in the
    // loop below would prove nothing.
    Pick(*panel, 102);
    EXPECT_EQ(panel->cateData.id, 102);
    // Goes to the owned view and back. Each switch must bring the detail view to the equipped item
    // again and show exactly one of the two views.
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "to owned" : "back to all");
        SwitchOwned(owned);
        EXPECT_EQ(panel->cateData.id, 104);
        EXPECT_EQ(Shown("ownedPageview"), owned);
        EXPECT_EQ(Shown("allPageview"), !owned);
    }
    // An equipped id the owned list lacks leaves that view on page 0.
    UserData::GetInstance().EquipedBowId = 150;
    SwitchOwned(true);
    EXPECT_EQ(View("ownedPageview")->currentPageIndex(), 0);
    // The full view follows too, although it is hidden at this moment: 150 is the fifth bow, so
    // page 4.
    EXPECT_EQ(View("allPageview")->currentPageIndex(), 4);
}

TEST_F(EquipShopPanelTest, TheOwnedViewRepointsOnlyChangedCellsAndOnlyGrows) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->OwnCells().size(), 1u);
    // Cell addresses are kept so that the later checks can tell a reused cell from a rebuilt one
    // with the same content.
    const EquipShopItemCell* first = panel->OwnCells()[0].Get();
    const std::vector<EquipShopItemCell*> all = [&] {
        std::vector<EquipShopItemCell*> cells;
        for (const auto& c : panel->AllCells()) cells.push_back(c.Get());
        return cells;
    }();
    Own(102, 1, 0);
    panelObject->SetActive(false);
    panelObject->SetActive(true);  // every later showing is a full refresh
    ASSERT_EQ(panel->OwnCells().size(), 2u);
    EXPECT_EQ(panel->OwnCells()[0].Get(), first);
    EXPECT_EQ(panel->OwnCells()[1].Get()->ItemData.id, 102);
    // One owned entry is left for two existing cells. The first cell, which stood for 101, must
    // now point at 102, and the second stays in the view.
    GameData::GetInstance().OwnItemDic.erase(101);
    panel->Init();
    ASSERT_EQ(panel->OwnCells().size(), 2u) << "a view never shrinks";
    EXPECT_EQ(panel->OwnCells()[0].Get()->ItemData.id, 102) << "re-pointed at the new first entry";
    ASSERT_EQ(panel->AllCells().size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(panel->AllCells()[i].Get(), all[i]) << "made once";
}

TEST_F(EquipShopPanelTest, ALongListIsBuiltOverFramesFromTheEquippedItemsPageOn) {
    GameData& data = GameData::GetInstance();
    // Adds 36 bows between 104 and 150, which makes 4 + 36 + 1 = 41. Bow 131 then has index 4 +
    // (131 - 105) = 30. Their level 1 rows alone are filled in, which is the level 131 is owned
    // at.
    for (int id = 105; id <= 140; ++id) {
        data.ItemData[id] = Category{id, "equip_" + std::to_string(id), EquipQuality::Normal, 12, 0};
        data.BowLevelDic[id * 100 + 1] = BowLevel{.id = id * 100 + 1, .cate_id = id, .exp_to_next = 10};
    }
    Own(131, 1, 0);
    UserData::GetInstance().EquipedBowId = 131;  // the 31st of 41 bows
    // Built by hand instead of through Open, whose fixed frames would run past the moment right
    // after the first refresh that this test looks at.
    page = BuildHomePage("EquipPage");
    ASSERT_NE(page, nullptr);
    panelObject = page->FindChild("bowPanel");
    auto* panel = panelObject->GetComponent<EquipShopPanel>();
    UIPageView* all = View("allPageview");
    // Stops as soon as the panel reports its first refresh, so the cell count below is that of the
    // first batch.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return panel->Inited(); }, 5));
    ASSERT_EQ(panel->AllDatas().size(), 41u);
    size_t built = panel->AllCells().size();
    // The equipped item is at index 30 and its neighbour at 31, so indexes 0 to 31 make at least
    // 32 cells.
    EXPECT_GE(built, 32u) << "the equipped item's page and the next one";
    EXPECT_LT(built, 41u) << "not every cell in the first frame";
    EXPECT_EQ(all->currentPageIndex(), 30);
    EXPECT_EQ(panel->cateData.id, 131);
    // The frame limit keeps the loop finite if the building never ends. The check after it tells a
    // finished list from a loop that merely ran out of frames.
    for (int frame = 0; frame < 20 && !panel->AllCellsBuilt(); ++frame) {
        FrameDriver::Step();
        // Compares the growth in this one frame with the panel's limit, then moves the baseline on
        // for the next frame.
        EXPECT_LE(panel->AllCells().size() - built, EquipShopPanel::kCellsPerFrame);
        built = panel->AllCells().size();
        EXPECT_EQ(all->currentPageIndex(), 30) << "the added pages keep the page the player stands on";
        EXPECT_EQ(panel->cateData.id, 131) << "nor change the detail view";
    }
    ASSERT_TRUE(panel->AllCellsBuilt());
    ASSERT_EQ(panel->AllCells().size(), 41u);
    ASSERT_EQ(all->pagesPos().size(), 41u);
    // A page's normalized position changes as pages are added: with even spacing, index 30 lies at
    // 30/31 among 32 pages but at 30/40 among 41. Both the scroll target and the actual position
    // must therefore be moved along, or the view would drift to another page.
    EXPECT_FLOAT_EQ(all->targethorizontal(), all->pagesPos()[30]);
    EXPECT_FLOAT_EQ(all->HorizontalNormalizedPosition(), all->pagesPos()[30]);
    for (size_t i = 0; i < 41; ++i) {
        const EquipShopItemCell* cell = panel->AllCells()[i].Get();
        ASSERT_NE(cell, nullptr);
        // Data, stored index and place among the siblings must agree for cells from the first
        // batch and for late ones, since a tap turns a cell into a page.
        EXPECT_EQ(cell->ItemData.id, panel->AllDatas()[i].id);
        EXPECT_EQ(cell->Index, static_cast<int>(i));
        EXPECT_EQ(cell->GetGameObject()->SiblingIndex(), static_cast<int>(i));
        if (i == 0) continue;
        // Reads the cell's local x, so the loop can compare each gap with the one between the
        // first two cells. A late cell laid out differently would break the even step.
        const auto x = [&](size_t k) {
            return RectLocalPosition::Get(*engine::RectTransform::Of(panel->AllCells()[k].Get()->GetGameObject())).x;
        };
        EXPECT_FLOAT_EQ(x(i) - x(i - 1), x(1) - x(0)) << "one page step from the previous cell: " << i;
    }
    // A late cell's tap goes to its page and shows its category.
    panel->AllCells()[40].Get()->OnClickSelf();
    EXPECT_EQ(all->currentPageIndex(), 40);
    EXPECT_EQ(panel->cateData.id, 150);
}

// Runs a 2:1 screen, where the views are scaled by 1.27, and a 16:9 one, where they keep scale 1.
TEST_F(EquipShopPanelTest, ATallScreenScalesTheViewsBeforeTheFirstRefreshOnly) {
    for (auto [width, height, scale] : {std::tuple{1080, 2160, 1.27f}, std::tuple{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(height);
        // The size has to be set before Open, because the scale is applied on the way to the first
        // refresh.
        ASSERT_TRUE(engine::Screen::SetSize(width, height));
        EquipShopPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        for (const char* view : {"allPageview", "ownedPageview"})
            EXPECT_FLOAT_EQ(panelObject->FindChild(view)->GetTransform().LocalScale().y, scale) << view;
        // Puts the scale back to 1 by hand. After hiding and showing the panel it must still be 1,
        // which shows that a later showing does not scale again.
        panelObject->FindChild("allPageview")->GetTransform().SetLocalScale({1, 1, 1});
        page->FindChild("bowPanel")->SetActive(false);
        page->FindChild("bowPanel")->SetActive(true);
        FrameDriver::Step();
        EXPECT_FLOAT_EQ(panelObject->FindChild("allPageview")->GetTransform().LocalScale().y, 1.0f);
        // Removes the page so that the next screen size starts with a panel that has not refreshed
        // yet.
        engine::Destroy(page);
        FrameDriver::Step();
    }
}

TEST_F(EquipShopPanelTest, TheBowPreviewTurnsKeepsItsModelsAndFollowsTheViewer) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    const float before = ModelRoot().LocalEulerAngles().y;
    FrameDriver::Step(10);
    // Measures the turn in the negative direction across the wrap at 360. From 5 to 353 degrees
    // gives 5 - 353 + 360 = 12; from 50 to 38 gives 372, which fmod brings back to 12. Ten frames
    // of 1.2 degrees make that 12.
    const float turned = std::fmod(before - ModelRoot().LocalEulerAngles().y + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 12.0f, 0.05f) << "-1.2 degrees a frame";
    engine::GameObject* model = panel->Model(101);
    // Leaving a category hides its model and keeps it. Coming back must show the same object
    // instead of making a second one.
    Pick(*panel, 102);
    EXPECT_FALSE(model->ActiveSelf());
    Pick(*panel, 101);
    EXPECT_EQ(panel->Model(101), model) << "the kept model";
    EXPECT_TRUE(model->ActiveSelf());
    // Read without a frame in between, so it shows that a pick resets the root's angle before the
    // turning goes on.
    EXPECT_TRUE(Near(ModelRoot().LocalEulerAngles(), {0, 0, 0}));

    // Opening the viewer stops the camera loop and puts the camera at a fixed place in front of
    // the model.
    ASSERT_TRUE(UiDriver::Click(panelObject, "equipBtn"));
    EXPECT_TRUE(Shown("equipShow"));
    EXPECT_FALSE(panel->CameraLoopRunning());
    EXPECT_TRUE(Near(Camera().LocalPosition(), {0, 10, -50}));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_TouchEquipShowTips, true);
    // The angle is taken right after the touch message, so the frames that follow would reveal
    // further turning.
    const engine::Vector3 held = ModelRoot().LocalEulerAngles();
    FrameDriver::Step(5);
    EXPECT_TRUE(Near(ModelRoot().LocalEulerAngles(), held)) << "no turning while the viewer is touched";
    // Closing the viewer has to undo both effects: the touch flag is cleared and the camera loop
    // starts again.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CloseEquipShowTips);
    EXPECT_FALSE(panel->IsTouch());
    EXPECT_TRUE(panel->CameraLoopRunning());

    // The loop runs from camPos: z first, to 220 in 2 s.
    FrameDriver::Step(60);
    // Sixty frames are half of the 2 second leg, so z is halfway from 0 to 220. Starting from the
    // viewer's z of -50 would put the midpoint at 85, outside the tolerance, so this also shows
    // that the loop restarted from camPos.
    EXPECT_NEAR(Camera().LocalPosition().z, 110, 2);
    EXPECT_NEAR(Camera().LocalPosition().y, 10, 0.01);
    // Hiding the panel must stop the loop and put the shared camera back, since another tab of the
    // page uses the same camera next.
    panelObject->SetActive(false);
    EXPECT_FALSE(panel->CameraLoopRunning());
    EXPECT_TRUE(Near(Camera().LocalPosition(), EquipShopPanel::camPos));
}

TEST_F(EquipShopPanelTest, TheArrowSpinnerPausesWhileTheViewerIsTouched) {
    EquipShopPanel* panel = Open("arrow");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->CameraLoopRunning());
    engine::GameObject* model = panel->Model(201);
    ASSERT_NE(model, nullptr);
    // An arrow turns through a component on its own model, so the pause is read from that
    // component and not from the root's angle as for a bow.
    auto* spinner = model->GetComponent<ArrowAround>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(Near(model->GetTransform().LocalPosition(), {40, 50, -185}));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_TouchEquipShowTips, true);
    EXPECT_TRUE(spinner->Paused());
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CloseEquipShowTips);
    EXPECT_FALSE(spinner->Paused());
    EXPECT_TRUE(panel->CameraLoopRunning());
}

TEST_F(EquipShopPanelTest, EquipStoresTheChoiceOnlyOnAcceptance) {
    // Bow 150 is owned but not equipped, the state in which the Use button is shown.
    Own(150, 1, 0);
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Pick(*panel, 150);
    BusRecorder bus({MessageDefine::EQUIP_CHANGE});
    // The replies are used up in order: the first tap is refused and the second accepted, so one
    // panel goes through both outcomes.
    server.QueueReplies(kReplace, {Reply::Json(R"({"code":"9","success":"false"})"), Reply::Ok({})});
    ASSERT_TRUE(UiDriver::Click(panelObject, "unlockPanel/btnUse"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
    EXPECT_EQ(UserData::GetInstance().GetEquipBow(), 101) << "a refusal changes nothing";
    EXPECT_EQ(bus.Count(MessageDefine::EQUIP_CHANGE), 0u);
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), Translate("Continue"));
    // Closes the refusal dialog and gives it two frames before the button is tapped again.
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);

    ASSERT_TRUE(UiDriver::Click(panelObject, "unlockPanel/btnUse"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return UserData::GetInstance().GetEquipBow() == 150; }));
    // The accepted choice must reach the saved settings as well as the player data in memory, and
    // it is announced once.
    EXPECT_EQ(engine::Settings::Instance().GetInt("EquipBow", 0), 150);
    EXPECT_EQ(bus.Count(MessageDefine::EQUIP_CHANGE), 1u);
    const auto sent = server.RequestsTo(kReplace);
    ASSERT_EQ(sent.size(), 2u);
    // The request names the category, 150, and not the level id 15001 held in the owned entry.
    EXPECT_EQ(sent[1].Field("item_id"), "150");
    FrameDriver::Step(2);
    EXPECT_FALSE(Shown("unlockPanel/btnUse")) << "the full refresh shows it equipped";
}

TEST_F(EquipShopPanelTest, ThreeFailedSendsEndInOneRetryDialogAndRetrySendsThreeMore) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Own(150, 1, 0);
    Pick(*panel, 150);
    // SetReply answers every further request on the path this way, unlike QueueReplies, whose
    // entries are used once. That keeps both rounds of sending failing.
    server.SetReply(kReplace, Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(panelObject, "unlockPanel/btnUse"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    // One tap leads to three sends before the player is asked, and the waiting window must be gone
    // by the time the dialog stands.
    EXPECT_EQ(server.RequestsTo(kReplace).size(), 3u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), Translate("Retry"));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    // Waits for the sixth request first and for the dialog afterwards, so the dialog found is not
    // taken for the one from the first round. The count is then read again to show that the sends
    // stopped at six.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kReplace).size() == 6; }));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    EXPECT_EQ(server.RequestsTo(kReplace).size(), 6u);
    EXPECT_EQ(UserData::GetInstance().GetEquipBow(), 101);
}

TEST_F(EquipShopPanelTest, RefusalAndLostConnectionDialogsTranslateAsEachTabDoes) {
    struct Case {
        const char* kind;
        // The flags record which of two texts each tab translates. The arrow tab translates the
        // lost connection text and leaves the button raw; the bow and sight tabs do the reverse.
        int id;
        bool offlineTranslated, continueTranslated;
    } cases[] = {{"bow", 150, false, true}, {"arrow", 202, true, false}, {"sight", 302, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A static flag that the end of the previous round left at false, so each round has to set
        // it again before its first request.
        HttpNetWork::isConnect = true;
        EquipShopPanel* panel = Open(c.kind);
        ASSERT_NE(panel, nullptr);
        Own(c.id, 1, 0);
        Pick(*panel, c.id);
        server.SetReply(kReplace, Reply::Json(R"({"code":"9","success":"false"})"));
        ASSERT_TRUE(UiDriver::Click(panelObject, "unlockPanel/btnUse"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
        ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
        EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"),
                  c.continueTranslated ? "Continuer" : "Continue");
        UIManager::Instance()->CloseAllWindow();
        FrameDriver::Step(2);

        server.SetReply(kReplace, Reply::Status(500));
        HttpNetWork::isConnect = false;
        BusRecorder bus({MessageDefine::Msg_ReLogin});
        // Requests add up over the rounds, so the check below compares with this count instead of
        // a fixed number.
        const size_t before = server.RequestsTo(kReplace).size();
        ASSERT_TRUE(UiDriver::Click(panelObject, "unlockPanel/btnUse"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
        EXPECT_EQ(server.RequestsTo(kReplace).size(), before + 1) << "no silent resend without a connection";
        ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
        // The untranslated text is the term itself, so the raw case expects this very sentence.
        const std::string text = "Lose connection,please login!";
        EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"),
                  c.offlineTranslated ? "Connexion perdue" : text);
        // Confirming the dialog asks for a new login through the bus. The recorder was created
        // before the tap, so the message is caught.
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count(MessageDefine::Msg_ReLogin) == 1; }));
        engine::Destroy(page);
        FrameDriver::Step(2);
    }
}

TEST_F(EquipShopPanelTest, UpgradeOpensTheTabsWindowWithItsCategoryOrAsksForALogin) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Without a login the tap has to end in a question, and the upgrade window must stay closed.
    HttpNetWork::isLogin = false;
    panel->OnClickUpgrade();
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt"), "Please login first!");
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), "Login");
    EXPECT_FALSE(Showing(UIWindowName::UpgradeBow));
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);

    HttpNetWork::isLogin = true;
    panel->OnClickUpgrade();
    ASSERT_TRUE(Entered(UIWindowName::UpgradeBow));
    // Looks at the window's concrete type to read which category it was opened with; a different
    // window class would give null here.
    auto* window = dynamic_cast<UpgradeEquipWindow*>(UIManager::Instance()->GetWindow(UIWindowName::UpgradeBow));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cateData.id, 101);

    // Writing the owned entry alone changes nothing on screen. The message sent next makes the
    // panel read level 5.
    Own(101, 5, 0);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpgradeBow);
    EXPECT_EQ(Text("unlockPanel/level"), "5") << "the upgrade message redraws the detail view";
}

TEST_F(EquipShopPanelTest, GetSendsThePlayerToTheBoxShopAndDescriptionsMakeTips) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    BusRecorder bus({MessageDefine::Msg_HomeShowPage});
    panel->OnClickGet();
    // The target page is left in a static of the shop window before the home layout is told to
    // show the shop, so both halves are checked.
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Box);
    EXPECT_EQ(bus.Values<HomePageEnum>(MessageDefine::Msg_HomeShowPage), std::vector{HomePageEnum::Shop});

    struct Case {
        int num;
        const char* term;
    } cases[] = {{1, "bow_pull_speed_desc"}, {2, "bow_add_atk_desc"}, {3, "bow_range_desc"}, {7, "bow_range_desc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        // Tips stay on the layer from one tap to the next, so the count is taken before each tap
        // and the newest tip is read from the end.
        const std::vector<engine::GameObject*> before = Tips();
        panel->OnClickDescBtn(c.num);
        const std::vector<engine::GameObject*> tips = Tips();
        ASSERT_EQ(tips.size(), before.size() + 1) << "a new tip each tap";
        EXPECT_EQ(UiDriver::ReadText(tips.back(), "tips/desc"), Translate(c.term));
    }
}

TEST_F(EquipShopPanelTest, ALanguageChangeTranslatesTheNameAndMaxAgain) {
    Own(101, 12, 0);
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text("unlockPanel/progress"), Translate("MAX"));
    EXPECT_EQ(Text("itemName"), "Arc 101");
    // Nothing is refreshed between the change of language and the reads, so the texts have to
    // follow the change by themselves.
    ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage("English"));
    EXPECT_EQ(Text("unlockPanel/progress"), "TOP");
    EXPECT_EQ(Text("itemName"), "Bow 101");
}


// Buying from the tabs: the fixture's player holds 50 cash and the store pays.
class EquipShopBuyTest : public EquipShopPanelTest {
protected:
    void SetUp() override {
        EquipShopPanelTest::SetUp();
        // Fifty is exactly the price of a Rare item, so one purchase is affordable and 49 is just
        // too little.
        UserData::GetInstance().SetCash(50, true);
        // Assigns a journal that is present but empty, which is not the same as the unset state
        // the last test creates with reset.
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        fakes->store.SetDefaultOutcome(PurchaseOutcome::Success);
    }
    static std::vector<std::string> Identifiers() { return Journal(&PurchaseRecord::identifier); }
    // Answers the cards of an owned item, or -1 when it is not owned, so that owned with 0 cards
    // stays distinguishable.
    static int Exp(int id) {
        const auto& owned = GameData::GetInstance().OwnItemDic;
        auto it = owned.find(id);
        return it == owned.end() ? -1 : it->second.exp;
    }
    // Taps the buy button of the detail view and waits for the verification's answer.
    void BuyFromStore(const char* button, size_t verificationsBefore = 0) {
        ASSERT_TRUE(UiDriver::Click(panelObject, button));
        // Waits for one verification more than the given number, so callers pass how many were
        // sent before. With a number that is too low the wait ends at once on an old request.
        // Settling the network and two more frames then let the panel act on the answer.
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kEquipShopPanelVerify).size() > verificationsBefore; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(2);
    }
    const std::vector<std::string>& Design() const { return fakes->analytics.designEvents; }
    bool Designed(const std::string& id) const {
        return std::find(Design().begin(), Design().end(), id) != Design().end();
    }
};

// The cash after a Rare purchase is the reply's; a lost reply is offered again only once the balances show
// it did not land.
TEST_F(EquipShopBuyTest, ARareItemCostsFiftyCashInOneRequest) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Pick(*panel, 102);
    // One below the price: the tap must lead to the cash shop window, and the frames that follow
    // leave time in which no request may go out.
    UserData::GetInstance().SetCash(49, true);
    ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
    ASSERT_TRUE(Entered(UIWindowName::GotoCashShop));
    FrameDriver::Step(5);
    EXPECT_TRUE(server.RequestsTo(kCashBuy).empty());
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);

    UserData::GetInstance().SetCash(50, true);
    // The first request fails and later ones get the standing reply. Its balance of 30 is not the
    // 0 that taking 50 from 50 would give, so the final check can tell the server's number from a
    // local sum.
    server.QueueReplies(kCashBuy, {Reply::Status(500)});
    server.SetReply(kCashBuy, Reply::Ok({{"current_coin", 0}, {"current_cash", 30}}));
    // The balance query still shows 50 cash, which means the lost purchase did not go through, and
    // this is what allows Retry to be offered.
    server.SetReply("reward/freeCoin/info",
                    Reply::Ok({{"current_coin", UserData::GetInstance().GetCoin()}, {"current_cash", 50}}));
    ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    // Cancel is on the left and Retry on the right here, the opposite side from the retry dialog
    // for equipping.
    engine::GameObject* dialog = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), Translate("Cancel"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), Translate("Retry"));
    EXPECT_EQ(Exp(102), -1);
    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return GameData::GetInstance().IsEquipUnlock(102); }));
    FrameDriver::Step(2);
    const auto sent = server.RequestsTo(kCashBuy);
    ASSERT_EQ(sent.size(), 2u) << "the lost one and the one Retry sent";
    EXPECT_EQ(sent[1].Field("item_id"), "102");
    EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), 1u);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 30) << "the reply's balance stands";
    EXPECT_TRUE(Designed("rare_bow"));
    // A newly bought item starts with one card.
    EXPECT_EQ(Exp(102), 1);
    const std::vector<int>& marks = UserData::GetInstance().dotRecord.bows;
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 102), 0) << "no new-item mark";
    EXPECT_TRUE(Shown("unlockPanel")) << "the detail view shows it owned at once";
    EXPECT_TRUE(panel->AllCells()[1].Get()->ItemData.id == 102);
    EXPECT_EQ(UiDriver::ReadText(page, "ownNum"), EquipShopWindow::OwnedText(EquipKind::Bow));
    EXPECT_EQ(panel->OwnCells().size(), 1u) << "the owned view grows at its next full refresh";
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
}

TEST_F(EquipShopBuyTest, AnEpicBowIsPaidJournaledVerifiedAndGrantedOnce) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Pick(*panel, 103);
    // The first verification fails after the store has taken the payment, so the test can look at
    // the state in between: journal entry kept, nothing granted.
    server.QueueReplies(kEquipShopPanelVerify, {Reply::Status(500)});
    server.SetReply(kEquipShopPanelVerify, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    BuyFromStore("lockPanel/BtnBuy");
    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    const PayRequest& paid = fakes->store.Purchases()[0];
    EXPECT_EQ(paid.sku, ProjectConst::LegendBow) << "quality 3 sells under the legendary product";
    EXPECT_EQ(Identifiers(), std::vector<std::string>{ProjectConst::LegendBow}) << "kept without an answer";
    const auto first = server.RequestsTo(kEquipShopPanelVerify).back();
    EXPECT_EQ(first.Field("item_id"), "103");
    // The verification names the item but carries no purchase_id field.
    EXPECT_FALSE(first.json.contains("purchase_id"));
    EXPECT_EQ(Exp(103), -1);

    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));  // Retry
    // Two requests in total: the failed one and the one that Retry sent. The payment itself must
    // not be repeated, so the store count below stays at 1.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kEquipShopPanelVerify).size() == 2; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    FrameDriver::Step(2);
    EXPECT_EQ(fakes->store.Purchases().size(), 1u) << "no second payment";
    EXPECT_TRUE(Identifiers().empty());
    EXPECT_EQ(Exp(103), 1);
    EXPECT_TRUE(Designed("Legendary_bow_999"));
    // The verification's reply says 2 cash, so an unchanged 50 shows that its balances were left
    // alone.
    EXPECT_EQ(UserData::GetInstance().GetCash(), 50) << "the verification's balances are not read";
    EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    ASSERT_FALSE(fakes->attribution.revenues.empty());
    EXPECT_NEAR(fakes->attribution.revenues.back().amount, 9.99, 1e-4);

    // The equipped Epic bow bought again: one more card in the detail view.
    UserData::GetInstance().EquipedBowId = 103;
    panel->CurrentChangeInit();
    // Two verifications have been sent so far, so the helper waits for the third. The card count
    // then goes from 1 to 2.
    BuyFromStore("unlockPanel/BtnBuy1", 2);
    EXPECT_EQ(Exp(103), 2);
    EXPECT_EQ(Text("unlockPanel/progress"), "2/10");
}

TEST_F(EquipShopBuyTest, TheStoreCallCarriesTheTabsProductAmountAndNames) {
    GameData::GetInstance().projectConfig.Channel = AppChannel::OPPO;
    struct Case {
        const char* kind;
        int id;
        const char* sku;
        int amount;
    } cases[] = {{"bow", 104, ProjectConst::EpicBow, 1999},
                 {"arrow", 202, ProjectConst::LegendArrow, 499},
                 {"sight", 302, ProjectConst::EpicSight, 999}};
    // Raised from Rare to Legend, because a Rare sight is sold for cash and would not reach the
    // store.
    GameData::GetInstance().ItemData[302].quality = EquipQuality::Legend;
    // A cancelled payment still records the store call with its fields, yet brings no grant and no
    // journal entry, so the rows do not affect one another.
    fakes->store.SetDefaultOutcome(PurchaseOutcome::Cancel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EquipShopPanel* panel = Open(c.kind);
        ASSERT_NE(panel, nullptr);
        Pick(*panel, c.id);
        const size_t before = fakes->store.Purchases().size();
        ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::TipsSingleButton); }));
        ASSERT_EQ(fakes->store.Purchases().size(), before + 1);
        const PayRequest& paid = fakes->store.Purchases().back();
        EXPECT_EQ(paid.sku, c.sku);
        EXPECT_EQ(paid.amount, c.amount);
        // Name and description use the raw term and not its translation, although the language is
        // French.
        EXPECT_EQ(paid.productName, "equip_" + std::to_string(c.id)) << "the name term itself";
        EXPECT_EQ(paid.description, "Get a equip_" + std::to_string(c.id));
        EXPECT_TRUE(Identifiers().empty()) << "a failed payment leaves no entry";
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
        EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), Translate("Purchase failed!"));
        UIManager::Instance()->CloseAllWindow();
        engine::Destroy(page);
        FrameDriver::Step(2);
    }
}

TEST_F(EquipShopBuyTest, VerificationRefusalsEraseOnlyTheirOwnEntryOnSettlingCodes) {
    struct Case {
        const char* code;
        bool erased;
    } cases[] = {{"14", true}, {"13", true}, {"9", false}};
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Pick(*panel, 103);
    // Counts the verifications of earlier rounds for BuyFromStore, which is handed 0, 1 and 2 in
    // turn.
    size_t verifications = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // An older unverified purchase stays whatever the answer.
        PurchaseRecord older;
        // An entry for another product, so that removing too much would be visible in every round.
        older.identifier = ProjectConst::LegendArrow;
        older.oder = std::string("older-") + c.code;
        older.item_id = 202;
        // Replaces the whole journal, so each round starts with just its own older entry.
        UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{older}};
        server.SetReply(kEquipShopPanelVerify, Reply::Json(std::string(R"({"code":")") + c.code + R"(","success":"false"})"));
        BuyFromStore("lockPanel/BtnBuy", verifications++);
        // The older entry is expected first and the new one after it, as the journal keeps them in
        // the order they were added.
        std::vector<std::string> left = {ProjectConst::LegendArrow};
        if (!c.erased) left.push_back(ProjectConst::LegendBow);
        EXPECT_EQ(Identifiers(), left);
        EXPECT_EQ(Exp(103), -1) << "nothing granted";
        ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton));
        UIManager::Instance()->CloseAllWindow();
        FrameDriver::Step(2);
    }
}

TEST_F(EquipShopBuyTest, TabsAnswerOnlyTheStorePurchasesTheyStarted) {
    EquipShopPanel* bow = Open();
    ASSERT_NE(bow, nullptr);
    Pick(*bow, 103);
    // Another seller's product, and a tap while a store purchase runs, do nothing here.
    SDKManager::purchasing = true;
    ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
    EXPECT_TRUE(fakes->store.Purchases().empty());
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    SDKManager::purchasing = false;
    // Names a product this tab did not start. Neither the success nor the failure message for it
    // may write to the journal or open a dialog.
    PurchaseDataCache::curPayIdentifier = "varnholt.verararo.free.game.android.cash.60";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PaySuccess, PurchaseDataCache::curPayIdentifier);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PayFailed, PurchaseDataCache::curPayIdentifier);
    FrameDriver::Step(3);
    EXPECT_TRUE(Identifiers().empty());
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));

    // The bow tab's purchase is answered while the arrow tab is shown.
    fakes->store.SetDefaultOutcome(PurchaseOutcome::NoAnswer);
    server.SetReply(kEquipShopPanelVerify, Reply::Ok({{"current_coin", 1}, {"current_cash", 2}}));
    ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
    ASSERT_EQ(fakes->store.Purchases().size(), 1u);
    // Switching the tab hides the bow panel while its purchase is still open; the assertion below
    // makes sure that it really is inactive.
    page->FindChild("tabs/arrowToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    FrameDriver::Step(2);
    ASSERT_FALSE(panelObject->ActiveInHierarchy());
    // Fills in by hand what the payment handler reads, since the fake store gives no answer here.
    // It has to be in place before the success message is sent.
    PurchaseDataCache::curPayIdentifier = ProjectConst::LegendBow;
    PurchaseDataCache::curPayOder = "paid-later";
    PurchaseDataCache::curPayJson = R"({"orderId":"paid-later"})";
    SDKManager::purchasing = false;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PaySuccess, std::string(ProjectConst::LegendBow));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return GameData::GetInstance().IsEquipUnlock(103); }));
    // Exactly one verification: the hidden bow tab sent it, and the visible arrow tab did not
    // answer the same message.
    EXPECT_EQ(server.RequestsTo(kEquipShopPanelVerify).size(), 1u);
}

TEST_F(EquipShopBuyTest, APaymentWhoseAnswerNeverCameIsInTheJournalFileForTheNextLogin) {
    EquipShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Pick(*panel, 103);
    // The verification goes out but is never answered, which leaves the purchase paid and
    // unconfirmed.
    server.SetReply(kEquipShopPanelVerify, Reply::NoAnswer());
    ASSERT_TRUE(UiDriver::Click(panelObject, "lockPanel/BtnBuy"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kEquipShopPanelVerify).size() == 1; }));
    // Writes pending file changes out before the list in memory is dropped, so the journal can be
    // read back.
    ASSERT_TRUE(engine::FileStore::Flush());
    // The process ends here; the next start reads the journal back from its file.
    UserData::GetInstance().purchaseRecordList.reset();
    // The list was just unset, so the identifier found below can have come from the file alone.
    // The item is still not owned; the open entry is what a later login has to work with.
    UserData::GetInstance().ReadPurchaseRecord();
    EXPECT_EQ(Identifiers(), std::vector<std::string>{ProjectConst::LegendBow});
    ASSERT_TRUE(UserData::GetInstance().HavePurchaseNotComplete());
    EXPECT_EQ(Exp(103), -1);
}

}  // namespace
}  // namespace game
