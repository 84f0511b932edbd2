/*
 * Runs a loaded match from outside through bus messages, with the test doing the battle window's
 * share: it stores a shot in Config, sends the shot and camera messages and answers the banners.
 * The controller advances turns, sets and the shot clock in response, and the checks read the
 * recorded messages, Config and the staged objects. Server answers are scripted, and waiting is
 * done by pumping frames. Giving a match up destroys the controller, so loops that do this drop
 * their pointer and enter a new match for the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "src/data/player/TimeManager.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "tests/src/duel/DuelSceneFixture.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;

namespace {

using Reply = FakeGameServer::Reply;

// What the recorder listens for. Comparisons of the complete record, and checks that it is empty,
// cover these messages alone, so adding a name here can change the outcome of those tests.
const std::vector<std::string> kTurnMessages = {
    Msg::Msg_ShowTurnAnim, Msg::Msg_ShowWindAnim, Msg::Msg_StartCount, Msg::Msg_SetChange,
    Msg::Msg_ShowFinalRes, Msg::Msg_ScreenBlink,  Msg::Msg_StopCount,  Msg::Msg_DisableAim,
    Msg::CLOSE_ONEVSONE,   Msg::Msg_BreakConnect};

// The match with the battle window's side of the turn cycle played by the test: the turn banner and the
// wind display end at once, and each shot is recorded for the shooter and followed by the camera's return.
class DuelTurnsTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(Load());
        // Created after loading, so messages sent while the match was being set up are not in the
        // record.
        bus = std::make_unique<BusRecorder>(kTurnMessages);
    }
    void TearDown() override {
        bus.reset();
        // The time scale is global and some tests set it to 0 or 0.2. Restoring it here also
        // covers a test that stopped at a failed ASSERT.
        engine::Time::SetTimeScale(1);
        DuelSceneTest::TearDown();
    }

    // Answers the banners sent since the last call, as the battle window would once they are shown.
    void AnswerWindow() { AnswerBanners(*bus, answered); }
    // The current shooter's shot with `ring` at `distance`, its release and the camera's return.
    void Shoot(int ring, float distance = 0.4f) {
        AnswerWindow();
        const OneShotData shot{true, ring, distance, 90};
        // The shot is stored before any message goes out, because Msg_Ready moves turn and
        // turnCount on, and the setters file by them. Sent the other way round, the shot would
        // land in the next shooter's place.
        if (Config::turn == 1) {
            Config::SetCurrentGrade(shot);
        } else {
            Config::SetCurrentGradeOpp(shot);
        }
        Send(Msg::Msg_Shoot);
        Send(Msg::Msg_Ready);
        AnswerWindow();
    }
    // A set in which the player shoots `mine` and the opponent `theirs` with each arrow.
    void PlaySet(int mine, int theirs, int shots = 2) {
        // The turn is read afresh for each shot, since Shoot hands over to the other player. This
        // works whoever opens the set.
        for (int i = 0; i < 2 * shots; ++i) Shoot(Config::turn == 1 ? mine : theirs);
    }
    size_t Count(const std::string& name) const { return bus->Count(name); }
    // Plays a trip to the background: pause, a jump of the fixed wall clock, resume, then focus.
    // Focus comes last because the controller judges the absence when it regains it, by which time
    // TimeManager must hold the length.
    static void AwayFor(int seconds) {
        TimeManager::Bind();
        const int64_t t0 = engine::WallClock::FromCivilUtc(2024, 3, 1, 10, 0, 0);
        engine::WallClock::SetFixed(t0);
        engine::World::Instance().SetApplicationPaused(true);
        // The wall clock counts milliseconds, so 15 seconds away adds 15000.
        engine::WallClock::SetFixed(t0 + seconds * 1000);
        engine::World::Instance().SetApplicationPaused(false);
        engine::World::Instance().SetApplicationFocus(true);
    }
    // Pumps frames until the window is open and of type W. A window of another type counts as not
    // there. The result is null if none appears in time, so callers check it before use.
    template <class W>
    W* Dialog(UIWindowName name) {
        W* window = nullptr;
        FrameDriver::PumpUntil([&] {
            window = dynamic_cast<W*>(UIManager::Instance()->GetWindow(name));
            return window != nullptr;
        });
        return window;
    }
    std::unique_ptr<BusRecorder> bus;
    size_t answered = 0;
};

// ---- The set and end rules.

TEST_F(DuelTurnsTest, TheMatchEndsByTheSetPointsOfTheClosedSets) {
    // A match ends early once the lead cannot be caught. After two sets that takes two points,
    // after three sets one.
    struct Case {
        const char* sets;  // W the player wins the set, L loses it, T level
        int decidedAfter;  // the set whose close ends the match; 4 the shoot-off
    };
    // A level set gives both a point, which is why WT goes on at 2:1 while WW stops at 2:0. WTW
    // ends at 3:1 and WLW at 2:1. WTL stands at 2:2 and TTT at 3:3, so both need the shoot-off.
    const std::vector<Case> cases = {
        {"WW", 2}, {"LL", 2}, {"WTW", 3}, {"LTL", 3}, {"WLW", 3}, {"WTL", 4}, {"TTT", 4}, {"WLT", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sets);
        Config::GetInstance().Init();
        bus->Clear();
        // Counts the banners already answered in the record; once the record is cleared it must
        // start from 0 again, or new banners would be taken for answered ones.
        answered = 0;
        std::vector<int> shooters;
        const std::string sets = c.sets;
        for (size_t set = 0; set < sets.size() && !Config::pvpover; ++set) {
            const size_t announced = Count(Msg::Msg_ShowTurnAnim);
            // With two arrows each, 9 against 5 makes 18:10 and 7 against 7 makes 14:14.
            const int mine = sets[set] == 'W' ? 9 : sets[set] == 'L' ? 5 : 7;
            const int theirs = sets[set] == 'W' ? 5 : sets[set] == 'L' ? 9 : 7;
            PlaySet(mine, theirs);
            const bool over = static_cast<int>(set) + 1 == c.decidedAfter;
            EXPECT_EQ(Config::pvpover, over) << "after set " << set + 1;
            EXPECT_EQ(Count(Msg::Msg_SetChange), set + 1);
            // Each camera return announces the next turn, so a set brings four announcements. The
            // fourth is for the following set and is left out when the match is over.
            EXPECT_EQ(Count(Msg::Msg_ShowTurnAnim) - announced, over ? 3u : 4u)
                << "a decided match announces no further turn";
        }
        if (c.decidedAfter == 4) {
            ASSERT_FALSE(Config::pvpover);
            EXPECT_EQ(Config::round, 4);
            EXPECT_EQ(Config::turn, 1) << "the first shooter opens the shoot-off";
            const size_t announced = Count(Msg::Msg_ShowTurnAnim);
            Shoot(10, 0.1f);
            EXPECT_FALSE(Config::pvpover);
            EXPECT_EQ(Config::turn, 2);
            EXPECT_EQ(Count(Msg::Msg_ShowFinalRes), 0u);
            Shoot(1, 1.4f);
            EXPECT_TRUE(Config::pvpover);
            // The round moves past the shoot-off even though no further set is played.
            EXPECT_EQ(Config::round, 5);
            EXPECT_EQ(Count(Msg::Msg_ShowFinalRes), 1u) << "whatever the points";
            // One announcement, for the second shooter. The shot that ends the shoot-off announces
            // nobody.
            EXPECT_EQ(Count(Msg::Msg_ShowTurnAnim) - announced, 1u);
        }
        // The final result message belongs to the shoot-off; a match decided by its sets ends
        // without it.
        EXPECT_EQ(Count(Msg::Msg_ShowFinalRes), c.decidedAfter == 4 ? 1u : 0u);
        const size_t announced = Count(Msg::Msg_ShowTurnAnim);
        Send(Msg::Msg_Ready);  // a late camera return changes nothing
        EXPECT_EQ(Count(Msg::Msg_ShowTurnAnim), announced);
    }
}

TEST_F(DuelTurnsTest, EachCameraReturnAnnouncesTheNextShooterAndAClosedSetMovesTheTargets) {
    // A fractional distance, because the target and its marker use it differently: the target
    // stands at 32.7, the marker 3 nearer at 29.7, and the marker's label drops the fraction to
    // show 32, not the rounded 33.
    Config::resData->data.status[1].distance = 32.7f;
    EXPECT_EQ(controller->staging.arrows1.size(), 1u);
    Shoot(8);
    EXPECT_EQ(bus->Entries().front(), "Msg_ShowTurnAnim:2");
    EXPECT_EQ(Config::turn, 2);
    EXPECT_EQ(Config::palyer1ShotIndex, 1);
    EXPECT_EQ(controller->staging.arrows2.size(), 1u) << "the new shooter's arrow";
    EXPECT_FLOAT_EQ(Config::counter, Config::limite);
    Shoot(8);
    Shoot(8);
    EXPECT_EQ(Count(Msg::Msg_SetChange), 0u);
    // Three shots into the set the targets are still where set 1 put them; they move when the set
    // closes.
    EXPECT_NEAR(controller->staging.JianBa1->GetTransform().LocalPosition().z, 30.6f, 1e-4f);
    // Read before the closing shot, to show that the move changes z and keeps the height.
    const float y = controller->staging.JianBa2->GetTransform().LocalPosition().y;
    Shoot(8);
    EXPECT_EQ(Count(Msg::Msg_SetChange), 1u);
    EXPECT_EQ(Config::round, 2);
    EXPECT_EQ(Config::turnCount, 0);
    EXPECT_EQ(Config::palyer1ShotIndex, 0);
    EXPECT_EQ(Config::palyer2ShotIndex, 0);
    // One arrow is added for each turn of the player: the opening one, the second of set 1 and the
    // first of set 2.
    EXPECT_EQ(controller->staging.arrows1.size(), 3u);
    const struct {
        engine::GameObject* target;
        engine::GameObject* marker;
        float x;
    } sides[] = {{controller->staging.JianBa1.Get(), controller->staging.DisBar1.Get(), -7},
                 {controller->staging.JianBa2.Get(), controller->staging.DisBar2.Get(), 7}};
    for (const auto& side : sides) {
        ExpectNear(side.target->GetTransform().LocalPosition(), {side.x, y, 32.7f}, "target");
        const engine::Vector3 m = side.marker->GetTransform().LocalPosition();
        EXPECT_NEAR(m.y, 0, 1e-4f);
        EXPECT_NEAR(m.z, 29.7f, 1e-4f);
        EXPECT_EQ(side.marker->GetComponent<DistanceBar>()->Meter(), 32) << "whole metres";
    }
}

// ---- The shot clock.

TEST_F(DuelTurnsTest, TheShotClockRunsOnRealTimeAndWarnsOnlyThePlayer) {
    // The clock is tried with the player aiming, the player without an arrow, and the opponent. It
    // runs for 15 seconds in all three; what happens at its end depends on whose turn it is.
    struct Case {
        int turn;
        bool arrowOnBow;
    };
    for (const Case& c : std::vector<Case>{{1, true}, {1, false}, {2, true}}) {
        SCOPED_TRACE(std::to_string(c.turn) + (c.arrowOnBow ? " with an arrow" : " without an arrow"));
        Config::GetInstance().Init();
        // Init() sets turn itself, so the case's shooter has to be written after it.
        Config::turn = c.turn;
        if (!c.arrowOnBow) {
            // The objects and the list are separate: destroying the arrows alone would leave dead
            // handles in arrows1, and the count check below would see them.
            for (auto& arrow : controller->staging.arrows1) engine::Destroy(arrow.Get());
            controller->staging.arrows1.clear();
        }
        // A handle turns false once its object is destroyed, which is how the test later sees that
        // the arrow is gone.
        engine::Handle<engine::GameObject> onBow = controller->staging.arrows1.empty()
                                                       ? engine::Handle<engine::GameObject>()
                                                       : controller->staging.arrows1.back();
        const size_t arrows = controller->staging.arrows1.size();
        // The end of the wind display is what starts the clock.
        Send(Msg::Msg_WindAnimOver);
        controller->staging.contrl2->UnReady();  // the opponent would release within 10 s
        bus->Clear();
        // With game time stopped, a clock that counted scaled time would not move at all.
        engine::Time::SetTimeScale(0);
        FrameDriver::RunFor(9.9f);
        EXPECT_TRUE(bus->Empty());
        // The warning comes with 5 of the 15 seconds left: nothing at 9.9, the blink by 10.1. The
        // stop is still absent at 14.95 and has happened at 15.05.
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(Count(Msg::Msg_ScreenBlink), c.turn == 1 ? 1u : 0u);
        FrameDriver::RunFor(4.85f);
        EXPECT_EQ(Count(Msg::Msg_StopCount), 0u);
        FrameDriver::RunFor(0.1f);
        EXPECT_FALSE(controller->startCount);
        // One more second shows that the stop is sent once and not again in later frames.
        FrameDriver::RunFor(1);
        std::vector<std::string> expected = {"Msg_StopCount", "Msg_DisableAim"};
        if (c.turn == 1) expected.insert(expected.begin(), "Msg_ScreenBlink:true");
        EXPECT_EQ(bus->Entries(), expected);
        // A time-out on the player's turn is stored as an unreleased shot, takes away control and
        // removes the arrow on the bow. On the opponent's turn nothing is stored and the player's
        // arrows stay.
        if (c.turn == 1) {
            EXPECT_EQ(Config::GetSelfGrade(1, 1), (OneShotData{false, -1, -1, -1}));
            EXPECT_FALSE(controller->staging.contrl1->canOp);
            EXPECT_EQ(controller->staging.arrows1.size(), c.arrowOnBow ? arrows - 1 : 0u);
            EXPECT_FALSE(onBow) << "the arrow on the bow is gone";
        } else {
            EXPECT_EQ(Config::GetOppGrade(1, 1), std::nullopt);
            EXPECT_EQ(controller->staging.arrows1.size(), arrows);
        }
        EXPECT_FLOAT_EQ(Config::counter, Config::limite);
        engine::Time::SetTimeScale(1);
    }
}

// ---- The set uploads.

TEST_F(DuelTurnsTest, EachClosedSetUploadsThePlayersShotsAndIsNeverRetried) {
    // The upload fails on purpose, to show that the match carries on and sends nothing a second
    // time.
    server.SetReply("battle/upload", Reply::Status(500));
    // Set 1: the player's first shot times out, the second lands 2.3 from the centre.
    Config::turn = 1;
    Send(Msg::Msg_WindAnimOver);
    // Just over the limit of 15 seconds, so the first shot is stored as a time-out.
    FrameDriver::RunFor(15.2f);
    // Sent by hand since no shot was made; it passes the turn to the opponent, and the next Shoot
    // is theirs.
    Send(Msg::Msg_Ready);
    AnswerWindow();
    Shoot(6);
    Shoot(3, 2.3f);
    Shoot(6);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_TRUE(log.Contains("the upload of set 1: error"));
    // Leaves time for a retry to show up, if there were one.
    FrameDriver::RunFor(1);
    const auto uploads = server.RequestsTo("battle/upload");
    ASSERT_EQ(uploads.size(), 1u) << "a failed answer is not retried";
    const nlohmann::json data = uploads[0].json["data"];
    EXPECT_EQ(data["round"], 1);
    EXPECT_EQ(data["field"], 2);
    ASSERT_EQ(data["shots"].size(), 2u);
    // Uploaded values differ from the stored ones. The time-out, stored as -1 and -1, goes out as
    // ring 0 at 1.5, and the hit at 2.3 is cut to the same 1.5.
    EXPECT_EQ(data["shots"][0]["result"], 0);
    EXPECT_NEAR(data["shots"][0]["distance"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(data["shots"][1]["result"], 3);
    EXPECT_NEAR(data["shots"][1]["distance"].get<double>(), 1.5, 1e-6);
    EXPECT_FALSE(Config::pvpover) << "the match goes on";

    // The shoot-off carries the player's one shot.
    Config::round = Config::kShootOff;
    Config::turnCount = 0;
    Config::turn = 1;
    Shoot(8, 0.25f);
    Shoot(10, 0.1f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    const auto all = server.RequestsTo("battle/upload");
    ASSERT_EQ(all.size(), 2u);
    const nlohmann::json off = all[1].json["data"];
    EXPECT_EQ(off["round"], 4);
    ASSERT_EQ(off["shots"].size(), 1u);
    EXPECT_EQ(off["shots"][0]["result"], 8);
    EXPECT_NEAR(off["shots"][0]["distance"].get<double>(), 0.25, 1e-6);
}

// ---- Leaving the app.

TEST_F(DuelTurnsTest, StayingAwayFifteenSecondsGivesTheMatchUpAsALoss) {
    // Each row says how long the player is away, whether the match is decided, which endpoint
    // applies, how many sets are closed, and whether the match is given up.
    struct Case {
        int away;
        bool decided;
        bool asymmetric;
        int setsClosed;
        bool breaks;
    };
    // 14 seconds is one short of the limit. At 15 a match already decided is left alone, while an
    // open one is lost.
    const std::vector<Case> cases = {
        {14, false, false, 0, false},
        {15, true, false, 1, false},
        {15, false, false, 0, true},
        {40, false, true, 1, true},
    };
    server.SetReply("verificationCode", Reply::Ok({{"code", "k7"}}));
    server.SetReply("battle/result/upload", Reply::Ok({{"current_coin", 5}}));
    server.SetReply("asymmetric/settle", Reply::Ok({{"current_coin", 5}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.away) + " s away");
        // An earlier case that gave up has destroyed the match, so a new one is entered.
        if (!controller) {
            ASSERT_NE(Enter(), nullptr);
            ASSERT_TRUE(Load());
        }
        Config::GetInstance().Init();
        UserData::GetInstance().asymmetric = c.asymmetric;
        for (int set = 0; set < c.setsClosed; ++set) PlaySet(9, 5);
        // Set after the sets are played, since a finished match would ignore them.
        Config::pvpover = c.decided;
        bus->Clear();
        // An unusual scale, so both outcomes are visible: giving up puts it back to 1, staying
        // leaves it at 0.2.
        engine::Time::SetTimeScale(0.2f);
        // Watches the controller's life; the handle turns false when the object is destroyed.
        engine::Handle<OneVsOneGame> self(controller);
        const size_t codes = server.RequestsTo("verificationCode").size();
        AwayFor(c.away);
        EXPECT_EQ(TimeManager::time2Last, c.away);
        // The give-up does not happen inside the focus call. After one frame nothing has been
        // sent, and after two more the match is closed.
        FrameDriver::Step(1);
        EXPECT_EQ(Count(Msg::CLOSE_ONEVSONE), 0u) << "two frames first";
        FrameDriver::Step(2);
        if (!c.breaks) {
            EXPECT_TRUE(self);
            EXPECT_TRUE(bus->Empty());
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
            EXPECT_TRUE(FrameDriver::SettleNetwork());
            // No new code was requested, so no loss was started.
            EXPECT_EQ(server.RequestsTo("verificationCode").size(), codes);
            continue;
        }
        controller = nullptr;
        EXPECT_FALSE(self) << "torn down";
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Count(Msg::Msg_BreakConnect) > 0; }));
        EXPECT_NE(UIManager::Instance()->GetWindow(UIWindowName::Bg), nullptr);
        EXPECT_NE(UIManager::Instance()->GetWindow(UIWindowName::Waiting), nullptr);
        // Exactly these two messages in this order: the battle closes at once, and the break
        // follows when the server requests are done.
        EXPECT_EQ(bus->Names(), (std::vector<std::string>{Msg::CLOSE_ONEVSONE, Msg::Msg_BreakConnect}));
        const auto uploads = server.RequestsTo(c.asymmetric ? "asymmetric/settle" : "battle/result/upload");
        ASSERT_FALSE(uploads.empty());
        const FakeGameServer::Request& loss = uploads.back();
        // A loss whatever the score: in the 40 second case the player had won the one set that was
        // closed.
        EXPECT_EQ(loss.Field("result"), "false");
        // The number of closed sets, so 0 when the first set is unfinished.
        EXPECT_EQ(loss.Field("round"), std::to_string(c.setsClosed));
        EXPECT_EQ(loss.Field("match_id"), "2");
        // The code comes from the verificationCode answer, so that request has to finish before
        // the result can be sent.
        EXPECT_EQ(loss.Field("code"), "k7");
        // The record can still be compared after the teardown because the shots live in Config and
        // not in the controller.
        EXPECT_EQ(loss.json["record"], nlohmann::json(Config::GetInstance().GetScoreRecord().ToJson()));
    }
}

TEST_F(DuelTurnsTest, AFocusWithoutABackgroundOnlyResetsTheCounters) {
    controller->outIndex = 2;
    controller->enterIndex = 0;
    // A leftover value far above 15. It must not count, because no pause came before this focus.
    TimeManager::time2Last = 100;
    engine::World::Instance().SetApplicationFocus(true);
    EXPECT_EQ(controller->outIndex, 0);
    EXPECT_EQ(controller->enterIndex, 0);
    // Three frames are as many as the give-up takes in the test above, so a wrongly started one
    // would have shown by now.
    FrameDriver::Step(3);
    EXPECT_EQ(Count(Msg::CLOSE_ONEVSONE), 0u);
    EXPECT_NE(controller, nullptr);
}

// Every answer of the give-up comes after the controller is gone.
TEST_F(DuelTurnsTest, GivingUpRetriesWithTheSameCodeAndEndsInTheBreakOnEveryRoad) {
    // Giving up asks for a code, uploads the loss and then reports the break. The roads fail at
    // the code, at the upload followed by a refusal, and at the upload followed by a cancel.
    enum class Road { CodeRetryThenCancel, UploadRetryThenRefused, UploadCancel };
    for (Road road : {Road::CodeRetryThenCancel, Road::UploadRetryThenRefused, Road::UploadCancel}) {
        SCOPED_TRACE(static_cast<int>(road));
        if (!controller) {
            ASSERT_NE(Enter(), nullptr);
            ASSERT_TRUE(Load());
        }
        Config::GetInstance().Init();
        bus->Clear();
        // The server keeps its requests over the whole loop, so later counts are taken relative to
        // these.
        const size_t codes = server.RequestsTo("verificationCode").size();
        const size_t results = server.RequestsTo("battle/result/upload").size();
        if (road == Road::CodeRetryThenCancel) {
            // Two failures: one for the first request and one for the retry.
            server.QueueReplies("verificationCode", {Reply::Status(500), Reply::Status(500)});
        } else {
            server.QueueReplies("verificationCode",
                                {Reply::Ok({{"code", road == Road::UploadCancel ? "c2" : "c1"}})});
            // The queued failure answers the first upload; after it the standing reply below
            // applies. That one arrives as a normal answer whose body refuses the request, which
            // leads to a dialog with one button and no retry.
            server.QueueReplies("battle/result/upload", {Reply::Status(500)});
            server.SetReply("battle/result/upload", Reply::Json(R"({"code":"401","success":"false"})"));
        }
        AwayFor(15);
        FrameDriver::Step(3);
        controller = nullptr;

        auto* tips = Dialog<TipsDoubleButtonWindow>(UIWindowName::TipsDoubleButton);
        ASSERT_NE(tips, nullptr);
        // The left button tries again, the right one cancels.
        ASSERT_TRUE(tips->OnClickLeftButton && tips->OnClickRightButton);
        // The break must wait while the player still has a choice to make.
        EXPECT_EQ(Count(Msg::Msg_BreakConnect), 0u);
        if (road == Road::CodeRetryThenCancel) {
            tips->OnClickLeftButton();
            ASSERT_TRUE(server.WaitForRequestsTo("verificationCode", codes + 2));
            ASSERT_TRUE(FrameDriver::SettleNetwork());
            tips = Dialog<TipsDoubleButtonWindow>(UIWindowName::TipsDoubleButton);
            ASSERT_NE(tips, nullptr);
            tips->OnClickRightButton();
            // Cancelling without a code sends no result at all.
            EXPECT_EQ(server.RequestsTo("battle/result/upload").size(), results);
        } else if (road == Road::UploadCancel) {
            tips->OnClickRightButton();
            EXPECT_EQ(server.RequestsTo("battle/result/upload").size(), results + 1);
        } else {
            tips->OnClickLeftButton();
            ASSERT_TRUE(server.WaitForRequestsTo("battle/result/upload", results + 2));
            const auto uploads = server.RequestsTo("battle/result/upload");
            // Requests are kept in order, so index results is this road's first upload and the
            // next one its retry.
            EXPECT_EQ(uploads[results].Field("code"), "c1");
            EXPECT_EQ(uploads[results + 1].Field("code"), "c1") << "the retry keeps the code";
            auto* refused = Dialog<TipsSingleButtonWindow>(UIWindowName::TipsSingleButton);
            ASSERT_NE(refused, nullptr);
            ASSERT_TRUE(refused->OnClickButton);
            EXPECT_EQ(Count(Msg::Msg_BreakConnect), 0u);
            refused->OnClickButton();
        }
        // Checked again once the network is quiet: an answer that comes in late must not report a
        // second break.
        EXPECT_EQ(Count(Msg::Msg_BreakConnect), 1u);
        EXPECT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Count(Msg::Msg_BreakConnect), 1u);
        // Closes the dialogs of this road, or Dialog would find the old window in the next one
        // before the new one opens.
        UIManager::Instance()->CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

}  // namespace
