/*
 * Checks the career HUD through what a player would see and touch: texts, pictures, active
 * objects, clicks and the back key. Most tests open it without a level controller, set values in
 * SingleGameConfig, send the bus message that the controller would send and read the window's
 * tree. Timed displays are probed shortly before and shortly after their expected end. The order
 * matters throughout: values go in before the message, because messages such as Msg_BullNum carry
 * none and the HUD reads the shared config. The last test plays a real draw, with controller, hand
 * and camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/SkeletalAnimation2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Camera.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/startup/starter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/UiDriver.h"

using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace MessageDefine = game::MessageDefine;

namespace {

using game::Bus;

// Positions come out of animated floats, so each axis may be off by 0.01; `what` names the
// position in the failure.
void ExpectAt(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The HUD on its own, over a level whose third task is of an unknown type.
class CareerHudTest : public career_test::CareerTest {
protected:
    void SetUp() override {
        CareerTest::SetUp();
        ASSERT_EQ(engine::SpriteTable::LoadCatalogue(game::starter::kSpriteCatalogue), "");
        // These numbers return in the tests as texts: 30 points for task one in "0/30", 3 hits for
        // task two, 5 arrows from HitNum. Type 9 has no text, which leaves the third task's title
        // empty.
        game::LevelInfo level;
        level.levelId = 12;
        level.taskOneScore = 30;
        level.taskTwoType = 2;
        level.taskTwoNum = 3;
        level.taskThreeType = 9;
        level.taskThreeNum = 1;
        SingleGameConfig::config = level;
        SingleGameConfig::GetInstance().HitNum = 5;
    }

    // Shows the HUD and runs its fade-in; answers its tree.
    engine::GameObject* OpenHud() {
        ui().Show(UIWindowName::SingleGame);
        // EXPECT and not ASSERT, because ASSERT compiles only in a function returning void. The
        // caller has to check the answer for null instead.
        EXPECT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleGame); }, 120));
        return Hud() ? Hud()->GetGameObject() : nullptr;
    }
    game::BaseWindow* Hud() { return ui().GetWindow(UIWindowName::SingleGame); }
    // Ends a round in the tests that loop over cases, so that the next OpenHud() runs a fresh
    // entry with the values set for that round. The two frames let the closing take effect.
    void CloseAll() {
        ui().CloseAllWindow(false, true);
        Step(2);
    }
    // Active counts the parents too: a visible child of a hidden parent answers false. So does a
    // path that finds nothing, which means that a mistyped path passes an EXPECT_FALSE.
    static bool Active(engine::GameObject* root, const char* path) {
        engine::GameObject* object = UiDriver::Find(root, path);
        return object && object->ActiveInHierarchy();
    }
    static std::string SpriteAt(engine::GameObject* root, const char* path) {
        engine::GameObject* object = UiDriver::Find(root, path);
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->Sprite() : "(no image)";
    }
};

TEST_F(CareerHudTest, WindBoxShowsTheReachingWindSlidesInFromItsSideAndParksInTheCorner) {
    struct Case {
        int windDir;
        float arrowX, arrowScale;
    };
    // Direction 1 starts the arrow 240 units left of the middle, unmirrored; direction 2 starts it
    // 240 units right with its x scale at -1. Both end at x = 0.
    for (const Case& c : {Case{1, -240, 1}, Case{2, 240, -1}}) {
        SCOPED_TRACE(c.windDir);
        SingleGameConfig::GetInstance().Wind = 3.0f;
        SingleGameConfig::GetInstance().WindDir = c.windDir;
        engine::GameObject* hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        BusRecorder over({MessageDefine::Msg_WindAnimOver});
        // The listeners run inside this call, so the start position can be read below before any
        // frame has moved the arrow.
        Bus().RunListener(MessageDefine::Msg_ShowWindAnim);
        auto* box = engine::RectTransform::Of(UiDriver::Find(hud, "windAnimObj"));
        auto* arrow = engine::RectTransform::Of(UiDriver::Find(hud, "windAnimObj/windAnimArrowTrans"));
        ASSERT_TRUE(box && arrow);
        EXPECT_TRUE(box->GetGameObject()->ActiveInHierarchy());
        // The 20 % is the `defend` of the fixture's arrow row 20101: 3.0 x 0.8 = 2.4.
        EXPECT_EQ(UiDriver::ReadText(hud, "windAnimObj/windText"), "WIND <color=#09FF6E>2.4</color>")
            << "3.0 less the arrow's 20 %";
        EXPECT_EQ(UiDriver::ReadText(hud, "windAnimObj/windLose"), "-20.0%");
        ExpectAt(arrow->AnchoredPosition(), {c.arrowX, 4}, "the arrow's start");
        EXPECT_EQ(arrow->GetTransform().LocalScale().x, c.arrowScale) << "mirrored unless the wind is from the left";

        // The display takes 0.5 + 1 + 0.8 = 2.3 seconds. The first look is at 2.2 and the second
        // at 2.4, so Msg_WindAnimOver must fall between them.
        FrameDriver::RunFor(0.5f + 1 + 0.8f - 0.1f);
        EXPECT_TRUE(over.Empty()) << "the shot waits for the whole display";
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(over.Count(), 1u);
        ExpectAt(arrow->AnchoredPosition(), {0, 4}, "the arrow slid to the middle");
        ExpectAt(box->AnchoredPosition(), {107, -312}, "the box in its corner");
        FrameDriver::RunFor(1);
        ExpectAt(box->AnchoredPosition(), {107, -312}, "the box stays");
        EXPECT_TRUE(box->GetGameObject()->ActiveInHierarchy());
        CloseAll();
    }
}

TEST_F(CareerHudTest, ScorePopUpShowsTheShotsPicturesPlaysItsSoundThenHandsTheCameraBack) {
    struct Case {
        const char* name;
        // The shot's score and its ring grade are separate: a score can be higher than its grade,
        // as with 16 on grade 11, and a miss has score 0 and grade -1.
        int oneShootBull, curBull;
        const char* language;
        std::vector<std::string> sprites;  // one picture, or the two digits
        const char* sound;
        bool bottom;
    };
    // Grade 11 shows a picture from the language's folder whatever the score, and is the one grade
    // here without the lower part, scoreBot. A score above 10 on a lower grade is put together
    // from digits: 14 gives 14 / 10 = 1 and 14 % 10 = 4, and plays sound "11". A 10 on grade 10
    // still has a single picture. A miss uses the language's "0", and French falls back to the
    // English folder.
    const Case cases[] = {
        {"a miss", 0, -1, "English", {"score/English/game_battle_num0"}, "0", true},
        {"a bull's eye worth 16", 16, 11, "English", {"score/English/game_battle_num11"}, "11", false},
        {"14 on grade 10", 14, 10, "English", {"score/game_battle_num1", "score/game_battle_num4"}, "11", true},
        {"7 on grade 7", 7, 7, "English", {"score/game_battle_num7"}, "7", true},
        {"10 on grade 10", 10, 10, "English", {"score/game_battle_num10"}, "10", true},
        {"French has no pictures of its own", 0, -1, "French", {"score/English/game_battle_num0"}, "0", true},
        {"German has", 12, 11, "German", {"score/German/game_battle_num11"}, "11", false},
    };
    auto& language = engine::LocalizationTable::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language must be known to the table before it can become the current one, and
        // current before the pop-up picks its picture.
        language.AddLanguage(c.language);
        ASSERT_TRUE(language.SetCurrentLanguage(c.language));
        SingleGameConfig::GetInstance().OneShootBull = c.oneShootBull;
        SingleGameConfig::GetInstance().CurBull = c.curBull;
        engine::GameObject* hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        BusRecorder bus({MessageDefine::PLAY_EFFECT, MessageDefine::Msg_CameraGoBack});
        Bus().RunListener(MessageDefine::Msg_ShowScoreAnim);
        // Entries() gives the name together with the argument, so this checks the sound's name as
        // well. No frame has passed: the sound starts in the same call that shows the pop-up.
        EXPECT_EQ(bus.Entries(), std::vector<std::string>{std::string("PLAY_EFFECT:") + c.sound});
        EXPECT_TRUE(Active(hud, "scoreAnimObj"));
        if (c.sprites.size() == 1) {
            EXPECT_TRUE(Active(hud, "scoreAnimObj/scoreImg"));
            EXPECT_FALSE(Active(hud, "scoreAnimObj/scoreImgTwo"));
            EXPECT_EQ(SpriteAt(hud, "scoreAnimObj/scoreImg"), c.sprites[0]);
        } else {
            EXPECT_FALSE(Active(hud, "scoreAnimObj/scoreImg"));
            EXPECT_EQ(SpriteAt(hud, "scoreAnimObj/scoreImgTwo/res0"), c.sprites[0]);
            EXPECT_EQ(SpriteAt(hud, "scoreAnimObj/scoreImgTwo/res1"), c.sprites[1]);
        }
        EXPECT_EQ(Active(hud, "scoreAnimObj/scoreBot"), c.bottom);

        // The pop-up lasts 0.4 + 0.5 + 1 = 1.9 seconds, looked at after 1.8 and again after 2.0.
        FrameDriver::RunFor(0.4f + 0.5f + 1 - 0.1f);
        EXPECT_FALSE(bus.Saw(MessageDefine::Msg_CameraGoBack)) << "the pop-up is still on screen";
        EXPECT_TRUE(Active(hud, "scoreAnimObj"));
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(bus.Count(MessageDefine::Msg_CameraGoBack), 1u);
        EXPECT_FALSE(Active(hud, "scoreAnimObj")) << "hidden once faded";
        CloseAll();
    }
}

TEST_F(CareerHudTest, EnteringAsksForTheRewardsAtOnceAndLetsTheLevelStartAfterTheFade) {
    // Recording has to begin before Show(), since the request for the rewards comes at the very
    // start of the entry.
    BusRecorder bus({MessageDefine::Msg_RequestSingleReward, MessageDefine::Msg_GameUIEnter});
    ui().Show(UIWindowName::SingleGame);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(MessageDefine::Msg_RequestSingleReward); }, 30));
    ASSERT_NE(Hud(), nullptr);
    EXPECT_EQ(bus.Names(), std::vector<std::string>{"Msg_RequestSingleReward"});
    // While it fades in, the HUD takes no touches; the same check after the fade expects the
    // opposite.
    EXPECT_FALSE(Hud()->Interactable());
    // Time is counted from the frame that saw the reward request: 0.25 seconds is still inside the
    // fade, and 0.1 more makes 0.35, just past it.
    FrameDriver::RunFor(0.25f);
    EXPECT_EQ(bus.Count(MessageDefine::Msg_GameUIEnter), 0u) << "not during the 0.3 s fade";
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(bus.Names(), (std::vector<std::string>{"Msg_RequestSingleReward", "Msg_GameUIEnter"}));
    EXPECT_TRUE(Hud()->Interactable());
}

TEST_F(CareerHudTest, CountersStarsTasksAndTheEquippedArrowFollowTheLevel) {
    game::Category arrow;
    // The id matches the arrow that the fixture has equipped, so the HUD looks up this entry. The
    // icon is named after the id and the frame after the quality. The entry must be in the table
    // before the HUD opens.
    arrow.id = 201;
    arrow.quality = game::EquipQuality::Epic;
    game::GameData::GetInstance().ItemData[201] = arrow;
    engine::GameObject* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(UiDriver::ReadText(hud, "top/arrowNum"), "5");
    EXPECT_EQ(UiDriver::ReadText(hud, "top/bullNum"), "0/30");
    // Task three keeps its number although its type is unknown; only the title stays empty.
    const char* texts[][2] = {{"task1", "Get points"}, {"task1Num", "30"}, {"task2", "Hit 9th ring or higher"},
                              {"task2Num", "3"}, {"task3", ""}, {"task3Num", "1"}};
    for (const auto& [path, text] : texts) EXPECT_EQ(UiDriver::ReadText(hud, (std::string("detailBg/") + path).c_str()), text) << path;
    EXPECT_FALSE(Active(hud, "detailBg"));
    EXPECT_EQ(SpriteAt(hud, "top/myEquipFrame"), "equip/frame_3") << "the frame of its quality";
    EXPECT_EQ(SpriteAt(hud, "top/myEquipFrame/myEquipArrow"), "icon/201");
    EXPECT_EQ(SpriteAt(hud, "top/myEquipArrow1"), "icon/201");
    for (const char* star : {"top/stars/star1", "top/stars/star2", "top/stars/star3"}) EXPECT_FALSE(Active(hud, star));

    // The message carries no number. The HUD reads TotalBull when it arrives, so the value has to
    // be set first; HitNum works the same way below.
    SingleGameConfig::GetInstance().TotalBull = 12;
    Bus().RunListener(MessageDefine::Msg_BullNum);
    EXPECT_EQ(UiDriver::ReadText(hud, "top/bullNum"), "12/30");
    SingleGameConfig::GetInstance().HitNum = 4;
    Bus().RunListener(MessageDefine::Msg_HitNum);
    EXPECT_EQ(UiDriver::ReadText(hud, "top/arrowNum"), "4");
    // The argument is the task's number and picks the star with that number, so star 2 lights up
    // while star 1 stays dark.
    Bus().RunListener(MessageDefine::Msg_TaskComplte, 2);
    EXPECT_FALSE(Active(hud, "top/stars/star1"));
    EXPECT_TRUE(Active(hud, "top/stars/star2"));
    EXPECT_FALSE(Active(hud, "top/stars/star3"));
    Bus().RunListener(MessageDefine::Msg_TaskComplte, 7);  // no such task: refused
    EXPECT_FALSE(Active(hud, "top/stars/star3"));
}

TEST_F(CareerHudTest, PauseFollowsTheShotAndTheAimAidOnlyWhileLoggedIn) {
    struct Case {
        bool loggedIn, enable;
        bool aim, pause;
    };
    // Pause depends on the message alone, while the aim button needs the message and a login:
    // logged out with `true` shows pause but no aim.
    const Case cases[] = {
        {true, false, false, false}, {true, true, true, true}, {false, true, false, true}, {false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loggedIn ? "logged in, " : "logged out, ") + (c.enable ? "true" : "false"));
        // Set before the HUD opens, because entering already decides whether the aim button shows.
        game::HttpNetWork::isLogin = c.loggedIn;
        engine::GameObject* hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(Active(hud, "aim"), c.loggedIn) << "after entering";
        // The opposite value goes first, so the state checked below is the result of a change and
        // not a leftover from the entry.
        Bus().RunListener(MessageDefine::Msg_EnablePasue, !c.enable);
        Bus().RunListener(MessageDefine::Msg_EnablePasue, c.enable);
        EXPECT_EQ(Active(hud, "aim"), c.aim);
        EXPECT_EQ(Active(hud, "pause"), c.pause);
        CloseAll();
    }
}

TEST_F(CareerHudTest, TaskDetailsShowWhileTheTopIsPressed) {
    engine::GameObject* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // Taken from the laid-out object, so the press follows the panel if the template moves it.
    const engine::Vector2 top = UiDriver::ScreenCentre(*UiDriver::Find(hud, "top"));
    engine::Input::PointerDown(top);
    Step();
    EXPECT_TRUE(Active(hud, "detailBg"));
    engine::Input::PointerUp(top);
    Step();
    EXPECT_FALSE(Active(hud, "detailBg"));
}

TEST_F(CareerHudTest, PauseAsksBeforeLeavingAndLeavingReturnsToTheMapThroughLoading) {
    engine::GameObject* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(5);
    ASSERT_TRUE(Showing(UIWindowName::TipsDoubleButton)) << "the back key pauses";
    engine::GameObject* dialog = ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject();
    // The dialog is showing before it takes clicks, so the test waits for Interactable() ahead of
    // the tap on "Resume".
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return ui().GetWindow(UIWindowName::TipsDoubleButton)->Interactable(); }));
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/contentTxt"), "Do you want to exit game?");
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/leftButton/leftButtonTxt"), "Resume");
    EXPECT_EQ(UiDriver::ReadText(dialog, "Bg/rightButton/rightButtonTxt"), "Leave Game");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "play goes on under the dialog";
    ASSERT_TRUE(UiDriver::Click(dialog, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::TipsDoubleButton); }));
    EXPECT_TRUE(Showing(UIWindowName::SingleGame)) << "resumed";

    // The second pause uses the HUD's own button, after the back key opened the first. The dialog
    // is looked up again each time and the earlier pointer is not reused.
    ASSERT_TRUE(UiDriver::Click(hud, "pause"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return ui().GetWindow(UIWindowName::TipsDoubleButton)->Interactable(); }));
    BusRecorder bus({MessageDefine::Msg_StopRequestAdReward, MessageDefine::CLOSE_SINGLE});
    ASSERT_TRUE(UiDriver::Click(ui().GetWindow(UIWindowName::TipsDoubleButton)->GetGameObject(), "Bg/rightButton"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(MessageDefine::CLOSE_SINGLE); }, 60))
        << "once the dialog has gone";
    // Names() keeps the order of sending: the waiting for an ad's reward is stopped before the
    // level is closed.
    EXPECT_EQ(bus.Names(), (std::vector<std::string>{"Msg_StopRequestAdReward", "CLOSE_SINGLE"}));
    EXPECT_EQ(ui().GetWindow(UIWindowName::SingleGame), nullptr) << "closed and destroyed";
    EXPECT_TRUE(FrameDriver::RunUntil(
        [&] { return Showing(UIWindowName::Bg) && Showing(UIWindowName::Loading); }, 30));
    // The lobby follows later than the loading screen, hence a wait of its own for the controller
    // to appear.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return game::ManagerScene::CurSceneController.Get() != nullptr; }, 60))
        << "the lobby controller, made once the loading screen is up";
    engine::GameObject* lobby = game::ManagerScene::CurSceneController.Get();
    // New controllers go under CurScene, which the fixture has set to its own scene root.
    EXPECT_EQ(lobby->GetTransform().Parent(), &sceneRoot->GetTransform());
    ASSERT_NE(lobby->GetComponent<game::Menu>(), nullptr);
    EXPECT_EQ(lobby->GetComponent<game::Menu>()->GoToView, UIWindowName::Map);
}

TEST_F(CareerHudTest, BackKeyPausesOnlyWhileTheHudTakesTouchesAndThePauseButtonIsUp) {
    struct Case {
        const char* name;
        bool entered, pauseUp;
        bool pauses;
    };
    // The first two cases each lack one condition, entry finished or pause button up, and neither
    // opens the dialog. Only the third has both.
    const Case cases[] = {{"during the fade-in", false, true, false},
                          {"during a draw", true, false, false},
                          {"between shots", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entered) {
            ASSERT_NE(OpenHud(), nullptr);
        } else {
            ui().Show(UIWindowName::SingleGame);
            // A single frame puts the HUD on screen but leaves it in its fade-in, unlike
            // OpenHud(), which waits for the end.
            Step();
        }
        Bus().RunListener(MessageDefine::Msg_EnablePasue, c.pauseUp);
        engine::Input::KeyDown(engine::KeyCode::Escape);
        Step(5);
        EXPECT_EQ(Showing(UIWindowName::TipsDoubleButton), c.pauses);
        CloseAll();
    }
}

// The aim aid's button in the HUD: the offline answer, and the dialog's hand-back.
TEST_F(CareerHudTest, AimButtonOfflineSaysSoAndTakesTapsAgainAfterContinue) {
    // The aim button shows only to a logged-in player, so the login must stand while the HUD opens
    // and be dropped afterwards.
    game::HttpNetWork::isLogin = true;
    engine::GameObject* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    game::HttpNetWork::isLogin = false;  // the login was lost meanwhile
    auto* aim = UiDriver::Find(hud, "aim")->GetComponent<engine::Button>();
    ASSERT_TRUE(UiDriver::Click(hud, "aim"));
    // The tap disables the button at once, even though what opens is only a message; it comes back
    // when that message has closed.
    EXPECT_FALSE(aim->Interactable());
    Step(5);
    ASSERT_TRUE(Showing(UIWindowName::TipsSingleButton));
    EXPECT_FALSE(Showing(UIWindowName::BuyAim));
    engine::GameObject* tips = ui().GetWindow(UIWindowName::TipsSingleButton)->GetGameObject();
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/contentTxt"), "You can not buy this item offline!");
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/Button/ButtonTxt"), "Continue");
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return ui().GetWindow(UIWindowName::TipsSingleButton)->Interactable(); }));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/Button"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return aim->Interactable(); }, 60)) << "once the dialog has gone";
}

TEST_F(CareerHudTest, AimFacesFollowTheArmedAid) {
    game::HttpNetWork::isLogin = true;
    engine::GameObject* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    auto* aim = UiDriver::Find(hud, "aim")->GetComponent<engine::Button>();
    EXPECT_TRUE(Active(hud, "aim/aimCanbuy"));
    EXPECT_FALSE(Active(hud, "aim/aimInuse"));
    // Arming comes first and disarming second, so both faces are seen to change on the same
    // message, which reads HaveAim and carries no value.
    for (const bool armed : {true, false}) {
        SingleGameConfig::GetInstance().HaveAim = armed;
        Bus().RunListener(MessageDefine::Msg_ChangeAim);
        EXPECT_EQ(Active(hud, "aim/aimInuse"), armed);
        EXPECT_EQ(Active(hud, "aim/aimCanbuy"), !armed);
        EXPECT_EQ(aim->Interactable(), !armed);
    }
}

// The marker during a real draw: the hand's front sight on screen, less the screen's sight point, which on a
// screen with a notch is the centre of the safe area.
TEST_F(CareerHudTest, AimMarkerSitsOnTheFrontSightWhileDrawingAndLeavesTheScreenOnRelease) {
    // Must be set before the level is entered. With a speed of 3 the closing-in plays at (3 + 1) x
    // 0.5 = 2.0, the time scale checked below.
    game::GameData::GetInstance().SightLevelDic[30101].aim_speed = 3;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    ASSERT_TRUE(engine::Screen::SetSafeArea({40, 0, width - 40, height - 120}));
    // The area starts at x = 40 and is width - 40 wide, so its centre is 40 + (width - 40) / 2 =
    // 20 + width / 2. On a 1080 x 1920 screen that is (560, 900), where the full screen's centre
    // is (540, 960).
    const engine::Vector2 safeCentre{20 + width / 2, (height - 120) / 2};
    LogIn();
    // Replaces the bare level from SetUp(), which has no range to shoot at, with a built-in one.
    UseLevel(1);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(RunToHud());
    TouchToEnter();
    ASSERT_TRUE(controller->ruchang);
    engine::GameObject* hud = Hud()->GetGameObject();
    auto* marker = engine::RectTransform::Of(UiDriver::Find(hud, "zhunxing"));
    auto* skeleton = marker->GetGameObject()->GetComponent<engine::SkeletalAnimation2D>();
    ASSERT_NE(skeleton, nullptr);

    BusRecorder chain({MessageDefine::Msg_AimPos, MessageDefine::Msg_DisableAim});
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return controller->contrl && controller->contrl->canOp; }, 300));
    const engine::Vector2 at{300, 700};
    engine::Input::PointerDown(at);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300));
    game::Breath* hand = SingleGameConfig::HandBreath.Get();
    ASSERT_TRUE(hand && hand->GetZhunxing());
    // Computed in the frame that saw Msg_AimPos, before any further step: hand and camera move
    // during a draw, and a later frame would give another point.
    const engine::Vector3 sight = camera->WorldToScreenPoint(hand->GetZhunxing()->Position());
    const engine::Vector2 expected = game::GameUtil::ScreenToCanvasUnits(
        *marker->GetGameObject(), {sight.x - safeCentre.x, sight.y - safeCentre.y});
    ExpectAt(marker->AnchoredPosition(), expected, "on the front sight, less the safe area's centre");
    // The marker grows as the camera zooms in: a view of 60 degrees gives 0.73, one of 30 degrees
    // gives 1.46.
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 60 / camera->FieldOfView() * 0.73f, 1e-4f);
    auto entry = skeleton->Current(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animation, "animation2");
    EXPECT_FLOAT_EQ(entry->timeScale, 2.0f) << "(aim_speed + 1) x 0.5";
    EXPECT_EQ(skeleton->QueuedCount(0), 1u);
    // The current entry changing is the sign that the closing-in has ended and the queued
    // animation has taken its place.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return skeleton->Current(0) != entry; }, 300));
    EXPECT_EQ(skeleton->Current(0)->animation, "animation3") << "queued after the closing-in";

    Step(10);
    engine::Input::PointerUp(at);
    Step();
    ASSERT_TRUE(chain.Saw(MessageDefine::Msg_DisableAim));
    // Two screen sizes to the left and down: on 1080 x 1920 that is (-2160, -3840). The marker is
    // moved away, so its position and not its active state tells whether it can be seen.
    ExpectAt(marker->AnchoredPosition(),
             {-2.0f * static_cast<float>(engine::Screen::Width()), -2.0f * static_cast<float>(engine::Screen::Height())},
             "out of view");
}

}  // namespace
