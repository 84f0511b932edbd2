/*
 * Opens batches of boxes in the real window and checks the reveal, the timing, the summary and the
 * closing. A test builds a reply with Box and List, and Open applies it to the player data before
 * the window enters, so the balances are already final while cards are still being revealed. From
 * there taps and simulated time move the window on, and the tests read its state back through
 * Batch and ShownId. Tests that follow several boxes must wait for each drop to land before
 * tapping again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/data/cache/RewardData.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/boxes/opening/BatchBoxOpening.h"
#include "src/rewards/boxes/opening/OpenBatchBoxWindow.h"
#include "src/rewards/boxes/opening/OpenBoxCard.h"
#include "src/rewards/boxes/opening/OpenBoxCoinPanel.h"
#include "src/rewards/boxes/opening/OpenBoxEquipPanel.h"
#include "src/rewards/boxes/opening/OpenBoxPanel.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "tests/src/rewards/RewardsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

// The card fields are id, count, the coins that come with the card, and a flag. Coins of 0 add no
// coin card.
BatchBoxReward Box(std::vector<BatchBoxOneCard> cards) { return BatchBoxReward{std::move(cards)}; }

class OpenBatchBoxWindowTest : public rewards_test::RewardsTest {
protected:
    // The base set-up runs first, then the known balances go in. The coin panel test counts from
    // this 1000.
    void SetUp() override {
        RewardsTest::SetUp();
        UserData::GetInstance().SetCoin(1000, true);
        UserData::GetInstance().SetCash(100, true);
    }
    // The balances are the new totals, not amounts to add: with the defaults, cash goes from 100
    // to 60 and coins from 1000 to 1300.
    static BatchBoxList List(std::vector<BatchBoxReward> boxes, int64_t cash = 60, int64_t coin = 1300) {
        BatchBoxList list;
        list.list = std::move(boxes);
        list.balances.current_cash = cash;
        list.balances.current_coin = coin;
        return list;
    }
    ::testing::AssertionResult Open(const BatchBoxList& list) {
        BatchBoxOpening::ApplyAndReveal(BoxLevel::Theam, list);
        if (!Entered(UIWindowName::OpenBatchBox)) return ::testing::AssertionFailure() << "never entered";
        return ::testing::AssertionSuccess();
    }
    OpenBatchBoxWindow* Batch() { return Window<OpenBatchBoxWindow>(UIWindowName::OpenBatchBox); }
    engine::GameObject* BatchRoot() { return Root(UIWindowName::OpenBatchBox); }
    void Tap() { ASSERT_TRUE(UiDriver::Click(BatchRoot(), "bgTrigger")); }
    // Null both when the window is gone and when no card is on show, which ShownId turns into -1.
    OpenBoxPanel* Shown() {
        engine::GameObject* shown = Batch() ? Batch()->currentShowObj() : nullptr;
        return shown ? shown->GetComponent<OpenBoxPanel>() : nullptr;
    }
    int ShownId() { return Shown() ? Shown()->data.id : -1; }
    float Height(const char* path) {
        return engine::RectTransform::Of(BatchRoot()->FindChild(path))->AnchoredPosition().y;
    }
};

TEST_F(OpenBatchBoxWindowTest, ThePreparationTakesTheBalancesNotesEachItemsStartAndWritesOnce) {
    Own(101, 3, 7);  // 7 cards toward the next level; 201 not owned
    const BatchBoxList list = List({Box({{101, 2, 0, false}, {201, 3, 0, true}}), Box({{101, 4, 0, false}})});
    int64_t coinBefore = 0;
    // Apply runs here without opening a window. It overwrites coinBefore with the balance from
    // before the reply, and the origin keeps one entry per item: 101 comes twice but stays at its
    // first value, 7.
    const BatchBoxOpening::ItemOrigin origin = BatchBoxOpening::Apply(list, coinBefore);
    EXPECT_EQ(coinBefore, 1000);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 60);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1300);
    EXPECT_EQ(origin, (BatchBoxOpening::ItemOrigin{{101, 7}, {201, 0}})) << "the experience before the first card";
    // 7 owned + 2 from the first box + 4 from the second = 13.
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.at(101).exp, 13);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.at(201).exp, 3);
}

TEST_F(OpenBatchBoxWindowTest, CoinsComeAsACardOfTheirOwnAndEveryListStaysInsideTheReply) {
    struct Case {
        const char* name;
        std::vector<BatchBoxReward> boxes;
        // Cards expected in each box shown, coin cards included.
        std::vector<int> perBox;
    };
    // The first case has 3 cards plus 1 coin card, so 4. In the second, only the second box
    // carries coins, giving 1 and 2 + 1 = 3. Seven boxes are cut to five entries.
    const Case cases[] = {
        {"coin card before the second", {Box({{101, 1, 0, false}, {201, 2, 50, false}, {301, 1, 0, false}})}, {4}},
        {"two boxes", {Box({{101, 1, 0, false}}), Box({{201, 1, 0, false}, {301, 1, 10, false}})}, {1, 3}},
        {"seven boxes", std::vector<BatchBoxReward>(7, Box({{101, 1, 0, false}})), {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ASSERT_TRUE(Open(List(c.boxes)));
        EXPECT_EQ(Batch()->singleBoxReward(), c.perBox);
        EXPECT_EQ(UiDriver::ReadText(BatchRoot(), "cardNumObj/cardNum"), std::to_string(c.perBox.front()));
        EXPECT_EQ(UiDriver::ReadText(BatchRoot(), "boxNumTxt"), "x" + std::to_string(c.perBox.size()));
        EXPECT_EQ(log.Contains("the first 5 are shown"), c.boxes.size() > 5);
        ui().Close(UIWindowName::OpenBatchBox, false, true);
        // Lets the close finish, so the next case opens a new window under the same name.
        FrameDriver::Step(2);
    }
    ASSERT_TRUE(Open(List({Box({{101, 1, 0, false}, {201, 2, 50, false}, {301, 1, 0, false}})})));
    const auto& cards = Batch()->datas().front();
    std::vector<std::pair<int, int>> shown;
    for (const OpenBoxOneCard& card : cards) shown.push_back({card.id, card.count});
    // The coin card sits directly before the card that carried the coins, here between 101 and
    // 201.
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{101, 1}, {RewardData::kCoin, 50}, {201, 2}, {301, 1}}));
}

TEST_F(OpenBatchBoxWindowTest, UntouchedBoxesOpenTwoSecondsAfterTheirDropAndCardsKeepTheirTimes) {
    ASSERT_TRUE(Open(List({Box({{101, 1, 0, false}, {201, 1, 0, false}}), Box({{301, 1, 0, false}})})));
    // 5 s is longer than both the 2 s opening delay and the 4 s card time, so a timer on the first
    // box would show up here.
    FrameDriver::RunFor(5);
    EXPECT_EQ(ShownId(), -1) << "the first box waits for a tap";
    Tap();
    EXPECT_EQ(ShownId(), 101);
    FrameDriver::RunFor(3.9f);
    EXPECT_EQ(ShownId(), 101);
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return ShownId() == 201; }, 12)) << "4 s a card";
    // The box's last card stays 2 s, then the next box drops and opens 2 s after landing.
    FrameDriver::RunFor(2.1f);
    EXPECT_EQ(Batch()->curBox(), 1);
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return ShownId() == 301; }, 60 * 4)) << "the second box opened itself";
    // The last card being on show is not enough: allOver turns true only after that card's own 2
    // s.
    EXPECT_FALSE(Batch()->allOver());
    FrameDriver::RunFor(2.1f);
    EXPECT_TRUE(Batch()->allOver());
    EXPECT_TRUE(Batch()->isShowing());
    Tap();
    EXPECT_TRUE(Batch()->isShowing()) << "taps after the last box do nothing";
}

TEST_F(OpenBatchBoxWindowTest, ATapShowsTheNextCardOrOpensAWaitingBox) {
    ASSERT_TRUE(Open(List({Box({{101, 1, 0, false}, {201, 1, 0, false}}), Box({{301, 1, 0, false}})})));
    Tap();
    Tap();
    EXPECT_EQ(ShownId(), 201) << "at once";
    // 201 was the last card of box 0, so this tap reveals nothing and moves on to box 1.
    Tap();
    EXPECT_EQ(Batch()->curBox(), 1) << "the box was empty: the next one drops";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Batch()->Interactable(); }, 120));
    Tap();
    EXPECT_EQ(ShownId(), 301) << "a tap opens the waiting box";
}

TEST_F(OpenBatchBoxWindowTest, PanelsCountOnAndTheSummaryHoldsOneCardPerIdInFirstOrder) {
    Own(101, 1, 2);
    ASSERT_TRUE(Open(List({Box({{101, 3, 20, false}, {102, 1, 0, false}}), Box({{101, 4, 30, false}})})));
    std::vector<std::pair<int, int64_t>> starts;
    // Five panels are expected: coins 20, 101, 102, then coins 30 and 101 again. A tap that leaves
    // the same object on show has only brought the next box.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* before = Batch()->currentShowObj();
        Tap();
        if (Batch()->currentShowObj() == before) {  // the box was empty: the next one drops first
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return Batch()->Interactable(); }, 120));
            Tap();
        }
        engine::GameObject* panel = Batch()->currentShowObj();
        ASSERT_NE(panel, before);
        if (auto* coins = panel->GetComponent<OpenBoxCoinPanel>()) starts.push_back({800, coins->from});
        if (auto* equip = panel->GetComponent<OpenBoxEquipPanel>()) starts.push_back({equip->data.id, equip->from});
    }
    // The second panel of an id starts where the first one ended: coins at 1000 + 20 = 1020 and
    // item 101 at 2 + 3 = 5. The player data already holds the final totals, so it can't supply
    // these starts.
    const int own101 = 2;  // before the batch
    EXPECT_EQ(starts, (std::vector<std::pair<int, int64_t>>{
                          {800, 1000}, {101, own101}, {102, 0}, {800, 1020}, {101, own101 + 3}}));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Batch()->isShowing(); }, 600));
    ASSERT_EQ(Batch()->SummaryCount(), 3u);
    // The summary merges across boxes: 20 + 30 coins and 3 + 4 cards of 101. With 102 that makes
    // three cards.
    EXPECT_EQ(Batch()->SummaryCard(800)->GetComponent<OpenBoxCard>()->data.count, 50);
    EXPECT_EQ(Batch()->SummaryCard(101)->GetComponent<OpenBoxCard>()->data.count, 7);
    // Just past the 0.5 s move of shadow and title. The summary uses the higher position even with
    // three cards, where a single box would use the lower one.
    FrameDriver::RunFor(0.55f);
    EXPECT_FLOAT_EQ(Height("shadow"), 379);
    EXPECT_FLOAT_EQ(Height("Gettxt"), 201);
    EXPECT_FALSE(Batch()->okShown());
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Batch()->okShown(); }, 120));
    Back();
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return !ui().GetWindow(UIWindowName::OpenBatchBox); }, 120))
        << "once OK shows, the back key presses it";
}

TEST_F(OpenBatchBoxWindowTest, AHomePageChangeClosesAtOnceAndTheMusicFollows) {
    // Recording has to start before Open, because the window asks for its music while opening.
    Record({MessageDefine::PLAY_LobbyBGM});
    ASSERT_TRUE(Open(List({Box({{101, 1, 0, false}})})));
    EXPECT_TRUE(bus->Saw("PLAY_LobbyBGM:cardpack_ui"));
    // The reward was applied before the reveal, so closing before any card is shown must neither
    // lose coins nor add them twice.
    const int64_t coin = UserData::GetInstance().GetCoin();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
    FrameDriver::Step(2);
    EXPECT_EQ(ui().GetWindow(UIWindowName::OpenBatchBox), nullptr);
    EXPECT_EQ(bus->Entries().back(), "PLAY_LobbyBGM:lobby_bgm");
    EXPECT_EQ(UserData::GetInstance().GetCoin(), coin);
}

}  // namespace
}  // namespace game
