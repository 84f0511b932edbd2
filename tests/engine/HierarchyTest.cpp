#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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
    GameObject* root = GameObject::Create("videobg");
    GameObject* pro = GameObject::Create("proImg", root);
    GameObject* text = GameObject::Create("protext", pro);
    GameObject* other = GameObject::Create("protext", root);
    pro->SetActive(false);

    EXPECT_EQ(root->FindChild("proImg/protext"), text) << "inactive children are found by path";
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
    ExpectNear(o->GetTransform().LocalPosition(), {-2.5f, 0, 0});

    GameObject* q = GameObject::Create("q");
    q->GetTransform().SetLocalPosition({0, 0, 1});
    q->SetParent(p, false);
    ExpectNear(q->GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(q->GetTransform().Position(), {12, 0, 0});  // parent turns forward into +X and doubles it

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
    EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(HierarchyTest, LayerAppliesToDescendantsAndPitchReadsBack) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", GameObject::Create("mid", p));
    p->SetLayerRecursively(5);
    EXPECT_EQ(c->Layer(), 5);

    Transform& t = p->GetTransform();
    t.Rotate(Vector3::right(), -25.6f);
    EXPECT_NEAR(t.EulerAngles().x, 334.4f, 1e-3f);
    t.SetRotation(Quaternion::identity());
    t.LookAt(Vector3{10, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-3f);
}

class Marker : public Component {};

TEST_F(HierarchyTest, ComponentLookupsByTypeAndDirection) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    auto* m = p->AddComponent<Marker>();
    EXPECT_EQ(c->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(p->GetComponentInChildren<Marker>(), m);
    EXPECT_EQ(c->GetComponent<Marker>(), nullptr);
    EXPECT_NE(c->GetComponent<Component>(), nullptr) << "by base type: the transform";
    auto* m2 = c->AddComponent<Marker>();
    c->SetActive(false);
    EXPECT_EQ(p->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(p->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(p->GetComponentsInChildren<Marker>(true)[1], m2);
}

}  // namespace
