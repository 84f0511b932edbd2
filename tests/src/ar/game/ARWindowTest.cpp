/*
 * Drives the AR window through its start button, clock, score badge, crosshair and exits, and
 * checks what a player would see. Each test takes as much of the fixture's road (OpenSelect,
 * EnterSingle, FindPlane, Play, or StartGame for all four) as it needs. It then acts by clicks,
 * dialog calls and bus messages, or by writing the static ARGameConfig::TimeRemain and TotalScore
 * that the window reads. Shortening TimeRemain is how a test reaches the end of a game without
 * running a minute of frames.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARWindow.h"
#include "src/data/player/UserData.h"
#include "src/home/lobby/Menu.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/scenes/ManagerScene.h"
#include "tests/src/ar/game/ArFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

namespace MessageDefine = game::MessageDefine;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Looks the window's parts up by path again on each call, so no pointer is kept from a window that
// has since closed.
class ARWindowTest : public ArTest {
protected:
    engine::GameObject* Root() { return WindowRoot(UIWindowName::AR); }
    engine::GameObject* Part(const char* path) { return UiDriver::Find(Root(), path); }
    std::string Text(const char* path) { return UiDriver::ReadText(Root(), path); }
    // Precondition: the AR window is open, since the part and its RectTransform are dereferenced
    // directly.
    engine::Vector2 Crosshair() {
        return Part("zhunxing")->GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // Expected texts come from the localization table by key, so a reworded translation does not
    // break a test.
    static std::string Term(const char* term) {
        return engine::LocalizationTable::Instance().Translate(term);
    }
};

TEST_F(ARWindowTest, TheStartButtonWaitsForTheFirstPlaneAndLaterPlanesChangeNothing) {
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(EnterSingle());
    // Has to be read before FindPlane, because the whole tips frame is inactive once a plane is
    // found.
    EXPECT_EQ(Text("tipsFrame/tips"), Term("AR_MENU_DES"));
    ASSERT_TRUE(FindPlane());
    EXPECT_FALSE(Part("tipsFrame")->ActiveSelf());
    EXPECT_FALSE(Part("readyPanel/guideObj")->ActiveSelf());
    ASSERT_TRUE(Play());
    EXPECT_FALSE(Part("btnStart")->ActiveSelf());
    // Resetting the session makes it look for a plane afresh, and 0.1 s beyond the plane delay is
    // enough for a second report. The ASSERT on PlaneFound proves that the report came; without it
    // the last check would pass even if nothing had happened.
    session->Reset();
    FrameDriver::RunFor(kPlaneDelay + 0.1f);
    ASSERT_TRUE(session->PlaneFound()) << "a second report came";
    EXPECT_FALSE(Part("btnStart")->ActiveSelf());
}

TEST_F(ARWindowTest, TheClockCountsWholeSecondsUpAndEndsBelowZero) {
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(Text("gamePanel/timeTxt"), "60");
    // The label rounds up. One frame of 1/60 s leaves about 59.18, shown as 60; another 0.3 s
    // leaves about 58.88, shown as 59.
    game::ARGameConfig::TimeRemain = 59.2f;
    Step();
    EXPECT_EQ(Text("gamePanel/timeTxt"), "60");
    FrameDriver::RunFor(0.3f);
    EXPECT_EQ(Text("gamePanel/timeTxt"), "59");
    BusRecorder over({MessageDefine::Msg_GameOver});
    // One and a half frames of time: the first Step leaves half a frame, the second goes half a
    // frame below zero. This puts the end of the game on a known frame.
    game::ARGameConfig::TimeRemain = 1.5f / 60;
    Step();
    EXPECT_EQ(Text("gamePanel/timeTxt"), "1") << "0.008 s left rounds up";
    EXPECT_TRUE(over.Empty());
    Step();
    EXPECT_EQ(over.Count(), 1u) << "the first frame below zero ends it";
    // The overshoot below zero is not kept: both the shown number and the remaining time end at
    // exactly 0.
    EXPECT_EQ(Window()->timeShow, 0);
    EXPECT_EQ(game::ARGameConfig::TimeRemain, 0);
    EXPECT_TRUE(game::ARGameConfig::isGameOver);
    EXPECT_TRUE(Part("resultPanel")->ActiveSelf());
    EXPECT_FALSE(Part("gamePanel")->ActiveSelf());
    EXPECT_FALSE(Part("btnClose")->ActiveSelf());
    // Thirty more frames with the time at 0 must not announce the end again.
    Step(30);
    EXPECT_EQ(over.Count(), 1u);
}

// The badge rises and fades for about a second. A second pop in that time has to restart position,
// alpha, sprite and active time together, or the new score would show half faded or vanish early.
TEST_F(ARWindowTest, ASecondPopRestartsTheBadge) {
    ASSERT_TRUE(StartGame());
    BusRecorder sounds({MessageDefine::PLAY_EFFECT});
    auto& bus = game::UnsafeMsgCenter::Instance();
    engine::GameObject* badge = Part("gamePanel/scoreImg");
    auto* rect = badge->GetComponent<engine::RectTransform>();
    auto* image = badge->GetComponent<engine::Image>();
    // The total and the pop are separate inputs: the score text shows TotalScore, while the
    // message carries the points of one pop. Hence 1, then 4 with a message of 3.
    game::ARGameConfig::TotalScore = 1;
    bus.RunListener(MessageDefine::Msg_ShowScoreAnim, int32_t{1});
    // Far enough into the first run that height and alpha have both visibly changed, so the
    // restart below can be told from a badge that never moved.
    FrameDriver::RunFor(0.45f);
    EXPECT_GT(rect->AnchoredPosition().y, 200);
    EXPECT_LT(image->GetColor().a, 1);
    game::ARGameConfig::TotalScore = 4;
    bus.RunListener(MessageDefine::Msg_ShowScoreAnim, int32_t{3});
    EXPECT_EQ(Text("gamePanel/scoreTxt"), "4");
    EXPECT_EQ(sounds.Entries(), (std::vector<std::string>{"PLAY_EFFECT:1", "PLAY_EFFECT:3"}));
    // Checked with no frame run since the message, so the reset happens inside the listener and
    // not on the next update.
    EXPECT_NEAR(rect->AnchoredPosition().y, 4, 1e-3);
    EXPECT_EQ(image->GetColor().a, 1);
    // Sprites are indexed from zero by points: a pop of 3 uses index 2.
    EXPECT_EQ(image->Sprite(), game::ARWindow::scoreSps[2]);
    FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 260, 1e-3);
    // With the 0.5 s above this makes 1.1 s since the second pop, by which time the badge has
    // switched itself off.
    FrameDriver::RunFor(0.6f);
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(ARWindowTest, TheCrosshairShowsOnlyWhileTouchedAndNeverOnTheResult) {
    ASSERT_TRUE(StartGame());
    auto& bus = game::UnsafeMsgCenter::Instance();
    // An aim report alone must not bring the crosshair in; a touch has to be held as well.
    bus.RunListener(MessageDefine::Msg_AimPos);
    EXPECT_EQ(Crosshair(), game::ARWindow::kOffScreen) << "no finger down";
    ASSERT_TRUE(DrawFully());
    EXPECT_NE(Crosshair(), game::ARWindow::kOffScreen);
    EXPECT_NEAR(Part("zhunxing")->GetTransform().LocalScale().x, game::ARWindow::kCrosshairScale, 1e-4);
    auto* anim = Part("zhunxing")->GetComponent<engine::SkeletalAnimation2D>();
    const double aim = game::UserData::GetInstance().GetEquipSightData().aim_speed;
    // The animation runs at the mean of the sight's aim_speed and 1, so an aim_speed of 2 gives a
    // time scale of 1.5.
    EXPECT_FLOAT_EQ(anim->TimeScale(), static_cast<float>((aim + 1) / 2));
    ASSERT_NE(anim->Current(0), nullptr);
    EXPECT_EQ(anim->Current(0)->animation, "animation2");
    // Less than one frame is left, so the next Step ends the game while the finger from DrawFully
    // is still down.
    game::ARGameConfig::TimeRemain = 0.001f;
    Step();
    EXPECT_EQ(Crosshair(), game::ARWindow::kOffScreen);
    FrameDriver::RunFor(0.1f);
    bus.RunListener(MessageDefine::Msg_AimPos);
    EXPECT_NE(Crosshair(), game::ARWindow::kOffScreen) << "a late aim report still lands";
    // The late report moved the crosshair back in although the result is up. It must be off screen
    // again 0.12 s later, with the finger still held.
    FrameDriver::RunFor(0.12f);
    EXPECT_EQ(Crosshair(), game::ARWindow::kOffScreen);
    // DrawFully leaves the finger down, so the test lifts it itself.
    Release();
}

TEST_F(ARWindowTest, CloseAsksDuringAGameWhileTheClockRunsAndLeavesAtOnceOnTheResult) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(UiDriver::Click(Root(), "btnClose"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    auto* dialog =
        dynamic_cast<game::TipsDoubleButtonWindow*>(ui().GetWindow(UIWindowName::TipsDoubleButton));
    ASSERT_NE(dialog, nullptr);
    // Thirty frames take about 0.5 s; asking for a drop of more than 0.4 s leaves room for
    // rounding.
    const float left = game::ARGameConfig::TimeRemain;
    Step(30);
    EXPECT_LT(game::ARGameConfig::TimeRemain, left - 0.4f) << "the dialog does not stop the clock";
    // The left button stays in the game: the window and its controller must both survive it.
    dialog->OnClickLeft();
    Step(30);
    EXPECT_TRUE(Showing(UIWindowName::AR));
    EXPECT_NE(Game(), nullptr);
    game::ARGameConfig::TimeRemain = 0.001f;
    Step();
    // On the result there is nothing left to lose, so this click leads straight to the lobby
    // controller without the question.
    ASSERT_TRUE(UiDriver::Click(Root(), "resultPanel/btnBack"));
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
    ASSERT_NE(lobby, nullptr);
    EXPECT_NE(lobby->GetComponent<game::Menu>(), nullptr);
}

TEST_F(ARWindowTest, TheExitOfTheDialogLeavesTheGame) {
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(UiDriver::Click(Root(), "btnClose"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }));
    auto* dialog =
        dynamic_cast<game::TipsDoubleButtonWindow*>(ui().GetWindow(UIWindowName::TipsDoubleButton));
    ASSERT_NE(dialog, nullptr);
    // Recording starts after the dialog is up, so the one message counted belongs to the right
    // button.
    BusRecorder bus({MessageDefine::CLOSE_ONEVSONE});
    dialog->OnClickRight();
    // The message and the home window arrive over later frames, so both are waited for instead of
    // being checked at once.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Count() == 1; }));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::Home); }));
}

TEST_F(ARWindowTest, WithoutARSupportTheWindowSaysSoAndItsButtonLeaves) {
    // SetUp turns support on for each test, so it is switched off here, before the click that
    // enters the mode.
    game::ARGame::isSupport = false;
    ASSERT_TRUE(OpenSelect());
    ASSERT_TRUE(UiDriver::Click(WindowRoot(UIWindowName::ArSelect), "singleBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }));
    auto* tips = dynamic_cast<game::TipsSingleButtonWindow*>(ui().GetWindow(UIWindowName::TipsSingleButton));
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->ContentString(), Term("AR_CANNOT_USE"));
    tips->OnClick();
    // Waiting for both conditions matters: Home has to show and the AR window has to be gone from
    // the manager, not just hidden.
    EXPECT_TRUE(FrameDriver::RunUntil(
        [&] { return Showing(UIWindowName::Home) && !ui().GetWindow(UIWindowName::AR); }));
}

}  // namespace
}  // namespace ar_test
