/*
 * Checks what a single TargetSurface does when an arrow enters it, and how it walks to a way
 * point. The tests call OnTriggerEnter directly with colliders they make themselves, so no physics
 * contact is needed. The outcome is read from three places: the static hit list in
 * SingleGameConfig, the PLAY_EFFECT messages on the bus, and the state of the surface's child
 * nodes. The hit list is shared, so a count is meaningful only if the list was empty before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene3d/ParticleSystem.h"
#include "src/career/SingleGameConfig.h"
#include "src/verararo/aim/ArrowCotrl.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/src/verararo/ShotRig.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using game::SingleGameConfig;
using game::TargetSurface;
using Kind = TargetSurface::TargetSurfacetype;
using verararo_test::BusRecorder;

constexpr const char* kEffectAt = "chip/fx_broken_apple";

class TargetSurfacePropTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The effect is registered from code, with a particle system on a child, so the test can
        // see both that it was spawned and that its children were set playing.
        engine::Resources::RegisterTemplate(
            std::string(TargetSurface::effectPathPrefix) + "fx_broken_apple", "fx_broken_apple",
            [](GameObject& root) {
                GameObject::Create("burst", &root)->AddComponent<engine::ParticleSystem>();
            });
    }
    void TearDown() override {
        // The path has to be put together exactly as in SetUp, or the template would stay
        // registered for later tests.
        engine::Resources::UnregisterTemplate(std::string(TargetSurface::effectPathPrefix) +
                                              "fx_broken_apple");
        GameTest::TearDown();
    }

    // A surface asset with "center", "chip" holding one piece with a kinematic body, "all", and the balloon
    // nodes.
    TargetSurface* MakeSurface(Kind kind) {
        GameObject* root = GameObject::Create("surface");
        GameObject::Create("center", root);
        GameObject* chip = GameObject::Create("chip", root);
        // Watermelon and goblet start whole: "all" is shown and the pieces are hidden until the
        // hit swaps them. For the other kinds "chip" is visible from the start.
        chip->SetActive(kind != Kind::Watermelon && kind != Kind::Goblet);
        GameObject* piece = GameObject::Create("piece", chip);
        piece->AddComponent<engine::SphereCollider>();
        auto* body = piece->AddComponent<engine::Rigidbody>();
        // A kinematic body without gravity keeps the piece in place, so a body that is no longer
        // kinematic can only have been released by the hit.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        GameObject::Create("qiqiu", chip);
        GameObject* burst = GameObject::Create("qiqi_e", chip);
        GameObject::Create("Particle System", burst)->AddComponent<engine::ParticleSystem>();
        GameObject::Create("all", root);
        auto* surface = root->AddComponent<TargetSurface>();
        surface->targetSurfacetype = kind;
        return surface;
    }
    // A shot arrow's collider on a child of the arrow, as arrow assets may place it.
    engine::SphereCollider* Collider(const std::string& name) {
        GameObject* arrow = GameObject::Create(name);
        arrow->AddComponent<game::ArrowCotrl>();
        // The child carries the arrow's name as well, because the surface goes by the name of the
        // collider's own object while ArrowCotrl sits on the parent.
        return GameObject::Create(name, arrow)->AddComponent<engine::SphereCollider>();
    }
};

TEST_F(TargetSurfacePropTest, ArrowsBreakPropsByKind) {
    struct Case {
        Kind kind;
        const char* sound;  // empty: no reaction at all
        bool swaps;         // "all" hidden, "chip" shown
        bool blown;         // pieces made dynamic
        bool effect;        // "fx_broken_apple" under "chip" after 0.1 s
    };
    const Case cases[] = {
        {Kind::Apple, "apple_boom", false, true, true},
        {Kind::Goblet, "bottle_boom", true, true, false},
        {Kind::Watermelon, "waterlemon_boom", true, true, false},
        {Kind::Bottle, "grass_boom", false, true, false},
        {Kind::Plate, "bottle_boom", false, true, false},
        {Kind::Balloon, "AR_BALL_BOOM", false, false, false},
        {Kind::Basic, "", false, false, false},
        {Kind::Thick, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Emptied for each kind, so the size below counts this kind's hit alone.
        SingleGameConfig::CleanHitTargetList();
        TargetSurface* surface = MakeSurface(c.kind);
        GameObject& self = *surface->GetGameObject();
        // A new recorder per kind starts without entries, which lets the comparison below also
        // catch a second sound.
        BusRecorder bus({"PLAY_EFFECT"});
        surface->OnTriggerEnter(*Collider("arrow_3"));
        // Kinds with an empty sound must leave the list, the bus and the nodes untouched.
        const bool reacts = c.sound[0] != '\0';
        ASSERT_EQ(SingleGameConfig::hitTargetList.size(), reacts ? 1u : 0u);
        if (reacts) {
            EXPECT_EQ(SingleGameConfig::hitTargetList.front().Get(), surface);
        }
        EXPECT_EQ(bus.Entries(), reacts ? std::vector<std::string>{std::string("PLAY_EFFECT:") + c.sound}
                                        : std::vector<std::string>{});
        EXPECT_EQ(self.FindChild("all")->ActiveSelf(), !c.swaps);
        // The visibility of "chip" is checked just for the kinds that swap, since the others show
        // it from the beginning.
        if (c.swaps) {
            EXPECT_TRUE(self.FindChild("chip")->ActiveSelf());
        }
        // Releasing a piece means that its body stops being kinematic, hence the negation.
        EXPECT_EQ(!self.FindChild("chip/piece")->GetComponent<engine::Rigidbody>()->IsKinematic(), c.blown);
        if (c.kind == Kind::Balloon) {
            EXPECT_FALSE(self.FindChild("chip/qiqiu")->ActiveSelf());
            EXPECT_TRUE(self.FindChild("chip/qiqi_e/Particle System")
                            ->GetComponent<engine::ParticleSystem>()
                            ->IsPlaying());
        }
        // The first step ends at 0.05 s, before the delay of 0.1 s is over. The three steps after
        // it reach 0.2 s, far enough past the delay that rounding of the frame times cannot
        // matter.
        Step(1, 0.05f);
        EXPECT_EQ(self.FindChild(kEffectAt), nullptr) << "the effect waits 0.1 s";
        Step(3, 0.05f);
        GameObject* effect = self.FindChild(kEffectAt);
        EXPECT_EQ(effect != nullptr, c.effect);
        if (effect) {
            EXPECT_TRUE(effect->FindChild("burst")->GetComponent<engine::ParticleSystem>()->IsPlaying());
        }
    }
}

TEST_F(TargetSurfacePropTest, OnlyArrowCollidersCount) {
    TargetSurface* apple = MakeSurface(Kind::Apple);
    BusRecorder bus({"PLAY_EFFECT"});
    // The name has to begin with "arrow_" in lower case: "arrow" lacks the underscore, "Arrow_1"
    // differs in case and "bow_arrow_1" has the prefix in the middle. Nothing needs to follow the
    // prefix, as the bare "arrow_" below shows.
    for (const char* name : {"arrow", "Arrow_1", "bow_arrow_1", "apple", ""}) {
        apple->OnTriggerEnter(*Collider(name));
    }
    EXPECT_TRUE(SingleGameConfig::hitTargetList.empty());
    EXPECT_TRUE(bus.Entries().empty());
    apple->OnTriggerEnter(*Collider("arrow_"));
    apple->OnTriggerEnter(*Collider("arrow_"));  // entered again before the list is cleared: counted twice
    EXPECT_EQ(SingleGameConfig::hitTargetList.size(), 2u);

    // The arrow on the hand has no ArrowCotrl; a stuck arrow breaks nothing more.
    apple->OnTriggerEnter(*GameObject::Create("arrow_201")->AddComponent<engine::SphereCollider>());
    engine::SphereCollider* stuck = Collider("arrow_202");
    // The flag sits on the parent arrow, so it is reached from the collider's object upwards, just
    // as the arrow is built in Collider.
    stuck->GetGameObject()->GetComponentInParent<game::ArrowCotrl>()->stay = true;
    apple->OnTriggerEnter(*stuck);
    EXPECT_EQ(SingleGameConfig::hitTargetList.size(), 2u);
    // Still the two sounds of the two counted hits; the hand arrow and the stuck one stayed
    // silent.
    EXPECT_EQ(bus.Entries().size(), 2u);
}

TEST_F(TargetSurfacePropTest, MissingChildrenStopTheReactionWithALog) {
    auto* bare = GameObject::Create("bare")->AddComponent<TargetSurface>();
    bare->targetSurfacetype = Kind::Goblet;
    bare->OnTriggerEnter(*Collider("arrow_1"));
    // The hit is counted even though the surface has no children to show it with; the missing node
    // ends just the visible part.
    EXPECT_EQ(SingleGameConfig::hitTargetList.size(), 1u);
    Step(5);
    EXPECT_TRUE(log.Contains("has no child \"chip\""));
}

TEST_F(TargetSurfacePropTest, WalkEndsWithinOneStepWithoutSnapping) {
    TargetSurface* surface = MakeSurface(Kind::Basic);
    GameObject* goal = GameObject::Create("wp0");
    goal->GetTransform().SetPosition({1, 0, 0});
    int reached = 0;
    surface->OnReached = [&](TargetSurface&) { ++reached; };
    surface->SetSpeed(-1);  // the speed's sign is dropped
    surface->MoveTo(&goal->GetTransform());
    Step(1, 0.3f);
    EXPECT_EQ(reached, 0);
    surface->canMove = false;
    Step(3, 0.3f);
    EXPECT_NEAR(surface->GetTransform().Position().x, 0.3f, 1e-4f);
    surface->canMove = true;
    Step(1, 0.3f);
    EXPECT_EQ(reached, 0);
    Step(1, 0.3f);  // 0.1 left, under one step
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(surface->GetTransform().Position().x, 0.9f, 1e-4f) << "not snapped onto the way point";
    // Further frames neither move the surface nor report the same way point again.
    Step(3, 0.3f);
    EXPECT_EQ(reached, 1);
    EXPECT_NEAR(surface->GetTransform().Position().x, 0.9f, 1e-4f);
}

}  // namespace
