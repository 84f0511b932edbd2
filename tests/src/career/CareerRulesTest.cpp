/*
 * Checks the scoring and progress rules of career levels straight on the SingleGameConfig and
 * GameData singletons, without entering a level scene. Most tests follow one path: Play loads a
 * progress string and starts an attempt, Book feeds in graded shots, and the test reads the
 * resulting counters, task flags, stored records or bus messages. The config, hit list and target
 * list are static, so they carry over from case to case unless reset. Where messages count, the
 * BusRecorder is created after Play, so it holds just what the shots and CalResult send.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/verararo/TargetRig.h"
#include "tests/support/BusRecorder.h"

namespace {

using game::GameData;
using game::SingleGameConfig;
using game::TargetSurface;
using Kind = TargetSurface::TargetSurfacetype;
using testing_support::BusRecorder;

class CareerRulesTest : public verararo_test::TargetRig {
protected:
    SingleGameConfig& rules() { return SingleGameConfig::GetInstance(); }
    GameData& data() { return GameData::GetInstance(); }

    // The surface sits on an object of its own with no Target around it, so a test can put any
    // kind into the hit list without building a whole target.
    TargetSurface* Prop(Kind kind) {
        auto* surface = engine::GameObject::Create("prop")->AddComponent<TargetSurface>();
        surface->targetSurfacetype = kind;
        return surface;
    }
    // Level `id` of the default record, progress from `progress`; tasks two and three want 10 bull's eyes.
    void Play(int id, const std::string& progress) {
        // In a progress string the pairs after "!" are level and stars: "2!1,3;2,0" gives level 1
        // three stars and level 2 none. A fresh LevelInfo then drops the edits of an earlier case,
        // and InitCurData comes last because it starts the attempt from the config.
        ASSERT_TRUE(data().ConvertStringToLevels(progress));
        SingleGameConfig::config = game::LevelInfo();
        SingleGameConfig::config.levelId = id;
        SingleGameConfig::config.taskTwoType = SingleGameConfig::config.taskThreeType = 4;
        ASSERT_TRUE(rules().InitCurData());
    }
    // Books one shot of `grade` scoring `score`.
    void Book(int grade, int score) {
        // The score reaches OneShootResult through OneShootBull, so it must be set first; clearing
        // it afterwards keeps it out of the next shot.
        rules().OneShootBull = score;
        rules().OneShootResult(grade);
        rules().OneShootBull = 0;
    }
    int Count(const BusRecorder& bus, const std::string& entry) {
        // Whole entries are compared, and a payload is part of an entry: "Msg_TaskComplte:1" is
        // not counted as "Msg_TaskComplte". The local vector ensures that begin and end belong to
        // the same container.
        const std::vector<std::string> entries = bus.Entries();
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
};

TEST_F(CareerRulesTest, ShotScoreOverTheHitList) {
    game::Target* target = Build("Basic");
    ASSERT_NE(target, nullptr);
    TargetSurface* face = target->GetSurface(0);
    ASSERT_NE(face, nullptr);
    game::GameShare::HitCollider = true;
    // 0.2 beside the centre must lie in ring 8, because the expected sums below rest on it; hence
    // the assert before any case runs.
    const engine::Vector3 ring8 = target->GetTargetCenter(0)->Position() + engine::Vector3{0.2f, 0, 0};
    ASSERT_EQ(target->GetGradeByHitPos(ring8), 8);
    const engine::Vector3 off = target->GetTargetCenter(0)->Position() + engine::Vector3{50, 0, 0};

    struct Case {
        std::vector<Kind> props;  // struck before the face
        bool face;
        engine::Vector3 at;
        int score;
    };
    // Props and face add up: the face alone gives 8, and with an apple 10 + 8 = 18. Props score
    // without a face too, and Thick is worth nothing.
    const Case cases[] = {
        {{Kind::Apple}, true, ring8, 18},
        {{Kind::Apple, Kind::Apple, Kind::Watermelon}, false, ring8, 21},
        {{Kind::Thick}, false, ring8, 0},
        {{Kind::Pineapple, Kind::Plate, Kind::Balloon}, false, ring8, 10},
        {{Kind::Goblet, Kind::Vase}, true, off, 8},  // a face missed by the point adds nothing
        {{}, true, ring8, 8},
    };
    for (const Case& c : cases) {
        // The hit list is static, so without this the props of the case before would be added to
        // this sum.
        SingleGameConfig::CleanHitTargetList();
        for (Kind k : c.props) SingleGameConfig::hitTargetList.emplace_back(Prop(k));
        if (c.face) SingleGameConfig::hitTargetList.emplace_back(face);
        EXPECT_EQ(rules().NewCalResult(c.at), c.score) << "case with " << c.props.size() << " props";
    }
}

TEST_F(CareerRulesTest, AimAidValuesOfSurfaces) {
    // This scale is separate from the shot score: an apple is worth 1 here but 10 in a shot. The
    // same zero point goes in with each kind, so the kind alone makes the difference.
    const std::pair<Kind, int> cases[] = {{Kind::Apple, 1},     {Kind::Plate, 1},  {Kind::Balloon, 1},
                                          {Kind::Pineapple, 3}, {Kind::Vase, 3},   {Kind::Watermelon, 5},
                                          {Kind::Goblet, 5},    {Kind::Bottle, 5}, {Kind::Thick, 0},
                                          {Kind::Special, 0},   {Kind::Basic, 0}};  // an orphan face grades 0
    for (auto [kind, value] : cases) {
        EXPECT_EQ(SingleGameConfig::GetTargetGradle(*Prop(kind), {}), value) << static_cast<int>(kind);
    }
}

TEST_F(CareerRulesTest, CountersAndTotalFollowTheBookedShots) {
    Play(1, "1!1,0");
    BusRecorder bus({"Msg_BullNum"});
    Book(11, 11);
    EXPECT_EQ(rules().MoreThan9, 1);
    EXPECT_EQ(rules().MoreThan10, 1);
    EXPECT_EQ(rules().BullEye, 1);
    // Grade 9 itself raises MoreThan9, which goes to 2, while MoreThan10 stays at 1. The grade
    // counts even though the negative score leaves the total at 11.
    Book(9, -3);  // only positive scores add to the total
    // A grade of -1 raises no counter, yet it becomes CurBull and still sends Msg_BullNum, which
    // makes three messages for three shots.
    Book(-1, 0);
    EXPECT_EQ(rules().TotalBull, 11);
    EXPECT_EQ(rules().MoreThan9, 2);
    EXPECT_EQ(rules().MoreThan10, 1);
    EXPECT_EQ(rules().CurBull, -1);
    EXPECT_EQ(Count(bus, "Msg_BullNum"), 3);
}

TEST_F(CareerRulesTest, TaskOneCompletesOnceAtItsScore) {
    Play(1, "1!1,0");
    // Set after Play, which would wipe it. The first shot's 9 stays short of 10, the second shot
    // completes the task, and the third must not announce it again.
    SingleGameConfig::config.taskOneScore = 10;
    BusRecorder bus({"Msg_TaskComplte"});
    Book(9, 9);
    EXPECT_FALSE(rules().CurData.OneComplete);
    Book(10, 10);
    Book(10, 10);
    EXPECT_TRUE(rules().CurData.OneComplete);
    EXPECT_EQ(Count(bus, "Msg_TaskComplte:1"), 1);
}

TEST_F(CareerRulesTest, TaskKindsCountTheirCounters) {
    struct Case {
        int type;
        int num;
        std::vector<int> grades;  // each scores nothing
        bool done;
    };
    // Kind 2 counts grades from 9, kind 3 from 10, and kind 4 takes 11. The shots 9 and 10
    // therefore fill a kind 2 task that wants two, but give kind 3 only one. Kinds 1 and 7 stay
    // open, even when the wanted number is 0.
    const Case cases[] = {{2, 2, {9, 10}, true}, {3, 2, {9, 10}, false}, {4, 1, {11}, true},
                          {1, 1, {11}, false},   {7, 0, {11}, false},    {3, 1, {10}, true}};
    for (const Case& c : cases) {
        Play(1, "1!1,0");
        SingleGameConfig::config.taskTwoType = c.type;
        SingleGameConfig::config.taskTwoNum = c.num;
        SingleGameConfig::config.taskThreeType = 99;
        for (int g : c.grades) Book(g, 0);
        EXPECT_EQ(rules().CurData.TwoComplete, c.done) << "kind " << c.type;
        EXPECT_FALSE(rules().CurData.ThreeComplete);
    }
}

TEST_F(CareerRulesTest, StarsNeedTaskOne) {
    struct Case {
        bool one, two, three;
        int stars;
        std::vector<int> tasks;
    };
    // Stars are the number of finished tasks, but 0 as long as task one is open. The task list
    // ignores that rule: with two and three done it is still {2, 3}.
    const Case cases[] = {{true, true, false, 2, {1, 2}},
                          {false, true, true, 0, {2, 3}},
                          {true, true, true, 3, {1, 2, 3}},
                          {true, false, false, 1, {1}}};
    for (const Case& c : cases) {
        Play(1, "1!1,0");
        rules().CurData.OneComplete = c.one;
        rules().CurData.TwoComplete = c.two;
        rules().CurData.ThreeComplete = c.three;
        rules().CalResult();
        EXPECT_EQ(rules().CurData.Star, c.stars);
        EXPECT_EQ(rules().GetTaskArrToJson(), c.tasks);
    }
}

TEST_F(CareerRulesTest, WinStoresABetterResultAndUnlocksTheNext) {
    game::HttpNetWork::isLogin = true;
    Play(1, "1!1,0");
    ASSERT_TRUE(SingleGameConfig::nextConfig.has_value()) << "built-in level 2 is expected";
    BusRecorder bus({"Msg_UploadLevel"});
    Book(10, 10);
    rules().CalResult();
    ASSERT_NE(data().GetLevelData(1), nullptr);
    EXPECT_EQ(data().GetLevelData(1)->Star, 1);
    EXPECT_EQ(data().GetLevelData(1)->Score, 10);
    EXPECT_TRUE(data().IsLevelUnlock(2));
    EXPECT_EQ(Count(bus, "Msg_UploadLevel"), 1);
}

TEST_F(CareerRulesTest, AWorseReplayStoresNothingAndSendsNoUpload) {
    game::HttpNetWork::isLogin = true;
    // One new star is below the stored three and level 2 is already open, so there is nothing to
    // upload. The 40 points don't help: stars decide whether the result is stored, and Score stays
    // 0.
    Play(1, "2!1,3;2,0");
    BusRecorder bus({"Msg_UploadLevel"});
    Book(11, 40);
    rules().CalResult();
    EXPECT_EQ(data().GetLevelData(1)->Star, 3);
    EXPECT_EQ(data().GetLevelData(1)->Score, 0);
    EXPECT_TRUE(bus.Entries().empty());
}

TEST_F(CareerRulesTest, AnUnlockWithoutBetterStarsStillAsksForTheUpload) {
    game::HttpNetWork::isLogin = true;
    Play(1, "1!1,3");
    BusRecorder bus({"Msg_UploadLevel"});
    Book(10, 10);
    rules().CalResult();
    EXPECT_EQ(data().GetLevelData(1)->Star, 3);
    EXPECT_TRUE(data().IsLevelUnlock(2));
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_UploadLevel"});

    game::HttpNetWork::isLogin = false;  // logged out: the same win asks for nothing
    // Loading the progress again locks level 2, so the unlock checked below comes from this second
    // win.
    Play(1, "1!1,3");
    BusRecorder quiet({"Msg_UploadLevel"});
    Book(10, 10);
    rules().CalResult();
    EXPECT_TRUE(data().IsLevelUnlock(2));
    EXPECT_TRUE(quiet.Entries().empty());
}

TEST_F(CareerRulesTest, TheLastLevelUnlocksNothing) {
    game::HttpNetWork::isLogin = false;
    Play(240, "240!1,3;240,0");
    EXPECT_FALSE(SingleGameConfig::nextConfig.has_value());
    Book(10, 10);
    rules().CalResult();
    EXPECT_FALSE(data().IsLevelUnlock(241));
    EXPECT_EQ(data().GetLevelData(240)->Star, 1);
}

TEST_F(CareerRulesTest, StartingALockedLevelIsRefused) {
    ASSERT_TRUE(data().ConvertStringToLevels("1!1,0"));
    SingleGameConfig::config.levelId = 5;
    // 7 is a marker: a refused start must leave the running attempt's values alone. Play can't be
    // used here, since it asserts that the start succeeds.
    rules().HitNum = 7;
    EXPECT_FALSE(rules().InitCurData());
    EXPECT_EQ(rules().HitNum, 7);
}

TEST_F(CareerRulesTest, AttemptStartsFromTheLevel) {
    Play(1, "1!1,0");
    rules().HaveAim = true;
    SingleGameConfig::config.hitChance = 4;
    ASSERT_TRUE(rules().InitCurData());
    EXPECT_EQ(rules().HitNum, 4);
    EXPECT_FALSE(rules().HaveAim);
    EXPECT_EQ(rules().CurData.id, 1);
    EXPECT_EQ(rules().ColorTime, 1);
}

TEST_F(CareerRulesTest, SceneAndOffsetLookups) {
    SingleGameConfig::config.sceneId = 1;
    game::UserData::GetInstance().useOldScene = true;
    EXPECT_EQ(SingleGameConfig::SelectCJ(), "prefab/cj/scene-1-old");
    SingleGameConfig::config.sceneId = 3;
    EXPECT_EQ(SingleGameConfig::SelectCJ(), "prefab/cj/scene-3");
    EXPECT_EQ(SingleGameConfig::GetJianBa("Deer"), "prefab/Target/Target_Deer");

    EXPECT_EQ(SingleGameConfig::GetTargetOffset(), 0);
    auto target = [](float distance, float offset) {
        game::LevelTarget t;
        t.TargetDistance = distance;
        t.TargetOffset = offset;
        return t;
    };
    // Two targets share the greatest distance of 20; the first of them wins, so the offset is 2
    // and not 3.
    SingleGameConfig::config.targetInfoList = {target(15, 1), target(20, 2), target(20, 3)};
    EXPECT_EQ(SingleGameConfig::GetTargetOffset(), 2);
    SingleGameConfig::config.levelId = 999;
    EXPECT_TRUE(SingleGameConfig::IsSpLevel());
}

TEST_F(CareerRulesTest, InvisibleTargetsAimAtTheFarthestVisible) {
    auto make = [this](const char* type, float distance) {
        game::TargetInfo info;
        info.TargetType = type;
        info.TargetDistance = distance;
        game::Target* t = Build(info);
        SingleGameConfig::newTargetList.emplace_back(t);
        return t;
    };
    // The invisible target is the farthest of all and must be skipped. Of the two Basic ones at 15
    // the first in the list is chosen.
    make("Invisible", 20);
    game::Target* first15 = make("Basic", 15);
    make("Basic", 15);
    EXPECT_TRUE(SingleGameConfig::HaveInvisibleTarget());
    EXPECT_EQ(SingleGameConfig::GetTargetForInvisible(), first15);
}

}  // namespace
