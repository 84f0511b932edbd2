/*
 * Checks how several skinned renderers are merged into one on a target object, and how materials
 * and their copies behave. Source renderers are built with small meshes whose sub-meshes hold just
 * bone indices; CombineSkinned merges their bone lists by name, renumbers the indices and looks
 * for matching bones under the target. The tests then compare sub-meshes, materials, names and
 * bound transforms, which must stay in step with each other by index. Faulty sources are expected
 * to be skipped or trimmed with a log entry and not to fail the whole merge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/MeshCombiner.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class MeshCombinerTest : public testing_support::EngineTest {};

// Keeps the renderer's order, since the position of a material decides which sub-mesh it draws.
std::vector<std::string> MaterialNames(const SkinnedMeshRenderer& r) {
    std::vector<std::string> names;
    for (auto& m : r.Materials()) names.push_back(m->Name());
    return names;
}

// Builds a source renderer whose bones are named only (an asset's skeleton that is not in the scene).
SkinnedMeshRenderer* Source(GameObject* holder, const std::string& mesh, std::vector<std::string> bones,
                            std::vector<std::vector<int>> subMeshBones) {
    GameObject* g = GameObject::Create(mesh, holder);
    auto* r = g->AddComponent<SkinnedMeshRenderer>();
    auto m = std::make_shared<Mesh>(mesh);
    std::vector<std::shared_ptr<Material>> materials;
    // Each inner list is one sub-mesh, and its numbers are indices into the bones argument. Each
    // sub-mesh gets one material, named for example hand_mat0 and hand_mat1, so that its origin
    // can be read off after the merge.
    for (size_t i = 0; i < subMeshBones.size(); ++i) {
        m->AddSubMesh(subMeshBones[i]);
        materials.push_back(std::make_shared<Material>(mesh + "_mat" + std::to_string(i)));
    }
    r->SetSharedMesh(m);
    // Names alone, no transforms: the merge then has nothing to fall back on when the target lacks
    // a bone.
    r->SetBoneNames(std::move(bones));
    r->SetMaterials(std::move(materials));
    return r;
}

TEST_F(MeshCombinerTest, KeepsSubMeshesMaterialsAndFirstSeenBoneOrder) {
    // The hand's skeleton in the scene; "hidden" is an inactive bone the combine must not bind to.
    GameObject* hand = GameObject::Create("bones");
    GameObject* root = GameObject::Create("root", hand);
    GameObject* arm = GameObject::Create("arm", root);
    GameObject* j = GameObject::Create("J", arm);
    GameObject* top = GameObject::Create("bowTop", j);
    GameObject* hidden = GameObject::Create("bowBottom", j);
    hidden->SetActive(false);

    GameObject* assets = GameObject::Create("assets");
    SkinnedMeshRenderer* handMesh = Source(assets, "hand", {"root", "arm", "J"}, {{0, 1}, {1, 2}});
    SkinnedMeshRenderer* bowMesh = Source(assets, "bow", {"J", "bowTop", "bowBottom"}, {{0, 1, 2}});
    // Lists its bones in another order than the bow does, so copying the indices over unchanged
    // would give wrong numbers.
    SkinnedMeshRenderer* stringMesh = Source(assets, "string", {"bowBottom", "bowTop"}, {{1, 0}, {0}});

    SkinnedMeshRenderer* out = MeshCombiner::CombineSkinned({handMesh, bowMesh, stringMesh}, hand);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetGameObject(), hand);
    // Read before the second combine further down, which gives this renderer another mesh.
    const Mesh& mesh = *out->SharedMesh();
    ASSERT_EQ(mesh.SubMeshCount(), 5) << "every sub-mesh of every source, kept apart";

    struct Expect {
        std::string source;
        int sub;
        std::vector<int> bones;
    };
    // The merged bones are root 0, arm 1, J 2, bowTop 3, bowBottom 4. The bow's 0, 1, 2 are J,
    // bowTop and bowBottom, so they become 2, 3, 4. The string's {1, 0} is bowTop then bowBottom,
    // so {3, 4}, and its {0} becomes {4}.
    std::vector<Expect> expected = {
        {"hand", 0, {0, 1}},   {"hand", 1, {1, 2}}, {"bow", 0, {2, 3, 4}},
        {"string", 0, {3, 4}}, {"string", 1, {4}},
    };
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE("sub-mesh " + std::to_string(k));
        const Mesh::SubMesh* s = mesh.GetSubMesh(static_cast<int>(k));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sourceMesh, expected[k].source);
        // Counted within the source mesh, so it starts again at 0 for each source while k runs on.
        EXPECT_EQ(s->sourceSubMesh, expected[k].sub);
        EXPECT_EQ(s->boneIndices, expected[k].bones);
    }
    EXPECT_EQ(MaterialNames(*out),
              (std::vector<std::string>{"hand_mat0", "hand_mat1", "bow_mat0", "string_mat0", "string_mat1"}))
        << "material k draws sub-mesh k";
    // J, bowTop and bowBottom occur in two sources each but are listed once, at the place where
    // they were first met.
    EXPECT_EQ(out->BoneNames(), (std::vector<std::string>{"root", "arm", "J", "bowTop", "bowBottom"}));
    std::vector<Transform*> bones = out->Bones();
    ASSERT_EQ(bones.size(), 5u);
    EXPECT_EQ(bones[0], &root->GetTransform()) << "bound to the target's own skeleton";
    EXPECT_EQ(bones[2], &j->GetTransform());
    EXPECT_EQ(bones[3], &top->GetTransform());
    EXPECT_EQ(bones[4], nullptr) << "an inactive bone is not bound; the name-only source bone stays";
    EXPECT_EQ(out->Materials()[2], bowMesh->Materials()[0]) << "materials are shared, not copied";
    // None of the sources has a root bone set, and the target's own transform takes its place.
    EXPECT_EQ(out->RootBone(), &hand->GetTransform());

    // Re-dressing replaces the combined mesh on the same renderer.
    SkinnedMeshRenderer* again = MeshCombiner::CombineSkinned({bowMesh}, hand);
    EXPECT_EQ(again, out);
    EXPECT_EQ(again->SharedMesh()->SubMeshCount(), 1);
    // The numbering starts afresh: J is 0 again and not 2, so nothing of the earlier outfit's bone
    // list is carried over.
    EXPECT_EQ(again->SharedMesh()->GetSubMesh(0)->boneIndices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(again->BoneNames(), (std::vector<std::string>{"J", "bowTop", "bowBottom"}));
}

TEST_F(MeshCombinerTest, SourceBoneTransformsAndBadSourcesAreHandled) {
    GameObject* target = GameObject::Create("archer");
    GameObject* xian = GameObject::Create("xian", target);

    GameObject* asset = GameObject::Create("gong_3");
    GameObject* assetBone = GameObject::Create("grip", asset);
    GameObject* assetXian = GameObject::Create("xian", asset);
    auto* bow = asset->AddComponent<SkinnedMeshRenderer>();
    auto m = std::make_shared<Mesh>("gong");
    // The renderer gets two bones below, so 0 and 1 are valid and 7 points past the end.
    m->AddSubMesh(std::vector<int>{0, 1, 7});
    bow->SetSharedMesh(m);
    // Real transforms this time, not just names. The target has a "xian" of its own but no "grip",
    // which gives one bone to rebind and one to keep.
    bow->SetBones({&assetBone->GetTransform(), &assetXian->GetTransform()});
    bow->SetRootBone(&assetXian->GetTransform());
    // One material more than there are sub-meshes, to bring out the warning about the mismatch.
    bow->SetMaterials({std::make_shared<Material>("gong_mat"), std::make_shared<Material>("extra")});

    GameObject* empty = GameObject::Create("empty");
    auto* noMesh = empty->AddComponent<SkinnedMeshRenderer>();

    // The null entry and the renderer without a mesh are passed over with one log entry each, and
    // the bow after them is still merged.
    SkinnedMeshRenderer* out = MeshCombiner::CombineSkinned({nullptr, noMesh, bow}, target);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->SharedMesh()->SubMeshCount(), 1);
    EXPECT_EQ(out->SharedMesh()->GetSubMesh(0)->boneIndices, (std::vector<int>{0, 1})) << "index 7 dropped";
    std::vector<Transform*> bones = out->Bones();
    EXPECT_EQ(bones[0], &assetBone->GetTransform()) << "no such bone on the target: the source's stays";
    EXPECT_EQ(bones[1], &xian->GetTransform()) << "bound by name to the target's bone";
    // The root bone is looked up by name like the others, so it moves from the asset's "xian" to
    // the target's.
    EXPECT_EQ(out->RootBone(), &xian->GetTransform());
    EXPECT_EQ(log.Count("skipped"), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "outside its 2 bones"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 materials for 1 sub-meshes"));
    // Without a target there is no object to put the result on, so the call returns null and logs
    // an error.
    EXPECT_EQ(MeshCombiner::CombineSkinned({bow}, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no target"));
}

TEST_F(MeshCombinerTest, MaterialsHoldPropertiesAndCopiesAreIndependent) {
    auto red = std::make_shared<Material>("qiqiu_red", "Unlit/Color");
    EXPECT_EQ(red->GetColor(), Color::White()) << "main colour defaults to white";
    red->SetColor(Color::Red());
    red->SetFloat("_Glossiness", 0.25f);
    red->SetMainTexture("balloon_tex");
    // The colour and main texture setters store under _Color and _MainTex, so both can also be
    // found by property name.
    EXPECT_TRUE(red->HasProperty("_Color"));
    EXPECT_TRUE(red->HasProperty("_Glossiness"));
    EXPECT_TRUE(red->HasProperty("_MainTex"));
    EXPECT_FALSE(red->HasProperty("_Cutoff"));
    // Reading a float that was not set gives 0 and no failure; HasProperty is the way to tell it
    // from a stored 0.
    EXPECT_FLOAT_EQ(red->GetFloat("_Cutoff"), 0.0f);
    EXPECT_EQ(red->MainTexture(), "balloon_tex");

    std::shared_ptr<Material> copy = red->Clone();
    copy->SetColor(Color::White());
    // The copy has its own property values, so its tint must not reach the renderers that share
    // the first material.
    EXPECT_EQ(red->GetColor(), Color::Red()) << "tinting a copy leaves the shared one";
    EXPECT_EQ(copy->Name(), "qiqiu_red");
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glossiness"), 0.25f);

    GameObject* g = GameObject::Create("qiqiu");
    auto* renderer = g->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
    renderer->SetSharedMaterial(red);
    // The second call replaces the material instead of adding one, so the list stays at one entry.
    renderer->SetSharedMaterial(copy);
    EXPECT_EQ(renderer->Materials().size(), 1u);
    EXPECT_EQ(renderer->SharedMaterial(), copy.get());
    // One bone against an empty second list does not match up, so the call is refused.
    EXPECT_FALSE(g->AddComponent<SkinnedMeshRenderer>()->SetBones({nullptr}, {}));
}

}  // namespace
