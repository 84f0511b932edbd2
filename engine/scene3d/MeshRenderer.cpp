/*
 * Changes only the front of the material list, so the materials of later sub-meshes stay put.
 */
#include "engine/scene3d/MeshRenderer.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

}  // namespace engine
