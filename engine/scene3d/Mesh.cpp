/*
 * Checks sub-mesh lookups and appends new sub-meshes; a returned pointer may dangle once another
 * is added.
 */
#include "engine/scene3d/Mesh.h"

namespace engine {

const Mesh::SubMesh* Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) return nullptr;
    return &subMeshes_[static_cast<size_t>(index)];
}

int Mesh::AddSubMesh(std::vector<int> boneIndices) {
    SubMesh s;
    s.sourceMesh = name_;
    // Read before the push, so it equals the new index.
    s.sourceSubMesh = SubMeshCount();
    s.boneIndices = std::move(boneIndices);
    subMeshes_.push_back(std::move(s));
    return SubMeshCount() - 1;
}

}  // namespace engine
