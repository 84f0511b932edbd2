/*
 * Takes the random gift window from a cached offer through its two ways of paying, a watched video
 * or cash, to the claim at a fake server and the revealed box. The fixture writes the offer into
 * the data cache and prepares a granting reply; tests then open the window, click by path and
 * check requests, balances and analytics. The window is cached between openings, so texts and
 * active states can carry over from one pass to the next, and several tests depend on that.
 * Requests and events also pile up within a test, which is why loops compare with counts taken
 * beforehand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/rewards/gifts/offers/RandomGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/src/rewards/GiftsFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;
constexpr const char* kRandomGiftWindowClaim = "reward/random/receive";

class RandomGiftWindowTest : public gifts_test::GiftsTest {
protected:
    void SetUp() override {
        GiftsTest::SetUp();
        Offer("10201", 30);
        // The balance of 470 is the 500 cash the player starts with less the cost of 30. The reply
        // names the card 10201, which is later looked up among the owned items under 102.
        server.SetReply(kRandomGiftWindowClaim, Reply::Ok({{"reward", {{"coin", 1000}, {"cash", 0}, {"cards", {{{"id", 10201}, {"count", 6}}}}}},
                                          {"current_cash", 470}}));
    }
    // Replaces the whole offer, so nothing of an earlier one remains, and raises the separate flag
    // in the cache too, which showing the window clears. The cost is a number while the coins, the
    // count and the item are strings; "1500" is the text the window prints as coins.
    static void Offer(const std::string& item, int cost) {
        RandomGiftData gift;
        gift.day_active = true;
        gift.day_active_chest = {cost, "1500", "6", item};
        DataCache::Instance().randomData = gift;
        DataCache::Instance().day_active = true;
    }
    // Gives null while the window doesn't exist, since a dynamic_cast of null is null; the close
    // button test polls it for that reason.
    RandomGiftWindow* Window() { return dynamic_cast<RandomGiftWindow*>(ui().GetWindow(UIWindowName::RandomGift)); }
    engine::GameObject* OpenGift() {
        EXPECT_TRUE(Open(UIWindowName::RandomGift));
        return Root(UIWindowName::RandomGift);
    }
    // Hides the window without destroying it, then runs two frames so that the next opening starts
    // from a settled state.
    void CloseGift() {
        ui().CloseAllWindow(false, false);
        FrameDriver::Step(2);
    }
    // Waits for the box window to have entered, which happens after the claim has been answered,
    // so balances can be checked right afterwards.
    bool Revealed() {
        return Settle([] { return Entered(UIWindowName::OpenBox); });
    }
};

TEST_F(RandomGiftWindowTest, TheOfferLooksByItsItemsQualityAndTheLadderBonus) {
    struct Case {
        const char* item;
        const char* view;
        float height;
        int level;
        std::vector<const char*> lines;
    };
    // The order matters: 10401 comes last because it expects the green view to hold the text that
    // 10101 wrote into it. Its list of lines is empty, as its own opening writes none.
    const Case cases[] = {
        {"10101", "Bg/greenObj", 986, 1, {"Bg/greenObj/ladder_totalNum"}},
        {"10201", "Bg/blueObj", 1058, 2, {"Bg/blueObj/ladder_rareNum", "Bg/blueObj/ladder_epicNum"}},
        {"10301", "Bg/yellowObj", 986, 3, {"Bg/yellowObj/ladder_onlyEpicNum"}},
        {"10401", "Bg/greenObj", 986, 1, {}},
    };
    DataCache::Instance().currentRule = LadderRule{};
    DataCache::Instance().currentRule->income_add = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Offer(c.item, 30);
        // Level 1 occurs twice in the table, so the event count is taken before the opening and
        // compared with one more afterwards.
        const size_t shows = DesignCount(std::to_string(c.level) + "lucky_box_show");
        engine::GameObject* root = OpenGift();
        if (std::string(c.item) == "10401") {
            // A legend box touches no ladder line: the green one keeps what an earlier offer left.
            EXPECT_EQ(UiDriver::ReadText(root, "Bg/greenObj/ladder_totalNum"), "+2 en:Grade Reward");
        }
        // All three views are checked in each pass, because the cached window has to switch off
        // the view of the previous item as well as switch on its own.
        for (const char* view : {"Bg/greenObj", "Bg/blueObj", "Bg/yellowObj"})
            EXPECT_EQ(ActiveAt(root, view), std::string(view) == c.view) << view;
        EXPECT_EQ(root->FindChild("Bg")->GetComponent<engine::RectTransform>()->SizeDelta().y, c.height);
        EXPECT_EQ(Window()->level, c.level);
        for (const char* line : c.lines) {
            EXPECT_TRUE(ActiveAt(root, line)) << line;
            EXPECT_EQ(UiDriver::ReadText(root, line), "+2 en:Grade Reward") << line;
        }
        // The coin label carries the level in its name: for 10201 the path is
        // "Bg/blueObj/coinNum2".
        EXPECT_EQ(UiDriver::ReadText(root, std::string(c.view) + "/coinNum" + std::to_string(c.level)), "1500");
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/OpenBtnObj/priceTxt"), "30");
        EXPECT_FALSE(DataCache::Instance().day_active) << "shown once";
        EXPECT_EQ(DesignCount(std::to_string(c.level) + "lucky_box_show"), shows + 1);
        CloseGift();
    }
}

// The cases fit a bonus of income_add divided by 100 and rounded, with halves going up: 49 gives 0
// and hides the line, 50 gives 1, 149 gives 1 and 150 gives 2.
TEST_F(RandomGiftWindowTest, ALadderLineShowsOnlyAWholeBonusOfAtLeastOne) {
    struct Case {
        const char* name;
        std::optional<int> incomeAdd;
        const char* text;  // null: hidden
    };
    const Case cases[] = {
        {"no rule", std::nullopt, nullptr}, {"49", 49, nullptr},     {"50", 50, "+1 en:Grade Reward"},
        {"149", 149, "+1 en:Grade Reward"}, {"150", 150, "+2 en:Grade Reward"},
    };
    // One offer serves all passes, since the ladder rule is the one thing that changes. Item 10101
    // uses the green view, which has a single ladder line to look at.
    Offer("10101", 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule is cleared first so that "no rule" means an absent rule and not one left over
        // from an earlier pass.
        DataCache::Instance().currentRule.reset();
        if (c.incomeAdd) {
            DataCache::Instance().currentRule = LadderRule{};
            DataCache::Instance().currentRule->income_add = *c.incomeAdd;
        }
        engine::GameObject* root = OpenGift();
        EXPECT_EQ(ActiveAt(root, "Bg/greenObj/ladder_totalNum"), c.text != nullptr);
        // The text is compared just for a visible line; a hidden one may still hold whatever was
        // written before.
        if (c.text) {
            EXPECT_EQ(UiDriver::ReadText(root, "Bg/greenObj/ladder_totalNum"), c.text);
        }
        CloseGift();
    }
}

TEST_F(RandomGiftWindowTest, AWatchedVideoClaimsWithTheCodeFetchedForItAndRevealsAMasterBox) {
    engine::GameObject* root = OpenGift();
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/videoObj/videoTxt"), "en:OPEN");
    // Another window's video, even while this one shows, claims nothing.
    SDKManager::videoPos = "7day_double_video";
    // Sends the message for a finished video by hand, with success, while the video position names
    // another window. The claim has to depend on the position as well as on the message.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kRandomGiftWindowClaim).empty());

    ASSERT_TRUE(UiDriver::Click(root, "Bg/videoObj"));
    ASSERT_TRUE(Revealed());
    const auto claims = server.RequestsTo(kRandomGiftWindowClaim);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].Field("code"), "v-1");
    // Type "1" marks a claim by video and "0" one by cash. The cost goes along in both cases, so
    // the type is what tells them apart.
    EXPECT_EQ(claims[0].Field("type"), "1");
    EXPECT_EQ(claims[0].Field("item_id"), "10201");
    EXPECT_EQ(claims[0].Field("cost_cash"), "30");
    EXPECT_FALSE(Showing(UIWindowName::RandomGift));
    auto* box = dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->box, BoxLevel::Master);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 470) << "the reply's balance";
    // The 1000 coins of the reply are added to the 1000 the player had, whereas cash is replaced
    // by the reply's balance.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 2000);
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(102), 1u);
    EXPECT_EQ(DesignCount("offer_box_video"), 1u);
    // The leading 2 is the offer's level, so this event is counted by level beside the general
    // one.
    EXPECT_EQ(DesignCount("2lucky_box_video"), 1u);
    // When the next video loads while the claim is on its way, the button lights (and is reported) again.
    std::vector<std::string> reports = AdsReports();
    // Without this check a shorter list would be padded with empty strings by the resize below.
    // Reports past the third have to be repeated shows of the button; the first three are then
    // compared in order.
    ASSERT_GE(reports.size(), 3u);
    for (size_t i = 3; i < reports.size(); ++i) EXPECT_EQ(reports[i], "VideoButtonShow/offer_box_video");
    reports.resize(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"VideoButtonShow/offer_box_video", "VideoButtonClick/offer_box_video",
                                                 "VideoReward/offer_box_video"}));
}

TEST_F(RandomGiftWindowTest, TheCashButtonPaysWithAFreshCodeOrSendsAPoorPlayerToTheCashShop) {
    engine::GameObject* root = OpenGift();
    ASSERT_TRUE(UiDriver::Click(root, "Bg/OpenBtnObj"));
    ASSERT_TRUE(Revealed());
    ASSERT_EQ(server.RequestsTo(kRandomGiftWindowClaim).size(), 1u);
    EXPECT_EQ(server.RequestsTo(kRandomGiftWindowClaim)[0].Field("type"), "0");
    EXPECT_EQ(server.RequestsTo(kRandomGiftWindowClaim)[0].Field("code"), "v-1");
    EXPECT_EQ(DesignCount("offer_box_cash"), 1u);
    EXPECT_EQ(DesignCount("2lucky_box_cash"), 1u);
    const auto& flows = fakes->analytics.resourceEvents;
    // Paying records a single sink of 30. Cash inside the box would have to appear as a further
    // event, so the reply's zero cash keeps the list at one.
    ASSERT_EQ(flows.size(), 1u) << "no cash came in the box";
    EXPECT_EQ(flows[0].flow, ResourceFlow::Sink);
    EXPECT_EQ(flows[0].amount, 30);
    EXPECT_EQ(flows[0].itemId, "openBox");
    EXPECT_EQ(UserData::GetInstance().GetCash(), 470);
    ui().CloseAllWindow(false, false);
    FrameDriver::Step(2);

    // One cash short of the price of 30, so the same button now leads to the shop.
    UserData::GetInstance().SetCash(29, true);
    // This is a static field, so it is set to another page first; otherwise a value left from
    // before could pass for the window's own change.
    CoinShopWindow::gotoPage = ShopPageEnum::Normal;
    BusRecorder pages({MessageDefine::Msg_HomeShowPage});
    root = OpenGift();
    ASSERT_TRUE(UiDriver::Click(root, "Bg/OpenBtnObj"));
    ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::RandomGift); }));
    EXPECT_EQ(pages.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    // The one claim is still that of the first half: the poor player's tap sent none, even after
    // the network has settled.
    EXPECT_EQ(server.RequestsTo(kRandomGiftWindowClaim).size(), 1u);
}

TEST_F(RandomGiftWindowTest, ARefusedClaimIsRetriedTheWayItWasMade) {
    struct Case {
        const char* button;
        size_t codesAfterRetry;  // codes fetched in all once the retry has been sent
    };
    // Cash checks the cash and fetches a new code; the video claims again without a new video or code.
    for (const Case c : {Case{"Bg/OpenBtnObj", 2}, Case{"Bg/videoObj", 1}}) {
        SCOPED_TRACE(c.button);
        // This window takes code "201" as a refusal even though success is "true". The balance of
        // 1 in the reply is there to be noticed if a refused reply were applied.
        server.SetReply(kRandomGiftWindowClaim, Reply::Json(R"({"code":"201","success":"true","data":{"current_cash":1}})"));
        // Requests of the first pass stay on record, so both counts are taken anew before the
        // click.
        const size_t codesBefore = server.RequestsTo("verificationCode").size();
        const size_t claimsBefore = server.RequestsTo(kRandomGiftWindowClaim).size();
        engine::GameObject* root = OpenGift();
        ASSERT_TRUE(UiDriver::Click(root, c.button));
        const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
        ASSERT_EQ(texts.size(), 3u);
        // Retry is the left button in this window's dialog, so that is the one pressed below.
        EXPECT_EQ(texts[1], "Retry");
        EXPECT_EQ(UserData::GetInstance().GetCash(), 500) << "nothing applied";
        // The retry is granted with an empty reward and a balance of 500, which leaves the cash as
        // the next pass expects it.
        server.SetReply(kRandomGiftWindowClaim, Reply::Ok({{"reward", {{"coin", 0}, {"cash", 0}}}, {"current_cash", 500}}));
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
        ASSERT_TRUE(Revealed());
        // Two more claims are the refused one and its retry, whichever button started them.
        EXPECT_EQ(server.RequestsTo(kRandomGiftWindowClaim).size(), claimsBefore + 2);
        EXPECT_EQ(server.RequestsTo("verificationCode").size(), codesBefore + c.codesAfterRetry);
        CloseGift();
        Offer("10201", 30);
    }
}

TEST_F(RandomGiftWindowTest, TheVideoButtonWaitsForAVideoAndHidesWithAdsOff) {
    NoVideo();
    engine::GameObject* root = OpenGift();
    EXPECT_TRUE(ActiveAt(root, "Bg/videoObj"));
    // The button stays visible without a video but is grey and takes no click, unlike the case
    // with ads off below, where it is hidden.
    EXPECT_FALSE(Takes(root, "Bg/videoObj"));
    EXPECT_TRUE(Grey(root, "Bg/videoObj"));
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/videoObj/videoTxt"), "en:Videon in loading");
    EXPECT_FALSE(ActiveAt(root, "Bg/videoObj/videoEff"));
    // A video that loads meanwhile is seen by the next once-a-second check.
    VideoLoaded();
    // A little more than one second, so that at least one of the periodic checks falls into the
    // span.
    FrameDriver::RunFor(1.2f);
    EXPECT_TRUE(Takes(root, "Bg/videoObj"));
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/videoObj/videoTxt"), "en:OPEN");
    CloseGift();

    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    // The channel and the native answer are both set while the window is closed, so the next
    // opening is the one that has to follow them.
    fakes->native.SetAnswer(native::kIsAdOpen, "0");
    root = OpenGift();
    EXPECT_FALSE(ActiveAt(root, "Bg/videoObj"));
}

TEST_F(RandomGiftWindowTest, TheCloseButtonComesASecondAfterCreationAndAtOnceWhenCached) {
    // Shown directly and not through OpenGift, which waits for the window to have entered and
    // would use up part of the second being measured.
    ui().Show(UIWindowName::RandomGift);
    ASSERT_TRUE(FrameDriver::RunUntil([this] { return Window() != nullptr; }));
    engine::GameObject* root = Root(UIWindowName::RandomGift);
    // The two spans of 0.6 s bracket the delay: the button is still hidden at about 0.6 s and is
    // there at about 1.2 s.
    FrameDriver::RunFor(0.6f);
    EXPECT_FALSE(ActiveAt(root, "Bg/closeBtn"));
    FrameDriver::RunFor(0.6f);
    ASSERT_TRUE(ActiveAt(root, "Bg/closeBtn"));
    ASSERT_TRUE(UiDriver::Click(root, "Bg/closeBtn"));
    ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::RandomGift); }));
    FrameDriver::Step(2);
    Offer("10201", 30);
    // The same root object shows that the window was reused, so its close button is expected
    // without a further wait.
    ASSERT_EQ(OpenGift(), root) << "the cached window";
    EXPECT_TRUE(ActiveAt(root, "Bg/closeBtn"));
}

}  // namespace
}  // namespace game
