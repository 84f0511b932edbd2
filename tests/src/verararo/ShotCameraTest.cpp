/*
 * Drives the follow camera through the stages of a shot: slow-motion close-up, following, return
 * to the next shooter and the framing after a time-out. It also checks the duel's set points,
 * which decide whether the return announces a shoot-off. The tests first write the static game
 * state (mode, distance, set, turn), then send a bus message or call the camera, run frames and
 * compare the pose and the recorded messages. Because that state is static, the tables of cases
 * overwrite or reset what the previous case left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/career/SingleGameConfig.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/targets/Target.h"
#include "tests/src/verararo/FlightRig.h"

namespace {

using namespace verararo_test;
using engine::Quaternion;
using engine::Vector3;
using game::CameraMode;
using game::GameShare;
using game::OneVsOneGameConfig;
using game::SingleGameConfig;
using testing_support::FrameDriver;

class ShotCameraTest : public FlightRig {
protected:
    // Without a side the message goes out bare, as for the career and hunting returns; with one it
    // carries the side that shoots next.
    void GoBack(std::optional<int> side) {
        auto& bus = game::UnsafeMsgCenter::Instance();
        if (side) {
            bus.RunListener(game::MessageDefine::Msg_CameraGoBack, *side);
        } else {
            bus.RunListener(game::MessageDefine::Msg_CameraGoBack);
        }
    }
    // The shot of `player` (1 the local player) at turn count `shot` (0 to 3) of set `set`.
    void Shot(int set, int shot, int player, int grade) {
        // These three must be set before the grade is stored, because the shot is filed under the
        // current set and turn count. Sets count from 1, turn counts from 0.
        OneVsOneGameConfig::round = set;
        OneVsOneGameConfig::turnCount = shot;
        OneVsOneGameConfig::turn = player;
        // Both players get the same distance, so in these sets the grades alone make the
        // difference.
        const game::OneShotData data{true, grade, 0.1f, 0};
        if (player == 1) {
            OneVsOneGameConfig::SetCurrentGrade(data);
        } else {
            OneVsOneGameConfig::SetCurrentGradeOpp(data);
        }
    }
    // Three sets; player two's totals are given per set, player one scores 9 + 9 in each.
    void PlayThreeSets(const std::vector<int>& opponentPerShot) {
        for (int set = 1; set <= 3; ++set) {
            // Player one takes turn counts 0 and 2, player two 1 and 3. An opponent entry of 8
            // thus makes a set of 18 against 16.
            for (int s = 0; s < 4; s += 2) {
                Shot(set, s, 1, 9);
                Shot(set, s + 1, 2, opponentPerShot[set - 1]);
            }
        }
        // The counters rest on the last shot of set three, the point at which the return has to
        // choose between a next set and a shoot-off.
        OneVsOneGameConfig::round = 3;
        OneVsOneGameConfig::turnCount = 3;
    }
    Vector3 Position() const { return camera->GetTransform().Position(); }
};

TEST_F(ShotCameraTest, CloseUpRampSinksToTheFloorThenSnapsToNormalSpeed) {
    game::Target* target = BuildTarget(40);
    SingleGameConfig::config.TargetDistance = 40;
    game::ArrowCotrl* arrow = MakeArrow(target);
    Release(Centre(*target), target);
    // The ramp exists in the close-up alone, so another mode would make the rest of the test
    // meaningless.
    ASSERT_EQ(follow->Mode, CameraMode::CloseUp);
    std::vector<float> scales{engine::Time::TimeScale()};
    ASSERT_FLOAT_EQ(scales.back(), 0.4f);
    bool rising = false;
    // The cap keeps a ramp that never reaches 1 from looping for ever; the assertion after the
    // loop then fails.
    while (scales.back() < 1 && scales.size() < 5000) {
        const float before = engine::Time::TimeScale();
        Step(1);
        const float after = engine::Time::TimeScale();
        const float dt = engine::Time::DeltaTime();  // this frame's scaled time, which the ramp used
        scales.push_back(after);
        if (after == 1.0f) {
            EXPECT_GE(before + 4 * dt, 0.96f) << "snaps once the ramp reaches 0.96";
            break;
        }
        // The frame that reaches the floor is cut off at 0.01, so it doesn't fit the linear step
        // below and is checked by itself. From the next frame on the scale climbs.
        if (after == 0.01f && !rising) {
            rising = true;
            EXPECT_LE(before - 4 * dt, 0.01f);
            continue;
        }
        // The scale moves by 4 per second of scaled time: a frame of 0.005 s takes it from 0.4 to
        // 0.38. As the step depends on scaled time, the ramp itself slows down near the floor.
        EXPECT_NEAR(after, before + (rising ? 4 : -4) * dt, 1e-6f);
        EXPECT_TRUE(follow->look);
    }
    EXPECT_TRUE(rising) << "turns at 0.01";
    ASSERT_FLOAT_EQ(scales.back(), 1);
    EXPECT_TRUE(follow->follow);
    EXPECT_FALSE(follow->look);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
    // The camera takes over a fifth of its height above the arrow head: 0.5 above gives an offset
    // of 0.1.
    EXPECT_NEAR(follow->offset.y, (Position().y - arrow->Head->Position().y) * 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(follow->offset.z, -0.54f);
}

TEST_F(ShotCameraTest, FollowGoalStaysInsideTheRange) {
    SingleGameConfig::config.TargetDistance = 20;
    engine::GameObject* followed = engine::GameObject::Create("followed");
    follow->Mode = CameraMode::Normal;
    follow->Target = &followed->GetTransform();
    follow->offset = {0, 0.1f, -0.54f};
    follow->smoothing = 1e6f;  // the whole way in one frame: the camera stands on the goal
    follow->StartFollow();
    struct Case {
        Vector3 followed;
        Vector3 goal;
    };
    // The goal is the followed place plus the offset, held to x -9 to 9, y 0.5 to 6 and z -10 to
    // the target distance less 1. In the first row z is 100 - 0.54 = 99.46, cut to 20 - 1 = 19;
    // the last row lies inside and shows the bare sum.
    const Case cases[] = {
        {{50, 20, 100}, {9, 6, 19}},
        {{-50, -5, -40}, {-9, 0.5f, -10}},
        {{1, 2, 3}, {1, 2.1f, 2.46f}},
    };
    for (const Case& c : cases) {
        followed->GetTransform().SetPosition(c.followed);
        Step(1);
        EXPECT_LT(Vector3::Distance(Position(), c.goal), 1e-4f);
    }
    // From here the distance comes from the duel: 30 - 1 = 29, although the career's distance is
    // still 20.
    GameShare::CurMode = 3;
    SetDuelDistances({30});
    followed->GetTransform().SetPosition({0, 1, 100});
    Step(1);
    EXPECT_FLOAT_EQ(Position().z, 29) << "the duel's set distance bounds it there";
    // The followed object stays at z 100, so the new bound of 60 - 1 = 59 comes from the mode
    // alone.
    GameShare::CurMode = 10;
    Step(1);
    EXPECT_FLOAT_EQ(Position().z, 59) << "the hunting range is 60 m deep whatever the duel's distance";
}

TEST_F(ShotCameraTest, ShotWithoutARayHitIsFollowedLevelAndCentred) {
    GameShare::HitCollider = false;
    // Repeated because the mode is drawn at random after a hit; a single call could be level by
    // chance.
    for (int i = 0; i < 20; ++i) {
        follow->ConfirmTrackMode();
        EXPECT_EQ(follow->offset, (Vector3{0, 0.1f, -0.54f}));
        EXPECT_LT(Quaternion::Angle(camera->GetTransform().LocalRotation(), Quaternion::identity()), 1e-3f);
    }
    GameShare::HitCollider = true;
    int sides[3] = {0, 0, 0};
    // Three equally likely sides would get about 100 draws each. The bound of 60 lies nearly five
    // standard deviations below that, so chance hardly ever breaks it.
    for (int i = 0; i < 300; ++i) {
        follow->ConfirmTrackMode();
        const float x = follow->offset.x;
        ++sides[x < 0 ? 0 : (x > 0 ? 2 : 1)];
        // The tilt goes with the side: a negative x offset tilts by 15 degrees, a positive one by
        // -15, and the centred view stays level.
        const float tilt = x < 0 ? 15 : (x > 0 ? -15 : 0);
        EXPECT_LT(Quaternion::Angle(camera->GetTransform().LocalRotation(), Quaternion::Euler(tilt, 0, 0)),
                  1e-2f);
    }
    for (int n : sides) EXPECT_GT(n, 60);
}

TEST_F(ShotCameraTest, CareerReturnTakesFourTenthsThenReadiesTheNextShot) {
    // Place, rotation and field of view all start off their ready values, so the checks at the end
    // prove that each was brought back.
    camera->GetTransform().SetPositionAndRotation({3, 2, 10}, Quaternion::Euler(-1.5f, -8, 2));
    camera->SetFieldOfView(40);
    SingleGameConfig::GetInstance().OneShootBull = 7;
    BusRecorder bus({"Msg_Ready", "Msg_EnableTargetMove"});
    GoBack(std::nullopt);
    EXPECT_EQ(SingleGameConfig::GetInstance().OneShootBull, 0) << "cleared at once";
    // Just short of the 0.4 s move. The next 0.1 s carries it past the end, and no message may
    // come before that.
    FrameDriver::RunFor(0.35f);
    EXPECT_TRUE(bus.Entries().empty());
    FrameDriver::RunFor(0.1f);
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_Ready", "Msg_EnableTargetMove:true"}));
    EXPECT_LT(Vector3::Distance(Position(), follow->ReadyPos), 1e-4f);
    EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), Quaternion::identity()), 1e-2f);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 60);
}

TEST_F(ShotCameraTest, DuelReturnGoesToTheNextShootersLane) {
    GameShare::CurMode = 3;
    // In set one no shoot-off can be due. The recorder still listens for its message, so a stray
    // one would break the comparison.
    OneVsOneGameConfig::round = 1;
    struct Case {
        int side;
        bool left;
        const char* log;
    };
    // Side 7 shows that the choice is between 1 and the rest: a number other than 1 goes to the
    // second lane.
    for (const Case& c : {Case{1, true, "摄像机回我这边"}, Case{2, false, "摄像机回对手那边"},
                          Case{7, false, "摄像机回对手那边"}}) {
        SCOPED_TRACE(c.side);
        BusRecorder bus({"Msg_Ready", "Msg_EnableTargetMove", "Msg_ShowShootOffAnim"});
        GoBack(c.side);
        FrameDriver::RunFor(0.45f);
        EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_Ready", "Msg_EnableTargetMove:true"}));
        const Vector3 lane = c.left ? follow->ReadyPos1 : follow->ReadyPos2;
        EXPECT_LT(Vector3::Distance(Position(), lane), 1e-4f);
        // The second lane is viewed at a turn of 6 degrees about y, the first straight ahead.
        const Quaternion turn = c.left ? Quaternion::identity() : Quaternion::Euler(0, 6, 0);
        EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), turn), 1e-2f);
        EXPECT_TRUE(log.Contains(c.log));
    }
}

TEST_F(ShotCameraTest, LevelSetPointsAfterSetThreeAnnounceTheShootOff) {
    struct Case {
        const char* name;
        int curMode;
        int challengeSets;
        std::vector<int> opponent;  // per shot, by set
        bool shootOff;
    };
    // A won set gives one point and a level set one to each side. The opponent's {8, 10, 9} makes
    // the sets 18:16, 18:20 and 18:18, hence 2:2. In mode 5 level points are not enough: the
    // recorded challenger must also have shot in a fourth set. The last row has a three-set record
    // too, but mode 4 pays it no heed.
    const Case cases[] = {
        {"level sets", 3, 0, {9, 9, 9}, true},                     // 3:3
        {"one set each and a level one", 3, 0, {8, 10, 9}, true},  // 2:2
        {"player ahead", 3, 0, {8, 8, 10}, false},                 // 2:1
        {"recorded challenge of 3 sets", 5, 3, {9, 9, 9}, false},
        {"recorded challenge of 4 sets", 5, 4, {9, 9, 9}, true},
        {"Wi-Fi", 4, 3, {9, 9, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grades and points are static; without the reset the sets of the previous case would
        // count again.
        OneVsOneGameConfig::Reset();
        OneVsOneGameConfig::GetInstance().Init();
        GameShare::CurMode = c.curMode;
        game::DataPvpData record;  // the recorded challenger played its first `challengeSets` sets
        record.grades.assign(4, {std::nullopt, std::nullopt});
        // Fills the first shot of each played set; the entries left at nullopt mean that no shot
        // was taken.
        for (int set = 0; set < c.challengeSets; ++set) record.grades[set][0] = game::OneShotData{true, 9, 0.1f, 0};
        OneVsOneGameConfig::oppRecordData = record;
        OneVsOneGameConfig::willShootOff = c.curMode == 5 && c.challengeSets == 3;  // cleared there
        PlayThreeSets(c.opponent);
        BusRecorder bus({"Msg_Ready", "Msg_EnableTargetMove", "Msg_ShowShootOffAnim"});
        GoBack(2);
        // Compared before any frame runs, because the announcement replaces the camera's move
        // instead of following it. Releasing the targets happens in both cases, as the last check
        // shows.
        if (c.shootOff) {
            EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_ShowShootOffAnim"}) << "at once";
        }
        FrameDriver::RunFor(0.45f);
        EXPECT_EQ(OneVsOneGameConfig::willShootOff, c.shootOff);
        EXPECT_EQ(bus.Saw("Msg_Ready"), !c.shootOff);
        EXPECT_EQ(bus.Saw("Msg_ShowShootOffAnim"), c.shootOff);
        EXPECT_TRUE(bus.Saw("Msg_EnableTargetMove:true"));
    }
}

TEST_F(ShotCameraTest, SetPointsCountSetsAndTheShootOff) {
    GameShare::CurMode = 3;
    OneVsOneGameConfig::GetInstance().Init();
    OneVsOneGameConfig::CalcBigScore();
    EXPECT_EQ(OneVsOneGameConfig::Player1WonSet, 0) << "nothing shot yet";
    EXPECT_EQ(OneVsOneGameConfig::Player2WonSet, 0);
    Shot(1, 0, 1, 9);
    Shot(1, 1, 2, 8);
    // Player two has no shot in set two, so even this grade of -1 wins it: one point for each of
    // the two sets gives 2:0.
    Shot(2, 0, 1, -1);  // a time-out counts as a shot of nothing
    OneVsOneGameConfig::CalcBigScore();
    EXPECT_EQ(OneVsOneGameConfig::Player1WonSet, 2);
    EXPECT_EQ(OneVsOneGameConfig::Player2WonSet, 0);

    struct Case {
        game::OneShotData mine, theirs;
        int p1, p2;
    };
    // In the shoot-off the smaller distance wins, but the first field, whether a shot was
    // released, counts before it: the time-out's distance 0 loses to the miss at 3. Two time-outs
    // give each side a point, which leaves the score level.
    const Case shootOffs[] = {
        {{true, 8, 0.12f, 0}, {true, 8, 0.12f, 0}, 1, 0},  // equal distances: the local player
        {{true, 8, 0.2f, 0}, {true, 9, 0.1f, 0}, 0, 1},
        {{false, -1, 0, 0}, {true, -1, 3, 0}, 0, 1},  // a time-out loses to a released miss
        {{false, -1, 0, 0}, {false, -1, 0, 0}, 1, 1},
    };
    for (const Case& c : shootOffs) {
        OneVsOneGameConfig::Reset();
        OneVsOneGameConfig::GetInstance().Init();
        // Set 4 is the shoot-off, with one shot each at turn counts 0 and 1.
        OneVsOneGameConfig::round = 4;
        OneVsOneGameConfig::turnCount = 0;
        OneVsOneGameConfig::turn = 1;
        OneVsOneGameConfig::SetCurrentGrade(c.mine);
        OneVsOneGameConfig::turnCount = 1;
        OneVsOneGameConfig::turn = 2;
        OneVsOneGameConfig::SetCurrentGradeOpp(c.theirs);
        OneVsOneGameConfig::CalcBigScore();
        EXPECT_EQ(OneVsOneGameConfig::Player1WonSet, c.p1);
        EXPECT_EQ(OneVsOneGameConfig::Player2WonSet, c.p2);
    }
}

TEST_F(ShotCameraTest, ResetPosPutsTheCameraAtTheNextShootersReadyPose) {
    struct Case {
        int curMode;
        int turn;
        Vector3 position;
        Quaternion rotation;
    };
    const Quaternion tilted = Quaternion::Euler(10, 20, 0);
    // The turn still names the player who has just shot: turn 2 leads to player one's lane at x
    // -6.96, turn 1 to the other lane. The career row goes to its single pose.
    const Case cases[] = {
        {1, 1, {0.04f, 1.6917f, -0.3627f}, Quaternion::identity()},
        {3, 2, {-6.96f, 1.6917f, -0.3627f}, Quaternion::identity()},
        {3, 1, {6.83f, 1.7f, -0.24f}, Quaternion::Euler(0, 6, 0)},
        {10, 1, {-5.683f, 1.7f, -2.6f}, tilted},  // hunting keeps the rotation
    };
    for (const Case& c : cases) {
        GameShare::CurMode = c.curMode;
        OneVsOneGameConfig::turn = c.turn;
        // The tilted start makes both outcomes visible: the first three rows must change the
        // rotation, the hunting row must leave it.
        camera->GetTransform().SetPositionAndRotation({1, 1, 1}, tilted);
        follow->ResetPos();
        EXPECT_LT(Vector3::Distance(Position(), c.position), 1e-5f) << c.curMode << "/" << c.turn;
        EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), c.rotation), 1e-2f);
    }
}

TEST_F(ShotCameraTest, HuntingCameraTakesItsReadyPosesAndWaitsBeforeReturning) {
    GameShare::CurMode = 10;
    // Written before the second camera is created, because the component takes its ready poses at
    // creation. The rig's camera already exists and keeps the duel's values.
    game::HuntingGameConfig::readyPos1 = {-5, 1.7f, -2};
    game::HuntingGameConfig::readyPos2 = {4, 1.7f, -2};
    engine::GameObject* other = engine::GameObject::Create("hunting camera");
    auto* hunting = other->AddComponent<game::FollowTarget>();
    EXPECT_EQ(hunting->ReadyPos1, game::HuntingGameConfig::readyPos1);
    EXPECT_EQ(hunting->ReadyPos2, game::HuntingGameConfig::readyPos2);
    EXPECT_EQ(follow->ReadyPos1, (Vector3{-6.96f, 1.6917f, -0.3627f})) << "taken when it was created";
    // Removed before the return message goes out, as a second camera could answer it and add its
    // own Msg_Ready.
    engine::Destroy(other);
    Step(1);

    camera->GetTransform().SetPosition({0, 0, 20});
    follow->ReadyPos1 = game::HuntingGameConfig::readyPos1;
    BusRecorder bus({"Msg_Ready", "Msg_EnableTargetMove"});
    GoBack(std::nullopt);
    FrameDriver::RunFor(0.45f);
    EXPECT_EQ(Position(), (Vector3{0, 0, 20})) << "waits 0.5 s first";
    // 0.95 s in all, just past the wait of 0.5 s and the move of 0.4 s. In hunting the return
    // sends no release of the targets.
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_Ready"});
    EXPECT_LT(Vector3::Distance(Position(), game::HuntingGameConfig::readyPos1), 1e-4f);
}

TEST_F(ShotCameraTest, TimeOutFramesTheShootersTargetAndScoresNothing) {
    GameShare::CurMode = 3;
    const auto [mine, theirs] = BuildDuelLanes();
    struct Case {
        int turn;
        game::Target* framed;
        int grade;
        bool hit;
        bool scoreless;
    };
    // The turn picks the framed target. The score messages need both a grade of 0 or less and no
    // ray hit: the third case fails on the hit, the fourth on the grade of 8, yet the camera
    // frames the target in all four.
    for (const Case& c : {Case{1, mine, 0, false, true}, Case{2, theirs, -1, false, true},
                          Case{1, mine, 0, true, false}, Case{1, mine, 8, false, false}}) {
        OneVsOneGameConfig::turn = c.turn;
        OneVsOneGameConfig::CurGrade = c.grade;
        GameShare::HitCollider = c.hit;
        BusRecorder bus({"Msg_ScoreChange", "Msg_ShowScoreAnim"});
        follow->TimeOutMove();
        FrameDriver::RunFor(1.2f);
        // The camera ends 0.4 to the right of the target's centre and 2.5 in front of it.
        EXPECT_LT(Vector3::Distance(Position(), Centre(*c.framed) + Vector3{0.4f, 0, -2.5f}), 1e-4f);
        EXPECT_EQ(bus.Entries(), c.scoreless
                                     ? (std::vector<std::string>{"Msg_ScoreChange", "Msg_ShowScoreAnim"})
                                     : std::vector<std::string>{});
    }
}

}  // namespace
