/*
 * Opens the home window on its Equip page and checks what the equipment shop shows for owned
 * items, dots, tabs, filter text, archer preview and daily box. The fixture seeds shared
 * singletons first, then Open drives frames until the window has entered and stores the page
 * component. The path helpers search below the open page, so they are usable only after Open
 * succeeds. Tests then change the singletons or toggles, trigger a refresh, and read the result
 * back from texts, active flags and rect offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/RenderTextureRegistry.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shop/equipment/EquipShopWindow.h"
#include "src/shop/equipment/RoleShow.h"
#include "tests/src/platform/AdFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;

// The home screen opened on its Equip page by a logged-in player.
class EquipShopWindowTest : public AdFixture {
protected:
    void SetUp() override {
        AdFixture::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        UIRoot::Create();
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        InterstitialController::ReadRecord();
        GameData& data = GameData::GetInstance();
        // Cleared first so the owned counts depend only on the seven entries below.
        data.OwnItemDic.clear();
        // Five categories in the 100s, one in the 200s and one in the 300s give the counts 5/32,
        // 1/23 and 1/23 checked later. The item id is derived from the category, so 104 becomes
        // 10401.
        for (int cate : {101, 102, 103, 104, 150, 201, 301})
            data.OwnItemDic[cate] = OwnItem{cate * 100 + 1, 0, cate};
    }

    // Returns null when the home window does not finish entering, so callers assert on the result
    // before they touch the page.
    EquipShopWindow* Open() {
        UIManager& ui = *UIManager::Instance();
        ui.Show(UIWindowName::Home, true,
                [](BaseWindow* window) { dynamic_cast<HomeWindow*>(window)->page = HomePageEnum::Equip; });
        // The window may not exist in the first frames, so the null check comes before its state
        // is read.
        if (!FrameDriver::RunUntil([&ui] {
                BaseWindow* w = ui.GetWindow(UIWindowName::Home);
                return w && w->CurState() == UIWindowState::DidEnter;
            }))
            return nullptr;
        FrameDriver::Step(2);
        page = Page()->GetComponent<EquipShopWindow>();
        return page;
    }
    // Dereferences the window directly, which makes a successful Open a precondition for this
    // helper and those built on it.
    static engine::GameObject* Home() {
        return UIManager::Instance()->GetWindow(UIWindowName::Home)->GetGameObject();
    }
    static engine::GameObject* Page() { return Home()->FindChild("EquipPage"); }
    static engine::GameObject* Part(const std::string& path) { return Page()->FindChild(path); }
    static bool Shown(const std::string& path) { return Part(path)->ActiveSelf(); }
    static std::string Text(const std::string& path) {
        return Part(path)->GetComponent<engine::Text>()->GetText();
    }
    static engine::Toggle* Tab(const std::string& kind) {
        return Part("tabs/" + kind + "Toggle")->GetComponent<engine::Toggle>();
    }
    static engine::RectTransform* Rect(const std::string& path) {
        return engine::RectTransform::Of(Part(path));
    }
    // Tests assign dotRecord directly, so they send this message to make the page read the record
    // again.
    static void Announce() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpdateEquipDot); }

    EquipShopWindow* page = nullptr;
};

TEST_F(EquipShopWindowTest, StartsOnBowsWithDotsCountsAndThePreviewCamera) {
    // Set before opening, so the very first display has to reflect it. 303 is not among the seeded
    // items, and its dot is still expected.
    UserData::GetInstance().dotRecord = DotRecord{.bows = {}, .arrows = {}, .sights = {303}};
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown("bowPanel"));
    EXPECT_FALSE(Shown("arrowPanel"));
    EXPECT_FALSE(Shown("sightPanel"));
    EXPECT_TRUE(Shown("tabs/bowToggle/on"));
    EXPECT_FALSE(Shown("tabs/bowToggle/off"));
    EXPECT_TRUE(Shown("tabs/arrowToggle/off"));
    // The dot's place depends on selection: bow is selected at the start and sits at y -31, while
    // the two unselected tabs have theirs at y -55.5. Positions are checked for hidden dots as
    // well.
    struct Dot {
        const char* kind;
        float x, y;
        bool shown;
    } dots[] = {{"bow", -26, -31, false}, {"arrow", -31, -55.5f, false}, {"sight", -31, -55.5f, true}};
    for (const Dot& d : dots) {
        const engine::Vector2 at = Rect(std::string("tabs/") + d.kind + "Toggle/dot")->AnchoredPosition();
        EXPECT_FLOAT_EQ(at.x, d.x) << d.kind;
        EXPECT_FLOAT_EQ(at.y, d.y) << d.kind;
        EXPECT_EQ(Shown(std::string("tabs/") + d.kind + "Toggle/dot"), d.shown) << d.kind;
    }
    EXPECT_EQ(Text("ownNum"), "5/32") << "over the fixed total, not the category table";
    EXPECT_FALSE(page->OwnedOn);
    EXPECT_EQ(Text("ownToggle/Label"), "OWNED") << "the layout's text until the first change";
    EXPECT_EQ(Part("equipCamera")->GetComponent<engine::Camera>()->TargetTexture(), "EquipPreview");
    EXPECT_NE(engine::RenderTextureRegistry::Get("EquipPreview"), nullptr);
}

// The page carries the player's archer: drawn into its own texture, its sex buttons reachable by a tap.
TEST_F(EquipShopWindowTest, ThePageShowsThePlayersArcherWhoseButtonsSwitchItsBody) {
    UserData::GetInstance().Sex = "0";
    ASSERT_NE(Open(), nullptr);
    auto* role = Part("rolePage")->GetComponent<RoleShow>();
    ASSERT_NE(role, nullptr);
    // The hero is not required to exist as soon as the page opens, so frames run until it does.
    // The buttons are clicked only after that.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return role->Hero() != nullptr; }, 120));
    EXPECT_EQ(Part("rolePage/rootCamera")->GetComponent<engine::Camera>()->TargetTexture(), role->renderTex);
    EXPECT_NE(engine::RenderTextureRegistry::Get(role->renderTex), nullptr);
    // Order matters: each click must change the sex. Starting from "0", the woman button has to
    // switch it first, so that the man button has something to switch back.
    for (const char* button : {"btnWoman", "btnMan"}) {
        SCOPED_TRACE(button);
        const std::string before = role->Sex();
        ASSERT_TRUE(testing_support::UiDriver::Click(Part("rolePage"), button));
        EXPECT_NE(role->Sex(), before);
        // The choice must reach the player's data too, not just the preview.
        EXPECT_EQ(UserData::GetInstance().Sex, role->Sex());
    }
}

TEST_F(EquipShopWindowTest, TabSwitchesLayTheGraphicsAndShowTheirKindsCount) {
    ASSERT_NE(Open(), nullptr);
    // The vertical offsets are recorded up front to prove that switching tabs moves only the
    // horizontal edges.
    const float bowY = Rect("tabs/bowToggle/graphic")->OffsetMax().y;
    const float sightY = Rect("tabs/sightToggle/graphic")->OffsetMin().y;
    struct Case {
        const char* tab;
        const char* owned;
        // An unselected graphic is pulled in by 239 on the side facing the selected tab. With
        // sight selected, bow and arrow both end at -239 on the right and sight starts at 0; with
        // arrow selected, bow gives way on the right and sight on the left.
        float bowRight, arrowLeft, arrowRight, sightLeft;
    } cases[] = {
        {"arrow", "1/23", -239, 0, 0, 239},
        {"sight", "1/23", -239, 0, -239, 0},
        {"bow", "5/32", 0, 239, 0, 239},
    };
    // Bow comes last because the page already starts on it; by then selecting it is a real change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tab(c.tab)->SetIsOn(true);
        EXPECT_EQ(Text("ownNum"), c.owned);
        EXPECT_TRUE(Shown(std::string(c.tab) + "Panel"));
        EXPECT_FLOAT_EQ(Rect("tabs/bowToggle/graphic")->OffsetMax().x, c.bowRight);
        EXPECT_FLOAT_EQ(Rect("tabs/arrowToggle/graphic")->OffsetMin().x, c.arrowLeft);
        EXPECT_FLOAT_EQ(Rect("tabs/arrowToggle/graphic")->OffsetMax().x, c.arrowRight);
        EXPECT_FLOAT_EQ(Rect("tabs/sightToggle/graphic")->OffsetMin().x, c.sightLeft);
        EXPECT_FLOAT_EQ(Rect("tabs/bowToggle/graphic")->OffsetMax().y, bowY);
        EXPECT_FLOAT_EQ(Rect("tabs/sightToggle/graphic")->OffsetMin().y, sightY);
        const engine::Vector2 dot = Rect(std::string("tabs/") + c.tab + "Toggle/dot")->AnchoredPosition();
        EXPECT_FLOAT_EQ(dot.y, -31.0f);
    }
    Tab("sight")->SetIsOn(true);
    // Writing to the dictionary does not go through the page, so FreshOwnNum is called to recount.
    // Categories 301 and 305 make two sights.
    GameData::GetInstance().OwnItemDic[305] = OwnItem{30501, 0, 305};
    page->FreshOwnNum();
    EXPECT_EQ(Text("ownNum"), "2/23") << "the visible kind";
}

TEST_F(EquipShopWindowTest, FilterDotsAndTitle) {
    engine::LocalizationTable& table = engine::LocalizationTable::Instance();
    table.AddLanguage("English", "en");
    table.AddLanguage("French", "fr");
    // Each key is translated in one language only. "OWNED" has no entry at all, so the label falls
    // back to the key itself when the filter is switched off.
    table.SetTranslation("ALL", "English", "All items");
    table.SetTranslation("MY EQUIPMENT", "French", "MON EQUIPEMENT");
    table.SetCurrentLanguage("English");
    ASSERT_NE(Open(), nullptr);
    // Created after Open, so it counts just the two filter changes made below, one message for
    // each.
    BusRecorder filter({MessageDefine::Msg_EquipOwnStateChange});
    Part("ownToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(page->OwnedOn);
    EXPECT_EQ(Text("ownToggle/Label"), "All items");
    Part("ownToggle")->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(page->OwnedOn);
    EXPECT_EQ(Text("ownToggle/Label"), "OWNED");
    EXPECT_EQ(filter.Count(), 2u);

    struct Case {
        DotRecord dots;
        bool bow, arrow, sight;
    } cases[] = {
        {DotRecord{}, false, false, false},
        {DotRecord{.bows = {}, .arrows = {}, .sights = {305}}, false, false, true},
        {DotRecord{.bows = {999}, .arrows = {202}, .sights = {}}, true, true, false},  // unowned marks count
    };
    // The rows build on each other: the third must also put out the sight dot that the second one
    // lit.
    for (const Case& c : cases) {
        UserData::GetInstance().dotRecord = c.dots;
        Announce();
        EXPECT_EQ(Shown("tabs/bowToggle/dot"), c.bow);
        EXPECT_EQ(Shown("tabs/arrowToggle/dot"), c.arrow);
        EXPECT_EQ(Shown("tabs/sightToggle/dot"), c.sight);
    }

    // Changing the language alone must update the title; the page is neither reopened nor told to
    // refresh.
    table.SetCurrentLanguage("French");
    EXPECT_EQ(Text("myEquipTxt"), "MON EQUIPEMENT");
}

// The daily lucky box opens on each showing while one waits and the player is logged in.
TEST_F(EquipShopWindowTest, EachShowingOffersTheDailyBox) {
    ASSERT_NE(Open(), nullptr);
    // The last row repeats the first, which shows that neither an earlier opening nor a refused
    // one stops a later showing from offering the box.
    struct Case {
        bool dayActive, loggedIn, opens;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {true, true, true}};
    int asked = 0;
    for (const Case& c : cases) {
        DataCache::Instance().day_active = c.dayActive;
        HttpNetWork::isLogin = c.loggedIn;
        // Emptied for each row, so a "RandomGift" line can only come from the showing that
        // follows.
        log.Clear();
        // Hiding and showing the page again is what counts as a new showing.
        Page()->SetActive(false);
        Page()->SetActive(true);
        FrameDriver::Step(2);
        const bool opened = log.Contains("RandomGift");
        EXPECT_EQ(opened, c.opens) << c.dayActive << c.loggedIn;
        asked += opened ? 1 : 0;
    }
    EXPECT_EQ(asked, 2);
}

TEST_F(EquipShopWindowTest, AMailBowAboveTheEquippedOneShowsTheBowDot) {
    UserData::GetInstance().EquipedBowId = 105;
    ASSERT_NE(Open(), nullptr);
    // Confirms the dot is off beforehand, so the later check proves that the reward turned it on.
    ASSERT_FALSE(Shown("tabs/bowToggle/dot"));
    // Bow 110 is above the equipped 105, so it is marked. No message is sent by the test here:
    // granting the reward has to refresh the dots by itself.
    DataCache::Instance().GetAllReward({{110, 1}});
    EXPECT_EQ(UserData::GetInstance().dotRecord.bows, (std::vector<int>{110}));
    EXPECT_TRUE(Shown("tabs/bowToggle/dot"));
    EXPECT_TRUE(Home()->FindChild("EquipDot")->ActiveSelf()) << "the home screen's Equip badge too";
}

}  // namespace
}  // namespace game
