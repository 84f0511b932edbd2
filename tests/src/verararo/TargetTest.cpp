/*
 * Builds whole targets from the rig's assets and checks how they score shots, move, look, rebuild
 * and refuse bad data. Scoring depends on shared state: GameShare::HitCollider and HitTarget
 * describe the last shot and have to be set before a grade is asked for, while measuring leaves
 * distance, angle and the struck surface behind on the target. InitTarget builds a target again
 * from its targetInfoSTO, and SetOldInfo called before it hands over the old place and way point.
 * Pausing reaches the movers through the shared message bus.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetRotate.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/verararo/TargetRig.h"

namespace verararo_test {
namespace {

using game::GameShare;
using game::Target;
using game::TargetSurface;

class TargetTest : public TargetRig {};

// Ring limits belong to the better ring: 0.058 still gives 11 and 0.0581 gives 10. Inside the ring
// table HitCollider makes no difference, as the two cases at 0.814 show. Beyond it, a hit collider
// gives 0 on "Basic" but -1 on "Sheep", and without a collider the shot is a miss, -1.
TEST_F(TargetTest, GradeFollowsTheRingTableAndTheFrameBeyondIt) {
    struct Case {
        float d;
        bool hitCollider;
        const char* frame;
        int grade;
    };
    const Case cases[] = {
        {0, true, "Basic", 11},      {0.058f, true, "Basic", 11}, {0.0581f, true, "Basic", 10},
        {0.09f, true, "Basic", 10},  {0.4f, true, "Basic", 5},    {0.814f, true, "Basic", 1},
        {0.814f, false, "Basic", 1}, {0.9f, true, "Basic", 0},    {0.9f, true, "Sheep", -1},
        {0.9f, false, "Basic", -1},  {5, false, "Sheep", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " d=" + std::to_string(c.d));
        Target* target = Build(c.frame);
        ASSERT_NE(target, nullptr);
        // Set before both ways of grading below, since each of them reads it for distances outside
        // the rings.
        GameShare::HitCollider = c.hitCollider;
        EXPECT_EQ(target->GetGradeByDistance(c.d), c.grade);
        // The same through a hit point: the distance is measured in the centre's plane, whatever the depth.
        EXPECT_EQ(
            target->GetGradeByHitPos(target->GetTargetCenter(0)->Position() + engine::Vector3{0, c.d, 3}),
            c.grade);
    }
}

// No frame is run after Build, so the wheel has not turned and the mounts stand where
// kWindmillMounts puts them. The origin is 3, 1, 3 and 1 away from mounts 0 to 3, and the tie
// between 1 and 3 goes to 1.
TEST_F(TargetTest, WindmillMeasuresAgainstTheNearestMountAndTheLowerOneOnATie) {
    Target* target = Build("Windmill");
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->mountNum, 4);
    ASSERT_EQ(target->TargetCenterTrans.size(), 4u);
    ASSERT_EQ(target->surfaces.size(), 4u);
    EXPECT_EQ(target->MoveType, Target::TargetMoveType::Rotate);
    EXPECT_NE(target->rotate.Get(), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(target->TargetMountTrans[i]->GetGameObject()->Name(), "mount_" + std::to_string(i));
        EXPECT_EQ(target->GetSurface(i)->parent.Get(), target);
    }
    // Mounts 1 and 3 stand one unit above and below the origin, 0 and 2 three units to the sides.
    EXPECT_FLOAT_EQ(target->GetDistanceByHitpos({0, 0, 0}), 1);
    // HitSurface and angle describe the latest measurement, so they have to be read before the
    // next one is made.
    EXPECT_EQ(target->HitSurface(), target->TargetSurfaceTrans[1].Get());
    // Seen from mount 1 at (0, 1) the origin lies straight down. Angles count anticlockwise from
    // +x, so down is 270.
    EXPECT_FLOAT_EQ(target->angle, 270);
    target->GetDistanceByHitpos({-2.9f, 0.2f, 0});
    EXPECT_EQ(target->HitSurface(), target->TargetSurfaceTrans[2].Get());
    // The point is 0.1 to the right of mount 2 at (-3, 0) and 0.2 above it.
    EXPECT_NEAR(target->distance, std::hypot(0.1f, 0.2f), 1e-5f);
}

TEST_F(TargetTest, DuelShotOnTheOtherPlayersTargetGivesAMissThatStaysValid) {
    Target* mine = Build("Basic");
    game::TargetInfo other;
    Target* theirs = Build(other, {5, 0, 0});
    ASSERT_TRUE(mine && theirs);
    mine->PlayerIndex = 1;
    theirs->PlayerIndex = 2;
    // The duel finds both targets through these two statics, so they have to be set before either
    // target is asked for a grade.
    game::OneVsOneGameConfig::CurTarget1 = mine;
    game::OneVsOneGameConfig::CurTarget2 = theirs;
    GameShare::HitCollider = true;
    GameShare::HitTarget = theirs;

    // Player 1 hits the other player's target. The distance is still measured from player 1's own
    // centre, 5 to the side and 0.1 up, and the result is -1; the shot stays valid so that it
    // counts as a miss and not as no shot.
    game::OneShotData shot = mine->GetGradeByHitPosPvp({5, 0.1f, 0}, 1);
    EXPECT_TRUE(shot.valid);
    EXPECT_EQ(shot.result, -1);
    EXPECT_NEAR(shot.distance, std::hypot(5.f, 0.1f), 1e-4f);
    EXPECT_NEAR(theirs->distance, 0.1f, 1e-5f) << "both targets measure the shot";

    // The opponent's own shot on its own target is graded.
    GameShare::HitTarget = theirs;
    shot = theirs->GetGradeByHitPosPvp({5, 0.1f, 0}, 2);
    EXPECT_TRUE(shot.valid);
    // 0.1 from its own centre lies between the limits of 0.09 for ring 10 and 0.155 for ring 9.
    EXPECT_EQ(shot.result, 9);
    GameShare::HitCollider = false;
    // In a duel a shot without a hit collider is a miss even at 0.1, unlike GetGradeByHitPos,
    // which grades by distance inside the rings.
    EXPECT_EQ(theirs->GetGradeByHitPosPvp({5, 0.1f, 0}, 2).result, -1);
}

// Each walk starts at point 0, so the first one reached is 1. "S" and "Vertical" go back and forth
// and, in the stretch tested, turn round at 1 and 3 without returning to 0. "Flower" and "CrossH"
// go round and pass from 3 to 0.
TEST_F(TargetTest, WayPointWalksVisitTheirOrder) {
    struct Case {
        const char* frame;
        std::vector<int> visits;
    };
    const Case cases[] = {{"S", {1, 2, 3, 2, 1, 2, 3}},
                          {"Vertical", {1, 2, 3, 2, 1, 2, 3, 2}},
                          {"Flower", {1, 2, 3, 0, 1}},
                          {"CrossH", {1, 2, 3, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Target* target = Build(c.frame, 4);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(target->WayPoints.size(), 4u);
        // Frames with a moving base walk the mount's own component; the others walk the surface
        // itself. Listening to the wrong one would record nothing.
        TargetSurface* walker =
            Target::HasMovingBase(target->SelfType) ? target->moveBase.Get() : target->GetSurface(0);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(RecordWalk(*walker, c.visits.size()), c.visits);
    }
}

TEST_F(TargetTest, EnableTargetMoveFalsePausesEveryMoverAndTrueResumesInPlace) {
    // Turning frames at 30 degrees per second, sliding and walking ones at 0.5 units per second.
    const std::pair<const char*, float> frames[] = {{"Windmill", 30},  {"BarYeg", 30}, {"TriangleYeg", 30},
                                                    {"BarMove", 0.5f}, {"S", 0.5f},    {"Flower", 0.5f},
                                                    {"CrossH", 0.5f}};
    struct Watch {
        engine::Transform* node;
        engine::Vector3 pos;
        engine::Quaternion rot;
    };
    std::vector<Watch> watched;
    for (const auto& [frame, speed] : frames) {
        Target* target = Build(frame, speed);
        ASSERT_NE(target, nullptr) << frame;
        // Picks the node that really changes: "rotate" where the frame has one, otherwise the
        // mount for a moving base, otherwise the surface. Watching another node would make the
        // paused check pass without proving anything.
        engine::GameObject* rotate = target->GetGameObject()->FindChild("rotate");
        engine::Transform* node = rotate ? &rotate->GetTransform()
                                  : Target::HasMovingBase(target->SelfType)
                                      ? target->TargetMountTrans[0].Get()
                                      : target->TargetSurfaceTrans[0].Get();
        // A moving base takes its speed from its asset, 2 units per second, and not from the
        // target info. It is set to the slower speed here so that the one-frame bound below fits
        // it too.
        if (target->moveBase) target->moveBase->speed = speed;
        watched.push_back({node, {}, {}});
    }
    // A few frames let the movers start, so that the message stops something already in motion.
    Step(5);
    auto& bus = game::UnsafeMsgCenter::Instance();
    bus.RunListener(game::MessageDefine::Msg_EnableTargetMove, false);
    // Poses are taken after the pause message and before the next frame, so any later change is
    // movement during the pause.
    for (auto& w : watched) w.pos = w.node->Position(), w.rot = w.node->Rotation();
    Step(20);
    for (size_t i = 0; i < watched.size(); ++i) {
        SCOPED_TRACE(frames[i].first);
        EXPECT_EQ(watched[i].node->Position(), watched[i].pos);
        EXPECT_EQ(watched[i].node->Rotation(), watched[i].rot);
    }
    bus.RunListener(game::MessageDefine::Msg_EnableTargetMove, std::string("yes"));  // not a boolean: ignored
    Step(1);
    // The frame before this one ran after the ignored "yes". Had that text resumed the movers, two
    // frames of movement would show below, about 0.0167 units instead of 0.0083, and break the
    // bound.
    bus.RunListener(game::MessageDefine::Msg_EnableTargetMove, true);
    Step(1);
    for (size_t i = 0; i < watched.size(); ++i) {
        SCOPED_TRACE(frames[i].first);
        float moved = engine::Vector3::Distance(watched[i].node->Position(), watched[i].pos);
        float turned = engine::Quaternion::Angle(watched[i].node->Rotation(), watched[i].rot);
        // The sum covers both sorts of mover, since a turning node may keep its position and a
        // walking one its rotation.
        EXPECT_GT(moved + turned, 0) << "moving again";
        EXPECT_LE(moved, 0.5f / 60 + 1e-4f) << "one frame's walk from where it stopped";
        EXPECT_LE(turned, 30.f / 60 + 2e-2f) << "one frame's turn from where it stopped";
    }
    EXPECT_TRUE(log.Contains("needs a boolean"));
}

TEST_F(TargetTest, SurfacePlacementFollowsTheFrame) {
    struct Case {
        const char* frame;
        const char* surface;
        engine::Vector3 euler;
        engine::Vector3 local;
    };
    const Case cases[] = {{"Circle", "Basic", {0, 0, 180}, {}},
                          {"Curve1", "Apple", {180, 0, 0}, {}},
                          {"Curve1", "Basic", {0, 0, 0}, {}},
                          {"Star", "Apple", {0, 0, 0}, {}},
                          {"FiveStarH", "Basic", {0, 0, 0}, {0, 0, 1.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + "/" + c.surface);
        Target* target = Build(c.frame, 1, "Basic", c.surface);
        ASSERT_NE(target, nullptr);
        engine::Transform* surface = target->TargetSurfaceTrans[0].Get();
        EXPECT_EQ(surface->Parent(), target->TargetMountTrans[0].Get());
        // Compared as the angle between two rotations, because one rotation can be written with
        // different Euler angles.
        EXPECT_LT(engine::Quaternion::Angle(surface->LocalRotation(), engine::Quaternion::Euler(c.euler)),
                  1e-2f);
        EXPECT_EQ(surface->LocalPosition(), c.local);
        EXPECT_EQ(target->GetSurface(0)->targetSurfacetype, *TargetSurface::ParseSurfacetype(c.surface));
    }
    // A moving base walks the mount, carrying the surface at its place on it.
    Target* based = Build("FiveStarH");
    ASSERT_NE(based, nullptr);
    engine::Vector3 start = based->TargetMountTrans[0]->Position();
    Step(10);
    // Ten frames at the base's own speed of 2 cover about 0.33 units. At the requested speed of 1
    // it would be about 0.17, which stays under this bound.
    EXPECT_GT(engine::Vector3::Distance(based->TargetMountTrans[0]->Position(), start), 0.2f);
    EXPECT_EQ(based->TargetSurfaceTrans[0]->LocalPosition(), (engine::Vector3{0, 0, 1.5f}));
    EXPECT_FLOAT_EQ(based->moveBase->speed, 2) << "the base keeps its asset's speed";
    // `reached` is true for a surface with no way point to go to, so it doubles as the sign that
    // it stands still.
    EXPECT_TRUE(based->GetSurface(0)->reached) << "the surface itself does not walk";
}

TEST_F(TargetTest, UavCarriesADroneOnCentreZeroAndHidesTheFrame) {
    Target* target = Build("Windmill", 1, "Uav");
    ASSERT_NE(target, nullptr);
    // The drone is put in place over the following frames and not inside Build, so it is looked
    // for after two of them.
    Step(2);
    ASSERT_TRUE(target->UavOb);
    EXPECT_EQ(target->UavOb->Parent(), target->GetTargetCenter(0)->GetGameObject());
    EXPECT_EQ(target->UavOb->GetTransform().LocalPosition(), engine::Vector3::zero());
    EXPECT_FALSE(target->isRefresh);
    engine::GameObject* root = target->GetGameObject();
    EXPECT_FALSE(root->FindChild("frame")->ActiveSelf());
    // "rotate" has to stay active because the mounts and their surfaces hang below it; hiding it
    // would hide the surface the drone is on.
    EXPECT_TRUE(root->FindChild("rotate")->ActiveSelf());
    EXPECT_FALSE(root->FindChild("rotate/hub")->ActiveSelf());
    EXPECT_TRUE(root->FindChild("rotate/mount_0/deco")->ActiveSelf())
        << "mounts under rotate keep their children";
    EXPECT_TRUE(target->TargetSurfaceTrans[0]->GetGameObject()->ActiveInHierarchy());

    Target* plain = Build("Basic", 1, "Uav");
    ASSERT_NE(plain, nullptr);
    Step(2);
    engine::GameObject* plainRoot = plain->GetGameObject();
    EXPECT_FALSE(plainRoot->FindChild("frame")->ActiveSelf());
    // On a frame without "rotate" the mount's decoration is hidden too, while the surface beside
    // it stays on.
    EXPECT_FALSE(plainRoot->FindChild("mount_0/deco")->ActiveSelf());
    EXPECT_TRUE(plain->TargetSurfaceTrans[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(plain->UavOb);
}

TEST_F(TargetTest, BalloonGetsRandomColoursAndHidesTheFrame) {
    Target* target = Build("Basic", 1, "Balloon", "Balloon");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->GetGameObject()->FindChild("frame")->ActiveSelf());
    std::set<std::string> seen;
    // With even draws the chance that 40 rebuilds miss one of three colours is below one in a
    // million, so the test can ask for all three.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(target->InitTarget());
        // Looked up again in each round, since every InitTarget makes a new surface and the old
        // renderer goes with the old one.
        auto* renderer = target->TargetSurfaceTrans[0]
                             ->GetGameObject()
                             ->FindChild("chip/qiqiu")
                             ->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        seen.insert(renderer->SharedMaterial()->Name());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"blue", "red", "yellow"}));
    // Replaced surfaces are removed at the end of a frame, so the children can be counted only
    // after a step.
    Step(1);
    EXPECT_EQ(target->TargetMountTrans[0]->ChildCount(), 2u) << "old surfaces are gone: deco and the new one";
}

TEST_F(TargetTest, InvisibleSwitchesTheTargetOff) {
    Target* target = Build("Basic", 1, "Invisible");
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->GetGameObject()->ActiveSelf());
    // The surface is built as usual; what makes the target invisible is that its object is
    // inactive.
    EXPECT_EQ(target->surfaces.size(), 1u);
}

TEST_F(TargetTest, RebuiltTargetContinuesFromTheOldPlaceAndWayPoint) {
    Target* target = Build("S", 4);
    ASSERT_NE(target, nullptr);
    TargetSurface* old = target->GetSurface(0);
    ASSERT_EQ(RecordWalk(*old, 2), (std::vector<int>{1, 2}));
    // Three frames at speed 4 carry the surface about 0.2 past point 2, so the rebuild has to
    // restore a place between two points.
    Step(3);
    engine::Vector3 pos = old->GetTransform().Position();
    engine::Quaternion rot = old->GetTransform().Rotation();
    // Has to come before InitTarget, which uses the stored values for the new surface. They are
    // read from the old surface while it still exists.
    target->SetOldInfo(pos, rot, old->GetCloseWayPoint());
    ASSERT_TRUE(target->InitTarget());
    TargetSurface* fresh = target->GetSurface(0);
    // The old surface is compared by address alone from here on, as the rebuild has replaced it.
    ASSERT_NE(fresh, old);
    EXPECT_LT(engine::Vector3::Distance(fresh->GetTransform().Position(), pos), 1e-5f);
    EXPECT_EQ(fresh->closeWayIndex, 2);
    EXPECT_EQ(fresh->nextWayIndex, 3);
    EXPECT_TRUE(target->isRefresh) << "only the drone-and-balloon sequence clears it";
    // The walk goes on to 3 and then turns back, as it would have done without the rebuild.
    EXPECT_EQ(RecordWalk(*fresh, 3), (std::vector<int>{3, 2, 1}));
}

TEST_F(TargetTest, RebuiltDroneKeepsItsTurn) {
    Target* target = Build("Basic", 1, "Uav");
    ASSERT_NE(target, nullptr);
    Step(2);
    ASSERT_TRUE(target->UavOb);
    engine::Quaternion turn = engine::Quaternion::Euler(0, 40, 0);
    target->UavOb->GetTransform().SetRotation(turn);
    TargetSurface* surface = target->GetSurface(0);
    // The drone's turn is not among the values handed over, so the rebuild has to take it from the
    // drone that is already there.
    target->SetOldInfo(surface->GetTransform().Position(), surface->GetTransform().Rotation(), 0);
    ASSERT_TRUE(target->InitTarget());
    // The new drone also arrives over the next frames, and isRefresh is cleared in the course of
    // that, not by InitTarget.
    Step(2);
    ASSERT_TRUE(target->UavOb);
    EXPECT_LT(engine::Quaternion::Angle(target->UavOb->GetTransform().Rotation(), turn), 1e-2f);
    EXPECT_FALSE(target->isRefresh);
}

TEST_F(TargetTest, UnknownKindsAreDataErrorsAndNeverNameAnAsset) {
    // A name has to match a frame kind letter for letter. Other case, the full asset name, path
    // parts and a trailing space are refused, so text from data cannot lead to another asset's
    // path.
    const char* bad[] = {"", "basic", "Target_Basic", "../../config/codec", "Basic/../Uav", "Windmill "};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Target::FrameAssetPath(text).has_value());
    }
    EXPECT_EQ(Target::FrameAssetPath("Windmill"), std::string("prefab/Target/Target_Windmill"));

    Target* target = Build("S", 2);
    ASSERT_NE(target, nullptr);
    // A copy, so the target's own info stays as it was built when the changed one is refused.
    game::TargetInfo info = target->targetInfoSTO;
    info.FrameType = "../Uav";
    EXPECT_FALSE(target->CreateTargetInfo(info));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown frame type \"../Uav\""));
    // The bad name is refused before anything is taken over: the target still has its old kind.
    EXPECT_EQ(target->SelfType, Target::FrameType::S);

    // A rebuild with a bad name keeps what was built.
    TargetSurface* built = target->GetSurface(0);
    target->targetInfoSTO.TargetSurfaceType = "Cake";
    EXPECT_FALSE(target->InitTarget());
    // Put right before the type is broken, so that the second refusal can come from "Ghost" alone.
    target->targetInfoSTO.TargetSurfaceType = "Basic";
    target->targetInfoSTO.TargetType = "Ghost";
    EXPECT_FALSE(target->InitTarget());
    // The same object as before shows that both names are checked before the old surface is given
    // up.
    EXPECT_EQ(target->GetSurface(0), built);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Cake\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Ghost\""));
}

TEST_F(TargetTest, LandingPointsByGradeStayInTheirBands) {
    // Placed away from the origin so that an offset from the centre and a point in the world
    // cannot be mistaken for each other.
    Target* target = Build(game::TargetInfo{}, {2, 1, 15});
    ASSERT_NE(target, nullptr);
    engine::Vector3 centre = target->GetTargetCenter(0)->Position();
    // Grades run from 0 to 11. Outside them there is no band to draw from, and the centre itself
    // comes back.
    EXPECT_EQ(target->GetHitPosByGrade(-1), centre);
    EXPECT_EQ(target->GetHitPosByGrade(12), centre);
    const float bands[12][2] = {{0.9f, 2},        {0.733f, 0.81f},   {0.655f, 0.732f}, {0.567f, 0.654f},
                                {0.492f, 0.566f}, {0.3991f, 0.491f}, {0.319f, 0.399f}, {0.23f, 0.318f},
                                {0.156f, 0.229f}, {0.091f, 0.155f},  {0.057f, 0.09f},  {0, 0.057f}};
    for (int grade = 0; grade <= 11; ++grade) {
        SCOPED_TRACE("grade " + std::to_string(grade));
        // Starting values beyond any possible radius, so the first draw replaces both.
        float low = 10, high = -1;
        for (int i = 0; i < 200; ++i) {
            engine::Vector3 p = target->GetHitPosByGrade(grade);
            EXPECT_EQ(p.z, centre.z);
            // GameShare::hitPos is left holding the offset from the centre, not the landing point.
            EXPECT_LT(engine::Vector3::Distance(GameShare::hitPos, p - centre), 1e-5f);
            float r = engine::Vector3::Distance(p, centre);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        EXPECT_GE(low, bands[grade][0] - 1e-5f);
        EXPECT_LE(high, bands[grade][1] + 1e-5f);
        // Guards against a draw stuck at one radius: for grade 0, with its band from 0.9 to 2, the
        // 200 draws must span more than 0.55.
        EXPECT_GT(high - low, (bands[grade][1] - bands[grade][0]) * 0.5f) << "draws spread over the band";
    }
}

// Distance and angle are turned into a point, and measuring that point must give both back. With
// 0.05 and 270 the point lies 0.05 below the centre. The case of 359 shows that the angle is
// reported from 0 upwards and not as -1, and at the centre, where there is no direction, it is 0.
TEST_F(TargetTest, LandingByDistanceRoundTripsThroughTheMeasurement) {
    Target* target = Build(game::TargetInfo{}, {-1, 2, 12});
    ASSERT_NE(target, nullptr);
    const float cases[][2] = {{0.3f, 45}, {0.05f, 270}, {1.2f, 359}, {0.7f, 0}, {0.5f, 180}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("r " + std::to_string(c[0]) + " angle " + std::to_string(c[1]));
        engine::Vector3 p = target->GetHitPosByDistance(c[0], c[1]);
        EXPECT_NEAR(target->GetDistanceByHitpos(p), c[0], 1e-4f);
        EXPECT_NEAR(target->angle, c[1], 1e-2f);
    }
    EXPECT_TRUE(log.Contains("--Angle :45 0.3 :pos:"));

    // Several mounts: each draw lands at that distance from one of them.
    Target* windmill = Build("Windmill");
    ASSERT_NE(windmill, nullptr);
    std::set<engine::Transform*> used;
    for (int i = 0; i < 60; ++i) {
        // Without an angle the direction and the mount are drawn at random. The closest two mounts
        // are 2 apart, so a point 0.25 from one of them is always nearest to that one.
        engine::Vector3 p = windmill->GetHitPosByDistance(0.25f);
        EXPECT_NEAR(windmill->GetDistanceByHitpos(p), 0.25f, 1e-4f);
        used.insert(windmill->HitSurface());
    }
    // With four equally likely mounts, 60 draws leave one out about once in several million runs.
    EXPECT_EQ(used.size(), 4u);
}

TEST_F(TargetTest, TheShotRayMeetsTheRingFaceOfABuiltTarget) {
    Target* target = Build(game::TargetInfo{}, {0, 0, 10});
    ASSERT_NE(target, nullptr);
    Step(1);
    engine::RaycastHit hit;
    // The ray starts 0.3 to the side of the centre and runs along z to the face 10 units away,
    // well within its length of 30.
    ASSERT_TRUE(
        engine::Physics::Raycast({0.3f, 0, 0}, {0, 0, 1}, 30, engine::LayerMask::GetMask({"Target"}), hit));
    engine::GameObject* struck = hit.collider->GetGameObject();
    // The collider sits on the "face" child, so the surface and the target are both found by
    // searching upwards from it.
    EXPECT_EQ(struck->GetComponentInParent<Target>(), target);
    EXPECT_EQ(struck->GetComponentInParent<TargetSurface>(), target->GetSurface(0));
    GameShare::HitCollider = true;
    // 0.3 from the centre falls into ring 7, which reaches to about 0.318.
    EXPECT_EQ(target->GetGradeByHitPos(hit.point), 7);
    EXPECT_FALSE(
        engine::Physics::Raycast({0.9f, 0, 0}, {0, 0, 1}, 30, engine::LayerMask::GetMask({"Target"}), hit))
        << "the face ends at its outer ring";
}

TEST_F(TargetTest, FrameDataWithoutWhatItsKindNeedsIsLoggedNotACrash) {
    struct Case {
        const char* frame;
        bool builds;
        const char* error;
    };
    // The objects have no children at all, so each kind reports the first node it misses: the
    // rotating one asks for its mover before its mounts.
    const Case cases[] = {{"Windmill", false, "needs its mover on the child \"rotate\""},
                          {"Basic", false, "has no \"mount_0\""},
                          {"Vertical", false, "has no \"mount_0\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto* target = engine::GameObject::Create("bare")->AddComponent<Target>();
        game::TargetInfo info;
        info.FrameType = c.frame;
        EXPECT_EQ(target->CreateTargetInfo(info), c.builds);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
    // A walking frame whose way points are missing stands still.
    auto* walker = engine::GameObject::Create("bare");
    // The mount is there and just the way points are missing, which separates a frame that cannot
    // be built from one that cannot walk.
    engine::GameObject::Create("mount_0", walker);
    auto* target = walker->AddComponent<Target>();
    game::TargetInfo info;
    info.FrameType = "S";
    // Missing way points are logged but do not fail the build; the surface then counts as having
    // arrived and stays at its mount.
    EXPECT_TRUE(target->CreateTargetInfo(info));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no \"waypoint\""));
    EXPECT_TRUE(target->GetSurface(0)->reached);
    Step(5);
    EXPECT_EQ(target->TargetSurfaceTrans[0]->LocalPosition(), engine::Vector3::zero());
}

TEST_F(TargetTest, AMissingDroneAssetLeavesTheUavWithoutADrone) {
    // Both steps are needed: once the registered template is gone, a load could still find the
    // drone data under the project's resource root.
    engine::Resources::UnregisterTemplate(Target::uavPath);
    engine::Resources::SetRoot(dataDir);  // the project's own drone data is out of reach too
    Target* target = Build("Basic", 1, "Uav");
    ASSERT_NE(target, nullptr);
    // Set by hand to show that the drone sequence clears the flag even when there is no drone to
    // place.
    target->isRefresh = true;
    ASSERT_TRUE(target->InitTarget());
    Step(3);
    EXPECT_FALSE(target->UavOb);
    EXPECT_FALSE(target->isRefresh);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no drone asset"));
    // The root is shared by the whole test program, and other tests load the project's data from
    // it.
    engine::Resources::SetRoot(GAME_RESOURCE_DIR);
}

}  // namespace
}  // namespace verararo_test
