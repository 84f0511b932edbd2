/*
 * Drives the arenas window through stepped frames, button clicks and bus messages, and checks both
 * what the player would see and the shared state left behind. The fixture fills DataCache with
 * arenas, and a test may swap them or add a ladder rule before it calls Open; texts and visibility
 * are then read through root, which Open sets. The arena index, the explanation's settings key and
 * the Config entry live outside the window, so they last past a Close. SetUp therefore puts the
 * index and the key back to known values, and several tests open the window more than once to see
 * what carried over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/asymmetry/AsymmetryWindow.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"
#include "src/startup/starter.h"
#include "tests/src/challenge/AsymmetryFixture.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using challenge_test::Arena;
using challenge_test::Box;
using testing_support::UiDriver;

namespace {

using testing_support::Ui;

// The arenas window over a logged-in player with 500 coins; three arenas by default (fees 300, 500, 900),
// the explanation already seen.
class AsymmetryWindowTest : public DuelSceneTest {
protected:
    // The base fixture goes first, so that nothing it sets can overwrite the values given here.
    // The index and the rank-info flag are static and would otherwise carry over from the test
    // before.
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        UserData::GetInstance().SetCoin(500, true);
        AsymmetryWindow::index = 0;
        HomeGamePanel::isRequstRankInfo = false;
        // Marks the explanation as already seen, so that no tip opens along with the window. The
        // tests about the tip delete this key again.
        engine::Settings::Instance().SetInt(AsymmetryWindow::kFirstKey, 1);
        DataCache::Instance().currentRule.reset();
        UseArenas({Arena(1, 300, Box(11, 11, 3, 0, 0)), Arena(2, 500, Box(12, 12, 4, 1, 0)),
                   Arena(3, 900, Box(13, 19, 5, 2, 1))});
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{Msg::PLAY_EFFECT});
    }
    // The recorder goes before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        bus.reset();
        DuelSceneTest::TearDown();
    }

    static void UseArenas(std::vector<AsymmetricMatchInfo> arenas) {
        DataCache::Instance().asymmetricMatchInfo = std::move(arenas);
    }
    // incomeAdd is a whole percentage: Rule(10) makes the bonus line end in +10%. Having no rule
    // at all is a separate state, reached by resetting currentRule, and it hides the line.
    static void Rule(int incomeAdd) {
        LadderRule rule;
        rule.income_add = incomeAdd;
        DataCache::Instance().currentRule = rule;
    }

    // Shown and taking input.
    AsymmetryWindow* Open() {
        Ui().Show(UIWindowName::Asymmetry, false);
        auto* window = dynamic_cast<AsymmetryWindow*>(Ui().GetWindow(UIWindowName::Asymmetry));
        if (!window) return nullptr;
        root = window->GetGameObject();
        // Being the current window is not enough: until the entry has finished and input is on, a
        // click could be lost. The wait is bounded, and a window that does not get there in time
        // comes back as nullptr, which the callers assert on. By then root is already set.
        const bool up = FrameDriver::RunUntil(
            [window] { return window->CurState() == UIWindowState::DidEnter && window->Interactable(); },
            120);
        return up ? window : nullptr;
    }
    // Two frames pass after the close, so that a following Open or TipCount does not run in the
    // same frame as the close.
    void Close() {
        Ui().Close(UIWindowName::Asymmetry, false, false);
        FrameDriver::Step(2);
    }
    std::string Read(const char* path) const { return WindowParts{root}.Read(path); }
    bool Shown(const char* path) const { return WindowParts{root}.Shown(path); }
    // Gives one entry per card slot, in slot order, with "-" for a hidden card. Hidden slots keep
    // their place, so a box with only a first count of 2 reads as x2, -, - and a card shown in the
    // wrong slot makes the comparison fail.
    std::vector<std::string> Cards() const {
        std::vector<std::string> cards;
        for (const char* k : {"Bg/card1", "Bg/card2", "Bg/card3"})
            cards.push_back(Shown(k) ? Read((std::string(k) + "/count").c_str()) : "-");
        return cards;
    }
    // Looks only at the direct children of uiroot/top and adds one for each that carries the tip
    // component. If that node does not exist the loop does not run and the count is 0.
    size_t TipCount() const {
        size_t tips = 0;
        engine::GameObject* top = engine::GameObject::Find("uiroot/top");
        for (size_t i = 0; top && i < top->ChildCount(); ++i)
            tips += top->Child(i)->GetComponent<TipsEquipDscWindow>() != nullptr;
        return tips;
    }

    std::unique_ptr<BusRecorder> bus;
    // Not owned. Open sets it, and Read, Shown and Cards depend on it, so they belong after a
    // successful Open.
    engine::GameObject* root = nullptr;
};

TEST_F(AsymmetryWindowTest, CardCountsTakeTheLadderBonusRoundedHalfToEvenInSinglePrecision) {
    const struct {
        const char* name;
        // An empty value stands for no ladder rule at all, which is not the same as a rule of 0
        // percent.
        std::optional<int> bonus;
        AsymmetricBoxInfo box;
        std::vector<std::string> cards;
    } cases[] = {
        {"no rule: the box's own counts", std::nullopt, Box(1, 11, 2, 6, 1), {"x2", "x6", "x1"}},
        {"25 on 2, 6 and 1", 25, Box(1, 11, 2, 6, 1), {"x2", "x8", "x1"}},
        {"10 on 15 falls below the half", 10, Box(1, 11, 15, 0, 0), {"x16", "-", "-"}},
        {"50 on 1, 3 and 5", 50, Box(1, 11, 1, 3, 5), {"x1", "x5", "x7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the rule of the case before; without this a case with no bonus would run under the
        // last one set.
        DataCache::Instance().currentRule.reset();
        if (c.bonus) Rule(*c.bonus);
        UseArenas({Arena(1, 300, c.box)});
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Cards(), c.cards);
        // The bonus line is tied to a rule being there, not to whether the bonus changed a count.
        EXPECT_EQ(Shown("Bg/addText"), c.bonus.has_value());
        Close();
    }
}

TEST_F(AsymmetryWindowTest, TheBonusLineFollowsTheRuleAndTheLanguage) {
    Rule(10);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Read("Bg/addText"), "Number of cards obtained from all chests:+10%");
    // The language changes while the window is open, and the text has to follow without a second
    // Open. The next test is not affected, because SetUp selects English again.
    ASSERT_TRUE(engine::LocalizationTable::Instance().SetCurrentLanguage("Chinese"));
    EXPECT_EQ(Read("Bg/addText"), "所有宝箱获得的卡牌数量：+10%");
}

TEST_F(AsymmetryWindowTest, PagingStaysInTheListAndTheIndexOutlivesTheWindowClampedToAShorterList) {
    AsymmetryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Reads both arrows afresh at each call, left first. An arrow shows only when there is an
    // arena on its side, so the pair tells where in the list the window stands.
    auto buttons = [&] { return std::pair{Shown("Bg/leftBtn"), Shown("Bg/rightBtn")}; };
    EXPECT_EQ(buttons(), std::pair(false, true));
    EXPECT_EQ(Read("Bg/fee/coin"), "300");
    // Calls the handler directly, since the left arrow is hidden here and could not be pressed. At
    // the first arena the call has to leave the index at 0.
    window->OnClickLeft();
    EXPECT_EQ(AsymmetryWindow::index, 0);
    window->OnClickRight();
    EXPECT_EQ(buttons(), std::pair(true, true));
    window->OnClickRight();
    // One press more than the list has arenas: the index goes 0, 1, 2 and then stays at 2.
    window->OnClickRight();
    EXPECT_EQ(AsymmetryWindow::index, 2);
    EXPECT_EQ(buttons(), std::pair(true, false));
    EXPECT_EQ(Read("Bg/fee/coin"), "900");
    // The picture's number is not the quality's number: quality 19 shows box_13.
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("Bg/box/boxImage")->Sprite(), "chest/box_13")
        << "quality 19";
    Close();

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Read("Bg/fee/coin"), "900") << "the arena last looked at";
    Close();
    // The index is still 2 from the longer list, past the end of these two arenas. Opening brings
    // it down to 1, the last valid place, and so the fee reads 500.
    UseArenas({Arena(1, 300, Box(11, 11, 3, 0, 0)), Arena(2, 500, Box(12, 12, 4, 1, 0))});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(AsymmetryWindow::index, 1);
    EXPECT_EQ(Read("Bg/fee/coin"), "500");
    Close();
    UseArenas({Arena(1, 300, Box(11, 11, 3, 0, 0))});
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(buttons(), std::pair(false, false)) << "one arena";
    Close();
    // With no arenas there is no valid index at all. The window must still open, with both arrows
    // and the picture hidden.
    UseArenas({});
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(buttons(), std::pair(false, false));
    EXPECT_FALSE(Shown("Bg/box/boxImage")) << "no arena shows";
    // The flag checked below is what play raises for a real arena, so its staying false shows that
    // the handler stopped early and did not merely fail to open a window.
    window->OnClickGoto();
    FrameDriver::Step(2);
    EXPECT_TRUE(Showing(UIWindowName::Asymmetry)) << "play does nothing";
    EXPECT_FALSE(HomeGamePanel::isRequstRankInfo);
}

TEST_F(AsymmetryWindowTest, AnUnknownBoxShowsNoPicture) {
    AsymmetricBoxInfo odd = Box(1, 25, 2, 0, 0);
    // The second arena has a default-made box, the case of an arena whose box has no
    // configuration.
    UseArenas({Arena(1, 300, odd), Arena(2, 300, AsymmetricBoxInfo{})});
    AsymmetryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Shown("Bg/box/boxImage")) << "quality 25 has no picture";
    // A missing picture does not take the card counts with it: the 2 is still shown, and the two
    // zero counts hide their cards.
    EXPECT_EQ(Cards(), (std::vector<std::string>{"x2", "-", "-"}));
    window->OnClickRight();
    EXPECT_FALSE(Shown("Bg/box/boxImage")) << "no box configuration";
    EXPECT_EQ(Cards(), (std::vector<std::string>{"-", "-", "-"}));
}

TEST_F(AsymmetryWindowTest, TheFeeIsRedOnlyBelowTheBalanceAlsoAfterABadgeRefresh) {
    AsymmetryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Fetches the colour at each call, so that the same lambda can be used before and after a page
    // turn or refresh.
    auto colour = [&] { return WindowParts{root}.At<engine::Text>("Bg/fee/coin")->GetColor(); };
    EXPECT_EQ(colour(), window->feeCovered) << "300 of 500";
    window->OnClickRight();
    EXPECT_EQ(colour(), window->feeCovered) << "500 of 500";
    window->OnClickRight();
    EXPECT_EQ(colour(), window->feeShort) << "900 of 500";
    // Changing the balance does not repaint the fee by itself. The 900 fee is now covered, but its
    // colour changes only when Msg_InitDot arrives.
    UserData::GetInstance().SetCoin(900, true);
    EXPECT_EQ(colour(), window->feeShort) << "until the badges refresh";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_InitDot);
    EXPECT_EQ(colour(), window->feeCovered);
}

TEST_F(AsymmetryWindowTest, TheExplanationShowsOncePerInstallation) {
    // Undoes the mark from SetUp, which puts the test in the state of a first start.
    engine::Settings::Instance().DeleteKey(AsymmetryWindow::kFirstKey);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TipCount(), 1u);
    // The key is written as soon as the tip shows, not when the player closes it.
    EXPECT_EQ(engine::Settings::Instance().GetInt(AsymmetryWindow::kFirstKey), 1);
    Close();
    EXPECT_EQ(TipCount(), 0u) << "the tip goes with its window";
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TipCount(), 0u) << "no second tip";
}

// The information button sits near the panel's right edge: the bubble, placed right of it, must come back
// inside the screen on every phone shape.
TEST_F(AsymmetryWindowTest, TheExplanationBubbleStaysOnTheScreen) {
    const struct {
        int width, height;
    } shapes[] = {{540, 960}, {1242, 2688}, {1536, 2048}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The size is set before the window opens, and two frames pass in between, so that the
        // layout can take on the new shape first.
        engine::Screen::SetSize(shape.width, shape.height);
        FrameDriver::Step(2);
        // Showing the tip writes the key, so it has to be deleted for each shape; otherwise only
        // the first shape would get a bubble.
        engine::Settings::Instance().DeleteKey(AsymmetryWindow::kFirstKey);
        ASSERT_NE(Open(), nullptr);
        engine::GameObject* tip = nullptr;
        engine::GameObject* top = engine::GameObject::Find("uiroot/top");
        for (size_t i = 0; top && i < top->ChildCount(); ++i)
            if (top->Child(i)->GetComponent<TipsEquipDscWindow>()) tip = top->Child(i);
        ASSERT_NE(tip, nullptr);
        // Leaves the bubble one more frame to settle before its rectangle is measured.
        FrameDriver::Step(1);
        const engine::RectTransform* bubble = engine::RectTransform::Of(tip->FindChild("tips"));
        ASSERT_NE(bubble, nullptr);
        const engine::Rect r = bubble->GetScreenRect();
        // Half a pixel of slack on each side allows for rounding in the scaled layout.
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.XMax(), shape.width + 0.5f);
        EXPECT_LE(r.YMax(), shape.height + 0.5f);
        Close();
    }
}

TEST_F(AsymmetryWindowTest, PlayWritesTheMatchStateAndOpensTheSearchOrTheCoinShopPrompt) {
    AsymmetryWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // Two page turns lead to the third arena, whose fee of 900 is above the 500 coins.
    window->OnClickRight();
    window->OnClickRight();
    ASSERT_TRUE(UiDriver::Click(root, "Bg/goBtn"));
    FrameDriver::Step(2);
    // The match state is written even when the coins do not suffice, so what follows checks it
    // together with the shop prompt.
    EXPECT_TRUE(HomeGamePanel::isRequstRankInfo);
    EXPECT_EQ(Config::pvpEntry, 3);
    ASSERT_NE(Config::curEntry, nullptr);
    EXPECT_EQ(Config::curEntry->id, 3);
    EXPECT_EQ(Config::curEntry->fee, 900);
    EXPECT_EQ(HomeWindow::ifShopGotoPos, ShopPageEnum::Coin);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::GotoCoinShop); }, 120));
    EXPECT_TRUE(Showing(UIWindowName::Asymmetry)) << "the arenas stay";
    Ui().Close(UIWindowName::GotoCoinShop, false, true);
    FrameDriver::Step(2);

    window->OnClickLeft();
    // Input has to be back on after the prompt has closed, or the next press would not reach the
    // button.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return window->Interactable(); }, 60));
    ASSERT_TRUE(UiDriver::Click(root, "Bg/goBtn"));
    EXPECT_EQ(Config::curEntry->fee, 500) << "coins equal to the fee pay it";
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::AsymmetryMatch); }, 120));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Asymmetry); }, 120));
}

TEST_F(AsymmetryWindowTest, BackAndTheShopButtonsLeaveOnceForTheirHomePage) {
    const struct {
        const char* name;
        const char* button;
        HomePageEnum page;
        // Empty for the back button, which has no shop section; the section and sound checks are
        // then skipped.
        std::optional<ShopPageEnum> section;
    } cases[] = {
        {"back", "btnBack", HomePageEnum::Match, std::nullopt},
        {"cash", "cashBtn", HomePageEnum::Shop, ShopPageEnum::Cash},
        {"coins", "coinBtn", HomePageEnum::Shop, ShopPageEnum::Coin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a section that no case expects, so that a value left by the case before
        // cannot pass for a new one.
        HomeWindow::ifShopGotoPos = ShopPageEnum::Normal;
        bus->Clear();
        ASSERT_NE(Open(), nullptr);
        ASSERT_TRUE(UiDriver::Click(root, c.button));
        // The result is ignored on purpose: this press is meant to find input already off. The
        // sound count below shows whether it had an effect.
        UiDriver::Click(root, c.button);
        ASSERT_TRUE(FrameDriver::RunUntil(
            [] { return Showing(UIWindowName::Home) && Showing(UIWindowName::Top); }, 240));
        auto* home = dynamic_cast<HomeWindow*>(Ui().GetWindow(UIWindowName::Home));
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->page, c.page);
        EXPECT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Asymmetry); }, 120));
        if (c.section) {
            EXPECT_EQ(HomeWindow::ifShopGotoPos, *c.section);
            // An assertion rather than an expectation, because the next line reads the last
            // recorded sound and needs one to exist.
            ASSERT_EQ(bus->Count(Msg::PLAY_EFFECT), 1u) << "the second press came after input went off";
            EXPECT_EQ(bus->Last<MicData>(Msg::PLAY_EFFECT)->path, "go_shop");
        }
        // Clears the home page and the top bar, so that the next case's wait cannot be met by
        // windows still open from this one.
        Ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(AsymmetryWindowTest, TheShopPageMessageLeavesOnlyForTheShopAndOnlyWhileShown) {
    ASSERT_NE(Open(), nullptr);
    // A page other than the shop must leave the window where it is, although it listens to this
    // same message.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HomeShowPage, HomePageEnum::Equip);
    FrameDriver::Step(2);
    EXPECT_TRUE(Showing(UIWindowName::Asymmetry));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HomeShowPage, HomePageEnum::Shop);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Home); }, 240));
    auto* home = dynamic_cast<HomeWindow*>(Ui().GetWindow(UIWindowName::Home));
    EXPECT_EQ(home->page, HomePageEnum::Shop);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Asymmetry); }, 120));
    Ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // The same message once more, now that the window is closed. If it still acted, the home
    // window would open again.
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HomeShowPage, HomePageEnum::Shop);
    FrameDriver::Step(2);
    EXPECT_FALSE(Showing(UIWindowName::Home)) << "a parked window does not act";
}

}  // namespace
