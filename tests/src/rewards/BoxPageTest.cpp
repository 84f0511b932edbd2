/*
 * Drives the box page by taps, served replies and stepped frames, and checks what it draws, what
 * it sends and what the cached box data becomes. A typical test serves a list, opens the page,
 * sets the reply to the next request, taps, and waits for that request to be answered before it
 * looks at the cache or the reveal window. Request counts grow over a whole test, while the bus
 * recorder is cleared where only the next tap matters. Time passes through the frame driver, so
 * countdowns can be run to their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/notify/PushCondition.h"
#include "src/rewards/boxes/BoxCountdown.h"
#include "src/rewards/boxes/opening/OpenBoxWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HomePageEnum.h"
#include "tests/src/rewards/BoxPageFixture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// Builds the data of an opening's reply. It carries no count and no progress, so whatever those
// become after an opening is the client's own work.
nlohmann::json Opened(int resetTime, int cash = 0) {
    return {{"reward", {{"coin", 10}, {"cash", cash}, {"cards", nlohmann::json::array()}}}, {"reset_time", resetTime}};
}

class CardsWindowTest : public boxes_test::BoxPageTest {
protected:
    // The path must exist and hold an Image, since neither lookup is checked for null.
    engine::Image* ImageAt(const char* path) { return PageRoot()->FindChild(path)->GetComponent<engine::Image>(); }
    bool White(const char* path) { return !ImageAt(path)->Grey(); }
    bool Springing(const char* box) {
        auto* anim = PageRoot()->FindChild(box)->GetComponent<engine::Animator>();
        // The speed is tested as well as the state, so an animator halted in its spring state does
        // not pass as springing.
        return anim->IsInState(CardsWindow::kSpring) && anim->Speed() > 0;
    }
    std::string PageText(const char* path) { return UiDriver::ReadText(PageRoot(), path); }
    bool Tap(const char* box) { return UiDriver::Click(PageRoot(), box); }
    // A failed ASSERT in here leaves only this helper; the calling test carries on.
    void CloseReveal() {
        ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
        ui().Close(UIWindowName::OpenBox, false, true);
        FrameDriver::Step(2);
    }
    // Both accessors read the cache anew at each call, so they show the current record even if the
    // cache has replaced it.
    static FreeBoxData& Free() { return *DataCache::Instance().freeBoxData; }
    static FreeBoxData& Master() { return *DataCache::Instance().masterBoxData; }
};

TEST_F(CardsWindowTest, LoggedOutThePageIsGreyAndAsksAndOpensNothing) {
    HttpNetWork::isLogin = false;
    // Both boxes are served ready to open, with a count of 1, no wait and ten wins, so being
    // logged out is the one thing that holds the page back.
    ServeList(nlohmann::json::array(), BoxJson(1, 0), BoxJson(1, 0, 10));
    ui().Show(UIWindowName::Home, true, [](BaseWindow* window) {
        dynamic_cast<HomeWindow*>(window)->page = HomePageEnum::Match;
    });
    // OpenPage would fail here because it waits for inited, so the window is shown by hand and
    // only its entry is awaited.
    ASSERT_TRUE(Settle([this] { return Entered(UIWindowName::Home) && Page(); }));
    FrameDriver::Step(3);
    EXPECT_FALSE(White("freeBg"));
    EXPECT_FALSE(White("masterBg"));
    for (const char* pack : {"freeBg/freePack1", "freeBg/freePack2", "masterBg/masterPack1", "masterBg/masterPack2"})
        EXPECT_FALSE(PageRoot()->FindChild(pack)->ActiveSelf()) << pack;
    EXPECT_FALSE(PageRoot()->GetComponent<engine::CanvasGroup>()->BlocksRaycasts()) << "not drawn";
    // The page takes no raycasts in this state, so the handlers are called directly to show that
    // they refuse on their own.
    Page()->OnTapFreeBox();
    Page()->OnTapMasterBox();
    // This outlasts the two seconds after which a failed list is asked again, so a request from a
    // retry would show up in the counts below.
    FrameDriver::RunFor(2.5f);
    EXPECT_TRUE(server.RequestsTo("chest/info").empty());
    EXPECT_TRUE(server.RequestsTo("chest/receive").empty());
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestBoxInfo), 0u);
    EXPECT_EQ(bus->Count(MessageDefine::PLAY_EFFECT), 0u);
}

TEST_F(CardsWindowTest, AFailedListIsAskedAgainAfterTwoSeconds) {
    // The queued reply answers the first request and the standing one from ServeList answers the
    // next, which makes the first ask fail and the second succeed.
    server.QueueReplies("chest/info", {Reply::Json(R"({"code":"500","success":"false"})")});
    ServeList(nlohmann::json::array());
    ui().Show(UIWindowName::Home, true, [](BaseWindow* window) {
        dynamic_cast<HomeWindow*>(window)->page = HomePageEnum::Match;
    });
    ASSERT_TRUE(Settle([this] { return server.RequestsTo("chest/info").size() == 1 && Page(); }));
    // The server having seen the request does not mean the client has handled the answer, so the
    // pending count must also reach zero.
    ASSERT_TRUE(Settle([] { return HttpNetWork::GetInstance()->PendingCount() == 0; }));
    FrameDriver::Step(2);
    EXPECT_FALSE(Page()->inited);
    // Checks both sides of the delay: 1.8 s is still too early for a second request, and another
    // 0.3 s brings the total to about 2.1 s, past the two seconds.
    FrameDriver::RunFor(1.8f);
    EXPECT_EQ(server.RequestsTo("chest/info").size(), 1u);
    FrameDriver::RunFor(0.3f);
    EXPECT_TRUE(Settle([this] { return Page()->inited; }));
    EXPECT_EQ(server.RequestsTo("chest/info").size(), 2u);
}

TEST_F(CardsWindowTest, FreeBoxesLightTheirPacksOpenOneByOneAndRefillOnTheirOwnTimer) {
    // Stands for a notification scheduled earlier; the first opening below must remove the key.
    engine::Settings::Instance().SetString(PushCondition::kFreeBoxKey, "1766900000");
    ServeList(nlohmann::json::array(), BoxJson(2, 0));
    ASSERT_TRUE(OpenPage());
    EXPECT_TRUE(White("freeBg/freePack1"));
    EXPECT_TRUE(White("freeBg/freePack2"));
    EXPECT_TRUE(Springing("freeBg"));
    EXPECT_EQ(PageText("freeBg/freeTimeTxt"), "TAP TO OPEN");

    server.SetReply("chest/receive", Reply::Ok(Opened(120, 4)));
    const int64_t cash = UserData::GetInstance().GetCash();
    ASSERT_TRUE(Tap("freeBg"));
    ASSERT_TRUE(Answered("chest/receive", 1));
    EXPECT_EQ(server.RequestsTo("chest/receive").front().Field("type"), "0");
    // The reply names no count, so the step from 2 to 1 is made by the client, while reset_time is
    // taken from the reply.
    EXPECT_EQ(Free().count, 1);
    EXPECT_EQ(Free().reset_time, 120);
    // Packs light from the first one up: with one box left, pack 1 stays lit and pack 2 turns
    // grey.
    EXPECT_TRUE(White("freeBg/freePack1"));
    EXPECT_FALSE(White("freeBg/freePack2"));
    EXPECT_EQ(UserData::GetInstance().GetCash(), cash + 4);
    EXPECT_FALSE(engine::Settings::Instance().HasKey(PushCondition::kFreeBoxKey));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::White);
    CloseReveal();

    ASSERT_TRUE(Tap("freeBg"));
    ASSERT_TRUE(Answered("chest/receive", 2));
    CloseReveal();
    EXPECT_EQ(Free().count, 0);
    EXPECT_FALSE(Springing("freeBg"));
    FrameDriver::Step(1);
    // Only the start of the text is compared, because the seconds that follow depend on how many
    // frames have passed.
    EXPECT_EQ(PageText("freeBg/freeTimeTxt").rfind("NEXT: 00:0", 0), 0u) << PageText("freeBg/freeTimeTxt");

    bus->Clear();
    // With no box left the tap only plays the effect; the last line of the test proves that no
    // third opening was sent.
    ASSERT_TRUE(Tap("freeBg"));
    EXPECT_TRUE(bus->Saw("PLAY_EFFECT:free_card_cd"));
    // 120 s from the second opening's reply: the count comes back without asking.
    FrameDriver::RunFor(121);
    EXPECT_EQ(Free().count, 1);
    EXPECT_EQ(PageText("freeBg/freeTimeTxt"), "TAP TO OPEN");
    EXPECT_EQ(server.RequestsTo("chest/info").size(), 1u);
    EXPECT_EQ(server.RequestsTo("chest/receive").size(), 2u);
}

TEST_F(CardsWindowTest, TheMasterBoxCollectsTenWinsAndOpensFromTen) {
    struct Case {
        int progress;
        bool opens;
        const char* shown;  // "progress" or the text under the box
    };
    // The cases sit on both sides of the limit: 9 still collects, 10 opens, and 11 shows that
    // going past ten does not lock the box again.
    const Case cases[] = {{7, false, "progress"}, {9, false, "progress"}, {10, true, "TAP TO OPEN"}, {11, true, "TAP TO OPEN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // The windows of the previous case are closed so that the page is built again from the
        // list served for this one.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ServeList(nlohmann::json::array(), BoxJson(0, 600), BoxJson(1, 0, c.progress));
        server.SetReply("chest/receive", Reply::Ok(Opened(900)));
        // The server keeps counting across cases, so each compares with its own start: the case of
        // 11 begins at one opening sent and waits for the second.
        const size_t sent = server.RequestsTo("chest/receive").size();
        ASSERT_TRUE(OpenPage());
        FrameDriver::Step(2);
        const bool collecting = std::string(c.shown) == "progress";
        EXPECT_EQ(PageRoot()->FindChild("masterBg/masterProgressObj")->ActiveSelf(), collecting);
        if (collecting) {
            // For 7 wins the bar is filled to 0.7 and the text reads 7/10.
            EXPECT_FLOAT_EQ(ImageAt("masterBg/masterProgressObj/masterProgress")->FillAmount(), c.progress / 10.0f);
            EXPECT_EQ(PageText("masterBg/masterProgressObj/masterProgressTxt"), std::to_string(c.progress) + "/10");
        } else {
            EXPECT_EQ(PageText("masterBg/masterTimeTxt"), c.shown);
            EXPECT_TRUE(Springing("masterBg"));
        }
        // Drops what earlier cases and the page's opening recorded, so the effect seen below must
        // come from this tap.
        bus->Clear();
        ASSERT_TRUE(Tap("masterBg"));
        if (c.opens) {
            ASSERT_TRUE(Answered("chest/receive", sent + 1));
            EXPECT_EQ(server.RequestsTo("chest/receive").back().Field("type"), "1");
            EXPECT_EQ(Master().count, 0);
            EXPECT_EQ(Master().progress, 0);
            ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
            EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::Master);
        } else {
            FrameDriver::Step(3);
            EXPECT_TRUE(bus->Saw("PLAY_EFFECT:free_card_cd"));
            EXPECT_EQ(server.RequestsTo("chest/receive").size(), sent);
        }
    }
}

// A master opening is never sent again blind after a lost reply: the balances are asked first, and Retry is
// offered only when they show it did not land.
TEST_F(CardsWindowTest, ALostMasterOpeningIsNotResentAndIsOfferedAgainOnlyWhenItDidNotLand) {
    ServeList(nlohmann::json::array(), BoxJson(0, 600), BoxJson(1, 0, 10));
    ASSERT_TRUE(OpenPage());
    UserData& user = UserData::GetInstance();
    server.SetReply("chest/receive", Reply::Status(502));
    // The server reports the same balances the client holds, which is how an opening that did not
    // land looks.
    server.SetReply("reward/freeCoin/info",
                    Reply::Ok({{"current_coin", user.GetCoin()}, {"current_cash", user.GetCash()}}));
    for (const size_t round : {1u, 2u}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Tap("masterBg"));
        EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u) << "one dialog";
        EXPECT_EQ(server.RequestsTo("chest/receive").size(), round) << "one request a tap";
        EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), round);
        // This button must not send the opening again, or the second round would count three
        // requests instead of two.
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
    }
    EXPECT_EQ(Master().count, 1) << "the cache changes only on success";
}

// A box queued by a match lands, unlocks and opens on real time; neither its unlock nor its video cut moves
// the free and master countdowns or the scheduled free-box notification.
TEST_F(CardsWindowTest, AWonBoxLandsUnlocksCountsDownAndOpensWithoutMovingTheOtherTimers) {
    DataCache::Instance().newBoxes = {RewardBox{1, 2}};
    // The slot has 600 s to run and has not started; the free and master boxes get different
    // times, so a mix-up of the two would show.
    ServeList(nlohmann::json::array({SlotJson(1, 600, false, 2)}), BoxJson(0, 1000), BoxJson(0, 2000));
    ASSERT_TRUE(OpenPage());
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BoxArrive);
    ASSERT_EQ(SlotAt(1)->state, SlotsState::Lock);

    // Moves the countdowns off their starting values: a free timer restarted by mistake would read
    // about 1000 again instead of 900.
    FrameDriver::RunFor(100);
    const float freeLeft = BoxCountdown::Left(Free());
    const float masterLeft = BoxCountdown::Left(Master());
    // The notification's moment is held against its own elapsed clock, so the difference is the
    // time left and can be compared with the page's countdown.
    const double freePush = PushCondition::Current().freeBox->reset_time - PushCondition::Current().elapsed;
    const float t0 = BoxCountdown::Now();
    EXPECT_NEAR(freeLeft, 900, 2);

    server.SetReply("chest/coolDown", Reply::Ok({{"coolDown", 600}}));
    ASSERT_TRUE(OpenInfo(1));
    ASSERT_TRUE(UiDriver::Click(InfoRoot(), "Bg/UnlockBtnObj"));
    ASSERT_TRUE(Answered("chest/coolDown", 1));
    ServeCode("cut");
    server.SetReply("chest/coolDown/video", Reply::Ok({{"coolDown", 50}}));
    // The cut goes in steps: the click fetches a verification code, the message that the video is
    // over follows, and only then is the cut requested.
    Info()->OnClickVideo();
    ASSERT_TRUE(Answered("verificationCode", 1));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    ASSERT_TRUE(Answered("chest/coolDown/video", 1));

    // Measuring the time spent on the countdown's own clock keeps the check exact however many
    // frames the requests took.
    const float spent = BoxCountdown::Now() - t0;
    EXPECT_NEAR(BoxCountdown::Left(Free()), freeLeft - spent, 0.01f);
    EXPECT_NEAR(BoxCountdown::Left(Master()), masterLeft - spent, 0.01f);
    const double freePushNow = PushCondition::Current().freeBox->reset_time - PushCondition::Current().elapsed;
    EXPECT_NEAR(freePushNow, freePush - spent, 0.01) << "the notification falls when the page says";
    const double slotPush = PushCondition::Current().arenaSlots->front().coolDown - PushCondition::Current().elapsed;
    // The slot's notification follows the cut to 50 s instead of staying at 600; the margin covers
    // frames run since the reply.
    EXPECT_NEAR(slotPush, 50, 1.0);

    // One second more than the 50 s that were left, so the slot turns ready.
    FrameDriver::RunFor(51);
    ASSERT_EQ(SlotAt(1)->state, SlotsState::Ready);
    server.SetReply("chest/unlock/reward",
                    Reply::Ok({{"reward", {{"coin", 70}, {"cash", 0}, {"cards", nlohmann::json::array()}}}}));
    // On a ready slot the tap itself sends the request for the reward, without the information
    // window in between.
    ASSERT_TRUE(UiDriver::Click(PageRoot(), "slots/slot1"));
    ASSERT_TRUE(Answered("chest/unlock/reward", 1));
    EXPECT_EQ(server.RequestsTo("chest/unlock/reward").front().Field("position_id"), "1");
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    // The slot was served with quality 2, which maps to the blue box.
    EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::Blue);
    EXPECT_EQ(SlotAt(1)->state, SlotsState::Empty);
    EXPECT_TRUE(DataCache::Instance().PVPBoxs->empty());
}

}  // namespace
}  // namespace game
