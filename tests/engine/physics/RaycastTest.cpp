/*
 * Checks where rays hit each kind of collider and which colliders a ray may hit at all, along with
 * the layer names and masks that steer this. A table of rows drives the geometry test: each row
 * builds one collider at (0, 0, 10), casts a ray and compares distance, normal and point with
 * hand-worked values. The remaining tests cover filtering, ordering, skipping a subtree, changes
 * made between queries and the refusal of bad input. Layer names are global state, so the fixture
 * resets them before and after each test and names its own layer in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CompoundCollider.h"
#include "engine/physics/DiscCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// LayerNamesAndMasks writes this layer as a plain 8 and takes layer 9 to be unnamed, so changing
// the value here means changing those lines as well.
constexpr int kTargetLayer = 8;

class RaycastTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Layers::ResetNames();
        PhysicsWorld::Instance().Reset();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with a
        // "Target" mask that matches nothing.
        ASSERT_TRUE(Layers::SetLayerName(kTargetLayer, "Target"));
    }
    void TearDown() override {
        // Removes the "Target" name so that tests of other fixtures in the same process find the
        // built-in names only.
        Layers::ResetNames();
        EngineTest::TearDown();
    }
};

// Compares each axis by itself with non-fatal checks, so a failure shows every component that is
// off.
void ExpectNearInRaycast(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Every builder puts one collider on an object at (0, 0, 10) on the "Target" layer.
using Builder = std::function<Collider*(GameObject*)>;

// The rows are filled in by position, so inserting or reordering a field changes the meaning of
// the values in every row of RayCases.
struct RayCase {
    std::string name;
    Builder build;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hit;
    float distance;  // when hit
    Vector3 normal;  // when hit
};

Collider* Sphere(GameObject* o) { return o->AddComponent<SphereCollider>(); }  // radius 0.5

std::vector<RayCase> RayCases() {
    // Rays along +z start at the origin unless a row says otherwise, so an expected distance is 10
    // minus how far the shape reaches towards the ray.
    const Vector3 o{0, 0, 0}, fwd{0, 0, 1}, back{0, 0, -1};
    // In the grazing row the ray runs 0.3 off the centre of a sphere of radius 0.5, so it enters
    // sqrt(0.25 - 0.09) = 0.4 before the centre plane, at 9.6. The normal there is (0.3, 0, -0.4)
    // / 0.5 = (0.6, 0, -0.8). The rows at 9.4 and 9.5 show that the maximum length is inclusive,
    // and a ray that starts inside the sphere reports no hit.
    return {
        {"sphere front", Sphere, o, fwd, 100, true, 9.5f, back},
        {"sphere from above", Sphere, {0, 5, 10}, {0, -1, 0}, 100, true, 4.5f, {0, 1, 0}},
        {"sphere grazed off-centre", Sphere, {0.3f, 0, 0}, fwd, 100, true, 9.6f, {0.6f, 0, -0.8f}},
        {"sphere missed beside", Sphere, {0.6f, 0, 0}, fwd, 100, false, 0, {}},
        {"sphere beyond max length", Sphere, o, fwd, 9.4f, false, 0, {}},
        {"sphere at exactly max length", Sphere, o, fwd, 9.5f, true, 9.5f, back},
        {"sphere behind the origin", Sphere, {0, 0, 20}, fwd, 100, false, 0, {}},
        {"ray starting inside sphere", Sphere, {0, 0, 10}, fwd, 100, false, 0, {}},
        {"sphere radius scaled by largest axis",
         [](GameObject* g) {
             // A sphere stays round under uneven scale: the largest factor gives radius 0.5 * 4 =
             // 2, so the hit is at 8.
             g->GetTransform().SetLocalScale({1, 1, 4});
             return g->AddComponent<SphereCollider>();
         },
         o, fwd, 100, true, 8.0f, back},
        {"box face",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->SetSize({2, 2, 2});
             return b;
         },
         o, fwd, 100, true, 9.0f, back},
        {"box side face from the right",
         [](GameObject* g) { return g->AddComponent<BoxCollider>(); },
         {5, 0, 10},
         {-1, 0, 0},
         100,
         true,
         4.5f,
         {1, 0, 0}},
        {"box rotated 45 about y hits an edge-on face",
         [](GameObject* g) {
             // The box's nearest point is a vertical edge, 0.707 in front of the centre. The ray
             // meets two faces there at once, and the row pins which of the two normals is
             // reported, so a change in how the box code breaks ties shows up here.
             g->GetTransform().SetLocalEulerAngles({0, 45, 0});
             return g->AddComponent<BoxCollider>();
         },
         o,
         fwd,
         100,
         true,
         10.0f - 0.70710678f,
         {-0.70710678f, 0, -0.70710678f}},
        {"box stretched by non-uniform scale and offset centre",
         [](GameObject* g) {
             // Scale applies to the centre offset as well as the size: the offset becomes -0.5 * 4
             // = -2 and the half depth 0.5 * 4 = 2, so the front face is at 10 - 2 - 2 = 6.
             g->GetTransform().SetLocalScale({1, 1, 4});
             auto* b = g->AddComponent<BoxCollider>();
             b->SetCenter({0, 0, -0.5f});
             return b;
         },
         o, fwd, 100, true, 6.0f, back},
        {"capsule along z hits its cap",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetDirection(2);
             // The height counts the caps, so 3 means a reach of 1.5 along z and a hit at 8.5.
             c->SetHeight(3);
             return c;
         },
         o, fwd, 100, true, 8.5f, back},
        {"capsule along y hits its side", [](GameObject* g) { return g->AddComponent<CapsuleCollider>(); }, o,
         fwd, 100, true, 9.5f, back},
        {"capsule along y from above hits its cap",
         [](GameObject* g) { return g->AddComponent<CapsuleCollider>(); },
         {0, 5, 10},
         {0, -1, 0},
         100,
         true,
         4.0f,
         {0, 1, 0}},
        {"capsule missed past its cap",
         [](GameObject* g) { return g->AddComponent<CapsuleCollider>(); },
         {0, 1.2f, 0},
         fwd,
         100,
         false,
         0,
         {}},
        {"thin disc face on", [](GameObject* g) { return g->AddComponent<DiscCollider>(); }, o, fwd, 100,
         true, 9.99f, back},
        {"thin disc from behind",
         [](GameObject* g) { return g->AddComponent<DiscCollider>(); },
         {0, 0, 20},
         back,
         100,
         true,
         9.99f,
         fwd},
        {"disc lying flat hit on its rim",
         [](GameObject* g) {
             auto* d = g->AddComponent<DiscCollider>();
             // With the axis along y the disc lies flat and the ray meets its rim at the radius,
             // 10 - 0.5 = 9.5, instead of a face at 9.99.
             d->SetAxis(1);
             return d;
         },
         o, fwd, 100, true, 9.5f, back},
        {"disc missed outside its radius",
         [](GameObject* g) { return g->AddComponent<DiscCollider>(); },
         {0.51f, 0, 0},
         fwd,
         100,
         false,
         0,
         {}},
        {"infinite plane facing the ray",
         [](GameObject* g) {
             g->GetTransform().SetLocalEulerAngles({90, 0, 0});  // local +Y turns to world +Z
             return g->AddComponent<PlaneCollider>();
         },
         {50, -30, 0},
         fwd,
         100,
         true,
         10.0f,
         back},
        {"infinite plane hit from its back side",
         [](GameObject* g) {
             // Here local +Y turns to world -Z, the reverse of the row above, yet both expect the
             // same normal: a plane reports the normal that points against the ray, whichever side
             // is hit.
             g->GetTransform().SetLocalEulerAngles({-90, 0, 0});
             return g->AddComponent<PlaneCollider>();
         },
         o, fwd, 100, true, 10.0f, back},
        {"ray parallel to a plane",
         [](GameObject* g) { return g->AddComponent<PlaneCollider>(); },
         {0, 1, 0},
         fwd,
         100,
         false,
         0,
         {}},
        {"bounded plane missed outside its extents",
         [](GameObject* g) {
             g->GetTransform().SetLocalEulerAngles({90, 0, 0});
             auto* p = g->AddComponent<PlaneCollider>();
             // The extents are full widths, so the plane ends at x = 1 and a ray at 1.1 passes by.
             p->SetBounded({2, 2});
             return p;
         },
         {1.1f, 0, 0},
         fwd,
         100,
         false,
         0,
         {}},
        {"bounded plane hit inside its extents",
         [](GameObject* g) {
             g->GetTransform().SetLocalEulerAngles({90, 0, 0});
             auto* p = g->AddComponent<PlaneCollider>();
             // Same plane as in the row above; the ray at x = 0.9 is inside the edge at 1.
             p->SetBounded({2, 2});
             return p;
         },
         {0.9f, 0, 0},
         fwd,
         100,
         true,
         10.0f,
         back},
        {"compound reports its nearest part",
         [](GameObject* g) {
             auto* c = g->AddComponent<CompoundCollider>();
             // The fronts of the parts are at 11.5 for the box, 8.5 for the sphere and 10.99 for
             // the disc. The nearest is added second, so reporting the first or the last part
             // would fail.
             c->AddShape(ColliderShape::Box({0, 0, 2}, {1, 1, 1}));
             c->AddShape(ColliderShape::Sphere({0, 0, -1}, 0.5f));
             c->AddShape(ColliderShape::Disc({0, 0, 1}, 1.0f, 0.02f, 2));
             return c;
         },
         o, fwd, 100, true, 8.5f, back},
        {"compound part turned within the object",
         [](GameObject* g) {
             auto* c = g->AddComponent<CompoundCollider>();
             // The turn lays the 4-long side along x, so the box spans x from 1 to 5 and is hit at
             // 1. Were the part's own rotation ignored, the hit would be at 2.5.
             c->AddShape(ColliderShape::Box({3, 0, 0}, {1, 1, 4}, Quaternion::Euler(0, 90, 0)));
             return c;
         },
         {0, 0, 10},
         {1, 0, 0},
         100,
         true,
         1.0f,
         {-1, 0, 0}},
    };
}

TEST_F(RaycastTest, EachColliderKindHitsWhereItsGeometrySays) {
    for (const RayCase& c : RayCases()) {
        SCOPED_TRACE(c.name);
        // All rows place their target at the same spot and layer, so one left over from the row
        // before could be hit instead.
        World::Instance().Reset();
        GameObject* g = GameObject::Create("target");
        g->GetTransform().SetPosition({0, 0, 10});
        g->SetLayer(kTargetLayer);
        Collider* collider = c.build(g);

        RaycastHit hit;
        bool got =
            Physics::Raycast(c.origin, c.direction, c.maxDistance, LayerMask::GetMask({"Target"}), hit);
        // This check is fatal and ends the whole test, so rows after the first wrong hit or miss
        // are not run. The checks below let the loop go on.
        ASSERT_EQ(got, c.hit);
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNearInRaycast(hit.normal, c.normal, 1e-3f);
        // Rebuilds the point from the row's distance and the normalised direction, so it tests
        // `hit.point` separately from `hit.distance`.
        ExpectNearInRaycast(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-3f);
    }
}

TEST_F(RaycastTest, LayerMaskTriggerFlagAndParticipationFilter) {
    // `change` alters one thing on an otherwise hittable sphere, so each miss has a single cause.
    struct Case {
        std::string name;
        std::function<void(GameObject*, Collider*)> change;
        uint32_t mask;
        QueryTriggers triggers;
        bool hit;
    };
    // Resolved by name through the layer name that SetUp registered; the rows then share the
    // value.
    const uint32_t target = LayerMask::GetMask({"Target"});
    std::vector<Case> cases = {
        {"on the masked layer", [](GameObject*, Collider*) {}, target, QueryTriggers::Collide, true},
        {"mask of other layers", [](GameObject*, Collider*) {}, LayerMask::GetMask({"Default", "Water"}),
         QueryTriggers::Collide, false},
        {"empty mask", [](GameObject*, Collider*) {}, LayerMask::kNothing, QueryTriggers::Collide, false},
        {"default mask skips Ignore Raycast", [](GameObject* g, Collider*) { g->SetLayer(2); },
         LayerMask::kDefaultRaycastLayers, QueryTriggers::Collide, false},
        {"trigger hit when asked", [](GameObject*, Collider* c) { c->SetIsTrigger(true); }, target,
         QueryTriggers::Collide, true},
        {"trigger skipped when ignored", [](GameObject*, Collider* c) { c->SetIsTrigger(true); }, target,
         QueryTriggers::Ignore, false},
        {"disabled collider", [](GameObject*, Collider* c) { c->SetEnabled(false); }, target,
         QueryTriggers::Collide, false},
        {"inactive object", [](GameObject* g, Collider*) { g->SetActive(false); }, target,
         QueryTriggers::Collide, false},
        {"inactive parent", [](GameObject* g, Collider*) { g->Parent()->SetActive(false); }, target,
         QueryTriggers::Collide, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Instance().Reset();
        // Exists so that the "inactive parent" row has something to switch off above the target.
        GameObject* parent = GameObject::Create("stand");
        GameObject* g = GameObject::Create("target", parent);
        g->GetTransform().SetPosition({0, 0, 10});
        g->SetLayer(kTargetLayer);
        auto* s = g->AddComponent<SphereCollider>();
        // Runs after the standard setup, so a row can override it: the "Ignore Raycast" row
        // replaces the layer set just above with layer 2.
        c.change(g, s);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask, hit, c.triggers), c.hit);
    }
}

TEST_F(RaycastTest, NearestOfSeveralWinsAndRaycastAllSortsThem) {
    auto make = [](const char* name, float z) {
        GameObject* g = GameObject::Create(name);
        g->GetTransform().SetPosition({0, 0, z});
        return g->AddComponent<SphereCollider>();
    };
    // Created neither nearest first nor farthest first, so results in creation order would fail
    // the checks below.
    SphereCollider* far = make("far", 20);
    SphereCollider* near = make("near", 5);
    SphereCollider* middle = make("middle", 12);
    // Its centre is 3 to the side with a radius of 0.5, so the ray misses it and the hit count
    // stays at 3.
    make("aside", 8)->SetCenter({3, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, LayerMask::kEverything, hit))
        << "a direction of any length is normalised";
    EXPECT_EQ(hit.collider, near);
    // The direction has length 2. Distance is in world units, 5 - 0.5 = 4.5, where counting in
    // direction lengths would give 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, middle);
    EXPECT_EQ(all[2].collider, far);
    // The surfaces are at 4.5, 11.5 and 19.5, so a length of 15 keeps two of them.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 15).size(), 2u)
        << "maximum length applies to all hits";

    near->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_EQ(hit.collider, middle);
}

TEST_F(RaycastTest, RaycastExceptPassesOverOneSubtreeOnly) {
    GameObject* shooter = GameObject::Create("shooter");
    GameObject* bow = GameObject::Create("bow", shooter);
    bow->GetTransform().SetPosition({0, 0, 1});
    bow->AddComponent<SphereCollider>();
    // Along the ray come the bow at 0.5, the shooter's own sphere at 2.5 and the target at 5.5.
    // Passing over the shooter must skip both its own collider and its child's.
    shooter->AddComponent<SphereCollider>()->SetCenter({0, 0, 3});
    GameObject* other = GameObject::Create("other");
    other->GetTransform().SetPosition({0, 0, 6});
    SphereCollider* target = other->AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastExcept({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, *shooter, hit));
    EXPECT_EQ(hit.collider, target);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    // Passing over only the bow leaves its parent hittable, as the exclusion goes down the tree
    // and not up.
    ASSERT_TRUE(Physics::RaycastExcept({0, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, *bow, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), shooter) << "only the given subtree is passed over";
    // The target's surface at 5.5 is past the limit of 5, and the nearer spheres are excluded.
    EXPECT_FALSE(Physics::RaycastExcept({0, 0, 0}, {0, 0, 1}, 5, LayerMask::kEverything, *shooter, hit))
        << "the length still applies";
}

TEST_F(RaycastTest, FollowsTheTransformAtQueryTime) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* g = GameObject::Create("ball", parent);
    g->GetTransform().SetLocalPosition({0, 0, 10});
    g->AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Moves only the parent. The old ray must now miss and one shifted by 5 in x must hit, which
    // proves that the child's world position is taken afresh.
    parent->GetTransform().SetPosition({5, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}));

    // Placements are cached between queries; every kind of change must still show.
    RaycastHit hit;
    auto* ball = g->GetComponent<SphereCollider>();
    ball->SetRadius(2);
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f) << "shape setting";
    // Doubles both the ball's local offset, 10 to 20, and its radius, 2 to 4, so the surface is at
    // 16. Scaling only one of them would give 18 or 6.
    parent->GetTransform().SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_NEAR(hit.distance, 16.0f, 1e-4f) << "ancestor scale";
    GameObject* other = GameObject::Create("other");
    other->GetTransform().SetPosition({0, 3, 0});
    // With false the local placement is kept, so under the unscaled new parent the ball is at (0,
    // 3, 10) with radius 2 again, and the hit returns to 8.
    ASSERT_TRUE(g->SetParent(other, false));
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f) << "new parent";
    ball->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f) << "centre";
}

TEST_F(RaycastTest, BadQueriesAreRefusedWithAnError) {
    // Lies in the path of the valid ray, as the last query shows, so the zero direction and the
    // bad origin are refused rather than simply missing.
    GameObject::Create("ball")->AddComponent<SphereCollider>();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 0}, 100, LayerMask::kEverything, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, -1, LayerMask::kEverything, hit));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, -5}, {0, 0, 1}, 100, LayerMask::kEverything, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, -5}, {0, 0, 0}).empty());
    // One message for each of the four refused calls: zero direction, negative length, NaN origin,
    // and zero direction again for RaycastAll.
    EXPECT_EQ(log.Count("Physics::"), 4u);
    // An infinite length is a valid query, unlike the values above.
    EXPECT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, Physics::kInfinity, LayerMask::kEverything, hit));
}

TEST_F(RaycastTest, ColliderSettersRefuseBadDimensions) {
    GameObject* g = GameObject::Create("g");
    auto* s = g->AddComponent<SphereCollider>();
    EXPECT_FALSE(s->SetRadius(-1));
    EXPECT_FALSE(s->SetRadius(NAN));
    // A refused setter leaves the old value in place, here the default radius.
    EXPECT_FLOAT_EQ(s->Radius(), 0.5f);
    auto* c = g->AddComponent<CapsuleCollider>();
    EXPECT_FALSE(c->SetDirection(3));
    EXPECT_EQ(c->Direction(), 1);
    auto* b = g->AddComponent<BoxCollider>();
    EXPECT_FALSE(b->SetSize({1, -1, 1}));
    EXPECT_EQ(b->Size(), Vector3::one());
    auto* k = g->AddComponent<CompoundCollider>();
    // A refused shape is not stored and the call returns -1 in place of an index.
    EXPECT_EQ(k->AddShape(ColliderShape::Sphere({}, -2)), -1);
    EXPECT_TRUE(k->Shapes().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SphereCollider::SetRadius"));
}

TEST_F(RaycastTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Target"), kTargetLayer);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    // A mask has one bit per layer number, so layers 8 and 4 give 256 + 16 = 272.
    EXPECT_EQ(LayerMask::GetMask({"Target", "Water"}), (1u << 8) | (1u << 4));
    // The unknown name adds no bit and is logged, while the known names in the same call still
    // count.
    EXPECT_EQ(LayerMask::GetMask({"Target", "Typo"}), 1u << 8) << "an unknown name never widens the mask";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Typo"));
    EXPECT_FALSE(Layers::SetLayerName(9, "Target")) << "a name belongs to one layer";
    // Layer numbers end at 31, one for each bit of the 32-bit mask.
    EXPECT_FALSE(Layers::SetLayerName(32, "Far"));
    EXPECT_EQ(Layers::LayerToName(9), "");
    // An empty name is accepted and clears the entry, after which looking up "Target" gives -1.
    EXPECT_TRUE(Layers::SetLayerName(8, ""));
    EXPECT_EQ(Layers::NameToLayer("Target"), -1);
    Layers::ResetNames();
    EXPECT_EQ(Layers::LayerToName(4), "Water");
    EXPECT_EQ(Layers::LayerToName(8), "");
}

}  // namespace
