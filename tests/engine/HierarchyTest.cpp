/*
 * Tests the object tree: lookup by name and path, sibling order, reparenting, activity and layers
 * passed down, and component searches. World positions, rotations and scales depend on every
 * ancestor and are cached, so the largest test here compares them with a plain recursive
 * calculation after hundreds of random changes. Objects are created in the shared World and held
 * by plain pointers that the tests do not delete.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class HierarchyTest : public testing_support::EngineTest {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HierarchyTest, FindsByNamePathAndDepthFirst) {
    // Two objects share the name \"protext\" at different depths, and the deeper one sits under an
    // inactive parent. That lets each search below show its order and whether it skips inactive
    // objects.
    GameObject* root = GameObject::Create("videobg");
    GameObject* pro = GameObject::Create("proImg", root);
    GameObject* text = GameObject::Create("protext", pro);
    GameObject* other = GameObject::Create("protext", root);
    pro->SetActive(false);

    EXPECT_EQ(root->FindChild("proImg/protext"), text) << "inactive children are found by path";
    // A name without \"/\" matches direct children only, so the \"protext\" inside proImg is
    // passed over.
    EXPECT_EQ(root->FindChild("protext"), other);
    EXPECT_EQ(root->FindChild("proImg/missing"), nullptr);
    EXPECT_EQ(root->FindDeep("videobg"), root) << "the start object counts first";
    EXPECT_EQ(root->FindDeep("protext"), text) << "depth first: proImg's subtree before the later sibling";
    EXPECT_EQ(root->FindAllDeep("protext").size(), 2u);
    EXPECT_EQ(GameObject::Find("videobg"), root);
    EXPECT_EQ(GameObject::Find("videobg/proImg/protext"), nullptr) << "global find skips inactive objects";
    EXPECT_EQ(GameObject::Find("videobg/protext"), other);
}

TEST_F(HierarchyTest, SiblingIndexMovesAndClamps) {
    GameObject* p = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", p);
    GameObject* b = GameObject::Create("b", p);
    GameObject* c = GameObject::Create("c", p);
    // The order starts as a, b, c and becomes c, a, b. Index 99 is then clamped to the last place,
    // giving c, b, a, and moving b to the front gives b, c, a.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->Child(0), c);
    EXPECT_EQ(p->Child(1), a);
    a->SetSiblingIndex(99);
    EXPECT_EQ(p->Child(2), a);
    EXPECT_EQ(b->SiblingIndex(), 1);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(b->SiblingIndex(), 0);
}

TEST_F(HierarchyTest, ReparentKeepsWorldOrLocalPose) {
    GameObject* p = GameObject::Create("p");
    p->GetTransform().SetPosition({10, 0, 0});
    p->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    p->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* o = GameObject::Create("o");
    o->GetTransform().SetPosition({10, 0, 5});

    ASSERT_TRUE(o->SetParent(p, true));
    ExpectNear(o->GetTransform().Position(), {10, 0, 5});
    ExpectNear(o->GetTransform().LossyScale(), {1, 1, 1});
    // The world offset from p is (0, 0, 5). Undoing the 90 degree turn makes it (-5, 0, 0), and
    // undoing the scale of 2 halves it to -2.5. The local scale likewise becomes 0.5, which keeps
    // the world scale at 1.
    ExpectNear(o->GetTransform().LocalPosition(), {-2.5f, 0, 0});

    GameObject* q = GameObject::Create("q");
    q->GetTransform().SetLocalPosition({0, 0, 1});
    q->SetParent(p, false);
    ExpectNear(q->GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(q->GetTransform().Position(), {12, 0, 0});  // parent turns forward into +X and doubles it

    // q is already a child of p, so this would close a loop. The call returns false and leaves p
    // at the root.
    EXPECT_FALSE(p->SetParent(q)) << "no cycles";
    EXPECT_EQ(p->Parent(), nullptr);
}

TEST_F(HierarchyTest, ReparentUnderInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* o = GameObject::Create("o");
    o->SetParent(hidden);
    EXPECT_FALSE(o->ActiveInHierarchy());
    o->SetParent(nullptr);
    // Hiding came only from the parent: o was never switched off itself, so it is active again as
    // soon as it leaves.
    EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(HierarchyTest, LayerAppliesToDescendantsAndPitchReadsBack) {
    GameObject* p = GameObject::Create("p");
    // An object in between makes c a grandchild, so the layer has to travel further than the
    // direct children.
    GameObject* c = GameObject::Create("c", GameObject::Create("mid", p));
    p->SetLayerRecursively(5);
    EXPECT_EQ(c->Layer(), 5);

    Transform& t = p->GetTransform();
    t.Rotate(Vector3::right(), -25.6f);
    // Angles read back between 0 and 360: a pitch of -25.6 returns as 360 - 25.6 = 334.4.
    EXPECT_NEAR(t.EulerAngles().x, 334.4f, 1e-3f);
    t.SetRotation(Quaternion::identity());
    // p stands at the origin and its rotation was just cleared, so a target on +X means a yaw of
    // exactly 90.
    t.LookAt(Vector3{10, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-3f);
}

// The world pose by definition: composed up the parent chain from the local values, with nothing kept.
struct WalkedPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Matrix4x4 matrix;
};

// Recurses to the root and composes on the way back. It asks each transform only for its local
// values and its parent, so the result owes nothing to the cached world values it is compared
// with.
WalkedPose Walk(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    const Transform* parent = t.Parent();
    if (!parent) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale(), local};
    const WalkedPose up = Walk(*parent);
    // The position goes through the parent's full matrix, while scale is multiplied axis by axis.
    // Under a turned parent with uneven scale the matrix also shears, which the separate rotation
    // and scale cannot express, so the matrix is carried along as well.
    return {up.matrix.MultiplyPoint3x4(t.LocalPosition()), (up.rotation * t.LocalRotation()).Normalized(),
            Vector3::Scale(up.scale, t.LocalScale()), up.matrix * local};
}

// Cached world values must follow every kind of change made anywhere above them, whether or not the cache
// was read in between: a seeded run of random changes on a four-level tree, read partly between steps.
TEST_F(HierarchyTest, CachedWorldPoseFollowsEveryChangeAbove) {
    std::vector<GameObject*> nodes{GameObject::Create("n0")};
    // Parent (i - 1) / 2 gives a binary tree: n1 and n2 under n0, n3 to n6 below them, and n7 to
    // n14 on the fourth level.
    for (int i = 1; i < 15; ++i) nodes.push_back(GameObject::Create("n" + std::to_string(i), nodes[(i - 1) / 2]));
    auto rnd = [](float lo, float hi) { return Random::Range(lo, hi); };
    auto vec = [&](float lo, float hi) { return Vector3{rnd(lo, hi), rnd(lo, hi), rnd(lo, hi)}; };
    auto rot = [&] { return Quaternion::Euler(vec(-180, 180)); };
    // The upper bound is exclusive, so this picks an index from 0 to 14. After some steps the tree
    // has a new shape, but the list still holds the same 15 objects.
    auto pick = [&]() -> Transform& { return nodes[static_cast<size_t>(Random::Range(0, 15))]->GetTransform(); };
    struct Change {
        const char* name;
        std::function<void(Transform&)> apply;
    };
    // The two reparenting entries may pick a parent that lies below the target. SetParent refuses
    // that, and the step then has to leave every pose as it was.
    const std::vector<Change> changes{
        {"SetLocalPosition", [&](Transform& t) { t.SetLocalPosition(vec(-5, 5)); }},
        {"SetLocalRotation", [&](Transform& t) { t.SetLocalRotation(rot()); }},
        {"SetLocalEulerAngles", [&](Transform& t) { t.SetLocalEulerAngles(vec(-90, 90)); }},
        {"SetLocalScale", [&](Transform& t) { t.SetLocalScale(vec(0.5f, 2)); }},
        {"SetPosition", [&](Transform& t) { t.SetPosition(vec(-20, 20)); }},
        {"SetRotation", [&](Transform& t) { t.SetRotation(rot()); }},
        {"Translate", [&](Transform& t) { t.Translate(vec(-1, 1)); }},
        {"RotateSelf", [&](Transform& t) { t.Rotate(vec(-30, 30), Space::Self); }},
        {"RotateWorld", [&](Transform& t) { t.Rotate(Vector3::up(), rnd(-30, 30), Space::World); }},
        {"RotateAround", [&](Transform& t) { t.RotateAround(vec(-3, 3), Vector3::forward(), rnd(-45, 45)); }},
        {"LookAt", [&](Transform& t) { t.LookAt(vec(-30, 30)); }},
        {"SetParentKeepingPose", [&](Transform& t) { t.SetParent(&pick(), true); }},
        {"SetParentKeepingLocal", [&](Transform& t) { t.SetParent(&pick(), false); }},
        {"SetParentToRoot", [&](Transform& t) { t.SetParent(nullptr, Random::Value() < 0.5f); }},
    };
    auto expectCachedIsWalked = [&](const std::string& after) {
        for (GameObject* o : nodes) {
            const Transform& t = o->GetTransform();
            const WalkedPose w = Walk(t);
            const Vector3 p = t.Position();
            const Quaternion q = t.Rotation();
            const Vector3 s = t.LossyScale();
            // Rounding errors grow with distance, so the allowance does too: 0.001 near the
            // origin, and 0.1 for an object 99 units away.
            const float tolerance = 1e-3f * (1 + w.position.Magnitude());
            ASSERT_NEAR(p.x, w.position.x, tolerance) << o->Name() << " after " << after;
            ASSERT_NEAR(p.y, w.position.y, tolerance) << o->Name() << " after " << after;
            ASSERT_NEAR(p.z, w.position.z, tolerance) << o->Name() << " after " << after;
            ASSERT_NEAR(Quaternion::Angle(q, w.rotation), 0.0f, 0.05f) << o->Name() << " after " << after;
            ASSERT_NEAR((s - w.scale).Magnitude(), 0.0f, 1e-3f) << o->Name() << " after " << after;
            // Sends a point through the whole transform, which would reveal a stale matrix even if
            // position, rotation and scale were each right.
            ASSERT_NEAR((t.TransformPoint(Vector3::one()) - w.matrix.MultiplyPoint3x4(Vector3::one())).Magnitude(),
                        0.0f, tolerance)
                << o->Name() << " after " << after;
        }
    };
    // Checks the untouched tree first, which also fills the caches that the first change must then
    // invalidate.
    expectCachedIsWalked("building");
    for (int step = 0; step < 400; ++step) {
        const Change& change = changes[static_cast<size_t>(Random::Range(0, static_cast<int>(changes.size())))];
        Transform& target = pick();
        change.apply(target);
        const std::string after = std::string(change.name) + " on " + target.GetGameObject()->Name() +
                                  " at step " + std::to_string(step);
        // A full check reads every node and so refreshes the whole tree. Doing it only on every
        // third step lets changes pile up on a partly stale tree in between, where a missed
        // invalidation would otherwise stay hidden.
        if (step % 3 == 0) {
            expectCachedIsWalked(after);
        } else {
            for (int i = 0; i < 4; ++i) (void)pick().Position();  // leaves part of the tree clean
        }
    }
    expectCachedIsWalked("the last step");
}

// Has no behaviour of its own; it only gives the lookups a type that no object carries by default.
class Marker : public Component {};

TEST_F(HierarchyTest, ComponentLookupsByTypeAndDirection) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    auto* m = p->AddComponent<Marker>();
    // c has no Marker, so the search climbs to p. The next line shows that a search among the
    // children begins with the object itself.
    EXPECT_EQ(c->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(p->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(c->GetComponent<Marker>(), nullptr);
    EXPECT_NE(c->GetComponent<Component>(), nullptr) << "by base type: the transform";
    auto* m2 = c->AddComponent<Marker>();
    c->SetActive(false);
    // m2 sits on the inactive c and is left out unless inactive objects are asked for with true.
    // The results then list the parent's component before the child's.
    EXPECT_EQ(p->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(p->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(p->GetComponentsInChildren<Marker>(true)[1], m2);
}

}  // namespace
