/*
 * Shoots arrows through release, flight and landing in simulated frames and checks grade, pose,
 * bus messages and camera on the way. A test builds its targets, then an arrow graded against one
 * of them, then sends the release and steps frames until the arrow stays. Mode, level, turn,
 * booked hits and current target live in static game state, so they are set before the release,
 * and looping tests clear what the last round left. On the basic face the ring centre grades 11,
 * 0.07 off it 10 and 0.1 off it 9; a miss has result -1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/career/SingleGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/FollowTarget.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/verararo/FlightRig.h"

namespace {

using namespace verararo_test;
using engine::Vector3;
using game::ArrowCotrl;
using game::CameraMode;
using game::GameShare;
using game::OneVsOneGameConfig;
using game::SingleGameConfig;
using testing_support::FrameDriver;

class ArrowFlightTest : public FlightRig {
protected:
    // Compares whole entries and adds each comparison as 0 or 1, so a message that never arrived
    // counts as 0. It suits checks where the order among other messages does not matter.
    int Count(const BusRecorder& bus, const std::string& entry) const {
        int n = 0;
        for (const auto& e : bus.Entries()) n += e == entry;
        return n;
    }
};

// Takes one shot through release, sticking and quiver at two frame lengths. At 20 units per second
// a 0.1 s frame moves the arrow 2 units, so the stuck pose has to be worked out from the plane and
// cannot rest on where the frame happened to end.
TEST_F(ArrowFlightTest, GradedArrowSticksWithItsHeadOnThePlaneAndQuivers) {
    // A long frame overshoots the plane by more than a unit: the arrow still ends with its head on it.
    for (float frame : {FrameDriver::kFrame, 0.1f}) {
        SCOPED_TRACE(frame);
        // Release adds the struck surface to this static list, so the second round would otherwise
        // start with the first round's hit still booked.
        SingleGameConfig::CleanHitTargetList();
        game::Target* target = BuildTarget(15);
        ArrowCotrl* arrow = MakeArrow(target);
        // Msg_ScoreChange is recorded although a career shot must not send it: the exact
        // comparison of the entries below fails if it turns up.
        BusRecorder bus({"Msg_ShowScoreAnim", "Msg_BullNum", "Msg_ScoreChange"});
        const Vector3 centre = Centre(*target);
        const double launched = engine::Time::GameTime();
        // Holding back the shoot message exposes the state between the two: after the hit position
        // the arrow is already at the hand but inactive, and Msg_Shoot makes it visible.
        Release(centre + Vector3{0.1f, 0, 0}, target, false);
        EXPECT_FALSE(arrow->eff) << "the trail is made on the first frame of the flight";
        EXPECT_FALSE(arrow->GetGameObject()->ActiveSelf()) << "mounted at the hand, hidden";
        EXPECT_LT(Vector3::Distance(arrow->GetTransform().Position(), breath->GetHandArrowPos()), 1e-5f);
        game::UnsafeMsgCenter::Instance().RunListener("Msg_Shoot");
        EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
        Step(1);
        ASSERT_TRUE(arrow->eff);
        EXPECT_EQ(arrow->eff->GetTransform().Parent(), arrow->Head.Get());
        ASSERT_TRUE(FlyUntilStay(*arrow, frame));
        const double flight = engine::Time::GameTime() - launched;

        EXPECT_EQ(arrow->result, 9);
        EXPECT_TRUE(arrow->GetIsStay());
        EXPECT_FALSE(arrow->shoot);
        EXPECT_NEAR(arrow->Head->Position().z, centre.z, 1e-3f);
        EXPECT_EQ(arrow->GetTransform().Parent(), target->HitSurface());
        EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_BullNum", "Msg_ShowScoreAnim"}));
        EXPECT_EQ(SingleGameConfig::GetInstance().CurBull, 9);
        EXPECT_EQ(SingleGameConfig::GetInstance().OneShootBull, 9);
        // The head leads the origin, so the distance flown is shorter than launch to centre by
        // arrowLengh. With 15 units between them and a head 0.6 ahead, 14.4 units at 20 per second
        // take 0.72 s. The landing is noticed at the end of a frame, hence the tolerance of one
        // frame.
        const float range = Vector3::Distance(arrow->originPos, centre) - arrow->arrowLengh;
        EXPECT_NEAR(flight, range / 20, frame + 1e-3) << "20 units per second";

        // The quiver turns the shaft about the stuck head for 0.5 s and ends on the stuck pose.
        ASSERT_TRUE(arrow->shake);
        const Vector3 stuckHead = arrow->Head->Position();
        const engine::Quaternion stuck = arrow->GetTransform().Rotation();
        float turned = 0;
        const double stuckAt = engine::Time::GameTime();
        const double quiverEnd = stuckAt + 0.5;
        // The extra 0.2 s ends the loop if the quiver never stops, and the check after it then
        // fails instead of the test hanging. The largest turn is kept across the frames because
        // the shaft finishes on its starting rotation, where a last reading alone would show no
        // motion.
        while (arrow->shake && engine::Time::GameTime() < quiverEnd + 0.2) {
            Step(1);
            turned = std::max(turned, engine::Quaternion::Angle(arrow->GetTransform().Rotation(), stuck));
            EXPECT_LT(Vector3::Distance(arrow->Head->Position(), stuckHead), 1e-3f);
        }
        EXPECT_FALSE(arrow->shake);
        EXPECT_NEAR(engine::Time::GameTime() - stuckAt, 0.5, 0.04) << "quivers for half a second";
        EXPECT_FALSE(arrow->eff) << "the trail went when the arrow stuck";
        EXPECT_GT(turned, 0.5f);
        EXPECT_LT(engine::Quaternion::Angle(arrow->GetTransform().Rotation(), stuck), 1e-2f);
        EXPECT_EQ(Count(bus, "Msg_ShowScoreAnim"), 1);
        engine::Destroy(target->GetGameObject());
        Step(1);
    }
}

// Samples both sides of the 0.5 s delay: 0.45 s after the landing the camera still follows, at
// 0.55 s it has stopped following and begun to move, and at 1.75 s it must rest on the wanted
// view.
TEST_F(ArrowFlightTest, CameraFramesTheHitSurfaceHalfASecondAfterTheLanding) {
    struct Case {
        int level;
        // Offset of the framed camera from the hit surface's position. Level 999 has its own,
        // farther back at z -5.5 against -2.5.
        Vector3 view;
    };
    for (const Case& c : {Case{1, {0.4f, 0, -2.5f}}, Case{999, {0.8f, 1.5f, -5.5f}}}) {
        SCOPED_TRACE(c.level);
        SingleGameConfig::config.levelId = c.level;
        game::Target* target = BuildTarget(15);
        ArrowCotrl* arrow = MakeArrow(target);
        Release(Centre(*target) + Vector3{0, 0.2f, 0}, target);
        ASSERT_TRUE(FlyUntilStay(*arrow));
        const Vector3 beforeFraming = camera->GetTransform().Position();
        FrameDriver::RunFor(0.45f);
        EXPECT_TRUE(follow->follow) << "still following until 0.5 s after the landing";
        FrameDriver::RunFor(0.1f);
        EXPECT_FALSE(follow->follow);
        EXPECT_NE(camera->GetTransform().Position(), beforeFraming);
        FrameDriver::RunFor(1.2f);
        const Vector3 want = target->HitSurface()->Position() + c.view;
        EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), want), 1e-3f);
        EXPECT_LT(engine::Quaternion::Angle(camera->GetTransform().Rotation(),
                                            engine::Quaternion::Euler(-1.5f, -8, 2)),
                  0.05f);
        engine::Destroy(target->GetGameObject());
        SingleGameConfig::CurTarget.Reset();
        Step(1);
    }
}

// Covers the two ways a shot that struck nothing can end: the arrow disappears 10 units beyond the
// plane, or it lies where it came down, in front of the plane or behind it. The arrow's own result
// is -1 in both, while the career books 0.
TEST_F(ArrowFlightTest, MissHidesPastThePlaneOrGroundsAndTheCameraFramesOnce) {
    struct Case {
        const char* name;
        bool grounded;   // else hidden 10 past the plane
        float groundZ;   // where the head's line meets the height 0.09, relative to the plane
        bool pastPlane;  // it ended past the plane
    };
    const Case cases[] = {
        {"level", false, 0, true},
        {"low before the plane", true, -5, false},
        {"low past the plane", true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SingleGameConfig::CleanHitTargetList();
        game::Target* target = BuildTarget(15);
        const float plane = Centre(*target).z;
        ArrowCotrl* arrow = MakeArrow(target);
        BusRecorder bus({"Msg_ShowScoreAnim", "Msg_BullNum"});
        const Vector3 origin = breath->GetHandArrowPos();
        // Same height as the hand, so the flight is level and does not come down. The aim lies 3
        // units beyond the depth at which the arrow is hidden.
        Vector3 aim{origin.x, origin.y, plane + 13};
        if (c.grounded) {
            // The head runs 0.6 ahead of the origin on the same line.
            const float slope = (0.09f - origin.y) / (plane + c.groundZ - origin.z);
            // The slope is the change in height per unit of z. From height 1.5 at z 0 with the
            // plane at 15, a groundZ of -5 gives (0.09 - 1.5) / 10 = -0.141, so the line is down
            // to 0.09 at z 10. The factor 30 puts the aim point well beyond that contact, so the
            // ground is met first.
            aim = origin + Vector3{0, slope, 1} * 30.0f;
        }
        Release(aim, nullptr);
        ASSERT_TRUE(FlyUntilStay(*arrow));
        EXPECT_EQ(arrow->result, -1);
        EXPECT_EQ(arrow->GetGameObject()->ActiveSelf(), c.grounded);
        EXPECT_EQ(arrow->enterOutBranch, c.pastPlane);
        const Vector3 at = arrow->GetTransform().Position();
        if (c.grounded) {
            EXPECT_FLOAT_EQ(at.y, 0.09f);
            EXPECT_NEAR(arrow->Head->Position().z, plane + c.groundZ, 0.5f);
        } else {
            EXPECT_GE(at.z + arrow->arrowLengh, plane + 10 - 1e-3f);
        }
        // Waits well past the half second after which a landing is framed, so that a repeated
        // framing or booking would show in the counts.
        FrameDriver::RunFor(1.5f);
        EXPECT_EQ(Count(bus, "Msg_ShowScoreAnim"), 1) << "the target is framed once";
        EXPECT_EQ(Count(bus, "Msg_BullNum"), 1);
        EXPECT_EQ(SingleGameConfig::GetInstance().CurBull, 0) << "a miss is booked as 0";
        engine::Destroy(target->GetGameObject());
        // A release that struck nothing leaves CurTarget as it was, and BuildTarget fills it only
        // when it is empty, so the reset lets the next round's target become the current one.
        SingleGameConfig::CurTarget.Reset();
        Step(1);
    }
}

// Crosses mode, turn and grade: an 11 by player one gets the close-up in the career and in a duel,
// a 10 is followed, and so is an 11 by player two. The camera is read right after the release,
// without any flight, because the choice is made there.
TEST_F(ArrowFlightTest, TopGradePicksTheSlowMotionCloseUp) {
    game::Target* mine = BuildTarget(15, "Basic", "Basic", -7);
    game::Target* theirs = BuildTarget(15, "Basic", "Basic", 7);
    struct Case {
        int curMode;
        int turn;
        int arrowPlayer;
        float offCentre;  // 0 grades 11, 0.07 grades 10
        CameraMode mode;
    };
    const Case cases[] = {
        {1, 1, 1, 0, CameraMode::CloseUp}, {1, 1, 1, 0.07f, CameraMode::Normal},
        {3, 1, 1, 0, CameraMode::CloseUp}, {3, 1, 1, 0.07f, CameraMode::Normal},
        {3, 2, 2, 0, CameraMode::Normal},  // the opponent's top shot is followed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.curMode) + "/" + std::to_string(c.turn) + "/" +
                     std::to_string(c.offCentre));
        GameShare::CurMode = c.curMode;
        SetDuelDistances({15});  // starts the match, so the turn is set after it
        OneVsOneGameConfig::turn = c.turn;
        OneVsOneGameConfig::CurTarget1 = mine;
        OneVsOneGameConfig::CurTarget2 = theirs;
        game::Target* lane = c.arrowPlayer == 1 ? mine : theirs;
        const Vector3 point = Centre(*lane) + Vector3{c.offCentre, 0, 0};
        GameShare::HitCollider = true;
        GameShare::HitTarget = lane;
        game::OneShotData shot = lane->GetGradeByHitPosPvp(point, c.arrowPlayer);
        // The shot goes into the slot of the player who fired it, and before the release, because
        // the arrow's result and camera choice are read as soon as Release returns.
        if (c.arrowPlayer == 1) {
            OneVsOneGameConfig::SetCurrentGrade(shot);
        } else {
            OneVsOneGameConfig::SetCurrentGradeOpp(shot);
        }
        // The close-up changes both the camera mode and the time scale, so they are reset to show
        // that this case's values come from its own release.
        follow->Mode = CameraMode::Normal;
        engine::Time::SetTimeScale(1);
        ArrowCotrl* arrow = MakeArrow(lane, c.arrowPlayer);
        Release(point, lane);
        EXPECT_EQ(arrow->mode, c.mode == CameraMode::CloseUp ? 2 : 1);
        EXPECT_EQ(follow->Mode, c.mode);
        if (c.mode == CameraMode::CloseUp) {
            EXPECT_TRUE(follow->look);
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.4f);
            EXPECT_FLOAT_EQ(camera->FieldOfView(), 44);
            EXPECT_FLOAT_EQ(follow->smoothing, c.curMode == 1 ? 3 : 6);
        } else {
            EXPECT_TRUE(follow->follow);
            EXPECT_EQ(follow->Target.Get(), arrow->Head.Get());
            EXPECT_FLOAT_EQ(follow->smoothing, c.curMode == 1 ? 2 : 14);
        }
        if (c.curMode == 3) {
            EXPECT_EQ(OneVsOneGameConfig::CurGrade, arrow->result);
        }
        // The camera lets go before the arrow it looks at or follows is destroyed. The arrow is
        // removed so that it cannot answer the next case's release.
        follow->StopLook();
        follow->StopFollow();
        engine::Destroy(arrow->GetGameObject());
        Step(1);
    }
}

// Draws 300 close-ups and counts those with the camera at a smaller x than the arrow's head. A
// share of 0.3 is 90 shots; the margin of 0.08 admits 66 to 114, about three standard deviations
// of 7.9 shots, so chance alone rarely fails the test.
TEST_F(ArrowFlightTest, CloseUpStandsToTheLeftInThreeShotsOfTen) {
    game::Target* target = BuildTarget(15);
    int left = 0;
    const int shots = 300;
    for (int i = 0; i < shots; ++i) {
        ArrowCotrl* arrow = MakeArrow(target);
        Release(Centre(*target), target);
        ASSERT_EQ(arrow->mode, 2);
        const float side = camera->GetTransform().Position().x - arrow->Head->Position().x;
        // With the distance pinned to 0.6, the sign alone tells left from right.
        ASSERT_NEAR(std::fabs(side), 0.6f, 1e-4f);
        left += side < 0;
        EXPECT_NEAR(camera->GetTransform().Position().y, arrow->Head->Position().y - 0.1f, 1e-4f);
        EXPECT_NEAR(camera->GetTransform().Position().z, arrow->GetTransform().Position().z + 2.5f, 1e-4f);
        arrow->stay = true;  // finished: deaf to the next release
    }
    EXPECT_NEAR(static_cast<double>(left) / shots, 0.3, 0.08);
}

// The aid replaces the aimed point: a shot released 0.3 and -0.2 off the centre is graded 11 and
// flown to the centre. A second arrow released 0.1 off then gets 9, which shows that the first one
// used the aid up.
TEST_F(ArrowFlightTest, AimAidSendsTheNextShotToTheBullsEyeOnce) {
    game::Target* target = BuildTarget(15);
    const Vector3 centre = Centre(*target);
    auto& single = SingleGameConfig::GetInstance();
    single.HaveAim = true;
    BusRecorder bus({"Msg_ChangeAim"});

    ArrowCotrl* aided = MakeArrow(target);
    Release(centre + Vector3{0.3f, -0.2f, 0}, target);
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_ChangeAim"});
    EXPECT_FALSE(single.HaveAim) << "one use";
    EXPECT_EQ(aided->hitPos, centre);
    EXPECT_EQ(aided->result, 11);
    EXPECT_EQ(single.CurBull, 11);
    ASSERT_TRUE(FlyUntilStay(*aided));
    EXPECT_LT(Vector3::Distance(aided->Head->Position(), centre), 0.02f) << "the arrow flies to the centre";
    EXPECT_EQ(single.BullEye, 1);
    // Runs past the 0.5 s at which the camera stops following the first arrow, so the second
    // release starts after that change.
    FrameDriver::RunFor(0.6f);

    SingleGameConfig::CleanHitTargetList();
    ArrowCotrl* plain = MakeArrow(target);
    Release(centre + Vector3{0.1f, 0, 0}, target);
    EXPECT_EQ(plain->result, 9) << "the shot after it is graded where it was aimed";
    EXPECT_EQ(bus.Entries().size(), 1u);
}

// Release books nothing when no target was struck, so the single entry in the hit list has to come
// from the game's handling of the aid. The released point is far off the target, yet the shot
// counts a full 11.
TEST_F(ArrowFlightTest, AimAidWhoseRayMissedScoresTheMainTargetsFace) {
    game::Target* target = BuildTarget(15);
    auto& single = SingleGameConfig::GetInstance();
    single.HaveAim = true;
    ArrowCotrl* arrow = MakeArrow(target);
    Release(Vector3{5, 5, 30}, nullptr);
    ASSERT_EQ(SingleGameConfig::hitTargetList.size(), 1u);
    EXPECT_EQ(SingleGameConfig::hitTargetList[0].Get(), target->GetSurface(0));
    ASSERT_TRUE(FlyUntilStay(*arrow));
    EXPECT_EQ(single.OneShootBull, 11);
    EXPECT_EQ(single.TotalBull, 11);
}

// Level 999 leaves the aid untouched: the shot 0.1 off the centre keeps its 9 instead of becoming
// an 11, and no message is sent.
TEST_F(ArrowFlightTest, SpecialLevelGetsNoAimAid) {
    SingleGameConfig::config.levelId = 999;
    game::Target* target = BuildTarget(15);
    SingleGameConfig::GetInstance().HaveAim = true;
    BusRecorder bus({"Msg_ChangeAim"});
    ArrowCotrl* arrow = MakeArrow(target);
    Release(Centre(*target) + Vector3{0.1f, 0, 0}, target);
    EXPECT_EQ(arrow->result, 9);
    EXPECT_TRUE(bus.Entries().empty());
    EXPECT_TRUE(SingleGameConfig::GetInstance().HaveAim) << "not spent there";
}

// The distances separate the possible rules. The target at 20 is the farthest but inactive, and
// the one at 10 is the one struck, so a shot sent to the chip at 15 shows that visibility and then
// distance decide, not what the ray hit.
TEST_F(ArrowFlightTest, InvisibleTargetLevelAimsTheAidAtTheFarthestVisibleChip) {
    game::Target* hidden = BuildTarget(20, "Invisible");
    game::Target* near = BuildTarget(10, "Basic", "Apple", -2);
    game::Target* far = BuildTarget(15, "Basic", "Apple", 2);
    // If the target at 20 were visible it would be the farthest candidate, and the expectations
    // below would no longer hold.
    ASSERT_FALSE(hidden->GetGameObject()->ActiveSelf());
    engine::GameObject* chip = far->GetSurface(0)->GetGameObject()->FindChild("chip");
    ASSERT_NE(chip, nullptr) << "the apple asset holds its pieces under \"chip\"";
    SingleGameConfig::GetInstance().HaveAim = true;
    BusRecorder bus({"Msg_ChangeAim"});
    ArrowCotrl* arrow = MakeArrow(hidden);
    Release(Centre(*near), near);
    EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_ChangeAim"});
    EXPECT_EQ(arrow->hitPos, chip->GetTransform().Position());
    EXPECT_EQ(arrow->result, 1) << "an apple is worth 1";
}

// Stops when the arrow passes the plane, not when it finishes, because on this level the miss is
// booked at that moment. The 1.5 s that follow must add no message and leave the camera exactly
// where it was.
TEST_F(ArrowFlightTest, InvisibleTargetLevelBooksAMissWithoutMovingTheCamera) {
    // Built before the apple so that BuildTarget makes it the current target; the release that
    // strikes nothing does not change that.
    game::Target* hidden = BuildTarget(15, "Invisible");
    BuildTarget(12, "Basic", "Apple", 3);
    BusRecorder bus({"Msg_ShowScoreAnim", "Msg_BullNum"});
    ArrowCotrl* arrow = MakeArrow(hidden);
    Release(Vector3{-3, 1.5f, 28}, nullptr);
    engine::Handle<ArrowCotrl> handle(arrow);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return handle->enterOutBranch; }));
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_BullNum", "Msg_ShowScoreAnim"}))
        << "booked at once when the plane is passed";
    EXPECT_EQ(SingleGameConfig::GetInstance().CurBull, 0);
    const Vector3 parked = camera->GetTransform().Position();
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(camera->GetTransform().Position(), parked) << "the camera stays";
    EXPECT_EQ(bus.Entries().size(), 2u);
}

// Both arrows hear the same release on the shared bus, and PlayerIndex against the turn decides
// which one answers. Player one shoots first; then the turn changes and player two's arrow must
// fly while the finished one stays put.
TEST_F(ArrowFlightTest, DuelArrowReactsOnlyOnItsPlayersTurn) {
    // Set before the releases: in a PvP mode Release leaves the career's current target and hit
    // list alone.
    GameShare::CurMode = 3;
    const auto [mine, theirs] = BuildDuelLanes();
    ArrowCotrl* opponents = MakeArrow(theirs, 2);
    ArrowCotrl* own = MakeArrow(mine, 1);
    // MakeArrow puts the arrow at y -5, away from the hand, so being placed for the shot would
    // show as a move.
    const Vector3 spawn = opponents->GetTransform().Position();

    OneVsOneGameConfig::turn = 1;
    GameShare::HitCollider = true;
    GameShare::HitTarget = mine;
    OneVsOneGameConfig::SetCurrentGrade(mine->GetGradeByHitPosPvp(Centre(*mine) + Vector3{0.1f, 0, 0}, 1));
    Release(Centre(*mine) + Vector3{0.1f, 0, 0}, mine);
    EXPECT_TRUE(own->shoot);
    EXPECT_FALSE(opponents->shoot);
    EXPECT_EQ(opponents->GetTransform().Position(), spawn) << "not even placed at the hand";
    EXPECT_TRUE(opponents->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(FlyUntilStay(*own));

    OneVsOneGameConfig::turn = 2;
    GameShare::HitCollider = true;
    GameShare::HitTarget = theirs;
    OneVsOneGameConfig::SetCurrentGradeOpp(theirs->GetGradeByHitPosPvp(Centre(*theirs), 2));
    // Recording starts after player one's shot, so the entries belong to player two's alone. A
    // duel reports Msg_ScoreChange, which a career shot does not send.
    BusRecorder bus({"Msg_ScoreChange", "Msg_ShowScoreAnim"});
    Release(Centre(*theirs), theirs);
    EXPECT_TRUE(opponents->shoot);
    EXPECT_FALSE(own->shoot) << "a finished arrow ignores the next release";
    ASSERT_TRUE(FlyUntilStay(*opponents));
    EXPECT_EQ(opponents->result, 11);
    EXPECT_EQ(OneVsOneGameConfig::CurGrade, 11);
    EXPECT_EQ(opponents->GetTransform().Parent(), theirs->HitSurface());
    EXPECT_EQ(bus.Entries(), (std::vector<std::string>{"Msg_ScoreChange", "Msg_ShowScoreAnim"}));
}

// Drives the aim controller instead of the rig's Release, so the ray itself finds the target.
// Camera, sight and target share x and y, which makes the ray run straight along z into the ring.
TEST_F(ArrowFlightTest, AimControllersReleaseFliesTheCurrentArrow) {
    const engine::Vector3 sight = breath->GetZhunxing()->Position();
    camera->GetTransform().SetPosition({sight.x, sight.y, sight.z - 1});
    game::Target* target = BuildTarget(15, "Basic", "Basic", sight.x);
    // BuildTarget uses the rig's fixed height, so the target is moved to the sight's height to
    // bring the ring centre onto the ray.
    target->GetTransform().SetPosition({sight.x, sight.y, 15});
    game::ArrowCotrl* arrow = MakeArrow(target);
    ctrl->SendDir();
    ctrl->Shoot();
    EXPECT_TRUE(arrow->shoot);
    EXPECT_EQ(arrow->result, 11) << "the ray ran through the ring centre";
    ASSERT_TRUE(FlyUntilStay(*arrow));
    EXPECT_EQ(arrow->GetTransform().Parent(), target->HitSurface());
    EXPECT_EQ(game::SingleGameConfig::GetInstance().TotalBull, 11);
    EXPECT_EQ(game::SingleGameConfig::GetInstance().BullEye, 1);
}

}  // namespace
