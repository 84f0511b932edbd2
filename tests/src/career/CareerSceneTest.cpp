/*
 * Plays career levels through the frame loop: a level is entered, loads, opens its HUD, takes a
 * touch that brings the player to the line, and then goes through shots, result windows, offers
 * and uploads. Outcomes don't depend on aim, because Finish writes the task flags and arrows into
 * the attempt and Ready then lets the controller act on them. MoreArrowTest builds on this and
 * starts each test logged in at the line of level 1. A touch counts only once the HUD has entered,
 * and loops that enter several levels send CLOSE_SINGLE and step a frame before the next one.
 * Results are read from bus messages, the fake server's requests and the fake ad and analytics
 * records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/career/MoreArrowWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/ColorSwitch.h"
#include "src/verararo/targets/Gift.h"
#include "src/verararo/targets/Jiazi.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/support/AdCentre.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace MessageDefine = game::MessageDefine;
using game::SingleGame;
using game::SingleGameConfig;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

constexpr float kTolerance = 1e-3f;

// Each component has its own non-fatal check, so a failure shows how far the point is off on every
// axis and the test goes on.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The move speed is 0 so that the target stays where the record puts it and positions can be
// compared exactly. With `refresh` a struck surface is rebuilt after the shot; without it the
// surface is hidden for the rest of the level.
game::LevelTarget MakeTarget(const std::string& type, float distance, float offset, bool refresh = true) {
    game::LevelTarget t;
    t.TargetType = type;
    t.TargetDistance = distance;
    t.TargetOffset = offset;
    t.targetMoveSpeed = 0;
    t.IsHitRefresh = refresh;
    return t;
}

class CareerSceneTest : public career_test::CareerTest {
protected:
    // Level 1 entered and loaded, the HUD entered.
    void EnterToHud() {
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(RunToHud());
    }
    // A level whose attempt is over: arrows gone and the tasks as given.
    static void Finish(bool one, bool two, bool three, int arrowsLeft = 0) {
        // Takes the place of booked shots: the controller reads these values when Ready follows.
        // With arrows left and a task open play goes on; with no arrows, or with all three tasks
        // done, the level ends.
        auto& single = SingleGameConfig::GetInstance();
        single.CurData.OneComplete = one;
        single.CurData.TwoComplete = two;
        single.CurData.ThreeComplete = three;
        single.HitNum = arrowsLeft;
    }
    // The count covers every upload the fake server has received so far, so a test with several
    // levels takes the count beforehand and compares against it.
    size_t Uploads() const { return server.RequestsTo("checkpoint/finished").size(); }
    // Waits a bounded time for the uploads to reach `count`, then lets 1.5 s of play pass and every request
    // sent meanwhile arrive: the count has stayed.
    bool UploadsSettleAt(size_t count) {
        // A count of 0 has nothing to wait for and goes straight to the quiet period. Running on
        // after the count is reached is what reveals a second, late upload, and for that reason
        // the final comparison is for equality.
        if (count > 0 && !FrameDriver::PumpUntil([&] { return Uploads() >= count; }, 3000)) return false;
        FrameDriver::RunFor(1.5f);
        return FrameDriver::SettleNetwork() && Uploads() == count;
    }
    // The player takes the arrows: the offer closes and play goes on with two more.
    void TakeArrows(UIWindowName offer) {
        auto* window = dynamic_cast<game::MoreArrowWindow*>(ui().GetWindow(offer));
        ASSERT_NE(window, nullptr);
        // The flag must be set before Close, because an offer that closes undecided counts as
        // declined and ends the level.
        window->willContinue = true;
        ui().Close(offer, false, false);
    }
    size_t LiveArrows() const {
        // The list keeps handles, and a handle turns false when its object is destroyed, so its
        // size alone would also count arrows that are gone.
        return std::count_if(controller->arrows.begin(), controller->arrows.end(),
                             [](const auto& a) { return static_cast<bool>(a); });
    }
};

TEST_F(CareerSceneTest, LoadingHandshakeRunsInOrderThenFliesInAndOpensTheHud) {
    // This value picks the archer body "hero_1_" that is expected among the children below.
    game::UserData::GetInstance().Sex = "1";
    UseLevel(1);
    // The recorder exists before the level is entered, since the first message of the handshake
    // would otherwise be lost.
    BusRecorder bus({MessageDefine::Msg_LoadingUIDidEnter, MessageDefine::Msg_SingleGameLoadOver,
                     MessageDefine::Msg_LoadingUIExitOver, MessageDefine::PLAY_IngameBGM,
                     MessageDefine::PLAY_EFFECT});
    auto& heads = game::UserData::GetInstance().heads;
    heads["fb-1"] = std::make_shared<const std::string>("png");
    heads[game::UserData::GetInstance().facebook_id] = std::make_shared<const std::string>("own png");
    ASSERT_NE(Enter(), nullptr);
    EXPECT_FALSE(game::SDKManager::CanEnterChallenge()) << "no deep-link challenge during a level";
    EXPECT_TRUE(heads.empty()) << "downloaded head pictures are dropped when a level is made";
    ASSERT_NE(camera->GetGameObject()->GetComponent<game::FollowTarget>(), nullptr);
    Step();
    ExpectNear(camera->GetTransform().Position(), {6.95f, 1.25f, -1.01f}, "camera at the start position");
    // Directions are compared instead of quaternions, because a quaternion and its negative stand
    // for the same rotation and would differ component by component.
    ExpectNear(camera->GetTransform().Rotation() * engine::Vector3::forward(),
               engine::Quaternion::Euler({9.88f, -15.7f, 0}) * engine::Vector3::forward(), "start view");
    EXPECT_EQ(engine::Settings::Instance().GetInt("startFirstSingle"), 1);
    EXPECT_TRUE(log.Contains("FTE_map_new_16"));

    std::vector<std::string> builtAtLoadOver;
    // -1 means "not seen yet". The condition below runs again and again while frames pass and
    // keeps the game time of the first sighting of each message.
    double entered = -1, loadOver = -1, exitOver = -1, flyIn = -1;
    ASSERT_TRUE(FrameDriver::RunUntil(
        [&] {
            const double now = engine::Time::GameTime();
            if (entered < 0 && bus.Saw(MessageDefine::Msg_LoadingUIDidEnter)) entered = now;
            if (loadOver < 0 && bus.Saw(MessageDefine::Msg_SingleGameLoadOver)) loadOver = now;
            if (exitOver < 0 && bus.Saw(MessageDefine::Msg_LoadingUIExitOver)) exitOver = now;
            if (flyIn < 0 && bus.Saw("PLAY_EFFECT:scene_start")) flyIn = now;
            // The names are taken at the moment loading reports its end, so that objects added
            // later can't hide a part that came too late.
            if (loadOver >= 0 && builtAtLoadOver.empty()) builtAtLoadOver = ChildNames();
            return Showing(UIWindowName::SingleGame);
        },
        900));
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_LoadingUIDidEnter", "Msg_SingleGameLoadOver",
                                                       "Msg_LoadingUIExitOver", "PLAY_IngameBGM:BG1",
                                                       "PLAY_EFFECT:scene_start"}));
    EXPECT_EQ(builtAtLoadOver, (std::vector<std::string>{"scene-1", "Target_Basic", "DistanceBar", "hero_1_",
                                                         "hero", "arrow_201"}))
        << "scenery, targets, distance bar, archer, hand, arrow";
    // Times are taken when the condition sees a message, not when it is sent, so the 3 s get a
    // small allowance of 0.02.
    EXPECT_GE(exitOver - entered, 3.0 - 0.02) << "the loading screen stays at least 3 s";
    EXPECT_NEAR(engine::Time::GameTime() - flyIn, 1.5, 0.05) << "the HUD opens when the fly-in turn ends";
    ExpectNear(camera->GetTransform().Position(), {-0.65f, 1.49f, -3.15f}, "camera at the sight position");
    ExpectNear(camera->GetTransform().Rotation() * engine::Vector3::forward(), engine::Vector3::forward(),
               "looking down the range");
    // The HUD is showing but has not finished entering, and no touch has come, so the player is
    // not yet at the line.
    EXPECT_FALSE(controller->canRuchang);
    EXPECT_FALSE(controller->ruchang);
}

// The login reply's sex text picks the archer body only when it is one we supply; a model under any other
// name is never loaded, and the level loads without an archer.
TEST_F(CareerSceneTest, ASexWithoutASuppliedArcherLoadsNoBody) {
    // A template under this name makes the check meaningful: if the body's path were built from
    // any sex text, "male" would now find a model to load.
    engine::Resources::RegisterTemplate("prefab/hero/hero_male", "hero_male", [](engine::GameObject&) {});
    UseLevel(1);
    // The three values are a believable name, a path that leads out of the hero folder, and no
    // text at all. Each must leave the archer out while the rest of the level loads.
    for (const char* sex : {"male", "../UIWindow/HomeWindow", ""}) {
        SCOPED_TRACE(sex);
        game::UserData::GetInstance().Sex = sex;
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(RunToHud());
        EXPECT_FALSE(controller->Hero);
        const std::vector<std::string> names = ChildNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "hero_male"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "hero"), 1) << "the hand still loads";
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
        Step();
    }
}

TEST_F(CareerSceneTest, ShotArrowsCarryTheirHeadTheirImpactSoundAndATriggerCollider) {
    // Registered before the first arrow is loaded, so that the impact sound checked below has a
    // clip to point to.
    engine::AudioClips::Register("music/arrow_hit", 0.4);
    for (int id = 201; id <= 223; ++id) {
        SCOPED_TRACE(id);
        auto templ = engine::Resources::Load<engine::Template>("prefab/arrow/arrow_" + std::to_string(id));
        ASSERT_NE(templ, nullptr);
        engine::GameObject* arrow = templ->Instantiate();
        engine::GameObject* head = arrow->FindChild("head");
        ASSERT_NE(head, nullptr);
        ExpectNear(head->GetTransform().LocalPosition(), {0, 0, 0.6f}, "the head at the tip");
        const auto* sound = arrow->GetComponent<engine::AudioSource>();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(sound->Clip(), nullptr);
        EXPECT_EQ(sound->Clip()->Name(), "music/arrow_hit");
        EXPECT_FALSE(sound->Loop());
        const auto* tip = arrow->GetComponent<engine::SphereCollider>();
        ASSERT_NE(tip, nullptr);
        EXPECT_TRUE(tip->IsTrigger());
        EXPECT_TRUE(tip->TriggerMover()) << "props see it in flight";
        // The ball sits on the same local point as the head, (0, 0, 0.6), so an arrow touches
        // things where its tip is and not at its middle.
        ExpectNear(tip->Center(), {0, 0, 0.6f}, "the ball at the tip");
        EXPECT_LE(tip->Radius(), 0.1f) << "small: it must not touch a prop beside its line";
        // Each loose arrow is removed again, so none of them is still around when the level below
        // makes its own.
        engine::Destroy(arrow);
    }
    UseLevel(1);
    BusRecorder bus({MessageDefine::Msg_SingleGameLoadOver});
    ASSERT_NE(Enter(), nullptr);
    // The end of loading is enough here: the first arrow exists by then, so there is no need to
    // wait for the fly-in and the HUD.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(MessageDefine::Msg_SingleGameLoadOver); }, 600));
    engine::GameObject* arrow = controller->arrows.at(0).Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetComponents<engine::AudioSource>().size(), 1u) << "the asset's own, nothing added";
    EXPECT_EQ(arrow->GetComponents<engine::Collider>().size(), 1u);
    // The arrow in the controller's list and the current arrow in the shared config must be the
    // same one; otherwise the player would aim one arrow and see another.
    EXPECT_EQ(arrow->GetComponent<game::ArrowCotrl>(), SingleGameConfig::curActrl.Get());
    ExpectNear(arrow->GetTransform().Position(), {0, -5, 0}, "out of sight below the ground");
    ASSERT_TRUE(SingleGameConfig::Hand);
    EXPECT_EQ(SingleGameConfig::Hand->GetGameObject(), controller->contrl->GetGameObject());
    ASSERT_TRUE(SingleGameConfig::HandBreath) << "the sway of the hand's child \"bones\"";
    EXPECT_EQ(SingleGameConfig::curActrl->HandBreath.Get(), SingleGameConfig::HandBreath.Get())
        << "the arrow launches from that hand";
}

// The 15th level of a block plays in its scene's variant with the level props: the rack stands at the level's
// distance, the colour lights cycle, the gift waits at the side, and a shot is taken as on any level.
TEST_F(CareerSceneTest, APropLevelPlaysWithItsRackLightsAndGift) {
    LogIn();
    struct Case {
        int level;
        const char* scenery;
    };
    for (const Case& c : {Case{15, "prefab/cj/scene-11"}, Case{75, "prefab/cj/scene-14"}}) {
        SCOPED_TRACE(c.level);
        UseLevel(c.level);
        EXPECT_EQ(SingleGameConfig::SelectCJ(), c.scenery);
        EnterToHud();
        TouchToEnter();
        engine::GameObject* self = controller->GetGameObject();
        // These props are looked up below the controller, so only what this level has built is
        // counted and exactly one of each must be there.
        const auto racks = self->GetComponentsInChildren<game::Jiazi>();
        const auto lights = self->GetComponentsInChildren<game::ColorSwitch>();
        const auto gifts = self->GetComponentsInChildren<game::Gift>();
        ASSERT_EQ(racks.size(), 1u);
        ASSERT_EQ(lights.size(), 1u);
        ASSERT_EQ(gifts.size(), 1u);
        ExpectNear(racks[0]->GetTransform().Position(), {0, 0, SingleGameConfig::config.TargetDistance},
                   "the rack at the level's distance");
        EXPECT_EQ(racks[0]->boxs.size(), game::Jiazi::kPlaces);
        const int colour = game::ColorSwitch::curColor;
        // The wait is one full colour time plus 0.7 s, so at least one change must fall within it.
        // The colour before it is read first, because curColor is static and moves on.
        FrameDriver::RunFor(static_cast<float>(SingleGameConfig::GetInstance().ColorTime) + 0.7f);
        EXPECT_NE(game::ColorSwitch::curColor, colour) << "the lights cycle while the targets may move";
        ASSERT_TRUE(Shoot());
        EXPECT_TRUE(gifts[0]->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(gifts[0]->isDie);
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
        Step();
    }
    // Checked once after both levels, so a prop that fails to load in either of them is caught.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "every prop was read";
}

TEST_F(CareerSceneTest, WindFollowsTheLevelsRange) {
    struct Case {
        float windMin, windMax, low, high;
    };
    // A range of zero or one turned round, such as 2 to -1, gives no wind. From 1 to 3 the lowest
    // draw is 1.1, just above the minimum. Wind is capped at 5, so the ranges 4.95 to 8 and 7 to 9
    // always give exactly 5.
    const Case cases[] = {{0, 0, 0, 0}, {2, -1, 0, 0}, {4.95f, 8, 5, 5}, {1, 3, 1.1f, 3}, {7, 9, 5, 5}};
    UseLevel(1);
    ASSERT_NE(Enter(), nullptr);
    Step();
    BusRecorder bus({MessageDefine::Msg_ShowWindAnim});
    for (const Case& c : cases) {
        SingleGameConfig::config.WindMin = c.windMin;
        SingleGameConfig::config.WindMax = c.windMax;
        bool bothWays[2] = {false, false};
        // Wind is random, so one draw proves little. If both sides are equally likely, 60 draws
        // all to the same side have a chance of one in 2 to the power of 59.
        for (int i = 0; i < 60; ++i) {
            controller->CalWind();
            const auto& single = SingleGameConfig::GetInstance();
            EXPECT_GE(single.Wind, c.low) << c.windMin << ".." << c.windMax;
            EXPECT_LE(single.Wind, c.high) << c.windMin << ".." << c.windMax;
            // This has to be a fatal check, because the value is used as an index into a
            // two-element array on the next line.
            ASSERT_TRUE(single.WindDir == 0 || single.WindDir == 1);
            bothWays[single.WindDir] = true;
        }
        EXPECT_TRUE(bothWays[0] && bothWays[1]) << "the wind blows either way";
    }
    // Five ranges of 60 draws make 300 messages: a draw without wind is shown as well.
    EXPECT_EQ(bus.Entries().size(), 60u * std::size(cases)) << "every draw is shown";
}

TEST_F(CareerSceneTest, DistanceBarReadsWholeMetresAndStandsBesideTheFarthestTarget) {
    game::LevelInfo level;
    level.levelId = 1;
    level.TargetDistance = 12.9f;
    // The level's own distance of 12.9 differs from the farthest target's 14.5 on purpose. The
    // text and the depth of the bar follow the level, cut to whole metres (12m, and 12 - 3 = 9),
    // while its side position follows the farthest target: 0.7 + 9 / 10 = 1.6.
    level.targetInfoList = {MakeTarget("Basic", 12.9f, -0.4f), MakeTarget("Basic", 14.5f, 0.7f)};
    level.targetInfoList[1].TargetHeight = 0.5f;
    UseLevel(level);
    BusRecorder bus({MessageDefine::Msg_SingleGameLoadOver});
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(MessageDefine::Msg_SingleGameLoadOver); }, 600));
    engine::GameObject* bar = controller->GetGameObject()->FindChild("DistanceBar");
    ASSERT_NE(bar, nullptr);
    ExpectNear(bar->GetTransform().Position(), {0.7f + 0.9f, 0, 12 - 3},
               "9 further along, beside the farthest by a tenth of that");
    EXPECT_EQ(bar->FindChild("dis")->GetComponent<engine::Text>()->GetText(), "12m");
    ASSERT_EQ(controller->targetList.size(), 2u);
    // The record's height is added to the aim height of the target's frame: 1.71 + 0.5 = 2.21.
    ExpectNear(controller->targetList[1]->GetTransform().Position(), {0.7f, 1.71f + 0.5f, 14.5f},
               "target placed: moved by the record from its frame's aim height");
    EXPECT_EQ(SingleGameConfig::CurTarget.Get(), controller->targetList[1].Get())
        << "the last main target wins";
}

TEST_F(CareerSceneTest, EachLevelChoosesItsMainTargetAfresh) {
    game::LevelInfo level;
    level.levelId = 1;
    // Uav is neither Basic nor Invisible, so no target of this level claims the main place by its
    // type.
    level.targetInfoList = {MakeTarget("Uav", 12, 0)};
    UseLevel(level);
    engine::GameObject* stale = engine::GameObject::Create("old level's target");
    // CurTarget is static and can still point to a living target of an earlier level. Choosing
    // only when it is empty would keep this stale one.
    SingleGameConfig::CurTarget = stale->AddComponent<game::Target>();
    BusRecorder bus({MessageDefine::Msg_SingleGameLoadOver});
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus.Saw(MessageDefine::Msg_SingleGameLoadOver); }, 600));
    ASSERT_EQ(controller->targetList.size(), 1u);
    EXPECT_EQ(SingleGameConfig::CurTarget.Get(), controller->targetList[0].Get())
        << "without a Basic or Invisible target the arrow measures against this level's own target";
    EXPECT_EQ(SingleGameConfig::curActrl->CurTarget.Get(), controller->targetList[0].Get());
}

TEST_F(CareerSceneTest, FirstTouchAfterTheHudEntersTheLevelAndCountsIt) {
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        // The ad record and the begin path are static and outlive a level; without this reset the
        // logged-out pass would still find the count of the logged-in one.
        game::InterstitialController::OpData = game::LocalOperationData{};
        game::InterstitialController::End();
        game::HttpNetWork::isLogin = false;
        if (loggedIn) LogIn();
        UseLevel(1);
        ASSERT_NE(Enter(), nullptr);
        // This waits only until the HUD is showing, which comes before it has entered, so the next
        // touch falls into the gap where it must be ignored.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleGame); }, 900));
        TouchToEnter();
        EXPECT_FALSE(controller->ruchang) << "a touch before the HUD has entered does nothing";
        ASSERT_TRUE(RunToHud());
        // Cleared so that what is counted below comes from this touch alone.
        hudCalls->Clear();
        TouchToEnter();
        ASSERT_TRUE(controller->ruchang);
        ExpectNear(camera->GetTransform().Position(), {0.04f, 1.6917f, -0.3627f}, "camera at the line");
        ASSERT_NE(controller->contrl.Get(), nullptr);
        EXPECT_TRUE(controller->contrl->GetGameObject()->ActiveInHierarchy()) << "the hand is shown";
        EXPECT_TRUE(controller->contrl->canOp);
        EXPECT_EQ(WindShows(), 1) << "the first wind is drawn";
        // The entry is counted and the begin path set for a logged-in player only; a logged-out
        // one enters the level in the same way but leaves no trace here.
        EXPECT_EQ(game::InterstitialController::OpData->singleRecord, loggedIn ? 1 : 0);
        EXPECT_EQ(game::InterstitialController::CurrentBeginPath, loggedIn ? "single_game" : "");
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
        Step();
    }
}

TEST_F(CareerSceneTest, ShotWithArrowsLeftAndATaskOpenGoesOnAndRearmsTheArrow) {
    LogIn();
    UseLevel(1);
    EnterToHud();
    TouchToEnter();
    BusRecorder bus({MessageDefine::Msg_EnablePasue, MessageDefine::Msg_ShowWindAnim,
                     MessageDefine::Msg_StopRequestAdReward});
    // Task three is open and two arrows are left, so the level has no reason to end.
    Finish(true, true, false, 2);
    Ready();
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_EnablePasue:true", "Msg_ShowWindAnim"}));
    EXPECT_EQ(controller->arrows.size(), 2u) << "the next arrow is made after every shot";
    EXPECT_EQ(SingleGameConfig::curActrl.Get()->GetGameObject(), controller->arrows.back().Get());
    // The wind has just been drawn again, and the next shot can't be taken until its display is
    // over.
    EXPECT_FALSE(controller->contrl->canOp) << "the hand waits for the wind display";
    // The same two arrows are left, but now no task is open, so the remaining arrows don't keep
    // the level going.
    Finish(true, true, true, 2);
    Ready();
    EXPECT_TRUE(bus.Saw(MessageDefine::Msg_StopRequestAdReward)) << "the third task ends the level at once";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWin); }, 120));
}

TEST_F(CareerSceneTest, EndOfTheLevelOpensTheWindowOfItsResultAndUploadsOnlyTheFinalOne) {
    struct Case {
        const char* name;
        bool loggedIn, one, two, three;
        UIWindowName window;
        bool final;
        int stars;
    };
    // With a task open, a logged-in player gets an offer first and a logged-out one gets the
    // result at once. In the last row tasks two and three are done, yet the level is lost, because
    // task one decides the win. The stars are compared only where an upload is expected.
    const Case cases[] = {
        {"all tasks done", true, true, true, true, UIWindowName::SingleWin, true, 3},
        {"won with a task open, logged in", true, true, false, true, UIWindowName::SingleWinMoreArrow, false,
         0},
        {"won with a task open, logged out", false, true, true, false, UIWindowName::SingleWin, true, 2},
        {"lost, logged in", true, false, false, false, UIWindowName::SingleMoreArrow, false, 0},
        {"lost, logged out", false, false, true, true, UIWindowName::SingleLose, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::HttpNetWork::isLogin = false;
        if (c.loggedIn) LogIn();
        // The fake server keeps its requests across cases, so each case measures from its own
        // starting count.
        const size_t before = Uploads();
        UseLevel(1);
        EnterToHud();
        TouchToEnter();
        Finish(c.one, c.two, c.three);
        Ready();
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(c.window); }, 120));
        EXPECT_EQ(Showing(UIWindowName::SingleGame), !c.final) << "a final result closes the HUD";
        EXPECT_EQ(controller->canshowMoreArrow, c.final) << "the offer is used up when it is shown";
        // An upload needs both a final result and a login, so an open offer and a logged-out
        // player add none.
        ASSERT_TRUE(UploadsSettleAt(before + (c.final && c.loggedIn ? 1 : 0)));
        if (c.final && c.loggedIn) {
            const auto upload = server.RequestsTo("checkpoint/finished").back();
            EXPECT_EQ(upload.Field("passedLevel"), "1");
            EXPECT_EQ(upload.Field("passedStar"), std::to_string(c.stars));
        }
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
        ui().CloseAllWindow(false, true);  // an open offer closed this way ends the level as declined
        Step(2);
        // Requests still under way are let in now; otherwise they would arrive during the next
        // case and upset its starting count.
        ASSERT_TRUE(FrameDriver::SettleNetwork());
    }
}

TEST_F(CareerSceneTest, AcceptedOfferPlaysOnAndTheSecondEndIsFinalWithItsStarsUploadedOnce) {
    LogIn();
    UseLevel(1);
    EnterToHud();
    TouchToEnter();
    // Task one alone is a win, and the open tasks make the controller offer more arrows instead of
    // showing the result.
    Finish(true, false, false);
    Ready();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWinMoreArrow); }, 120));
    ASSERT_TRUE(UploadsSettleAt(0)) << "nothing is reported while the offer is open";

    TakeArrows(UIWindowName::SingleWinMoreArrow);
    // The first wind came with the entry to the line, and taking the arrows draws the second.
    EXPECT_EQ(WindShows(), 2) << "the next shot gets its wind";
    Finish(true, true, false);
    Ready();
    // Task three is still open and the arrows are gone again, but the offer was used up the first
    // time, so the result follows directly.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWin); }, 120));
    ASSERT_TRUE(UploadsSettleAt(1));
    const auto upload = server.RequestsTo("checkpoint/finished").back();
    EXPECT_EQ(upload.Field("passedStar"), "2") << "the stars of the final result";
    EXPECT_EQ(upload.json["mission"], (nlohmann::json{1, 2}));
}

TEST_F(CareerSceneTest, AfterAShotRefreshTargetsAreRebuiltAndTheOthersHidden) {
    game::LevelInfo level;
    level.levelId = 1;
    // One target for each treatment: a main target that stays, a prop that is rebuilt after a hit,
    // and a prop that is hidden for good.
    level.targetInfoList = {MakeTarget("Basic", 12, 0), MakeTarget("Invisible", 14, 1, true),
                            MakeTarget("Invisible", 16, -1, false)};
    UseLevel(level);
    EnterToHud();
    TouchToEnter();
    ASSERT_EQ(controller->targetList.size(), 3u);
    // Handles are used instead of pointers because one of these surfaces is about to be destroyed,
    // and a handle then reads as false.
    engine::Handle<game::TargetSurface> basic = controller->targetList[0]->GetSurface(0);
    engine::Handle<game::TargetSurface> refreshed = controller->targetList[1]->GetSurface(0);
    engine::Handle<game::TargetSurface> hidden = controller->targetList[2]->GetSurface(0);
    ASSERT_TRUE(basic && refreshed && hidden);
    // Stands in for a real shot: all three surfaces count as struck, so the controller has to tell
    // them apart by type and refresh flag. The three arrows left keep the level running.
    SingleGameConfig::hitTargetList = {basic, refreshed, hidden};
    Finish(false, false, false, 3);
    Ready();
    EXPECT_TRUE(SingleGameConfig::hitTargetList.empty());
    // The checks on the surfaces wait one frame, so that destroyed objects are really gone.
    Step();
    EXPECT_FALSE(refreshed) << "the refresh target's struck surface is replaced";
    ASSERT_NE(controller->targetList[1]->GetSurface(0), nullptr) << "and rebuilt in place";
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf()) << "a prop without refresh is gone for the level";
    ASSERT_TRUE(basic);
    EXPECT_TRUE(basic->GetGameObject()->ActiveSelf()) << "the main target is left alone";
}

TEST_F(CareerSceneTest, ReplayKeepsTheUsedOfferAndHiddenPropsDestroysTheArrowsAndFliesInAgain) {
    game::LevelInfo level = game::LevelInfo();
    level.levelId = 1;
    level.hitChance = 4;
    level.targetInfoList = {MakeTarget("Basic", 12, 0), MakeTarget("Invisible", 16, -1, false)};
    LogIn();
    UseLevel(level);
    EnterToHud();
    TouchToEnter();
    engine::Handle<game::TargetSurface> prop = controller->targetList[1]->GetSurface(0);
    // Marks the prop without refresh as struck, so the first shot hides it and the replay can show
    // whether it stays hidden.
    SingleGameConfig::hitTargetList = {prop};
    Finish(true, false, false);
    Ready();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWinMoreArrow); }, 120));
    TakeArrows(UIWindowName::SingleWinMoreArrow);
    Finish(true, false, false);
    Ready();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWin); }, 120));
    ASSERT_TRUE(UploadsSettleAt(1));
    // Copied before the retry, since the controller's own list starts again with a fresh arrow.
    // There are three: the first one and one more after each of the two shots.
    std::vector<engine::Handle<engine::GameObject>> oldArrows = controller->arrows;
    ASSERT_EQ(oldArrows.size(), 3u);

    ui().Close(UIWindowName::SingleWin, false, true);
    BusRecorder bus({MessageDefine::PLAY_EFFECT});
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_Retry);
    EXPECT_FALSE(controller->ruchang);
    EXPECT_FALSE(controller->canRuchang);
    EXPECT_FALSE(controller->contrl->GetGameObject()->ActiveSelf()) << "the hand waits for the entry";
    EXPECT_EQ(SingleGameConfig::GetInstance().HitNum, 4) << "a fresh attempt";
    EXPECT_TRUE(bus.Saw("PLAY_EFFECT:scene_start"));
    Step();
    for (const auto& arrow : oldArrows) EXPECT_FALSE(arrow) << "the old arrows are destroyed";
    EXPECT_EQ(LiveArrows(), 1u) << "one fresh arrow";
    EXPECT_FALSE(prop->GetGameObject()->ActiveSelf()) << "hidden props stay hidden";
    ASSERT_TRUE(RunToHud()) << "the fly-in opens the HUD again";
    TouchToEnter();
    // Taken again before the replay ends: the second attempt must add exactly one upload to those
    // of the first.
    const size_t uploads = Uploads();
    Finish(true, false, false);
    Ready();
    // With task one done and two tasks open, this end would bring the offer in a fresh controller.
    // The retry keeps the same controller, and its offer has already been spent.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleWin); }, 120))
        << "the offer is not shown again in this controller";
    EXPECT_FALSE(Showing(UIWindowName::SingleWinMoreArrow));
    EXPECT_TRUE(UploadsSettleAt(uploads + 1));
}

TEST_F(CareerSceneTest, CloseRemovesEveryRegistrationAndChild) {
    UseLevel(1);
    const char* names[] = {MessageDefine::Msg_Ready,
                           MessageDefine::Msg_WindAnimOver,
                           MessageDefine::Msg_Retry,
                           MessageDefine::Msg_ContinueGame,
                           MessageDefine::Msg_GameUIEnter,
                           MessageDefine::Msg_LoadingUIExitOver,
                           MessageDefine::Msg_LoadingUIDidEnter,
                           MessageDefine::CLOSE_SINGLE};
    auto& bus = game::UnsafeMsgCenter::Instance();
    // Other objects may listen to the same messages, so the level is measured by the difference:
    // one more for each name while it runs, and back to the old number after it closes.
    std::vector<size_t> before;
    for (const char* name : names) before.push_back(bus.ListenerCount(name));
    EnterToHud();
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(bus.ListenerCount(names[i]), before[i] + 1) << names[i];
    // Handles are taken while the level is alive; after the close the controller can't be asked
    // for its parts any more.
    engine::Handle<engine::GameObject> self = controller->GetGameObject();
    engine::Handle<game::Target> target = controller->targetList.at(0);
    engine::Handle<engine::GameObject> arrow = controller->arrows.at(0);
    engine::Handle<game::SingleHeroContrl> hand = controller->contrl;

    bus.RunListener(MessageDefine::CLOSE_SINGLE);
    Step();
    EXPECT_FALSE(self);
    EXPECT_FALSE(target);
    EXPECT_FALSE(arrow);
    EXPECT_FALSE(hand);
    EXPECT_EQ(camera->GetGameObject()->GetComponent<game::FollowTarget>(), nullptr) << "the shot camera goes";
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(bus.ListenerCount(names[i]), before[i]) << names[i];
    BusRecorder after({MessageDefine::PLAY_IngameBGM, MessageDefine::Msg_SingleGameLoadOver});
    // A live level answers these two messages with music or with loading, so silence shows that
    // nothing of it still listens.
    bus.RunListener(MessageDefine::Msg_LoadingUIExitOver);
    bus.RunListener(MessageDefine::Msg_LoadingUIDidEnter);
    FrameDriver::RunFor(1);
    EXPECT_TRUE(after.Entries().empty()) << "a closed level answers nothing";
}

// The offers of more arrows in a logged-in level 1, entered and at the line.
class MoreArrowTest : public CareerSceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the steps after it use what it prepares. The login
        // must come before a level ends, since a logged-out player gets no offer.
        CareerSceneTest::SetUp();
        LogIn();
        UseLevel(1);
        EnterToHud();
        TouchToEnter();
    }
    // The level's arrows run out with the tasks as given; the offer opens and takes input.
    void EndInto(UIWindowName offer, bool one, bool two, bool three) {
        Finish(one, two, three);
        Ready();
        // Waits until the offer has entered and not just until it shows, because input before that
        // moment is ignored.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(offer); }, 120));
    }
    // The window must exist already: the result of GetWindow is used without a check, so call this
    // only after the window has been shown.
    engine::GameObject* Window(UIWindowName name) { return ui().GetWindow(name)->GetGameObject(); }
    bool Active(UIWindowName name, const char* part) { return UiDriver::Find(Window(name), part)->ActiveSelf(); }
    void GiveUp(UIWindowName offer) {
        // The close button of a new offer stays hidden for this long, so time has to pass before
        // it can be clicked.
        FrameDriver::RunFor(game::GameData::closeShowTime);
        ASSERT_TRUE(UiDriver::Click(Window(offer), "Bg/closeBtn"));
    }
    std::string TipText(UIWindowName tips) {
        return UiDriver::ReadText(Window(tips), "Bg/contentTxt");
    }
    // The types of the ad reports of `channel` so far, sorted: reports sent close together may reach the
    // server in either order.
    std::vector<std::string> AdReports(const std::string& channel) {
        // Reports still under way are let in before counting. This is a non-fatal check because
        // the function returns a value, which gtest's fatal assertions don't allow. Reports of the
        // button merely being shown are left out, as they have a test of their own.
        EXPECT_TRUE(FrameDriver::SettleNetwork());
        std::vector<std::string> types;
        for (const auto& ad : server.RequestsTo("ads/upload"))
            if (ad.Field("ad_channel") == channel && ad.Field("type") != "VideoButtonShow")
                types.push_back(ad.Field("type"));
        std::sort(types.begin(), types.end());
        return types;
    }
    // The offers' videos started so far: shown by the ad SDK, each with its design event.
    long VideosPlayed() const {
        const auto& events = fakes->analytics.designEvents;
        // Both sources must agree: a video shown without its design event, or an event without a
        // video, fails here. The number is a running total, so callers compare it with an earlier
        // value.
        const long reported = std::count_if(events.begin(), events.end(), [](const std::string& e) {
            return e == "single_lose_video" || e == "single_no3_video";
        });
        long shown = 0;
        for (const testing_support::AdCall& call : fakes->ads.Calls())
            if (call.operation == "ShowAd" && call.format == game::AdFormat::Rewarded) ++shown;
        EXPECT_EQ(shown, reported);
        return shown;
    }
};

TEST_F(MoreArrowTest, EveryWayThroughAnOfferReportsTheLevelOnceWithItsFinalStars) {
    struct Case {
        const char* name;
        bool won;        // the first end: task one done (tasks two and three as below)
        const char* how; // "decline", "cash" or "video"
        UIWindowName result;
        bool hudLeft;
        const char* stars;
        nlohmann::json mission;
        const char* progression;
    };
    // A first end that is won has tasks one and three done, so declining gives 2 stars and the
    // mission {1, 3}. Taking the arrows leads to a second end, where the won rows finish all three
    // tasks and the lost row none. An empty mission is expected as an empty array and not left
    // out.
    const Case cases[] = {
        {"won, declined", true, "decline", UIWindowName::SingleWin, false, "2", {1, 3}, "complete:level_1"},
        {"lost, declined", false, "decline", UIWindowName::SingleLose, true, "0", nlohmann::json::array(),
         "fail:level_1"},
        {"won, arrows for cash, then all done", true, "cash", UIWindowName::SingleWin, false, "3", {1, 2, 3},
         "complete:level_1"},
        {"lost, arrows for a video, then lost", false, "video", UIWindowName::SingleLose, false, "0",
         nlohmann::json::array(), "fail:level_1"},
        {"won, arrows for a video, then all done", true, "video", UIWindowName::SingleWin, false, "3", {1, 2, 3},
         "complete:level_1"},
    };
    fakes->native.SetAnswer(game::native::kIsAdOpen, "1");
    server.SetReply("cash/decrement", FakeGameServer::Reply::Json(R"({"code":"200","success":"true"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIWindowName offer = c.won ? UIWindowName::SingleWinMoreArrow : UIWindowName::SingleMoreArrow;
        // 30 is exactly the price of the arrows, so the cash row can pay once; setting it for each
        // case keeps the rows independent.
        game::UserData::GetInstance().SetCash(30, true);
        fakes->analytics.progressionEvents.clear();
        const long played = VideosPlayed();
        const size_t before = Uploads();
        EndInto(offer, c.won, false, c.won);
        const std::string how = c.how;
        if (how == "decline") {
            GiveUp(offer);
        } else {
            if (how == "video") {
                // The ad centre loads the next video by itself, so one may already be waiting from
                // an earlier case.
                if (!game::SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement)) ReadyVideo();
                // Enabled by hand so that the click doesn't depend on when the window notices the
                // loaded video.
                UiDriver::Find(Window(offer), "Bg/videoBtn")->GetComponent<engine::Button>()->SetInteractable(true);
            }
            const int arrows = SingleGameConfig::GetInstance().HitNum;
            BusRecorder bus({MessageDefine::Msg_ContinueGame});
            ASSERT_TRUE(UiDriver::Click(Window(offer), how == "cash" ? "Bg/continueBtn" : "Bg/videoBtn"));
            ASSERT_TRUE(FrameDriver::PumpUntil([&] { return bus.Saw(MessageDefine::Msg_ContinueGame); }, 3000));
            EXPECT_EQ(SingleGameConfig::GetInstance().HitNum, arrows + 2);
            ASSERT_TRUE(UploadsSettleAt(before)) << "nothing is reported while play goes on";
            if (how == "video") {
                EXPECT_EQ(VideosPlayed() - played, 1) << "the video plays before the arrows come";
                // These reports add up over the whole test, yet exact lists work, because each
                // channel has only one video row.
                EXPECT_EQ(AdReports(c.won ? "single_no3_video" : "single_lose_video"),
                          (std::vector<std::string>{"VideoButtonClick", "VideoReward"}));
            }
            // Ends the level a second time with new task flags; this end is final because the
            // offer is spent. A declined offer skips this step, as closing it already ends the
            // level.
            Finish(c.won, c.won, c.won);
            Ready();
        }
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(c.result); }, 120));
        EXPECT_EQ(VideosPlayed() - played, how == "video" ? 1 : 0) << "no video comes with the result";
        EXPECT_EQ(Showing(UIWindowName::SingleGame), c.hudLeft);
        ASSERT_TRUE(UploadsSettleAt(before + 1));
        const auto upload = server.RequestsTo("checkpoint/finished").back();
        EXPECT_EQ(upload.Field("passedStar"), c.stars);
        EXPECT_EQ(upload.json["mission"], c.mission);
        // The list was cleared at the start of the case, so exactly one entry means that an
        // accepted offer doesn't report the first end as well.
        EXPECT_EQ(fakes->analytics.progressionEvents, std::vector<std::string>{c.progression});
        // The next case: a fresh level on the same controller, whose offer is used up, so a new controller.
        game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::CLOSE_SINGLE);
        ui().CloseAllWindow(false, true);
        Step(2);
        EnterToHud();
        TouchToEnter();
    }
}

TEST_F(MoreArrowTest, CashPaysThirtyOrSaysWhyAndTheOfferStays) {
    struct Case {
        const char* name;
        int64_t cash;
        std::optional<FakeGameServer::Reply> reply;  // none: nothing may be sent
        UIWindowName tips;
        const char* button;
    };
    // With 29 cash the price of 30 can't be met, and the window says so without asking the server.
    // A refusal by the server ends with "Continue", while a failed transport offers "Retry" in the
    // window with two buttons.
    const Case cases[] = {
        {"29 cash", 29, std::nullopt, UIWindowName::TipsSingleButton, "OK"},
        {"refused", 30, FakeGameServer::Reply::Json(R"({"code":"2","success":"false"})"),
         UIWindowName::TipsSingleButton, "Continue"},
        {"transport failure", 30, FakeGameServer::Reply::Raw("down", 500), UIWindowName::TipsDoubleButton, "Retry"},
    };
    // One offer serves all three cases, since a failed payment must leave it open.
    EndInto(UIWindowName::SingleMoreArrow, false, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::UserData::GetInstance().SetCash(c.cash, true);
        if (c.reply) server.SetReply("cash/decrement", *c.reply);
        const size_t sent = server.RequestsTo("cash/decrement").size();
        BusRecorder bus({MessageDefine::Msg_ContinueGame, MessageDefine::Msg_HitNum});
        ASSERT_TRUE(UiDriver::Click(Window(UIWindowName::SingleMoreArrow), "Bg/continueBtn"));
        ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Entered(c.tips); }, 3000));
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        EXPECT_EQ(server.RequestsTo("cash/decrement").size(), sent + (c.reply ? 1 : 0));
        if (!c.reply) {
            EXPECT_EQ(TipText(c.tips), "You don't have enough cash!");
        }
        const char* buttonText = c.tips == UIWindowName::TipsSingleButton ? "Bg/Button/ButtonTxt" : "Bg/leftButton/leftButtonTxt";
        EXPECT_EQ(UiDriver::ReadText(Window(c.tips), buttonText), c.button);
        EXPECT_TRUE(Showing(UIWindowName::SingleMoreArrow)) << "the offer stays open";
        // Cash may go down only after the server has agreed, so each failure leaves the amount as
        // it was set.
        EXPECT_EQ(game::UserData::GetInstance().GetCash(), c.cash);
        EXPECT_TRUE(bus.Empty());
        // Closes the tips window only; the offer below has to stay for the next payment.
        ui().CloseAllPopWindow(false, true);
        Step(2);
    }
    // The last case left 30 cash, so with the server now agreeing the same button brings the
    // amount to exactly 0.
    server.SetReply("cash/decrement", FakeGameServer::Reply::Json(R"({"code":"200","success":"true"})"));
    BusRecorder bus({MessageDefine::Msg_HitNum, MessageDefine::Msg_ContinueGame});
    ASSERT_TRUE(UiDriver::Click(Window(UIWindowName::SingleMoreArrow), "Bg/continueBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return bus.Saw(MessageDefine::Msg_ContinueGame); }, 3000));
    const auto spend = server.RequestsTo("cash/decrement").back();
    EXPECT_EQ(spend.Field("type"), "1");
    EXPECT_EQ(spend.Field("count"), "30");
    // The new arrow count is announced before play continues, so that whoever reacts to the second
    // message already finds the arrows there.
    EXPECT_EQ(bus.Names(), (std::vector<std::string>{"Msg_HitNum", "Msg_ContinueGame"}));
    EXPECT_EQ(game::UserData::GetInstance().GetCash(), 0);
    EXPECT_FALSE(Showing(UIWindowName::SingleMoreArrow));
    EXPECT_EQ(fakes->analytics.designEvents.back(), "single_arrow2_cash");
}

TEST_F(MoreArrowTest, VideoButtonFollowsTheAdSwitchOnTheLoseSideOnlyAndAReadyVideo) {
    struct Case {
        const char* name;
        UIWindowName offer;
        bool adsOpen, ready, shown;
        const char* channel;  // of "VideoButtonShow"
    };
    // The ad switch hides the button on the lose side alone; the win side shows it in either case.
    // A button without a ready video is visible but grey and can't be clicked. The rows with a
    // video come last, because a loaded one would also make the earlier rows ready.
    const Case cases[] = {
        {"lose side, ads off", UIWindowName::SingleMoreArrow, false, false, false, ""},
        {"lose side, ads on", UIWindowName::SingleMoreArrow, true, false, true, ""},
        {"win side, ads off", UIWindowName::SingleWinMoreArrow, false, false, true, ""},
        {"lose side, video ready", UIWindowName::SingleMoreArrow, true, true, true, "single_lose_video"},
        {"win side, video ready", UIWindowName::SingleWinMoreArrow, false, true, true, "single_no3_video"},
    };
    game::GameData::GetInstance().projectConfig.Channel = game::AppChannel::KESTA;  // the channel that asks
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ready && !game::SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement)) ReadyVideo();
        fakes->native.SetAnswer(game::native::kIsAdOpen, c.adsOpen ? "1" : "0");
        const size_t shows = server.RequestsTo("ads/upload").size();
        ui().Show(c.offer);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(c.offer); }, 60));
        engine::GameObject* video = UiDriver::Find(Window(c.offer), "Bg/videoBtn");
        EXPECT_EQ(video->ActiveSelf(), c.shown);
        EXPECT_EQ(Active(c.offer, "Bg/videoEff"), c.ready);
        if (c.shown) {
            EXPECT_EQ(video->GetComponent<engine::Button>()->Interactable(), c.ready);
            EXPECT_EQ(video->GetComponent<engine::Image>()->Grey(), !c.ready);
        }
        ASSERT_TRUE(FrameDriver::SettleNetwork());
        const auto uploads = server.RequestsTo("ads/upload");
        // Showing the offer reports the button exactly once when a video is ready, and not at all
        // when the button is grey or hidden.
        ASSERT_EQ(uploads.size(), shows + (c.ready ? 1 : 0));
        if (c.ready) {
            EXPECT_EQ(uploads.back().Field("type"), "VideoButtonShow");
            EXPECT_EQ(uploads.back().Field("ad_channel"), c.channel);
        }
        ui().Close(c.offer, false, false);
        Step(2);
        ASSERT_TRUE(FrameDriver::SettleNetwork());
    }
}

// A skipped video pays nothing and reports no reward; the offer stays open with its button following the next
// video, and a finished one then brings the arrows.
TEST_F(MoreArrowTest, OnlyAFinishedVideoBringsTheArrowsAndItsRewardReport) {
    fakes->native.SetAnswer(game::native::kIsAdOpen, "1");
    ReadyVideo();
    EndInto(UIWindowName::SingleMoreArrow, false, false, false);
    const int arrows = SingleGameConfig::GetInstance().HitNum;
    BusRecorder bus({MessageDefine::Msg_ContinueGame});
    engine::GameObject* video = UiDriver::Find(Window(UIWindowName::SingleMoreArrow), "Bg/videoBtn");
    // Only the next video is closed early; the one after it runs to its end and pays.
    fakes->ads.QueueShowOutcomes(testing_support::kRewardedUnit, {testing_support::AdShowOutcome::ClosedEarly});
    ASSERT_TRUE(video->GetComponent<engine::Button>()->Interactable());
    ASSERT_TRUE(UiDriver::Click(Window(UIWindowName::SingleMoreArrow), "Bg/videoBtn"));
    FrameDriver::RunFor(1);
    EXPECT_TRUE(Showing(UIWindowName::SingleMoreArrow)) << "a skipped video: the offer stays";
    EXPECT_FALSE(bus.Saw(MessageDefine::Msg_ContinueGame));
    EXPECT_EQ(SingleGameConfig::GetInstance().HitNum, arrows);
    // The click is reported even though the video was skipped, so the second attempt below leads
    // to two clicks but one reward.
    EXPECT_EQ(AdReports("single_lose_video"), std::vector<std::string>{"VideoButtonClick"});

    // The centre loads the next video by itself; the button follows it.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return video->GetComponent<engine::Button>()->Interactable(); }));
    ASSERT_TRUE(UiDriver::Click(Window(UIWindowName::SingleMoreArrow), "Bg/videoBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return bus.Saw(MessageDefine::Msg_ContinueGame); }, 3000));
    EXPECT_EQ(SingleGameConfig::GetInstance().HitNum, arrows + 2);
    EXPECT_EQ(AdReports("single_lose_video"),
              (std::vector<std::string>{"VideoButtonClick", "VideoButtonClick", "VideoReward"}));
}

// Each side's new instance shows its give-up button the shared delay after its first frame.
TEST_F(MoreArrowTest, CloseButtonAppearsTheSharedDelayAfterANewInstancesFirstFrame) {
    for (const UIWindowName offer : {UIWindowName::SingleMoreArrow, UIWindowName::SingleWinMoreArrow}) {
        SCOPED_TRACE(game::ToString(offer));
        // The delay belongs to a new instance and a cached window would show its button at once,
        // so the test makes sure that neither window exists yet.
        ASSERT_EQ(ui().GetWindow(offer), nullptr) << "a new instance";
        ui().Show(offer);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return ui().GetWindow(offer) != nullptr; }, 60));
        Step();  // its first frame
        // The two steps enclose the moment from both sides: 0.1 s before the delay is over the
        // button is hidden, and 0.1 s after it the button is there.
        FrameDriver::RunFor(game::GameData::closeShowTime - 0.1f);
        EXPECT_FALSE(Active(offer, "Bg/closeBtn"));
        FrameDriver::RunFor(0.2f);
        EXPECT_TRUE(Active(offer, "Bg/closeBtn"));
        ui().Close(offer, false, false);
        Step(2);
    }
}

TEST_F(MoreArrowTest, CloseButtonWaitsOnlyInANewInstanceAndTheBackKeyGivesUpOnceEntered) {
    // EndInto is not used here, because it waits until the offer has entered, and the checks below
    // need the time before that.
    Finish(false, false, false);
    Ready();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleMoreArrow); }, 60));
    Step();
    EXPECT_FALSE(Active(UIWindowName::SingleMoreArrow, "Bg/closeBtn"));
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(Showing(UIWindowName::SingleMoreArrow)) << "no way out before the window takes input";
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleMoreArrow); }, 60));
    EXPECT_FALSE(Active(UIWindowName::SingleMoreArrow, "Bg/closeBtn")) << "still waiting for its delay";
    // The back key needs only an entered window. It gives up even while the close button is still
    // hidden, so the two ways out don't open at the same time.
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step();
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 120)) << "given up";
    ASSERT_NE(ui().GetWindow(UIWindowName::SingleMoreArrow), nullptr) << "kept in the cache";

    // The cached instance: the button at once, and a decline after an earlier acceptance still ends the level.
    ui().Close(UIWindowName::SingleLose, false, true);
    ui().Show(UIWindowName::SingleMoreArrow);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleMoreArrow); }, 60));
    EXPECT_TRUE(Active(UIWindowName::SingleMoreArrow, "Bg/closeBtn"));
    fakes->native.SetAnswer(game::native::kIsAdOpen, "1");
    auto* offer = dynamic_cast<game::MoreArrowWindow*>(ui().GetWindow(UIWindowName::SingleMoreArrow));
    ASSERT_NE(offer, nullptr);
    // No ad runs here: the handler is called directly and the message for a watched video is sent
    // by hand, which closes the offer as accepted.
    offer->OnClickVideo();
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoOver, true);  // watched to its end
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(UIWindowName::SingleMoreArrow); }, 60));
    FrameDriver::RunFor(0.4f);
    ui().Show(UIWindowName::SingleMoreArrow);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleMoreArrow); }, 60));
    // If the acceptance from the last showing stayed set in the cached window, the decline below
    // would hand out arrows instead of ending the level.
    EXPECT_FALSE(offer->willContinue) << "undecided again";
    ASSERT_TRUE(UiDriver::Click(Window(UIWindowName::SingleMoreArrow), "Bg/closeBtn"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return Entered(UIWindowName::SingleLose); }, 120));
}

}  // namespace
