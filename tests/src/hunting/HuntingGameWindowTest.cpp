/*
 * Checks the hunting match HUD at two levels: its clock as a plain object, and the whole window
 * run frame by frame against a fake server. The fixture fills the shared static config `H`, the
 * player's data and the server's replies, and a test then opens the window, drives it with bus
 * messages, clicks and hand-made frames, and reads back texts, transforms, recorded messages and
 * requests. Values the window reads while opening must be set before `Open` or `Play`. The config
 * and the singletons outlive a window, so tests that loop over cases call `H::Init` first and
 * close the windows at the end of a pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/home/lobby/Menu.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/hunting/HuntingMatchClock.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/text/Term.h"
#include "src/startup/starter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using game::HuntingGameConfig;
using game::HuntingGameWindow;
using game::UIWindowName;
using nlohmann::json;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using H = HuntingGameConfig;
using Reply = FakeGameServer::Reply;

constexpr float kHuntingGameWindowFrame = 0.25f;  // exact in binary: clock and round timer count without drift
constexpr const char* kSettle = "hunting/settle";
constexpr const char* kCode = "verificationCode";

using game::Term;

using game::Send;

// ---- The clock's round timer alone.

TEST(HuntingMatchClockTest, TheRoundTimerRestartsFullWhateverTheOvershootAndNotInTheLastFrame) {
    // One run of the clock from `match` seconds down to zero in equal frames. `overAt` is the
    // frame that reports the end, counted from 1 like `newRounds`, so 0 can stand for "not over
    // yet" in the loop.
    struct Case {
        const char* name;
        float match, round, frame;
        std::vector<int> newRounds;  // frames (from 1) that start a round
        int overAt;
    };
    // 60 / 0.375 gives the end at frame 160. The second round also starts with the full 20 s, so
    // it ends 54 frames later at 108, and a third would need frame 162. With 0.25 s frames the
    // third round and the match run out together in frame 240, and that frame reports the end
    // without a new round.
    const Case cases[] = {
        // 20 / 0.375 = 53.3: the first round ends in frame 54 with 0.25 s over, which the next round drops.
        {"overshoot dropped", 60, 20, 0.375f, {54, 108}, 160},
        {"exact rounds, none at the end", 60, 20, 0.25f, {80, 160}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::HuntingMatchClock clock;
        clock.Begin(c.round);
        float left = c.match;
        std::vector<int> rounds;
        int over = 0;
        // The bound of 1000 ends the loop for a clock that never reports its end; `over` is then
        // still 0 and the check against `overAt` fails instead of hanging.
        for (int frame = 1; frame <= 1000 && !over; ++frame) {
            // `Step` takes the match time by reference and lowers it, while the round timer lives
            // inside the clock. That split is why `left` can be checked after the loop.
            const game::HuntingMatchClock::Frame step = clock.Step(left, c.frame);
            if (step.newRound) rounds.push_back(frame);
            if (step.over) over = frame;
        }
        EXPECT_EQ(rounds, c.newRounds);
        EXPECT_EQ(over, c.overAt);
        EXPECT_EQ(left, 0) << "the clock stops at zero";
    }
}

// Pause and resume take wall time in seconds, and the difference is held as a debt until the next
// `Step` pays it. Here that step leaves 60 - 30 - 0.25 = 29.75 s of match but 20 - 0.25 = 19.75 s
// of round.
TEST(HuntingMatchClockTest, APauseIsOwedOnceAndABackwardClockOwesNothing) {
    game::HuntingMatchClock clock;
    clock.Begin(20);
    clock.Resume(1000);
    EXPECT_EQ(clock.PauseTime(), 0) << "a resume without a pause owes nothing";
    clock.Pause(1000);
    clock.Resume(1030);
    clock.Resume(1100);
    EXPECT_EQ(clock.PauseTime(), 30) << "the second resume found no pause";
    float left = 60;
    clock.Step(left, 0.25f);
    EXPECT_FLOAT_EQ(left, 29.75f);
    EXPECT_FLOAT_EQ(clock.RefreshTime(), 19.75f) << "the round timer takes the frame only";
    // The wall clock goes back 10 s during this pause. The debt reads 0 and not -10, so the match
    // gains no time, and the 30 s from before have been used up by the step.
    clock.Pause(2000);
    clock.Resume(1990);
    EXPECT_EQ(clock.PauseTime(), 0);
}

// ---- The HUD.

json Reward(int64_t coin, int64_t cash) {
    // `popup` is true on purpose: the accepted-result test expects the cached flag to be off
    // afterwards, which a false reply could not tell apart from copying the reply. The balances
    // are new totals, not amounts to add.
    return {{"current_coin", coin}, {"current_cash", cash}, {"popup", true}, {"special_time", 1800}};
}

// The HUD of a 60 s match on arena 1 with rounds of 20 s and the wind list below, opened as the controller
// opens it, without the controller: the test plays the controller's, the animals' and the archers' part
// with their bus messages. The interface speaks English, sound effects are on, the player "u7" has 500 coins
// and 20 cash, the server gives code "vc-1" and accepts the result.
class HuntingGameWindowTest : public hunting_test::HuntingTest {
protected:
    // The sign gives the direction and the magnitude the strength: -3.5 becomes `Wind` 3.5 with
    // `WindDir` 0. A 60 s match with 20 s rounds reaches indexes 0 to 2, so the fourth value would
    // come up only if a round too many were started.
    static inline const std::vector<float> kWinds = {-3.5f, 2.0f, 1.25f, -0.5f};

    // A fatal assertion in here keeps the test body from running, so no test goes on with missing
    // texts. The values set below are defaults that a test may replace before it opens the window.
    void SetUp() override {
        HuntingTest::SetUp();
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(game::starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        game::SoundManager::GetInstance();
        game::UserData& user = game::UserData::GetInstance();
        user.user_id = "u7";
        user.SetCoin(500, true);
        user.SetCash(20, true);
        game::HttpNetWork::isLogin = true;
        H::resData->data.wind_speed = kWinds;
        H::resData->data.opp_info.head_id = 5;
        // These replies stand for the whole test. A test that needs a failure queues one in front
        // or sets another reply for the same path.
        server.SetReply(kCode, Reply::Ok({{"code", "vc-1"}}));
        server.SetReply(kSettle, Reply::Ok(Reward(900, 35)));
    }

    // Shown; with `entered` also run until it has entered.
    bool Open(bool entered = true) {
        // The recorder has to exist before `Show`, or the messages sent while the window opens
        // would be missed. A new one for each opening also starts the counts at zero again for
        // tests that open the window several times.
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_WindAnimOver, MessageDefine::Msg_GameUIEnter, MessageDefine::Msg_CameraGoBack,
            MessageDefine::Msg_HuntingGameOver, MessageDefine::CLOSE_ONEVSONE, MessageDefine::PLAY_EFFECT,
            MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_CashUpdate});
        ui().Show(UIWindowName::HuntingGame, false);
        // A show waits in the queue while another window loads, as the lobby a case went back to may.
        FrameDriver::RunUntil([&] { return ui().GetWindow(UIWindowName::HuntingGame) != nullptr; }, 120);
        window = dynamic_cast<HuntingGameWindow*>(ui().GetWindow(UIWindowName::HuntingGame));
        // A window that is missing or of another type ends here with false, so the caller's
        // assertion fails before `root` is used.
        if (!window) return false;
        root = window->GetGameObject();
        // Without `entered` the function returns while the first wind animation may still be
        // ahead, which lets a test watch the frames in which nothing counts yet.
        return !entered ||
               FrameDriver::RunUntil([&] { return bus->Count(MessageDefine::Msg_GameUIEnter) > 0; }, 120);
    }
    // Opened, entered and counting: the first wind animation has ended.
    bool Play() {
        // The order matters: `window` is set by `Open`, and the short circuit keeps the lambda
        // from using it when opening failed.
        return Open() && FrameDriver::RunUntil([&] { return window->StartGame(); }, 120);
    }
    // Frames of kHuntingGameWindowFrame until the clock shows `left` seconds.
    void RunTo(float left) {
        while (Clock() > left && !window->GameOver()) FrameDriver::Step(1, kHuntingGameWindowFrame);
    }
    // Returns a reference into the config, so tests both read the match time and jump it, as in
    // `Clock() = 1`. A jump leaves the round timer where it was, since that one belongs to the
    // window's clock.
    static float& Clock() { return H::resData->data.time; }
    std::string Read(const char* path) { return UiDriver::ReadText(root, path); }
    template <class T>
    T* At(const char* path) {
        // Gives null both for an unknown path and for an object without that component; callers
        // assert on it where the difference would matter.
        engine::GameObject* o = UiDriver::Find(root, path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(const char* path) {
        engine::GameObject* o = UiDriver::Find(root, path);
        // Asks for the whole chain of parents to be active, so a child of a hidden panel counts as
        // hidden. An unknown path also gives false.
        return o && o->ActiveInHierarchy();
    }
    size_t Ticks() const {
        // Counts the play requests on the bus, not audible sound, and skips effects other than the
        // clock's. With sound effects off the expected count is 0, so the request itself must not
        // be sent.
        size_t n = 0;
        for (const game::MicData& sound : bus->Values<game::MicData>(MessageDefine::PLAY_EFFECT))
            n += sound.path == "clock_tik";
        return n;
    }
    // The server's log runs through the whole test and is not cleared by `Open`. Tests with
    // several cases take the count beforehand and compare differences.
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    engine::GameObject* Ready(UIWindowName name) {
        game::BaseWindow* w = ui().GetWindow(name);
        // A window counts as ready once it has finished entering and takes input. Until then the
        // result is null, so a click is not spent on a dialog that is still sliding in.
        return w && w->CurState() == game::UIWindowState::DidEnter && w->Interactable() ? w->GetGameObject()
                                                                                        : nullptr;
    }
    bool WaitReady(UIWindowName name) {
        return FrameDriver::PumpUntil([&] { return Ready(name) != nullptr; }, 5000);
    }
    // The lobby controller has been made behind the loading screen, told to open `Home`.
    bool BackInLobby() {
        return FrameDriver::PumpUntil(
            [] {
                // The controller is looked up afresh on each try because it is replaced when the
                // scene changes; until the new one with its `Menu` is there, the answer is false.
                engine::GameObject* c = game::ManagerScene::CurSceneController.Get();
                const game::Menu* menu = c ? c->GetComponent<game::Menu>() : nullptr;
                return menu && menu->GoToView == UIWindowName::Home &&
                       game::UIManager::Instance()->IsWindowInShowing(UIWindowName::Loading);
            },
            5000);
    }
    void EndMatch() {
        // Leaves exactly one frame on the clock, so the next step brings it to 0 and ends the
        // match without running the full 60 s. The clock must already be counting, so `Play` comes
        // first.
        Clock() = kHuntingGameWindowFrame;
        FrameDriver::Step(1, kHuntingGameWindowFrame);
    }

    std::unique_ptr<BusRecorder> bus;
    // Neither this pointer nor `root` owns anything. Both are set by `Open`, and once the window
    // has been destroyed they must not be used until the next `Open` has set them again.
    HuntingGameWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(HuntingGameWindowTest, TheClockCountsFrameTimeChangesTheWindEachRoundAndTicksTheLastTenSeconds) {
    // The state expected at one moment of the match. The texts drop the fraction: 8.5 s left reads
    // "00:08", and 0.25 s left reads "00:00" although the match is not over yet. `endText` counts
    // only where `endShown` is true.
    struct Row {
        float elapsed;  // frame seconds since the first wind animation ended
        const char* timeText;
        int round;
        float refresh;  // left in the round
        size_t ticks;
        bool endShown;
        const char* endText;
        bool over;
    };
    // Ticks: one at 10 s left, then one each time a second of frame time has gathered since the last (the
    // countdown's own frame counts): at 50, 50.75, 51.75 ... 59.75 s.
    const Row rows[] = {
        {19.75f, "00:40", 0, 0.25f, 0, false, "", false},  {20, "00:40", 1, 20, 0, false, "", false},
        {39.75f, "00:20", 1, 0.25f, 0, false, "", false},  {40, "00:20", 2, 20, 0, false, "", false},
        {49.75f, "00:10", 2, 10.25f, 0, false, "", false}, {50, "00:10", 2, 10, 1, true, "10", false},
        {50.75f, "00:09", 2, 9.25f, 2, true, "9", false},  {51.5f, "00:08", 2, 8.5f, 2, true, "8", false},
        {51.75f, "00:08", 2, 8.25f, 3, true, "8", false},  {59.75f, "00:00", 2, 0.25f, 11, true, "0", false},
        {60, "00:00", 2, 0, 11, true, "0", true},
    };
    // The same rows are checked with sound effects off, so the texts, rounds and end are shown not
    // to depend on the ticks.
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "sound effects on" : "sound effects off");
        effects ? game::SoundManager::GetInstance()->OpenEffect()
                : game::SoundManager::GetInstance()->CloseEffect();
        // The second pass follows a finished match, whose round stood at 2 and whose clock stood
        // at 0, so both have to be put back before the window opens.
        H::Init();
        Clock() = 60;
        ASSERT_TRUE(Open(false));
        // Nothing counts while the first wind animation runs.
        while (!window->StartGame()) {
            EXPECT_EQ(Clock(), 60);
            EXPECT_EQ(bus->Count(MessageDefine::Msg_WindAnimOver), 0u);
            FrameDriver::Step(1, 0.05f);
        }
        EXPECT_EQ(Clock(), 60);
        EXPECT_EQ(Read("TimeText"), "01:00");
        EXPECT_EQ(bus->Count(MessageDefine::Msg_WindAnimOver), 1u);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.elapsed);
            RunTo(60 - row.elapsed);
            EXPECT_EQ(Read("TimeText"), row.timeText);
            EXPECT_EQ(H::round, row.round);
            EXPECT_FLOAT_EQ(window->Clock().RefreshTime(), row.refresh);
            // `Wind` holds the strength without its sign, before the arrow's cut that the panel's
            // text applies.
            EXPECT_FLOAT_EQ(H::Wind, std::abs(kWinds[static_cast<size_t>(row.round)]));
            EXPECT_EQ(Ticks(), effects ? row.ticks : 0u);
            EXPECT_EQ(Shown("endTimeText"), row.endShown);
            if (row.endShown) {
                EXPECT_EQ(Read("endTimeText"), row.endText);
            }
            EXPECT_EQ(window->GameOver(), row.over);
        }
        // Two more seconds of frames, enough to show an end that fires again or a round that still
        // changes.
        FrameDriver::Step(8, kHuntingGameWindowFrame);
        EXPECT_EQ(H::round, 2) << "no third round after the end";
        EXPECT_EQ(bus->Count(MessageDefine::Msg_HuntingGameOver), 1u) << "the end runs once";
        // The end of the match sends requests. Waiting for the result window lets them finish
        // here, so their answers do not arrive during the next pass.
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return ui().GetWindow(UIWindowName::FinalRes) != nullptr; }));
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(HuntingGameWindowTest, AnApplicationPauseTakesItsWallTimeOffTheClockOnceAndMovesNoRound) {
    struct Case {
        const char* name;
        // Whether the player's return is announced by focus while the pause flag is still set, or
        // by clearing the pause flag.
        bool byFocus;
    };
    for (const Case& c : {Case{"resumed", false}, Case{"focused again", true}}) {
        SCOPED_TRACE(c.name);
        H::Init();
        Clock() = 60;
        H::resData->data.time = 60;
        // A fixed wall clock moves only when told to, so the pause is exactly the 30 s given below
        // as 30000 milliseconds. It is set again for each case.
        engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2026, 12, 28, 12, 0, 0));
        ASSERT_TRUE(Play());
        RunTo(50);
        const float before = Clock();
        const float refresh = window->Clock().RefreshTime();
        engine::World::Instance().SetApplicationPaused(true);
        engine::WallClock::Advance(30000);
        c.byFocus ? engine::World::Instance().SetApplicationFocus(true)
                  : engine::World::Instance().SetApplicationPaused(false);
        engine::World::Instance().SetApplicationFocus(true);  // a second return owes nothing more
        FrameDriver::Step(1, kHuntingGameWindowFrame);
        // 50 s were left, so 50 - 30 - 0.25 = 19.75 s remain. The round had 10 s left and goes to
        // 9.75; had the 30 s counted there too, a new round would have begun.
        EXPECT_FLOAT_EQ(Clock(), before - 30 - kHuntingGameWindowFrame);
        EXPECT_EQ(Read("TimeText"), "00:19");
        EXPECT_EQ(H::round, 0) << "the wind round does not move for the pause";
        EXPECT_FLOAT_EQ(window->Clock().RefreshTime(), refresh - kHuntingGameWindowFrame);
        // A second frame shows that the debt was paid once: it costs its own 0.25 s and nothing
        // more.
        FrameDriver::Step(1, kHuntingGameWindowFrame);
        EXPECT_FLOAT_EQ(Clock(), before - 30 - 2 * kHuntingGameWindowFrame);
        // In the focus case the pause flag is still set. It is cleared here, so the frames and
        // tests that follow do not run in a paused application.
        if (c.byFocus) engine::World::Instance().SetApplicationPaused(false);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(HuntingGameWindowTest, ThePauseDialogLeavesWithoutAResultOnlyWhileMoreThanASecondIsLeft) {
    ASSERT_TRUE(Play());
    // Exactly 1 s is the edge of the rule and belongs to the refused side.
    Clock() = 1;
    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    FrameDriver::Step(30);
    EXPECT_EQ(ui().GetWindow(UIWindowName::TipsDoubleButton), nullptr) << "no dialog at 1 s or less";

    Clock() = 30;
    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
    engine::GameObject* dialog = Ready(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"), Term("Your rival will win if you leave"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), Term("Resume"));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), Term("Leave Game"));
    const float before = Clock();
    FrameDriver::Step(4, kHuntingGameWindowFrame);
    EXPECT_FLOAT_EQ(Clock(), before - 4 * kHuntingGameWindowFrame) << "the clock runs on under the dialog";

    // The time limit is asked again when the player confirms, not just when the dialog opens,
    // because the clock kept running in between. Leaving is refused here although the dialog was
    // opened with 30 s left.
    Clock() = 1;  // the end came near while the dialog was open
    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/rightButton"));
    FrameDriver::Step(30);
    EXPECT_EQ(bus->Count(MessageDefine::CLOSE_ONEVSONE), 0u);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::HuntingGame));

    Clock() = 30;
    ASSERT_TRUE(UiDriver::Click(root, "pause"));
    ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(BackInLobby());
    EXPECT_EQ(bus->Count(MessageDefine::CLOSE_ONEVSONE), 1u);
    EXPECT_EQ(ui().GetWindow(UIWindowName::HuntingGame), nullptr);
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Bg));
    // Requests still on their way have to reach the server before they are counted, or an unwanted
    // upload could slip past the zero below.
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(Hits(kCode) + Hits(kSettle), 0u) << "nothing is uploaded";
}

TEST_F(HuntingGameWindowTest, TheWindReadsTheRoundCutByTheArrowAndItsArrowSlidesInFromTheWindsSide) {
    // `speed` is the strength after the arrow's cut of 20 percent: 3.5 x 0.8 = 2.8 and 2 x 0.8 =
    // 1.6. A negative wind mirrors the arrow and brings it in from x = 240, a positive one from x
    // = -240.
    struct Case {
        float wind;
        const char* speed;
        float scaleX, startX;
    };
    const int arrow = game::UserData::GetInstance().GetEquipArrowData().id;
    // The table is keyed by the id of the arrow the player has equipped. The value is set before
    // the window opens, since the panel's texts are already checked right after opening.
    game::GameData::GetInstance().ArrowLevelDic[arrow].defend = 20;
    for (const Case& c : {Case{-3.5f, "2.8", -1, 240}, Case{2, "1.6", 1, -240}}) {
        SCOPED_TRACE(c.wind);
        H::Init();
        // A list of one wind, so the case does not depend on the round.
        H::resData->data.wind_speed = {c.wind};
        ASSERT_TRUE(Open());
        auto* panel = At<engine::RectTransform>("windAnimObj");
        auto* arrowRect = At<engine::RectTransform>("windAnimObj/windAnimArrowTrans");
        ASSERT_TRUE(panel && arrowRect);
        // The config keeps the uncut strength, 3.5 in the first case, although the panel reads
        // 2.8.
        EXPECT_FLOAT_EQ(H::Wind, std::abs(c.wind));
        EXPECT_EQ(H::WindDir, c.wind > 0 ? 1 : 0);
        EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
        EXPECT_EQ(Read("windAnimObj/windText"), Term("WIND") + " <color=#09FF6E>" + c.speed + "</color>");
        EXPECT_EQ(Read("windAnimObj/windLose"), "-20.0%");
        // Both anchors at (0, 1) pin the panel to the top left corner of its parent, so the
        // position checked next is an offset from that corner.
        EXPECT_EQ(panel->AnchorMin(), (engine::Vector2{0, 1}));
        EXPECT_EQ(panel->AnchorMax(), (engine::Vector2{0, 1}));
        EXPECT_EQ(panel->AnchoredPosition(), HuntingGameWindow::kWindCorner);
        EXPECT_FLOAT_EQ(arrowRect->GetTransform().LocalScale().x, c.scaleX);
        // The first slide has to end before another is requested, so that the recorded count of
        // finished slides goes from 1 to 2.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return window->StartGame(); }, 120));
        EXPECT_NEAR(arrowRect->AnchoredPosition().x, 0, 1e-3f);
        EXPECT_EQ(bus->Count(MessageDefine::Msg_WindAnimOver), 1u);

        // The slide again on the controller's request: 0.3 s, out-sine, from the wind's side.
        Send(MessageDefine::Msg_ShowWindAnim);
        // No frame is run before this check: the handler works inside `Send` and has already put
        // the arrow back at its start.
        EXPECT_FLOAT_EQ(arrowRect->AnchoredPosition().x, c.startX);
        FrameDriver::Step(1, 0.15f);
        // Half of the 0.3 s is over, where out-sine has covered sin(pi / 4) = 0.707 of the way.
        // From 240 that leaves about 70.3.
        EXPECT_NEAR(arrowRect->AnchoredPosition().x, c.startX * (1 - std::sin(3.14159265f / 4)), 0.5f);
        FrameDriver::Step(1, 0.15f);
        EXPECT_NEAR(arrowRect->AnchoredPosition().x, 0, 1e-3f);
        EXPECT_EQ(bus->Count(MessageDefine::Msg_WindAnimOver), 2u);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
    }
}

TEST_F(HuntingGameWindowTest, PastTheEndOfTheWindListItsLastWindStands) {
    H::resData->data.wind_speed = {1.5f, -2.5f};
    // Index 5 lies past a list of two, so the last entry, -2.5, is used: strength 2.5, direction
    // 0. The round is set before opening because the first wind is read then.
    H::round = 5;
    ASSERT_TRUE(Open());
    EXPECT_FLOAT_EQ(H::Wind, 2.5f);
    EXPECT_EQ(H::WindDir, 0);
}

TEST_F(HuntingGameWindowTest, EachKillFliesTheNextLabelToTheScoreWhichShowsTheTotalWhenItArrives) {
    ASSERT_TRUE(Play());
    FrameDriver::Step(4, kHuntingGameWindowFrame);  // the score panels have slid in
    // Measured after the panels have come to rest and before any label has moved. This one
    // position serves as the expected start of all four labels.
    const engine::Vector3 start = At<engine::RectTransform>("selfScoreTrans0")->GetTransform().Position();
    const engine::Vector3 end =
        At<engine::Text>("selfBg/selfScoreText")->GetTransform().Position() - engine::Vector3{0, 0.1f, 0};
    struct Kill {
        int points;
        int label;
    };
    int total = 0;
    // There are four labels, and the index moves on before it is used: the first kill takes label
    // 1, the fourth wraps round to 0. The running totals are 10, 15, 35 and 42.
    for (const Kill& k : {Kill{10, 1}, Kill{5, 2}, Kill{20, 3}, Kill{7, 0}}) {
        SCOPED_TRACE(k.label);
        Send(MessageDefine::Msg_HuntingAddMyScore, k.points);
        total += k.points;
        EXPECT_EQ(window->ScoreIndex(), k.label);
        EXPECT_EQ(H::player1Score, total);
        const std::string path = "selfScoreTrans" + std::to_string(k.label);
        EXPECT_TRUE(Shown(path.c_str()));
        EXPECT_EQ(Read(path.c_str()), "+" + std::to_string(k.points));
        hunting_test::ExpectNear(At<engine::RectTransform>(path.c_str())->GetTransform().Position(), start,
                                 "starts where the first label stood");
    }
    // The config already holds 42, but no frame has run since the kills, so the shown score lags
    // behind until a label arrives.
    EXPECT_EQ(Read("selfBg/selfScoreText"), "0") << "no label has arrived yet";

    Send(MessageDefine::Msg_HuntingAddMyScore, 3);  // label 1 again, mid-flight: it starts over
    total += 3;
    engine::Transform& label = At<engine::RectTransform>("selfScoreTrans1")->GetTransform();
    // Four frames make the 1 s in which the label grows to three times its size without moving.
    // The flight takes the next 0.5 s: one frame lands in its middle, the frame after it at the
    // end.
    FrameDriver::Step(4, kHuntingGameWindowFrame);
    EXPECT_NEAR(label.LocalScale().x, 3, 1e-3f) << "grown for 1 s";
    hunting_test::ExpectNear(label.Position(), start, "still at the start");
    FrameDriver::Step(1, kHuntingGameWindowFrame);
    EXPECT_GT(label.LocalScale().x, 1);
    EXPECT_LT(label.LocalScale().x, 3) << "shrinking";
    EXPECT_NE(label.Position().y, start.y) << "on its way";
    FrameDriver::Step(1, kHuntingGameWindowFrame);
    hunting_test::ExpectNear(label.Position(), end, "0.1 below the score");
    EXPECT_FALSE(Shown("selfScoreTrans1")) << "hidden on arrival";
    // The text takes the total of 45, not the 3 points printed on this label.
    EXPECT_EQ(Read("selfBg/selfScoreText"), std::to_string(total));

    Send(MessageDefine::Msg_HuntingAddAIScore, 12);
    Send(MessageDefine::Msg_HuntingAddAIScore, 4);
    EXPECT_EQ(H::player2Score, 16);
    EXPECT_EQ(Read("oppBg/oppScoreText"), "16") << "at once";

    // Cleared so that the first recorded message afterwards is the answer to this request and its
    // payload can be read from the front.
    bus->Clear();
    Send(MessageDefine::Msg_ShowScoreAnim);
    ASSERT_EQ(bus->Count(MessageDefine::Msg_CameraGoBack), 1u);
    EXPECT_FALSE(bus->Messages().front().payload.has_value()) << "without an argument";
}

TEST_F(HuntingGameWindowTest, TheOpponentTheWarningAndTheAimMarkFollowTheMatch) {
    // The cooldown and the name are set before opening. The 4.5 s come back as the length of the
    // warning's countdown when the animal attacks the player.
    H::player1AtkCD = 4.5f;
    H::resData->data.opp_info.name = "Rival";
    ASSERT_TRUE(Open());
    auto* overlay = window->Warning();
    ASSERT_NE(overlay, nullptr) << "opened with the window";
    engine::GameObject* warning = overlay->GetGameObject();
    EXPECT_FALSE(UiDriver::Find(warning, "warnImg")->ActiveInHierarchy());
    EXPECT_FALSE(UiDriver::Find(warning, "hunting")->ActiveInHierarchy());
    // The payload names the target: 2 is the AI and 1 the player, and only the player's own danger
    // starts the countdown.
    Send(MessageDefine::Msg_HuntingAnimalATK, 2);
    EXPECT_FALSE(overlay->CountdownRunning()) << "an attack on the AI shows nothing";
    Send(MessageDefine::Msg_HuntingAnimalATK, 1);
    EXPECT_TRUE(overlay->CountdownRunning());
    EXPECT_FLOAT_EQ(overlay->TimeLeft(), 4.5f);

    EXPECT_EQ(Read("oppBg/oppName"), "Rival");
    EXPECT_EQ(At<engine::Image>("oppBg/oppHead")->Sprite(), "head/head_5");
    // Opponent bow 10301, arrow 20301, sight 30301: categories 103, 203, 303.
    const game::GameData& data = game::GameData::GetInstance();
    auto frame = [&](int category) {
        // Qualities count from 1 and the sprites from 0, so quality 1 takes `frameSprites[0]`. A
        // category missing from the table makes `at` throw instead of giving a wrong frame.
        return window->frameSprites[static_cast<size_t>(data.ItemData.at(category).quality) - 1];
    };
    struct Picture {
        const char* path;
        std::string sprite;
    };
    // In `equipInfo` the entries 0 to 5 come in pairs, a frame and then its icon, for bow, arrow
    // and sight. Entry 6 shows the arrow's icon once more, without a frame.
    const Picture pictures[] = {
        {"windAnimObj/hisEquipFrame", frame(203)},
        {"windAnimObj/hisEquipFrame/hisEquipArrow", "icon/203"},
        {"equipInfo/hisEquipInfo0", frame(103)},
        {"equipInfo/hisEquipInfo1", "icon/103"},
        {"equipInfo/hisEquipInfo2", frame(203)},
        {"equipInfo/hisEquipInfo3", "icon/203"},
        {"equipInfo/hisEquipInfo4", frame(303)},
        {"equipInfo/hisEquipInfo5", "icon/303"},
        {"equipInfo/hisEquipInfo6", "icon/203"},
        {"windAnimObj/myEquipFrame/myEquipArrow",
         "icon/" + std::to_string(game::UserData::GetInstance().GetEquipArrow())},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.path);
        ASSERT_NE(At<engine::Image>(p.path), nullptr);
        EXPECT_EQ(At<engine::Image>(p.path)->Sprite(), p.sprite);
    }
    // The models keep the full level id, while the pictures above go by category: 10301 / 100
    // gives 103.
    EXPECT_EQ(At<game::ProfileBow>("equipInfo/equipBrow")->levelData.id, 10301);
    EXPECT_EQ(At<game::ProfileArrow>("equipInfo/equipArrow")->levelData.id, 20301);
    EXPECT_EQ(At<game::ProfileSight>("equipInfo/equipSight")->levelData.id, 30301);
    // The pictures above were read while this panel was hidden, so it is filled without a click on
    // the button. The button and the cross only switch it on and off.
    EXPECT_FALSE(Shown("equipInfo"));
    ASSERT_TRUE(UiDriver::Click(root, "equipBtn"));
    EXPECT_TRUE(Shown("equipInfo"));
    ASSERT_TRUE(UiDriver::Click(root, "equipInfo/close"));
    EXPECT_FALSE(Shown("equipInfo"));

    // The aim mark over the player's front sight.
    const int sightLevel = game::UserData::GetInstance().GetEquipSightData().id;
    // With a speed of 3 the mark's animation must run at (3 + 1) x 0.5 = 2 times its normal rate,
    // as checked further down.
    game::GameData::GetInstance().SightLevelDic[sightLevel].aim_speed = 3;
    auto templ = game::ResourcesManager::LoadTemplateSync("prefab/hero/bones");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* hand = templ->Instantiate();
    hand->GetTransform().SetPosition({0.2f, -0.1f, 2});
    // Removed at once and before the first frame, so the hero controller does not get to act on a
    // hand that is here just to carry the front sight.
    if (auto* career = hand->GetComponent<game::SingleHeroContrl>())
        engine::World::Instance().DestroyImmediate(career);
    engine::GameObject* bones = hand->FindChild("bones");
    ASSERT_NE(bones, nullptr);
    auto* skins = bones->GetComponent<game::CombineHand>();
    ASSERT_NE(skins, nullptr);
    // The skins are named before the frame below. After that frame the hand must have its front
    // sight, which the assertion on `GetZhunxing` checks before it is used.
    skins->BowSkin = "prefab/bow/gong_101";
    skins->ArrowSkin = "prefab/arrow/arrow_201";
    skins->SightSkin = "prefab/miaozhun/maozhun_301";
    FrameDriver::Step();
    // `Msg_AimPos` carries no position. The window finds the sight through this config entry, so
    // the entry must be set before the message is sent.
    H::HandBreath1 = bones->GetComponent<game::Breath>();
    ASSERT_TRUE(H::HandBreath1.Get() && H::HandBreath1->GetZhunxing());
    Send(MessageDefine::Msg_AimPos);
    auto* marker = At<engine::RectTransform>("zhunxing");
    // The expected place is worked out separately: the sight's world position goes to screen
    // pixels, the shared front sight offset is taken off, and the rest is turned into the marker's
    // canvas units.
    const engine::Vector3 sight = camera->WorldToScreenPoint(H::HandBreath1->GetZhunxing()->Position());
    const engine::Vector2 front = game::GameShare::GetFrontSight();
    const engine::Vector2 expected =
        game::GameUtil::ScreenToCanvasUnits(*marker->GetGameObject(), {sight.x - front.x, sight.y - front.y});
    EXPECT_NEAR(marker->AnchoredPosition().x, expected.x, 1e-2f);
    EXPECT_NEAR(marker->AnchoredPosition().y, expected.y, 1e-2f);
    // The mark grows as the view narrows: a field of view of 60 gives 0.73, one of 30 would give
    // 1.46.
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 60 / camera->FieldOfView() * 0.73f, 1e-4f);
    auto* skeleton = marker->GetGameObject()->GetComponent<engine::SkeletalAnimation2D>();
    // Kept to notice the change of animation: the wait below ends when the track plays another
    // entry, which must be the one queued behind this.
    auto entry = skeleton->Current(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animation, "animation2");
    EXPECT_FLOAT_EQ(entry->timeScale, 2) << "(aim_speed + 1) x 0.5";
    ASSERT_EQ(skeleton->QueuedCount(0), 1u);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return skeleton->Current(0) != entry; }, 300));
    EXPECT_EQ(skeleton->Current(0)->animation, "animation3");
    Send(MessageDefine::Msg_DisableAim);
    // The mark is put away by moving it far off the canvas, so its position is what tells that
    // aiming has ended.
    EXPECT_EQ(marker->AnchoredPosition(), (engine::Vector2{-9999, -9999}));
}

TEST_F(HuntingGameWindowTest, ADownloadedOpponentPictureShowsInsteadOfTheBuiltInHead) {
    // The bytes need not be a real picture. What counts is that the same shared string ends up in
    // the player's head table under the opponent's key, and that the sprite is named after that
    // key although `head_id` 5 is set too.
    H::player2Tex = std::make_shared<const std::string>("png bytes");
    ASSERT_TRUE(Open());
    engine::Image* head = At<engine::Image>("oppBg/oppHead");
    EXPECT_EQ(head->Sprite(), std::string(game::UserData::kDownloadedHeadSprite) + H::kOppHeadKey);
    EXPECT_EQ(game::UserData::GetInstance().heads.at(H::kOppHeadKey), H::player2Tex);
}

TEST_F(HuntingGameWindowTest, AnAcceptedResultSetsTheRewardAndBalancesAtOnceAndOpensTheHuntingResult) {
    game::DataCache::Instance().popup = true;
    H::curEntry->id = 3;
    // Three entries against a `shootIndex` of 7 go up as 4 misses, 7 - 3. The distances are exact
    // in binary, so the uploaded JSON can be compared for equality.
    H::scoreList = {0, 0, 10};
    H::distanceList = {12.5f, 30, 41.25f};
    H::shootIndex = 7;
    ASSERT_TRUE(Play());
    Send(MessageDefine::Msg_HuntingAddMyScore, 10);
    Send(MessageDefine::Msg_HuntingAddAIScore, 6);
    // Moves real time well past 0, so the moment stored when the reply arrives can be told from
    // one that was never set.
    engine::Time::AddRealTime(100);
    EndMatch();
    EXPECT_EQ(bus->Count(MessageDefine::Msg_HuntingGameOver), 1u);
    // The waiting window must be up in the very frame that ends the match, while the requests are
    // still running.
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Waiting));
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return ui().GetWindow(UIWindowName::FinalRes) != nullptr; }, 5000));
    // Exactly one request of each kind, asserted before the first upload is taken from the list.
    ASSERT_EQ(Hits(kCode), 1u);
    ASSERT_EQ(Hits(kSettle), 1u);
    const auto settle = server.RequestsTo(kSettle).front();
    const std::pair<const char*, const char*> fields[] = {
        {"code", "vc-1"}, {"match_id", "3"}, {"my_score", "10"}, {"ai_score", "6"}, {"miss_times", "4"},
    };
    for (const auto& [field, value] : fields) EXPECT_EQ(settle.Field(field), value) << field;
    EXPECT_EQ(settle.json["score_list"], (json{0, 0, 10}));
    EXPECT_EQ(settle.json["distance_list"], (json{12.5, 30, 41.25}));
    EXPECT_EQ(game::HttpNetWork::vertificationCode, "vc-1");

    EXPECT_FALSE(game::DataCache::Instance().popup) << "off, whatever the reply says";
    EXPECT_EQ(game::DataCache::Instance().special_time, 1800);
    EXPECT_GE(game::TimeManager::ServerSetPopSpecialAgainMoment, 100);
    ASSERT_TRUE(H::rewardData);
    EXPECT_EQ(H::rewardData->balances.current_coin, 900);
    // The reply's totals replace the balances: 500 becomes 900, not 1400, and 20 becomes 35.
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 900);
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 35);
    EXPECT_EQ(bus->Values<bool>(MessageDefine::Msg_CoinUpdate).back(), true) << "the counters at once";
    EXPECT_EQ(bus->Values<bool>(MessageDefine::Msg_CashUpdate).back(), true);
    EXPECT_EQ(bus->Count(MessageDefine::CLOSE_ONEVSONE), 1u);
    EXPECT_EQ(ui().GetWindow(UIWindowName::HuntingGame), nullptr) << "every window closed and destroyed";
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::Bg));
    auto* result = dynamic_cast<game::FinalResWindow*>(ui().GetWindow(UIWindowName::FinalRes));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isHunting);
    EXPECT_EQ(result->videoCoin, game::DataCache::Instance().GetMyConfig().match_end_span);
}

TEST_F(HuntingGameWindowTest, FailedRequestsOfferRetryAndCancelLeavesWithoutAResult) {
    // One failure and the player's answer to it. A failed code request never reaches the upload,
    // so cancelling leaves 1 and 0. A failed upload repeats only the upload, so retrying leaves 1
    // and 2.
    struct Case {
        const char* name;
        const char* failing;
        bool retry;             // else cancel
        size_t codes, settles;  // requests once the choice has been answered
    };
    const Case cases[] = {
        {"code, retried", kCode, true, 2, 1},
        {"code, cancelled", kCode, false, 1, 0},
        {"upload, retried with the same code", kSettle, true, 1, 2},
        {"upload, cancelled", kSettle, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t codes = Hits(kCode), settles = Hits(kSettle);
        // A single failure is queued. Once it has been used, the standing reply from `SetUp`
        // answers again, which is why one retry is enough.
        server.QueueReplies(c.failing, {Reply::Status(500)});
        H::Init();
        Clock() = 60;
        ASSERT_TRUE(Play());
        EndMatch();
        ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
        engine::GameObject* dialog = Ready(UIWindowName::TipsDoubleButton);
        EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Waiting));
        EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"), Term("Connection error"));
        EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), Term("Retry"));
        EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), Term("Cancel"));
        ASSERT_TRUE(UiDriver::Click(dialog, c.retry ? "Bg/leftButton" : "Bg/rightButton"));
        if (c.retry) {
            ASSERT_TRUE(FrameDriver::PumpUntil(
                [&] { return ui().GetWindow(UIWindowName::FinalRes) != nullptr; }, 5000));
            // Starts at the count taken before this case, so just its own uploads are looked at.
            // In the upload case both the failed and the repeated one must carry the code.
            for (size_t i = settles; i < Hits(kSettle); ++i)
                EXPECT_EQ(server.RequestsTo(kSettle)[i].Field("code"), "vc-1");
        } else {
            ASSERT_TRUE(BackInLobby());
            EXPECT_EQ(ui().GetWindow(UIWindowName::FinalRes), nullptr);
            EXPECT_FALSE(H::rewardData);
        }
        // Late requests are let in before counting, so a cancelled case would show one sent after
        // the cancel.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(Hits(kCode) - codes, c.codes);
        EXPECT_EQ(Hits(kSettle) - settles, c.settles);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // A reward from a retried case must be gone before the next cancelled case checks that
        // none was set.
        H::rewardData.reset();
    }
}

TEST_F(HuntingGameWindowTest, ARefusedResultShowsItsCodesTextAndContinueLeavesWithTheBalancesAsTheyWere) {
    // The request itself succeeds and the refusal stands in the body. This leads to a dialog with
    // one button and no retry, unlike the status 500 of the test before.
    server.SetReply(kSettle, Reply::Json(R"({"code":"1005","success":"false"})"));
    ASSERT_TRUE(Play());
    EndMatch();
    ASSERT_TRUE(WaitReady(UIWindowName::TipsSingleButton));
    engine::GameObject* dialog = Ready(UIWindowName::TipsSingleButton);
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"), Term("game over"));
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::Waiting));
    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/Button"));
    ASSERT_TRUE(BackInLobby());
    // The balances from `SetUp` must be untouched, because a refused result brings no new ones.
    EXPECT_EQ(game::UserData::GetInstance().GetCoin(), 500);
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 20);
    EXPECT_FALSE(H::rewardData);
    EXPECT_EQ(ui().GetWindow(UIWindowName::FinalRes), nullptr);
}

TEST_F(HuntingGameWindowTest, TheOpponentAnswersSomeEmojisWithAnyEmojiAfterAWaitThatDiesWithTheWindow) {
    // The draws of a seed as the answer makes them: a roll of 1..100, a wait of 1..5 s, an emoji of 8.
    struct Draws {
        int roll;
        float wait;
        int emoji;
    };
    // The order of the draws must match the window's own, since the same seed is replayed there.
    // The upper bound of the integer ranges is excluded: 101 gives rolls up to 100 and 8 gives
    // emojis 0 to 7. Calling this reseeds the shared generator, so the test seeds again before it
    // sends.
    auto draws = [](uint32_t seed) {
        engine::Random::Seed(seed);
        Draws d;
        d.roll = engine::Random::Range(1, 101);
        d.wait = engine::Random::Range(1.0f, 5.0f);
        d.emoji = engine::Random::Range(0, 8);
        return d;
    };
    // The seeds are searched for instead of fixed: one whose roll is below 70 and gets an answer,
    // one whose roll is 70 or more and gets none.
    uint32_t answering = 0, silent = 0;
    while (draws(answering).roll >= 70) ++answering;
    while (draws(silent).roll < 70) ++silent;
    const Draws d = draws(answering);
    // A seed that answers too, but with a different emoji. The last check can then tell a dead
    // answer from one that came and happened to show the same emoji again.
    uint32_t other = answering + 1;
    while (draws(other).roll >= 70 || draws(other).emoji == d.emoji) ++other;

    ASSERT_TRUE(Play());
    // The first emoji below must fall within 20 s of the start; a process that has already run
    // longer would make that check meaningless.
    ASSERT_LT(engine::Time::RealtimeSinceStartup(), 20);
    const auto& bot = window->EmojiBot();
    engine::GameObject* oppBubble = UiDriver::Find(root, "oppEmoji");
    ASSERT_TRUE(UiDriver::Click(root, "BtnEmoji"));
    EXPECT_FALSE(Shown("BtnEmoji")) << "hidden while the picker is open";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return ui().IsWindowInShowing(UIWindowName::Emoji); }, 120));
    ui().Close(UIWindowName::Emoji, false, true);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Shown("BtnEmoji"); }, 120))
        << "back when the picker closed";

    // Less than 20 s since the start (the opponent's last emoji at 0): no answer and no draw.
    engine::Random::Seed(answering);
    Send(MessageDefine::Msg_SendEmoji, game::EmojiEnum::GG);
    EXPECT_EQ(bot.SelfLastEmoji(), game::EmojiEnum::GG);
    EXPECT_EQ(bot.OppEmojiTimeNow(), 0);
    // A seed gives the same first roll again only if nobody has drawn in between.
    EXPECT_EQ(engine::Random::Range(1, 101), d.roll) << "nothing was drawn";

    engine::Time::AddRealTime(20);
    engine::Random::Seed(silent);
    Send(MessageDefine::Msg_SendEmoji, game::EmojiEnum::Laugh);
    EXPECT_EQ(bot.OppEmojiTimeNow(), 0) << "a roll of 70 or more stays silent";

    engine::Random::Seed(answering);
    const double sent = engine::Time::RealtimeSinceStartup();
    Send(MessageDefine::Msg_SendEmoji, game::EmojiEnum::Fear);
    EXPECT_DOUBLE_EQ(bot.OppEmojiTimeNow(), sent) << "stamped when the answer is decided";
    // For a wait of 3.1 s this is 12 - 1 = 11 frames, or 2.75 s, and the bubble is still hidden.
    // Two more frames make 3.25 s, past the wait.
    FrameDriver::Step(static_cast<int>(d.wait / kHuntingGameWindowFrame) - 1, kHuntingGameWindowFrame);
    EXPECT_FALSE(oppBubble->ActiveInHierarchy());
    FrameDriver::Step(2, kHuntingGameWindowFrame);
    EXPECT_TRUE(oppBubble->ActiveInHierarchy());
    EXPECT_EQ(bot.OppLastEmoji(), static_cast<game::EmojiEnum>(d.emoji));
    const double answered = bot.OppEmojiTimeNow();
    EXPECT_GT(answered, sent) << "stamped again when shown";

    engine::Time::AddRealTime(10);
    // This seed would answer, so the silence comes from the 20 s gap and not from the roll.
    engine::Random::Seed(other);
    Send(MessageDefine::Msg_SendEmoji, game::EmojiEnum::Cool);
    EXPECT_EQ(bot.OppEmojiTimeNow(), answered) << "less than 20 s after the answer";

    engine::Time::AddRealTime(20);
    engine::Random::Seed(other);
    Send(MessageDefine::Msg_SendEmoji, game::EmojiEnum::Cool);
    // The stamp moves as soon as an answer is decided, which proves that one is pending before the
    // window is closed.
    EXPECT_GT(bot.OppEmojiTimeNow(), answered) << "an answer is waiting";
    ui().Close(UIWindowName::HuntingGame, false, false);  // kept in the cache, its routines stopped
    // Runs four frames beyond the wait, by which time a live answer would have replaced the last
    // emoji. The bot can still be read, because closing this way does not destroy the window.
    FrameDriver::Step(static_cast<int>(draws(other).wait / kHuntingGameWindowFrame) + 4, kHuntingGameWindowFrame);
    EXPECT_EQ(bot.OppLastEmoji(), static_cast<game::EmojiEnum>(d.emoji)) << "the waiting answer died";
}

}  // namespace
