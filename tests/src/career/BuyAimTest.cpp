/*
 * Drives the aim aid's purchase dialog with real clicks and key presses, against a scripted server
 * reply to "cash/decrement". SetUp() brings up the HUD, and a test then opens the dialog from the
 * HUD's "aim" button with a chosen balance and buys, cancels or presses the back key. The result
 * is read from the player's cash and HaveAim, from the messages on the bus and from the HUD's
 * button, which the opening click disables. A test that buys sets the server's reply first,
 * because the tap on "continue" is what sends the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/windows/BaseWindow.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

// A logged-in player in a level, the aim aid's dialog opened from the HUD's button.
class BuyAimTest : public career_test::CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        LogIn();
        ui().Show(UIWindowName::SingleGame);
        // Waiting for Entered() and not just Showing() matters here: the click on "aim" in
        // OpenDialog() needs a HUD that already takes input.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleGame); }, 120));
        hud = ui().GetWindow(UIWindowName::SingleGame)->GetGameObject();
        aim = UiDriver::Find(hud, "aim")->GetComponent<engine::Button>();
    }

    engine::GameObject* Dialog() { return ui().GetWindow(UIWindowName::BuyAim)->GetGameObject(); }
    // The balance is set before the click, so the dialog opens on the amount the test names. On
    // return the dialog is through its entry and can be clicked.
    void OpenDialog(int64_t cash) {
        game::UserData::GetInstance().SetCash(cash, true);
        ASSERT_TRUE(UiDriver::Click(hud, "aim"));
        EXPECT_FALSE(aim->Interactable()) << "no second dialog while this one is up";
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::BuyAim); }, 60));
    }
    // Taps "continue" and waits for the spend's answer to be handled.
    ::testing::AssertionResult Buy() {
        // The server's list keeps growing over a test, so the wait below compares with the count
        // before the tap. In the second round of a loop `sent` is 1 and only a second request ends
        // the wait.
        const size_t sent = server.RequestsTo("cash/decrement").size();
        if (!UiDriver::Click(Dialog(), "Bg/continueBtn")) return ::testing::AssertionFailure() << "no button";
        if (!FrameDriver::PumpUntil([&] { return server.RequestsTo("cash/decrement").size() > sent; }, 3000))
            return ::testing::AssertionFailure() << "nothing reached the server";
        // The request's arrival says nothing about its answer; the busy overlay going away does.
        // The order of the two waits counts, since this one would pass at once if it ran before
        // the overlay had come up.
        if (!FrameDriver::PumpUntil([&] { return !Showing(UIWindowName::Waiting); }, 3000))
            return ::testing::AssertionFailure() << "the busy overlay stayed";
        return ::testing::AssertionSuccess();
    }
    std::string TipText() {
        // A window that was never made and one that no longer shows both give "(no message)", so a
        // failed comparison prints something readable and no null is followed.
        game::BaseWindow* tips = ui().GetWindow(UIWindowName::TipsSingleButton);
        return tips && Showing(UIWindowName::TipsSingleButton) ? UiDriver::ReadText(tips->GetGameObject(), "Bg/contentTxt")
                                                                : "(no message)";
    }

    engine::GameObject* hud = nullptr;
    engine::Button* aim = nullptr;
};

TEST_F(BuyAimTest, TwoHundredCashArmTheAidAndTellTheHudInsteadOfFreeingItsButton) {
    server.SetReply("cash/decrement", FakeGameServer::Reply::Json(R"({"code":"200","success":"true"})"));
    // 200 is exactly the price, the lowest balance that can buy: 200 - 200 leaves the 0 checked
    // below. The next test takes the other side of the limit with 199.
    OpenDialog(200);
    // Made after the dialog is open, so the counts cover the purchase alone and not the setting of
    // the balance or the opening.
    BusRecorder bus({MessageDefine::Msg_ChangeAim, MessageDefine::Msg_EnableAimItem, MessageDefine::Msg_CashUpdate});
    ASSERT_TRUE(Buy());
    const auto requests = server.RequestsTo("cash/decrement");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("type"), "1");
    EXPECT_EQ(requests[0].Field("count"), "200");
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 0);
    EXPECT_TRUE(SingleGameConfig::GetInstance().HaveAim);
    ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
    const game::ResourceEvent& spent = fakes->analytics.resourceEvents[0];
    EXPECT_EQ(spent.flow, game::ResourceFlow::Sink);
    EXPECT_EQ(spent.currency, "cash");
    EXPECT_EQ(spent.amount, 200);
    EXPECT_EQ(spent.itemType, "cashItem");
    EXPECT_EQ(spent.itemId, "buyAim");
    // The counts below wait until the dialog has closed and faded, because closing is the moment
    // at which a cancelled dialog sends Msg_EnableAimItem. A zero read earlier would prove
    // nothing.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::BuyAim); }, 60)) << "the dialog closes";
    FrameDriver::RunFor(0.4f);  // its fade-out
    EXPECT_EQ(bus.Count(MessageDefine::Msg_ChangeAim), 1u);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_EnableAimItem), 0u);
    EXPECT_GE(bus.Count(MessageDefine::Msg_CashUpdate), 1u);
    EXPECT_TRUE(UiDriver::Find(hud, "aim/aimInuse")->ActiveInHierarchy());
    // The dialog has gone, yet the button stays disabled: an armed aid cannot be bought a second
    // time.
    EXPECT_FALSE(aim->Interactable());
}

TEST_F(BuyAimTest, OneHundredNinetyNineCashOpenTheShortDialogAndSendNothing) {
    OpenDialog(199);
    ASSERT_TRUE(UiDriver::Click(Dialog(), "Bg/continueBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::CashNotEnough); }, 30));
    EXPECT_TRUE(Showing(UIWindowName::BuyAim)) << "the purchase stays open below";
    // Frames have to pass before the empty request list means anything; checked straight after the
    // tap, it would also be empty for a request still on its way.
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(server.RequestsTo("cash/decrement").empty());
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 199);
}

TEST_F(BuyAimTest, RefusedOrFailedSpendShowsWhyAndChangesNothing) {
    struct Case {
        const char* name;
        FakeGameServer::Reply reply;
        std::string text;
    };
    // Code "2" has a text of its own. The second case carries the good code "200" with success
    // "false", which shows that the code alone does not make a purchase. The third cannot be
    // decoded at all and ends in the same general message.
    const Case cases[] = {
        {"not enough cash on the server", FakeGameServer::Reply::Json(R"({"code":"2","success":"false"})"),
         "Not enough Cash"},
        {"success not true", FakeGameServer::Reply::Json(R"({"code":"200","success":"false"})"),
         "Connection error"},
        {"unreadable answer", FakeGameServer::Reply::Raw("not the codec"), "Connection error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply("cash/decrement", c.reply);
        // Requests add up over the cases, so each compares with its own start: 0 to 1, 1 to 2, 2
        // to 3.
        const size_t before = server.RequestsTo("cash/decrement").size();
        OpenDialog(500);
        ASSERT_TRUE(Buy());
        EXPECT_EQ(server.RequestsTo("cash/decrement").size(), before + 1);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }, 60));
        EXPECT_EQ(TipText(), engine::LocalizationTable::Instance().Translate(c.text));
        EXPECT_TRUE(Showing(UIWindowName::BuyAim)) << "the purchase stays open";
        EXPECT_EQ(game::UserData::GetInstance().GetCash(), 500);
        EXPECT_FALSE(SingleGameConfig::GetInstance().HaveAim);
        EXPECT_TRUE(fakes->analytics.resourceEvents.empty());
        // Closes the message and the purchase dialog together. The next case clicks "aim" again,
        // which works only if this closing has freed the button.
        ui().CloseAllPopWindow(false, true);
        Step(2);
        ASSERT_TRUE(aim->Interactable()) << "the closed dialog freed the button";
    }
}

TEST_F(BuyAimTest, EveryWayOutWithoutTheAidFreesTheHudsButton) {
    // Only the case with failFirst sends a request and meets this refusal; the other two leave
    // without buying.
    server.SetReply("cash/decrement", FakeGameServer::Reply::Json(R"({"code":"2","success":"false"})"));
    struct Case {
        const char* name;
        bool failFirst, backKey;
    };
    for (const Case& c : {Case{"cancel", false, false}, Case{"back key", false, true},
                          Case{"failed purchase, then cancel", true, false}}) {
        SCOPED_TRACE(c.name);
        OpenDialog(500);
        if (c.failFirst) {
            ASSERT_TRUE(Buy());
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }, 60));
            // The message lies over the purchase dialog, so it has to be dismissed and faded out
            // before the tap on "cancel" can reach the button below.
            ASSERT_TRUE(UiDriver::Click(ui().GetWindow(UIWindowName::TipsSingleButton)->GetGameObject(), "Bg/Button"));
            FrameDriver::RunFor(0.6f);  // the message fades out
            ASSERT_TRUE(Entered(UIWindowName::BuyAim));
            ASSERT_FALSE(Showing(UIWindowName::TipsSingleButton));
        }
        // Recording starts after any failed purchase, so the exact list checked below holds just
        // what the way out sends: one Msg_EnableAimItem and no Msg_ChangeAim.
        BusRecorder bus({MessageDefine::Msg_EnableAimItem, MessageDefine::Msg_ChangeAim});
        if (c.backKey) {
            engine::Input::KeyDown(engine::KeyCode::Escape);
            Step();
        } else {
            ASSERT_TRUE(UiDriver::Click(Dialog(), "Bg/cancelBtn"));
        }
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::BuyAim); }, 60));
        FrameDriver::RunFor(0.4f);  // its fade-out
        EXPECT_EQ(bus.Names(), std::vector<std::string>{"Msg_EnableAimItem"});
        EXPECT_TRUE(aim->Interactable());
        EXPECT_TRUE(UiDriver::Find(hud, "aim/aimCanbuy")->ActiveInHierarchy());
    }
}

TEST_F(BuyAimTest, BackKeyDuringTheDialogsEntryDoesNothing) {
    game::UserData::GetInstance().SetCash(500, true);
    ASSERT_TRUE(UiDriver::Click(hud, "aim"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::BuyAim); }, 30));
    // Guards the test's own timing: the key must go down between Showing and Entered, or the
    // ordinary back key would be tested instead.
    ASSERT_FALSE(Entered(UIWindowName::BuyAim));
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::BuyAim); }, 60)) << "it still enters";
}

}  // namespace
