#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"

namespace game {

// One collected skinned renderer: its own material copies, its shared mesh and its bone names in bone order.
struct SkinMeshInfo {
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::string> bonesName;
};

// Collected renderers by object name, in insertion order; names are unique.
struct AvtarInfo {
    std::vector<std::pair<std::string, SkinMeshInfo>> skmr;

    bool Has(const std::string& name) const;
};

// The object carrying a combined renderer and what it was combined from.
struct AvtarInstanceInfo {
    engine::Handle<engine::GameObject> go;
    AvtarInfo info;
};

}  // namespace game
