/*
 * Places animals in a hunting match and hands them arrow contacts directly, then checks the
 * resulting hit points, states, sounds, scores, messages and removals. Fixture helpers write
 * attack and range values into the shared game tables, build an animal row, and make an arrow at a
 * chosen distance from its launch point. A contact runs to its end inside one call, so most checks
 * follow it at once; frames are stepped only where movement, lookup or removal needs time. Tables,
 * match configuration and message centre are shared by all objects of a test, so a value set for
 * one hit stays in force for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/hunting/EscapeState.h"
#include "src/hunting/HitState.h"
#include "src/hunting/HuntingAnimal.h"
#include "src/hunting/HuntingArrowCotrl.h"
#include "src/hunting/HuntingGame.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/sound/SoundManager.h"
#include "tests/src/hunting/HuntingFixture.h"
#include "tests/support/BusRecorder.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using engine::Vector3;
using game::AnimalState;
using game::HuntingAnimal;
using game::HuntingArrowCotrl;
using game::HuntingGameConfig;
using game::StateID;
using game::Transition;
using hunting_test::ExpectNear;
using testing_support::BusRecorder;

// Runs the test's listener inside the dispatch of "Msg_HuntingCheckFrightened", before any animal's.
std::function<void()> onAlarm;
// A plain function, because registering and removing the listener both take a function pointer,
// which a capturing lambda cannot give. The varying part sits in `onAlarm`; while that is empty
// the call does nothing.
void AlarmTrampoline(const game::funmsg::Payload&) {
    if (onAlarm) onAlarm();
}

// Animals of a match under a real controller (not loading), hit by arrows whose contacts the test hands
// them. The player's equipment (arrow and bow level 5) does 16 within 30 m; the opponent's 10 within 100 m;
// the fall-off is 10 m a step at half the attack.
class HuntingAnimalTest : public hunting_test::HuntingTest {
protected:
    // The base set-up and `Enter()` come first because the lines below use the controller. The two
    // escape points are the places a frightened animal may run to, and tests compare flight
    // directions with exactly these coordinates.
    void SetUp() override {
        HuntingTest::SetUp();
        ASSERT_NE(Enter(), nullptr);
        Step();
        for (Vector3 at : {Vector3{-35, 0, 60}, Vector3{35, 0, 65}}) {
            engine::GameObject* point = engine::GameObject::Create("escape");
            point->GetTransform().SetPosition(at);
            controller->escapePointsList.emplace_back(point);
        }
        // The player owns level 5 of his bow and arrow: apart from the defaults the opponent falls back to.
        auto& data = game::GameData::GetInstance();
        // These ids decide which table rows `SetPlayerLevels` writes to, so they must be in place
        // before it is called. The assertion makes sure rows for both ids exist.
        data.OwnItemDic[101] = game::OwnItem{10105, 0, 101};
        data.OwnItemDic[201] = game::OwnItem{20105, 0, 201};
        ASSERT_TRUE(data.ArrowLevelDic.count(20105) && data.BowLevelDic.count(10105));
        // 10.7 x (1 + 0.5) = 16.05, which counts as 16 whole hit points. The fraction is there to
        // show that damage is an integer.
        SetPlayerLevels(10.7, 0.5, 30);
        SetOpponentLevels(20101, 10101, 10, 0, 100);
        // Past the bow range every 10 m takes away half of the attack, so an attack reaches zero
        // 20 m beyond its range.
        game::GameData::globalConfig.DistanceReduce = 10;
        game::GameData::globalConfig.PercentReduce = 0.5f;
        // Registered under the names the animal asks for, with `soundDeath` of the row giving the
        // second one. The sound test compares the sources' clips with these entries.
        engine::AudioClips::Register("music/hitbody", 0.4);
        engine::AudioClips::Register("music/deer_death", 1.2);
    }
    void TearDown() override {
        // Removed for every test, also those that never registered it. `onAlarm` is emptied too,
        // since its lambda captures locals of a test body that has already ended.
        game::UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_HuntingCheckFrightened,
                                                 game::funmsg::Static(&AlarmTrampoline));
        onAlarm = nullptr;
        HuntingTest::TearDown();
    }
    // Finds the rows through the equipment the user data reports and overwrites them in place. The
    // change hits every later arrow of the player, not only the next one.
    static void SetPlayerLevels(double atk, double atkAdd, double range) {
        auto& data = game::GameData::GetInstance();
        const auto& user = game::UserData::GetInstance();
        data.ArrowLevelDic[user.GetEquipArrowData().id].atk = atk;
        game::BowLevel& bow = data.BowLevelDic[user.GetEquipBowData().id];
        bow.atk_add = atkAdd;
        bow.range = range;
    }
    // The opponent's reply names `arrowId` and `bowId`; the levels the tables give for them get the values.
    static void SetOpponentLevels(int arrowId, int bowId, double atk, double atkAdd, double range) {
        // Ids are written to the reply as given, but the values go to the row that the `Valid...`
        // lookups return. With an unknown id such as 29999 that is the fallback row, so the hit
        // only gets these values if the animal resolves the id the same way.
        auto& data = game::GameData::GetInstance();
        game::OppInfoData& opp = HuntingGameConfig::resData->data.opp_info;
        opp.equip_arrow = arrowId;
        opp.equip_bow = bowId;
        data.ArrowLevelDic[data.ValidArrowLevel(arrowId)].atk = atk;
        game::BowLevel& bow = data.BowLevelDic[data.ValidBowLevel(bowId)];
        bow.atk_add = atkAdd;
        bow.range = range;
    }
    // Only the values that tests vary are parameters. `attackIs` 1 makes a frightened animal
    // charge a hunter, 0 makes it flee; `range` is how far away it notices an alarm. `killPoint` 7
    // is the score expected for a kill.
    static game::HuntingAnimalConfig Row(int hp = 100, int attackIs = 0, double range = 10) {
        game::HuntingAnimalConfig row;
        row.id = 3;
        row.prefabName = "Deer";
        row.hp = hp;
        row.killPoint = 7;
        row.attackIs = attackIs;
        row.frightenedRange = range;
        row.standbyRange = {5, 5};
        row.randomDistance = {3, 4};
        row.normalSpeed = 1;
        row.frightenedSpeed = 4;
        row.recoveryTime = 3;
        row.soundDeath = "deer_death";
        return row;
    }
    HuntingAnimal& Animal(Vector3 at, const game::HuntingAnimalConfig& row = Row()) {
        return PlaceAnimal(row, at);
    }
    // A flying arrow of `shooter` that has come `distance` metres from its launch point.
    HuntingArrowCotrl& Arrow(int shooter, float distance, const std::string& name = "arrow_201") {
        // The prefab brings the collider that `Hit` looks up; the arrow component is added here.
        // Launch point and position differ only in z, so the flown distance is exactly `distance`,
        // wherever the animal stands.
        auto templ = engine::Resources::Load<engine::Template>("prefab/arrow/arrow_201");
        engine::GameObject* object = templ->Instantiate();
        object->SetName(name);
        HuntingArrowCotrl* arrow = object->AddComponent<HuntingArrowCotrl>();
        arrow->PlayerIndex = shooter;
        arrow->originPos = {0, 1, 0};
        object->GetTransform().SetPosition({0, 1, distance});
        // Without this flag the animal ignores the arrow.
        arrow->shoot = true;
        return *arrow;
    }
    // Calls the trigger handler directly, without physics, so damage, state change and alarm are
    // done when this returns.
    static void Hit(HuntingAnimal& animal, HuntingArrowCotrl& arrow) {
        animal.OnTriggerEnter(*arrow.GetGameObject()->GetComponent<engine::Collider>());
    }
    static bool BarShown(const HuntingAnimal& a) { return a.blood->ActiveSelf(); }
};

// Worked for 16 at range 30: at 35.5 m the excess of 5.5 m is 0.55 steps, costing 27.5% or 4.4,
// and 12 whole points remain. At 40 m half is left, 8. At 60 m the cut would be 150%, so the
// result is held at 0 instead of turning negative and healing the animal.
TEST_F(HuntingAnimalTest, DamageIsTheAttackLessItsFallOffBeyondTheBowRangeAndNeverHeals) {
    struct Case {
        int atk;
        double range;
        float distance;
        int damage;
    };
    const Case cases[] = {
        {16, 30, 10, 16}, {16, 30, 30, 16}, {16, 30, 35.5f, 12}, {16, 30, 40, 8},
        {16, 30, 60, 0},  {16, 30, 500, 0}, {0, 30, 40, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HuntingAnimal::Damage(c.atk, c.range, c.distance), c.damage) << c.distance << " m";
    // With a step of zero, one metre too far already gives no damage, while a hit exactly at the
    // range keeps all 16. The range itself therefore counts as inside.
    game::GameData::globalConfig.DistanceReduce = 0;
    EXPECT_EQ(HuntingAnimal::Damage(16, 30, 31), 0) << "a table without a step cuts everything";
    EXPECT_EQ(HuntingAnimal::Damage(16, 30, 30), 16);
}

TEST_F(HuntingAnimalTest, EachHuntersHitDoesItsOwnEquipmentsDamage) {
    struct Case {
        const char* what;
        int shooter;
        float distance;
        std::function<void()> equip;
        int hpLeft;
    };
    // Order matters: what a case's `equip` writes stays for the cases after it. The player's cases
    // change nothing and use the fixture's values, while each opponent case sets its own. In the
    // last one, 5 m past a range of 25 is half a step, a quarter of 20, so 15 is dealt and 85
    // remain.
    const std::vector<Case> cases = {
        {"player: 10.7 x 1.5 is 16", 1, 30, [] {}, 84},
        {"player beyond his range", 1, 35.5f, [] {}, 88},
        {"player far beyond: no heal", 1, 400, [] {}, 100},
        {"opponent's unknown ids fall back to the defaults", 2, 30,
         [] { SetOpponentLevels(29999, 19999, 10, 0, 100); }, 90},
        {"opponent's own levels", 2, 30, [] { SetOpponentLevels(20301, 10301, 20, 0.5, 100); }, 70},
        {"opponent's range: 5 m beyond cuts 5 of 20", 2, 30,
         [] { SetOpponentLevels(20301, 10301, 20, 0, 25); }, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.equip();
        // A new animal for each case, because hits reduce the hit points in the animal's own
        // `config`.
        HuntingAnimal& animal = Animal({0, 0, 40});
        HuntingArrowCotrl& arrow = Arrow(c.shooter, c.distance);
        Hit(animal, arrow);
        EXPECT_EQ(animal.config.hp, c.hpLeft);
        EXPECT_FLOAT_EQ(animal.bloodSlider->Value(), static_cast<float>(c.hpLeft));
        // The hit also records who shot, 1 for the player and 2 for the opponent.
        EXPECT_EQ(HuntingGameConfig::playerIndex, c.shooter);
    }
}

TEST_F(HuntingAnimalTest, ThePlayersHitsShowTheBarAndTheOpponentsOnlyAtAThirdOrLess) {
    // The limit for 10 hit points is 3.33. An attack of 6 leaves 4, just above it; the attack of 7
    // further down leaves 3, just below.
    SetOpponentLevels(20101, 10101, 6, 0, 100);
    HuntingAnimal& hidden = Animal({0, 0, 40}, Row(10));
    EXPECT_FALSE(BarShown(hidden));
    Hit(hidden, Arrow(2, 10));
    EXPECT_EQ(hidden.config.hp, 4);
    EXPECT_FALSE(BarShown(hidden)) << "4 > 10 / 3";
    SetOpponentLevels(20101, 10101, 7, 0, 100);
    HuntingAnimal& shown = Animal({0, 0, 40}, Row(10));
    Hit(shown, Arrow(2, 10));
    EXPECT_EQ(shown.config.hp, 3);
    EXPECT_TRUE(BarShown(shown));

    // One point per hit keeps the animal far above a third, so only the shooter can decide whether
    // the bar is seen. It goes 10, 9 (shown), 8 (hidden).
    SetPlayerLevels(1, 0, 30);
    SetOpponentLevels(20101, 10101, 1, 0, 100);
    HuntingAnimal& both = Animal({0, 0, 40}, Row(10));
    Hit(both, Arrow(1, 10));
    EXPECT_TRUE(BarShown(both)) << "the player's hit always shows it";
    Hit(both, Arrow(2, 10));
    EXPECT_FALSE(BarShown(both)) << "the opponent's hit at 8 of 10 hides it again";
}

// Each ignored case fails a different condition: the object's name, the presence of the arrow
// component, and the arrow's flight flags. An ignored object must stay active and cost no hit
// points.
TEST_F(HuntingAnimalTest, OnlyFlyingHuntingArrowsCountAndACountedOneVanishes) {
    HuntingAnimal& animal = Animal({0, 0, 40});
    struct Case {
        const char* what;
        std::function<engine::GameObject*()> make;
        const char* line;  // logged when ignored; null: counted
    };
    const std::vector<Case> cases = {
        {"not an arrow", [this] { return Arrow(1, 10, "stone").GetGameObject(); }, nullptr},
        {"the arrow on the hand",
         [] {
             // Has the right name and a collider but no `HuntingArrowCotrl`. The expected log line
             // says that the arrow has not been shot yet.
             engine::GameObject* o = engine::GameObject::Create("arrow_201");
             o->AddComponent<engine::SphereCollider>();
             return o;
         },
         "箭还未射出"},
        {"a stopped arrow",
         [this] {
             HuntingArrowCotrl& a = Arrow(1, 10);
             // An arrow that has already come to rest. The expected log line says that it no
             // longer triggers events.
             a.shoot = false;
             a.stay = true;
             return a.GetGameObject();
         },
         "箭不再触发事件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the object is made, so a line from an earlier case cannot satisfy this
        // one.
        log.Clear();
        engine::GameObject* object = c.make();
        animal.OnTriggerEnter(*object->GetComponent<engine::Collider>());
        EXPECT_EQ(animal.config.hp, 100);
        EXPECT_TRUE(log.Contains(object->Name()));
        // The first case expects no particular line, only the object's name in the log.
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        EXPECT_TRUE(object->ActiveSelf());
    }
    HuntingArrowCotrl& counted = Arrow(1, 10);
    Hit(animal, counted);
    EXPECT_EQ(animal.config.hp, 84);
    EXPECT_TRUE(counted.GetIsStay());
    EXPECT_FALSE(counted.GetGameObject()->ActiveSelf()) << "an arrow in an animal vanishes";

    // An attack of 100 against the 84 points left kills for certain, which sets up the late arrow
    // below. Its expected log line says that the animal is already dead.
    SetPlayerLevels(100, 0, 30);
    Hit(animal, Arrow(1, 10));
    ASSERT_EQ(animal.GetCurrentStateID(), StateID::Death);
    log.Clear();
    HuntingArrowCotrl& late = Arrow(1, 10);
    Hit(animal, late);
    EXPECT_TRUE(log.Contains("动物已经死亡"));
    EXPECT_FALSE(late.GetIsStay()) << "a dead animal does not stop arrows";
}

TEST_F(HuntingAnimalTest, ThePlayersHitsAreRecordedKillsScoreForTheShootersSide) {
    // Only these three messages are recorded, so the alarm that a hit raises does not disturb the
    // check for an empty bus.
    BusRecorder bus({MessageDefine::Msg_HuntingAddMyScore, MessageDefine::Msg_HuntingAddAIScore,
                     MessageDefine::Msg_HuntingAIHitAnimal});
    HuntingAnimal& player = Animal({0, 0, 40}, Row(20));
    Hit(player, Arrow(1, 12.5f));
    EXPECT_TRUE(bus.Empty());
    Hit(player, Arrow(1, 20));
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_HuntingAddMyScore:7"});
    // One entry per hit of the player in both lists: the first hit, 20 - 16 = 4 left, scores 0,
    // and the killing one scores 7. Entries at the same position belong to the same hit.
    EXPECT_EQ(HuntingGameConfig::scoreList, (std::vector<int32_t>{0, 7}));
    EXPECT_EQ(HuntingGameConfig::distanceList, (std::vector<float>{12.5f, 20}));

    bus.Clear();
    // 15 points against 10 a hit: the first leaves 5 and reports the animal as hit, the second
    // kills and reports the score instead.
    HuntingAnimal& ai = Animal({5, 0, 40}, Row(15));
    Hit(ai, Arrow(2, 10));
    ASSERT_EQ(bus.Names(), std::vector<std::string>{MessageDefine::Msg_HuntingAIHitAnimal});
    EXPECT_EQ(bus.Last<engine::Handle<engine::GameObject>>()->Get(), ai.GetGameObject());
    Hit(ai, Arrow(2, 10));
    EXPECT_EQ(bus.Entries().back(), "Msg_HuntingAddAIScore:7");
    EXPECT_EQ(bus.Count(MessageDefine::Msg_HuntingAIHitAnimal), 1u) << "a killing hit is no target";
    // Clearing the recorder does not touch these lists, so they still hold the player's two
    // entries and would show a third.
    EXPECT_EQ(HuntingGameConfig::scoreList.size(), 2u) << "the opponent's hits are not the player's record";
    EXPECT_EQ(HuntingGameConfig::distanceList.size(), 2u);
}

TEST_F(HuntingAnimalTest, HitAndDeathSoundsPlayOnlyWithEffectsOnAndOnlyFromSourcesThatExist) {
    struct Case {
        bool effects;
        bool sources;
    };
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.effects ? "effects on" : "effects off") +
                     (c.sources ? "" : ", no sources"));
        if (c.effects) {
            game::SoundManager::GetInstance()->OpenEffect();
        } else {
            game::SoundManager::GetInstance()->CloseEffect();
        }
        // 16 hit points against 16 damage: reaching exactly zero is death, so one hit must give
        // both the hit and the death sound.
        HuntingAnimal& animal = Animal({0, 0, 40}, Row(16));
        engine::GameObject& self = *animal.GetGameObject();
        auto* music = self.FindChild("music")->GetComponent<engine::AudioSource>();
        auto* hit = self.FindChild("musicHit")->GetComponent<engine::AudioSource>();
        // A volume other than 1, so the check at the end proves that the death sound sets it.
        music->SetVolume(0.3f);
        if (!c.sources) {
            // Must happen before the step below, or the animal would look the sources up while
            // they still exist. The local pointers `music` and `hit` dangle from here on.
            engine::World::Instance().DestroyImmediate(self.FindChild("music"));
            engine::World::Instance().DestroyImmediate(self.FindChild("musicHit"));
        }
        Step();  // the sources are looked up before the first frame
        log.Clear();
        Hit(animal, Arrow(1, 10));
        ASSERT_EQ(animal.GetCurrentStateID(), StateID::Death);
        const bool sound = c.effects && c.sources;
        EXPECT_EQ(log.Contains("PlayHitMusic --- hitbody"), sound);
        EXPECT_EQ(log.Contains("PlayDeathMusic --- deer_death"), sound);
        // Leaves before the pointers are used, which matters in the case whose sources were
        // destroyed.
        if (!sound || !c.sources) continue;
        EXPECT_TRUE(hit->IsPlaying());
        EXPECT_EQ(hit->Clip(), engine::AudioClips::Find("music/hitbody"));
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_EQ(music->Clip(), engine::AudioClips::Find("music/deer_death"));
        EXPECT_FLOAT_EQ(music->Volume(), 1);
    }
}

// Distances from the hit animal are 6, 8, 20 and 30 m against ranges of 10, 9, 10 and 40, so each
// animal's own range decides, not the sender's. The fleeing and dying ones stand 3 m away, where
// only their state can keep them from reacting. No frame is stepped, so every reaction belongs to
// the one hit.
TEST_F(HuntingAnimalTest, AHitAlarmsTheIdleAndWalkingAnimalsInTheirOwnRangeInTheSameCall) {
    SetPlayerLevels(1, 0, 30);
    HuntingAnimal& hit = Animal({0, 0, 40});
    HuntingAnimal& idleNear = Animal({6, 0, 40});
    HuntingAnimal& walkerNear = Animal({0, 0, 48}, Row(100, 1, 9));
    HuntingAnimal& farAway = Animal({20, 0, 40});
    HuntingAnimal& wideEars = Animal({0, 0, 70}, Row(100, 0, 40));
    HuntingAnimal& fleeing = Animal({3, 0, 40});
    HuntingAnimal& dying = Animal({-3, 0, 40});
    idleNear.fsmsystem.PerformTransition(Transition::IdleTransition,
                                         AnimalState::Args(idleNear.config, *idleNear.GetGameObject()));
    // Differs from both escape points, so a newly chosen direction would be noticed.
    const Vector3 away{50, 0, 50};
    fleeing.fsmsystem.PerformTransition(
        Transition::EscapeTransition, AnimalState::Args(fleeing.config, *fleeing.GetGameObject(), away, 99));
    dying.fsmsystem.PerformTransition(Transition::DeathTransition,
                                      AnimalState::Args(dying.config, *dying.GetGameObject(), 98, 1));
    // Set to the other hunter on purpose: `angerIndex` 1 below is reached only if the hit updates
    // this before the alarm goes out.
    HuntingGameConfig::playerIndex = 2;

    Hit(hit, Arrow(1, 10));

    EXPECT_EQ(hit.GetCurrentStateID(), StateID::Escape) << "its own hit, not its alarm";
    EXPECT_FALSE(hit.isSender);
    EXPECT_EQ(idleNear.GetCurrentStateID(), StateID::Escape);
    EXPECT_EQ(idleNear.angerIndex, 1) << "angry at the hunter whose arrow hit";
    EXPECT_TRUE(idleNear.tanHao->ActiveSelf());
    const Vector3 escape =
        static_cast<game::EscapeState*>(idleNear.fsmsystem.GetState(StateID::Escape))->direction;
    // Which of the two points is taken is left open; either one passes.
    EXPECT_TRUE(Vector3::Distance(escape, {-35, 0, 60}) < 1e-3f ||
                Vector3::Distance(escape, {35, 0, 65}) < 1e-3f);
    ASSERT_EQ(walkerNear.GetCurrentStateID(), StateID::Hit) << "an attacker charges";
    ExpectNear(static_cast<game::HitState*>(walkerNear.fsmsystem.GetState(StateID::Hit))->direction,
               controller->GetOwnPosition(), "at the player's stand");
    EXPECT_EQ(wideEars.GetCurrentStateID(), StateID::Escape) << "30 m away, within its own 40";
    EXPECT_EQ(farAway.GetCurrentStateID(), StateID::Walk);
    EXPECT_FALSE(farAway.tanHao->ActiveSelf());
    EXPECT_EQ(fleeing.GetCurrentStateID(), StateID::Escape);
    ExpectNear(static_cast<game::EscapeState*>(fleeing.fsmsystem.GetState(StateID::Escape))->direction, away,
               "keeps its way");
    EXPECT_EQ(dying.GetCurrentStateID(), StateID::Death);
}

TEST_F(HuntingAnimalTest, AFleeingOrChargingAnimalOnlyLosesHitPointsUnlessTheHitKills) {
    // 4 against 6 hit points: the first hit leaves 2 and must not change the state, the second
    // kills.
    SetPlayerLevels(4, 0, 30);
    HuntingAnimal& fleeing = Animal({0, 0, 40}, Row(6));
    HuntingAnimal& charging = Animal({10, 0, 40}, Row(6, 1));
    fleeing.fsmsystem.PerformTransition(
        Transition::EscapeTransition,
        AnimalState::Args(fleeing.config, *fleeing.GetGameObject(), Vector3{50, 0, 50}, 0));
    // The transition is driven by hand here, so the anger is set by hand too. It names hunter 2
    // while the arrows come from hunter 1, which shows that a hit does not redirect it.
    charging.angerIndex = 2;
    charging.fsmsystem.PerformTransition(
        Transition::HitTransition,
        AnimalState::Args(charging.config, *charging.GetGameObject(), controller->GetAIPosition(), 2));
    for (HuntingAnimal* a : {&fleeing, &charging}) {
        const StateID before = a->GetCurrentStateID();
        Hit(*a, Arrow(1, 10));
        EXPECT_EQ(a->config.hp, 2);
        EXPECT_EQ(a->GetCurrentStateID(), before);
        Hit(*a, Arrow(1, 10));
        EXPECT_EQ(a->GetCurrentStateID(), StateID::Death);
    }
    EXPECT_EQ(charging.angerIndex, 2) << "still angry at the hunter it charged";
}

TEST_F(HuntingAnimalTest, AnAnimalDestroyedDuringTheAlarmIsSkipped) {
    engine::Handle<engine::GameObject> victim;
    // Captures the handle by reference, because the victim is placed only after the listener is
    // registered. On a repeated alarm the handle is empty and nothing is destroyed.
    onAlarm = [&] {
        if (engine::GameObject* v = victim.Get()) engine::World::Instance().DestroyImmediate(v);
    };
    // Registered before the animals are placed, so that it runs ahead of their listeners and the
    // victim is gone when its turn would come.
    game::UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_HuntingCheckFrightened,
                                               game::funmsg::Static(&AlarmTrampoline));
    SetPlayerLevels(1, 0, 30);
    HuntingAnimal& hit = Animal({0, 0, 40});
    victim = Animal({2, 0, 40}).GetGameObject();
    HuntingAnimal& after = Animal({-2, 0, 40});
    Hit(hit, Arrow(1, 10));
    EXPECT_FALSE(victim.Get());
    // The animal placed after the victim must still hear the alarm, so the dispatch goes on past
    // the gap. The steps that follow run the remaining animals without it.
    EXPECT_EQ(after.GetCurrentStateID(), StateID::Escape);
    Step(3);
}

TEST_F(HuntingAnimalTest, EveryKillLeavesItsFlagWhereTheAnimalFellAfterTheControllerRemovedIt) {
    SetPlayerLevels(100, 0, 30);
    SetOpponentLevels(20101, 10101, 100, 0, 100);
    BusRecorder flags({MessageDefine::Msg_HuntingAnimalDeath});
    HuntingAnimal& mine = Animal({4, 0, 30});
    HuntingAnimal& theirs = Animal({-4, 0, 50});
    // Lets both animals move first, so their flags cannot pass by standing at the placing
    // position.
    Step(10);
    const Vector3 fellMine = mine.GetTransform().Position();
    const Vector3 fellTheirs = theirs.GetTransform().Position();
    // Handles, because both objects are destroyed during the 150 steps; `mine` and `theirs` must
    // not be used after that.
    engine::Handle<engine::GameObject> a(mine.GetGameObject()), b(theirs.GetGameObject());
    Hit(mine, Arrow(1, 10));
    Hit(theirs, Arrow(2, 10));
    Step(150);
    EXPECT_FALSE(a.Get());
    EXPECT_FALSE(b.Get());
    EXPECT_TRUE(controller->animalDic.empty());
    // Flags come in the order of the kills: blue for the player, red for the opponent. They hang
    // on the controller, so they outlive the animals they mark.
    const auto made = flags.Values<engine::Handle<engine::GameObject>>();
    ASSERT_EQ(made.size(), 2u);
    ASSERT_TRUE(made[0].Get() && made[1].Get());
    EXPECT_EQ(made[0]->Name(), "flag_blue");
    EXPECT_EQ(made[1]->Name(), "flag_red");
    EXPECT_EQ(made[0]->GetTransform().Parent(), &controller->GetTransform());
    ExpectNear(made[0]->GetTransform().Position(), fellMine, "the player's kill");
    ExpectNear(made[1]->GetTransform().Position(), fellTheirs, "the opponent's kill");
}

TEST_F(HuntingAnimalTest, AnAnimalThatFledIsRemovedByTheController) {
    HuntingAnimal& animal = Animal({30, 0, 60});
    engine::Handle<engine::GameObject> handle(animal.GetGameObject());
    // From (30, 60) to (35, 65) is about 7.1 m, run at the frightened speed of 4. The steps below
    // must be enough for the whole way and the removal.
    animal.fsmsystem.PerformTransition(
        Transition::EscapeTransition,
        AnimalState::Args(animal.config, *animal.GetGameObject(), Vector3{35, 0, 65}, animal.index));
    Step(200);
    EXPECT_FALSE(handle.Get());
    EXPECT_TRUE(controller->animalDic.empty());
}

TEST_F(HuntingAnimalTest, AnAttackOnTheHunterAnAnimalIsAngryAtBreaksOnlyItsCharge) {
    HuntingAnimal& atPlayer = Animal({0, 0, 40}, Row(100, 1));
    HuntingAnimal& atAI = Animal({8, 0, 40}, Row(100, 1));
    // Anger and target have to agree: each animal runs at the hunter whose number it carries, and
    // the attack message is matched against that number.
    atPlayer.angerIndex = 1;
    atAI.angerIndex = 2;
    atPlayer.fsmsystem.PerformTransition(
        Transition::HitTransition,
        AnimalState::Args(atPlayer.config, *atPlayer.GetGameObject(), controller->GetOwnPosition(), 1));
    atAI.fsmsystem.PerformTransition(
        Transition::HitTransition,
        AnimalState::Args(atAI.config, *atAI.GetGameObject(), controller->GetAIPosition(), 2));
    // The payload 1 names the player as the hunter concerned. Nothing is stepped afterwards, so
    // the checks see what the listeners themselves did.
    game::UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HuntingAnimalATK, 1);
    const auto* broken = static_cast<game::HitState*>(atPlayer.fsmsystem.GetState(StateID::Hit));
    const auto* going = static_cast<game::HitState*>(atAI.fsmsystem.GetState(StateID::Hit));
    EXPECT_TRUE(broken->playHitAni);
    // A broken charge points back to the position kept in `oldPos`, and the hit animation flag is
    // set. The other animal must show neither change.
    ExpectNear(broken->direction, broken->oldPos, "turned back");
    EXPECT_FALSE(going->playHitAni);
    ExpectNear(going->direction, controller->GetAIPosition(), "still charging");
}

}  // namespace
