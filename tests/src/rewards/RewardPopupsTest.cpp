/*
 * Checks the pop-ups that present won rewards: one item that turns in and closes on a tap or a
 * timer, a list of cards dealt one by one, and a chain that shows several rewards in turn. The
 * tests open the windows through the UI manager, fill in the rewards in the Show callback and move
 * time by hand with FrameDriver. Msg_RewardAnimOver links the parts: the item pop-up sends it when
 * it ends, and the chain is called on it to take its next step. The item rows come from
 * RewardsTest::SetUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/GetRewardCard.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/rewards/gifts/RewardAnimChain.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "tests/src/rewards/RewardsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::UiDriver;

class GetItemWindowTest : public rewards_test::RewardsTest {
public:
    // Public because a listener below calls it through a plain GetItemWindowTest pointer, which
    // protected access would not allow from a test's derived class.
    void Show(RewardData reward) {
        ui().Show(UIWindowName::GetItem, false, [reward](BaseWindow* window) {
            auto* item = dynamic_cast<GetItemWindow*>(window);
            ASSERT_NE(item, nullptr);
            item->reward = reward;
        });
    }

protected:
    void SetUp() override {
        RewardsTest::SetUp();
        Record({MessageDefine::PLAY_EFFECT, MessageDefine::Msg_RewardAnimOver});
    }
    engine::GameObject* ItemRoot() { return Root(UIWindowName::GetItem); }
    // Taps the screen point at the middle of clickBg. The window must exist, since its root is not
    // checked for null.
    void Tap() { UiDriver::TapAt(UiDriver::ScreenCentre(*ItemRoot()->FindChild("clickBg"))); }
    // Number of end messages since SetUp.
    size_t Overs() const { return bus->Count(MessageDefine::Msg_RewardAnimOver); }
};

// Reward id 1234 must be shown as item 123, so the last digit does not count for the look; the
// Epic quality gives the yellow background.
TEST_F(GetItemWindowTest, OnlyTheFirstTapAfterTheTurnInClosesItAndItReportsOnce) {
    GameData::GetInstance().ItemData[123] = {123, "bow_123", EquipQuality::Epic, 10, 0};
    Show({1234, 3});
    FrameDriver::Step(3);
    ASSERT_TRUE(Showing(UIWindowName::GetItem));
    EXPECT_EQ(bus->Entries().front(), "PLAY_EFFECT:wheel_get_eq");
    EXPECT_EQ(ItemRoot()->FindChild("rotateBg/bg/icon")->GetComponent<engine::Image>()->Sprite(), "icon/123");
    EXPECT_EQ(TextAt(ItemRoot(), "numTxt"), "x3");
    EXPECT_EQ(TextAt(ItemRoot(), "nameTxt"), engine::LocalizationTable::Instance().Translate("bow_123"));
    EXPECT_EQ(ItemRoot()->FindChild("rotateBg/bg")->GetComponent<engine::Image>()->Sprite(),
              QualitySprites{}.yellow);
    Tap();
    FrameDriver::Step(2);
    EXPECT_TRUE(Showing(UIWindowName::GetItem)) << "a tap while it turns in does nothing";
    ASSERT_TRUE(Entered(UIWindowName::GetItem));
    Back();
    EXPECT_TRUE(Showing(UIWindowName::GetItem)) << "the back key does nothing";
    // The second tap lands on a window that is already closing and must not report again. The four
    // seconds then run past the three-second timer, which would add a second message if it were
    // still going.
    Tap();
    Tap();
    FrameDriver::RunFor(4);
    EXPECT_FALSE(Showing(UIWindowName::GetItem));
    EXPECT_EQ(Overs(), 1u) << "once: the tap stopped the timer";
}

TEST_F(GetItemWindowTest, UntouchedItClosesAtThreeSecondsEvenUnderAnotherPopUp) {
    Show({101, 2});
    ASSERT_TRUE(Entered(UIWindowName::GetItem));
    // A second window on top puts the item pop-up into Pause; its timer must go on regardless.
    ui().Show(UIWindowName::GetReward, false, [](BaseWindow* window) {
        if (auto* list = dynamic_cast<GetRewardWindow*>(window)) list->rewardList = {{800, 5}};
    });
    FrameDriver::Step(2);
    ASSERT_EQ(ui().GetWindow(UIWindowName::GetItem)->CurState(), UIWindowState::Pause);
    // The 2.6 s stay below the three-second limit, and the next 0.5 s bring the total to 3.1 s,
    // just past it.
    FrameDriver::RunFor(2.6f);
    EXPECT_TRUE(Showing(UIWindowName::GetItem));
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::GetItem));
    EXPECT_EQ(Overs(), 1u);
    EXPECT_TRUE(Showing(UIWindowName::GetReward));
}

TEST_F(GetItemWindowTest, AListenerMayShowItAgainFromTheEndMessage) {
    // The handler is made from a function without captures, so its state lives in statics. They
    // are assigned again below because a static initialiser runs once per process, not once per
    // run of the test.
    static GetItemWindowTest* self = nullptr;
    static int shown = 0;
    self = this;
    shown = 1;
    const funmsg again = funmsg::Static([](const funmsg::Payload&) {
        // `shown` starts at 1, so the first end message passes 1 < 2 and shows the item again, and
        // the second fails 2 < 2 and stops the loop.
        if (shown++ < 2) self->Show({201, 1});
    });
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RewardAnimOver, again);
    Show({101, 1});
    // Long enough for the first showing to end after about three seconds, while the second, opened
    // from its end message, is still up.
    FrameDriver::RunFor(4);
    EXPECT_EQ(bus->Count(MessageDefine::PLAY_EFFECT), 2u) << "shown again from the cache at once";
    EXPECT_EQ(Window<GetItemWindow>(UIWindowName::GetItem)->reward.item_id, 201);
    FrameDriver::RunFor(4);
    EXPECT_EQ(Overs(), 2u);
    // The handler must go, as it would otherwise call through `self` after the test object is
    // destroyed.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RewardAnimOver, again);
}

class GetRewardWindowTest : public rewards_test::RewardsTest {
protected:
    void Show(std::vector<RewardData> list) {
        ui().Show(UIWindowName::GetReward, false, [list](BaseWindow* window) {
            auto* pop = dynamic_cast<GetRewardWindow*>(window);
            ASSERT_NE(pop, nullptr);
            pop->rewardList = list;
        });
    }
    engine::GameObject* ListRoot() { return Root(UIWindowName::GetReward); }
    GetRewardWindow* List() { return Window<GetRewardWindow>(UIWindowName::GetReward); }
    // Needs the window to exist and the card to have been built; at() throws for an index past the
    // last card.
    engine::GameObject* Card(size_t i) { return List()->cards().at(i).Get(); }
};

TEST_F(GetRewardWindowTest, CardsComeInTurnAndOkFollowsTheLast) {
    Show({{800, 12345}, {900, 7}, {201, 3}, {1011, 2}, {301, 1}});
    // One frame is run first, so that the measured time starts after it.
    FrameDriver::Step(1);  // its first frame
    FrameDriver::RunFor(1.9f);
    EXPECT_FALSE(ActiveAt(ListRoot(), "btnOk"));
    FrameDriver::RunFor(0.15f);
    EXPECT_TRUE(ActiveAt(ListRoot(), "btnOk")) << "five waits of 0.4 s";
    // Rewards 800 and 900 show a plain grouped number, equipment shows "x" and its count.
    EXPECT_EQ(TextAt(Card(0), "num"), "12,345");
    EXPECT_EQ(TextAt(Card(1), "num"), "7");
    EXPECT_EQ(TextAt(Card(2), "num"), "x3");
    EXPECT_EQ(Card(2)->FindChild("bg")->GetComponent<engine::Image>()->Sprite(), QualitySprites{}.yellow);
    // Id 1011 takes the picture of item 101.
    EXPECT_EQ(Card(3)->FindChild("img")->GetComponent<engine::Image>()->Sprite(), "icon/101");
    EXPECT_TRUE(ActiveAt(Card(0), "eff"));
    EXPECT_FALSE(log.Contains("check its template"));
}

TEST_F(GetRewardWindowTest, TheBackKeyIsOkOnlyOnceFadedInAndACachedWindowShowsTheNewList) {
    Show({{800, 5}, {900, 1}});
    FrameDriver::Step(3);
    Back();
    EXPECT_TRUE(Showing(UIWindowName::GetReward)) << "the back key during the fade does nothing";
    ASSERT_TRUE(Entered(UIWindowName::GetReward));
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::GetReward); }, 60));
    FrameDriver::RunFor(0.5f);

    Show({{101, 4}});
    FrameDriver::RunFor(1.0f);
    ASSERT_EQ(List()->cards().size(), 1u);
    EXPECT_EQ(TextAt(Card(0), "num"), "x4");
    // Walks the whole tree under cardRoot and counts the card components, because cards() would
    // not reveal old cards that are still attached.
    size_t built = 0;
    std::vector<engine::GameObject*> stack{ListRoot()->FindChild("cardRoot")};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->ChildCount(); ++i) {
            built += o->Child(i)->GetComponent<GetRewardCard>() != nullptr;
            stack.push_back(o->Child(i));
        }
    }
    EXPECT_EQ(built, 1u) << "the earlier cards are gone";
}

class RewardAnimChainTest : public rewards_test::RewardsTest {
protected:
    // The bus handler has no captures, so it finds the chain through this pointer. Set it before
    // registering the handler, which calls through it without a null check.
    static inline RewardAnimChain* chain = nullptr;
    static void OnOver(const funmsg::Payload&) { chain->OnRewardAnimOver(); }
};

// The rewards open as coins, cash and item, and step() follows them as 0, 1 and 2; `done` must
// stay false until the last one has closed.
TEST_F(RewardAnimChainTest, OpensItsPopUpsInTurnAndIgnoresAnotherWindowsEnd) {
    RewardAnimChain owned;
    chain = &owned;
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RewardAnimOver, funmsg::Static(&OnOver));
    Record({MessageDefine::Msg_RewardAnimOver});
    bool done = false;
    UserData::GetInstance().SetCoin(1000, false);
    owned.Start({{800, 300}, {900, 20}, {201, 2}}, [&done] { done = true; });
    ASSERT_TRUE(Entered(UIWindowName::AddCurrency));
    auto* coins = Window<AddCurrencyWindow>(UIWindowName::AddCurrency);
    EXPECT_EQ(coins->AnimType, CurrencyAnimType::Coin);
    EXPECT_EQ(coins->AddNum, 300);
    // Sent while the chain's own coin pop-up is still open, so the chain must stay at step 0.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);  // someone else's pop-up
    EXPECT_EQ(owned.step(), 0);

    ASSERT_TRUE(FrameDriver::RunUntil([&] { return owned.step() == 1; }, 900));
    ASSERT_TRUE(Entered(UIWindowName::AddCurrency));
    EXPECT_EQ(Window<AddCurrencyWindow>(UIWindowName::AddCurrency)->AnimType, CurrencyAnimType::Cash);
    EXPECT_EQ(Window<AddCurrencyWindow>(UIWindowName::AddCurrency)->AddNum, 20);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return owned.step() == 2; }, 900));
    ASSERT_TRUE(Entered(UIWindowName::GetItem));
    EXPECT_EQ(Window<GetItemWindow>(UIWindowName::GetItem)->reward.item_id, 201);
    EXPECT_FALSE(done);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return done; }, 600));
    EXPECT_FALSE(owned.Running());
    // Unregistered before `chain` is cleared and `owned` goes out of scope, as the handler would
    // otherwise call a dead object.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RewardAnimOver, funmsg::Static(&OnOver));
    chain = nullptr;
}

}  // namespace
}  // namespace game
