/*
 * Plays hunting matches through the real controller and checks what each message on the bus makes
 * it do. A match passes through creation, the first frame, asset loading, a camera sweep, HUD
 * entry and the first wind animation, and then takes ready, escape and death messages until it is
 * closed. Tests reach a stage with Enter, LoadAssets and Play, or send single messages to stop
 * between stages. Results are read from the controller's fields, the static HuntingGameConfig, the
 * camera and the log. Tests that play several matches in a loop close each one and step a frame
 * before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/scene3d/Camera.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/HuntingAIHeroContrl.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/hunting/HuntingHeroContrl.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/CombineHero.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Vector3;
using game::HuntingGameConfig;
using game::UIWindowName;
using hunting_test::ExpectNear;
using hunting_test::Point;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

// The nine messages the controller listens to.
const std::vector<std::string> kHeard = {MessageDefine::Msg_Ready,
                                         MessageDefine::Msg_HuntingAIReady,
                                         MessageDefine::Msg_WindAnimOver,
                                         MessageDefine::Msg_LoadingUIExitOver,
                                         MessageDefine::Msg_LoadingUIDidEnter,
                                         MessageDefine::Msg_GameUIEnter,
                                         MessageDefine::CLOSE_ONEVSONE,
                                         MessageDefine::Msg_HuntingAnimalEscape,
                                         MessageDefine::Msg_HuntingAnimalDeath};

// Degrees the transform looks to the right of +z.
float Yaw(const engine::Transform& t) {
    // The arguments are x then z because zero degrees is +z: a forward of (1, 0, 0) gives 90 and
    // one of (-1, 0, 0) gives -90.
    const Vector3 f = t.Forward();
    return std::atan2(f.x, f.z) * 180 / 3.14159265f;
}

// Compares only where the transform looks, so a roll about its own forward axis does not show. The
// limit is about 0.006 degrees.
bool Unrotated(const engine::Transform& t) {
    return Vector3::Distance(t.Forward(), Vector3::forward()) < 1e-4f;
}

// Adds what these tests share on top of a prepared match: sending messages, counting listeners,
// and a layout whose animals are all known in advance.
class HuntingGameTest : public hunting_test::HuntingTest {
protected:
    // Tests read the outcome on the line after Send, so they rely on the listeners having run by
    // the time it returns.
    void Send(const std::string& name, const game::funmsg::Payload& data = {}) {
        game::UnsafeMsgCenter::Instance().RunListener(name, data);
    }
    // Counts the listeners of the whole bus, not just the controller's, so a result means
    // something only next to one taken earlier. The order is that of kHeard, which lets two
    // results be compared directly.
    std::vector<size_t> ListenerCounts() const {
        std::vector<size_t> counts;
        for (const std::string& name : kHeard)
            counts.push_back(game::UnsafeMsgCenter::Instance().ListenerCount(name));
        return counts;
    }
    engine::Transform& Cam() { return camera->GetTransform(); }
    // A layout with the given start points that spawns nothing during play.
    static game::HuntingScene StartLayout(std::vector<game::HuntingPoint> starts) {
        // A minimum and maximum of 0 keep the spawner quiet, so the animals in animalDic are
        // exactly those of the start points.
        game::HuntingScene scene = hunting_test::SpawnLayout(0, 0, 5, {1});
        scene.name = "start test";
        scene.startPoints = std::move(starts);
        return scene;
    }
};

TEST_F(HuntingGameTest, CreationPreparesTheMatchAndTheFirstFrameFacesTheMapCorner) {
    // The extra 437 milliseconds on a whole second are the seed expected below.
    engine::WallClock::SetFixed(engine::WallClock::FromCivilUtc(2024, 3, 1, 10, 0, 0) + 437);
    // This and the next lines put shared state into conditions that creation has to change:
    // another mode, challenges enabled, a stored head picture and a cached prefab.
    game::Statistics::forceEvent = true;
    game::GameShare::CurMode = 3;
    game::SDKManager::SetChallengeEnable(true);
    game::UserData::GetInstance().heads["fb-1"] = std::make_shared<const std::string>("png");
    game::ResourcesManager::LoadSync("prefab/hero/bones", nullptr);
    ASSERT_TRUE(game::ResourcesManager::IsCached("prefab/hero/bones"));
    // Taken before Enter, as other parts of the game may listen to the same messages.
    const std::vector<size_t> before = ListenerCounts();

    ASSERT_NE(Enter(), nullptr);
    // Draws one number, reseeds with 437 and draws again. The two agree only if Enter seeded the
    // generator with 437 and nothing has drawn from it since.
    const int drawn = engine::Random::Range(0, 1000000);
    engine::Random::Seed(437);
    EXPECT_EQ(drawn, engine::Random::Range(0, 1000000)) << "reseeded with the clock's millisecond";
    EXPECT_EQ(game::GameShare::CurMode, 10);
    EXPECT_FALSE(game::SDKManager::CanEnterChallenge()) << "no challenge link during the match";
    EXPECT_TRUE(game::UserData::GetInstance().heads.empty());
    EXPECT_FALSE(game::ResourcesManager::IsCached("prefab/hero/bones")) << "the resource cache was emptied";
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    auto* follow = camera->GetGameObject()->GetComponent<game::FollowTarget>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->ReadyPos1, HuntingGameConfig::readyPos1) << "the shot camera knows the hunting stand";
    std::vector<size_t> expected = before;
    // Exactly one more for each message; a doubled registration would make the controller react
    // twice.
    for (size_t& n : expected) ++n;
    EXPECT_EQ(ListenerCounts(), expected);

    // Moves the camera away after creation, so the position checked next must have been set during
    // the first frame.
    Cam().SetPositionAndRotation({1, 1, 1}, engine::Quaternion::Euler({10, 20, 0}));
    Step();
    ExpectNear(Cam().Position(), {12, 5, -1.01f}, "camera at the start position");
    EXPECT_TRUE(Unrotated(Cam()));
    EXPECT_EQ(fakes->analytics.progressionEvents, (std::vector<std::string>{"start:hunting_1"}));
    EXPECT_EQ(controller->huntingScene.name, "huntingScene_1");
    EXPECT_FLOAT_EQ(controller->loadAniTime, controller->huntingScene.refreshSpeed);
}

TEST_F(HuntingGameTest, LoadingHandshakeBuildsTheMatchThenSweepsAndOpensTheHud) {
    // Listens from before the loading window opens, so the list below covers the whole handshake
    // and its order.
    BusRecorder bus({MessageDefine::Msg_LoadingUIDidEnter, MessageDefine::Msg_SingleGameLoadOver,
                     MessageDefine::Msg_LoadingUIExitOver, MessageDefine::PLAY_IngameBGM});
    // The real loading window sends its messages here; the test sends none itself, unlike those
    // that go through LoadAssets.
    ui().Show(UIWindowName::Loading);
    ASSERT_NE(Enter(), nullptr);
    double exitOver = -1;
    ASSERT_TRUE(FrameDriver::RunUntil(
        [&] {
            // The condition doubles as a probe. It runs while waiting and notes the game time at
            // which the exit message is first seen; -1 means not yet.
            if (exitOver < 0 && bus.Saw(MessageDefine::Msg_LoadingUIExitOver))
                exitOver = engine::Time::GameTime();
            return ui().IsWindowInShowing(UIWindowName::HuntingGame);
        },
        1200));
    // Compares the full list, so a message that is repeated, lost or out of order fails.
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_LoadingUIDidEnter", "Msg_SingleGameLoadOver",
                                                       "Msg_LoadingUIExitOver", "PLAY_IngameBGM:BG1"}));
    ASSERT_TRUE(bus.Last<game::MicData>(MessageDefine::PLAY_IngameBGM));
    EXPECT_TRUE(bus.Last<game::MicData>(MessageDefine::PLAY_IngameBGM)->loop);
    // 3 x 1.5 = 4.5 seconds, with a tenth of a second left for the frames between the message, the
    // sweep and the window.
    EXPECT_NEAR(engine::Time::GameTime() - exitOver, 4.5, 0.1) << "three sweeps of 1.5 s, then the HUD";
    ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "the sweep ends at the player's stand");
    EXPECT_TRUE(Unrotated(Cam()));
    // The window may count as showing before it has stored itself in gameWindow. The result of the
    // wait is not used, because the comparison below fails if the handle stayed empty.
    FrameDriver::RunUntil([] { return static_cast<bool>(HuntingGameConfig::gameWindow); }, 60);
    EXPECT_EQ(HuntingGameConfig::gameWindow.Get(),
              dynamic_cast<game::HuntingGameWindow*>(ui().GetWindow(UIWindowName::HuntingGame)));
}

TEST_F(HuntingGameTest, SweepTurnsFiveTo27ToMinus18AndBackWhileMovingToTheStand) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    Send(MessageDefine::Msg_LoadingUIExitOver);
    const Vector3 start{-1.2f, 1.24f, -12.75f};
    ExpectNear(Cam().Position(), start, "sweep start");
    EXPECT_NEAR(Yaw(Cam()), 5, 1e-3f);
    struct Mark {
        float seconds;  // since the previous mark
        float yaw;
        bool atStart;  // still where the sweep began
    };
    // An out-sine turn has covered sin(45 degrees), about 0.707 of its angle, at half its time.
    // The first turn is then at 5 + 22 x 0.707 = 20.6 degrees and the second at 27 - 45 x 0.707 =
    // -4.8. A linear turn would be at 16 and 4.5, far outside the tolerance.
    const float halfway = std::sin(3.14159265f / 4);  // out-sine at half time
    // The times add up to 0.75, 1.5, 2.25, 3 and 4.5 seconds: the middle and end of the first two
    // turns, then the end of the third, the only one that also moves the camera.
    const Mark marks[] = {
        {0.75f, 5 + 22 * halfway, true},
        {0.75f, 27, true},
        {0.75f, 27 - 45 * halfway, true},
        {0.75f, -18, true},
        {1.5f, 0, false},
    };
    for (const Mark& m : marks) {
        FrameDriver::RunFor(m.seconds);
        // The long turn passes its middle at about 33 degrees a second, so 0.6 degrees allows
        // roughly 0.018 seconds of difference in frame timing.
        EXPECT_NEAR(Yaw(Cam()), m.yaw, 0.6f) << "at " << engine::Time::GameTime();
        if (m.atStart) ExpectNear(Cam().Position(), start, "no move before the last turn");
        // The HUD must stay closed at each mark before the last turn; at the final mark it may
        // already be open.
        EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::HuntingGame) && m.atStart);
    }
    ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "at the stand", 1e-2f);
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return ui().IsWindowInShowing(UIWindowName::HuntingGame); }, 30));
}

TEST_F(HuntingGameTest, HudEntrySwitchesToTheHandsAndOnlyTheFirstWindAnimationStartsPlay) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    Send(MessageDefine::Msg_LoadingUIExitOver);
    // Stops 2 seconds into the 4.5-second sweep, so HUD entry arrives while the camera is still on
    // its way.
    FrameDriver::RunFor(2);
    // Fatal, because the lines below read through all four handles.
    ASSERT_TRUE(controller->Hero1 && controller->Hero2 && HuntingGameConfig::Hand1 &&
                HuntingGameConfig::Hand2);
    EXPECT_TRUE(controller->Hero1->ActiveSelf());
    EXPECT_FALSE(HuntingGameConfig::Hand1->GetGameObject()->ActiveSelf());

    Send(MessageDefine::Msg_GameUIEnter);
    ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "shooting view");
    EXPECT_TRUE(Unrotated(Cam()));
    // Carries the clock to 5 seconds, past the planned end of the sweep, so a sweep that was still
    // running would have moved or turned the camera by now.
    FrameDriver::RunFor(3);
    ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "the sweep does not move it on");
    EXPECT_FALSE(controller->Hero1->ActiveSelf());
    EXPECT_FALSE(controller->Hero2->ActiveSelf());
    EXPECT_TRUE(HuntingGameConfig::Hand1->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(HuntingGameConfig::Hand2->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(controller->contrl1->canOp);
    EXPECT_FALSE(controller->contrl2->canOp);
    // HUD entry alone swaps bodies for hands; neither hunter may act until the wind animation has
    // ended.
    EXPECT_FALSE(controller->startGame);

    Send(MessageDefine::Msg_WindAnimOver);
    EXPECT_TRUE(controller->startGame);
    EXPECT_TRUE(controller->contrl1->canOp) << "the player may draw";
    EXPECT_TRUE(controller->contrl2->canOp) << "the AI hunter is readied";
    // Clears both flags and sets the counter to 3, so that a second run of the start code would
    // show in at least one of them.
    controller->contrl1->canOp = false;
    controller->contrl2->canOp = false;
    controller->contrl2->counter = 3;
    Send(MessageDefine::Msg_WindAnimOver);
    EXPECT_FALSE(controller->contrl1->canOp) << "a later wind animation changes nothing";
    EXPECT_FALSE(controller->contrl2->canOp);
    EXPECT_FLOAT_EQ(controller->contrl2->counter, 3);
}

TEST_F(HuntingGameTest, ArenaIdChoosesMapShrubsAndMusicAndItsKeyTheLayout) {
    struct Case {
        int id;
        const char* key;
        const char* shrub;
        const char* music;
        const char* layout;
    };
    // The first two rows pair an id with a different key, which tells the two uses apart: arena 1
    // with key "2" must load map huntingScene-1 but layout huntingScene_2.
    const Case cases[] = {
        {1, "2", "guanmu-1", "PLAY_IngameBGM:BG1", "huntingScene_2"},
        {2, "0", "guanmu-2", "PLAY_IngameBGM:BG4", "huntingScene_0"},
        {3, "3", "guanmu-1", "PLAY_IngameBGM:BG4", "huntingScene_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("arena " + std::to_string(c.id));
        UseEntry(c.id, c.key);
        ASSERT_NE(Enter(), nullptr);
        ASSERT_TRUE(LoadAssets());
        EXPECT_EQ(controller->huntingScene.name, c.layout);
        ASSERT_TRUE(controller->cj);
        EXPECT_EQ(controller->cj->Name(), "huntingScene-" + std::to_string(c.id));
        EXPECT_EQ(controller->cj->GetTransform().Parent(), &controller->GetTransform());
        const auto& escapes = controller->huntingScene.escapePoints;
        // Fatal, since the loop uses the index of one list in the other.
        ASSERT_EQ(controller->escapePointsList.size(), escapes.size());
        for (size_t i = 0; i < escapes.size(); ++i) {
            engine::GameObject* shrub = controller->escapePointsList[i].Get();
            ASSERT_NE(shrub, nullptr);
            EXPECT_EQ(shrub->Name(), c.shrub);
            ExpectNear(shrub->GetTransform().Position(), {escapes[i].x, escapes[i].y, escapes[i].z}, "shrub");
        }
        // Made anew for each arena, so it holds just the one track started when the loading screen
        // goes.
        BusRecorder music({MessageDefine::PLAY_IngameBGM});
        Send(MessageDefine::Msg_LoadingUIExitOver);
        EXPECT_EQ(music.Entries(), (std::vector<std::string>{c.music}));
        // Closing takes the listeners off at once, but the objects go only with the next frame, so
        // the step must come before the next Enter.
        Send(MessageDefine::CLOSE_ONEVSONE);
        Step();
    }
}

TEST_F(HuntingGameTest, BodiesHandsAndArrowsStandReadyWithEachSidesEquipment) {
    ASSERT_NE(Enter(), nullptr);
    Step();
    // Sent directly instead of through LoadAssets, because the wait below has to watch the AI's
    // body frame by frame from the start.
    Send(MessageDefine::Msg_LoadingUIDidEnter);
    BusRecorder over({MessageDefine::Msg_SingleGameLoadOver});
    double aiBody = -1, aiDressed = -1;
    ASSERT_TRUE(FrameDriver::RunUntil(
        [&] {
            // Notes two first times: when the AI's body exists, and when it carries bow category
            // 103, taken from the opponent's bow 10301. The wait ends once loading is over and the
            // body is dressed.
            engine::GameObject* ai = controller->Hero2.Get();
            if (ai && aiBody < 0) aiBody = engine::Time::GameTime();
            auto* dress = ai ? ai->GetComponent<game::CombineHero>() : nullptr;
            if (dress && dress->BowId == 103 && aiDressed < 0) aiDressed = engine::Time::GameTime();
            return !over.Empty() && aiDressed >= 0;
        },
        600));
    // The times are sampled once a frame, so the measured delay can be off by one frame.
    EXPECT_NEAR(aiDressed - aiBody, 0.05, FrameDriver::kFrame + 1e-3)
        << "the AI wears the opponent's bow 0.05 s on";

    engine::GameObject* hero = controller->Hero1.Get();
    ASSERT_NE(hero, nullptr);
    // A search backwards from position 0 can match only at the beginning, so this asks whether the
    // name starts with hero_1, the body for Sex "1".
    EXPECT_EQ(hero->Name().rfind("hero_1", 0), 0u) << hero->Name();
    ExpectNear(hero->GetTransform().LocalPosition(), {-5.6f, 0.24f, 0}, "player's body");
    engine::GameObject* ai = controller->Hero2.Get();
    ASSERT_NE(ai, nullptr);
    // Either body passes, as nothing in the prepared match fixes which one the AI gets.
    EXPECT_TRUE(ai->Name().rfind("hero_0", 0) == 0 || ai->Name().rfind("hero_1", 0) == 0) << ai->Name();
    ExpectNear(ai->GetTransform().LocalPosition(), {5.6f, 0.24f, 0}, "AI's body");

    const game::UserData& user = game::UserData::GetInstance();
    // What one hand should look like. Both sides go through the same checks, so a mix-up of player
    // and AI shows as a wrong index, stand or skin.
    struct Side {
        engine::Transform* hand;
        game::Breath* breath;
        game::CombineHand* skins;
        Vector3 stand;
        int index;
        const char* arrow;
        const char* bow;
        const char* sight;
    };
    // The skins follow the category alone: the opponent's arrow 20301 loads arrow_203, and the
    // player's own equipment is in categories 101, 201 and 301.
    const Side sides[] = {
        {HuntingGameConfig::Hand1.Get(), HuntingGameConfig::HandBreath1.Get(), controller->combine1.Get(),
         HuntingGameConfig::readyPos1, 1, "prefab/arrow/arrow_201", "prefab/bow/gong_101",
         "prefab/miaozhun/maozhun_301"},
        {HuntingGameConfig::Hand2.Get(), HuntingGameConfig::HandBreath2.Get(), controller->combine2.Get(),
         HuntingGameConfig::readyPos2, 2, "prefab/arrow/arrow_203", "prefab/bow/gong_103",
         "prefab/miaozhun/maozhun_303"},
    };
    for (const Side& s : sides) {
        SCOPED_TRACE("hand " + std::to_string(s.index));
        ASSERT_NE(s.hand, nullptr);
        ASSERT_NE(s.breath, nullptr);
        ASSERT_NE(s.skins, nullptr);
        EXPECT_EQ(s.hand->Parent(), &controller->GetTransform());
        ExpectNear(s.hand->LocalPosition(), s.stand, "hand at its stand");
        EXPECT_TRUE(Unrotated(*s.hand));
        EXPECT_EQ(s.hand->LocalScale(), (Vector3{1, 1, 1}));
        EXPECT_FALSE(s.hand->GetGameObject()->ActiveSelf()) << "hidden until the HUD has entered";
        EXPECT_EQ(s.hand->GetGameObject()->GetComponent<game::SingleHeroContrl>(), nullptr)
            << "the career's archer takes no touches in the hunt";
        EXPECT_EQ(s.breath->PlayerIndex, s.index);
        EXPECT_EQ(s.skins->ArrowSkin, s.arrow);
        EXPECT_EQ(s.skins->BowSkin, s.bow);
        EXPECT_EQ(s.skins->SightSkin, s.sight);
    }
    // The player's equipment is compared with the user data, and the AI's with the ids that SetUp
    // placed in the match reply.
    EXPECT_EQ(controller->contrl1->equipBow.id, user.GetEquipBowData().id);
    EXPECT_EQ(controller->contrl1->equipArrow.id, user.GetEquipArrowData().id);
    EXPECT_EQ(controller->contrl2->equipBow.id, 10301);
    EXPECT_EQ(controller->contrl2->equipArrow.id, 20301);
    EXPECT_EQ(controller->contrl2->equipSight.id, 30301);
    EXPECT_EQ(controller->contrl2->huntingGame.Get(), controller);

    const auto& arrows = game::GameData::GetInstance().ArrowLevelDic;
    game::HuntingArrowCotrl* mine = controller->curArrows1.Get();
    game::HuntingArrowCotrl* theirs = controller->curArrows2.Get();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->GetGameObject()->Name(), "arrow_201");
    EXPECT_EQ(theirs->GetGameObject()->Name(), "arrow_203");
    for (game::HuntingArrowCotrl* arrow : {mine, theirs}) {
        ExpectNear(arrow->GetTransform().Position(), {0, -5, 0}, "parked below the map");
        EXPECT_EQ(arrow->GetTransform().Parent(), &controller->GetTransform());
    }
    // Speed comes from the table row of the full id, level included, while the model is chosen by
    // category.
    EXPECT_FLOAT_EQ(mine->speed, static_cast<float>(arrows.at(user.GetEquipArrowData().id).speed));
    EXPECT_FLOAT_EQ(theirs->speed, static_cast<float>(arrows.at(20301).speed));
    // Keeps the two checks above meaningful: with equal speeds, arrows given to the wrong side
    // would still pass.
    EXPECT_NE(mine->speed, theirs->speed) << "the two levels fly at different speeds";
    EXPECT_EQ(mine->PlayerIndex, 1);
    EXPECT_EQ(theirs->PlayerIndex, 2);
    EXPECT_EQ(mine->HandBreath.Get(), HuntingGameConfig::HandBreath1.Get());
    EXPECT_EQ(theirs->HandBreath.Get(), HuntingGameConfig::HandBreath2.Get());
}

TEST_F(HuntingGameTest, EachStartPointWithIdsGetsOneNamedAnimalAndOneWithoutGetsNone) {
    // The middle point has no ids. It must neither produce an animal nor use up a number, so the
    // third point's animal gets index 1.
    UseLayout(1, StartLayout({Point(-5, 30, {1, 2}), Point(0, 35, {}), Point(6, 40, {3})}));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    ASSERT_EQ(controller->animalDic.size(), 2u);
    EXPECT_EQ(controller->animalIndex, 2);
    struct Want {
        int index;
        Vector3 at;
        std::vector<int> ids;
    };
    const Want wants[] = {{0, {-5, 0, 30}, {1, 2}}, {1, {6, 0, 40}, {3}}};
    for (const Want& w : wants) {
        engine::GameObject* animal = controller->animalDic.at(w.index).Get();
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->Name(), "animal-" + std::to_string(w.index));
        EXPECT_EQ(animal->GetTransform().Parent(), &controller->GetTransform());
        // The animals are already walking when loading ends, so the check is that each stands on
        // the way from its start point, not on the point itself.
        hunting_test::ExpectWalkedFrom(*animal, w.at);
        auto* behaviour = animal->GetComponent<game::HuntingAnimal>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->index, w.index);
        EXPECT_EQ(behaviour->huntingGame.Get(), controller);
        // Any id from the point's own list is accepted: the first animal may be kind 1 or 2, the
        // second only kind 3.
        EXPECT_NE(std::find(w.ids.begin(), w.ids.end(), behaviour->config.id), w.ids.end())
            << behaviour->config.id;
        EXPECT_NE(animal->FindChild("AIPoints"), nullptr) << "built from the animal's model";
    }
}

TEST_F(HuntingGameTest, MissingAssetsAreSkippedAndTheChainStillEnds) {
    UseEntry(9, "");  // no map for arena 9
    game::UserData::GetInstance().Sex = "../ui/Top";
    // A copy of row 1 with another id and a model name that has no file: the row is found but its
    // prefab is not.
    game::HuntingAnimalConfig ghost = game::GameData::GetInstance().HuntingAnimalDic.at(1);
    ghost.id = 99;
    ghost.prefabName = "NoSuchBeast";
    game::GameData::GetInstance().HuntingAnimalDic[99] = ghost;
    // Two different failures and one success: 99 has a row without a model, 77 has no row at all,
    // and 1 is complete.
    game::HuntingScene scene = StartLayout({Point(0, 30, {99}), Point(0, 40, {77}), Point(5, 45, {1})});
    scene.name = "fallback";
    // The empty key set above falls back to layout 0, so the test's layout has to be stored there.
    // UseLayout would not do, because it also sets the key.
    game::GameData::GetInstance().HuntingSceneDic[0] = scene;

    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    EXPECT_EQ(controller->huntingScene.name, "fallback") << "a key that is not a layout's uses layout 0";
    EXPECT_TRUE(log.Contains("names no hunting layout"));
    EXPECT_FALSE(controller->cj);
    EXPECT_TRUE(log.Contains("prefab/cj/huntingScene-9"));
    EXPECT_FALSE(controller->Hero1) << "an unchecked sex loads no body";
    EXPECT_TRUE(log.Contains("names no archer body"));
    EXPECT_TRUE(controller->Hero2);
    EXPECT_TRUE(log.Contains("prefab/animal/NoSuchBeast"));
    EXPECT_TRUE(log.Contains("no animal 77"));
    ASSERT_EQ(controller->animalDic.size(), 1u) << "only the animal whose model exists";
    // The two failed points used no number, so the third point's animal is still number 0.
    EXPECT_EQ(controller->animalDic.begin()->first, 0);
    EXPECT_EQ(controller->animalDic.begin()->second->Name(), "animal-0");
}

TEST_F(HuntingGameTest, ALayoutKeyThatIsNotALayoutsNumberUsesLayoutZero) {
    struct Case {
        const char* key;
        const char* layout;
    };
    // The whole text has to be the number of an existing layout. "7" is a number without a layout,
    // while "2a" and " 2" would both read as 2 in a lenient conversion, yet they fall back as
    // well.
    const Case cases[] = {
        {"3", "huntingScene_3"}, {"", "huntingScene_0"},  {"7", "huntingScene_0"},
        {"2a", "huntingScene_0"}, {" 2", "huntingScene_0"}, {"-1", "huntingScene_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key \"") + c.key + "\"");
        // Removes the warnings of earlier rows, because this test also checks that a valid key
        // gives none.
        log.Clear();
        UseEntry(2, c.key);
        ASSERT_NE(Enter(), nullptr);
        Step();
        EXPECT_EQ(controller->huntingScene.name, c.layout);
        // No row asks for layout 0 by its own key, so ending up there means a fallback, and the
        // warning is expected in just those rows.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "names no hunting layout"),
                  std::string(c.layout) == "huntingScene_0");
        Send(MessageDefine::CLOSE_ONEVSONE);
        Step();
    }
}

// Nothing of the match's models can be read: the chain still ends, and play, arrows and spawning go on
// without them.
TEST_F(HuntingGameTest, WithoutAnyModelTheMatchStillLoadsPlaysAndCloses) {
    // Wants at least one animal and tries every half second, so the spawner has work to do in the
    // 1.2 seconds run below.
    game::HuntingScene scene = hunting_test::SpawnLayout(1, 2, 0.5f, {1});
    scene.startPoints = {Point(0, 30, {1})};
    UseLayout(1, scene);
    ASSERT_NE(Enter(), nullptr);
    const std::string empty = dataDir + "-no-models";
    std::filesystem::create_directories(empty);
    // The asset root changes after the controller exists but before LoadAssets, so the match's
    // models are looked for in an empty folder.
    engine::Resources::SetRoot(empty);
    engine::Resources::Reset();

    ASSERT_TRUE(LoadAssets());
    EXPECT_FALSE(controller->cj || controller->Hero1 || controller->Hero2);
    EXPECT_FALSE(HuntingGameConfig::Hand1 || HuntingGameConfig::Hand2);
    EXPECT_FALSE(controller->contrl1 || controller->contrl2);
    EXPECT_FALSE(controller->curArrows1 || controller->curArrows2);
    EXPECT_TRUE(controller->escapePointsList.empty());
    EXPECT_TRUE(controller->animalDic.empty());
    // The arrow name stops before its category, so a log line about either hunter's arrow
    // satisfies it.
    for (const char* missing : {"prefab/hero/bones", "prefab/arrow/arrow_", "prefab/hunting/guanmu-1"})
        EXPECT_TRUE(log.Contains(missing)) << missing;

    // Both messages are sent directly, without the sweep and the wait for the HUD window that Play
    // goes through.
    Send(MessageDefine::Msg_GameUIEnter);
    Send(MessageDefine::Msg_WindAnimOver);
    EXPECT_TRUE(controller->startGame);
    // All three forms of the ready message must get by without hands, hunters or arrows to work
    // on.
    Send(MessageDefine::Msg_Ready);
    Send(MessageDefine::Msg_Ready, true);
    Send(MessageDefine::Msg_HuntingAIReady);
    EXPECT_FALSE(controller->curArrows1 || controller->curArrows2);
    FrameDriver::RunFor(1.2f);
    EXPECT_TRUE(controller->animalDic.empty());
    EXPECT_FALSE(controller->isLoadingAni) << "the spawner is free for its next try";

    // A handle turns false once its object is destroyed, so it can be tested after the match; a
    // plain pointer could not.
    engine::Handle<engine::GameObject> object = controller->GetGameObject();
    Send(MessageDefine::CLOSE_ONEVSONE);
    Step();
    EXPECT_FALSE(object);
    std::error_code ec;
    // The form that takes an error code does not throw, so a folder that cannot be removed does
    // not fail the test.
    std::filesystem::remove_all(empty, ec);
}

TEST_F(HuntingGameTest, EachReadyBringsTheRightHunterANewArrowAndLetsItAct) {
    // Category 203 is known and CheckMatchData keeps any level of a known category, so this id
    // reaches the controller, which has to replace it with 20101 itself.
    HuntingGameConfig::resData->data.opp_info.equip_arrow = 20350;  // a level the arrow table lacks
    HuntingGameConfig::resData->data.opp_info.equip_bow = 10399;
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    ASSERT_TRUE(Play());
    const auto& arrows = game::GameData::GetInstance().ArrowLevelDic;
    EXPECT_EQ(controller->contrl2->equipArrow.id, 20101) << "an unknown level falls back to the first";
    EXPECT_EQ(controller->contrl2->equipBow.id, 10101);
    EXPECT_FLOAT_EQ(controller->curArrows2->speed, static_cast<float>(arrows.at(20101).speed));

    game::HuntingHeroContrl* player = controller->contrl1.Get();
    game::Breath* hand = HuntingGameConfig::HandBreath1.Get();
    ASSERT_NE(hand, nullptr);
    engine::GameObject* shot = controller->curArrows1->GetGameObject();
    struct Case {
        const char* what;
        game::funmsg::Payload data;
        bool newArrow;
    };
    // The payload decides: an empty one means the arrow has been shot and a new one is needed,
    // while true keeps the arrow in hand. The third row shows that keeping it once does not stop
    // later arrows.
    const Case cases[] = {
        {"after a shot", {}, true}, {"after an attack", true, false}, {"again a shot", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::HuntingArrowCotrl* before = controller->curArrows1.Get();
        // Moves the camera off and takes away the right to act, so the checks below pass only if
        // this very message restored them.
        Cam().SetPosition({0, 3, 20});
        hand->LaKai(false);
        player->canOp = false;
        Send(MessageDefine::Msg_Ready, c.data);
        // The shot arrow stays alive, so a new one cannot have the same address and comparing
        // pointers is enough.
        EXPECT_EQ(controller->curArrows1.Get() != before, c.newArrow);
        ExpectNear(Cam().Position(), HuntingGameConfig::readyPos1, "the camera back at the stand");
        EXPECT_TRUE(hand->HandAnim()->GetBool("idle"));
        EXPECT_TRUE(player->canOp);
        game::HuntingArrowCotrl* now = controller->curArrows1.Get();
        ASSERT_NE(now, nullptr);
        ExpectNear(now->GetTransform().Position(), {0, -5, 0}, "parked");
        EXPECT_EQ(now->PlayerIndex, 1);
    }
    // One frame lets a removal that was asked for take effect before the shot arrow is looked at.
    Step();
    EXPECT_EQ(shot->GetTransform().Parent(), &controller->GetTransform());
    EXPECT_FALSE(shot->PendingDestroy()) << "the arrow already shot stays under its own control";

    game::HuntingAIHeroContrl* ai = controller->contrl2.Get();
    game::HuntingArrowCotrl* aiBefore = controller->curArrows2.Get();
    // The hand is turned and the AI's three fields get values unlike those expected, so each one
    // must be reset by the message.
    HuntingGameConfig::Hand2->SetRotation(engine::Quaternion::Euler({10, 20, 0}));
    ai->canOp = false;
    ai->first = false;
    ai->counter = 2;
    Send(MessageDefine::Msg_HuntingAIReady);
    EXPECT_TRUE(Unrotated(*HuntingGameConfig::Hand2));
    ASSERT_NE(controller->curArrows2.Get(), nullptr);
    EXPECT_NE(controller->curArrows2.Get(), aiBefore);
    EXPECT_EQ(controller->curArrows2->PlayerIndex, 2);
    EXPECT_FLOAT_EQ(controller->curArrows2->speed, static_cast<float>(arrows.at(20101).speed));
    EXPECT_TRUE(ai->canOp);
    EXPECT_TRUE(ai->first);
    EXPECT_FLOAT_EQ(ai->counter, 0);
    Step();
    EXPECT_FALSE(aiBefore->GetGameObject()->PendingDestroy());
}

TEST_F(HuntingGameTest, EscapedAnimalGoesOnceAndAFlagStaysWhereTheAnimalFell) {
    UseLayout(1, StartLayout({Point(-5, 30, {1}), Point(6, 40, {2})}));
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    // Handles are kept because the entry leaves animalDic together with its animal.
    engine::Handle<engine::GameObject> first = controller->animalDic.at(0);
    engine::Handle<engine::GameObject> second = controller->animalDic.at(1);
    Send(MessageDefine::Msg_HuntingAnimalEscape, 0);
    Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(controller->animalDic.count(0), 0u);
    // Repeats index 0, which is no longer in the map, then sends the text "1". The text must not
    // be read as a number, or the second animal would go.
    Send(MessageDefine::Msg_HuntingAnimalEscape, 0);
    Send(MessageDefine::Msg_HuntingAnimalEscape, std::string("1"));
    Step();
    EXPECT_TRUE(second) << "an index already removed, or no index, removes nothing";
    EXPECT_EQ(controller->animalDic.size(), 1u);

    // Moves the controller off the origin so that re-parenting matters: a flag that kept its local
    // position would end up at (7, 2, 43) instead of (6, 0, 40).
    controller->GetTransform().SetPosition({1, 2, 3});
    auto templ = engine::Resources::Load<engine::Template>("prefab/hunting/flag_blue");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* flag = templ->Instantiate();
    flag->GetTransform().SetPosition({6, 0, 40});
    Send(MessageDefine::Msg_HuntingAnimalDeath, engine::Handle<engine::GameObject>(flag));
    EXPECT_EQ(flag->GetTransform().Parent(), &controller->GetTransform());
    ExpectNear(flag->GetTransform().Position(), {6, 0, 40}, "the flag keeps its place");
    // Removes the dead animal's body by index; the flag is a child of the controller, not of the
    // animal, and so remains.
    Send(MessageDefine::Msg_HuntingAnimalEscape, 1);
    Step();
    EXPECT_TRUE(controller->animalDic.empty());
    EXPECT_FALSE(flag->PendingDestroy()) << "flags stay when their animal's body goes";
}

TEST_F(HuntingGameTest, CloseRemovesTheShotCameraTheListenersAndEverythingTheMatchMade) {
    UseLayout(1, StartLayout({Point(-5, 30, {1}), Point(6, 40, {2})}));
    // Taken before Enter, so the comparison after closing also shows that listeners belonging to
    // others were left in place.
    const std::vector<size_t> before = ListenerCounts();
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(LoadAssets());
    ASSERT_TRUE(Play());
    engine::GameObject* shot = controller->curArrows1->GetGameObject();
    // Sent without a payload, so a new arrow takes the place in curArrows1 and the match holds the
    // first one only as a child of the controller.
    Send(MessageDefine::Msg_Ready);  // the first arrow is now in the air
    auto templ = engine::Resources::Load<engine::Template>("prefab/hunting/flag_red");
    ASSERT_NE(templ, nullptr);
    engine::GameObject* flag = templ->Instantiate();
    Send(MessageDefine::Msg_HuntingAnimalDeath, engine::Handle<engine::GameObject>(flag));

    // Held as handles, because they are tested again after their objects should be gone. The
    // controller's own object comes first.
    std::vector<engine::Handle<engine::GameObject>> made = {controller->GetGameObject(),
                                                            controller->cj,
                                                            controller->Hero1,
                                                            controller->Hero2,
                                                            HuntingGameConfig::Hand1->GetGameObject(),
                                                            HuntingGameConfig::Hand2->GetGameObject(),
                                                            controller->curArrows1->GetGameObject(),
                                                            controller->curArrows2->GetGameObject(),
                                                            shot,
                                                            flag};
    for (const auto& shrub : controller->escapePointsList) made.push_back(shrub);
    for (const auto& [index, animal] : controller->animalDic) made.push_back(animal);
    // Starts at 1 because entry 0 is the controller's object, which cannot be its own parent. The
    // rest must hang under it, as anything parented elsewhere could outlive the match.
    for (size_t i = 1; i < made.size(); ++i) {
        ASSERT_TRUE(made[i]) << "object " << i;
        EXPECT_EQ(made[i]->GetTransform().Parent(), &controller->GetTransform()) << "object " << i;
    }

    Send(MessageDefine::CLOSE_ONEVSONE);
    // Checked before the step: the listeners have to go while the close message is handled,
    // whereas the objects may wait for the frame to end.
    EXPECT_EQ(ListenerCounts(), before) << "the nine listeners are gone at once";
    Step();
    for (size_t i = 0; i < made.size(); ++i) EXPECT_FALSE(made[i]) << "object " << i << " outlived the match";
    // The follow component sits on the main camera, outside the controller's tree, so it has to be
    // removed separately while the camera itself stays.
    EXPECT_EQ(camera->GetGameObject()->GetComponent<game::FollowTarget>(), nullptr);
    // The controller was made under the scene root, so an empty root shows that it went and left
    // nothing behind there.
    EXPECT_EQ(sceneRoot->GetTransform().ChildCount(), 0u);
}

}  // namespace
