/*
 * Checks the scene and text helpers: searching and changing an object tree, angle and distance
 * arithmetic, transform shortcuts, enum and list texts, and the clips of an animator. The fixture
 * builds a small tree afresh for each test, with two objects named "x" at different depths so that
 * search order shows. BowKind supplies its own member table for the enum texts, and Marker is an
 * empty component that serves only to be found.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "src/shell/util/AnimatorExtension.h"
#include "src/shell/util/EnumExtension.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/ListExtension.h"
#include "src/shell/util/TransformExtension.h"
#include "tests/support/GameTest.h"

using engine::GameObject;
using engine::Vector3;
using game::GameUtil;

namespace bows {

enum class BowKind { Long = 1, Short = 2, Recurve = 3 };

// The parameter is unnamed because only its type matters: it selects the overload for this enum.
// Keep the function in the enum's own namespace, where argument-dependent lookup can find it from
// a call made elsewhere.
constexpr auto EnumMembers(BowKind) {
    using game::EnumMember;
    // The three members cover three different cases: a text, no Extend at all, and an Extend whose
    // text is empty. The last two must stay distinct, as GetString gives a notice for the one and
    // an empty string for the other.
    return std::array{EnumMember<BowKind>{BowKind::Long, "Long", game::Extend{"长弓"}},
                      EnumMember<BowKind>{BowKind::Short, "Short", std::nullopt},
                      EnumMember<BowKind>{BowKind::Recurve, "Recurve", game::Extend{""}}};
}

}  // namespace bows

namespace {

class Marker : public engine::Component {};

class GameUtilSceneTest : public testing_support::GameTest {
protected:
    // root { a { x }, x, b }
    void SetUp() override {
        // The base fixture is set up before any object is created. The order of the Create calls
        // matters as well: a has to come before shallowX among root's children, or the search test
        // would meet the shallow "x" first.
        GameTest::SetUp();
        root = GameObject::Create("root");
        a = GameObject::Create("a", root);
        deepX = GameObject::Create("x", a);
        shallowX = GameObject::Create("x", root);
        b = GameObject::Create("b", root);
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* deepX = nullptr;
    GameObject* shallowX = nullptr;
    GameObject* b = nullptr;
};

TEST_F(GameUtilSceneTest, FindChildSearchesPreOrderFromTheStart) {
    EXPECT_EQ(GameUtil::FindChild(root, "x"), deepX) << "a is searched completely before its next sibling";
    EXPECT_EQ(GameUtil::FindChild(shallowX, "x"), shallowX) << "the start itself matches first";
    a->SetActive(false);
    EXPECT_EQ(GameUtil::FindChild(root, "x"), deepX) << "inactive objects count";
    EXPECT_EQ(GameUtil::FindChild(root, "X"), nullptr) << "names are case-sensitive";
    // The cast picks the GameObject form; a bare nullptr would fit the Transform pointer form just
    // as well.
    EXPECT_EQ(GameUtil::FindChild(static_cast<GameObject*>(nullptr), "x"), nullptr);
    EXPECT_EQ(GameUtil::FindChild(&root->GetTransform(), "b"), &b->GetTransform());
    EXPECT_EQ(GameUtil::FindChild(&b->GetTransform(), "x"), nullptr);
}

TEST_F(GameUtilSceneTest, SetLayerCoversEveryDescendant) {
    EXPECT_TRUE(GameUtil::SetLayer(a, "UI"));
    EXPECT_EQ(a->Layer(), 5);
    EXPECT_EQ(deepX->Layer(), 5);
    EXPECT_EQ(root->Layer(), 0);
    EXPECT_EQ(b->Layer(), 0);

    // An unknown layer name must fail without touching the tree, so deepX still has the 5 it got
    // from the successful call above.
    EXPECT_FALSE(GameUtil::SetLayer(a, "NoSuchLayer"));
    EXPECT_EQ(deepX->Layer(), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no layer is named \"NoSuchLayer\""));
    EXPECT_FALSE(GameUtil::SetLayer(nullptr, "UI"));
}

TEST_F(GameUtilSceneTest, ComponentInParentWalksUpToTheRoot) {
    EXPECT_EQ(GameUtil::GetComponentInParent<Marker>(deepX->GetTransform()), nullptr);
    Marker* onRoot = root->AddComponent<Marker>();
    EXPECT_EQ(GameUtil::GetComponentInParent<Marker>(deepX->GetTransform()), onRoot);
    // With a Marker on both root and a, the nearest one wins. The last check starts at a itself,
    // which shows that the search includes the starting object and not just its parents.
    Marker* onA = a->AddComponent<Marker>();
    EXPECT_EQ(GameUtil::GetComponentInParent<Marker>(deepX->GetTransform()), onA);
    EXPECT_EQ(GameUtil::GetComponentInParent<Marker>(a->GetTransform()), onA);
}

TEST_F(GameUtilSceneTest, Angles) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // Angles run counterclockwise about z from 0 to 360. From y to x the cross product has a
    // negative z, so the plain 90 becomes 360 - 90 = 270; likewise 135 becomes 225. In the last
    // pair the cross product has no z part, and the plain 90 stays.
    for (const Case& c : std::vector<Case>{{{1, 0, 0}, {0, 1, 0}, 90},
                                           {{0, 1, 0}, {1, 0, 0}, 270},
                                           {{1, 0, 0}, {1, 0, 0}, 0},
                                           {{1, 0, 0}, {-1, 1, 0}, 135},
                                           {{1, 0, 0}, {-1, -1, 0}, 225},
                                           {{1, 0, 0}, {0, 0, 1}, 90}}) {
        EXPECT_NEAR(GameUtil::GetAngle(c.from, c.to), c.degrees, 1e-3f)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
    // Whole turns are taken off to land within -180 to 180, and both ends occur. The expected
    // values fit rounding to the nearest turn with ties going to the even one: 180 / 360 = 0.5
    // goes to 0 and leaves 180, while 540 / 360 = 1.5 goes to 2 and gives 540 - 720 = -180.
    for (auto [in, out] : std::vector<std::pair<float, float>>{{10, 10},
                                                               {180, 180},
                                                               {-180, -180},
                                                               {190, -170},
                                                               {-190, 170},
                                                               {540, -180},
                                                               {725, 5},
                                                               {-725, -5},
                                                               {359.5f, -0.5f}}) {
        EXPECT_FLOAT_EQ(GameUtil::GetNormalizedAngle(in), out) << in;
    }
    // The distance is measured along the direction only, and the direction's length must not
    // count: the dot product 4 * 2 = 8 divided by the length 2 gives 4. Swapping the points gives
    // 4 again, so the sign is dropped.
    EXPECT_FLOAT_EQ(GameUtil::GetDirectionDistance({3, 4, 0}, {0, 0, 0}, {0, 2, 0}), 4);
    EXPECT_FLOAT_EQ(GameUtil::GetDirectionDistance({0, 0, 0}, {3, 4, 0}, {0, 2, 0}), 4);
}

TEST_F(GameUtilSceneTest, DeviceDpiIsTheAspectRatio) {
    engine::Screen::SetSize(1125, 2436);
    // Height divided by width, so a portrait screen gives a value above 1.
    EXPECT_FLOAT_EQ(GameUtil::GetDeviceDpi(), 2436.0f / 1125.0f);
    engine::Screen::SetSize(1080, 2160);
    EXPECT_FLOAT_EQ(GameUtil::GetDeviceDpi(), 2.0f);
}

TEST_F(GameUtilSceneTest, TransformShortcutsKeepTheOtherValues) {
    // The parent is moved and rotated so that local and world coordinates differ. With a parent at
    // the origin, a shortcut that set the local value by mistake would still pass.
    root->GetTransform().SetPosition({10, 20, 30});
    root->GetTransform().SetEulerAngles({0, 90, 0});
    engine::Transform& t = a->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    const Vector3 before = t.Position();
    game::TransformExtension::SetX(t, -4);
    game::TransformExtension::SetY(t, 7);
    EXPECT_NEAR(t.Position().x, -4, 1e-4f);
    EXPECT_NEAR(t.Position().y, 7, 1e-4f);
    EXPECT_NEAR(t.Position().z, before.z, 1e-4f);
    game::TransformExtension::SetZ(t, 0.5f);
    EXPECT_NEAR(t.Position().x, -4, 1e-4f);
    EXPECT_NEAR(t.Position().z, 0.5f, 1e-4f);

    t.SetLocalScale({2, 3, 4});
    // Position and rotation are reset in world space, so the object leaves its parent's place and
    // turn behind, whereas the scale is reset as a local value.
    game::TransformExtension::ResetTransformWorld(t);
    EXPECT_NEAR((t.Position() - Vector3{}).Magnitude(), 0, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(t.Rotation(), engine::Quaternion::identity()), 0, 1e-2f);
    EXPECT_EQ(t.LocalScale(), Vector3::one());

    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({2, 2, 2});
    game::TransformExtension::ResetTransformLocal(t);
    EXPECT_EQ(t.LocalPosition(), Vector3{});
    EXPECT_EQ(t.LocalScale(), Vector3::one());
    // A local position of zero puts the object exactly where its parent is, at (10, 20, 30), and
    // not at the world origin.
    EXPECT_NEAR((t.Position() - Vector3{10, 20, 30}).Magnitude(), 0, 1e-4f);
}

TEST_F(GameUtilSceneTest, EnumAndListTexts) {
    using bows::BowKind;
    EXPECT_EQ(game::EnumExtension::GetString(BowKind::Long), "长弓");
    EXPECT_EQ(game::EnumExtension::GetString(BowKind::Short), "Short没有附加Extend信息");
    EXPECT_EQ(game::EnumExtension::GetString(BowKind::Recurve), "");
    // 7 matches no entry in the member table, so the number itself becomes the text.
    EXPECT_EQ(game::EnumExtension::GetString(static_cast<BowKind>(7)), "7");

    EXPECT_EQ(game::ListExtension::ToLongString(std::vector<int>{1, -2, 30}), "1,-2,30");
    EXPECT_EQ(game::ListExtension::ToLongString(std::vector<int64_t>{}), "");
    // An empty element still takes its place between the commas, while an empty list gives no text
    // at all.
    EXPECT_EQ(game::ListExtension::ToLongString(std::vector<std::string>{"a", "", "b c"}), "a,,b c");
    EXPECT_EQ(game::ListExtension::ToLongString(std::vector<char>{'x', 'y'}), "x,y");
}

TEST_F(GameUtilSceneTest, AnimationClipsOfTheController) {
    EXPECT_EQ(game::AnimatorExtension::GetAnimationClips(nullptr), nullptr);
    auto* animator = root->AddComponent<engine::Animator>();
    // An animator without a controller gives null, just like a null animator, so callers have to
    // check the pointer before they ask for a size.
    EXPECT_EQ(game::AnimatorExtension::GetAnimationClips(animator), nullptr) << "no controller yet";
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(engine::AnimationClip{"enter", 0.5f, false, {}});
    controller->AddClip(engine::AnimationClip{"exit", 0.25f, false, {}});
    animator->SetController(controller);
    const auto* clips = game::AnimatorExtension::GetAnimationClips(animator);
    ASSERT_NE(clips, nullptr);
    ASSERT_EQ(clips->size(), 2u);
    EXPECT_EQ((*clips)[0].name, "enter");
    EXPECT_EQ((*clips)[1].name, "exit");
}

}  // namespace
