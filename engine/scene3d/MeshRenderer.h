#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene3d/Material.h"

namespace engine {

// A static mesh drawn with its materials (material k draws sub-mesh k). Visible while enabled and active.
class MeshRenderer : public Component {
public:
    const std::string& MeshName() const { return meshName_; }
    void SetMeshName(std::string name) { meshName_ = std::move(name); }

    const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // The first material; null when there is none.
    Material* SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    // Replaces the first material (adds one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

private:
    std::string meshName_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
