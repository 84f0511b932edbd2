/*
 * Plays the tutorial in simulated frames, touches and key presses, and checks what the player
 * sees, the state left behind and the events reported. Tests that go through EnterGuide get a real
 * controller in `guide`, then wait on the static GuideWindow::step or on recorded messages before
 * reading anything that the lesson builds. The window tests show the window alone and send it the
 * messages themselves, which pins its own rules apart from the controller. Settings, player data
 * and the step are shared static state, so tests with several entries reset what the previous one
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "src/career/GuideGame.h"
#include "src/career/GuidePanel.h"
#include "src/career/GuideWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/Menu.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/startup/starter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/targets/Target.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::GuideWindow;
using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

// The tutorial entered as the login does for a player who has not finished it.
class GuideTest : public career_test::CareerTest {
protected:
    // The recorder is made after the base set-up and two frames, so nothing sent earlier is in it.
    // It is not emptied during a test: Saw answers for everything since this point.
    void SetUp() override {
        CareerTest::SetUp();
        game::Statistics::IsSupportFirebase();
        Step(2);
        // Messages are recorded by name, so a new Saw or Count check on `calls` needs its message
        // added to this list.
        calls = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_GameUIEnter, MessageDefine::Msg_ShowWindAnim, MessageDefine::Msg_WindAnimOver,
            MessageDefine::Msg_ShowStep1, MessageDefine::Msg_ShowStep4, MessageDefine::Msg_ShowGuideOver,
            MessageDefine::Msg_SingleGameLoadOver, MessageDefine::Msg_GuideAgain,
            MessageDefine::Msg_LoadingUIExitOver, MessageDefine::PLAY_IngameBGM});
    }

    // Returns null when no controller is made or it has no GuideGame, hence the ASSERT_NE at each
    // call. `guide` is a plain pointer that each entry overwrites; once the lesson has returned to
    // the home screen it must not be read.
    game::GuideGame* EnterGuide() {
        ui().CloseAllWindow(false, true);
        // Loading goes up before the controller exists. The whole-lesson test later expects
        // Msg_LoadingUIExitOver in the record, with the music as the next entry.
        ui().Show(UIWindowName::Loading);
        engine::GameObject* object = game::ManagerScene::CreateController(game::ManagerScene::GuideGame);
        guide = object ? object->GetComponent<game::GuideGame>() : nullptr;
        return guide;
    }
    // Looked up on each call and null until the window exists, so a test can poll it while the
    // scene is loading.
    engine::GameObject* Window() {
        game::BaseWindow* window = ui().GetWindow(UIWindowName::Guide);
        return window ? window->GetGameObject() : nullptr;
    }
    // Tests for equality: it succeeds at once if the step already has this value, and times out if
    // the lesson has moved past it between two checks.
    bool RunToStep(int step, int frames = 600) {
        return FrameDriver::RunUntil([step] { return GuideWindow::step == step; }, frames);
    }
    // Back on the home screen: the lobby controller made with its view, the tutorial marked done.
    ::testing::AssertionResult AtHome() {
        // The current controller may be null, or still be one without a Menu, while scenes change,
        // so both are checked on every poll.
        if (!FrameDriver::RunUntil(
                [] {
                    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
                    return lobby && lobby->GetComponent<game::Menu>();
                },
                600))
            return ::testing::AssertionFailure() << "no lobby controller";
        auto* menu = game::ManagerScene::CurSceneController->GetComponent<game::Menu>();
        // The lobby alone is not enough, since it can open on other views; GoToView tells which
        // one it was made with.
        if (menu->GoToView != UIWindowName::Home) return ::testing::AssertionFailure() << "not the home view";
        // The default of 0 makes a missing key count as not done, which the early-exit test relies
        // on after deleting it.
        if (engine::Settings::Instance().GetInt(game::PlayerPreferDefine::CompleteGuide, 0) != 1)
            return ::testing::AssertionFailure() << "the tutorial is not marked done";
        return ::testing::AssertionSuccess();
    }
    bool Saw(const char* message) const { return calls->Saw(message); }
    std::vector<std::string> Funnel() const {
        std::vector<std::string> steps;
        // rfind with position 0 can match only at the start, so this is a prefix test. Order and
        // repeats are kept, so a step reported twice fails an exact comparison.
        for (const std::string& e : fakes->analytics.designEvents)
            if (e.rfind("FTE_", 0) == 0) steps.push_back(e);
        return steps;
    }

    game::GuideGame* guide = nullptr;
    // Held by pointer because it can be made only in SetUp, once the base fixture is ready.
    std::unique_ptr<BusRecorder> calls;
};

// Goes through the lesson once, in order: entry, an arrow without wind, the wind box, an arrow
// with wind, the closing tip, home. Each part waits for its message or step and leaves the state
// that the next one needs, so the blocks cannot be swapped.
TEST_F(GuideTest, TheWholeLessonIsPlayedByTouchAndEndsOnTheHomeScreen) {
    // A value that differs from the archer expected below, so hero_1 cannot have been picked by
    // it.
    game::UserData::GetInstance().Sex = "2";
    // Every number here differs from what the lesson should use: the distance is 30 against 12, so
    // a config still holding the career level shows up in the first checks.
    game::LevelInfo career;
    career.levelId = 7;
    career.TargetDistance = 30;
    career.WindMax = 4;
    UseLevel(career);
    SingleGameConfig::GetInstance().HitNum = 0;  // the lesson keeps no arrow count of its own
    // A reference, so the check of the three flags after the last arrow reads the live data and
    // not a copy taken here.
    game::LevelData& tasks = SingleGameConfig::GetInstance().CurData;
    // Nor does it reset the task flags (the shared shot code books them) or end early because they are done.
    tasks.OneComplete = tasks.TwoComplete = tasks.ThreeComplete = true;
    // On a phone of a store channel, where attribution events are sent; logged in, where a career level
    // would count towards an interstitial.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::GooglePlay;
    LogIn();
    // A new record and an ended path give the two interstitial checks after step 1 a known
    // starting point.
    game::InterstitialController::OpData = game::LocalOperationData{};
    game::InterstitialController::End();
    ASSERT_NE(EnterGuide(), nullptr);
    // `guide` cannot tell that its object was destroyed, but a handle turns false, which the check
    // after the return home uses.
    engine::Handle<game::GuideGame> alive(guide);
    EXPECT_EQ(SingleGameConfig::config.TargetDistance, 12);
    EXPECT_EQ(SingleGameConfig::config.levelId, game::LevelInfo{}.levelId) << "a fresh record, not the career's";

    // The scene, target and archer are read only after this message; before it the handles may
    // still be empty.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Saw(MessageDefine::Msg_SingleGameLoadOver); }, 600));
    ASSERT_TRUE(guide->cj);
    EXPECT_EQ(guide->cj->Name(), "scene-1");
    ASSERT_TRUE(guide->JianBa);
    // The target stands at the configured distance: TargetDistance 12 gives z = 12.
    EXPECT_NEAR(guide->JianBa->GetTransform().Position().z, 12, 1e-3);
    EXPECT_EQ(SingleGameConfig::CurTarget.Get(), guide->JianBa->GetComponent<game::Target>());
    ASSERT_TRUE(guide->Hero);
    EXPECT_EQ(guide->Hero->Name().rfind("hero_1", 0), 0u) << "archer 1 whatever the sex";
    game::DistanceBar* bar = nullptr;
    // Looks at direct children only and stops at the first bar, so the test also fixes where in
    // the tree the bar hangs.
    for (size_t i = 0; i < guide->GetGameObject()->ChildCount() && !bar; ++i)
        bar = guide->GetGameObject()->Child(i)->GetComponent<game::DistanceBar>();
    ASSERT_NE(bar, nullptr) << "the distance bar is the controller's";
    EXPECT_EQ(bar->Meter(), 12);
    auto barTemplate = engine::Resources::Load<engine::Template>(game::SingleGame::kBarPath);
    ASSERT_NE(barTemplate, nullptr);
    // A second bar made from the same template shows where the template itself stands. Subtracting
    // it leaves just the shift applied by the lesson, so moving the template does not break the
    // test.
    engine::GameObject* plain = barTemplate->Instantiate();
    const engine::Vector3 moved = bar->GetTransform().Position() - plain->GetTransform().Position();
    // Removed at once, so that the extra bar is not in the world while the lesson runs.
    engine::World::Instance().DestroyImmediate(plain);
    EXPECT_NEAR(moved.x, 0.9, 1e-3);
    EXPECT_NEAR(moved.y, 0, 1e-3);
    EXPECT_NEAR(moved.z, 9, 1e-3);

    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Window() != nullptr; }, 600)) << "shown with the fly-in";
    EXPECT_EQ(GuideWindow::step, 0);
    ASSERT_TRUE(RunToStep(1)) << "step 1 after the entry";
    // A copy, so the iterators below stay valid while further messages are recorded.
    const std::vector<std::string> entries = calls->Entries();
    const auto started = std::find(entries.begin(), entries.end(), MessageDefine::Msg_LoadingUIExitOver);
    ASSERT_NE(started, entries.end());
    // started[1] is read below, so there has to be an entry after the found one.
    ASSERT_NE(started + 1, entries.end());
    // An entry with an argument reads as name, colon, argument. Being next in the record means
    // next among the recorded messages; others may have come between.
    EXPECT_EQ(started[1], std::string(MessageDefine::PLAY_IngameBGM) + ":BG1") << "the music once loading has gone";
    EXPECT_EQ(calls->Count(MessageDefine::PLAY_IngameBGM), 1u);
    EXPECT_EQ(game::InterstitialController::OpData->singleRecord, 0) << "the lesson counts no interstitial";
    EXPECT_EQ(game::InterstitialController::CurrentBeginPath, "");
    EXPECT_TRUE(Saw(MessageDefine::Msg_GameUIEnter));
    EXPECT_FALSE(Saw(MessageDefine::Msg_ShowWindAnim)) << "no wind is drawn for the first arrow";
    EXPECT_EQ(SingleGameConfig::GetInstance().Wind, 0);
    // Kept as a handle because the controller puts another arrow in guide->arrows; this one must
    // turn false when it is destroyed.
    engine::Handle<engine::GameObject> first = guide->arrows;
    ASSERT_TRUE(first);

    ASSERT_TRUE(Shoot()) << "first arrow";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Saw(MessageDefine::Msg_ShowWindAnim); }, 600));
    // Step 2 has come and gone during the shot, as the aim view moves 1 to 2.
    EXPECT_EQ(GuideWindow::step, 3);
    EXPECT_EQ(SingleGameConfig::GetInstance().Wind, 2);
    EXPECT_EQ(SingleGameConfig::GetInstance().WindDir, 1);
    // The expected text is built from the table's own translation, so it holds in any language;
    // wind 2 is written with one decimal, as 2.0.
    EXPECT_EQ(UiDriver::ReadText(Window(), "windAnimObj/windText"),
              engine::LocalizationTable::Instance().Translate("WIND") + " <color=#09FF6E>2.0</color>");
    EXPECT_FALSE(first) << "the first arrow left the target when the second was readied";
    EXPECT_TRUE(guide->arrows);
    // Long enough to show that the box does not go on by itself; without the wait, the missing
    // message would prove little.
    FrameDriver::RunFor(3);
    EXPECT_FALSE(Saw(MessageDefine::Msg_WindAnimOver)) << "the box waits for the tap";
    EXPECT_FALSE(UiDriver::Find(Window(), "windAnimObj/windAnimArrowTrans")->ActiveSelf())
        << "the arrow comes with the tap, not parked outside the box";
    UiDriver::TapAt({540, 960});
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Saw(MessageDefine::Msg_ShowStep4); }, 600));
    auto* box = engine::RectTransform::Of(UiDriver::Find(Window(), "windAnimObj"));
    ASSERT_NE(box, nullptr);
    // After the tap the box ends in its corner. Half a unit of tolerance leaves room for the end
    // of the movement.
    EXPECT_NEAR(box->AnchoredPosition().x, GuideWindow::kWindCorner.x, 0.5);
    EXPECT_NEAR(box->AnchoredPosition().y, GuideWindow::kWindCorner.y, 0.5);
    EXPECT_TRUE(UiDriver::Find(Window(), "windAnimObj/windAnimArrowTrans")->ActiveSelf());
    EXPECT_EQ(GuideWindow::step, 4);

    // HitNum 0 would be no arrows left if the lesson counted them; the shot shows that it does
    // not.
    ASSERT_TRUE(Shoot()) << "second arrow, with HitNum still 0";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Saw(MessageDefine::Msg_ShowGuideOver); }, 600));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsSingleButton); }, 300));
    EXPECT_TRUE(tasks.OneComplete && tasks.TwoComplete && tasks.ThreeComplete);
    // Counts instead of searching, so that a tutorial reported twice fails as well.
    EXPECT_EQ(std::count(fakes->attribution.events.begin(), fakes->attribution.events.end(),
                         game::Statistics::EventToken("tutorial")),
              1)
        << "the finished tutorial's attribution event";
    // Shows that the count above looked for a real token and did not match empty text.
    EXPECT_FALSE(game::Statistics::EventToken("tutorial").empty());
    engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsSingleButton)->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"),
              engine::LocalizationTable::Instance().Translate("Perfect!Now you finished the tutorial"));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/Button"));
    ASSERT_TRUE(AtHome());
    EXPECT_FALSE(alive) << "the controller has gone";

    // The exact order, without gaps or repeats. FTE_map_new_11 is absent on purpose: that is the
    // event of the try-again test, so here the map series goes from 10 to 12.
    EXPECT_EQ(Funnel(), (std::vector<std::string>{
                            "FTE_map_new_3", "FTE_new_guide_3", "FTE_map_new_4", "FTE_new_guide_4",
                            "FTE_map_new_5", "FTE_new_guide_5", "FTE_map_new_6", "FTE_new_guide_6",
                            "FTE_map_new_7", "FTE_new_guide_7", "FTE_map_new_8", "FTE_new_guide_8",
                            "FTE_map_new_9", "FTE_new_guide_9", "FTE_map_new_10", "FTE_new_guide_10",
                            "FTE_map_new_12", "FTE_new_guide_11"}));
    const auto& app = fakes->analytics.appEvents;
    EXPECT_TRUE(std::any_of(app.begin(), app.end(), [](const auto& e) { return e.name == "Act_TutorialEvent"; }));
}

// Both early ways out mark the tutorial done, so the next login goes to the home screen.
TEST_F(GuideTest, LeavingEarlyMarksTheTutorialDone) {
    struct Case {
        const char* name;
        bool backKey;
    };
    // Both ways run in one test, so the second entry also shows that the lesson can be started
    // again after it was left.
    for (const Case& c : {Case{"back key", true}, Case{"pause, Leave Game", false}}) {
        SCOPED_TRACE(c.name);
        // Deleted for each case, or the mark left by the first way out would let the second pass
        // AtHome without setting it.
        engine::Settings::Instance().DeleteKey(game::PlayerPreferDefine::CompleteGuide);
        ASSERT_NE(EnterGuide(), nullptr);
        ASSERT_TRUE(RunToStep(1));
        if (c.backKey) {
            engine::Input::KeyDown(engine::KeyCode::Escape);
            // The key stays down for a frame so that the game can read it, and is released so that
            // it is not held in the next case.
            Step();
            engine::Input::KeyUp(engine::KeyCode::Escape);
        } else {
            ASSERT_TRUE(UiDriver::Click(Window(), "pause"));
            // The buttons are clicked only once the dialog has fully entered.
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::TipsDoubleButton); }, 300));
            engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
            EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), "Do you want to exit game?");
            EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), "Resume");
            EXPECT_EQ(UiDriver::ReadText(tips, "Bg/rightButton/rightButtonTxt"), "Leave Game");
            ASSERT_TRUE(UiDriver::Click(tips, "Bg/rightButton"));
        }
        ASSERT_TRUE(AtHome());
        Step(5);
        // The step is static and outlives the window. Left at 1, it could satisfy the next case's
        // RunToStep(1) before its lesson has begun.
        GuideWindow::step = 0;
    }
}

// The first arrow misses (the target is out of the way): the wind lesson follows all the same.
TEST_F(GuideTest, TryAgainRestartsTheLessonAtItsFirstArrow) {
    ASSERT_NE(EnterGuide(), nullptr);
    ASSERT_TRUE(RunToStep(1));
    // With the target inactive the arrow has nothing to hit, so the miss does not depend on the
    // aim.
    guide->JianBa->SetActive(false);
    ASSERT_TRUE(Shoot());
    EXPECT_FALSE(game::GameShare::HitCollider) << "a miss";
    EXPECT_EQ(SingleGameConfig::GetInstance().TotalBull, 0);
    ASSERT_TRUE(RunToStep(3));
    EXPECT_EQ(SingleGameConfig::GetInstance().Wind, 2);
    guide->JianBa->SetActive(true);
    // Set to the opposite of the lesson's direction, so that the 1 expected after the click must
    // have been written by the restart.
    SingleGameConfig::GetInstance().WindDir = -1;
    // The second arrow, readied after the miss. The handle shows that the restart destroys it and
    // does not reuse it.
    engine::Handle<engine::GameObject> shotArrow = guide->arrows;
    ASSERT_TRUE(shotArrow);
    ASSERT_TRUE(UiDriver::Click(Window(), "tryAgain"));
    Step();
    EXPECT_TRUE(Saw(MessageDefine::Msg_GuideAgain));
    EXPECT_TRUE(Saw(MessageDefine::Msg_ShowStep1));
    EXPECT_EQ(SingleGameConfig::GetInstance().WindDir, 1);
    EXPECT_FALSE(shotArrow) << "the arrow in hand is replaced";
    EXPECT_TRUE(guide->arrows);
    // Both steps pass within the single frame stepped after the click, so only the second can be
    // seen here.
    EXPECT_EQ(GuideWindow::step, 1) << "step 0, then step 1 again";
    EXPECT_TRUE(guide->secondArrow);
    EXPECT_EQ(SingleGameConfig::GetInstance().Wind, 0);
    EXPECT_FALSE(UiDriver::Find(Window(), "windAnimObj")->ActiveSelf());
    const std::vector<std::string>& funnel = fakes->analytics.designEvents;
    EXPECT_NE(std::find(funnel.begin(), funnel.end(), "FTE_map_new_11"), funnel.end());
    // The lesson runs again: the next arrow brings the wind lesson, not the end.
    ASSERT_TRUE(Shoot());
    // Step 3 follows the first arrow of a lesson. Had the restart kept its place, this shot would
    // have ended the tutorial.
    ASSERT_TRUE(RunToStep(3));
    EXPECT_FALSE(Saw(MessageDefine::Msg_ShowGuideOver));
}

// The reduced score display: the ring grade alone, one picture; a shot without points fades in place and
// takes 2 s (0.5 in, 1 held, 0.5 out) before the camera may return; a scoring one pops up for 1.9 s.
TEST_F(GuideTest, ScoreShowsTheRingGradeAndAMissFadesInPlace) {
    // One shot: the grade and language put in, then the picture, the sound, the lower image and
    // the time that must come out.
    struct Case {
        const char* name;
        int curBull;
        const char* language;
        const char* sprite;
        const char* sound;
        bool bottom;
        float seconds;  // until the camera is handed back
    };
    // Grades up to 0 share picture 0, and 11 has a word picture; both come from a language folder.
    // The number grades 7 and 10 use one picture for all languages and show scoreBot as well.
    // German has its own folder, while Italian falls back on the English one.
    const Case cases[] = {
        {"a miss", -1, "English", "score/English/game_battle_num0", "0", false, 2.0f},
        {"a frame hit", 0, "German", "score/German/game_battle_num0", "0", false, 2.0f},
        {"a bull's eye", 11, "English", "score/English/game_battle_num11", "11", false, 1.9f},
        {"Italian reads English", 11, "Italian", "score/English/game_battle_num11", "11", false, 1.9f},
        {"grade 7", 7, "English", "score/game_battle_num7", "7", true, 1.9f},
        {"grade 10", 10, "English", "score/game_battle_num10", "10", true, 1.9f},
    };
    // The call returns the error text, so an empty string means that the catalogue was loaded.
    ASSERT_EQ(engine::SpriteTable::LoadCatalogue(game::starter::kSpriteCatalogue), "");
    // No controller is made, so nothing else in this test answers the score message or moves the
    // camera.
    ui().Show(UIWindowName::Guide);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Guide); }, 300));
    engine::GameObject* window = Window();
    auto& language = engine::LocalizationTable::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        language.AddLanguage(c.language);
        ASSERT_TRUE(language.SetCurrentLanguage(c.language));
        SingleGameConfig::GetInstance().CurBull = c.curBull;
        // A new recorder for each case, so that the exact entries and the count of 1 belong to
        // this shot alone.
        BusRecorder bus({MessageDefine::PLAY_EFFECT, MessageDefine::Msg_CameraGoBack});
        // Listeners run inside this call: the sound, the picture and the starting alpha are
        // checked with no frame in between.
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ShowScoreAnim);
        EXPECT_EQ(bus.Entries(), std::vector<std::string>{std::string("PLAY_EFFECT:") + c.sound});
        auto* image = UiDriver::Find(window, "scoreAnimObj/scoreImg")->GetComponent<engine::Image>();
        EXPECT_EQ(image->Sprite(), c.sprite);
        EXPECT_EQ(UiDriver::Find(window, "scoreAnimObj/scoreBot")->ActiveSelf(), c.bottom);
        auto* group = UiDriver::Find(window, "scoreAnimObj")->GetComponent<engine::CanvasGroup>();
        EXPECT_FLOAT_EQ(group->Alpha(), c.curBull > 0 ? 1.0f : 0.0f) << "a miss starts unseen";
        // Brackets the end from both sides. For a miss of 2.0 s the camera must still wait at 1.9
        // s and be handed back by 2.1 s; for 1.9 s the checks fall at 1.8 and 2.0.
        FrameDriver::RunFor(c.seconds - 0.1f);
        EXPECT_FALSE(bus.Saw(MessageDefine::Msg_CameraGoBack)) << "still on screen";
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(bus.Count(MessageDefine::Msg_CameraGoBack), 1u);
        EXPECT_FALSE(UiDriver::Find(window, "scoreAnimObj")->ActiveSelf()) << "hidden at its end";
    }
}

// Covers the two guards on the first steps: step 1 may not come before the entry has played, and
// step 2 needs the aim view, not just a touch. It also takes the old scene, which changes the
// scene's name and the funnel's event names.
TEST_F(GuideTest, StepOneWaitsForTheEntryAndOnlyTheAimViewAdvancesIt) {
    game::UserData::GetInstance().useOldScene = true;
    ASSERT_NE(EnterGuide(), nullptr);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Window() != nullptr; }, 600));
    ASSERT_TRUE(guide->cj);
    EXPECT_EQ(guide->cj->Name(), "scene-1-old");
    // Just short of the 1.8 s of fade and hold, so step 0 must still stand; the 30 frames after it
    // are enough for step 1.
    FrameDriver::RunFor(1.7f);
    EXPECT_EQ(GuideWindow::step, 0) << "0.3 s of fade and 1.5 s of hold come first";
    ASSERT_TRUE(RunToStep(1, 30));

    // A touch lifted before the sight view is reached leaves the step where it was.
    engine::Input::PointerDown({300, 700});
    // Three frames of touch are too short to reach the sight view.
    Step(3);
    engine::Input::PointerUp({300, 700});
    // Gives a late advance time to show before the step is checked.
    Step(30);
    EXPECT_EQ(GuideWindow::step, 1);
    ASSERT_TRUE(Shoot());
    const std::vector<std::string>& funnel = fakes->analytics.designEvents;
    // The aborted touch must not have reported step 2 either, so the count covers both touches.
    EXPECT_EQ(std::count(funnel.begin(), funnel.end(), "FTE_map_old_5"), 1) << "step 2 once, by the aim view";
    EXPECT_TRUE(RunToStep(3));
}

// Unlike a career level, the lesson keeps what the lobby had: the deep-link switch, the downloaded heads and
// the resource cache.
TEST_F(GuideTest, CreationLeavesTheLinkSwitchAndTheCachesAlone) {
    // All three are set before the entry and checked after it, since a value that was never there
    // could not be seen to survive.
    game::SDKManager::SetChallengeEnable(true);
    game::UserData::GetInstance().heads["fb-1"] = std::make_shared<const std::string>("png");
    game::ResourcesManager::LoadSync("prefab/hero/bones", nullptr);
    // Confirms the starting point: without a cached prefab the last check would say nothing about
    // the entry.
    ASSERT_TRUE(game::ResourcesManager::IsCached("prefab/hero/bones"));
    ASSERT_NE(EnterGuide(), nullptr);
    Step();
    EXPECT_TRUE(game::SDKManager::CanEnterChallenge());
    EXPECT_TRUE(game::UserData::GetInstance().HasHead("fb-1"));
    EXPECT_TRUE(game::ResourcesManager::IsCached("prefab/hero/bones"));
}

// The steps through the window alone: the aim view moves 1 to 2 and 4 to 5 only; the release hides the
// gesture, the welcome and every step panel, whatever step it came in.
TEST_F(GuideTest, OnlySteps1And4AdvanceOnTheAimViewAndTheShotHidesEveryPanel) {
    struct Case {
        int from;
        int after;  // the step after "Msg_AimPos"
    };
    // Every step is tried as a starting point, so the three that must stay put are covered too: 1
    // gives 2 and 4 gives 5, while 2, 3 and 5 keep their number.
    const Case cases[] = {{1, 2}, {2, 2}, {3, 3}, {4, 5}, {5, 5}};
    ui().Show(UIWindowName::Guide);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::Guide); }, 300));
    auto* window = dynamic_cast<GuideWindow*>(ui().GetWindow(UIWindowName::Guide));
    ASSERT_NE(window, nullptr);
    engine::GameObject* root = Window();
    // Calls the step methods directly, so any step can be the start without playing up to it.
    // Numbers outside 1 to 4 fall to step 5.
    auto show = [window](int number) {
        switch (number) {
            case 1: window->Step1(); break;
            case 2: window->Step2(); break;
            case 3: window->Step3(); break;
            case 4: window->Step4(); break;
            default: window->Step5(); break;
        }
    };
    // Lists the numbers of all visible panels, so comparing with a single number also proves that
    // the others are hidden.
    auto shownPanels = [root] {
        std::vector<int> shown;
        for (int i = 1; i <= GuideWindow::kSteps; ++i)
            if (UiDriver::Find(root, ("step" + std::to_string(i)).c_str())->ActiveSelf()) shown.push_back(i);
        return shown;
    };
    auto& bus = game::UnsafeMsgCenter::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE("from step " + std::to_string(c.from));
        show(c.from);
        bus.RunListener(MessageDefine::Msg_AimPos);
        EXPECT_EQ(GuideWindow::step, c.after);
        EXPECT_EQ(shownPanels(), std::vector<int>{c.after});
        // Switched on by hand, so that the release has something to hide in every case.
        UiDriver::Find(root, "welcome")->SetActive(true);
        window->Step1();  // the hold gesture up
        // Goes to the step under test after Step1 has raised the gesture; the check below makes
        // sure that it is still up before the shot.
        show(c.after);
        ASSERT_TRUE(UiDriver::Find(root, "gesture")->ActiveSelf());
        bus.RunListener(MessageDefine::Msg_Shoot);
        EXPECT_EQ(shownPanels(), std::vector<int>{});
        EXPECT_FALSE(UiDriver::Find(root, "gesture")->ActiveSelf());
        EXPECT_FALSE(UiDriver::Find(root, "welcome")->ActiveSelf());
    }
}

// A panel's hint follows its mode, read on its first frame.
TEST_F(GuideTest, APanelShowsTheSightHintForMode1AndTheWindHintOtherwise) {
    struct Case {
        int mode;
        bool sight;
        bool wind;
    };
    for (const Case& c : {Case{1, true, false}, Case{0, false, true}, Case{2, false, true}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        engine::GameObject* panel = engine::GameObject::Create("panel");
        engine::GameObject* sight = engine::GameObject::Create("bowsight", panel);
        engine::GameObject* wind = engine::GameObject::Create("wind", panel);
        // Both hints start opposite to the expected state, so a panel that leaves either of them
        // alone fails.
        sight->SetActive(!c.sight);
        wind->SetActive(!c.wind);
        // The mode has to be in place before the next frame, since the panel reads it once then.
        panel->AddComponent<game::GuidePanel>()->mode = c.mode;
        Step();
        EXPECT_EQ(sight->ActiveSelf(), c.sight);
        EXPECT_EQ(wind->ActiveSelf(), c.wind);
        engine::World::Instance().DestroyImmediate(panel);
    }
}

}  // namespace
