/*
 * Checks which colliders a sphere query finds, whether two placed shapes meet along a straight
 * motion, and how rigid bodies answer gravity, an explosion push and drag. The query and body
 * tests build GameObjects in the shared World and ask Physics about them, while the two shape
 * tests make WorldShape values directly and hand them to ShapeOverlap::Intersect without any
 * objects. Expected results come from hand-worked geometry or closed formulas, so they also depend
 * on the default collider sizes. World and PhysicsWorld are singletons, which is why the fixture,
 * and the loop that reuses one spot for many shapes, reset them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class OverlapTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The physics world outlives a single test, so state left by an earlier one would carry
        // over without this reset.
        PhysicsWorld::Instance().Reset();
    }
};

// Compares addresses, not settings, so two colliders with equal shapes still count as different
// ones.
bool Contains(const std::vector<Collider*>& v, const Collider* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

TEST_F(OverlapTest, SphereQueryLimitedToASubtree) {
    // A prop: "chip" holds two pieces; its intact model and a neighbour prop lie just as close.
    GameObject* prop = GameObject::Create("watermelon");
    GameObject* all = GameObject::Create("all", prop);
    // Its centre is 1 away from the query point at (0, 1, 0), and with radius 0.5 its surface is
    // 0.5 away. Only the subtree limit can keep it out of the first result.
    all->AddComponent<SphereCollider>();
    GameObject* chip = GameObject::Create("chip", prop);
    chip->GetTransform().SetPosition({0, 1, 0});
    GameObject* left = GameObject::Create("left", chip);
    left->GetTransform().SetLocalPosition({-0.3f, 0, 0});
    auto* leftBox = left->AddComponent<BoxCollider>();
    leftBox->SetSize({0.2f, 0.2f, 0.2f});
    GameObject* right = GameObject::Create("right", chip);
    right->GetTransform().SetLocalPosition({0.3f, 0, 0});
    auto* rightBox = right->AddComponent<BoxCollider>();
    rightBox->SetSize({0.2f, 0.2f, 0.2f});
    GameObject* deep = GameObject::Create("crumb", right);
    auto* crumb = deep->AddComponent<SphereCollider>();
    crumb->SetRadius(0.05f);
    GameObject* neighbour = GameObject::Create("neighbour");
    // The query point lies exactly on this ball's surface (0.5 away, radius 0.5), well within the
    // query radius of 1.
    neighbour->GetTransform().SetPosition({0.5f, 1, 0});
    auto* neighbourBall = neighbour->AddComponent<SphereCollider>();
    GameObject* far = GameObject::Create("far", chip);
    // The nearest point of this ball is 5 - 0.5 = 4.5 from the query point, so being under the
    // root is not enough to be found.
    far->GetTransform().SetLocalPosition({5, 0, 0});
    auto* farBall = far->AddComponent<SphereCollider>();

    Vector3 p = chip->GetTransform().Position();
    std::vector<Collider*> inChip = Physics::OverlapSphere(p, 1.0f, LayerMask::kEverything, chip);
    EXPECT_EQ(inChip.size(), 3u);
    EXPECT_TRUE(Contains(inChip, leftBox));
    EXPECT_TRUE(Contains(inChip, rightBox));
    EXPECT_TRUE(Contains(inChip, crumb)) << "descendants at any depth";
    EXPECT_FALSE(Contains(inChip, farBall)) << "inside the subtree but out of reach";
    EXPECT_FALSE(Contains(inChip, neighbourBall)) << "close but outside the subtree";

    std::vector<Collider*> everywhere = Physics::OverlapSphere(p, 1.0f);
    // The five are the left box, the right box, the crumb, the intact model and the neighbour; the
    // far ball stays out of reach.
    EXPECT_EQ(everywhere.size(), 5u) << "without a root: the intact model and the neighbour too";

    // The crumb hangs below "right", so switching off this one object removes two colliders and
    // leaves only the left box.
    right->SetActive(false);
    EXPECT_EQ(Physics::OverlapSphere(p, 1.0f, LayerMask::kEverything, chip).size(), 1u)
        << "inactive branches are left out";
    // A negative radius gives an empty result and a logged error rather than a crash or a match.
    EXPECT_TRUE(Physics::OverlapSphere(p, -1.0f).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OverlapSphere"));
}

TEST_F(OverlapTest, SphereQueryAgainstEachKindAtTheBoundary) {
    // Each row brackets the surface of one shape: the query must find it from `touching` and miss
    // it from `apart`, which pins the boundary to a narrow band.
    struct Case {
        std::string name;
        std::function<void(GameObject*)> build;  // object at the origin
        Vector3 touching;                        // a query centre (radius 0.1) just touching
        Vector3 apart;                           // one just apart
    };
    // With a query radius of 0.1, a sphere of radius 0.5 is reached up to 0.6, hence 0.59 and
    // 0.61. The box corner row needs true distance: at (0.58, 0.58) each axis is only 0.08 past
    // the face, but the corner is 0.113 away, so a test that grew the box by 0.1 on each axis
    // would wrongly report a touch.
    std::vector<Case> cases = {
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>(); }, {0.59f, 0, 0}, {0.61f, 0, 0}},
        {"box corner region",
         [](GameObject* g) { g->AddComponent<BoxCollider>(); },
         {0.55f, 0.55f, 0},
         {0.58f, 0.58f, 0}},
        {"box turned 45 degrees",
         [](GameObject* g) {
             // Turned by 45 degrees, the unit box reaches 0.707 along x, so the limit is 0.807,
             // between 0.79 and 0.82.
             g->GetTransform().SetLocalEulerAngles({0, 45, 0});
             g->AddComponent<BoxCollider>();
         },
         {0.79f, 0, 0},
         {0.82f, 0, 0}},
        {"capsule side",
         [](GameObject* g) { g->AddComponent<CapsuleCollider>(); },
         {0.59f, 0.4f, 0},
         {0.61f, 0.4f, 0}},
        {"capsule cap",
         [](GameObject* g) { g->AddComponent<CapsuleCollider>(); },
         {0, 1.09f, 0},
         {0, 1.11f, 0}},
        {"thin disc face",
         [](GameObject* g) { g->AddComponent<DiscCollider>(); },
         {0, 0, 0.105f},
         {0, 0, 0.115f}},
        {"thin disc rim",
         [](GameObject* g) { g->AddComponent<DiscCollider>(); },
         {0.59f, 0, 0},
         {0.61f, 0, 0}},
        {"infinite plane",
         [](GameObject* g) { g->AddComponent<PlaneCollider>(); },
         {100, 0.09f, -40},
         {100, 0.11f, -40}},
        {"bounded plane edge",
         [](GameObject* g) {
             // The size is the full width: 2 gives an edge at 1, and the query radius moves the
             // limit to 1.1.
             g->AddComponent<PlaneCollider>()->SetBounded({2, 2});
         },
         {1.09f, 0, 0},
         {1.11f, 0, 0}},
        {"compound second part",
         [](GameObject* g) {
             auto* c = g->AddComponent<CompoundCollider>();
             c->AddShape(ColliderShape::Sphere({-3, 0, 0}, 0.5f));
             // The face of this box nearest the query is at x = 3.5, so the limit is 3.6. The
             // first part is on the far side, so a hit proves that later parts are tested too.
             c->AddShape(ColliderShape::Box({3, 0, 0}, {1, 1, 1}));
         },
         {3.59f, 0, 0},
         {3.61f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, shapes of earlier rows would remain around the origin and spoil both the
        // count of 1 and the empty result.
        World::Instance().Reset();
        GameObject* g = GameObject::Create("shape");
        c.build(g);
        EXPECT_EQ(Physics::OverlapSphere(c.touching, 0.1f).size(), 1u);
        EXPECT_TRUE(Physics::OverlapSphere(c.apart, 0.1f).empty());
    }
}

TEST_F(OverlapTest, SweptShapesMeetAlongTheirPath) {
    // Puts a shape at a point with no rotation and unit scale, so the numbers in the rows are
    // world coordinates.
    auto place = [](const ColliderShape& s, Vector3 at) {
        return WorldShape::From(s, Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one()),
                                Quaternion::identity(), Vector3::one());
    };
    // `sweep` is the motion that brought `a` to its place: `a` covers the path from its position
    // minus `sweep` up to its position. In the first row the tiny box at z = 10.28 with sweep 0.33
    // started at 9.95 and so passed the disc at 10, though it touches it at neither end.
    struct Case {
        std::string name;
        WorldShape a;
        Vector3 sweep;
        WorldShape b;
        bool meet;
    };
    const ColliderShape tiny = ColliderShape::Box({}, {0.01f, 0.01f, 0.01f});
    const ColliderShape disc = ColliderShape::Disc({}, 0.5f, 0.02f, 2);
    // The two diagonal rows differ only in x. Ending at (0.8, 10.2) after a sweep of 0.4 in x and
    // z, the box crosses z = 10 at x = 0.6, outside the disc's radius of 0.5; ending at x = 0.3 it
    // crosses at 0.1 and hits. A test against the bounds of the whole path would not tell them
    // apart.
    std::vector<Case> cases = {
        {"through a thin disc", place(tiny, {0, 0, 10.28f}), {0, 0, 0.33f}, place(disc, {0, 0, 10}), true},
        {"stopping short of it", place(tiny, {0, 0, 9.95f}), {0, 0, 0.33f}, place(disc, {0, 0, 10}), false},
        {"diagonal path past its rim",
         place(tiny, {0.8f, 0, 10.2f}),
         {0.4f, 0, 0.4f},
         place(disc, {0, 0, 10}),
         false},
        {"diagonal path across its face",
         place(tiny, {0.3f, 0, 10.2f}),
         {0.4f, 0, 0.4f},
         place(disc, {0, 0, 10}),
         true},
        {"capsule through a capsule",
         place(ColliderShape::Capsule({}, 0.1f, 1, 1), {2, 0, 0}),
         {4, 0, 0},
         place(ColliderShape::Capsule({}, 0.1f, 1, 0), {0, 0, 0}),
         true},
        {"sphere across an infinite plane",
         place(ColliderShape::Sphere({}, 0.1f), {0, -1, 0}),
         {0, -2, 0},
         place(ColliderShape::InfinitePlane({}), {0, 0, 0}),
         true},
        {"sphere staying above a plane",
         place(ColliderShape::Sphere({}, 0.1f), {0, 1, 0}),
         {0, -0.5f, 0},
         place(ColliderShape::InfinitePlane({}), {0, 0, 0}),
         false},
        {"no sweep, boxes overlapping",
         place(ColliderShape::Box({}, {1, 1, 1}), {0.9f, 0.9f, 0.9f}),
         {},
         place(ColliderShape::Box({}, {1, 1, 1}), {}),
         true},
        {"no sweep, boxes apart",
         place(ColliderShape::Box({}, {1, 1, 1}), {1.1f, 0.2f, 0}),
         {},
         place(ColliderShape::Box({}, {1, 1, 1}), {}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShapeOverlap::Intersect(c.a, c.sweep, c.b), c.meet);
        // Only relative motion matters, so swapping the shapes and negating the sweep must give
        // the same answer. This also runs each pair of shape kinds in both argument orders.
        EXPECT_EQ(ShapeOverlap::Intersect(c.b, -c.sweep, c.a), c.meet) << "the same motion seen from b";
    }
}

TEST_F(OverlapTest, OverlapAgreesWithClosedFormsOnRandomPairs) {
    // A fixed seed keeps the pairs the same from run to run, so the index in a failure message can
    // be looked up again.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> pos(-2, 2), size(0.05f, 1.5f), angle(0, 360);
    int checked = 0;
    for (int i = 0; i < 3000; ++i) {
        Quaternion rot = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 boxCentre{pos(rng), pos(rng), pos(rng)};
        Vector3 half{size(rng), size(rng), size(rng)};
        Vector3 ballCentre{pos(rng), pos(rng), pos(rng)};
        float r = size(rng);
        WorldShape box =
            WorldShape::From(ColliderShape::Box({}, half * 2.0f),
                             Matrix4x4::TRS(boxCentre, rot, Vector3::one()), rot, Vector3::one());
        WorldShape ball = WorldShape::From(
            ColliderShape::Sphere({}, r), Matrix4x4::TRS(ballCentre, {}, Vector3::one()), {}, Vector3::one());
        // Shares the box's centre and rotation. The height 2 * (half.x + half.y) includes both
        // caps of radius half.x, which leaves a core segment from -half.y to half.y along local z.
        WorldShape capsule =
            WorldShape::From(ColliderShape::Capsule({}, half.x, 2 * (half.x + half.y), 2),
                             Matrix4x4::TRS(boxCentre, rot, Vector3::one()), rot, Vector3::one());

        // Sphere against box: distance from the centre to its clamp into the box.
        Vector3 local = Quaternion::Inverse(rot) * (ballCentre - boxCentre);
        Vector3 clamped{Mathf::Clamp(local.x, -half.x, half.x), Mathf::Clamp(local.y, -half.y, half.y),
                        Mathf::Clamp(local.z, -half.z, half.z)};
        // A ball centre inside the box is its own clamp, so the distance is 0 and the gap is -r,
        // which counts as overlapping.
        float boxGap = (local - clamped).Magnitude() - r;
        // Pairs within a thousandth of touching are skipped, because float rounding could tip them
        // either way.
        if (std::fabs(boxGap) > 1e-3f) {
            ++checked;
            EXPECT_EQ(ShapeOverlap::Intersect(ball, {}, box), boxGap < 0) << "pair " << i;
        }
        // Sphere against capsule: distance to its core segment.
        float along = Mathf::Clamp(local.z, -half.y, half.y);
        float capsuleGap = (local - Vector3{0, 0, along}).Magnitude() - r - half.x;
        if (std::fabs(capsuleGap) > 1e-3f) {
            ++checked;
            EXPECT_EQ(ShapeOverlap::Intersect(capsule, {}, ball), capsuleGap < 0) << "pair " << i;
        }
    }
    // The loop makes at most 6000 comparisons. This floor makes sure that the near-touching filter
    // has not quietly dropped most of them.
    EXPECT_GT(checked, 5000);
}

TEST_F(OverlapTest, BodiesFallAndBlowApart) {
    PhysicsWorld::Instance().Reset();
    GameObject* chip = GameObject::Create("chip");
    chip->GetTransform().SetPosition({0, 1, 0});
    std::vector<Rigidbody*> pieces;
    // The blast below is at x = 0 with radius 1: the first two pieces are 0.5 from it on either
    // side, the third is out of reach.
    for (float x : {-0.5f, 0.5f, 3.0f}) {
        GameObject* piece = GameObject::Create("piece", chip);
        piece->GetTransform().SetLocalPosition({x, 0, 0});
        piece->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
        auto* body = piece->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        pieces.push_back(body);
    }
    Step(5);
    EXPECT_FLOAT_EQ(pieces[0]->GetTransform().Position().y, 1.0f) << "kinematic pieces hold still";

    Vector3 p = chip->GetTransform().Position();
    // Only pieces found by the query are released, as a game would do to break a prop; the third
    // stays kinematic for now.
    for (Collider* c : Physics::OverlapSphere(p, 1.0f, LayerMask::kEverything, chip)) {
        Rigidbody* body = c->AttachedRigidbody();
        ASSERT_NE(body, nullptr);
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        // The pieces are level with the blast centre, so the push is purely along x and leaves the
        // y velocity to gravity alone.
        body->AddExplosionForce(100, p, 1);
    }
    EXPECT_TRUE(pieces[2]->IsKinematic()) << "the far piece is not in the query";
    pieces[2]->SetIsKinematic(false);
    pieces[2]->AddExplosionForce(100, p, 1);  // beyond the radius: no push
    Step();
    const float dt = 1.0f / 60.0f;
    // Half way to the radius: half strength, spread over one frame; gravity on top.
    EXPECT_NEAR(pieces[0]->Velocity().x, -50.0f * dt, 1e-3f);
    EXPECT_NEAR(pieces[1]->Velocity().x, 50.0f * dt, 1e-3f);
    EXPECT_NEAR(pieces[0]->Velocity().y, -9.81f * dt, 1e-3f);
    EXPECT_NEAR(pieces[2]->Velocity().x, 0.0f, 1e-6f);

    Step(59);
    EXPECT_NEAR(pieces[2]->Velocity().y, -9.81f, 1e-2f) << "one second of free fall";
    // Velocity first, then position, per frame: after n frames the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(pieces[2]->GetTransform().Position().y, 1.0f - 9.81f * dt * dt * 60.0f * 61.0f / 2.0f, 1e-3f);
    // At 50 / 60, about 0.833 per second, one second of travel is about 0.833, just over the 0.8
    // asked for.
    EXPECT_LT(pieces[0]->GetTransform().Position().x, -0.5f - 0.8f) << "moved by its velocity";

    auto* damped = GameObject::Create("damped")->AddComponent<Rigidbody>();
    damped->SetUseGravity(false);
    damped->SetDrag(6.0f);
    damped->SetVelocity({10, 0, 0});
    Step(10);
    // The bounds are loose on purpose of form: over 10 frames a decay of e^-1 would leave about
    // 3.7 and a factor of 0.9 per frame about 3.5, both between 0 and 5.
    EXPECT_LT(damped->Velocity().x, 10.0f * 0.5f);
    EXPECT_GT(damped->Velocity().x, 0.0f);
    EXPECT_FALSE(damped->SetMass(0));
    EXPECT_FALSE(damped->SetDrag(-1));
}

}  // namespace
