#include "app/desktop/SceneDrawList.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"

namespace desktop {

namespace {

using engine::Matrix4x4;
using engine::Vector3;

void WarnNoStandIn(const std::string& mesh) {
    static std::set<std::string> warned;
    if (warned.insert(mesh).second) {
        engine::Log::Warning("Renderer: no stand-in for mesh '" + mesh +
                             "' in the stand-in table; not drawn");
    }
}

const engine::Material* MaterialFor(const std::vector<std::shared_ptr<engine::Material>>& materials,
                                    size_t k) {
    if (materials.empty()) return nullptr;
    return materials[std::min(k, materials.size() - 1)].get();
}

engine::Color ColourOf(const engine::StandInPart& part, const engine::Material* material) {
    engine::Color c = part.color ? *part.color : material ? material->GetColor() : engine::Color::White();
    c.a *= part.alpha;
    return c;
}

bool Lit(const engine::Material* material) {
    return !material || material->Shader().find("Unlit") == std::string::npos;
}

class Builder {
public:
    std::vector<SceneItem> items;

    void Walk(const engine::GameObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (auto* mesh : object.GetComponents<engine::MeshRenderer>()) {
            if (mesh->Enabled()) AddMesh(*mesh);
        }
        for (auto* skinned : object.GetComponents<engine::SkinnedMeshRenderer>()) {
            if (skinned->Enabled()) AddSkinned(*skinned);
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i));
    }

private:
    void AddMesh(const engine::MeshRenderer& renderer) {
        const engine::MeshStandIn* standIn = engine::MeshStandIns::Find(renderer.MeshName());
        if (!standIn) {
            WarnNoStandIn(renderer.MeshName());
            return;
        }
        const Matrix4x4 world = renderer.GetTransform().LocalToWorldMatrix();
        for (size_t k = 0; k < standIn->subMeshes.size(); ++k) {
            const engine::Material* material = MaterialFor(renderer.Materials(), k);
            for (const auto& part : standIn->subMeshes[k].parts) {
                items.push_back({part.shape, world * part.pose, ColourOf(part, material), Lit(material),
                                 renderer.MeshName(), renderer.GetGameObject()});
            }
        }
    }

    void AddSkinned(const engine::SkinnedMeshRenderer& renderer) {
        const std::vector<engine::Transform*> bones = renderer.Bones();
        const auto& mesh = renderer.SharedMesh();
        if (!mesh) return;
        if (mesh->SubMeshCount() == 0) {
            std::vector<int> all(bones.size());
            for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
            const engine::MeshStandIn* standIn = engine::MeshStandIns::Find(mesh->Name());
            if (!standIn) return WarnNoStandIn(mesh->Name());
            for (size_t k = 0; k < standIn->subMeshes.size(); ++k) {
                AddSkinnedSub(renderer, standIn->subMeshes[k], all, bones,
                              MaterialFor(renderer.Materials(), k), mesh->Name());
            }
            return;
        }
        for (size_t k = 0; k < mesh->SubMeshes().size(); ++k) {
            const auto& sub = mesh->SubMeshes()[k];
            const engine::MeshStandIn* standIn = engine::MeshStandIns::Find(sub.sourceMesh);
            if (!standIn) {
                WarnNoStandIn(sub.sourceMesh);
                continue;
            }
            if (sub.sourceSubMesh < 0 || static_cast<size_t>(sub.sourceSubMesh) >= standIn->subMeshes.size())
                continue;
            AddSkinnedSub(renderer, standIn->subMeshes[static_cast<size_t>(sub.sourceSubMesh)],
                          sub.boneIndices, bones, MaterialFor(renderer.Materials(), k), sub.sourceMesh);
        }
    }

    void AddSkinnedSub(const engine::SkinnedMeshRenderer& renderer, const engine::StandInSubMesh& sub,
                       const std::vector<int>& boneIndices, const std::vector<engine::Transform*>& bones,
                       const engine::Material* material, std::string_view meshName) {
        // The sub-mesh's own bones, those known by transform; a part on a missing one rides on the renderer.
        std::vector<const engine::Transform*> own;
        for (int index : boneIndices) {
            if (index >= 0 && static_cast<size_t>(index) < bones.size() &&
                bones[static_cast<size_t>(index)]) {
                own.push_back(bones[static_cast<size_t>(index)]);
            }
        }
        for (const auto& part : sub.parts) {
            const engine::Transform& carrier = static_cast<size_t>(part.bone) < own.size()
                                                   ? *own[static_cast<size_t>(part.bone)]
                                                   : renderer.GetTransform();
            items.push_back({part.shape, carrier.LocalToWorldMatrix() * part.pose, ColourOf(part, material),
                             Lit(material), meshName, renderer.GetGameObject()});
        }
    }
};

}  // namespace

std::vector<SceneItem> SceneDrawList::Build() {
    Builder builder;
    for (const auto& root : engine::World::Instance().Roots()) builder.Walk(*root);
    return std::move(builder.items);
}

}  // namespace desktop
