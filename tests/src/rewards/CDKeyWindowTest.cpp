/*
 * Checks the redeeming of a gift key, which runs in three steps: the partner's native call judges
 * the key, a verification code is fetched, and the claim is sent to the game server with the code
 * and the partner's answer. The fixture scripts each step to succeed, and single tests then break
 * one of them. Request logs grow during a test, so the tests with several passes take the counts
 * beforehand and compare against them. Between passes they close the windows and step a few
 * frames.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/InputField.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/rewards/gifts/CDKeyWindow.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/shell/dialogs/Tips.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;
constexpr const char* kCDKeyWindowClaim = "kesta/cdk/reward";

// The CD-key window on the partner channel, 500 cash and 1000 coins; the partner answers "answer-1" unless a
// test scripts it otherwise, and the server grants 250 coins, 3 cards of the bow 102 and 7 cash, in that
// order.
class CDKeyWindowTest : public gifts_test::GiftsTest {
protected:
    // The base SetUp comes first because it prepares the server and the fakes that the lines below
    // script.
    void SetUp() override {
        GiftsTest::SetUp();
        GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
        // Partner texts are shown as written even where a translation exists.
        engine::LocalizationTable::Instance().SetTranslation("确定", "English", "en:OK");
        PartnerAnswers("answer-1");
        // Item 10201 stands for cards of the item 102, so the credit is looked up under 102 while
        // the reward list keeps 10201.
        server.SetReply(kCDKeyWindowClaim, Reply::Ok({{"list",
                                            {{{"item_id", 800}, {"count", 250}},
                                             {{"item_id", 10201}, {"count", 3}},
                                             {{"item_id", 900}, {"count", 7}}}}}));
    }
    // Replaces the scripted reaction to the native call. The answer comes back through a callback
    // and not as the call's return value, which is why the window has to wait for it.
    void PartnerAnswers(const std::string& text) {
        fakes->native.SetReplies(native::kUseCDKey, {{native::kOnCDKeyResult, text}});
    }
    // A failed opening is recorded but does not stop here, so the caller still gets the result of
    // Root.
    engine::GameObject* OpenWindow() {
        EXPECT_TRUE(Open(UIWindowName::CDKey));
        return Root(UIWindowName::CDKey);
    }
    static void Type(engine::GameObject* root, const std::string& key) {
        root->FindChild("Bg/keyField")->GetComponent<engine::InputField>()->SetText(key);
    }
    static std::string Typed(engine::GameObject* root) {
        return root->FindChild("Bg/keyField")->GetComponent<engine::InputField>()->GetText();
    }
    // Types `key`, presses the button and waits for the reward pop-up.
    ::testing::AssertionResult Redeem(engine::GameObject* root, const std::string& key) {
        Type(root, key);
        if (!UiDriver::Click(root, "Bg/btnUse")) return ::testing::AssertionFailure() << "no button";
        // Returns once the reward window has finished entering, so by then the partner, the code
        // request and the claim have all been answered.
        if (!Settle([] { return Entered(UIWindowName::GetReward); }))
            return ::testing::AssertionFailure() << "no reward shown";
        return ::testing::AssertionSuccess();
    }
    // Counts the code requests since the test began, not since the last pass.
    size_t Codes() const { return server.RequestsTo("verificationCode").size(); }
};

// The text null in any mix of cases is treated like an empty field. The key must be stopped before
// the partner is asked, since the count at the end covers all four inputs.
TEST_F(CDKeyWindowTest, AnEmptyOrNullKeyAsksForOneAndSendsNothing) {
    engine::GameObject* root = OpenWindow();
    for (const char* key : {"", "null", "NULL", "Null"}) {
        SCOPED_TRACE(key);
        Type(root, key);
        ASSERT_TRUE(UiDriver::Click(root, "Bg/btnUse"));
        EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
                  (std::vector<std::string>{Tips::Term("请输入兑换码！"), Tips::Term("确定")}));
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        // Each pass closes its dialog, so the texts read in the next pass belong to a new one.
        PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
    }
    EXPECT_EQ(fakes->native.CallCount(native::kUseCDKey), 0u);
}

// The partner answers a bad key with the text "false". The flow must end there, with no code
// fetched and no claim sent.
TEST_F(CDKeyWindowTest, ARefusedKeyLeavesOnlyTheErrorDialog) {
    PartnerAnswers("false");
    engine::GameObject* root = OpenWindow();
    // With its spaces removed this key would read null. It still goes to the partner unchanged, so
    // the check for an empty key neither trims nor strips what was typed.
    Type(root, " nul l ");
    ASSERT_TRUE(UiDriver::Click(root, "Bg/btnUse"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_EQ(fakes->native.CallsTo(native::kUseCDKey).size(), 1u);
    EXPECT_EQ(fakes->native.CallsTo(native::kUseCDKey)[0].args, std::vector<std::string>{" nul l "})
        << "as typed";
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
              (std::vector<std::string>{Tips::Term("兑换码错误！"), Tips::Term("确定")}));
    // The waiting cover and the key window are gone only after a short while, so half a second
    // passes before they are checked.
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_FALSE(Showing(UIWindowName::CDKey));
    // Lets outstanding requests finish first, otherwise the two checks for silence could pass just
    // because a request was still on its way.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Codes(), 0u);
    EXPECT_TRUE(server.RequestsTo(kCDKeyWindowClaim).empty());
}

// Any answer other than "false" counts as accepted, even an empty one. The test follows it through
// the claim to the balances, the owned items and the reward window.
TEST_F(CDKeyWindowTest, AnyOtherAnswerIsClaimedWithAFreshCodeAndTheListCreditedAndShownInOrder) {
    struct Case {
        const char* answer;
        const char* sent;  // the form sends an empty text as "null"
    };
    for (const Case c : {Case{"answer-1", "answer-1"}, Case{"", "null"}}) {
        SCOPED_TRACE(c.answer);
        PartnerAnswers(c.answer);
        // The balances and items are set back in each pass, so the fixed totals hold both times:
        // 1000 + 250 = 1250 coins and 500 + 7 = 507 cash.
        UserData::GetInstance().SetCash(500, true);
        UserData::GetInstance().SetCoin(1000, true);
        GameData::GetInstance().OwnItemDic.clear();
        UserData::GetInstance().dotRecord = {};
        const size_t claims = server.RequestsTo(kCDKeyWindowClaim).size();
        engine::LogCapture log;
        engine::GameObject* root = OpenWindow();
        ASSERT_TRUE(Redeem(root, "GIFT-2027"));
        ASSERT_EQ(server.RequestsTo(kCDKeyWindowClaim).size(), claims + 1);
        const auto claim = server.RequestsTo(kCDKeyWindowClaim).back();
        // The fixture numbers its codes, so the latest one ends in the number of code requests so
        // far: v-1 in the first pass and v-2 in the second. A reused code would fail the second
        // pass.
        EXPECT_EQ(claim.Field("code"), "v-" + std::to_string(Codes()));
        EXPECT_EQ(claim.Field("cdk_answer"), c.sent);
        // The server gets the partner's answer but not the key itself, and this looks through
        // every field of the claim to prove it.
        for (const std::string& field : claim.Keys()) EXPECT_NE(claim.Field(field), "GIFT-2027") << field;
        EXPECT_EQ(UserData::GetInstance().GetCoin(), 1250);
        EXPECT_EQ(UserData::GetInstance().GetCash(), 507);
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(102), 1u);
        EXPECT_TRUE(UserData::GetInstance().dotRecord.Has(102));
        EXPECT_FALSE(log.Contains("no equipment credit is installed"));
        auto* shown = dynamic_cast<GetRewardWindow*>(ui().GetWindow(UIWindowName::GetReward));
        ASSERT_NE(shown, nullptr);
        std::vector<int> ids;
        for (const RewardData& reward : shown->rewardList) ids.push_back(reward.item_id);
        // The window must keep the order of the reply. Sorting by id would put 900 before 10201.
        EXPECT_EQ(ids, (std::vector<int>{800, 10201, 900}));
        EXPECT_TRUE(Showing(UIWindowName::CDKey));
        EXPECT_EQ(Typed(root), "GIFT-2027");
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
    }
}

// Breaks one request once and then presses Retry. The flow must resume at the step that failed:
// the partner is not asked again, and a code already fetched is used again.
TEST_F(CDKeyWindowTest, AFailedCodeFetchOrClaimOffersCancelAndRetry) {
    struct Case {
        const char* name;
        const char* path;  // the request that fails once
        Reply failure;
        size_t codes;   // code requests in all, the retry's included
        size_t claims;  // claims in all, each with the one code that came
    };
    // When the code fetch fails, the retry fetches once more, giving 2 code requests and 1 claim.
    // When the claim fails, the code is kept, giving 1 code request and 2 claims. The last row has
    // success set to true, but its code 201 still makes it a failure.
    const Case cases[] = {
        {"code down", "verificationCode", Reply::Raw("down", 500), 2, 1},
        {"claim down", kCDKeyWindowClaim, Reply::Raw("down", 500), 1, 2},
        {"claim refused", kCDKeyWindowClaim, Reply::Json(R"({"code":"201","success":"true","data":{"list":[]}})"), 1, 2},
    };
    const Reply granted = Reply::Ok({{"list", {{{"item_id", 800}, {"count", 250}}}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts and the coins carry over from one case to the next, so each case measures
        // from its own starting point.
        const size_t codesBefore = Codes();
        const size_t claimsBefore = server.RequestsTo(kCDKeyWindowClaim).size();
        const size_t partnerAsked = fakes->native.CallCount(native::kUseCDKey);
        const int64_t coins = UserData::GetInstance().GetCoin();
        if (std::string(c.path) == kCDKeyWindowClaim) {
            server.QueueReplies(kCDKeyWindowClaim, {c.failure, granted});
        } else {
            // The counter is held by a shared pointer, so copies of the handler go on counting
            // together. The first call fails and the later ones return a code.
            auto calls = std::make_shared<std::atomic<int>>(0);
            server.SetHandler(c.path, [calls, failure = c.failure](const FakeGameServer::Request&) {
                return ++*calls == 1 ? failure : Reply::Ok({{"code", "v-again"}});
            });
            server.SetReply(kCDKeyWindowClaim, granted);
        }
        engine::GameObject* root = OpenWindow();
        Type(root, "GIFT-2027");
        ASSERT_TRUE(UiDriver::Click(root, "Bg/btnUse"));
        const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
        // Stops here if the dialog has fewer texts, as the next lines index into the list.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], Tips::Term("Cancel"));
        EXPECT_EQ(texts[2], Tips::Term("Retry"));
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        EXPECT_EQ(UserData::GetInstance().GetCoin(), coins) << "nothing credited";
        // Retry is the third text and so the right button in this dialog.
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::GetReward); }));
        EXPECT_EQ(Codes(), codesBefore + c.codes);
        const auto claims = server.RequestsTo(kCDKeyWindowClaim);
        ASSERT_EQ(claims.size(), claimsBefore + c.claims);
        // Covers the failed claim as well as the repeated one, starting from the first claim of
        // this case.
        for (size_t i = claimsBefore; i < claims.size(); ++i)
            EXPECT_EQ(claims[i].Field("code"), claims.back().Field("code")) << "a retry reuses its code";
        // The reward is credited once, even where two claims were sent.
        EXPECT_EQ(UserData::GetInstance().GetCoin(), coins + 250);
        EXPECT_EQ(fakes->native.CallCount(native::kUseCDKey), partnerAsked + 1)
            << "the partner is asked once";
        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
    }
}

TEST_F(CDKeyWindowTest, APartnerSilentForFifteenSecondsEndsInAConnectionErrorAndALateAnswerIsIgnored) {
    // An empty list of replies leaves the native call without an answer, so only the window's own
    // time limit can end the wait.
    fakes->native.SetReplies(native::kUseCDKey, {});
    engine::GameObject* root = OpenWindow();
    Type(root, "GIFT-2027");
    ASSERT_TRUE(UiDriver::Click(root, "Bg/btnUse"));
    // Stops half a second before the limit, where the window must still be waiting. The 0.7 s that
    // follow end 0.2 s past it, so both sides of the limit are checked.
    FrameDriver::RunFor(CDKeyWindow::kPartnerWaitSeconds - 0.5f, 0.1f);
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
    FrameDriver::RunFor(0.7f, 0.1f);
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton),
              (std::vector<std::string>{Tips::Term(NetReplyReader::kConnectionError), Tips::Term("OK")}));
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    // The key window stays open after a timeout, unlike after a refused key, so the player can try
    // again.
    EXPECT_TRUE(Showing(UIWindowName::CDKey));

    // The answer arrives after the attempt was given up. Were it still accepted, a code request
    // and a claim would follow, so frames and network are run before both are checked.
    fakes->native.SendCallback(native::kOnCDKeyResult, "answer-late");
    FrameDriver::Step(3);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Codes(), 0u);
    EXPECT_TRUE(server.RequestsTo(kCDKeyWindowClaim).empty());
}

}  // namespace
}  // namespace game
