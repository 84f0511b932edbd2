#pragma once

#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene3d/MeshStandIns.h"

namespace desktop {

// One primitive shape to draw, placed in the world.
struct SceneItem {
    engine::Primitive shape = engine::Primitive::Cube;
    engine::Matrix4x4 model;
    engine::Color color;
    bool lit = true;  // false for an "Unlit" shader
    // What the shape stands in for, so that checks over the drawn scene can tell the parts apart: the mesh
    // name (a combined skinned mesh's source mesh) and the object whose renderer drew it. Both are valid
    // until the scene next changes.
    std::string_view mesh;
    const engine::GameObject* owner = nullptr;
};

// Lists the 3D scene the engine keeps as primitive shapes: every enabled MeshRenderer and
// SkinnedMeshRenderer on an active object, each mesh name through the stand-in table (a name with no
// stand-in is logged once and not drawn). Sub-mesh k takes material k (the last one when there are fewer);
// a skinned sub-mesh's parts ride on its bones. Main thread; it only reads.
class SceneDrawList {
public:
    static std::vector<SceneItem> Build();
};

}  // namespace desktop
