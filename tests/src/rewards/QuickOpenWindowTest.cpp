/*
 * Drives the quick-open offer against a fake server: the price it prints, the ways it can be
 * turned down, and the path from a tap through a verification code and an unlock request to the
 * revealed box. The fixture fills the static reward data of both match kinds and the player's
 * balances, which the window's price and requests then reflect. Tests show the window through the
 * UI manager, click by path, run frames, then compare recorded requests and player data. Frames
 * have to run between an action and its check, because entering, closing and replies take several
 * of them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/boxes/opening/QuickOpenWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/UIManager.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

constexpr const char* kOpen = "box/unlock/atOnce";

// The won box of an online match (id 31, quality 14, 120 cash) and of a hunting match (id 32, 80 cash),
// one fresh verification code per request.
class QuickOpenWindowTest : public shop_test::ShopTest {
protected:
    // Cash starts at exactly the online price, so a tap on continue tests the boundary where cash
    // equals cost. Coins start at 1000 and the owned items are emptied, so that the later 1250
    // coins and the presence of card 101 can be traced to the reply.
    void SetUp() override {
        ShopTest::SetUp();
        PvpRewardData online;
        online.box_id = 31;
        online.box_quality = 14;
        online.cost_cash = 120;
        OneVsOneGameConfig::rewardData = online;
        PvpRewardData hunting;
        hunting.box_id = 32;
        hunting.box_quality = 2;
        hunting.cost_cash = 80;
        HuntingGameConfig::rewardData = hunting;
        UserData::GetInstance().SetCash(120, true);
        UserData::GetInstance().SetCoin(1000, true);
        GameData::GetInstance().OwnItemDic.clear();
        // The handler outlives SetUp, so the counter sits behind a shared pointer captured by
        // value. It is incremented before it is read: the first request gets "v-1", the second
        // "v-2".
        auto codes = std::make_shared<std::atomic<int>>(0);
        server.SetHandler("verificationCode", [codes](const FakeGameServer::Request&) {
            return Reply::Ok({{"code", "v-" + std::to_string(++*codes)}});
        });
    }
    // The hunting flag goes in through the show callback, early enough for the price text to
    // follow it. Don't keep the returned pointer past the close, which destroys this window.
    QuickOpenWindow* Open(bool hunting = false) {
        UIManager::Instance()->Show(UIWindowName::QuickOpen, false, [hunting](BaseWindow* window) {
            if (hunting) dynamic_cast<QuickOpenWindow*>(window)->isHunting = true;
        });
        EXPECT_TRUE(Entered(UIWindowName::QuickOpen));
        return dynamic_cast<QuickOpenWindow*>(UIManager::Instance()->GetWindow(UIWindowName::QuickOpen));
    }
    // Pass the number of unlock requests already recorded: the wait ends when that number is
    // exceeded, so an old request can't be mistaken for this tap's. A failed ASSERT here leaves
    // the helper, not the calling test.
    void Continue(size_t opensBefore = 0) {
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::QuickOpen), "btnContinue"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kOpen).size() > opensBefore; }));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        FrameDriver::Step(2);
    }
    // A null window means destroyed, which is stricter than hidden; the next Open then has to
    // build a new one.
    bool Gone() {
        return FrameDriver::RunUntil(
            [&] { return UIManager::Instance()->GetWindow(UIWindowName::QuickOpen) == nullptr; });
    }
};

TEST_F(QuickOpenWindowTest, TheOfferReadsTheHuntingBoxOnlyWhenTheOpenerSaysSo) {
    Open();
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::QuickOpen), "Bg/price"), "120");
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::QuickOpen), "btnGiveup"));
    ASSERT_TRUE(Gone()) << "destroyed at its close";
    Open(true);
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::QuickOpen), "Bg/price"), "80");
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::QuickOpen), "btnGiveup"));
    ASSERT_TRUE(Gone());
    // The third opening follows a hunting one, so a flag surviving from the previous window would
    // show up as 80 here.
    Open();
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::QuickOpen), "Bg/price"), "120")
        << "a new window, the flag false";
}

TEST_F(QuickOpenWindowTest, GivingUpOrTooLittleCashClosesWithTheMessageAndOpensNothingAtTheServer) {
    struct Case {
        const char* name;
        int cash;
        const char* button;  // null for the back key
    };
    // The last case has 119 cash against a price of 120, one short; the other two have plenty, so
    // there the choice of the player alone closes the offer.
    for (const Case& c : {Case{"give up", 500, "btnGiveup"},
                          {"back key", 500, nullptr},
                          {"too little cash", 119, "btnContinue"}}) {
        SCOPED_TRACE(c.name);
        UserData::GetInstance().SetCash(c.cash, true);
        BusRecorder bus({MessageDefine::Msg_EnableQuikOpen});
        Open();
        if (c.button) {
            ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::QuickOpen), c.button));
        } else {
            // The key is held for one frame and released for another, so that the press is seen
            // and the key is not still down in the next case.
            engine::Input::KeyDown(engine::KeyCode::Escape);
            FrameDriver::Step();
            engine::Input::KeyUp(engine::KeyCode::Escape);
            FrameDriver::Step();
        }
        // The recorder is created anew in each pass, so the expected count is one per case and not
        // a running total.
        EXPECT_EQ(bus.Count(MessageDefine::Msg_EnableQuikOpen), 1u);
        EXPECT_TRUE(Gone());
    }
    // Not even a code is requested when cash is short, so the price check has to come before the
    // code fetch.
    EXPECT_TRUE(server.RequestsTo("verificationCode").empty());
    EXPECT_TRUE(server.RequestsTo(kOpen).empty());
}

TEST_F(QuickOpenWindowTest, FailuresKeepTheOfferAndARetrySendsTheSameCodeThenTheBoxIsRevealed) {
    server.SetReply(kOpen, Reply::Status(500));
    Open();
    Continue();
    EXPECT_TRUE(log.Contains("OnGetVertificationCode --------------"));
    FakeGameServer::Request sent = server.RequestsTo(kOpen).back();
    EXPECT_EQ(sent.Field("cash"), "120") << "cash equal to the price goes ahead";
    EXPECT_EQ(sent.Field("chest_id"), "31");
    EXPECT_EQ(sent.Field("code"), "v-1");
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_TRUE(Showing(UIWindowName::QuickOpen));

    // This reply arrives as valid JSON but with success "false", which leads to a one-button
    // dialog, whereas the HTTP 500 before it led to a two-button one with a retry.
    server.SetReply(kOpen, Reply::Json(R"({"code":"3","success":"false"})"));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo(kOpen).size() > 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestsTo(kOpen).back().Field("code"), "v-1") << "the stored code again";
    ASSERT_TRUE(Entered(UIWindowName::TipsSingleButton)) << "a refusal";
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/Button/ButtonTxt"), Translate("Continue"));
    EXPECT_TRUE(Showing(UIWindowName::QuickOpen));
    // The dialog is closed through the manager, not its button, so that the next unlock request
    // can come only from the new tap on continue.
    UIManager::Instance()->Close(UIWindowName::TipsSingleButton, false);
    FrameDriver::Step(3);

    // The balance of 0 is the 120 cash less the price of 120, and the 250 coins are added to the
    // 1000 from SetUp.
    server.SetReply(
        kOpen,
        Reply::Ok({{"current_cash", 0},
                   {"reward", {{"coin", 250}, {"cash", 0}, {"cards", {{{"id", 101}, {"count", 2}}}}}}}));
    // Two unlock requests are on record by now, the failed one and its retry, so the helper waits
    // for a third.
    Continue(2);
    EXPECT_EQ(server.RequestsTo(kOpen).back().Field("code"), "v-2") << "a new code for a new tap";
    EXPECT_TRUE(Gone());
    EXPECT_EQ(UserData::GetInstance().GetCash(), 0);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 1250);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::OpenBox); }));
    auto* reveal = dynamic_cast<OpenBoxWindow*>(UIManager::Instance()->GetWindow(UIWindowName::OpenBox));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->box, BoxLevel::Chest_15) << "quality 14";
    EXPECT_EQ(reveal->rewardData.coin, 250);
}

}  // namespace
}  // namespace game
