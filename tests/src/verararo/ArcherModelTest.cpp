/*
 * Checks how the first-person hand and the archer are assembled from separate assets: skinned
 * parts are combined into one renderer, while arrow, sight and bow effect are mounted as objects
 * on named bones. Spawning sets the bow and runs a frame, after which the results are inspected
 * through bone parents, material names and sub-meshes. Further tests swap equipment on a living
 * model and check which objects survive and which are replaced. The names of the registered assets
 * tie the parts together, so skeleton, renderer and material names are part of what is being
 * tested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "src/data/player/UserData.h"
#include "src/verararo/aim/Breath.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "src/verararo/models/BowEff122.h"
#include "src/verararo/models/CombineHand.h"
#include "src/verararo/models/CombineHero.h"
#include "tests/src/verararo/ShotRig.h"

namespace {

using namespace verararo_test;

// Returns the names in material slot order, which is also the order in which the parts were
// combined.
std::vector<std::string> MaterialNames(const engine::SkinnedMeshRenderer& r) {
    std::vector<std::string> names;
    for (const auto& m : r.Materials()) names.push_back(m->Name());
    return names;
}

class ArcherModelTest : public ShotRig {
protected:
    // Sets BowId between instantiating and the first frame, because the archer builds itself
    // during that frame and has to find the bow already chosen.
    game::CombineHero* SpawnArcher(int bowId) {
        auto templ = engine::Resources::Load<engine::Template>("prefab/hero/archer");
        EXPECT_NE(templ, nullptr);
        engine::GameObject* archer = templ->Instantiate();
        auto* hero = archer->GetComponent<game::CombineHero>();
        hero->BowId = bowId;
        Step(1);
        return hero;
    }
};

TEST_F(ArcherModelTest, HandCombinesHandThenBowAndMountsArrowAndSight) {
    SpawnHero(101);
    engine::GameObject* bones = combine->GetGameObject();
    EXPECT_EQ(bones->Name(), "bones_");
    auto* renderer = bones->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The hand comes first and the bow's two materials follow, so sub-mesh 0 is the hand, 1 the
    // limb and 2 the string.
    EXPECT_EQ(MaterialNames(*renderer),
              (std::vector<std::string>{"hand_skin", "gong_101_limb", "gong_101_string"}));
    ASSERT_EQ(renderer->SharedMesh()->SubMeshCount(), 3) << "sub-meshes stay apart, one per material";
    EXPECT_EQ(renderer->SharedMesh()->GetSubMesh(1)->sourceMesh, "gong_101");
    // The bow's "xian" is not on the hand's skeleton and is skipped; its other bones bind to the hand's.
    EXPECT_EQ(renderer->BoneNames(), (std::vector<std::string>{"Bip", "Hand_R", "J", "J", "miaozhun"}));
    // Bones are listed per part without merging, which is why "J" appears twice. Index 3 is the
    // second "J", so the string is bound to the entry added for the bow.
    EXPECT_EQ(renderer->SharedMesh()->GetSubMesh(2)->boneIndices, (std::vector<int>{3}));

    ASSERT_TRUE(combine->arrow);
    EXPECT_EQ(combine->arrow->Parent()->Name(), "J");
    EXPECT_EQ(combine->arrow->GetTransform().LocalPosition(), engine::Vector3::zero());
    ASSERT_TRUE(combine->miaozhun);
    EXPECT_EQ(combine->miaozhun->Parent()->Name(), "miaozhun");
    ASSERT_NE(combine->GetZhunxing(), nullptr);
    EXPECT_EQ(combine->GetZhunxing()->Name(), "zhongxindian");
    engine::Transform* anchor = combine->GetCamera();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "cameraPos");
    // The camera anchor hangs below the sight's centre point, so it moves with the sight and
    // exists only when a sight is mounted.
    EXPECT_EQ(anchor->Parent(), combine->GetZhunxing());
    EXPECT_LT(engine::Vector3::Distance(anchor->Position(), engine::Vector3::zero()), 1e-5f)
        << "the anchor keeps the world origin where it was made";
    EXPECT_LT(engine::Vector3::Distance(breath->GetHandArrowPos(), combine->arrow->GetTransform().Position()),
              1e-6f);
}

TEST_F(ArcherModelTest, RendererNamesMustBeUniqueAcrossTheAssets) {
    // A bow whose renderer is named like the hand's: only the hand's is collected.
    engine::Resources::RegisterTemplate("prefab/bow/gong_199", "gong_199", [](engine::GameObject& root) {
        // The renderer's object name is what collides here; mesh and material are called
        // "impostor" so that they would be recognised if they got into the result.
        auto* r = engine::GameObject::Create("hand_mesh", &root)->AddComponent<engine::SkinnedMeshRenderer>();
        r->SetSharedMesh(std::make_shared<engine::Mesh>("impostor"));
        r->SetMaterials({std::make_shared<engine::Material>("impostor")});
    });
    SpawnHero(199);
    auto* renderer = combine->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(MaterialNames(*renderer), (std::vector<std::string>{"hand_skin"}));
    EXPECT_TRUE(log.Contains("a second skinned renderer named \"hand_mesh\""));
    // Templates are registered for the whole process, so this one is removed again to keep it from
    // later tests.
    engine::Resources::UnregisterTemplate("prefab/bow/gong_199");
}

TEST_F(ArcherModelTest, MissingBonesLeaveThePartUnmounted) {
    engine::Resources::Load<engine::Template>("prefab/hero/bones");
    // A bare object without any bones, so neither the arrow's parent nor the sight's can be found.
    // The frame must pass without mounting either part.
    auto* hand = engine::GameObject::Create("bones")->AddComponent<game::CombineHand>();
    hand->arrowParentName = "nothing";
    hand->ArrowSkin = "prefab/arrow/arrow_201";
    hand->SightSkin = "prefab/miaozhun/maozhun_301";
    hand->BowSkin = "prefab/bow/gong_101";
    Step(1);
    EXPECT_FALSE(hand->arrow);
    EXPECT_FALSE(hand->miaozhun) << "a bare object has no \"miaozhun\" either";
    // The anchor belongs under the sight, so without a sight there is none and null is returned.
    EXPECT_EQ(hand->GetCamera(), nullptr);
}

TEST_F(ArcherModelTest, BowEffectFromCategory122FadedWhileDrawing) {
    struct Case {
        int bow;
        bool effect;
    };
    // 121 and 122 lie on both sides of the boundary. The order matters too, because the code after
    // the loop goes on with the hand spawned for 122.
    for (const Case& c : {Case{121, false}, Case{122, true}}) {
        SpawnHero(c.bow);
        EXPECT_EQ(static_cast<bool>(breath->bowEffScript), c.effect) << "hand, bow " << c.bow;
        game::CombineHero* archer = SpawnArcher(c.bow);
        EXPECT_EQ(static_cast<bool>(archer->effGO), c.effect) << "archer, bow " << c.bow;
        if (c.effect) {
            EXPECT_EQ(archer->effGO->Parent()->Name(), "effRoot");
        }
    }
    auto* eff = dynamic_cast<game::BowEff122*>(breath->bowEffScript.Get());
    ASSERT_NE(eff, nullptr);
    EXPECT_EQ(eff->GetGameObject()->Parent()->Name(), "effRoot");
    ASSERT_TRUE(eff->smoke);
    EXPECT_TRUE(eff->smoke->IsEmitting());

    ctrl->Ready();
    engine::Input::PointerDown({100, 100});
    Step(1);
    EXPECT_FALSE(eff->smoke->IsEmitting()) << "drawing fades the smoke";
    // Emission stops while existing particles run out, so fading is told apart from removing the
    // smoke at once.
    EXPECT_TRUE(eff->smoke->IsAlive()) << "particles already out live on";
    breath->Idle();
    Step(1);
    EXPECT_TRUE(eff->smoke->IsEmitting()) << "back at rest the smoke plays again";
}

TEST_F(ArcherModelTest, ArcherWearsTheEquippedBowTintedWhiteAndTheArrowOnXian) {
    // The arrow is read from the player's equipment, since SpawnArcher passes only the bow.
    game::UserData::GetInstance().EquipedBowId = 105;
    game::UserData::GetInstance().EquipedArrowId = 203;
    game::CombineHero* archer = SpawnArcher(105);
    auto* renderer = archer->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(MaterialNames(*renderer), (std::vector<std::string>{"gong_105_limb", "gong_105_string"}));
    for (const auto& m : renderer->Materials()) EXPECT_EQ(m->GetColor(), engine::Color::White()) << m->Name();
    EXPECT_TRUE(archer->Combined());
    ASSERT_TRUE(archer->arrow);
    EXPECT_EQ(archer->arrow->Name(), "arrow_203");
    EXPECT_EQ(archer->arrow->Parent()->Name(), "xian");
    engine::Vector3 euler = archer->arrow->GetTransform().LocalEulerAngles();
    // 270 is a quarter turn of -90 degrees about y in the 0 to 360 range; it aligns the arrow on
    // the string's bone.
    EXPECT_NEAR(euler.y, 270, 1e-3f);
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
}

TEST_F(ArcherModelTest, RefreshEquipRebuildsKeepingArrowAndSight) {
    game::CombineHero* archer = SpawnArcher(101);
    archer->MountMiaozhun("prefab/miaozhun/maozhun_305");
    ASSERT_TRUE(archer->miaozhun);
    EXPECT_EQ(archer->miaozhun->Parent()->Name(), "miaozhun");
    // Raw pointers are kept to compare identity: a new arrow of the same name would pass a name
    // check but not this one.
    engine::GameObject* arrow = archer->arrow.Get();
    engine::GameObject* sight = archer->miaozhun.Get();
    auto* renderer = archer->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    const auto firstMesh = renderer->SharedMesh();

    // Starts with the bow already worn, so a refresh with the same id must rebuild the mesh as
    // well.
    for (int bow : {101, 122}) {
        archer->RefreshEquip(bow);
        Step(1);
        EXPECT_EQ(archer->arrow.Get(), arrow) << "bow " << bow;
        EXPECT_EQ(archer->miaozhun.Get(), sight) << "bow " << bow;
        // The existing renderer is reused; adding one per refresh would draw the old bow together
        // with the new one.
        EXPECT_EQ(archer->GetGameObject()->GetComponents<engine::SkinnedMeshRenderer>().size(), 1u);
        EXPECT_NE(renderer->SharedMesh(), firstMesh) << "a new combined mesh each time";
        EXPECT_EQ(MaterialNames(*renderer),
                  (std::vector<std::string>{"gong_" + std::to_string(bow) + "_limb",
                                            "gong_" + std::to_string(bow) + "_string"}));
    }
    EXPECT_TRUE(archer->effGO) << "the new bow's effect is mounted";
    archer->RefreshEquip(101);
    Step(1);
    EXPECT_FALSE(archer->effGO) << "and goes with it";

    // In contrast to RefreshEquip, these two calls do replace their object, so the sight carries
    // the new name and the arrow is a different instance.
    archer->RefreshMiaozhun("prefab/miaozhun/maozhun_306");
    archer->RefreshArrow();
    Step(1);
    ASSERT_TRUE(archer->miaozhun);
    EXPECT_EQ(archer->miaozhun->Name(), "maozhun_306");
    ASSERT_TRUE(archer->arrow);
    EXPECT_NE(archer->arrow.Get(), arrow);
    EXPECT_EQ(archer->arrow->Parent()->Name(), "xian");
}

TEST_F(ArcherModelTest, HandArrowCanBeReplacedAndPutBackOnItsBone) {
    SpawnHero(101);
    engine::GameObject* first = combine->arrow.Get();
    // ChangeArrow mounts the sight again along with the arrow, so the new skin must be set before
    // the call to be picked up.
    combine->SightSkin = "prefab/miaozhun/maozhun_306";
    combine->ChangeArrow();
    Step(1);
    ASSERT_TRUE(combine->arrow);
    EXPECT_NE(combine->arrow.Get(), first);
    EXPECT_EQ(combine->arrow->Parent()->Name(), "J");
    EXPECT_EQ(combine->GetGameObject()->FindAllDeep("maozhun_306").size(), 1u) << "the sight is mounted again";
    EXPECT_TRUE(combine->GetGameObject()->FindAllDeep("maozhun_301").empty()) << "the sight is not doubled";
    ASSERT_TRUE(combine->miaozhun);
    // The centre point must come from the new sight; a pointer kept from the old one would refer
    // to an object that has been replaced.
    EXPECT_EQ(combine->GetZhunxing(), &combine->miaozhun->FindChild("zhongxindian")->GetTransform());

    engine::GameObject* arrow = combine->arrow.Get();
    // Hides the arrow and takes it off its bone, the state from which ReMountEquip has to restore
    // it.
    arrow->SetActive(false);
    arrow->GetTransform().SetParent(nullptr, true);
    combine->ReMountEquip();
    // The remount waits 0.02 s, which is longer than one frame and shorter than two, so the arrow
    // returns on the second step.
    Step(1);
    EXPECT_FALSE(arrow->ActiveSelf()) << "0.02 s have not passed";
    Step(1);
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_EQ(arrow->Parent()->Name(), "J");
    EXPECT_EQ(arrow->GetTransform().LocalPosition(), engine::Vector3::zero());
    EXPECT_FALSE(combine->GetGameObject()->ActiveSelf()) << "the hand is hidden";
}

// The login reply's sex picks the player's body; only the known values (and the record's default "null",
// which has a body of its own) name a resource.
TEST_F(ArcherModelTest, OnlyAKnownSexNamesABody) {
    struct Case {
        const char* sex;
        const char* path;  // none: no body
    };
    // Values must match exactly: a trailing space, an empty text or a relative path gives no body,
    // so text from the reply cannot lead to another resource.
    const Case cases[] = {
        {"0", "prefab/hero/hero_0"}, {"1", "prefab/hero/hero_1"}, {"null", "prefab/hero/hero_null"},
        {"2", nullptr},              {"../ui/Top", nullptr},      {"", nullptr},
        {"1 ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sex \"") + c.sex + "\"");
        // Clears the warning of an earlier rejected value, which would otherwise make the next
        // case's log check meaningless.
        log.Clear();
        const std::optional<std::string> path = game::CombineHero::BodyPath(c.sex);
        if (c.path) {
            EXPECT_EQ(path, std::optional<std::string>(c.path));
            EXPECT_FALSE(log.Contains("names no archer body"));
        } else {
            EXPECT_FALSE(path);
            EXPECT_TRUE(log.Contains("names no archer body"));
        }
    }
}

}  // namespace
