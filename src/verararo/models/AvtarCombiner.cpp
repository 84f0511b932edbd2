/*
 * Works in two stages that share an AvtarInfo: GetSkinMeshInfo appends one record per skinned
 * renderer, and Generate flattens the records into a single renderer. The order of collection
 * matters, because it decides which of two equally named renderers is kept and in what order
 * sub-meshes and materials are laid out. CreateAsset and CreateBowEffect stand apart from this and
 * return separate objects for the caller to parent.
 */
#include "src/verararo/models/AvtarCombiner.h"

#include <functional>
#include <map>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"

namespace game {

// A linear search, as the entries are kept in a list whose order Generate relies on.
bool AvtarInfo::Has(const std::string& name) const {
    for (const auto& [key, value] : skmr) {
        if (key == name) return true;
    }
    return false;
}

bool AvtarCombiner::GetSkinMeshInfo(const std::string& path, AvtarInfo& info) {
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("AvtarCombiner: no model asset \"" + path + "\"; nothing collected from it");
        return false;
    }
    // Built under an inactive holder so that none of the asset's behaviours wake up; meshes and material
    // copies outlive the scratch tree.
    engine::GameObject* holder = engine::GameObject::Create("AvtarAssetScratch");
    holder->SetActive(false);
    engine::GameObject* asset = templ->Instantiate(holder);
    if (asset) GetSkinMeshInfo(*asset, info);
    engine::World::Instance().DestroyImmediate(holder);
    return true;
}

void AvtarCombiner::GetSkinMeshInfo(engine::GameObject& asset, AvtarInfo& info) {
    for (engine::SkinnedMeshRenderer* renderer :
         asset.GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        const std::string& name = renderer->GetGameObject()->Name();
        if (info.Has(name)) {
            engine::Log::Error("AvtarCombiner: a second skinned renderer named \"" + name +
                               "\" is refused; renderer names must be unique across a model's assets");
            continue;
        }
        SkinMeshInfo record;
        record.bonesName = renderer->BoneNames();
        record.mesh = renderer->SharedMesh();
        for (const auto& material : renderer->Materials()) {
            // Cloned so that the white tint in Generate does not reach the asset's own material.
            // An empty slot is kept as null, because dropping it would shift the later materials
            // onto the wrong sub-meshes.
            record.materials.push_back(material ? material->Clone() : nullptr);
        }
        info.skmr.emplace_back(name, std::move(record));
    }
}

engine::GameObject& AvtarCombiner::Generate(engine::GameObject& root, const AvtarInfo& info,
                                            bool whiteMaterials) {
    std::vector<engine::Transform*> transforms;
    // Walks depth first with the parent ahead of its children, so of several transforms with the
    // same name the first in this order is bound. An inactive child is left out together with
    // everything below it; the root itself is not tested.
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        transforms.push_back(&o.GetTransform());
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            engine::GameObject* child = o.Child(i);
            if (child->ActiveSelf()) walk(*child);
        }
    };
    walk(root);
    auto firstNamed = [&transforms](const std::string& name) -> engine::Transform* {
        for (engine::Transform* t : transforms) {
            if (t->Name() == name) return t;
        }
        return nullptr;
    };

    auto mesh = std::make_shared<engine::Mesh>(root.Name() + "_combined");
    std::vector<engine::Transform*> bones;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const auto& [name, record] : info.skmr) {
        // Where each of this entry's bones landed in the merged list; -1 for a bone the skeleton lacks.
        std::vector<int> remap;
        // Each entry appends its own bones, so a bone used by two entries is listed twice. With 5
        // bones already merged and an entry naming A, X, B where the skeleton lacks X, remap
        // becomes 5, -1, 6 and the merged list grows to 7.
        for (const std::string& bone : record.bonesName) {
            engine::Transform* t = firstNamed(bone);
            remap.push_back(t ? static_cast<int>(bones.size()) : -1);
            if (t) bones.push_back(t);
        }
        if (record.mesh) {
            for (int i = 0; i < record.mesh->SubMeshCount(); ++i) {
                engine::Mesh::SubMesh sub;
                sub.sourceMesh = record.mesh->Name();
                sub.sourceSubMesh = i;
                // Translates the entry's bone numbers into merged ones and drops those without a
                // bone: with a remap of 5, -1, 6 the indices 0, 1, 2 become 5, 6.
                for (int index : record.mesh->GetSubMesh(i)->boneIndices) {
                    if (index >= 0 && index < static_cast<int>(remap.size()) && remap[index] >= 0) {
                        sub.boneIndices.push_back(remap[index]);
                    }
                }
                mesh->AddSubMesh(std::move(sub));
            }
        }
        materials.insert(materials.end(), record.materials.begin(), record.materials.end());
    }
    if (whiteMaterials) {
        // The pointers are shared with the records in info, so those materials turn white as well.
        for (const auto& m : materials) {
            if (m) m->SetColor(engine::Color::White());
        }
    }
    // An existing renderer is reused and its mesh, bones and materials are replaced, so calling
    // this again on the same root changes the outfit instead of adding a second one.
    auto* renderer = root.GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = root.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(bones);
    renderer->SetMaterials(std::move(materials));
    return root;
}

engine::GameObject* AvtarCombiner::CreateAsset(const std::string& path) {
    auto templ = engine::Resources::Load<engine::Template>(path);
    if (!templ) {
        engine::Log::Error("AvtarCombiner: no equipment asset \"" + path + "\"; it is not mounted");
        return nullptr;
    }
    return templ->Instantiate();
}

engine::GameObject* AvtarCombiner::CreateBowEffect(int category) {
    // Category 121 returns here without a load; 122 looks for "prefab/bow/gong_eff_122".
    if (category < 122) return nullptr;
    auto templ = engine::Resources::Load<engine::Template>("prefab/bow/gong_eff_" + std::to_string(category));
    return templ ? templ->Instantiate() : nullptr;
}

}  // namespace game
