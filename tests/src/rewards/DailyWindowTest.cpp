/*
 * Builds the seven-day reward panel from made-up weeks and checks its cells, its two buttons and
 * the whole claim against a fake game server. A test shapes a week, builds the panel, clicks as a
 * player would, waits for the request to be answered, then reads the panel, the player's data and
 * the recorded analytics. DataCache, UserData, GameData and SDKManager are global state, and the
 * server's request log grows through a test, so looped cases set what they depend on and compare
 * counts with a value taken beforehand. Looped cases also destroy their panel and step a frame or
 * more before the next is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/daily/DailyCell7.h"
#include "src/rewards/gifts/daily/DailyWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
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
// The same path sets the fake reply and filters the request log, so the two can't drift apart.
constexpr const char* kDailyWindowClaim = "reward/day/receive";

// Day 7 has its own node beside the cells parent: Day(3) gives "cells/day3" but Day(7) gives
// "cell7".
std::string Day(int day) { return day == 7 ? "cell7" : "cells/day" + std::to_string(day); }

class DailyWindowTest : public gifts_test::GiftsTest {
protected:
    // The base set-up comes first; the grant of 300 coins is then the answer a test gets unless it
    // sets another.
    void SetUp() override {
        GiftsTest::SetUp();
        Grant(RewardData::kCoin, 300);
    }
    // Answers later claims with one reward and day_active false, meaning nothing is left to claim
    // today. A call in the middle of a test takes the place of the earlier reply, which is how a
    // retry can succeed after a refusal.
    void Grant(int item, int count) {
        server.SetReply(kDailyWindowClaim, Reply::Ok({{"reward", {{"item_id", item}, {"count", count}}}, {"day_active", false}}));
    }
    // The count is the total of claim requests since the test began, refused ones included, so
    // looped tests pass the earlier total plus one. It must match exactly: a second, unwanted
    // request makes the wait fail. Once the network has settled, three frames let the windows
    // react; the comma expression only turns that step into true.
    bool Claimed(size_t count) {
        return Settle([&] { return server.RequestsTo(kDailyWindowClaim).size() == count; }) && FrameDriver::SettleNetwork() &&
               (FrameDriver::Step(3), true);
    }
    static std::string Sprite(engine::GameObject* root, const std::string& path) {
        engine::GameObject* o = UiDriver::Find(root, path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite() : "<none>";
    }
};

// The first number is how many days were already received, so the day on offer is that number plus
// one. With 2 received and a claim open, days 1 and 2 are grey and day 3 has the marker; once
// claimed, day 3 turns grey too and no marker is left.
TEST_F(DailyWindowTest, EachDayLooksByTodayAndWhetherItIsStillClaimable) {
    struct Case {
        int today;
        bool claimable;
        std::vector<int> grey;  // days 1 to 7
        int marker;             // 0: none
    };
    // The ends matter most: 0 received must leave the whole week in colour with the marker on day
    // 1, and 6 received must put the marker on day 7, which lives under another path.
    const Case cases[] = {
        {0, true, {}, 1},
        {2, true, {1, 2}, 3},
        {2, false, {1, 2, 3}, 0},
        {6, true, {1, 2, 3, 4, 5, 6}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.today) + (c.claimable ? " claimable" : " claimed"));
        engine::GameObject* panel = BuildDailyPanel(Week(c.today, c.claimable));
        for (int day = 1; day <= 7; ++day) {
            // Grey is compared for equality on all seven days, so a day that is grey by mistake
            // fails just like one that is not grey enough.
            const bool grey = std::find(c.grey.begin(), c.grey.end(), day) != c.grey.end();
            EXPECT_EQ(Grey(panel, (Day(day) + "/coinObj/coin").c_str()), grey) << "day " << day;
            EXPECT_EQ(ActiveAt(panel, (Day(day) + "/current").c_str()), day == c.marker) << "day " << day;
        }
        engine::Destroy(panel);
        FrameDriver::Step(1);
    }
}

// Item 800 is drawn as coins and 900 as cash, both with thousands separators; other ids are cards
// with an X before the count. The three bow ids 10101, 10201 and 10401 share one icon and differ
// only in frame, which shows that the icon follows the kind and the frame follows the quality.
TEST_F(DailyWindowTest, ASmallDayShowsItsAmountOrItsCardFramedByQualityWithItsKindsIcon) {
    struct Case {
        RewardData reward;
        const char* shown;  // coinObj, cashObj or itemObj
        const char* num;
        const char* icon;
        const char* frame;
    };
    const Case cases[] = {
        {{800, 12500}, "coinObj", "12,500", nullptr, nullptr},
        {{900, 1200}, "cashObj", "1,200", nullptr, nullptr},
        {{10101, 3}, "itemObj", "X3", "icon/101", "equip/frame_1"},
        {{10201, 4}, "itemObj", "X4", "icon/101", "equip/frame_2"},
        {{10401, 1}, "itemObj", "X1", "icon/101", "equip/frame_3"},
        {{20001, 2}, "itemObj", "X2", "icon/201", "equip/frame_1"},  // 200: an arrow icon here
        {{20101, 2}, "itemObj", "X2", "icon/201", "equip/frame_3"},
        {{30101, 5}, "itemObj", "X5", "icon/301", "equip/frame_2"},
    };
    // One week serves all the cases; only its second entry changes between panels.
    DailyData week = Week(0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.item_id);
        // The list counts from zero, so index 1 is the cell named day2.
        week.list[1] = c.reward;
        engine::GameObject* panel = BuildDailyPanel(week);
        // Exactly one of the three views may be active, so the two that should be hidden are
        // checked as well. The view is wrapped in a std::string to compare text, not pointers.
        for (const char* view : {"coinObj", "cashObj", "itemObj"})
            EXPECT_EQ(ActiveAt(panel, ("cells/day2/" + std::string(view)).c_str()), std::string(view) == c.shown);
        EXPECT_EQ(UiDriver::ReadText(panel, "cells/day2/num"), c.num);
        // Coins and cash have no card art. The guard also keeps a null pointer out of the string
        // comparison.
        if (c.icon) {
            EXPECT_EQ(Sprite(panel, "cells/day2/itemObj/itemIcon"), c.icon);
            EXPECT_EQ(Sprite(panel, "cells/day2/itemObj/bgFrame"), c.frame);
        }
        engine::Destroy(panel);
        FrameDriver::Step(1);
    }
}

// Day seven shows up to two attribute rows and a 3D model for an equipment reward. A null row2
// means the second row must be hidden, and a null model skips the loading checks, since waiting
// for a child there would only time out.
TEST_F(DailyWindowTest, DaySevenShowsTheRowsOfItsKindAndMakesItsModelOnceFromItsKindsFolder) {
    struct Case {
        int item;
        const char* row1;
        const char* value1;
        const char* row2;  // null: hidden
        const char* model;
    };
    // The bow is owned at level 2; the others are read at level 1.
    const Case cases[] = {
        {10101, "en:CONTROLLABILITY", "20.50", "en:PULL SPEED", "gong_101"},
        {30101, "en:AIM SPEED", "10.00", "en:ZOOM", "maozhun_301"},
        {20001, "en:AIM SPEED", "10.00", "en:ZOOM", nullptr},
        {20101, "en:DEFEND", "10.00", nullptr, "arrow_201"},
    };
    // Owning card 101 as item 10102 makes the bow's first row read 20.50 although the reward
    // itself is 10101: the value follows the level the player has. The kinds that are not owned
    // read 10.00.
    GameData::GetInstance().OwnItemDic[101] = {10102, 0, 101};
    DailyData week = Week(0, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Index 6 is day seven, the last entry of the week.
        week.list[6] = {c.item, 1};
        engine::GameObject* panel = BuildDailyPanel(week);
        EXPECT_TRUE(ActiveAt(panel, "cell7/itemObj"));
        EXPECT_EQ(UiDriver::ReadText(panel, "cell7/itemObj/attr1Obj/name"), c.row1);
        EXPECT_EQ(UiDriver::ReadText(panel, "cell7/itemObj/attr1Obj/value"), c.value1);
        EXPECT_EQ(ActiveAt(panel, "cell7/itemObj/attr2Obj"), c.row2 != nullptr);
        if (c.row2) {
            EXPECT_EQ(UiDriver::ReadText(panel, "cell7/itemObj/attr2Obj/name"), c.row2);
        }
        auto* cell = panel->FindChild("cell7")->GetComponent<DailyCell7>();
        if (c.model) {
            cell->Init();  // drawn again while the model may still be loading
            // The model arrives some frames after the cell is drawn, so the test waits for the
            // first child before it counts.
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return cell->EquipRoot()->ChildCount() > 0; }));
            // This repeat comes after the model exists, while the one above came during the load.
            // Both must leave the single model alone, and the three frames after it give a wrongly
            // requested second one time to appear.
            cell->Init();
            FrameDriver::Step(3);
            ASSERT_EQ(cell->EquipRoot()->ChildCount(), 1u) << "made once";
            EXPECT_EQ(cell->EquipRoot()->GetChild(0)->GetGameObject()->Name(), c.model);
        }
        // In these cases ids below 20000 are bows: 10101 sets the flag, while 20001, 20101 and
        // 30101 leave it clear.
        EXPECT_EQ(cell->isBow, c.item < 20000);
        engine::Destroy(panel);
        FrameDriver::Step(1);
    }
}

// Only the holder's y angle is measured, so the model must be in place before the first reading.
TEST_F(DailyWindowTest, ABowTurnsEachFrameAndACoinOrCashDaySevenHasNoModel) {
    DailyData week = Week(0, true);
    week.list[6] = {10101, 1};
    engine::GameObject* panel = BuildDailyPanel(week);
    auto* cell = panel->FindChild("cell7")->GetComponent<DailyCell7>();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return cell->EquipRoot()->ChildCount() > 0; }));
    const float before = cell->EquipRoot()->LocalEulerAngles().y;
    FrameDriver::Step(10);
    // The remainder brings the difference into the range from -180 to 180, so passing 360 does no
    // harm: from 350 to 10 gives -340, which becomes 20.
    const float turned = std::remainder(cell->EquipRoot()->LocalEulerAngles().y - before, 360.0f);
    EXPECT_NEAR(turned, 10 * DailyCell7::kBowDegreesPerFrame, 0.05f) << "per frame, not per second";
    engine::Destroy(panel);
    FrameDriver::Step(1);

    // Currency rewards have no equipment to show, so both the model holder and the attribute block
    // must stay empty or hidden.
    for (RewardData reward : {RewardData{800, 5000}, RewardData{900, 50}}) {
        week.list[6] = reward;
        panel = BuildDailyPanel(week);
        // An absence can't be waited for, so five frames pass to give a wrongly requested model
        // its chance to load.
        FrameDriver::Step(5);
        cell = panel->FindChild("cell7")->GetComponent<DailyCell7>();
        EXPECT_EQ(cell->EquipRoot()->ChildCount(), 0u);
        EXPECT_FALSE(ActiveAt(panel, "cell7/itemObj"));
        EXPECT_EQ(UiDriver::ReadText(panel, reward.item_id == 800 ? "cell7/coinObj/coinNum" : "cell7/cashObj/cashNum"),
                  reward.item_id == 800 ? "5,000" : "50");
        engine::Destroy(panel);
        FrameDriver::Step(1);
    }
}

// With four entries, days 5 to 7 have no data and must be inactive, the separate day-seven cell
// included.
TEST_F(DailyWindowTest, AShortListHidesTheDaysItLacks) {
    DailyData week = Week(0, true);
    week.list.resize(4);
    engine::GameObject* panel = BuildDailyPanel(week);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(ActiveAt(panel, Day(day).c_str()), day <= 4) << day;
}

// A plain claim needs only an open day; the double one needs a loaded video as well. The third
// case has a video but nothing to claim, so both buttons are off.
TEST_F(DailyWindowTest, TheButtonsFollowTheClaimAndTheVideo) {
    struct Case {
        const char* name;
        bool claimable, video;
        bool get, doubled;
    };
    const Case cases[] = {
        {"claimable with a video", true, true, true, true},
        {"claimable without", true, false, true, false},
        {"claimed", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The video is taken away before the panel is built, because the first drawing is what
        // this test reads.
        if (!c.video) NoVideo();
        // Counted before building: a lit double button adds exactly one ad report, a dark one adds
        // none.
        const size_t shows = AdsReports().size();
        engine::GameObject* panel = BuildDailyPanel(Week(1, c.claimable));
        EXPECT_EQ(Takes(panel, "btnGet"), c.get);
        EXPECT_EQ(Grey(panel, "btnGet"), !c.get);
        EXPECT_EQ(Takes(panel, "btnVideoObj/btnVideo"), c.doubled);
        EXPECT_EQ(Grey(panel, "btnVideoObj/btnVideo"), !c.doubled);
        EXPECT_EQ(ActiveAt(panel, "btnVideoObj/btnVideo/videoEff"), c.doubled);
        EXPECT_EQ(AdsReports().size(), shows + (c.doubled ? 1 : 0));
        engine::Destroy(panel);
        FrameDriver::Step(1);
        // Restores the video so that the next case does not inherit its absence.
        VideoLoaded();
    }
}

// Covers the two ways the double button changes on an open panel, the timed check and the state
// message, and then the channel where it isn't offered.
TEST_F(DailyWindowTest, AVideoThatLoadsLaterLightsTheDoubleButton) {
    NoVideo();
    engine::GameObject* panel = BuildDailyPanel(Week(1, true));
    ASSERT_FALSE(Takes(panel, "btnVideoObj/btnVideo"));
    VideoLoaded();
    FrameDriver::Step(1);
    const size_t reports = AdsReports().size();
    // Runs slightly past five seconds so that the periodic check is sure to have happened.
    FrameDriver::RunFor(5.2f);
    EXPECT_TRUE(Takes(panel, "btnVideoObj/btnVideo")) << "the 5 s check";
    EXPECT_EQ(AdsReports().size(), reports) << "without a report";

    // A change of the video state redraws both buttons, with the report.
    NoVideo();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoStateChange);
    EXPECT_FALSE(Takes(panel, "btnVideoObj/btnVideo"));
    EXPECT_TRUE(Takes(panel, "btnGet"));
    engine::Destroy(panel);
    FrameDriver::Step(1);

    // On this channel the native answer "0" hides the whole video object, not just its light,
    // while the plain claim still works.
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    fakes->native.SetAnswer(native::kIsAdOpen, "0");
    panel = BuildDailyPanel(Week(1, true));
    EXPECT_FALSE(ActiveAt(panel, "btnVideoObj"));
    EXPECT_TRUE(Takes(panel, "btnGet"));
}

// With doubleTip on, btnGet opens an offer instead of claiming. Left sends type 0 at once; right
// plays a video first and sends type 1.
TEST_F(DailyWindowTest, TheDoubleOfferClaimsPlainlyOnTheLeftAndAfterAVideoOnTheRight) {
    DataCache::Instance().doubleTip = true;
    struct Case {
        const char* button;
        const char* type;
    };
    for (const Case c : {Case{"Bg/leftButton", "0"}, Case{"Bg/rightButton", "1"}}) {
        SCOPED_TRACE(c.button);
        const size_t claims = server.RequestsTo(kDailyWindowClaim).size();
        engine::GameObject* panel = BuildDailyPanel(Week(1, true));
        ASSERT_TRUE(UiDriver::Click(panel, "btnGet"));
        const std::string content = DialogText(UIWindowName::DailyVideo, "Bg/contentTxt");
        EXPECT_EQ(content, "en:Bonus Double Description");
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::DailyVideo), "Bg/rightButton/rightButtonTxt"), "en:new_X2");
        EXPECT_FALSE(ActiveAt(panel, "cells/day2/current")) << "the markers hide under the offer";
        // Lets the network go quiet first, so a claim sent too early would already be in the log.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(server.RequestsTo(kDailyWindowClaim).size(), claims) << "nothing before a choice";
        PressDialog(UIWindowName::DailyVideo, c.button);
        ASSERT_TRUE(Claimed(claims + 1));
        const auto sent = server.RequestsTo(kDailyWindowClaim).back();
        EXPECT_EQ(sent.Field("type"), c.type);
        EXPECT_FALSE(sent.json.contains("code"));
        ui().CloseAllWindow(false, false);
        engine::Destroy(panel);
        FrameDriver::Step(2);
    }
    // Two offers were shown over the loop, but only the right-hand one played a video through,
    // hence 2 and 1.
    EXPECT_EQ(DesignCount("double_reward_show"), 2u);
    EXPECT_EQ(DesignCount("7day_double_video_complete"), 1u);
}

// The window must act on a finished video only when the video was its own. The first message has
// its tag but reports failure; the second reports success under another tag. Neither may claim.
TEST_F(DailyWindowTest, WithoutTheDoubleOfferTheClaimIsPlainAndAnUnfinishedVideoSendsNothing) {
    DataCache::Instance().doubleTip = false;
    engine::GameObject* panel = BuildDailyPanel(Week(1, true));
    SDKManager::videoPos = DailyWindow::kVideoTag;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, false);
    SDKManager::videoPos = "openrandom";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo(kDailyWindowClaim).empty());
    // With doubleTip off the same button claims straight away, with type 0 and no offer in
    // between.
    ASSERT_TRUE(UiDriver::Click(panel, "btnGet"));
    ASSERT_TRUE(Claimed(1));
    EXPECT_FALSE(Showing(UIWindowName::DailyVideo));
    EXPECT_EQ(server.RequestsTo(kDailyWindowClaim)[0].Field("type"), "0");
    EXPECT_EQ(DesignCount("7day_bonus"), 1u);
}

// Follows a grant through its effects: the flags, the cells, the buttons, the balances and the
// pop-up, for coins, cash and a card.
TEST_F(DailyWindowTest, AGrantedClaimGreysTodayAndShowsTheReward) {
    struct Case {
        RewardData reward;
        UIWindowName popUp;
    };
    const Case cases[] = {
        {{800, 300}, UIWindowName::AddCurrency},
        {{900, 20}, UIWindowName::AddCurrency},
        {{10301, 4}, UIWindowName::GetItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.item_id);
        Grant(c.reward.item_id, c.reward.count);
        const int64_t coins = UserData::GetInstance().GetCoin();
        const int64_t cash = UserData::GetInstance().GetCash();
        // Made anew for each case, so exactly one dot refresh is expected per claim.
        BusRecorder dots({MessageDefine::Msg_InitDot});
        const size_t claims = server.RequestsTo(kDailyWindowClaim).size();
        // Two days received means the claim is for day 3, which is why the checks below look at
        // that cell and at the event ending in 3.
        engine::GameObject* panel = BuildDailyPanel(Week(2, true));
        ASSERT_TRUE(UiDriver::Click(panel, "btnGet"));
        ASSERT_TRUE(Claimed(claims + 1));
        ASSERT_TRUE(Settle([&] { return Showing(c.popUp); }));
        EXPECT_FALSE(DataCache::Instance().dailyData->receive);
        EXPECT_FALSE(UserData::GetInstance().dailyRewardReceive);
        EXPECT_EQ(DataCache::Instance().dailyData->receive_days, 2) << "the server moves the day";
        EXPECT_EQ(dots.Count(), 1u);
        EXPECT_TRUE(Grey(panel, "cells/day3/coinObj/coin"));
        EXPECT_FALSE(ActiveAt(panel, "cells/day3/current"));
        EXPECT_FALSE(Takes(panel, "btnGet"));
        EXPECT_FALSE(Takes(panel, "btnVideoObj/btnVideo"));
        // Events pile up over the loop, and the pointer difference is the case's index: 1, 2 and
        // then 3 events are expected.
        EXPECT_EQ(DesignCount("7day_bonus_3"), 1u + (&c - cases));
        // Only the balance of the granted currency may move; a card must leave both coins and cash
        // as they were.
        EXPECT_EQ(UserData::GetInstance().GetCoin(), coins + (c.reward.item_id == 800 ? c.reward.count : 0));
        EXPECT_EQ(UserData::GetInstance().GetCash(), cash + (c.reward.item_id == 900 ? c.reward.count : 0));
        if (c.popUp == UIWindowName::AddCurrency) {
            auto* pop = dynamic_cast<AddCurrencyWindow*>(ui().GetWindow(UIWindowName::AddCurrency));
            EXPECT_EQ(pop->AddNum, c.reward.count);
            EXPECT_EQ(pop->AnimType == CurrencyAnimType::Cash, c.reward.item_id == 900);
        } else {
            // Item 10301 is stored under 103, its id without the last two digits.
            EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(103), 1u) << "the card is added";
        }
        ui().CloseAllWindow(false, false);
        engine::Destroy(panel);
        FrameDriver::Step(2);
    }
    // Three claims leave a single resource event in all, so not every kind of grant is reported
    // this way.
    ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
    EXPECT_EQ(fakes->analytics.resourceEvents[0].itemId, "daily");
    EXPECT_EQ(engine::Settings::Instance().GetInt("FirstDaily"), 1);
}

// The choice of a double claim must outlive a refusal: the player has already watched the video,
// so Retry repeats type 1.
TEST_F(DailyWindowTest, AFailedClaimOffersCancelAndARetryOfTheSameType) {
    DataCache::Instance().doubleTip = true;
    server.SetReply(kDailyWindowClaim, Reply::Json(R"({"code":"10","success":"false","msg":"no"})"));
    engine::GameObject* panel = BuildDailyPanel(Week(1, true));
    ASSERT_TRUE(UiDriver::Click(panel, "btnGet"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::DailyVideo); }));
    PressDialog(UIWindowName::DailyVideo, "Bg/rightButton");
    ASSERT_TRUE(Claimed(1));
    const std::vector<std::string> texts = DialogTexts(UIWindowName::TipsDoubleButton);
    // The message comes first and the two button captions follow, so the captions are at 1 and 2.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Cancel");
    EXPECT_EQ(texts[2], "Retry");
    EXPECT_TRUE(UserData::GetInstance().dailyRewardReceive) << "still claimable";
    EXPECT_TRUE(Takes(panel, "btnGet"));
    // Replaces the refusal before Retry is pressed, so that the second request is granted.
    Grant(800, 600);
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    // The refused request counts too, so the retry is the second one and sits at index 1.
    ASSERT_TRUE(Claimed(2));
    EXPECT_EQ(server.RequestsTo(kDailyWindowClaim)[1].Field("type"), "1") << "no new video";
    EXPECT_FALSE(UserData::GetInstance().dailyRewardReceive);
}

}  // namespace
}  // namespace game
