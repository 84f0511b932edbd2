/*
 * Drives the home screen's Match page and its arena and hunt chooser with simulated frames, taps
 * and bus messages, and checks which windows open and what reaches the message bus, the analytics
 * fake and the loopback server. Opening the page starts a chain of steps (announcement, ladder
 * result, purchase restore, boxes, gifts), so a case puts its conditions in place before it opens
 * the home screen. Those conditions live in singletons and static members such as DataCache,
 * UserData and SingleEntry, which outlast a window; table cases therefore close all windows and
 * set the fields again for each row. The chooser's fixture derives from the panel's, sharing its
 * helpers and adding cached entry lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "src/challenge/rank/LadderCheckOutWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/data/cache/RankLevelData.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/duel/match/MatchWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/HomeGameChoosePanel.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/gifts/AllBonusWindow.h"
#include "src/rewards/gifts/offers/ReturnGiftWindow.h"
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/PopUpWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/store/CoinShopWindow.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// The home screen on its Match page with the main panel, on the loopback server; logged in, with nothing due,
// so that each case turns on only the pop-up it is about.
class HomeGamePanelTest : public testing_support::ServerTest {
protected:
    // The base fixture comes first and the UI root next, because the window manager is used right
    // after them. The path table is asserted here so that a bad table stops the case before any
    // window is asked for.
    void SetUp() override {
        ServerTest::SetUp();
        UIRoot::Create();
        ASSERT_TRUE(ui().PathTableValid());
        UserData& user = UserData::GetInstance();
        // The id ends up in the name of the stored ladder week, so the ladder cases look for
        // "ladder_current_week_u42".
        user.user_id = "u42";
        // With this flag on, a waiting bonus alone would open the bonus window in the gift step;
        // the gift table turns it on where it wants that.
        user.HomeAutoJump2Bonus = false;
        HttpNetWork::isLogin = true;
        // Records just the six messages listed, so an empty recorder means that none of these was
        // sent, not that the bus was silent. A case interested in another message makes its own
        // recorder.
        bus = std::make_unique<BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_RewardStateChange, MessageDefine::Msg_BoxArrive,
                                     MessageDefine::Msg_RequestHotInfo, MessageDefine::Msg_RewardAnimOver,
                                     MessageDefine::Msg_ReLogin, MessageDefine::Msg_CashUpdate});
    }
    // The recorder goes before the base fixture is torn down, while everything set up beneath it
    // still stands.
    void TearDown() override {
        bus.reset();
        ServerTest::TearDown();
    }

    static UIManager& ui() { return *UIManager::Instance(); }
    static bool Showing(UIWindowName name) { return ui().IsWindowInShowing(name); }
    // Stricter than Showing: the window must also have finished entering. Cases wait for this
    // before they click, whereas Showing is already enough to tell that a step was reached.
    static bool Entered(UIWindowName name) {
        BaseWindow* window = ui().GetWindow(name);
        return window && Showing(name) && window->CurState() == UIWindowState::DidEnter;
    }
    // Runs frames until the window has entered and passes on whether that happened. Cases that
    // depend on a server reply wait with PumpUntil instead.
    static bool Settle(UIWindowName name) {
        return FrameDriver::RunUntil([name] { return Entered(name); });
    }
    // The window must exist already, since the result of GetWindow is used at once.
    static engine::GameObject* Root(UIWindowName name) { return ui().GetWindow(name)->GetGameObject(); }
    static engine::GameObject* Page() { return Root(UIWindowName::Home)->FindChild("MatchPage"); }
    static HomeGamePanel* Panel() { return Page()->GetComponent<HomeGamePanel>(); }
    // A part that is missing and a part that is switched off both give false, so a check for a
    // hidden part does not prove that the part exists.
    static bool PartShown(const char* part) {
        engine::GameObject* object = Page()->FindChild(part);
        return object && object->ActiveSelf();
    }

    // The home screen entered on Match; false when it never got there.
    bool OpenHome() {
        // The page is chosen in the show callback. The frames that Settle runs afterwards also
        // carry the chain forward, so by the time this returns the first steps may have run.
        ui().Show(UIWindowName::Home, true,
                  [](BaseWindow* window) { dynamic_cast<HomeWindow*>(window)->page = HomePageEnum::Match; });
        return Settle(UIWindowName::Home);
    }
    // The Match page hidden behind the Equip tab and shown again.
    static void ShowMatchAgain() {
        // The home window itself stays open here; only its tabs change. This makes a second
        // showing of the same panel, unlike closing all windows and opening the home screen anew.
        engine::GameObject* tabs = Root(UIWindowName::Home)->FindChild("Tabs");
        tabs->FindChild("EquipToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
        // Frames are run after each switch so that the hiding is carried out before the page is
        // asked for again.
        FrameDriver::Step(2);
        tabs->FindChild("MatchToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
        FrameDriver::Step(2);
    }
    // Clicks the button, waits until the window has gone and then lets the fade run out, because
    // the next step of the chain hangs on the closing message. A failed assertion leaves this
    // helper but not the calling case.
    static void CloseWith(UIWindowName name, const char* button) {
        ASSERT_TRUE(UiDriver::Click(Root(name), button));
        ASSERT_TRUE(FrameDriver::RunUntil([name] { return !Showing(name); }, 120));
        FrameDriver::RunFor(PopUpWindow::kFadeSeconds + 0.1f);  // its closing message comes after the fade
    }
    // Sends Escape as the back key; the frames after it let the key press be handled.
    static void Back() {
        engine::Input::KeyDown(engine::KeyCode::Escape);
        FrameDriver::Step(2);
    }
    // Marks the box step as reached: with a new box there it sends "Msg_BoxArrive".
    static void NewBox() { DataCache::Instance().newBoxes = {RewardBox{1, 3}}; }
    // Counts since the recorder was last cleared. The box step follows the announcement, ladder
    // and restore steps, so zero means that the chain is still held up before it and one that it
    // got through.
    size_t BoxSteps() const { return bus->Count(MessageDefine::Msg_BoxArrive); }
    // Makes the ladder result due: a level of 3 is unlocked and status 2 means a result is
    // waiting, which shows it even if this week was stored as seen. The two records it also needs
    // are left to LadderRecords.
    static void LadderDue() {
        DataCache& cache = DataCache::Instance();
        cache.ladder_level = 3;
        cache.LadderReceiveStatus = 2;
        cache.current_week = "2026-52";
    }
    // The ladder step waits until both records are present. Default ones are enough, since it is
    // their presence that ends the wait.
    static void LadderRecords() {
        DataCache::Instance().rankCheckOutData = RankLevelData{};
        DataCache::Instance().rankLevelData = RankLevelData{};
    }
    // Starts from a fresh record, so nothing from an earlier row remains. The announcement appears
    // for show without stop; a stopped server suppresses it.
    static void Announce(bool show, bool stop) {
        DataCache::Instance().announcementData = AnnouncementData{};
        DataCache::Instance().announcementData->show_announcement = show;
        DataCache::Instance().announcementData->stop_server = stop;
    }

    // Held by pointer because it can be made only after the base fixture is set up and has to go
    // before that is torn down.
    std::unique_ptr<BusRecorder> bus;
};

TEST_F(HomeGamePanelTest, BindingCashComesFirstAndTheAnnouncementOnlyAfterItsCoinsHaveFlown) {
    // A static flag that asks the next opening to give the binding cash; the opening clears it, so
    // the award cannot be given twice.
    HomeGamePanel::showAward = true;
    // The starting balance for the sums below: 100 + 50 = 150, with the 50 also carried by the
    // pop-up.
    UserData::GetInstance().SetCash(100, true);
    Announce(true, false);
    // Setting the balance is preparation, so the counts and the last value below must begin with
    // the opening.
    bus->Clear();
    ASSERT_TRUE(OpenHome());
    EXPECT_FALSE(HomeGamePanel::showAward) << "consumed";
    EXPECT_EQ(UserData::GetInstance().GetCash(), 150);
    EXPECT_EQ(bus->Last<bool>(MessageDefine::Msg_CashUpdate), false) << "the counter rolls with the pop-up";
    ASSERT_TRUE(Showing(UIWindowName::AddCurrency));
    auto* pop = dynamic_cast<AddCurrencyWindow*>(ui().GetWindow(UIWindowName::AddCurrency));
    EXPECT_EQ(pop->AddNum, 50);
    EXPECT_EQ(pop->AnimType, CurrencyAnimType::Cash);
    // The announcement is due as well, so its absence here shows that the cash pop-up holds it
    // back.
    EXPECT_FALSE(Showing(UIWindowName::Announcement));

    ASSERT_TRUE(FrameDriver::RunUntil([] { return Showing(UIWindowName::Announcement); }, 600));
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RewardAnimOver), 1u) << "the announcement waited for the coins";
    // A second "coins flown" from somewhere else does not run the chain again.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);
    // The chain sends this message once per run, which makes its count the number of runs.
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RewardStateChange), 1u);
}

// Runs four openings: not yet shown, switched on and serving gives the announcement; already
// shown, switched off, or server stopped each suppresses it on its own.
TEST_F(HomeGamePanelTest, AnnouncementShowsOncePerLoginOnlyWhenOnAndServing) {
    struct Case {
        bool poped;
        bool show;
        bool stop;
        bool shown;
    };
    for (const Case c : {Case{false, true, false, true}, Case{true, true, false, false},
                         Case{false, false, false, false}, Case{false, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.poped << c.show << c.stop);
        // Closing everything makes the next OpenHome a new showing, which is what starts the chain
        // again.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // Set for each row because an announcement that was shown counts as shown until the next
        // login and would suppress the later rows.
        DataCache::Instance().normalAnnoucementPoped = c.poped;
        Announce(c.show, c.stop);
        // The new box makes the end of the wait visible: the box message is sent if nothing is
        // announced and is held back while the announcement is up.
        NewBox();
        bus->Clear();
        ASSERT_TRUE(OpenHome());
        FrameDriver::Step(5);
        EXPECT_EQ(Showing(UIWindowName::Announcement), c.shown);
        EXPECT_EQ(BoxSteps(), c.shown ? 0u : 1u) << "the chain goes on at once when nothing is announced";
    }
}

// The back key closes the window without the closing message the chain waits for, so the run ends
// there. The next showing starts from the beginning, skips the announcement as already shown and
// comes to the ladder.
TEST_F(HomeGamePanelTest, AnnouncementClosedByItsBackKeyStopsTheShowingAndTheNextResumesAtTheLadder) {
    Announce(true, false);
    LadderDue();
    LadderRecords();
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(Settle(UIWindowName::Announcement));
    Back();
    // Longer than the ladder step's one-second check, so a step that had been started by mistake
    // would have shown its window by now.
    FrameDriver::RunFor(1.5f);
    EXPECT_FALSE(Showing(UIWindowName::Announcement));
    EXPECT_FALSE(Showing(UIWindowName::LadderCheckOut)) << "no closing message, no next step";

    ShowMatchAgain();
    // Both records are cached already, so the ladder needs none of its one-second waits and half a
    // second is enough.
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Announcement)) << "shown once since the login";
    EXPECT_TRUE(Showing(UIWindowName::LadderCheckOut));
}

// Follows the chain through two windows. Each is closed by its own button, so each closing message
// is sent and hands over to the next step.
TEST_F(HomeGamePanelTest, OkOnTheAnnouncementGoesOnToTheLadderWhoseClosingGoesOnToTheBoxes) {
    Announce(true, false);
    LadderDue();
    LadderRecords();
    NewBox();
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(Settle(UIWindowName::Announcement));
    CloseWith(UIWindowName::Announcement, "Panel/btnOK");
    ASSERT_TRUE(Settle(UIWindowName::LadderCheckOut));
    // The week is stored when the result is shown, before it is closed; the key ends in the user
    // id given in SetUp.
    EXPECT_EQ(engine::Settings::Instance().GetString("ladder_current_week_u42"), "2026-52")
        << "the result marks its week as seen";
    // The ladder window is still up, so the boxes have to wait although a new one is there.
    EXPECT_EQ(BoxSteps(), 0u);
    CloseWith(UIWindowName::LadderCheckOut, "bg/btnOK");
    FrameDriver::RunFor(LadderCheckOutWindow::kExitSeconds);  // it closes by flying off, then sends the message
    EXPECT_EQ(BoxSteps(), 1u);
}

// The cells' reward flag as each "Msg_RewardStateChange" finds it.
struct RewardFlagProbe {
    // One entry per message received, in order, so its length also tells how often the message
    // came.
    std::vector<bool> seen;
    // Reads the flag while the message is being delivered. That proves it was cleared before
    // sending; a look after the opening could not tell the two orders apart.
    void On(const funmsg::Payload&) { seen.push_back(SingleEntry::showReward); }
};

TEST_F(HomeGamePanelTest, EveryShowingRunsTheChainOnceFromTheStartAndALoggedOutPlayerGetsOnlyTheBadge) {
    // Set beforehand so that the false values read by the probe must come from the panel clearing
    // it.
    SingleEntry::showReward = true;
    // Registered by address below, so it has to stay alive until it is removed again.
    RewardFlagProbe probe;
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RewardStateChange,
                                         funmsg::Bind(&probe, &RewardFlagProbe::On));
    NewBox();
    ASSERT_TRUE(OpenHome());
    EXPECT_TRUE(Panel()->Started());
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RewardStateChange), 1u)
        << "the first showing's enable step is idle";
    EXPECT_EQ(BoxSteps(), 1u);
    // A second showing without a new window: the chain runs again from its start, so both counts
    // go from 1 to 2.
    ShowMatchAgain();
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RewardStateChange), 2u);
    EXPECT_EQ(BoxSteps(), 2u) << "the boxes stay until a new login empties them";
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, false})) << "the cells read the flag cleared";
    // Removal is given the same object and method as the registration, so that the listener does
    // not outlive the local probe.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RewardStateChange,
                                       funmsg::Bind(&probe, &RewardFlagProbe::On));

    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // The logout must come before the opening, since the chain and the page's buttons are decided
    // when the page is shown.
    HttpNetWork::isLogin = false;
    // The daily reward would give the badge something to count, so its staying hidden is due to
    // the logout alone.
    UserData::GetInstance().dailyRewardReceive = true;
    bus->Clear();
    ASSERT_TRUE(OpenHome());
    EXPECT_TRUE(bus->Empty()) << "no chain when logged out";
    EXPECT_TRUE(PartShown("btnConnect"));
    EXPECT_FALSE(PartShown("BounsGo"));
    EXPECT_FALSE(PartShown("leftDot")) << "the badge counts only for a logged-in player";
}

// The rule the rows spell out: a locked ladder (-1) or a claimed result (status 1) shows nothing,
// a waiting one (2) shows regardless of the stored week, and status 0 shows unless the stored week
// equals the current one. So "2026-51" against "2026-52" opens the window and "2026-52" does not.
TEST_F(HomeGamePanelTest, LadderStepAsATable) {
    struct Case {
        const char* name;
        int level;
        int status;
        const char* stored;  // null: no stored week
        bool checkOut;
    };
    const Case cases[] = {
        {"locked", -1, 2, nullptr, false},
        {"claimed", 3, 1, nullptr, false},
        {"waiting, week seen", 3, 2, "2026-52", true},
        {"week seen", 3, 0, "2026-52", false},
        {"week not stored", 3, 0, nullptr, true},
        {"other week stored", 3, 0, "2026-51", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        DataCache& cache = DataCache::Instance();
        cache.ladder_level = c.level;
        cache.LadderReceiveStatus = c.status;
        cache.current_week = "2026-52";
        // Both records are there from the start, so no row has to sit through the polling and a
        // few frames decide the outcome.
        LadderRecords();
        engine::Settings& settings = engine::Settings::Instance();
        // A row that showed the result has stored its week, so without this the row that wants no
        // stored week would find "2026-52" and skip the window.
        settings.DeleteKey("ladder_current_week_u42");
        if (c.stored) settings.SetString("ladder_current_week_u42", c.stored);
        NewBox();
        bus->Clear();
        ASSERT_TRUE(OpenHome());
        FrameDriver::Step(5);
        EXPECT_EQ(Showing(UIWindowName::LadderCheckOut), c.checkOut);
        // With the ladder window up the chain stops before the boxes; otherwise it passes on to
        // them within the same few frames.
        EXPECT_EQ(BoxSteps(), c.checkOut ? 0u : 1u);
    }
}

// The first half feeds the two records one after the other and watches the timing of the checks;
// the second hides the page in the middle of the wait and completes the records afterwards.
TEST_F(HomeGamePanelTest, LadderWaitPollsEverySecondUntilBothRecordsAndEndsWhenThePageIsHidden) {
    LadderDue();
    ASSERT_TRUE(OpenHome());
    DataCache::Instance().rankLevelData = RankLevelData{};
    // Stops between two checks on purpose. With checks about a second apart, 2.5 + 0.3 = 2.8 is
    // still short of the third, while a further 0.8 gives 3.6 and is past it.
    FrameDriver::RunFor(2.5f);
    EXPECT_FALSE(Showing(UIWindowName::LadderCheckOut)) << "one record is not enough";
    DataCache::Instance().rankCheckOutData = RankLevelData{};
    FrameDriver::RunFor(0.3f);
    EXPECT_FALSE(Showing(UIWindowName::LadderCheckOut)) << "seen at the next one-second check";
    FrameDriver::RunFor(0.8f);
    EXPECT_TRUE(Showing(UIWindowName::LadderCheckOut));

    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // Taking one record away makes the step wait again. The status is still 2, so the result
    // remains due even though the first half stored the week.
    DataCache::Instance().rankCheckOutData.reset();
    ASSERT_TRUE(OpenHome());
    engine::GameObject* tabs = Root(UIWindowName::Home)->FindChild("Tabs");
    tabs->FindChild("EquipToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    FrameDriver::Step(2);
    // The wait would end now if it were still running, and the 2.5 seconds after it cover more
    // than two checks.
    LadderRecords();
    FrameDriver::RunFor(2.5f);
    EXPECT_FALSE(Showing(UIWindowName::LadderCheckOut)) << "the wait went with the page";
}

// An unfinished purchase in the journal puts the restore window between the ladder and the boxes.
// It needs no tap: the window closes when the server has answered, and the boxes follow.
TEST_F(HomeGamePanelTest, JournalEntriesOpenTheRestoreAndTheBoxesFollowItsClosing) {
    // One default entry; the round brackets make it a vector of size one.
    UserData::GetInstance().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>(1)};
    NewBox();
    GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
    // Answered late enough to see the restore up first.
    server.SetReply("purchase/cash", FakeGameServer::Reply::Json(R"({"code":"14","success":"false"})").After(500));
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::PurchaseRestore); }));
    // The late reply has not settled the entry yet, so the box step must still be waiting.
    EXPECT_EQ(BoxSteps(), 0u);
    // The restore closes by itself once the server has settled its only entry.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return BoxSteps() == 1u; }));
    EXPECT_FALSE(Showing(UIWindowName::PurchaseRestore));
}

// With boxes present the chain goes to the gift step as part of the box message, and the push key
// is passed over without asking the server for a code. A later showing without boxes gives the
// push key its turn.
TEST_F(HomeGamePanelTest, NewBoxesRunTheGiftStepWithinTheirMessageAndThePushGiftWaitsForAShowingWithoutThem) {
    NewBox();
    SDKManager::oneSignalinfo = "comeback-7";
    DataCache::Instance().day_active = true;
    // The delay keeps the waiting window up long enough to be seen after the second showing.
    server.SetReply("verificationCode", FakeGameServer::Reply::Ok({{"code", "v-9"}}).After(300));
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(Settle(UIWindowName::RandomGift));
    EXPECT_EQ(BoxSteps(), 1u);
    // Lets outstanding requests finish first, so that the empty list means the code was not asked
    // for rather than not asked for yet.
    EXPECT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(server.RequestsTo("verificationCode").empty());

    FrameDriver::RunFor(GameData::closeShowTime + 0.1f);  // the offer's close button comes a second after it
    CloseWith(UIWindowName::RandomGift, "Bg/closeBtn");
    // The boxes are what kept the push gift back; the key set at the start is still there for the
    // next showing.
    DataCache::Instance().newBoxes.clear();
    DataCache::Instance().day_active = false;
    ShowMatchAgain();
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Showing(UIWindowName::ReturnGift); }));
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 1u);
    // The fetched code is kept here as well as leading to the gift window.
    EXPECT_EQ(HttpNetWork::vertificationCode, "v-9");
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
}

// Without boxes the push key comes before the gift step: the code is fetched, the gift shows it,
// and closing the gift lets the chain go on to the random gift.
TEST_F(HomeGamePanelTest, APushKeyShowsTheGiftWithTheFetchedCodeAndItsClosingRunsTheGiftStepOnce) {
    SDKManager::oneSignalinfo = "comeback-7";
    DataCache::Instance().day_active = true;
    server.SetReply("verificationCode", FakeGameServer::Reply::Ok({{"code", "v-9"}}));
    // This message is not among the six the fixture records, so the case listens for it itself,
    // from before the opening.
    BusRecorder closes({MessageDefine::Msg_ReturnGiftWindowClose});
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::ReturnGift); }));
    auto* gift = dynamic_cast<ReturnGiftWindow*>(ui().GetWindow(UIWindowName::ReturnGift));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->Code(), "v-9") << "handed over in the show callback";
    EXPECT_FALSE(Showing(UIWindowName::RandomGift)) << "the chain waits for the gift";

    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ReturnGift), "Bg/closeBtn"));
    ASSERT_TRUE(Settle(UIWindowName::RandomGift));
    // Extra time in which a second closing message would still be counted below.
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(closes.Count(), 1u);
    EXPECT_EQ(SDKManager::oneSignalinfo, "comeback-7") << "offered again next time";
}

// Two openings with a failing server. The first is answered with Retry, which sends the request
// again and reaches the gift; the second with Cancel, after which no request and no gift follow.
TEST_F(HomeGamePanelTest, AFailedCodeFetchOffersCancelThatEndsTheChainAndRetryThatAsksAgain) {
    SDKManager::oneSignalinfo = "comeback-7";
    server.SetReply("verificationCode", FakeGameServer::Reply::Raw("down", 500));
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::TipsDoubleButton); }));
    engine::GameObject* tips = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), Tips::Term("Cancel"));
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), Tips::Term("Retry"));
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    // The good reply has to be in place before Retry is tapped, because the tap sends the next
    // request.
    server.SetReply("verificationCode", FakeGameServer::Reply::Ok({{"code", "v-10"}}));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Showing(UIWindowName::ReturnGift); }));
    // The failed fetch and the retried one. The second opening below adds one more failure, which
    // makes the total of 3 that Cancel must not raise.
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 2u);

    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    server.SetReply("verificationCode", FakeGameServer::Reply::Raw("down", 500));
    ASSERT_TRUE(OpenHome());
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Entered(UIWindowName::TipsDoubleButton); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    FrameDriver::RunFor(1);
    // Any request that Cancel might have caused would have arrived once the network has settled,
    // so the count can be trusted.
    EXPECT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 3u) << "Cancel asks no more";
    EXPECT_FALSE(Showing(UIWindowName::ReturnGift));
}

// The bonus window needs a ready video, ads switched on, a player who is not new, and either the
// daily reward or a bonus together with the jump flag. Failing the video, ads or reward condition,
// an old player gets the hot offers or the random gift, as popGift decides; a new user gets
// nothing. Each of the six cases runs with both settings of popGift.
TEST_F(HomeGamePanelTest, GiftStepAsATable) {
    // In the table Hot stands for the fallback in general; the loop turns it into RandomGift when
    // hot offers are off.
    enum class Outcome { Bonus, Hot, RandomGift, Nothing };
    struct Case {
        const char* name;
        bool video;
        bool newUser;
        bool autoJump2Bonus;
        bool bonus;
        bool daily;
        bool adsOn;
        Outcome outcome;
    };
    const Case cases[] = {
        {"daily reward, video", true, false, false, false, true, true, Outcome::Bonus},
        {"bonus alone with the jump", true, false, true, true, false, true, Outcome::Bonus},
        {"bonus alone without the jump", true, false, false, true, false, true, Outcome::Hot},
        {"no video", false, false, false, false, true, true, Outcome::Hot},
        {"ads off", true, false, false, false, true, false, Outcome::Hot},
        {"new user", true, true, true, true, true, true, Outcome::Nothing},
    };
    // The cases without a video run first: once the ad centre is up its video stays ready.
    bool centre = false;
    for (bool withVideo : {false, true}) {
        for (const Case& c : cases) {
            if (c.video != withVideo) continue;
            // Started once, on the first row that wants a video, and left running for the rest.
            if (withVideo && !centre) {
                testing_support::StartAdCentre();
                centre = true;
            }
            for (bool hotOn : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (hotOn ? ", hot offers on" : ", random gift on"));
                ui().CloseAllWindow(false, true);
                FrameDriver::Step(2);
                // Checks the premise of the row: with the video in the wrong state the outcome
                // below would prove nothing.
                ASSERT_EQ(SDKManager::IsRewardADAvailable(HomeGamePanel::kVideo), c.video);
                UserData& user = UserData::GetInstance();
                user.NewUser = c.newUser;
                user.HomeAutoJump2Bonus = c.autoJump2Bonus;
                user.dailyRewardReceive = c.daily;
                user.popGift = hotOn;
                DataCache& cache = DataCache::Instance();
                cache.bonus = c.bonus;
                // The next three values are the same in each row, so that the outcome turns on the
                // table's columns. The daily data in particular keeps the bonus window from
                // waiting for its contents.
                cache.popup = true;
                cache.day_active = true;
                cache.dailyData = DailyData{};
                GameData::isOpenRewardAndAds = c.adsOn;
                // A row that asked for hot offers leaves this flag on, since its answer is not
                // played here; the next row would then read a stale true.
                HomeGamePanel::HomeRequstHot = false;
                fakes->analytics.designEvents.clear();
                bus->Clear();
                ASSERT_TRUE(OpenHome());
                FrameDriver::RunFor(0.8f);
                Outcome expected = c.outcome;
                if (expected == Outcome::Hot && !hotOn) expected = Outcome::RandomGift;
                EXPECT_EQ(Showing(UIWindowName::AllBonus), expected == Outcome::Bonus);
                EXPECT_EQ(bus->Count(MessageDefine::Msg_RequestHotInfo), expected == Outcome::Hot ? 1u : 0u);
                EXPECT_EQ(HomeGamePanel::HomeRequstHot, expected == Outcome::Hot);
                // The waiting window belongs to the hot request: it stays up while the answer is
                // outstanding, and the other outcomes do not need it.
                EXPECT_EQ(Showing(UIWindowName::Waiting), expected == Outcome::Hot);
                EXPECT_EQ(Showing(UIWindowName::RandomGift), expected == Outcome::RandomGift);
                if (expected != Outcome::Bonus) continue;
                auto* bonus = dynamic_cast<AllBonusWindow*>(ui().GetWindow(UIWindowName::AllBonus));
                // Tells an opening by the chain from one by the button, where the flag is false.
                EXPECT_TRUE(bonus->autoJump);
                EXPECT_TRUE(fakes->analytics.designEvents.empty()) << "the chain's opening is not a tap";
            }
        }
    }
}

// The first offer's frame picks the window: 4 the Halloween one, 0 the general one and 7 the
// special one.
TEST_F(HomeGamePanelTest, HotOfferAnswerOpensTheOffersWindowByItsFrame) {
    struct Case {
        int frame;
        UIWindowName window;
    };
    for (const Case c : {Case{4, UIWindowName::HalloweenGift}, Case{0, UIWindowName::GeneralGift},
                         Case{7, UIWindowName::SpecialGift}}) {
        SCOPED_TRACE(c.frame);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenHome());
        // The panel acts on an answer only while it is waiting for one, so the flag and the
        // waiting window are set by hand instead of going through the request.
        HomeGamePanel::HomeRequstHot = true;
        ui().Show(UIWindowName::Waiting, false);
        SpecialDataList offers;
        // The second offer has frame 4, which would open the Halloween window; the rows with 0 and
        // 7 would then fail if it were used. In the row with 4 the item id 301 makes the
        // distinction.
        offers.list = {SpecialData{.item_id = 301, .frame = c.frame, .reset_time = 3600},
                       SpecialData{.item_id = 302, .frame = 4, .reset_time = 3600}};
        DataCache::Instance().specialDataList = offers;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHotInfoComplete, true);
        EXPECT_FALSE(HomeGamePanel::HomeRequstHot);
        ASSERT_TRUE(Settle(c.window));
        EXPECT_FALSE(Showing(UIWindowName::Waiting));
        // The same cast serves all three windows, so each of them has to be a SpecialGiftWindow
        // with its offer in sData.
        auto* gift = dynamic_cast<SpecialGiftWindow*>(ui().GetWindow(c.window));
        ASSERT_TRUE(gift->sData);
        EXPECT_EQ(gift->sData->item_id, 301) << "the first offer";
    }
}

// An answer arriving while the page is hidden neither opens a window nor clears the flag. On the
// shown page an empty list clears the flag, logs an error and opens nothing.
TEST_F(HomeGamePanelTest, HotOfferAnswerWhileHiddenIsLeftAndAnEmptyListEndsTheChain) {
    ASSERT_TRUE(OpenHome());
    SpecialDataList offers;
    offers.list = {SpecialData{.item_id = 301, .frame = 7, .reset_time = 3600}};
    DataCache::Instance().specialDataList = offers;
    HomeGamePanel::HomeRequstHot = true;
    engine::GameObject* tabs = Root(UIWindowName::Home)->FindChild("Tabs");
    tabs->FindChild("EquipToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    // The page must really be hidden before the answer is delivered, or the panel would take it.
    FrameDriver::Step(2);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHotInfoComplete, true);
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(HomeGamePanel::HomeRequstHot) << "still waiting for its own answer";
    EXPECT_FALSE(Showing(UIWindowName::SpecialGift));

    tabs->FindChild("MatchToggle")->GetComponent<engine::Toggle>()->SetIsOn(true);
    FrameDriver::Step(2);
    // Showing the page has run the chain again, so the flag is put back to a known state before
    // the second answer.
    HomeGamePanel::HomeRequstHot = true;
    DataCache::Instance().specialDataList = SpecialDataList{};
    // Cleared so that the error found below can come only from the empty list.
    log.Clear();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHotInfoComplete, true);
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(HomeGamePanel::HomeRequstHot);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "服务器让我弹，但是返给我空的列表！！！"));
    for (UIWindowName w : {UIWindowName::SpecialGift, UIWindowName::GeneralGift, UIWindowName::HalloweenGift})
        EXPECT_FALSE(Showing(w));
}

// A tap without daily data keeps the waiting window up until the data arrives and opens the bonus
// window then; a logged-out player gets a prompt whose right button asks for a new login.
TEST_F(HomeGamePanelTest, BonusButtonWaitsForTheDailyDataAndAsksALoggedOutPlayerToLogIn) {
    ASSERT_TRUE(OpenHome());
    fakes->analytics.designEvents.clear();
    ASSERT_TRUE(UiDriver::Click(Page(), "BounsGo"));
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    // Long enough for the wait to give up if it had a short limit; the data is supplied after that
    // and is picked up within the next 0.6 seconds.
    FrameDriver::RunFor(1.2f);
    EXPECT_TRUE(Showing(UIWindowName::Waiting)) << "kept up while the daily data is missing";
    EXPECT_FALSE(Showing(UIWindowName::AllBonus));
    DataCache::Instance().dailyData = DailyData{};
    FrameDriver::RunFor(0.6f);
    EXPECT_TRUE(Showing(UIWindowName::AllBonus));
    FrameDriver::RunFor(0.5f);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    // Opened by a tap, so the flag that marks the chain's opening stays off.
    EXPECT_FALSE(dynamic_cast<AllBonusWindow*>(ui().GetWindow(UIWindowName::AllBonus))->autoJump);
    CloseWith(UIWindowName::AllBonus, "btnClose");
    FrameDriver::RunFor(AllBonusWindow::kFadeSeconds);  // its fade-out is longer than a pop-up's
    // The daily data is cached by now, so this tap has nothing to wait for. The event list has not
    // been cleared since before the first tap, and its single entry is the total for both.
    ASSERT_TRUE(UiDriver::Click(Page(), "BounsGo"));
    EXPECT_EQ(fakes->analytics.designEvents, std::vector<std::string>{"click_bonus"}) << "a tap is recorded";

    HttpNetWork::isLogin = false;
    bus->Clear();
    // Called directly because the button is hidden when the page is opened logged out; the handler
    // has to deal with the lost login itself.
    Panel()->OnCliclAllBonus();
    ASSERT_TRUE(Entered(UIWindowName::TipsDoubleButton) || Settle(UIWindowName::TipsDoubleButton));
    engine::GameObject* tips = Root(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), Tips::Term("Cancel"));
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), Tips::Term("Login"));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/rightButton"));
    FrameDriver::RunFor(1);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_ReLogin), 1u);
}

// The cross-promotion button waits for the promotion's pictures, as the top bar's does: shown by their
// arrival, and at once on a later showing once they are in; then it opens the promotion window.
TEST_F(HomeGamePanelTest, TheCrossPromotionButtonWaitsForThePromotionPictures) {
    ASSERT_TRUE(OpenHome());
    EXPECT_FALSE(PartShown("extendBtn"));
    // The message alone makes the button appear on the page already open; the cached flag set
    // further down is what a later opening reads.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_PlayAdsLoadOver);
    EXPECT_TRUE(PartShown("extendBtn"));

    DataCache::Instance().isLoadPlayOver = true;
    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    ASSERT_TRUE(OpenHome());
    EXPECT_TRUE(PartShown("extendBtn"));
    ASSERT_TRUE(UiDriver::Click(Page(), "extendBtn"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return ui().IsWindowInShowing(UIWindowName::Extend); }));
}

// Three parts: the first enter leaves its key and one analytics event, the AR button follows the
// platform and the switch, and the remaining buttons follow the channel, the native switch, the
// stored rating and the player's mode.
TEST_F(HomeGamePanelTest, SetUpStoresTheFirstEnterOnceAndShowsTheButtonsByChannelSwitchAndMode) {
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(engine::Settings::Instance().GetInt(HomeGamePanel::kFirstEnterKey), 1);
    EXPECT_EQ(std::count(fakes->analytics.designEvents.begin(), fakes->analytics.designEvents.end(),
                         "FTE_new_guide_12"),
              1);
    // The AR button wherever an AR session plays the AR modes: the desktop's simulated one unless its switch
    // is off; a phone without its AR layer has none.
    struct ArCase {
        engine::RuntimePlatform platform;
        // The value written to the AR switch: 1 is on and 0 is off.
        int supported;
        bool shown;
    };
    for (const ArCase& c : {ArCase{engine::RuntimePlatform::Other, 1, true},
                            ArCase{engine::RuntimePlatform::Other, 0, false},
                            ArCase{engine::RuntimePlatform::Android, 1, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << " switch " << c.supported);
        // Platform and switch are set before the reopening, because the page decides on its
        // buttons while it is being set up.
        engine::Application::SetPlatform(c.platform);
        engine::Settings::Instance().SetInt(CppBridge::kSupportARKey, c.supported);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenHome());
        engine::GameObject* ar = Page()->FindChild("btnAR");
        EXPECT_EQ(ar->ActiveSelf(), c.shown);
        ASSERT_NE(ar->GetComponent<engine::LayoutElement>(), nullptr);
        EXPECT_EQ(ar->GetComponent<engine::LayoutElement>()->IgnoreLayout(), !c.shown) << "hidden, it takes no place";
    }
    // The platform and the stored switch outlive a window, so they are put back before the button
    // table runs.
    engine::Application::SetPlatform(engine::RuntimePlatform::Other);
    engine::Settings::Instance().DeleteKey(CppBridge::kSupportARKey);

    struct Case {
        AppChannel channel;
        const char* market;
        int rate;
        bool asymmetric;
        bool rateShown;
    };
    // The rating button needs the channel of the first three rows, the native answer "1" and a
    // stored rating of 0; rows two to four each break one of these. The asymmetric mode is varied
    // beside it and swaps the duel and hunting buttons for its own.
    const Case cases[] = {
        {AppChannel::KESTA, "1", 0, false, true},
        {AppChannel::KESTA, "0", 0, true, false},
        {AppChannel::KESTA, "1", 1, false, false},
        {AppChannel::GooglePlay, "1", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.channel) << c.market << c.rate << c.asymmetric);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        GameData::GetInstance().projectConfig.Channel = c.channel;
        fakes->native.SetAnswer(native::kSwitchState, c.market);
        engine::Settings::Instance().SetInt("rate", c.rate);
        UserData::GetInstance().asymmetric = c.asymmetric;
        fakes->analytics.designEvents.clear();
        ASSERT_TRUE(OpenHome());
        EXPECT_EQ(PartShown("btnRate"), c.rateShown);
        EXPECT_EQ(PartShown("pvpBtn"), !c.asymmetric);
        EXPECT_EQ(PartShown("huntingBtn"), !c.asymmetric);
        EXPECT_EQ(PartShown("asymmetricBtn"), c.asymmetric);
        EXPECT_TRUE(PartShown("BounsGo"));
        EXPECT_FALSE(PartShown("btnConnect"));
        // The first opening of this case stored the key, so none of these openings may report the
        // first enter again.
        EXPECT_TRUE(fakes->analytics.designEvents.empty()) << "the first enter is stored once";
    }
}

// The chooser over the Match page, with six arenas (fees 100 to 600, the first four open) and four hunting
// entries (fees 50 to 200, all open) cached, and nothing due on the panel.
class HomeGameChoosePanelTest : public HomeGamePanelTest {
protected:
    // The lists are cached on top of the panel's setup and before any opening, since the chooser
    // fills its cells from them.
    void SetUp() override {
        HomeGamePanelTest::SetUp();
        CacheLists();
        UserData::GetInstance().NoTipJump2Shop = false;
    }
    // Ids start at 1 while the lists are indexed from 0, so arena 4 with a fee of 400 is data[3].
    // Arenas 5 and 6 are locked. Calling it again replaces all records, which also drops a
    // cool-down left on one of them.
    static void CacheLists() {
        std::vector<EntryData> arenas, hunts;
        for (int id = 1; id <= 6; ++id) arenas.push_back(Entry(id, 100 * id, id <= 4));
        for (int id = 1; id <= 4; ++id) hunts.push_back(Entry(id, 50 * id, true));
        DataCache::Instance().entryData = EntryCondom("200", "true", arenas);
        DataCache::Instance().huntingEntryData = EntryCondom("200", "true", hunts);
    }
    // An untouched record has a cool-down of 0, which differs from -100, so its video counts as
    // open.
    static EntryData Entry(int id, int fee, bool open) {
        EntryData entry;
        entry.id = id;
        entry.fee = fee;
        entry.is_unlock = open;
        entry.isVideoOpen = entry.ad_cd != -100;  // as the duel list's download sets it
        return entry;
    }
    static engine::GameObject* ChooseObject() { return Root(UIWindowName::Home)->FindChild("ChoosePage"); }
    static HomeGameChoosePanel* Chooser() { return ChooseObject()->GetComponent<HomeGameChoosePanel>(); }
    static void Coins(int64_t coins) { UserData::GetInstance().SetCoin(coins, true); }
    // The home screen with the chooser opened on `model`, its cells filled.
    bool OpenChooser(HomeGameChoosePanel::ChooseModel model) {
        // Opens the home screen first, because the chooser is one of its pages and the message
        // that selects the model is meant for a page that exists.
        if (!OpenHome()) return false;
        UnsafeMsgCenter::Instance().RunListener(model == HomeGameChoosePanel::ChooseModel::PVP
                                                    ? MessageDefine::Msg_GotoPvpChoose
                                                    : MessageDefine::Msg_GotoHuntingChoose);
        FrameDriver::Step(2);
        // Drops the events of the opening, so a case sees just what its own actions record. An
        // expected event of the opening itself would have to be read some other way.
        fakes->analytics.designEvents.clear();
        return ChooseObject()->ActiveSelf() && Chooser()->Model() == model;
    }
    // Null unless the match window exists, so cases assert that it is showing before they read its
    // fields.
    static MatchWindow* Match() { return dynamic_cast<MatchWindow*>(ui().GetWindow(UIWindowName::Match)); }
    // Sends the message a tapped cell would send, with the entry's id, not its index. It bypasses
    // the cell's own check for a pending video.
    static void Tap(int id) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ClickEntryCell, id);
    }
    // The tag has to be set before the message, since the message carries just the reward flag and
    // the panel learns from the tag whose video ended.
    static void VideoOver(const std::string& tag, bool rewarded) {
        SDKManager::videoPos = tag;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, rewarded);
    }
    // The ad reports that reached the server, as "type/ad_channel/details".
    std::vector<std::string> AdReports() {
        // Reports are sent over the network, so they are complete only when it has settled. The
        // list reaches back to the start of the case; callers note its size beforehand and drop
        // that many entries.
        EXPECT_TRUE(FrameDriver::SettleNetwork());
        std::vector<std::string> reports;
        for (const auto& r : server.RequestsTo("ads/upload"))
            reports.push_back(r.Field("type") + "/" + r.Field("ad_channel") + "/" + r.Field("details"));
        return reports;
    }
};

// A fee is covered when the coins are equal to it: 200 coins open arena 2, while 299 are short of
// arena 3's 300, and 99 short of hunt 2's 100. When short, noTip decides between going straight to
// the shop and the pop-up that offers it.
TEST_F(HomeGameChoosePanelTest, FeeTestOpensTheMatchOrLeadsToTheCoinShopAsATable) {
    using Model = HomeGameChoosePanel::ChooseModel;
    enum class Outcome { Match, Shop, ShopPopUp };
    struct Case {
        const char* name;
        Model model;
        int id;
        int64_t coins;
        bool noTip;
        Outcome outcome;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"arena, coins equal to the fee", Model::PVP, 2, 200, false, Outcome::Match, {"arena_begin_2"}},
        {"arena short, straight to the shop",
         Model::PVP,
         3,
         299,
         true,
         Outcome::Shop,
         {"arena_begin_3_coinNotEnough", "click_shop"}},
        {"arena short, the pop-up",
         Model::PVP,
         3,
         299,
         false,
         Outcome::ShopPopUp,
         {"arena_begin_3_coinNotEnough"}},
        {"hunt, coins equal to the fee", Model::HUNTING, 2, 100, false, Outcome::Match, {}},
        {"hunt short, straight to the shop", Model::HUNTING, 2, 99, true, Outcome::Shop, {"click_shop"}},
        {"hunt short, the pop-up", Model::HUNTING, 2, 99, false, Outcome::ShopPopUp, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // These statics keep the last row's choice, so they are reset for each row to prove its
        // own effect.
        HomeGamePanel::isRequstRankInfo = false;
        CoinShopWindow::gotoPage = ShopPageEnum::Normal;
        OneVsOneGameConfig::curEntry.reset();
        HuntingGameConfig::curEntry.reset();
        UserData::GetInstance().NoTipJump2Shop = c.noTip;
        Coins(c.coins);
        // The top bar is opened so that its disappearance can be seen when the match starts.
        ui().Show(UIWindowName::Top);
        ASSERT_TRUE(OpenChooser(c.model));
        Tap(c.id);
        FrameDriver::RunFor(1);
        EXPECT_EQ(fakes->analytics.designEvents, c.events);
        EXPECT_EQ(HomeGameChoosePanel::lastIndex, c.id - 1);
        const bool arena = c.model == Model::PVP;
        EXPECT_EQ(HomeGamePanel::isRequstRankInfo, arena) << "only an arena asks for the rankings";
        const std::shared_ptr<EntryData> chosen =
            (arena ? DataCache::Instance().entryData : DataCache::Instance().huntingEntryData)
                ->data[c.id - 1];
        // Compares pointers: the configuration must hold the cached record itself, not a copy.
        // This applies to the rows without enough coins too, as the choice is stored in either
        // case.
        EXPECT_EQ(arena ? OneVsOneGameConfig::curEntry : HuntingGameConfig::curEntry, chosen);
        if (arena) {
            EXPECT_EQ(OneVsOneGameConfig::pvpEntry, c.id);
        }
        EXPECT_EQ(Showing(UIWindowName::Match), c.outcome == Outcome::Match);
        EXPECT_EQ(Showing(UIWindowName::Home), c.outcome != Outcome::Match);
        EXPECT_EQ(Showing(UIWindowName::Top), c.outcome != Outcome::Match);
        EXPECT_EQ(Showing(UIWindowName::GotoCoinShop), c.outcome == Outcome::ShopPopUp);
        if (c.outcome == Outcome::Match) {
            EXPECT_FALSE(Match()->FreeMatch);
            EXPECT_EQ(Match()->isHuntingModel, !arena);
            // The home screen is gone once the match is up, so its pages below cannot be checked
            // for this outcome.
            continue;
        }
        // The pop-up lies over the chooser, which stays active; going straight to the shop
        // replaces it with the shop page.
        EXPECT_EQ(ChooseObject()->ActiveSelf(), c.outcome == Outcome::ShopPopUp);
        EXPECT_EQ(Root(UIWindowName::Home)->FindChild("ShopPage")->ActiveSelf(), c.outcome == Outcome::Shop);
        if (c.outcome == Outcome::Shop) {
            EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Coin);
        }
    }
}

// An unlock waiting to be animated decides the page before the coins do. With {3, 4} the first
// fill goes to index 3 and the second to 4; the third finds none left and falls back to the
// highest open arena the player can pay for.
TEST_F(HomeGameChoosePanelTest, DefaultPageIsTheHighestOpenArenaWithinTheCoinsAndUnlocksAnimateOnePerFill) {
    Coins(350);
    // Holds cell indexes from 0, so 3 and 4 are the fourth and fifth arenas, as the event
    // "unlock_arena5" for the second one shows.
    DataCache::Instance().openAniList = {3, 4};
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    const auto& cells = Chooser()->PvpEntrys();
    ASSERT_EQ(cells.size(), 6u);
    auto locked = [&](int i) { return cells[i]->GetGameObject()->FindChild("lockObj")->ActiveSelf(); };
    // The lock opens once its unlock animation has played.
    auto opens = [&](int i) { return locked(i) && FrameDriver::RunUntil([&] { return !locked(i); }, 600); };
    EXPECT_EQ(HomeGameChoosePanel::lastIndex, 3);
    EXPECT_EQ(DataCache::Instance().openAniList, std::vector<int>{4}) << "one unlock per fill";
    EXPECT_TRUE(opens(3));
    // Its turn comes with the next fill, so it must still be locked while the first animation has
    // played.
    EXPECT_TRUE(locked(4));

    fakes->analytics.designEvents.clear();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RefreshChooseUI);
    EXPECT_EQ(fakes->analytics.designEvents, std::vector<std::string>{"unlock_arena5"});
    EXPECT_EQ(HomeGameChoosePanel::lastIndex, 4);
    EXPECT_TRUE(opens(4));
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RefreshChooseUI);
    EXPECT_EQ(HomeGameChoosePanel::lastIndex, 2) << "arena 3: open and 300 <= 350; arena 4 costs 400";
    // The page view has to agree with lastIndex, or the player would see a different arena from
    // the one remembered.
    EXPECT_EQ(Chooser()
                  ->GetGameObject()
                  ->FindChild("pvpPanel/page")
                  ->GetComponent<UIPageView>()
                  ->currentPageIndex(),
              2);
    // Below the lowest fee of 100, so no open arena qualifies and the first page is used.
    Coins(50);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RefreshChooseUI);
    EXPECT_EQ(HomeGameChoosePanel::lastIndex, 0) << "none affordable";
}

// A player's taps on the shown cell's face buttons turn every arena cell to its rewards and back.
TEST_F(HomeGameChoosePanelTest, TheShownCellsRewardButtonTurnsEveryCellAndItsBackButtonTurnsThemBack) {
    Coins(350);
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    FrameDriver::RunFor(1);  // the page view settles on the default page
    const auto& cells = Chooser()->PvpEntrys();
    engine::GameObject* shown = cells[static_cast<size_t>(HomeGameChoosePanel::lastIndex)]->GetGameObject();
    // True only when each cell shows its rewards and hides its picture; a single cell left behind
    // makes it false.
    auto rewardsShown = [&] {
        return std::all_of(cells.begin(), cells.end(), [](const engine::Handle<SingleEntry>& c) {
            return c->GetGameObject()->FindChild("reward")->ActiveSelf() &&
                   !c->GetGameObject()->FindChild("picture")->ActiveSelf();
        });
    };
    ASSERT_TRUE(UiDriver::Click(shown, "picture/btnReward"));
    FrameDriver::RunFor(SingleEntry::kTurnSeconds);
    EXPECT_TRUE(rewardsShown());
    ASSERT_TRUE(UiDriver::Click(shown, "reward/btnBack"));
    FrameDriver::RunFor(SingleEntry::kTurnSeconds);
    // Checked separately because the lambda above is already false as soon as one cell has turned
    // back; this requires that all have.
    EXPECT_TRUE(std::none_of(cells.begin(), cells.end(), [](const engine::Handle<SingleEntry>& c) {
        return c->GetGameObject()->FindChild("reward")->ActiveSelf();
    }));
    EXPECT_FALSE(rewardsShown());
}

// There are six cells but four records here. Cells 0 to 3 are shown with data; cells 4 and 5 must
// be hidden and hold a null record.
TEST_F(HomeGameChoosePanelTest, AListShorterThanItsCellsHidesTheCellsWithoutARecord) {
    std::vector<EntryData> arenas;
    for (int id = 1; id <= 4; ++id) arenas.push_back(Entry(id, 100 * id, true));
    DataCache::Instance().entryData = EntryCondom("200", "true", arenas);
    Coins(350);
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    const auto& cells = Chooser()->PvpEntrys();
    ASSERT_EQ(cells.size(), 6u);
    for (size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->GetGameObject()->ActiveSelf(), i < 4);
        EXPECT_EQ(cells[i]->Data() != nullptr, i < 4) << "no record read past the list";
    }
}

// Logged out, the cells are filled from MatchDic instead of the cached download. The table is
// keyed by id, so cell i takes entry i + 1.
TEST_F(HomeGameChoosePanelTest, ALoggedOutPlayersCellsComeFromTheOfflineArenaTable) {
    auto& table = GameData::GetInstance().MatchDic;
    table.clear();
    for (int id = 1; id <= 6; ++id) {
        table[id].id = id;
        // Fees in steps of 7 cannot be mistaken for the cached ones: the first cell must read 7,
        // where the cached list would give 100.
        table[id].entry = std::make_shared<EntryData>(Entry(id, 7 * id, true));
    }
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    const auto& cells = Chooser()->PvpEntrys();
    for (int i = 0; i < 6; ++i) {
        // Compares pointers, so the cell shares the table's record.
        EXPECT_EQ(cells[i]->Data(), table[i + 1].entry) << i;
        EXPECT_EQ(UiDriver::ReadText(cells[i]->GetGameObject(), "btnCell/feeTxt"),
                  "ENTRY FEE:" + std::to_string(7 * (i + 1)));
    }
}

// The tag decides whether the chooser reacts: an arena tag counts in the arena model and a hunting
// tag in the hunting model. A rewarded video opens a free match; one that was not rewarded leaves
// just its event. Tags of other places, and an arena tag in the hunting model, change nothing
// here. Arena 3 starts a cool-down, arena 1 does not.
TEST_F(HomeGameChoosePanelTest, VideoEndsAsATable) {
    struct Case {
        const char* tag;
        bool hunting;
        bool rewarded;
        bool match;
        int coolDownId;  // 0: none
        std::vector<std::string> events;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"video_arena3",
         false,
         true,
         true,
         3,
         {"video_arena3_complete"},
         {"pvp/video/3", "VideoReward/video_arena3/"}},
        {"video_arena1",
         false,
         true,
         true,
         0,
         {"video_arena1_complete"},
         {"pvp/video/1", "VideoReward/video_arena1/"}},
        {"video_arena2", false, false, false, 0, {"video_arena2_not_complete"}, {}},
        {"coin", false, true, false, 0, {}, {}},
        {"openrandom", false, true, false, 0, {}, {}},
        {"hunting_video_2", true, true, true, 0, {"hunting_video_2"}, {"VideoReward/hunting_video_2/"}},
        {"hunting_video_2", true, false, false, 0, {"hunting_video_2_not_complete"}, {}},
        {"video_arena3", true, true, false, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.hunting ? " in the hunting model" : "") << c.rewarded);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        CacheLists();  // fresh records: a cool-down stays on its record
        UserData::GetInstance().freeMatchCoolDown = 0;
        // Starts at -1 so that a value of 0 or more shows that the moment was recorded in this
        // row.
        TimeManager::GetFreeMatchMoment = -1;
        ASSERT_TRUE(OpenChooser(c.hunting ? HomeGameChoosePanel::ChooseModel::HUNTING
                                          : HomeGameChoosePanel::ChooseModel::PVP));
        // The opening can send reports of its own; they must have arrived before they are counted,
        // or they would be taken for the video's.
        EXPECT_TRUE(FrameDriver::SettleNetwork());
        const size_t before = server.RequestsTo("ads/upload").size();
        // As after a tap on a cell's video button, so that the row can show whether the end of the
        // video releases it.
        SingleEntry::clickedVideo = true;
        VideoOver(c.tag, c.rewarded);
        FrameDriver::RunFor(1);
        EXPECT_EQ(fakes->analytics.designEvents, c.events);
        // The rows with events are exactly those whose tag the panel recognises, whether or not
        // the video was rewarded.
        const bool ours = !c.events.empty();
        EXPECT_EQ(SingleEntry::clickedVideo, !ours) << "released only by this panel's own video";
        EXPECT_EQ(Showing(UIWindowName::Match), c.match);
        if (c.match) {
            EXPECT_TRUE(Match()->FreeMatch);
            EXPECT_EQ(Match()->isHuntingModel, c.hunting);
        }
        // The reports go out side by side, so the server may take them in any order.
        std::vector<std::string> reports = AdReports();
        reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(before));
        std::vector<std::string> expected = c.reports;
        std::sort(reports.begin(), reports.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reports, expected);
        // 86400 seconds, a full day, both on the player and on the arena's own record.
        EXPECT_EQ(UserData::GetInstance().freeMatchCoolDown, c.coolDownId ? 86400 : 0);
        EXPECT_EQ(TimeManager::GetFreeMatchMoment >= 0, c.coolDownId != 0);
        // Looks at all six arenas, so a cool-down put on a neighbour would be noticed. In the
        // arena model the cells must show the same value as the cache.
        for (int i = 0; i < 6; ++i) {
            const int expected = i + 1 == c.coolDownId ? 86400 : 0;
            EXPECT_EQ(DataCache::Instance().entryData->data[i]->ad_cd, expected) << i;
            if (!c.hunting) {
                EXPECT_EQ(Chooser()->PvpEntrys()[i]->Data()->ad_cd, expected) << i;
            }
        }
    }
}

// Turning to a page reports its video button once it can be used: an open arena, or the first
// hunt. Locked arenas and later hunts stay silent.
TEST_F(HomeGameChoosePanelTest, APageShownReportsItsVideoButtonOnlyForAnOpenArenaOrTheFirstHunt) {
    testing_support::StartAdCentre();
    // Without coins the default page is the first, so turning to index 3 is a real change of page.
    Coins(0);
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    auto* arenas = ChooseObject()->FindChild("pvpPanel/page")->GetComponent<UIPageView>();
    const size_t before = AdReports().size();
    // Index 3 is arena 4, the last open one, and index 5 is arena 6; one report for the two
    // changes means that the locked one was left out.
    arenas->SetCurrentPage(3);
    arenas->SetCurrentPage(5);  // locked
    std::vector<std::string> reports = AdReports();
    reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(reports, std::vector<std::string>{"VideoButtonShow/video_arena4/"});

    Chooser()->SetModel(HomeGameChoosePanel::ChooseModel::HUNTING);
    auto* hunts = ChooseObject()->FindChild("huntingPanel/huntingPage")->GetComponent<UIPageView>();
    // Counted after the switch of model, so reports that the switch itself causes are not taken
    // for those of the page changes.
    const size_t huntBefore = AdReports().size();
    // Leaves the first hunt before returning to it, so that index 0 is also reached by a change of
    // page.
    hunts->SetCurrentPage(2);
    hunts->SetCurrentPage(0);
    reports = AdReports();
    reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(huntBefore));
    EXPECT_EQ(reports, std::vector<std::string>{"VideoButtonShow/hunting_video_1/"});
}

TEST_F(HomeGameChoosePanelTest, CellsTapUnlessAVideoIsPendingTagTheirVideoAndCrossFadeToTheirRewards) {
    testing_support::StartAdCentre();
    // With no coins the fee of 200 cannot be paid, so the match further down can be reached only
    // through the video.
    Coins(0);
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    BusRecorder taps({MessageDefine::Msg_ClickEntryCell});
    engine::GameObject* cell = Chooser()->PvpEntrys()[1]->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(cell, "btnCell/feeTxt"), "ENTRY FEE:200");
    ASSERT_TRUE(cell->FindChild("btnVideo")->ActiveSelf()) << "an open arena whose cool-down has run out";
    Chooser()->PvpEntrys()[1]->OnClickCell();
    // Index 1 in the cell list is arena 2, and the message carries that id.
    EXPECT_EQ(taps.Values<int>(), std::vector<int>{2});

    SingleEntry::clickedVideo = true;  // another cell's video on its way
    taps.Clear();
    Chooser()->PvpEntrys()[1]->OnClickCell();
    Chooser()->PvpEntrys()[1]->OnClickVideo();
    EXPECT_TRUE(taps.Empty()) << "no tap while a video is pending";
    // The tag still has its earlier value, so the second video was stopped before it could put its
    // own in place.
    EXPECT_EQ(SDKManager::videoPos, "coin") << "nor a second video";
    SingleEntry::clickedVideo = false;

    // Watched to the end, the video opens its own cell's free match.
    const size_t shows = fakes->ads.CallCount("ShowAd");
    Chooser()->PvpEntrys()[1]->OnClickVideo();
    EXPECT_EQ(fakes->ads.CallCount("ShowAd"), shows + 1);
    FrameDriver::RunFor(1);
    EXPECT_EQ(SDKManager::videoPos, "video_arena2");
    ASSERT_TRUE(Showing(UIWindowName::Match));
    EXPECT_TRUE(Match()->FreeMatch);
    EXPECT_EQ(OneVsOneGameConfig::pvpEntry, 2);
    // Returning to the chooser shows the cool-down that the free match has left on the arena's
    // record.
    ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    ASSERT_TRUE(OpenChooser(HomeGameChoosePanel::ChooseModel::PVP));
    // Fetched again because the former pointer belongs to the chooser that was open before all
    // windows were closed.
    cell = Chooser()->PvpEntrys()[1]->GetGameObject();
    ASSERT_TRUE(cell->FindChild("btnVideo")->ActiveSelf());
    EXPECT_FALSE(cell->FindChild("btnVideo")->GetComponent<engine::Button>()->Interactable())
        << "cooling down: shown with its countdown, not tappable";

    // Set after the opening, because showing the Match page clears the flag; the message then
    // makes the cells read it and start their fade.
    SingleEntry::showReward = true;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardStateChange);
    // The margin takes the fade past its end, so both groups are at their final values of 0 and 1.
    FrameDriver::RunFor(SingleEntry::kFadeSeconds + 0.1f);
    auto alpha = [&](const char* part) {
        return cell->FindChild(part)->GetComponent<engine::CanvasGroup>()->Alpha();
    };
    EXPECT_FLOAT_EQ(alpha("picture"), 0);
    EXPECT_FLOAT_EQ(alpha("reward"), 1);
}

}  // namespace
}  // namespace game
