#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"

namespace engine {

class Transform;

// A mesh deformed by a bone list. Bones are transforms or, for assets whose skeleton is not built, names
// only; the name list always matches the bone list's length and order. Material k draws sub-mesh k.
class SkinnedMeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // Bones by transform; a null entry keeps its place with an empty name.
    void SetBones(const std::vector<Transform*>& bones);
    // Transforms with their names given (a null transform is a bone known by name only). Lists of different
    // lengths are refused with a logged error.
    bool SetBones(const std::vector<Transform*>& bones, std::vector<std::string> names);
    // Bones by name only (no transforms).
    void SetBoneNames(std::vector<std::string> names);
    // Bone k's transform, null when gone or given by name only.
    std::vector<Transform*> Bones() const;
    const std::vector<std::string>& BoneNames() const { return boneNames_; }
    int BoneCount() const { return static_cast<int>(boneNames_.size()); }

    Transform* RootBone() const { return rootBone_.Get(); }
    void SetRootBone(Transform* root) { rootBone_ = Handle<Transform>(root); }

    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    Material* SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<Handle<Transform>> bones_;
    std::vector<std::string> boneNames_;
    Handle<Transform> rootBone_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
