/*
 * Checks the box slots page end to end: how a slot looks in each state, what its information
 * window offers, and which requests the buttons send. Most tests script the fake server's list,
 * open the page, then compare the slots, the cached box data, the requests and the open windows.
 * The page, the cache and the saved settings are shared state, so a list has to be served before
 * the page opens, and frames have to be stepped before texts that follow the clock are read. The
 * first two tests need none of that and call static functions with tables of values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/LadderRule.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/SDKManager.h"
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

// The price is the time left divided by 600 seconds and rounded up, so a started block of ten
// minutes costs a full cash. The clock rounds up to whole seconds in the same way, which keeps it
// from showing zero while time is left.
TEST(BoxCountdownTest, PriceIsOneCashPerStartedTenMinutesAndTheClockShowsTheCeiling) {
    struct Case {
        float left;
        int price;
        const char* text;
    };
    // 3600 s is exactly six blocks and costs 6, while 3601 s starts a seventh and costs 7. At 0.2
    // s both results round up to 1. Zero and negative time give price 0 and a zero clock, and
    // 360000 s shows that the hours run past two digits instead of wrapping into days.
    const Case cases[] = {{1, 1, "00:00:01"},       {3599, 6, "00:59:59"},   {3600, 6, "01:00:00"},
                          {3601, 7, "01:00:01"},    {0.2f, 1, "00:00:01"},   {0, 0, "00:00:00"},
                          {-5, 0, "00:00:00"},      {360000, 600, "100:00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(BoxCountdown::Price(c.left), c.price);
        EXPECT_EQ(BoxCountdown::TimeText(c.left), c.text);
    }
}

// The two kinds of box have separate picture lists with separate ranges, and a quality outside its
// range falls back to the first picture of the same list instead of naming a sprite that is not in
// it.
TEST(BoxCountdownTest, ABoxPictureOutsideItsListShowsTheFirstOne) {
    struct Case {
        int quality;
        bool asymmetric;
        const char* sprite;
    };
    // Plain boxes accept 1 to 10, so 11 and 0 fall back to slot_box_1. Asymmetric boxes accept 11
    // to 19 and subtract 10, so 19 gives slot_asy_9, while 20 and 3 fall back to slot_asy_1.
    const Case cases[] = {{1, false, "chest/slot_box_1"},   {10, false, "chest/slot_box_10"},
                          {11, false, "chest/slot_box_1"},  {0, false, "chest/slot_box_1"},
                          {11, true, "chest/slot_asy_1"},   {19, true, "chest/slot_asy_9"},
                          {20, true, "chest/slot_asy_1"},   {3, true, "chest/slot_asy_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quality << " " << c.asymmetric);
        EXPECT_EQ(SingleSlot::CardSprite(c.quality, c.asymmetric), c.sprite);
    }
}

// Adds short readers for the slots and the information window to the shared page fixture. They
// look the objects up again on each call, so a test can use them before and after a redraw without
// holding on to an old pointer.
class BoxSlotsTest : public boxes_test::BoxPageTest {
protected:
    // Slot 1 empty, 2 locked (1 h), 3 unlocking (100 s left), 4 ready.
    void FourStates() {
        // The arguments of SlotJson are the position, the seconds left, whether the unlock has
        // started and, optionally, the quality. Slot 1 is left out of the list, which is how an
        // empty slot is expressed.
        ServeList(nlohmann::json::array({SlotJson(2, 3600, false), SlotJson(3, 100, true), SlotJson(4, 0, true, 4)}));
    }
    engine::GameObject* SlotObject(int position) { return SlotAt(position)->GetGameObject(); }
    // Reads the child's own active flag. The name must exist under the slot, because the result of
    // FindChild is used directly.
    bool PanelShown(int position, const char* panel) {
        return SlotObject(position)->FindChild(panel)->ActiveSelf();
    }
    float Alpha(int position) { return SlotObject(position)->GetComponent<engine::CanvasGroup>()->Alpha(); }
    bool Pulsing(int position) {
        auto* anim = SlotObject(position)->GetComponent<engine::Animator>();
        // Both conditions are needed: an animator can rest in the pulse state with its speed at 0,
        // and that must not count as pulsing.
        return anim->IsInState(SingleSlot::kPulse) && anim->Speed() > 0;
    }
    // Gives the cached box behind a slot, or null when the slot holds none. Tests that expect an
    // emptied slot compare the result with null, the others read through it.
    static PvpBoxData* Cached(int position) { return CardsWindow::GetDataPosition(position); }
    float PanelHeight() { return engine::RectTransform::Of(InfoRoot()->FindChild("Bg"))->SizeDelta().y; }
    std::string InfoText(const char* part) { return UiDriver::ReadText(InfoRoot(), part); }
};

// Opens the page with one slot in each state and checks look, light, pulse and button together. It
// then lets the counting slot run out, to show that the change to ready happens on the client.
TEST_F(BoxSlotsTest, EachSlotShowsItsStateAndTheReadyOneZeroesItsCachedTime) {
    FourStates();
    ASSERT_TRUE(OpenPage());
    struct Case {
        int position;
        SlotsState state;
        const char* panel;
        float alpha;
        bool light, pulse, button;
    };
    // Slot 1 is the odd one out: it is faded to kEmptyAlpha, its button is disabled and it has no
    // card. Light belongs to the counting slot and pulse to the ready slot, so no row has both.
    const Case cases[] = {{1, SlotsState::Empty, "emptyPanel", SingleSlot::kEmptyAlpha, false, false, false},
                          {2, SlotsState::Lock, "lockedPanel", 1, false, false, true},
                          {3, SlotsState::CountDown, "cooldownPanel", 1, true, false, true},
                          {4, SlotsState::Ready, "unlockPanel", 1, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(SlotAt(c.position)->state, c.state);
        // Goes through all four panels for each slot, so a panel left on from another state fails
        // just as a missing one does.
        for (const char* panel : {"emptyPanel", "lockedPanel", "cooldownPanel", "unlockPanel"})
            EXPECT_EQ(PanelShown(c.position, panel), std::string(panel) == c.panel) << panel;
        EXPECT_FLOAT_EQ(Alpha(c.position), c.alpha);
        EXPECT_EQ(PanelShown(c.position, "light"), c.light);
        EXPECT_EQ(Pulsing(c.position), c.pulse);
        EXPECT_EQ(SlotObject(c.position)->GetComponent<engine::Button>()->Interactable(), c.button);
        EXPECT_EQ(PanelShown(c.position, "card"), c.position != 1);
    }
    EXPECT_EQ(Cached(4)->coolDown, 0);
    EXPECT_EQ(SpriteAt(SlotObject(4), "card"), "chest/slot_box_4");
    // The frame lets the counting slot write its price and clock before they are read. With 100 s
    // left the price is one started block, so 1.
    FrameDriver::Step(1);
    EXPECT_EQ(UiDriver::ReadText(SlotObject(3), "cooldownPanel/quickBuy/price"), "1");
    EXPECT_EQ(SlotAt(3)->cash, 1);
    const std::string shown = UiDriver::ReadText(SlotObject(3), "cooldownPanel/timeTxt");
    // Real time passes between serving the list and reading the text, so 100 s may already have
    // dropped to 99 s. Both texts are accepted.
    EXPECT_TRUE(shown == "00:01:40" || shown == "00:01:39") << shown;

    // Counting down on real time: at 0 the slot pulses as ready.
    FrameDriver::RunFor(101);
    // 101 s of frames outlast the 100 s that were served. The cached time must also be 0, since
    // other code reads the box from the cache and not from the slot.
    EXPECT_EQ(SlotAt(3)->state, SlotsState::Ready);
    EXPECT_TRUE(Pulsing(3));
    EXPECT_EQ(Cached(3)->coolDown, 0);
    // The single request is the one made when the page opened: reaching zero does not ask for the
    // list again.
    EXPECT_EQ(server.RequestsTo("chest/info").size(), 1u) << "nothing asked";
}

// A newly won box is put in the cache at once, but its slot keeps looking empty until the arrival
// message. The test checks the cache and the look separately on both sides of that message.
TEST_F(BoxSlotsTest, ANewBoxKeepsTheSlotsOldLookUntilItArrives) {
    ServeList(nlohmann::json::array());
    ASSERT_TRUE(OpenPage());
    // A match won a box for slot 2: the next list carries it while it still waits to fly in.
    DataCache::Instance().newBoxes = {RewardBox{2, 3}};
    ServeList(nlohmann::json::array({SlotJson(2, 3600, false)}));
    // Asks for the list a second time while the page is open. The entry in newBoxes must be set
    // before this, because it is what marks the incoming box in slot 2 as new.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestBoxInfo);
    // Waits for the cached data and not for the slot's state, as the state is expected to stay
    // Empty here and gives nothing to wait for.
    ASSERT_TRUE(Settle([] { return CardsWindow::GetDataPosition(2) != nullptr; }));
    // Two more frames give a redraw the chance to happen, so the Empty state below means the slot
    // was held back and not just late.
    FrameDriver::Step(2);
    EXPECT_TRUE(Cached(2)->isNew);
    EXPECT_EQ(SlotAt(2)->state, SlotsState::Empty) << "the old look";
    EXPECT_TRUE(PanelShown(2, "emptyPanel"));

    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BoxArrive);
    // The arrival message does everything in one go: the slot turns to locked, the box loses its
    // new mark and the waiting list is emptied.
    EXPECT_EQ(SlotAt(2)->state, SlotsState::Lock);
    EXPECT_FALSE(Cached(2)->isNew);
    EXPECT_TRUE(DataCache::Instance().newBoxes.empty()) << "landed: not flown in again";
}

// Checks the two layouts of the information window, one total for a plain box and one count per
// rarity for an asymmetric box, and how the ladder rule changes each of them.
TEST_F(BoxSlotsTest, InformationShowsTheCardsWithTheLadderBonusAndTheTitleTerm) {
    auto& table = engine::LocalizationTable::Instance();
    // The key contains a no-break space after Lv2. With an ordinary space it would be a different
    // key and the title would not be translated.
    table.SetTranslation("Lv2\u00A0Chest(for 2jie)", "English", "Arena 2 chest");
    table.SetTranslation("indifference_arena", "English", "Open arena");
    DataCache& cache = DataCache::Instance();
    cache.asymmetricBoxInfos = std::vector<AsymmetricBoxInfo>{};
    AsymmetricBoxInfo asy;
    // The id must equal the chest_id put into slot 3 below, since that is how the window finds the
    // card counts of the asymmetric box.
    asy.id = 14;
    asy.common = 10;
    asy.rare = 0;
    asy.legend = 1;
    cache.asymmetricBoxInfos->push_back(asy);
    nlohmann::json asymmetric = SlotJson(3, 3600, false, 14);
    asymmetric["chest_id"] = 14;
    ServeList(nlohmann::json::array({SlotJson(2, 3600, false), asymmetric}));
    ASSERT_TRUE(OpenPage());
    // The flag is on for both boxes, yet slot 2 still shows the plain layout. The layout therefore
    // follows the box in the slot and not this flag alone.
    UserData::GetInstance().asymmetric = true;

    struct Case {
        std::optional<int> incomeAdd;
        const char* ladderLine;  // nullptr: hidden
    };
    // The extra is a percentage of the box's 10 cards: 25 % is 2.5 and shows +3, and 5 % is 0.5
    // and shows +1, so an exact half goes up. Without a rule, or with 0 %, the line is hidden
    // instead of showing +0.
    const Case cases[] = {{25, "+3 Grade Reward"}, {std::nullopt, nullptr}, {0, nullptr}, {5, "+1 Grade Reward"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.incomeAdd.value_or(-1));
        if (c.incomeAdd) {
            LadderRule rule;
            rule.income_add = *c.incomeAdd;
            cache.currentRule = rule;
        } else {
            cache.currentRule.reset();
        }
        ASSERT_TRUE(OpenInfo(2));
        EXPECT_EQ(InfoText("Bg/cardsOldGo/cardsNum"), "x10");
        EXPECT_TRUE(InfoShown("Bg/cardsOldGo"));
        EXPECT_FALSE(InfoShown("Bg/asyCardsGo"));
        EXPECT_EQ(InfoShown("Bg/cardsOldGo/ladder_totalNum"), c.ladderLine != nullptr);
        if (c.ladderLine) {
            EXPECT_EQ(InfoText("Bg/cardsOldGo/ladder_totalNum"), c.ladderLine);
        }
        EXPECT_EQ(InfoText("Bg/fieldName"), "Arena 2 chest");
        EXPECT_EQ(InfoText("Bg/coinNum"), "120");
        EXPECT_EQ(InfoText("Bg/cashNumText"), "5");
        // The window is closed after each case so that the next OpenInfo draws it with the new
        // rule.
        ASSERT_TRUE(CloseInfo());
    }

    LadderRule rule;
    rule.income_add = 25;
    cache.currentRule = rule;
    ASSERT_TRUE(OpenInfo(3));
    EXPECT_TRUE(InfoShown("Bg/asyCardsGo"));
    EXPECT_FALSE(InfoShown("Bg/cardsOldGo"));
    EXPECT_EQ(InfoText("Bg/asyCardsGo/common/num"), "x12") << "10 + 2.5, half to even";
    // A rarity with a count of 0 hides its whole row. The other rows show the count with the bonus
    // already added, unlike the plain box, which keeps x10 and puts the bonus on its own line.
    EXPECT_FALSE(InfoShown("Bg/asyCardsGo/rare"));
    EXPECT_EQ(InfoText("Bg/asyCardsGo/legend/num"), "x1") << "1 + 0.25";
    EXPECT_EQ(InfoText("Bg/fieldName"), "Open arena");
}

// The information window shows different buttons and takes a different height depending on whether
// the box itself, or another one, is unlocking. Slot 2 is the one that counts here.
TEST_F(BoxSlotsTest, TheOffersFollowTheBoxAndOnlyOneBoxUnlocksAtATime) {
    // 3000 s is exactly five blocks, so slot 1 costs 5. 3660 s is 6.1 blocks and costs 7, and it
    // stays at 7 for the first minute, so the few frames the test runs cannot change the price.
    ServeList(nlohmann::json::array({SlotJson(1, 3000, false), SlotJson(2, 3660, true), SlotJson(3, 1200, false)}));
    ASSERT_TRUE(OpenPage());
    struct Case {
        int position;
        bool lone;  // no other box unlocking
        float height;
        std::vector<const char*> shown, hidden;
        int price;
    };
    // Slot 2 unlocks, so slot 1 may only open at once.
    const Case cases[] = {
        {1, false, 716, {"Bg/OpenBtnObj", "Bg/anotherCountingObj"}, {"Bg/UnlockBtnObj", "Bg/countingObj", "Bg/videoObj"}, 5},
        {2, true, 828, {"Bg/countingObj", "Bg/OpenBtnObj", "Bg/videoObj"}, {"Bg/anotherCountingObj", "Bg/UnlockBtnObj"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(OpenInfo(c.position));
        // The price and the countdown are read after a frame has passed, so that the window has
        // had an update since it opened.
        FrameDriver::Step(1);
        EXPECT_FLOAT_EQ(PanelHeight(), c.height);
        for (const char* part : c.shown) EXPECT_TRUE(InfoShown(part)) << part;
        // The hidden parts are checked by name as well, because a part left visible would overlap
        // the offer without changing the price.
        for (const char* part : c.hidden) EXPECT_FALSE(InfoShown(part)) << part;
        EXPECT_EQ(Info()->cashNum, c.price);
        EXPECT_EQ(InfoText("Bg/OpenBtnObj/priceTxt"), std::to_string(c.price));
        ASSERT_TRUE(CloseInfo());
    }
    // The argument is the slot to leave out of the search. Seen from slot 1, slot 2 is counting,
    // while seen from slot 2 itself nothing else is.
    EXPECT_TRUE(CardsWindow::IsAnyCardCounting(1));
    EXPECT_FALSE(CardsWindow::IsAnyCardCounting(2));
}

// Starts an unlock that is refused first and granted on the retry. The refusal must leave the
// cached box, the slot and the saved notification key as they were, and the success must change
// all three.
TEST_F(BoxSlotsTest, AStartedUnlockCountsDownHereAndARefusalChangesNothing) {
    engine::Settings::Instance().SetString(PushCondition::kPvpBoxUnlockKey, "1766900000");
    ServeList(nlohmann::json::array({SlotJson(1, 3000, false), SlotJson(3, 1200, false)}));
    ASSERT_TRUE(OpenPage());

    // The refusal is a readable reply with success set to false, not a broken connection, and it
    // still leads to the dialog with a retry button.
    server.SetReply("chest/coolDown", Reply::Json(R"({"code":"7","success":"false"})"));
    ASSERT_TRUE(OpenInfo(1));
    ASSERT_TRUE(UiDriver::Click(InfoRoot(), "Bg/UnlockBtnObj"));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
    // Text 0 is the message and texts 1 and 2 are the buttons, left before right. Retry is on the
    // left here, which is why leftButton is pressed further down.
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton)[1], "Retry");
    EXPECT_TRUE(Cached(1)->start_at.empty());
    EXPECT_EQ(SlotAt(1)->state, SlotsState::Lock);
    EXPECT_TRUE(engine::Settings::Instance().HasKey(PushCondition::kPvpBoxUnlockKey));

    // The reply has to be replaced before the dialog button is pressed, or the retry would be
    // refused again.
    server.SetReply("chest/coolDown", Reply::Ok({{"coolDown", 3000}}));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    // The count includes the refused request, so the retry is the second one.
    ASSERT_TRUE(Answered("chest/coolDown", 2));
    EXPECT_EQ(server.RequestsTo("chest/coolDown").back().Field("position"), "1");
    // The client writes its own marker as the start time. A text that is not empty is what
    // separates an unlocking box from a locked one, as the refusal above left it empty.
    EXPECT_EQ(Cached(1)->start_at, "now");
    EXPECT_EQ(SlotAt(1)->state, SlotsState::CountDown);
    EXPECT_FALSE(engine::Settings::Instance().HasKey(PushCondition::kPvpBoxUnlockKey));
    EXPECT_TRUE(log.Contains("push_pvpBox_unlock"));
    EXPECT_NE(std::find(fakes->analytics.designEvents.begin(), fakes->analytics.designEvents.end(), "unlock_chest_3"),
              fakes->analytics.designEvents.end());
    EXPECT_TRUE(InfoShown("Bg/countingObj")) << "the window redrew as unlocking";
    EXPECT_TRUE(CardsWindow::IsAnyCardCounting(3));
}

// Watching a video shortens the countdown. The code is fetched at the click, before the video
// plays, and is sent when the message that the video is over arrives, provided the tag in videoPos
// is this window's own.
TEST_F(BoxSlotsTest, AVideoCutSendsTheCodeFetchedBeforeItAndOnlyForItsOwnTag) {
    ServeList(nlohmann::json::array({SlotJson(2, 3000, true)}));
    ServeCode("c-video");
    server.SetReply("ads/upload", Reply::Ok(nlohmann::json::object()));
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(OpenInfo(2));
    Info()->OnClickVideo();
    EXPECT_EQ(SDKManager::videoPos, SlotsInfoWindow::kVideoTag);
    ASSERT_TRUE(Answered("verificationCode", 1));
    EXPECT_EQ(HttpNetWork::vertificationCode, "c-video");

    // The end-of-video message is shared by several windows and carries only a success flag, so
    // the tag is the one thing that tells them apart. Another tag must make this window ignore the
    // message.
    SDKManager::videoPos = "coin";
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    // The frames give a wrongly started request time to go out before its absence is checked.
    FrameDriver::Step(2);
    EXPECT_TRUE(server.RequestsTo("chest/coolDown/video").empty()) << "another window's video";

    SDKManager::videoPos = SlotsInfoWindow::kVideoTag;
    server.SetReply("chest/coolDown/video", Reply::Ok({{"coolDown", 30}}));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);
    ASSERT_TRUE(Answered("chest/coolDown/video", 1));
    const auto sent = server.RequestsTo("chest/coolDown/video").front();
    EXPECT_EQ(sent.Field("code"), "c-video");
    EXPECT_EQ(sent.Field("position"), "2");
    // The ad report is sent apart from the cut, so its arrival is waited for. The loop searches
    // all the reports because others may have been uploaded earlier.
    EXPECT_TRUE(Settle([this] {
        for (const auto& r : server.RequestsTo("ads/upload"))
            if (r.body.find("VideoReward") != std::string::npos && r.body.find(SlotsInfoWindow::kAdChannel) != std::string::npos)
                return true;
        return false;
    }));
    EXPECT_EQ(Cached(2)->coolDown, 30);
    // The reply holds the new time left, not the amount taken off: 3000 s becomes 30 s. The half
    // second of tolerance covers the time that has run since the reply.
    EXPECT_NEAR(SlotAt(2)->Left(), 30, 0.5);

    // The cut brought it to 30 s: reaching 0 with the window open closes it, and the slot pulses.
    FrameDriver::RunFor(31);
    EXPECT_FALSE(Showing(UIWindowName::SlotsInfo));
    EXPECT_EQ(SlotAt(2)->state, SlotsState::Ready);
    EXPECT_TRUE(Pulsing(2));
}

// A slot's code belongs to the box it was fetched for: refused as spent it is not sent again, and a new box
// in the slot never inherits it.
TEST_F(BoxSlotsTest, ASlotsCodeIsDroppedWhenRefusedAsSpentOrWhenAnotherBoxTakesTheSlot) {
    ServeList(nlohmann::json::array({SlotJson(2, 1200, true, 2)}));
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(OpenInfo(2));
    FrameDriver::Step(1);
    ServeCode("first");
    // Code 14 is the refusal that means the verification code has been used up, so the stored one
    // has to be dropped. The code 5 served later leaves it in place.
    server.SetReply("chest/unlock/atOnce", Reply::Json(R"({"code":"14","success":"false"})"));
    ASSERT_TRUE(UiDriver::Click(InfoRoot(), "Bg/OpenBtnObj"));
    ASSERT_TRUE(Answered("chest/unlock/atOnce", 1));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
    ServeCode("second");
    server.SetReply("chest/unlock/atOnce", Reply::Json(R"({"code":"5","success":"false"})"));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    ASSERT_TRUE(Answered("chest/unlock/atOnce", 2));
    EXPECT_EQ(server.RequestsTo("chest/unlock/atOnce")[1].Field("code"), "second") << "a new code after a spent one";
    EXPECT_EQ(GameData::GetInstance().boxCodeDic[2], "second") << "kept for a retry of this box";

    // The box list brings another box into the slot: the kept code is not its own.
    PvpBoxData other;
    // Only the position and quality are filled in. Quality 4 against the served quality 2 is
    // enough to make this another box for slot 2.
    other.position = 2;
    other.quality = 4;
    SlotAt(2)->Fresh(other);
    // Looks with count, because indexing the map would insert an empty entry and hide whether the
    // code was removed.
    EXPECT_EQ(GameData::GetInstance().boxCodeDic.count(2), 0u);
    // Puts a code in by hand, as the one before was just dropped. The next Fresh passes the same
    // box, which must leave it alone.
    GameData::GetInstance().boxCodeDic[2] = "third";
    SlotAt(2)->Fresh(other);
    EXPECT_EQ(GameData::GetInstance().boxCodeDic[2], "third") << "the same box keeps its code";
    other.isNew = true;  // a box just won lands there
    // Position and quality are unchanged this time, so the new mark alone has to clear the code: a
    // freshly won box can look exactly like the one it replaces.
    SlotAt(2)->Fresh(other);
    EXPECT_EQ(GameData::GetInstance().boxCodeDic.count(2), 0u);
}

// Follows a paid opening from a failed first try to the reward window. The retry must repeat the
// first request with the same code, so that the server can recognise it as one purchase, and the
// success must empty the slot and end the code's use.
TEST_F(BoxSlotsTest, OpeningAtOnceKeepsOneCodePerBoxUntilItOpens) {
    engine::Settings::Instance().SetString(PushCondition::kPvpBoxKey, "1766900000");
    ServeList(nlohmann::json::array({SlotJson(2, 1200, true, 2)}));
    ASSERT_TRUE(OpenPage());
    ASSERT_TRUE(OpenInfo(2));
    FrameDriver::Step(1);
    ASSERT_EQ(Info()->cashNum, 2);

    ServeCode("first");
    server.SetReply("chest/unlock/atOnce", Reply::Json(R"({"code":"5","success":"false"})"));
    ASSERT_TRUE(UiDriver::Click(InfoRoot(), "Bg/OpenBtnObj"));
    ASSERT_TRUE(Answered("chest/unlock/atOnce", 1));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton).size(), 3u);
    // The server would now hand out another code. If the retry fetched one, it would send
    // "second", and the comparison below would show it.
    ServeCode("second");
    server.SetReply("chest/unlock/atOnce",
                    Reply::Ok({{"reward", {{"coin", 40}, {"cash", 3}, {"cards", nlohmann::json::array()}}},
                               {"current_cash", 498}}));
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    ASSERT_TRUE(Answered("chest/unlock/atOnce", 2));
    const auto sent = server.RequestsTo("chest/unlock/atOnce");
    EXPECT_EQ(sent[0].Field("code"), "first");
    EXPECT_EQ(sent[1].Field("code"), "first") << "the retry repeats the request";
    EXPECT_EQ(sent[1].Field("position"), "2");
    // The cash sent is the price for 1200 s, two blocks of ten minutes. It stays 2 while the time
    // runs down towards 600 s.
    EXPECT_EQ(sent[1].Field("cash"), "2");

    // Indexing gives an empty text both for a removed entry and for an emptied one, so either way
    // of dropping the code passes.
    EXPECT_EQ(GameData::GetInstance().boxCodeDic[2], "") << "the next opening of the slot takes a new code";
    EXPECT_EQ(UserData::GetInstance().GetCash(), 498) << "the balance is the server's";
    EXPECT_EQ(UserData::GetInstance().GetCoin() >= 40, true);
    EXPECT_EQ(CardsWindow::GetDataPosition(2), nullptr);
    EXPECT_EQ(SlotAt(2)->state, SlotsState::Empty);
    EXPECT_FALSE(engine::Settings::Instance().HasKey(PushCondition::kPvpBoxKey));
    EXPECT_TRUE(Settle([] { return Entered(UIWindowName::OpenBox); }));
    EXPECT_FALSE(Showing(UIWindowName::SlotsInfo));
    // The served quality 2 is what becomes BoxLevel::Blue in the reward window.
    EXPECT_EQ(dynamic_cast<OpenBoxWindow*>(ui().GetWindow(UIWindowName::OpenBox))->box, BoxLevel::Blue);
    std::vector<std::pair<ResourceFlow, float>> flows;
    for (const ResourceEvent& e : fakes->analytics.resourceEvents) flows.push_back({e.flow, e.amount});
    // The order matters: the 2 cash paid are reported before the 3 cash won, and as two events
    // instead of one difference.
    EXPECT_EQ(flows, (std::vector<std::pair<ResourceFlow, float>>{{ResourceFlow::Sink, 2}, {ResourceFlow::Source, 3}}));
}

// With too little cash the player is led to the shop, either directly or through a dialog,
// depending on NoTipJump2Shop. No opening is attempted in either case.
TEST_F(BoxSlotsTest, ShortOfCashLeadsToTheShopEitherWay) {
    ServeList(nlohmann::json::array({SlotJson(2, 36000, true)}));
    ASSERT_TRUE(OpenPage());
    for (const bool noTip : {false, true}) {  // the shop tab comes last: it hides the box page
        SCOPED_TRACE(noTip);
        UserData::GetInstance().NoTipJump2Shop = noTip;
        UserData::GetInstance().SetCash(10, true);
        // Cleared for each pass so that the count of page messages covers this pass alone.
        bus->Clear();
        ASSERT_TRUE(OpenInfo(2));
        FrameDriver::Step(1);
        // 36000 s is 60 blocks, so the price is 60 against a balance of 10. It stays 60 for the
        // next ten minutes, which covers both passes.
        ASSERT_EQ(Info()->cashNum, 60);
        ASSERT_TRUE(UiDriver::Click(InfoRoot(), "Bg/OpenBtnObj"));
        EXPECT_TRUE(Settle([] { return !Showing(UIWindowName::SlotsInfo); }));
        if (noTip) {
            EXPECT_EQ(bus->Count(MessageDefine::Msg_HomeShowPage), 1u);
        } else {
            EXPECT_TRUE(Settle([] { return Showing(UIWindowName::GotoCashShop); }));
            // The dialog is closed by hand so that it does not cover the page when the second pass
            // opens the information window.
            ui().Close(UIWindowName::GotoCashShop, false, true);
        }
        // No code was asked for, so the cash check comes before the code request and a missing
        // balance does not use up a code.
        EXPECT_TRUE(server.RequestsTo("verificationCode").empty());
        FrameDriver::Step(2);
    }
}

}  // namespace
}  // namespace game
