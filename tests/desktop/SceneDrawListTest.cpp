#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/desktop/SceneDrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"
#include "tests/support/EngineTest.h"

using desktop::SceneDrawList;
using desktop::SceneItem;
using engine::Color;
using engine::Primitive;
using engine::Vector3;

namespace {

class SceneDrawListTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty result means the table loaded; a failure here is fatal, so the test body does
        // not run. The pattern "gong_*" serves the name gong_101 and holds two sub-meshes, each of
        // one part.
        ASSERT_EQ(engine::MeshStandIns::LoadTableText(R"({
            "gong_*": [{"parts": [{"shape": "cube", "position": [0, 1, 0]}]},
                       {"parts": [{"shape": "cylinder", "bone": 1, "color": "#00ff00", "alpha": 0.5}]}],
            "hand": [{"parts": [{"shape": "sphere", "bone": 5}]}]
        })"),
                  "");
    }
    static std::shared_ptr<engine::Material> Paint(Color c, const char* shader = "Standard") {
        auto m = std::make_shared<engine::Material>("m", shader);
        m->SetColor(c);
        return m;
    }
    // The model matrix applied to the local origin gives the point where the item's centre lands,
    // which leaves out scale and rotation.
    static Vector3 Origin(const SceneItem& item) { return item.model.MultiplyPoint3x4({0, 0, 0}); }
};

TEST_F(SceneDrawListTest, MeshRenderersBecomePlacedPrimitives) {
    engine::GameObject* ring = engine::GameObject::Create("ring");
    ring->GetTransform().SetPosition({0, 1.71f, 10});
    ring->GetTransform().SetLocalScale({0.82f, 0.82f, 0.01f});
    auto* disc = ring->AddComponent<engine::MeshRenderer>();
    disc->SetMeshName("disc");
    disc->SetSharedMaterial(Paint(Color::Red()));

    engine::GameObject* bow = engine::GameObject::Create("bow");
    bow->GetTransform().SetPosition({2, 0, 0});
    auto* limbs = bow->AddComponent<engine::MeshRenderer>();
    limbs->SetMeshName("gong_101");
    limbs->SetMaterials({Paint(Color::Blue(), "Unlit/Color")});  // one material for two sub-meshes

    // Three renderers that must add no item, each for a different reason: component disabled,
    // object inactive, mesh name absent from the table. The first two use the valid name "cube",
    // so only their state can keep them out.
    for (const char* silent : {"off", "hidden", "unknown"}) {
        engine::GameObject* o = engine::GameObject::Create(silent);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMeshName(std::string(silent) == "unknown" ? "frame_nothing" : "cube");
        if (std::string(silent) == "off") r->SetEnabled(false);
        if (std::string(silent) == "hidden") o->SetActive(false);
    }

    const std::vector<SceneItem> items = SceneDrawList::Build();
    // One item for the disc, two for the bow's sub-meshes, none for the silent three. The
    // assertion is fatal because the lines below index the list.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].shape, Primitive::Disc);
    EXPECT_EQ(items[0].color, Color::Red());
    EXPECT_TRUE(items[0].lit);
    const Vector3 edge = items[0].model.MultiplyPoint3x4({1, 0, 0});
    EXPECT_NEAR(edge.x, 0.82f, 1e-5f) << "the unit disc's rim, scaled by the transform";
    EXPECT_NEAR(edge.z, 10, 1e-5f);

    EXPECT_EQ(items[1].shape, Primitive::Cube);
    EXPECT_NEAR(Origin(items[1]).x, 2, 1e-5f);
    // The bow stands at y = 0 and the cube part at y = 1 inside the mesh, so 0 + 1 = 1.
    EXPECT_NEAR(Origin(items[1]).y, 1, 1e-5f) << "the part's own place inside the mesh";
    EXPECT_FALSE(items[1].lit) << "an Unlit shader";
    EXPECT_EQ(items[2].shape, Primitive::Cylinder);
    EXPECT_EQ(items[2].color, (Color{0, 1, 0, 0.5f})) << "the part's colour and alpha, not the material's";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "frame_nothing"));
}

TEST_F(SceneDrawListTest, SkinnedPartsRideOnTheirSubMeshBones) {
    engine::GameObject* hero = engine::GameObject::Create("hero");
    engine::GameObject* grip = engine::GameObject::Create("J", hero);
    grip->GetTransform().SetPosition({0, 1.7f, 0.4f});
    engine::GameObject* sight = engine::GameObject::Create("miaozhun", hero);
    sight->GetTransform().SetPosition({0.05f, 1.71f, 0.09f});
    auto* skinned = hero->AddComponent<engine::SkinnedMeshRenderer>();
    // The middle bone has a name but a null transform. Sub-meshes refer to these entries by index:
    // 0 is the grip, 1 the null one, 2 the sight.
    skinned->SetBones({&grip->GetTransform(), nullptr, &sight->GetTransform()}, {"J", "xian", "miaozhun"});
    auto mesh = std::make_shared<engine::Mesh>("combined");
    mesh->AddSubMesh(engine::Mesh::SubMesh{"gong_101", 0, {0}});  // limbs on the grip
    // A part's bone number indexes the sub-mesh's own list, not the renderer's: bone 1 in {0, 2}
    // is entry 2.
    mesh->AddSubMesh(
        engine::Mesh::SubMesh{"gong_101", 1, {0, 2}});  // the string's part sits on bone 1: the sight
    mesh->AddSubMesh(engine::Mesh::SubMesh{"gong_101", 7, {0}});  // no such sub-mesh in the stand-in
    // The part asks for bone 5 of a one-entry list whose sole entry is the null bone, so no
    // transform can be found for it.
    mesh->AddSubMesh(engine::Mesh::SubMesh{"hand", 0, {1}});      // a bone known by name only
    skinned->SetSharedMesh(mesh);
    skinned->SetMaterials(
        {Paint(Color::White()), Paint(Color::Black()), Paint(Color::Gray()), Paint(Color::Yellow())});

    const std::vector<SceneItem> items = SceneDrawList::Build();
    // Four sub-meshes give three items, since number 7 draws nothing.
    ASSERT_EQ(items.size(), 3u);
    // Grip height 1.7 plus the part's own 1 gives 2.7.
    EXPECT_NEAR(Origin(items[0]).y, 2.7f, 1e-5f) << "one above the grip";
    EXPECT_NEAR(Origin(items[0]).z, 0.4f, 1e-5f);
    EXPECT_EQ(items[0].color, Color::White());
    EXPECT_NEAR(Origin(items[1]).x, 0.05f, 1e-5f) << "on the sub-mesh's second bone";
    EXPECT_NEAR(Origin(items[1]).z, 0.09f, 1e-5f);
    EXPECT_EQ(items[2].shape, Primitive::Sphere);
    EXPECT_NEAR(Origin(items[2]).y, 0, 1e-5f) << "a missing bone: the renderer's own place";
    // The skipped sub-mesh still uses up its material slot: this third item comes from sub-mesh 3
    // and takes Yellow, not Gray.
    EXPECT_EQ(items[2].color, Color::Yellow()) << "material k for sub-mesh k";
}

}  // namespace
