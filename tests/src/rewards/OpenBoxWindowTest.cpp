/*
 * Opens single boxes of various levels and follows them from landing through the reveals to the
 * final layout and the close. Open grants the reward first and then shows the window, so panels
 * have to count up from balances and experience that the player data no longer holds. Taps, the
 * back key and simulated time drive the window, while recorded bus messages and the log show its
 * effects outside. Many waits stop just short of a step and then cross it, so changing a delay in
 * the window means changing the matching numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxEquipPanel.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "tests/src/rewards/RewardsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

// Coins and cash are amounts to add, unlike the totals in a batch reply. A card holds its id, its
// count and whether this is the first time the item is received.
OpenBoxReward Reward(int coin, int cash, std::vector<OpenBoxOneCard> cards) {
    OpenBoxReward reward;
    reward.coin = coin;
    reward.cash = cash;
    reward.cards = std::move(cards);
    return reward;
}

class OpenBoxWindowTest : public rewards_test::RewardsTest {
protected:
    // The currency test relies on these balances: 2000 coins and 40 cash bring them to 12,000 and
    // 140.
    void SetUp() override {
        RewardsTest::SetUp();
        UserData::GetInstance().SetCoin(10000, true);
        UserData::GetInstance().SetCash(100, true);
    }
    // Applies and reveals as an opener does, until the box waits for its first tap.
    ::testing::AssertionResult Open(BoxLevel level, const OpenBoxReward& reward) {
        OpenBoxGrant::ApplyAndReveal(level, reward);
        if (!Entered(UIWindowName::OpenBox)) return ::testing::AssertionFailure() << "the box never entered";
        return ::testing::AssertionSuccess();
    }
    // Looks the window up on each call, since a test may close one box and open another, which
    // would leave a stored pointer dangling.
    OpenBoxWindow* Box() { return Window<OpenBoxWindow>(UIWindowName::OpenBox); }
    engine::GameObject* BoxRoot() { return Root(UIWindowName::OpenBox); }
    void Tap() { ASSERT_TRUE(UiDriver::Click(BoxRoot(), "bgTrigger")); }
    // Gives -1 when there is no window, nothing on show, or an object without a reveal panel.
    int ShownId() {
        engine::GameObject* shown = Box() ? Box()->currentShowObj() : nullptr;
        auto* panel = shown ? shown->GetComponent<OpenBoxPanel>() : nullptr;
        return panel ? panel->data.id : -1;
    }
    float Height(const char* path) {
        engine::GameObject* object = BoxRoot()->FindChild(path);
        return engine::RectTransform::Of(object)->AnchoredPosition().y;
    }
    bool OkShown() { return ActiveAt(BoxRoot(), "Ok"); }
    // A card counts once it is alive and active together with its parents, so empty handles and
    // hidden cards are left out.
    size_t CardsShown() {
        size_t n = 0;
        for (const auto& card : Box()->cards()) n += card.Get() && card.Get()->ActiveInHierarchy();
        return n;
    }
    // Needs an open window, as the result of Box is used unchecked.
    engine::GameObject* Panel() { return Box()->currentShowObj(); }
};

TEST_F(OpenBoxWindowTest, RevealsInOrderThenLaysTheCardsOutHigherForMoreThanThree) {
    struct Case {
        const char* name;
        OpenBoxReward reward;
        std::vector<int> reveals;
        float shadow;
        float title;
    };
    // 101 appears twice and is revealed twice, because a single box does not merge equal ids. With
    // coins and cash this makes seven reveals.
    const std::vector<OpenBoxOneCard> five = {
        {101, 1, false}, {201, 2, false}, {301, 3, false}, {102, 4, true}, {101, 5, false}};
    // The three cards case passes four cards, but 101 has a count of 0 and is dropped. The three
    // left stay within the limit for the lower layout, at 239 and 61 instead of 379 and 201.
    const Case cases[] = {
        {"coins only", Reward(500, 0, {}), {800}, 239, 61},
        {"coins, cash, five cards", Reward(500, 7, five), {800, 900, 101, 201, 301, 102, 101}, 379, 201},
        {"three cards",
         Reward(0, 0, {{201, 2, false}, {101, 0, false}, {301, 1, false}, {102, 1, true}}),
         {201, 301, 102},
         239,
         61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(BoxLevel::Green, c.reward));
        EXPECT_EQ(Box()->totalReward(), static_cast<int>(c.reveals.size()));
        std::vector<int> revealed;
        // allOver turns true as the last card is revealed, not when it leaves. The loop therefore
        // ends with that card still on show, and one more tap is needed for the layout.
        while (!Box()->allOver()) {
            Tap();
            revealed.push_back(ShownId());
        }
        EXPECT_EQ(revealed, c.reveals);
        Tap();  // the last card: the final layout
        EXPECT_TRUE(Box()->isShowing());
        // Just past the 0.5 s move, so both heights are at their final values.
        FrameDriver::RunFor(0.55f);
        EXPECT_FLOAT_EQ(Height("shadow"), c.shadow);
        EXPECT_FLOAT_EQ(Height("Gettxt"), c.title);
        EXPECT_TRUE(ActiveAt(BoxRoot(), "Gettxt"));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return OkShown(); }, 600));
        EXPECT_EQ(CardsShown(), c.reveals.size());
        ASSERT_TRUE(UiDriver::Click(BoxRoot(), "Ok"));
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !ui().GetWindow(UIWindowName::OpenBox); }, 120))
            << "OK closes and destroys the window";
    }
    // Checked once after the loop, so it covers the windows, panels and cards of all three cases.
    EXPECT_FALSE(log.Contains("check its template"))
        << "every part the window and its pieces look for exists";
}

TEST_F(OpenBoxWindowTest, EachCardStaysFourSecondsUntouchedAndTheLayoutStepsAreTimed) {
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(100, 5, {{101, 2, false}})));
    Tap();
    // The first tap showed the coins, so cash and then 101 have to follow without further taps.
    for (const int next : {900, 101}) {
        FrameDriver::RunFor(3.9f);
        EXPECT_NE(ShownId(), next);
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return ShownId() == next; }, 12))
            << "the next card after 4 s";
    }
    EXPECT_TRUE(Box()->allOver());
    FrameDriver::RunFor(3.9f);
    EXPECT_FALSE(Box()->isShowing());
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return Box()->isShowing(); }, 12))
        << "the last card gives way to the layout after 4 s too";

    // Shadow and title move for 0.5 s, then the cards come 0.4 s apart and OK 0.2 s after the last wait.
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(CardsShown(), 0u);
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(CardsShown(), 1u);
    Tap();
    EXPECT_EQ(CardsShown(), 1u) << "a tap during the layout does nothing";
    // Now at 0.95 s, past the second card at 0.9 s. The next step reaches 1.35 s, past the third
    // at 1.3 s.
    FrameDriver::RunFor(0.4f);
    EXPECT_EQ(CardsShown(), 2u);
    FrameDriver::RunFor(0.4f);
    EXPECT_EQ(CardsShown(), 3u);
    Back();
    EXPECT_TRUE(Showing(UIWindowName::OpenBox)) << "the back key waits for OK";
    // Three cards take 0.5 + 3 × 0.4 = 1.7 s, and OK follows 0.2 s later at 1.9 s. The checks fall
    // at 1.8 s and 1.95 s.
    FrameDriver::RunFor(0.45f);
    EXPECT_FALSE(OkShown());
    FrameDriver::RunFor(0.15f);
    EXPECT_TRUE(OkShown());
    Back();
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return !ui().GetWindow(UIWindowName::OpenBox); }, 120))
        << "once OK shows, the back key presses it";
}

TEST_F(OpenBoxWindowTest, TheBackKeyActsAsATapUntilTheLayoutAndAnEmptyRewardGoesStraightToIt) {
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(0, 3, {})));
    // With no coins in the reward there is no coin panel, so the first press goes straight to
    // cash.
    Back();
    EXPECT_EQ(ShownId(), 900);
    Back();
    EXPECT_TRUE(Box()->isShowing());
    ui().Close(UIWindowName::OpenBox, false, true);
    FrameDriver::Step(2);

    // The only card has a count of 0 and is dropped, which leaves an empty reward even though the
    // list is not empty.
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(0, 0, {{101, 0, false}})));
    EXPECT_EQ(Box()->totalReward(), 0);
    Tap();
    EXPECT_TRUE(Box()->isShowing()) << "nothing to reveal: the first tap lays out";
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return OkShown(); }, 120));
}

TEST_F(OpenBoxWindowTest, MusicLandingSoundAndFrameFollowTheBoxLevel) {
    struct Case {
        BoxLevel level;
        const char* sound;
        bool high;
    };
    // The landing sound and the light are chosen separately: Red has a sound of its own but keeps
    // the low light, while Diamond and Chest_15 share both the super sound and the high light.
    const Case cases[] = {{BoxLevel::Green, "box_out", false},
                          {BoxLevel::Red, "box_down_high", false},
                          {BoxLevel::Yellow, "box_out", false},
                          {BoxLevel::Diamond, "box_down_super", true},
                          {BoxLevel::Chest_15, "box_down_super", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        // Starts before Open, since both the music and the landing sound are sent before Open
        // returns.
        Record({MessageDefine::PLAY_EFFECT, MessageDefine::PLAY_LobbyBGM,
                MessageDefine::Msg_ReturnGiftWindowClose});
        ASSERT_TRUE(Open(c.level, Reward(10, 0, {})));
        EXPECT_TRUE(bus->Saw("PLAY_LobbyBGM:cardpack_ui"));
        EXPECT_TRUE(bus->Saw(std::string("PLAY_EFFECT:") + c.sound))
            << testing::PrintToString(bus->Entries());
        EXPECT_TRUE(ActiveAt(BoxRoot(), "openTxt")) << "the prompt shows at the landing";
        EXPECT_EQ(ActiveAt(BoxRoot(), "highLight"), c.high);
        EXPECT_EQ(ActiveAt(BoxRoot(), "lowLight"), !c.high);
        // The box shows its closed picture until the first tap, which swaps it for the open one of
        // the same level.
        EXPECT_EQ(BoxRoot()->FindChild("shadow/boxImg")->GetComponent<engine::Image>()->Sprite(),
                  OpenBoxWindow::ClosedSprite(c.level));
        Tap();
        EXPECT_EQ(BoxRoot()->FindChild("shadow/boxImg")->GetComponent<engine::Image>()->Sprite(),
                  OpenBoxWindow::OpenSprite(c.level));
        ui().Close(UIWindowName::OpenBox, true, true);
        FrameDriver::RunFor(0.5f);
        // The lobby music has to be the last message recorded, so nothing after it may bring the
        // box music back.
        EXPECT_EQ(bus->Entries().back(), "PLAY_LobbyBGM:lobby_bgm");
        // None of these levels is ReturnGift, so closing must not report one.
        EXPECT_FALSE(bus->Saw("Msg_ReturnGiftWindowClose"));
    }
}

TEST_F(OpenBoxWindowTest, AReturnGiftIsReportedOnlyOnceFullyClosedAndAHomePageSwitchClosesAtOnce) {
    Record({MessageDefine::Msg_ReturnGiftWindowClose});
    ASSERT_TRUE(Open(BoxLevel::ReturnGift, Reward(0, 10, {})));
    // The first tap shows the cash, the second starts the layout.
    Tap();
    Tap();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return OkShown(); }, 120));
    ASSERT_TRUE(UiDriver::Click(BoxRoot(), "Ok"));
    // OK has been pressed but the window is still fading. The report may only come once it is
    // gone, and only once.
    FrameDriver::RunFor(0.15f);
    EXPECT_EQ(bus->Count(), 0u) << "not while it fades out";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !ui().GetWindow(UIWindowName::OpenBox); }, 120));
    EXPECT_EQ(bus->Count(), 1u);

    ASSERT_TRUE(Open(BoxLevel::Blue, Reward(10, 0, {})));
    // The listener acts within this call: the window stops showing before another frame runs, and
    // a single step is enough to destroy it.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, 0);
    EXPECT_FALSE(Showing(UIWindowName::OpenBox));
    FrameDriver::Step(1);
    EXPECT_EQ(ui().GetWindow(UIWindowName::OpenBox), nullptr) << "closed without a fade and destroyed";
}

TEST_F(OpenBoxWindowTest, CurrencyPanelsCountFromTheOldBalance) {
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(2000, 40, {})));  // coins 12,000 and cash 140 after applying
    Tap();
    // The player data already says 12,000, so the panel has to work from the balance before the
    // grant. The total has a thousands separator, the amount won does not.
    EXPECT_EQ(TextAt(Panel(), "totalTxt"), "10,000");
    EXPECT_EQ(TextAt(Panel(), "numTxt"), "2000");
    FrameDriver::RunFor(0.6f);
    EXPECT_FALSE(ActiveAt(Panel(), "anim"));
    FrameDriver::RunFor(0.15f);
    EXPECT_TRUE(ActiveAt(Panel(), "anim")) << "the coins fly 0.7 s in";
    // The first arrival is sent by hand, and the 2 s roll is timed from it: halfway at 1.0 s,
    // finished by 2.1 s.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_FirstArrive, 1.0f);
    FrameDriver::RunFor(1.0f);
    const std::string midway = TextAt(Panel(), "totalTxt");
    EXPECT_NE(midway, "10,000");
    EXPECT_NE(midway, "12,000") << "the roll takes 2 s";
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(TextAt(Panel(), "totalTxt"), "12,000");

    Tap();
    EXPECT_EQ(ShownId(), 900);
    EXPECT_EQ(TextAt(Panel(), "totalTxt"), "100");
    // No arrival message is sent for the cash. Its total still stands at 0.65 s and has reached
    // the end by 2.85 s.
    FrameDriver::RunFor(0.65f);
    EXPECT_EQ(TextAt(Panel(), "totalTxt"), "100");
    FrameDriver::RunFor(2.2f);
    EXPECT_EQ(TextAt(Panel(), "totalTxt"), "140") << "the cash rolls from 0.7 s on";
}

TEST_F(OpenBoxWindowTest, APanelGoneBeforeItsStepNeverRunsIt) {
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(500, 5, {})));
    Record({MessageDefine::Msg_FirstArrive, MessageDefine::Msg_AllArrive});
    Tap();
    // A handle turns false when its object is destroyed, so it can be tested afterwards where a
    // raw pointer would dangle.
    engine::Handle<engine::GameObject> coinPanel = Panel();
    // The coins fly 0.7 s in, so leaving at 0.3 s takes the panel away while that step is still
    // pending.
    FrameDriver::RunFor(0.3f);
    Tap();  // the coin panel flies away before its coins fly
    FrameDriver::RunFor(0.3f);
    EXPECT_FALSE(coinPanel) << "destroyed 0.2 s after flying away";
    // Well past the time the coins would have flown. The cash panel is on show meanwhile and must
    // not send these messages either.
    FrameDriver::RunFor(3.0f);
    EXPECT_EQ(bus->Count(), 0u) << "its coins never flew";
}

TEST_F(OpenBoxWindowTest, TheEquipmentPanelCountsExperienceWithinItsLevel) {
    struct Case {
        const char* name;
        OpenBoxOneCard card;
        // 0 means the item is not owned, and the case then skips Own.
        int level;  // owned before the box
        int exp;    // owned before the box
        std::string levelTxt;
        std::string startTxt;
        std::string endTxt;
        bool upAble;
        float fill;  // the bar after the roll
    };
    // The bar shows experience over the 20 needed: 15/20 = 0.75 and 3/20 = 0.15. At 22/20 it stops
    // at full while the text keeps the real sum, and the level shown stays 5 because cards alone
    // do not raise it.
    const Case cases[] = {
        {"level id 10105", {101, 5, false}, 5, 10, "5", "10/20", "15/20", false, 0.75f},
        {"reaching the next level", {101, 12, false}, 5, 10, "5", "10/20", "22/20", true, 1},
        {"a first unlock starts from 0", {201, 3, true}, 0, 0, "1", "0/20", "3/20", false, 0.15f},
        {"the top level reads MAX", {102, 2, false}, 5, 4, "5", "4/MAX", "6/MAX", false, 1},
        {"MAX alone when nothing came before", {102, 2, false}, 5, 0, "5", "MAX", "2/MAX", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases reuse 101 and 102, so what an earlier box granted has to go first.
        GameData::GetInstance().OwnItemDic.clear();
        if (c.level > 0) Own(c.card.id, c.level, c.exp);
        ASSERT_TRUE(Open(BoxLevel::Green, Reward(0, 0, {c.card})));
        Tap();
        engine::GameObject* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextAt(panel, "levelTxt"), c.levelTxt);
        EXPECT_EQ(TextAt(panel, "expBg/expTxt"), c.startTxt);
        EXPECT_EQ(ActiveAt(panel, "equipBg/firstUnlock"), c.card.first_get);
        // The roll starts after 0.7 s and its length depends on the count. For 5 cards the wait is
        // 0.7 + 1.0 + 0.1 = 1.8 s.
        FrameDriver::RunFor(0.7f + OpenBoxEquipPanel::RollSeconds(c.card.count) + 0.1f);
        EXPECT_EQ(TextAt(panel, "expBg/expTxt"), c.endTxt);
        EXPECT_EQ(ActiveAt(panel, "upAble"), c.upAble);
        EXPECT_NEAR(panel->FindChild("expBg/progress")->GetComponent<engine::Image>()->FillAmount(), c.fill,
                    0.01f)
            << "over exp_to_next; the top level's 0 shows a full bar";
        ui().Close(UIWindowName::OpenBox, false, true);
        FrameDriver::Step(2);
    }
    // A roll takes 0.2 s per card up to 2 s: 5 cards take 1 s, and 20 would take 4 s but are held
    // at 2.
    const std::pair<int, float> rolls[] = {{1, 0.2f}, {5, 1.0f}, {20, 2.0f}, {100, 2.0f}};
    for (const auto& [count, seconds] : rolls)
        EXPECT_FLOAT_EQ(OpenBoxEquipPanel::RollSeconds(count), seconds);
}

// An unknown id must not stop the reveal: the panel falls back to the green frame and an empty
// name, and the log names the id.
TEST_F(OpenBoxWindowTest, AnIdTheTableLacksIsDrawnGreenWithoutAName) {
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(0, 0, {{555, 2, true}})));
    Tap();
    EXPECT_EQ(Panel()->FindChild("equipBg")->GetComponent<engine::Image>()->Sprite(), QualitySprites{}.green);
    EXPECT_EQ(TextAt(Panel(), "nameTxt"), "");
    EXPECT_TRUE(log.Contains("item 555 is not in the equipment table"));
    // Lets the panel's delayed steps run as well, since they also have to cope with the missing
    // entry.
    FrameDriver::RunFor(3.0f);
    EXPECT_TRUE(Showing(UIWindowName::OpenBox));
}

TEST_F(OpenBoxWindowTest, TheSmallCardShowsItsCountAndRechecksItsMarkAfterAnUpgrade) {
    // Counts stay in full up to 999999. From 1000000 on they are given in thousands, so 1500000
    // becomes 1500K.
    const std::pair<int, const char*> counts[] = {
        {999999, "999999"}, {1000000, "1000K"}, {1500000, "1500K"}, {7, "7"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(OpenBoxCard::CountText(count), text);

    Own(101, 3, 30);  // enough for the next level once the box is in
    ASSERT_TRUE(Open(BoxLevel::Green, Reward(0, 0, {{101, 2, false}})));
    Tap();
    // The first tap showed the only card, so this one starts the layout that brings in the small
    // card.
    Tap();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return OkShown(); }, 240));
    engine::GameObject* card = Box()->cards().at(0).Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextAt(card, "num"), "x2");
    EXPECT_EQ(card->FindChild("bg")->GetComponent<engine::Image>()->Sprite(), QualitySprites{}.blue);
    // 30 owned + 2 from the box = 32, above the 20 needed, so both the mark and its button show.
    EXPECT_TRUE(ActiveAt(card, "upable"));
    EXPECT_TRUE(ActiveAt(card, "upableBtn"));
    ASSERT_TRUE(UiDriver::Click(card, "upableBtn"));
    // Looks the window up on each call because it appears some time after the click. The cast
    // gives null while it is absent.
    auto upgrade = [] {
        return dynamic_cast<UpgradeEquipWindow*>(UIManager::Instance()->GetWindow(UIWindowName::UpgradeBow));
    };
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return upgrade() != nullptr; }, 120));
    EXPECT_EQ(upgrade()->cateData.id, 101) << "the bow's upgrade window, handed its category";
    GameData::GetInstance().UpgradeBow(101);  // 32 - 20 = 12 left: no further level
    // The upgrade was made directly in the data, and this message makes the card check again. Both
    // marks must be gone without another frame.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UpgradeEquip);
    EXPECT_FALSE(ActiveAt(card, "upable"));
    EXPECT_FALSE(ActiveAt(card, "upableBtn"));
}

}  // namespace
}  // namespace game
