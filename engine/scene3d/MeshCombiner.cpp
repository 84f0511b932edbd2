/*
 * Merges several skinned meshes into one renderer on a target object. It first gathers the
 * target's transforms, then walks the sources in order, building shared bone, name and material
 * lists and rewriting each sub-mesh's bone indices to match. The renderer is found or added and
 * filled only after the last source has been read, so the target's own renderer can be among the
 * sources.
 */
#include "engine/scene3d/MeshCombiner.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/Mesh.h"
#include "engine/scene3d/SkinnedMeshRenderer.h"

namespace engine {

namespace {

void CollectSkeleton(GameObject& object, bool isRoot, std::vector<Transform*>& out) {
    // The target itself is included even when inactive; an inactive child is left out together
    // with everything below it.
    if (!isRoot && !object.ActiveInHierarchy()) return;
    out.push_back(&object.GetTransform());
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectSkeleton(*object.Child(i), false, out);
}

Transform* FindByName(const std::vector<Transform*>& skeleton, const std::string& name) {
    for (Transform* t : skeleton) {
        if (t->Name() == name) return t;
    }
    return nullptr;
}

}  // namespace

SkinnedMeshRenderer* MeshCombiner::CombineSkinned(const std::vector<SkinnedMeshRenderer*>& sources,
                                                  GameObject* target) {
    if (!target) {
        Log::Error("MeshCombiner::CombineSkinned: no target object; nothing combined");
        return nullptr;
    }
    std::vector<Transform*> skeleton;
    CollectSkeleton(*target, true, skeleton);

    auto mesh = std::make_shared<Mesh>(target->Name() + " combined");
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Transform*> bones;
    std::vector<std::string> boneNames;
    std::map<std::string, int> boneIndex;
    Transform* rootBone = nullptr;
    bool rootChosen = false;

    for (size_t s = 0; s < sources.size(); ++s) {
        const SkinnedMeshRenderer* source = sources[s];
        if (!source || !source->SharedMesh()) {
            Log::Warning("MeshCombiner::CombineSkinned: source " + std::to_string(s) +
                         (source ? " (" + source->Name() + ") has no mesh" : " is null") + "; skipped");
            continue;
        }
        const Mesh& sourceMesh = *source->SharedMesh();
        const std::vector<std::string>& names = source->BoneNames();
        // Must be at least as long as the name list, since entry b is the fallback when the
        // skeleton has no transform of that name.
        const std::vector<Transform*> sourceBones = source->Bones();
        std::vector<int> remap(names.size());
        for (size_t b = 0; b < names.size(); ++b) {
            // A new name takes the next free index and a known one returns its old index. If the
            // first source has Hip and Arm (0, 1) and the second Arm and Leg, the second's remap
            // is 1, 2.
            auto [it, added] = boneIndex.try_emplace(names[b], static_cast<int>(bones.size()));
            if (added) {
                Transform* bound = FindByName(skeleton, names[b]);
                // Decided once per name, so when the skeleton lacks it, the first source to name
                // the bone supplies the transform.
                bones.push_back(bound ? bound : sourceBones[b]);
                boneNames.push_back(names[b]);
            }
            remap[b] = it->second;
        }
        for (const Mesh::SubMesh& sub : sourceMesh.SubMeshes()) {
            Mesh::SubMesh merged;
            // A sub-mesh that was itself combined earlier keeps its recorded origin.
            merged.sourceMesh = sub.sourceMesh.empty() ? sourceMesh.Name() : sub.sourceMesh;
            merged.sourceSubMesh = sub.sourceSubMesh;
            for (int index : sub.boneIndices) {
                if (index < 0 || static_cast<size_t>(index) >= remap.size()) {
                    Log::Warning("MeshCombiner::CombineSkinned: " + source->Name() + " names bone " +
                                 std::to_string(index) + " outside its " + std::to_string(remap.size()) +
                                 " bones; dropped");
                    continue;
                }
                merged.boneIndices.push_back(remap[static_cast<size_t>(index)]);
            }
            mesh->AddSubMesh(std::move(merged));
        }
        // Materials pair with sub-meshes by position. A source with two sub-meshes and one
        // material shifts the materials of the sources after it by one.
        if (source->Materials().size() != static_cast<size_t>(sourceMesh.SubMeshCount())) {
            Log::Warning("MeshCombiner::CombineSkinned: " + source->Name() + " has " +
                         std::to_string(source->Materials().size()) + " materials for " +
                         std::to_string(sourceMesh.SubMeshCount()) +
                         " sub-meshes; later sub-meshes will not match their materials");
        }
        materials.insert(materials.end(), source->Materials().begin(), source->Materials().end());
        if (!rootChosen) {
            // Set even when no root is found, so only the first usable source is ever asked.
            rootChosen = true;
            if (Transform* root = source->RootBone()) rootBone = FindByName(skeleton, root->Name());
        }
    }

    auto* renderer = target->GetComponent<SkinnedMeshRenderer>();
    if (!renderer) renderer = target->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(bones, std::move(boneNames));
    renderer->SetMaterials(std::move(materials));
    // Falls back to the target when that source has no root bone or its name is not in the
    // skeleton.
    renderer->SetRootBone(rootBone ? rootBone : &target->GetTransform());
    return renderer;
}

}  // namespace engine
