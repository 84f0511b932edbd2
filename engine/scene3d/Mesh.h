#pragma once

#include <string>
#include <vector>

namespace engine {

// Stand-in for mesh data: a name and its sub-meshes. Each sub-mesh records where it came from and which
// entries of its renderer's bone list its vertices are weighted to, which is what combining has to keep
// right; vertex data belongs to the renderer back end.
class Mesh {
public:
    struct SubMesh {
        std::string sourceMesh;  // the mesh it was taken from (its own mesh's name when not combined)
        int sourceSubMesh = 0;
        std::vector<int> boneIndices;  // into the renderer's bone list
    };

    explicit Mesh(std::string name = "") : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    const SubMesh* GetSubMesh(int index) const;
    // Adds a sub-mesh of this mesh with the given bone indices; answers its index.
    int AddSubMesh(std::vector<int> boneIndices);
    void AddSubMesh(SubMesh subMesh) { subMeshes_.push_back(std::move(subMesh)); }

private:
    std::string name_;
    std::vector<SubMesh> subMeshes_;
};

}  // namespace engine
