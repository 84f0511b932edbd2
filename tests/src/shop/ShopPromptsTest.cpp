/*
 * Opens the shop's prompt windows through UIManager, clicks their buttons by path and checks what
 * follows on the bus, at the fake server and in the stored balances. The fixture prepares the
 * reward tiers, a starting balance and the replies for the verification code and the ad reports; a
 * test that claims a reward adds the claim's reply before it clicks. Much of the state sits in
 * singletons and statics such as DataCache, UserData and CoinShopWindow::gotoPage, so values must
 * be set before the step that reads them. Frames and network traffic are advanced until a
 * condition holds, and requests are counted after the traffic has settled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/records/AdCoinConfig.h"
#include "src/data/records/AdCoinConfigList.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/AdCentre.h"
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

// Two video tiers: 120 coins below 1000 coins, 400 from there.
class ShopPromptsTest : public shop_test::ShopTest {
protected:
    // Runs after the base fixture's setup, so the values written here are the ones a test starts
    // from.
    void SetUp() override {
        ShopTest::SetUp();
        AdCoinConfig low, high;
        // The tests use 500, 1500 and 5000 coins, each well inside one range, so none depends on
        // which tier owns the shared bound of 1000.
        low.range = {0, 1000};
        low.reward_span = 120;
        high.range = {1000, 1000000};
        high.reward_span = 400;
        DataCache::Instance().AdCoinData = AdCoinConfigList{{low, high}};
        // 500 coins fall in the low tier, so a coin prompt opened without further changes offers
        // 120.
        UserData::GetInstance().SetCoin(500, true);
        // A claim has to carry this code: the coin video test looks for "v-9" in the claim's code
        // field.
        server.SetReply("verificationCode",
                        Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-9"}})"));
        server.SetReply("ads/upload", Reply::Ok(nlohmann::json::object()));
    }
    // Waits until the window has entered, because the prompts do not take input while they pop in.
    // A timeout is recorded as a failure but does not stop the test, and the root is returned
    // either way.
    engine::GameObject* Open(UIWindowName name) {
        UIManager::Instance()->Show(name);
        EXPECT_TRUE(Entered(name));
        return Root(name);
    }
    // The two extra frames run only if the window stopped showing; the comma expression then
    // yields true. On a timeout the && stops early and the result is false.
    bool Closed(UIWindowName name) {
        return FrameDriver::RunUntil([&] { return !Showing(name); }) && (Step(2), true);
    }
    // Looked up afresh on each call, so it follows the root the window has at that moment.
    engine::GameObject* Video(UIWindowName name) { return UiDriver::Find(Root(name), "Bg/videoBtn"); }
    // Broadcasts the end of a video without playing one. Whether a prompt reacts also depends on
    // SDKManager::videoPos, which the caller sets first.
    static void VideoOver(bool finished) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, finished);
    }
    // The "ads/upload" reports, "type/channel", in order.
    std::vector<std::string> AdsReports() {
        // Reports still on their way would be missing from the list, so the network has to come to
        // rest first.
        EXPECT_TRUE(FrameDriver::SettleNetwork());
        std::vector<std::string> reports;
        for (const auto& r : server.RequestsTo("ads/upload"))
            reports.push_back(r.Field("type") + "/" + r.Field("ad_channel"));
        return reports;
    }
    // Returns -1 and leaves type untouched when the pop-up is missing or not showing. A window
    // that exists but is not showing could still hold an amount, hence the second check.
    int PopUp(CurrencyAnimType& type) {
        auto* pop =
            dynamic_cast<AddCurrencyWindow*>(UIManager::Instance()->GetWindow(UIWindowName::AddCurrency));
        if (!pop || !Showing(UIWindowName::AddCurrency)) return -1;
        type = pop->AnimType;
        return pop->AddNum;
    }
};

// Both prompts go through two rounds, one left by the go button and one by the close button.
// gotoPage is put back to Normal before each round, so a section left by the previous one cannot
// satisfy or spoil a check.
TEST_F(ShopPromptsTest, GoSendsThePlayerToTheSectionOnceTheShopPromptHasClosed) {
    struct Case {
        UIWindowName prompt;
        ShopPageEnum section;
    };
    for (const Case c : {Case{UIWindowName::GotoCoinShop, ShopPageEnum::Coin},
                         Case{UIWindowName::GotoCashShop, ShopPageEnum::Cash}}) {
        SCOPED_TRACE(ToString(c.prompt));
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        // Created inside the loop, so its count starts at zero for each prompt. The count of 1
        // after the second round is therefore still the message from the go button.
        BusRecorder shows({MessageDefine::Msg_HomeShowPage});
        engine::GameObject* first = Open(c.prompt);
        ASSERT_TRUE(UiDriver::Click(first, "Bg/goBtn"));
        ASSERT_TRUE(Closed(c.prompt));
        ASSERT_EQ(shows.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});
        EXPECT_EQ(CoinShopWindow::gotoPage, c.section);

        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        // Getting the same root back means the second round runs on an object whose go button was
        // already used. Closing it must not repeat the earlier jump.
        EXPECT_EQ(Open(c.prompt), first) << "the cached prompt comes back";
        ASSERT_TRUE(UiDriver::Click(first, "Bg/closeBtn"));
        ASSERT_TRUE(Closed(c.prompt));
        EXPECT_EQ(shows.Count(), 1u) << "a close alone sends nothing";
        EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Normal);
    }
}

// Calls Show directly instead of Open, since Open returns after the entry is over and the
// half-finished state would be missed.
TEST_F(ShopPromptsTest, PromptsPopInAndTakeInputOnlyOnceEntered) {
    for (UIWindowName name :
         {UIWindowName::GotoCoinShop, UIWindowName::GotoCashShop, UIWindowName::CashNotEnough}) {
        SCOPED_TRACE(ToString(name));
        UIManager::Instance()->Show(name);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(name); }));
        // A few frames into the animation the scale must still be below 1 and the input blocked.
        Step(3);
        engine::GameObject* root = Root(name);
        EXPECT_LT(root->FindChild("Bg")->GetTransform().LocalScale().x, 1) << "still popping in";
        EXPECT_FALSE(root->GetComponent<engine::CanvasGroup>()->Interactable());
        // By the end of this run the scale has to be back at 1 within 0.001, and the input
        // released.
        FrameDriver::RunFor(0.35f);
        EXPECT_NEAR(root->FindChild("Bg")->GetTransform().LocalScale().x, 1, 1e-3f);
        EXPECT_TRUE(root->GetComponent<engine::CanvasGroup>()->Interactable());
        UIManager::Instance()->CloseAllWindow();
        Step(2);
    }
}

// The order of the cases matters, because bonusData, the channel and the native answer stay set
// from one case to the next. The case without free-coin info has to come first and the one with
// ads off last. In that last case grey is not looked at, as the button is hidden.
TEST_F(ShopPromptsTest, TheCoinVideoIsOfferedOnlyWithTheFreeCoinInfoAndAReadyVideo) {
    testing_support::StartAdCentre();
    struct Case {
        const char* name;
        bool bonusInfo;
        bool adsOn;
        bool shown, grey;
    };
    const Case cases[] = {
        {"no free-coin info", false, true, true, true},
        {"offered", true, true, true, false},
        {"ads off", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bonusInfo) DataCache::Instance().bonusData = BonusData{};
        if (!c.adsOn) {
            GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
            fakes->native.SetAnswer(native::kIsAdOpen, "0");
        }
        Open(UIWindowName::GotoCoinShop);
        EXPECT_EQ(Video(UIWindowName::GotoCoinShop)->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Video(UIWindowName::GotoCoinShop)->GetComponent<engine::Image>()->Grey(), c.grey);
            EXPECT_EQ(Video(UIWindowName::GotoCoinShop)->GetComponent<engine::Button>()->Interactable(),
                      !c.grey);
        }
        // The balance is still the fixture's 500, so the label shows the low tier's 120.
        if (c.bonusInfo && c.adsOn) {
            EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::GotoCoinShop), "Bg/videoBtn/num"), "120");
        }
        UIManager::Instance()->CloseAllWindow(false, false);
        Step(2);
    }
    // The prompt was opened three times but reported once: a grey or hidden button does not count
    // as shown.
    EXPECT_EQ(AdsReports(), std::vector<std::string>{"VideoButtonShow/coin_not_video"});
}

// The tier follows the balance when the video ends, not when the prompt opens. Opened at 500 coins
// the offer is 120; at 1500 the claim asks for 400. The new balance is the reply's 620, not 1500 +
// 400 = 1900.
TEST_F(ShopPromptsTest, AWatchedCoinVideoClaimsTheTierOfItsMomentAndLeavesThePromptOpen) {
    testing_support::StartAdCentre();
    DataCache::Instance().bonusData = BonusData{};
    server.SetReply("reward/freeCoin", Reply::Ok({{"current_coin", 620}, {"current_cash", 3}}));
    BusRecorder dots({MessageDefine::Msg_InitDot});
    engine::GameObject* prompt = Open(UIWindowName::GotoCoinShop);

    // Videos of another placement, or closed early, claim nothing.
    SDKManager::videoPos = "single_win_video";
    // Each of the two calls breaks one condition: this one has a finished video at the wrong
    // placement, the next an unfinished one at the right placement.
    VideoOver(true);
    SDKManager::videoPos = "coin_not_video";
    VideoOver(false);
    // Without settling first, a wrongly sent claim could still be in transit and the empty check
    // would pass.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo("reward/freeCoin").empty());

    UserData::GetInstance().SetCoin(1500, true);  // the next tier by the time the video ends
    ASSERT_TRUE(UiDriver::Click(prompt, "Bg/videoBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("reward/freeCoin").size() == 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    Step(3);
    const auto claim = server.RequestsTo("reward/freeCoin")[0];
    EXPECT_EQ(claim.Field("type"), "1");
    EXPECT_EQ(claim.Field("code"), "v-9");
    EXPECT_EQ(claim.Field("video_coin"), "400");
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 620);
    CurrencyAnimType type{};
    EXPECT_EQ(PopUp(type), 400);
    EXPECT_EQ(type, CurrencyAnimType::Coin);
    // The recorder has listened since before the prompt opened, so neither the opening nor the two
    // ignored videos sent this message.
    EXPECT_EQ(dots.Count(), 1u);
    EXPECT_TRUE(Showing(UIWindowName::GotoCoinShop)) << "the prompt stays";
    // Each report is a request of its own, so they may arrive in any order.
    EXPECT_THAT(AdsReports(), testing::UnorderedElementsAre("VideoButtonShow/coin_not_video",
                                                            "VideoButtonClick/coin_not_video",
                                                            "VideoReward/coin_not_video"));
}

// The cash claim is type 2 and carries no video_coin. The reply lifts the cash from 10 to 15, a
// gain of 5, yet the pop-up shows 2: balance and pop-up have different sources.
TEST_F(ShopPromptsTest, AWatchedCashVideoStoresTheCashClosesThePromptAndShowsTwo) {
    testing_support::StartAdCentre();
    UserData::GetInstance().SetCash(10, true);
    server.SetReply("reward/freeCoin", Reply::Ok({{"current_coin", 500}, {"current_cash", 15}}));
    engine::GameObject* prompt = Open(UIWindowName::CashNotEnough);
    ASSERT_TRUE(UiDriver::Click(prompt, "Bg/videoBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("reward/freeCoin").size() == 1; }));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    ASSERT_TRUE(Closed(UIWindowName::CashNotEnough));
    const auto claim = server.RequestsTo("reward/freeCoin")[0];
    EXPECT_EQ(claim.Field("type"), "2");
    EXPECT_FALSE(claim.json.contains("video_coin"));
    EXPECT_EQ(UserData::GetInstance().GetCash(), 15);
    CurrencyAnimType type{};
    EXPECT_EQ(PopUp(type), 2) << "whatever the server added";
    EXPECT_EQ(type, CurrencyAnimType::Cash);
    // Each report is a request of its own, so they may arrive in any order.
    EXPECT_THAT(AdsReports(), testing::UnorderedElementsAre("VideoButtonShow/cash_not_video",
                                                            "VideoButtonClick/cash_not_video",
                                                            "VideoReward/cash_not_video"));
}

// Walks through two failures in a row. The first is the verification code, which is asked for once
// before the dialog appears. Retry then gets a code, but the claim that follows fails and is
// resent until the dialog returns.
TEST_F(ShopPromptsTest, FailedCodesAndClaimsEndInRetryAndCancel) {
    testing_support::StartAdCentre();
    DataCache::Instance().bonusData = BonusData{};
    server.SetReply("verificationCode", Reply::Status(500));
    engine::GameObject* prompt = Open(UIWindowName::GotoCoinShop);
    ASSERT_TRUE(UiDriver::Click(prompt, "Bg/videoBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }));
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 1u);
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/leftButton/leftButtonTxt"), Translate("Retry"));
    EXPECT_EQ(DialogText(UIWindowName::TipsDoubleButton, "Bg/rightButton/rightButtonTxt"),
              Translate("Cancel"));

    // The code comes with the retry; the claim is lost in transport every time.
    server.SetReply("verificationCode",
                    Reply::Json(R"({"code":"200","success":"true","data":{"code":"v-9"}})"));
    server.SetReply("reward/freeCoin", Reply::Status(500));
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("reward/freeCoin").size() == 1; }));
    // The first claim left at 500 coins, in the low tier. With 5000 coins the last resend must ask
    // for 400, which shows that the amount is worked out again rather than repeated.
    UserData::GetInstance().SetCoin(5000, true);  // resends take the tier of their own moment
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::TipsDoubleButton); }, 8000));
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const auto claims = server.RequestsTo("reward/freeCoin");
    ASSERT_EQ(claims.size(), 4u) << "the claim and three resends";
    EXPECT_EQ(claims.back().Field("video_coin"), "400");
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    // No claim succeeded, so the balance remains what the test set.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 5000);
}

}  // namespace
}  // namespace game
