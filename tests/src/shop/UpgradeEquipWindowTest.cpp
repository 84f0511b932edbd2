/*
 * Drives the equipment upgrade window through real clicks, key presses and simulated frames,
 * against a fake server whose replies each test sets before it clicks. SetUp writes small level
 * tables and owned items into the shared GameData and UserData, and Open shows a window for one
 * item and waits until it has entered. An upgrade is then followed from the click through the
 * item/levelUp request to the owned item, the coin balance, the bus messages and the labels. Since
 * the tables, balance and request log outlive a single window, loops close the window and put back
 * or count from the earlier state before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// Bow 101, arrow 201 and sight 301, each owned at level 1 with 30 cards against 20 needed and 100 coins for
// the next level; level 2 needs 40 cards, level 3 is the last.
class UpgradeEquipWindowTest : public shop_test::ShopTest {
protected:
    // Runs after the base fixture's SetUp and fills the three level dictionaries in one loop, so
    // bow, arrow and sight share the same card and coin costs and differ only in the values they
    // show.
    void SetUp() override {
        ShopTest::SetUp();
        GameData& data = GameData::GetInstance();
        for (int level = 1; level <= 3; ++level) {
            // Gives 20, 40 and 0 cards for levels 1, 2 and 3. The 0 marks a level with no next
            // one, which the window shows as MAX with an empty bar.
            const int need = level == 1 ? 20 : level == 2 ? 40 : 0;
            BowLevel bow;
            // Level rows are keyed by category times 100 plus level, so bow 101 has rows 10101 to
            // 10103. The owned items below use the same scheme, and raising an item by one level
            // adds one to its id.
            bow.id = 10100 + level;
            bow.exp_to_next = need;
            bow.coin_to_next = 100 * level;
            // The shown values grow linearly, so the gain to the next level is the step itself: 29
            // at level 1 and 58 at level 2 give a gain of 29. The range has an offset as well,
            // 51.25 then 52.25, which keeps its gain of 1 distinct from its value.
            bow.pull_speed_show = 29 * level;
            bow.atk_add_show = 10.5 * level;
            bow.range_show = 50.25 + level;
            data.BowLevelDic[bow.id] = bow;
            ArrowLevel arrow;
            arrow.id = 20100 + level;
            arrow.exp_to_next = need;
            arrow.coin_to_next = 100 * level;
            arrow.defend_show = 15.5 * level;
            arrow.atk_show = 10.25 * level;
            arrow.speed_show = 20 * level;
            data.ArrowLevelDic[arrow.id] = arrow;
            SightLevel sight;
            sight.id = 30100 + level;
            sight.exp_to_next = need;
            sight.coin_to_next = 100 * level;
            sight.zoom_show = 11 * level;
            sight.aim_speed_show = 15 * level;
            // False at level 1 only, so the sight's third value starts as the "not_have" text
            // instead of a number.
            sight.realShowDis = level > 1;
            data.SightLevelDic[sight.id] = sight;
        }
        // Each item starts on its level 1 row with 30 cards, which is 10 more than the upgrade
        // takes, so the remainder can be checked afterwards.
        for (int cate : {101, 201, 301}) data.OwnItemDic[cate] = OwnItem{cate * 100 + 1, 30, cate};
        // Exactly the price of the first upgrade: 100 is enough, and 99 in a later test is not.
        UserData::GetInstance().SetCoin(100, true);
    }
    // Shows the window for one category and returns its root object. It also points the window
    // member at the new instance, so checks through that member refer to the latest Open call. The
    // wait is an EXPECT because gtest's ASSERT macros need a function that returns void.
    engine::GameObject* Open(UIWindowName name, int cate) {
        Category row;
        row.id = cate;
        row.name = "item_" + std::to_string(cate);
        row.quality = EquipQuality::Epic;
        row.max_level = 3;
        // The row is captured by copy, so the callback does not depend on this function's local.
        // The callback receives a BaseWindow, hence the cast before cateData can be set.
        UIManager::Instance()->Show(name, true, [row](BaseWindow* w) {
            if (auto* window = dynamic_cast<UpgradeEquipWindow*>(w)) window->cateData = row;
        });
        EXPECT_TRUE(Entered(name));
        window = dynamic_cast<UpgradeEquipWindow*>(UIManager::Instance()->GetWindow(name));
        return Root(name);
    }
    std::string Text(engine::GameObject* root, const char* part) { return UiDriver::ReadText(root, part); }
    // The part must exist and carry an Image, since neither lookup is checked here.
    float Fill(engine::GameObject* root, const char* part) {
        return UiDriver::Find(root, part)->GetComponent<engine::Image>()->FillAmount();
    }

    // Null until the first Open, and replaced by each one; use it only while the window from the
    // latest call is open.
    UpgradeEquipWindow* window = nullptr;
};

TEST_F(UpgradeEquipWindowTest, EachKindShowsItsValuesGainsAndBars) {
    struct Case {
        UIWindowName name;
        int cate;
        std::vector<std::string> values, gains;
        // Expected fill of the third bar, from 0 to 1: the bow's range of 51.25 fills 0.5125, the
        // arrow's 20 fills 0.2, and the sight without a real value fills nothing.
        float bar3;
    };
    // The arrow's 10.25 is expected as 10.3 among the values but as +10.25 among the gains, so the
    // two labels use different precision. As 10.25 is exact in binary, 10.3 also pins that a half
    // rounds up.
    const Case cases[] = {
        {UIWindowName::UpgradeBow,
         101,
         {"29.00", "10.50%", "51.25m"},
         {"+29.00", "+10.50%", "+1.00m"},
         51.25f / 100},
        {UIWindowName::UpgradeArrow, 201, {"15.5", "10.3", "20.0"}, {"+15.50", "+10.25", "+20.00"}, 0.2f},
        {UIWindowName::UpgradeSight, 301, {"11.00", "15.00", Translate("not_have")}, {"+11.00", "+15.00"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.name));
        engine::GameObject* root = Open(c.name, c.cate);
        EXPECT_EQ(Text(root, "Bg/level"), "1");
        EXPECT_EQ(Text(root, "Bg/expTxt"), "20/20") << "capped at what the level needs";
        EXPECT_TRUE(UiDriver::Find(root, "Bg/upArrow")->ActiveSelf());
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Text(root, ("Bg/progress" + std::to_string(i + 1)).c_str()), c.values[i]);
            // The sight lists only two gains, because its third value is a text at level 1 and no
            // number is expected for it.
            if (i < c.gains.size()) {
                EXPECT_EQ(Text(root, ("Bg/add" + std::to_string(i + 1)).c_str()), c.gains[i]);
            }
        }
        // The button is still hidden on entering. The bars are read 0.3 s later, once they have
        // filled, and the button after 0.45 s in total, just past its 0.4 s delay.
        EXPECT_FALSE(window->ButtonShown());
        FrameDriver::RunFor(0.3f);
        EXPECT_NEAR(Fill(root, "Bg/progressBar3"), c.bar3, 1e-3f);
        EXPECT_NEAR(Fill(root, "Bg/expProgress"), 1, 1e-3f);
        FrameDriver::RunFor(0.15f);
        EXPECT_TRUE(window->ButtonShown()) << "0.4 s after entering";
        // The next case opens a different window, so this one is closed and given two frames to
        // go.
        UIManager::Instance()->CloseAllWindow();
        Step(2);
    }
}

TEST_F(UpgradeEquipWindowTest, AnUpgradeTakesTheServersCoinsRaisesTheItemAndAllowsTheNextAtOnce) {
    engine::GameObject* root = Open(UIWindowName::UpgradeBow, 101);
    FrameDriver::RunFor(0.5f);
    // The answer deliberately differs from local arithmetic: 100 coins minus the price of 100
    // would leave 0, so a balance of 40 can only have come from the server.
    server.SetReply("item/levelUp", Reply::Ok({{"current_coin", 40}}));
    UserData::GetInstance().dotRecord.bows = {101};  // the bow is marked new
    // Created after the window has opened, so messages sent while opening do not appear in the
    // exact list compared below.
    BusRecorder bus(
        {MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_UpgradeBow, MessageDefine::Msg_UpgradeEquip});
    BusRecorder effects({MessageDefine::PLAY_EFFECT});
    ASSERT_TRUE(UiDriver::Click(root, "Bg/upgrade"));
    // Pumping ends once any of the three messages is recorded. The full list is compared right
    // after, so the coin, kind and item messages must come out together and in that order.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !bus.Empty(); }));
    ASSERT_EQ(server.RequestsTo("item/levelUp").size(), 1u);
    EXPECT_EQ(server.RequestsTo("item/levelUp")[0].Field("item_id"), "101");
    EXPECT_EQ(bus.Entries(),
              (std::vector<std::string>{"Msg_CoinUpdate:true", "Msg_UpgradeBow", "Msg_UpgradeEquip:101"}));
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 40);
    const OwnItem& owned = GameData::GetInstance().OwnItemDic.at(101);
    // One level up moves the id from 10101 to 10102, and the 20 cards it needed leave 10 of the
    // 30.
    EXPECT_EQ(owned.id, 10102);
    EXPECT_EQ(owned.exp, 10);
    EXPECT_EQ(fakes->analytics.designEvents.back(), "upgrade_bow_3");
    EXPECT_FALSE(window->ButtonShown());
    const auto played = effects.Values<MicData>();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(), [](const MicData& m) { return m.path == "bar_reduce"; }))
        << "the consume sound";
    EXPECT_EQ(UserData::GetInstance().dotRecord.bows, std::vector<int>{101}) << "the new-item mark stays";

    // The data has already changed, but the labels follow with the upgrade animation, so time must
    // pass before they show level 2 and 10 of 40.
    FrameDriver::RunFor(1.7f);
    EXPECT_EQ(Text(root, "Bg/level"), "2");
    EXPECT_EQ(Text(root, "Bg/expTxt"), "10/40");
    FrameDriver::RunFor(1.5f);
    EXPECT_FALSE(window->ButtonShown()) << "10 of 40 cards";

    // Enough cards for the last level: the next upgrade goes from the same window.
    GameData::GetInstance().OwnItemDic[101].exp = 40;
    UserData::GetInstance().SetCoin(500, true);
    UIManager::Instance()->CloseAllWindow();
    Step(2);
    root = Open(UIWindowName::UpgradeBow, 101);
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(window->ButtonShown());
    server.SetReply("item/levelUp", Reply::Ok({{"current_coin", 300}}));
    ASSERT_TRUE(UiDriver::Click(root, "Bg/upgrade"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return UserData::GetInstance().GetCoin() == 300; }));
    // Lets the animation finish on level 3, whose card need is 0: the card label turns to MAX, the
    // gain is blank, the bar is empty and the button does not return.
    FrameDriver::RunFor(3.5f);
    EXPECT_EQ(Text(root, "Bg/expTxt"), Translate("MAX"));
    EXPECT_EQ(Text(root, "Bg/add1"), "");
    EXPECT_NEAR(Fill(root, "Bg/expProgress"), 0, 1e-3f);
    EXPECT_FALSE(window->ButtonShown());
}

TEST_F(UpgradeEquipWindowTest, ShortCoinsRefusalsAndLostRepliesChangeNothing) {
    // One coin below the price, which turns the price red. The button can still be clicked, but
    // the click leads to the coin shop prompt and no request is sent.
    UserData::GetInstance().SetCoin(99, true);
    engine::GameObject* root = Open(UIWindowName::UpgradeBow, 101);
    EXPECT_EQ(UiDriver::Find(root, "Bg/price")->GetComponent<engine::Text>()->GetColor(),
              engine::Color::Red());
    FrameDriver::RunFor(0.5f);
    ASSERT_TRUE(UiDriver::Click(root, "Bg/upgrade"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::GotoCoinShop); }));
    EXPECT_FALSE(Showing(UIWindowName::UpgradeBow));
    EXPECT_TRUE(server.RequestsTo("item/levelUp").empty());

    UIManager::Instance()->CloseAllWindow();
    Step(2);
    UserData::GetInstance().SetCoin(100, true);
    // A lost reply asks the balances first: unchanged, the upgrade did not land and Retry is offered.
    server.SetReply("reward/freeCoin/info",
                    Reply::Ok({{"current_coin", 100}, {"current_cash", UserData::GetInstance().GetCash()}}));
    struct Case {
        const char* name;
        Reply reply;
        // The dialog tells the two failures apart: a refusal from the server gives one button, a
        // lost reply gives two.
        UIWindowName dialog;
    };
    const Case cases[] = {
        {"refused", Reply::Json(R"({"code":"8","success":"false"})"), UIWindowName::TipsSingleButton},
        {"lost", Reply::Status(500), UIWindowName::TipsDoubleButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = Open(UIWindowName::UpgradeBow, 101);
        FrameDriver::RunFor(0.5f);
        server.SetReply("item/levelUp", c.reply);
        // The fake server keeps its request log across cases, so each case counts from here.
        const size_t before = server.RequestsTo("item/levelUp").size();
        ASSERT_TRUE(UiDriver::Click(root, "Bg/upgrade"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(c.dialog); }));
        // The dialog may appear while requests are still under way; settling first makes sure a
        // second levelUp would be counted.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(server.RequestsTo("item/levelUp").size(), before + 1) << "no automatic resend";
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.at(101).id, 10101);
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.at(101).exp, 30);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 100);
        EXPECT_TRUE(Showing(UIWindowName::UpgradeBow));
        UIManager::Instance()->CloseAllWindow();
        Step(2);
    }
}

// The server has raised the item whenever it accepted the upgrade, also when the reply leaves the coins out or
// is lost after the coins were taken: the item rises here too and a missing balance stays as it was.
TEST_F(UpgradeEquipWindowTest, AnAcceptedOrLandedUpgradeRaisesTheItemWhateverTheReplyLeavesOut) {
    struct Case {
        const char* name;
        Reply reply;
        // An accepted reply without a balance leaves the 500 coins alone. For the lost reply, the
        // balance request answers 400, which is 500 minus the price of 100 and so shows that the
        // upgrade landed.
        int64_t coinAfter;
    };
    const Case cases[] = {
        {"accepted without the coins", Reply::Json(R"({"code":"200","success":"true","data":{}})"), 500},
        {"accepted without data", Reply::Json(R"({"code":"200","success":"true"})"), 500},
        {"lost after the coins were taken", Reply::Status(504), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case raised the bow to 10102 and used 20 cards, so the item and the coins
        // are put back before each window opens.
        GameData::GetInstance().OwnItemDic[101] = OwnItem{10101, 30, 101};
        UserData::GetInstance().SetCoin(500, true);
        // Set for each case, although only the lost reply should use it: if an accepted reply took
        // its balance from here, the coins would be 400 and not the expected 500.
        server.SetReply("reward/freeCoin/info",
                        Reply::Ok({{"current_coin", 400}, {"current_cash", UserData::GetInstance().GetCash()}}));
        engine::GameObject* root = Open(UIWindowName::UpgradeBow, 101);
        FrameDriver::RunFor(0.5f);
        server.SetReply("item/levelUp", c.reply);
        const size_t before = server.RequestsTo("item/levelUp").size();
        ASSERT_TRUE(UiDriver::Click(root, "Bg/upgrade"));
        ASSERT_TRUE(FrameDriver::PumpUntil(
            [&] { return GameData::GetInstance().OwnItemDic.at(101).id == 10102; }));
        // The item rises before the network is quiet; waiting and stepping on gives a late dialog
        // or repeated request the chance to show up in the checks.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        Step(2);
        EXPECT_EQ(server.RequestsTo("item/levelUp").size(), before + 1);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), c.coinAfter);
        EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton)) << "no dialog for an accepted upgrade";
        EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
        UIManager::Instance()->CloseAllWindow();
        Step(2);
    }
}

TEST_F(UpgradeEquipWindowTest, TheBackKeyClosesTheWindowOnlyOnceItTakesInput) {
    Category row;
    row.id = 201;
    row.quality = EquipQuality::Normal;
    // Shown directly instead of through Open, because Open waits until the window has entered and
    // this test needs to press the key before that.
    UIManager::Instance()->Show(UIWindowName::UpgradeArrow, true, [row](BaseWindow* w) {
        if (auto* window = dynamic_cast<UpgradeEquipWindow*>(w)) window->cateData = row;
    });
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::UpgradeArrow); }));
    // A full press and release during the fade, so the second press below is a new key-down and
    // not a key still held.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step(1);
    EXPECT_TRUE(Showing(UIWindowName::UpgradeArrow)) << "still fading in";
    ASSERT_TRUE(Entered(UIWindowName::UpgradeArrow));
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::Input::KeyUp(engine::KeyCode::Escape);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::UpgradeArrow); }));
}

}  // namespace
}  // namespace game
