#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Material;

// Makes the 3D model stand-ins (mesh and skinned-mesh renderers, particles, cameras) usable in object trees
// described as data. Idempotent.
void RegisterScene3dComponents();

namespace Scene3dFields {
// One material: {"name", "shader", "color", "texture"}, each optional (white "Standard" when absent).
bool ReadMaterial(const nlohmann::json& m, std::shared_ptr<Material>& out, std::string& e);
// "materials": [{"name", "shader", "color", "texture"}]; no field: none.
bool ReadMaterials(const nlohmann::json& f, std::vector<std::shared_ptr<Material>>& out, std::string& e);
}  // namespace Scene3dFields

}  // namespace engine
