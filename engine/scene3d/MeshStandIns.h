#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// The unit shapes every mesh is drawn with, centred on the origin: a cube 1 on a side; a sphere 1 across; a
// cylinder and a capsule 1 across and 2 tall along y; a disc of radius 1 in the xy plane, 1 thick along z.
// A renderer's transform scale sizes them.
enum class Primitive { Cube, Sphere, Cylinder, Capsule, Disc };

std::optional<Primitive> PrimitiveNamed(std::string_view name);  // "cube", "sphere", ...

// One shape of a stand-in, placed in the mesh's space; for a skinned mesh in the space of the sub-mesh's
// bone `bone` (an index into that sub-mesh's bone list).
struct StandInPart {
    Primitive shape = Primitive::Cube;
    Matrix4x4 pose = Matrix4x4::identity();
    std::optional<Color> color;  // drawn instead of the material's colour
    float alpha = 1;             // times the colour's alpha (a glow)
    int bone = 0;
};

struct StandInSubMesh {
    std::vector<StandInPart> parts;
};

// What a named mesh is drawn as: sub-mesh k (drawn with material k) made of primitive shapes.
struct MeshStandIn {
    std::vector<StandInSubMesh> subMeshes;
};

// Meshes are names only; this table says which primitive shapes stand in for each named part ("arrow",
// "gong_*"; a key ending in '*' covers every name with that prefix that has no row of its own). The
// primitive names themselves stand for their one shape. Main thread only.
class MeshStandIns {
public:
    // The stand-in for a mesh name, null when nothing stands in for it. Valid until the next load or reset.
    static const MeshStandIn* Find(std::string_view meshName);

    // A JSON text asset of the resource store: {"name": [{"parts": [{"shape": "cube", "position": [x, y, z],
    // "rotation": [Euler degrees], "scale": [x, y, z], "color": "#rrggbb", "alpha": 1, "bone": 0}, ...]},
    // ...one object per sub-mesh]}. Only "shape" is required. Answers an empty text on success, otherwise the
    // fault (then nothing of the table is kept).
    static std::string LoadTable(const std::string& path);
    static std::string LoadTableText(std::string_view json);
    static void Reset();  // forgets every loaded row
};

}  // namespace engine
