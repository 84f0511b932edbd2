/*
 * Fires the shot ray through the hero's controller and checks where it lands and what it stores.
 * Each shot goes through Fire, which returns the point sent on the bus; the tests then read the
 * static results: the hit flag, the struck target, the career's hit list or the duel's grades. The
 * fixture lines the camera up with the sight, so the expected points follow from simple sums.
 * Wind, distance and mode are static and are set before the shot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "src/career/SingleGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/verararo/GameShare.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/verararo/ShotRig.h"

namespace {

using namespace verararo_test;
using engine::Vector3;
using game::GameShare;
using game::OneVsOneGameConfig;
using game::SingleGameConfig;

// The camera sits straight behind the sight centre, so the ray runs down +z.
class ShotRayTest : public ShotRig {
protected:
    void SetUp() override {
        ShotRig::SetUp();
        SpawnHero();
        // Read after SpawnHero, which runs a frame with the hero in place. The camera then takes
        // the same x and y, so sight and camera differ in z alone.
        sightCentre = breath->GetZhunxing()->Position();
        camera->GetTransform().SetPosition({sightCentre.x, sightCentre.y, -1});
    }
    Vector3 Fire() {
        // Lives for one shot, so a second message from the same shot is noticed and earlier shots
        // don't count.
        BusRecorder bus({"Msg_HitPos"});
        ctrl->SendDir();
        const std::vector<Vector3> hits = bus.Values<Vector3>("Msg_HitPos");
        EXPECT_EQ(hits.size(), 1u);
        // The size check above doesn't stop the function, so an empty list has to be caught before
        // front() is called.
        return hits.empty() ? Vector3{} : hits.front();
    }
    Vector3 sightCentre;
};

TEST_F(ShotRayTest, WindShiftsTheRayOriginSideways) {
    SingleGameConfig::config.TargetDistance = 20;
    MakeTarget({0, 0, 20});
    struct Case {
        float wind;
        int dir;
        double defend;
        float shift;
    };
    // The shift is wind * (1 - defend / 100) * 0.06: wind 5 with defend 20 gives 5 * 0.8 * 0.06 =
    // 0.24. Direction 0 makes it negative, other values positive. A negative wind or a defend of
    // 100 gives no shift.
    const Case cases[] = {{5, 1, 20, 0.24f}, {5, 0, 20, -0.24f}, {5, 7, 20, 0.24f},
                          {-5, 1, 20, 0},    {5, 1, 100, 0},     {10, 0, 0, -0.6f}};
    auto& single = SingleGameConfig::GetInstance();
    single.Wind = 0;
    // The windless hit is the reference. It must strike the target, because a miss gets its point
    // by another rule and couldn't be compared.
    const Vector3 still = Fire();
    ASSERT_TRUE(GameShare::HitCollider);
    for (const auto& c : cases) {
        single.Wind = c.wind;
        single.WindDir = c.dir;
        ctrl->equipArrow.defend = c.defend;
        Vector3 point = Fire();
        EXPECT_NEAR(point.x - still.x, c.shift, 1e-4f) << "wind " << c.wind << " dir " << c.dir;
        EXPECT_NEAR(point.y, still.y, 1e-5f) << "the ray stays parallel";
        EXPECT_NEAR(point.z, still.z, 1e-5f);
    }
}

TEST_F(ShotRayTest, DuelWindAndDistanceComeFromTheDuel) {
    GameShare::CurMode = 3;
    SetDuelDistances({18, 30, 50, 70});
    OneVsOneGameConfig::GetInstance().Wind = 5;
    OneVsOneGameConfig::GetInstance().WindDir = 0;
    SingleGameConfig::GetInstance().Wind = 50;  // the career's wind plays no part
    struct Case {
        int round;
        float distance;
    };
    // With no target in the scene each shot misses, and the miss point shows which distance was
    // used: 18 + 13 = 31 in set 1, 83 in set 4.
    for (const Case& c : {Case{1, 18}, Case{3, 50}, Case{4, 70}}) {
        OneVsOneGameConfig::round = c.round;
        Vector3 point = Fire();
        EXPECT_FALSE(GameShare::HitCollider);
        Vector3 unshifted = camera->GetTransform().Position();
        EXPECT_NEAR(Vector3::Distance(point, unshifted), c.distance + 13, 1e-3f) << "set " << c.round;
    }
}

TEST_F(ShotRayTest, MissPointLiesDistancePlus13AlongTheSightFromTheUnshiftedCamera) {
    SingleGameConfig::config.TargetDistance = 30;
    SingleGameConfig::GetInstance().Wind = 5;
    SingleGameConfig::GetInstance().WindDir = 1;
    camera->GetTransform().SetPosition({0.4f, 0.5f, -2});  // looking across the sight at a slant
    const Vector3 cam = camera->GetTransform().Position();
    const Vector3 dir = (sightCentre - cam).Normalized();
    // Preset to true, so the false below must come from this shot.
    GameShare::HitCollider = true;
    Vector3 point = Fire();
    EXPECT_FALSE(GameShare::HitCollider);
    // 30 + 13 = 43 along the line from the camera through the sight. The wind of 5 is set but must
    // not move this point.
    EXPECT_LT(Vector3::Distance(point, cam + dir * 43), 1e-3f);
    EXPECT_TRUE(log.Contains("没射中！！！"));
}

TEST_F(ShotRayTest, HitSetsTheTargetsAndAppendsTheSurface) {
    SingleGameConfig::config.TargetDistance = 20;
    game::Target* target = MakeTarget({0, 0, 20});
    engine::GameObject* face = engine::GameObject::Create("Surface_1", target->GetGameObject());
    face->SetLayer(8);
    // The face's box is 0.1 deep, so its front lies at 20 - 0.5 - 0.05 = 19.45, ahead of the
    // frame's own front at 19.95.
    face->GetTransform().SetLocalPosition({0, 0, -0.5f});
    face->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.1f});
    auto* surface = face->AddComponent<game::TargetSurface>();
    auto* arrow = engine::GameObject::Create("arrow")->AddComponent<game::ArrowCotrl>();
    // Set before the shot, because a hit also hands the struck target to the current arrow.
    SingleGameConfig::curActrl = arrow;

    Vector3 point = Fire();
    EXPECT_TRUE(GameShare::HitCollider);
    EXPECT_NEAR(point.z, 19.45f, 1e-3f) << "the surface in front of the frame is struck first";
    EXPECT_EQ(GameShare::HitTarget.Get(), target);
    EXPECT_EQ(SingleGameConfig::CurTarget.Get(), target);
    EXPECT_EQ(arrow->CurTarget.Get(), target);
    ASSERT_EQ(SingleGameConfig::hitTargetList.size(), 1u);
    EXPECT_EQ(SingleGameConfig::hitTargetList[0].Get(), surface);
    EXPECT_TRUE(log.Contains("射中了！！！"));
    EXPECT_TRUE(log.Contains("靶心位置："));

    Fire();
    EXPECT_EQ(SingleGameConfig::hitTargetList.size(), 2u) << "each ray appends what it struck";
    // With the face gone the ray reaches the frame. The target is still found, but there is no
    // surface to append.
    face->SetActive(false);
    Fire();
    EXPECT_EQ(SingleGameConfig::hitTargetList.size(), 2u) << "the frame itself carries no surface";
    EXPECT_EQ(GameShare::HitTarget.Get(), target);
}

TEST_F(ShotRayTest, DuelShotIsGradedIntoTheCurrentShotOnHitAndMiss) {
    GameShare::CurMode = 3;
    SetDuelDistances({20, 30, 50});
    // Player one's lane holds the ray; its ring centre sits 0.1 to the side of the ray (grade 9).
    game::Target* mine = MakeTarget({sightCentre.x + 0.1f, sightCentre.y, 20}, 1);
    OneVsOneGameConfig::CurTarget1 = mine;
    // Stands far to the side, out of the ray's way, so a grade can come from player one's target
    // alone.
    OneVsOneGameConfig::CurTarget2 = MakeTarget({50, 0, 20}, 2);

    Fire();
    std::optional<game::OneShotData> hit = OneVsOneGameConfig::GetSelfCurrentGrade();
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->valid);
    EXPECT_EQ(hit->result, 9);
    EXPECT_NEAR(hit->distance, 0.1f, 1e-4f);
    EXPECT_NEAR(hit->angle, 180, 1e-3f) << "the hit lies to the centre's left";
    EXPECT_EQ(GameShare::HitTarget.Get(), mine);
    EXPECT_TRUE(SingleGameConfig::hitTargetList.empty()) << "the duel keeps no career hit list";

    mine->GetGameObject()->SetActive(false);
    // Turn counts 0 and 2 are player one's shots, so the miss gets its own entry and the first
    // grade remains.
    OneVsOneGameConfig::turnCount = 2;
    Fire();
    std::optional<game::OneShotData> miss = OneVsOneGameConfig::GetSelfCurrentGrade();
    ASSERT_TRUE(miss);
    EXPECT_TRUE(miss->valid) << "a miss is stored too";
    EXPECT_EQ(miss->result, -1);
    EXPECT_EQ(OneVsOneGameConfig::GetSelfGrade(1, 2), miss) << "shot 3 of the set is the player's second";
    EXPECT_EQ(OneVsOneGameConfig::GetSelfGrade(1, 1), hit);

    // Wi-Fi, the joining phone: the player's turn value is 2, the shot still goes to player one's table.
    GameShare::CurMode = 4;
    // The index equals the turn set below, which makes this the local player's own shot.
    game::RealPVPGameData::my_index = 2;
    game::RealPVPGameData::oneRoundStates = {{20, 0}, {20, 0}, {20, 0}, {20, 0}};
    OneVsOneGameConfig::turn = 2;
    OneVsOneGameConfig::round = 2;
    OneVsOneGameConfig::turnCount = 0;
    Fire();
    EXPECT_TRUE(OneVsOneGameConfig::GetSelfGrade(2, 1));
    EXPECT_FALSE(OneVsOneGameConfig::GetOppGrade(2, 1));
}

}  // namespace
