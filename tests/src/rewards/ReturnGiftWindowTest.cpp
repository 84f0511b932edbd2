/*
 * Follows the return gift from its entrance animation to the claim, the revealed box and the
 * message that reports the window closed. The push key lives in a static of the SDK manager and
 * the verification code is handed over by whoever shows the window; the claim sends both. A grant
 * empties the key and delays the close message until the box has closed, while a refusal or a
 * dismissal keeps the key. Tests that loop therefore have to restore the key and the balances
 * between passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/gifts/offers/ReturnGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "tests/src/rewards/GiftsFixture.h"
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
constexpr const char* kReturnGiftWindowClaim = "onesignal/getreward";

// The gift of a push key "comeback-7", shown with the code "v-7" its opener fetched; a granted box holds 300
// coins, 5 cash and 4 cards of the bow 102, and leaves 480 cash.
class ReturnGiftWindowTest : public gifts_test::GiftsTest {
protected:
    void SetUp() override {
        GiftsTest::SetUp();
        SDKManager::oneSignalinfo = "comeback-7";
        server.SetReply(kReturnGiftWindowClaim, Granted("200"));
    }
    // Builds the same grant for any code, so a test can vary the code alone while success stays
    // "true". The balance of 480 differs on purpose from 505, the 500 cash plus the 5 in the box,
    // to tell a replaced balance from an added one.
    static Reply Granted(const char* code) {
        return Reply::Json(nlohmann::json{
            {"code", code},
            {"success", "true"},
            {"data",
             {{"current_cash", 480},
              {"reward",
               {{"coin", 300}, {"cash", 5}, {"cards", {{{"id", 102}, {"count", 4}, {"first_get", true}}}}}}}}}
                               .dump());
    }
    // Gives null until the window has been created, which lets the animation test wait for its
    // first appearance.
    static ReturnGiftWindow* Window() {
        return dynamic_cast<ReturnGiftWindow*>(ui().GetWindow(UIWindowName::ReturnGift));
    }
    // Shown as the home chain shows it: the code handed over in the show callback.
    engine::GameObject* ShowGift(const std::string& code = "v-7") {
        ui().Show(UIWindowName::ReturnGift, true, [code](BaseWindow* window) {
            if (auto* gift = dynamic_cast<ReturnGiftWindow*>(window)) gift->SetCode(code);
        });
        // Waits for the entrance to end, since the window takes no input before that and an early
        // click would be lost.
        EXPECT_TRUE(Settle([] { return Entered(UIWindowName::ReturnGift); }));
        return Root(UIWindowName::ReturnGift);
    }
    // Reads the panel's scale along x alone; the fade is on the root's canvas group, so the two
    // can be checked separately.
    static float Scale(engine::GameObject* root) {
        return root->FindChild("Bg")->GetTransform().LocalScale().x;
    }
};

TEST_F(ReturnGiftWindowTest, ThePanelScalesInWithAnOvershootWhileTheWindowFadesInAndOnlyThenTakesInput) {
    // Shown directly, because ShowGift waits out the very animation that is sampled here.
    ui().Show(UIWindowName::ReturnGift);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Window() != nullptr; }));
    engine::GameObject* root = Root(UIWindowName::ReturnGift);
    // The peak is kept over all frames, as the overshoot lies somewhere inside the animation and a
    // single sample could miss it.
    float highest = 0;
    bool tookInputEarly = false;
    for (int frame = 0; frame < 16; ++frame) {  // about 0.27 s
        FrameDriver::Step();
        highest = std::max(highest, Scale(root));
        tookInputEarly = tookInputEarly || Window()->Interactable();
    }
    EXPECT_FALSE(tookInputEarly);
    EXPECT_GT(highest, 1.02f) << "out-back overshoots before it settles";
    // After these 16 frames the fade is still under way, which makes the early input check above
    // meaningful to its last frame.
    EXPECT_LT(root->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ReturnGift); }));
    EXPECT_FLOAT_EQ(Scale(root), 1.0f);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_TRUE(Window()->Interactable());
}

// Runs the same grant with codes "200" and "201": success decides here, not the code. The close
// message is counted twice, once with the box open and once after it has closed.
TEST_F(ReturnGiftWindowTest, AGrantedGiftIsAppliedWhateverItsCodeAndReportedOnceItsBoxHasClosed) {
    for (const char* code : {"200", "201"}) {
        SCOPED_TRACE(code);
        // The first pass empties the key and changes cash, coins and items, so all four are put
        // back before the second.
        SDKManager::oneSignalinfo = "comeback-7";
        UserData::GetInstance().SetCash(500, true);
        UserData::GetInstance().SetCoin(1000, true);
        GameData::GetInstance().OwnItemDic.clear();
        server.SetReply(kReturnGiftWindowClaim, Granted(code));
        const size_t before = server.RequestsTo(kReturnGiftWindowClaim).size();
        // Both recorders are made inside the loop, before the window is shown, so they cover one
        // whole pass and nothing of the previous one.
        BusRecorder closes({MessageDefine::Msg_ReturnGiftWindowClose});
        engine::LogCapture log;
        engine::GameObject* root = ShowGift();
        ASSERT_TRUE(UiDriver::Click(root, "Bg/openBtn"));
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
        EXPECT_FALSE(log.Contains("comeback-7")) << "the key redeems the gift";
        const auto claims = server.RequestsTo(kReturnGiftWindowClaim);
        ASSERT_EQ(claims.size(), before + 1);
        EXPECT_EQ(claims.back().Field("code"), "v-7");
        EXPECT_EQ(claims.back().Field("reward_key"), "comeback-7");
        EXPECT_TRUE(SDKManager::oneSignalinfo.empty()) << "not offered again";
        EXPECT_FALSE(Showing(UIWindowName::ReturnGift));
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        EXPECT_EQ(UserData::GetInstance().GetCash(), 480) << "the reply's balance, not 505";
        // Coins are added, 1000 plus 300, while cash takes over the balance in the reply.
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1300);
        ASSERT_EQ(GameData::GetInstance().OwnItemDic.count(102), 1u);
        auto* box = dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->box, BoxLevel::ReturnGift);
        EXPECT_EQ(box->rewardData.coin, 300);
        EXPECT_EQ(closes.Count(), 0u) << "the chain waits for the box";

        // Closing the box is what releases the close message; the three frames give it time to
        // arrive.
        ui().Close(UIWindowName::OpenBox, false, false);
        FrameDriver::Step(3);
        EXPECT_EQ(closes.Count(), 1u);
    }
}

TEST_F(ReturnGiftWindowTest, ARefusalOrAFailureOffersCancelAndRetryWithTheSameKeyAndCode) {
    // The first reply carries code "200" with success "false", the second is an HTTP 500 whose
    // body isn't JSON. Both have to end in the same dialog.
    const struct Case {
        const char* name;
        Reply reply;
    } cases[] = {
        {"refused", Reply::Json(R"({"code":"200","success":"false"})")},
        {"down", Reply::Raw("down", 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server.RequestsTo(kReturnGiftWindowClaim).size();
        server.SetReply(kReturnGiftWindowClaim, c.reply);
        engine::GameObject* root = ShowGift();
        ASSERT_TRUE(UiDriver::Click(root, "Bg/openBtn"));
        const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], Tips::Term("Cancel"));
        // Retry is the right button here, whereas the random gift window has it on the left.
        EXPECT_EQ(texts[2], Tips::Term("Retry"));
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        // The key has to survive the failure, because the retry sends it again.
        EXPECT_EQ(SDKManager::oneSignalinfo, "comeback-7");
        EXPECT_EQ(UserData::GetInstance().GetCash(), 500);

        server.SetReply(kReturnGiftWindowClaim, Granted("200"));
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
        const auto claims = server.RequestsTo(kReturnGiftWindowClaim);
        // One request for the failed attempt and one for the retry; requests of the earlier case
        // stay on record, hence the offset.
        ASSERT_EQ(claims.size(), before + 2);
        EXPECT_EQ(claims[before].Field("code"), "v-7");
        EXPECT_EQ(claims[before + 1].Field("code"), "v-7");
        EXPECT_EQ(claims[before + 1].Field("reward_key"), "comeback-7");
        EXPECT_TRUE(server.RequestsTo("verificationCode").empty()) << "the opener's code is reused";

        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
        // The granted retry has emptied the key and set the cash to 480, so both are restored for
        // the next case.
        SDKManager::oneSignalinfo = "comeback-7";
        UserData::GetInstance().SetCash(500, true);
    }
}

TEST_F(ReturnGiftWindowTest, ClosingOrTheBackKeyReportsAtOnceAndKeepsTheKey) {
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back key" : "close button");
        BusRecorder closes({MessageDefine::Msg_ReturnGiftWindowClose});
        engine::GameObject* root = ShowGift();
        if (back) {
            Back();
        } else {
            ASSERT_TRUE(UiDriver::Click(root, "Bg/closeBtn"));
        }
        // Counted before any of the frames below are run, so the message has to go out with the
        // dismissal itself and not after a closing animation.
        EXPECT_EQ(closes.Count(), 1u);
        EXPECT_FALSE(Showing(UIWindowName::ReturnGift));
        EXPECT_EQ(SDKManager::oneSignalinfo, "comeback-7");
        // Further frames would bring out a second message, for example one sent again when the
        // window finishes closing.
        FrameDriver::Step(3);
        EXPECT_EQ(closes.Count(), 1u) << "once";
    }
    // The network is settled first, so that a claim still on its way would be on record before the
    // list is expected to be empty.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kReturnGiftWindowClaim).empty());
}

// After a granted claim the same window object is shown again with a new key and code. State left
// from the first claim must neither block the open button nor supply the old values.
TEST_F(ReturnGiftWindowTest, TheCachedWindowShownForALaterKeyCanBeOpenedAgain) {
    engine::GameObject* root = ShowGift("v-7");
    ASSERT_TRUE(UiDriver::Click(root, "Bg/openBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    ui().Close(UIWindowName::OpenBox, false, false);
    FrameDriver::Step(3);

    // The first grant emptied the key, so a new one is set before the window is shown again.
    SDKManager::oneSignalinfo = "comeback-8";
    ASSERT_EQ(ShowGift("v-8"), root) << "the cached window";
    ASSERT_TRUE(UiDriver::Click(root, "Bg/openBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    const auto claims = server.RequestsTo(kReturnGiftWindowClaim);
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[1].Field("code"), "v-8");
    EXPECT_EQ(claims[1].Field("reward_key"), "comeback-8");
}

}  // namespace
}  // namespace game
