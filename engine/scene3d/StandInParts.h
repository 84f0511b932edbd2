#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene3d/MeshStandIns.h"

namespace engine {

class GameObject;
class Material;
class Transform;

// The box a unit shape fills in its own space (see Primitive): half its size on each axis.
Vector3 PrimitiveHalfExtents(Primitive shape);

// One primitive shape of a drawn mesh, placed in the world.
struct PlacedPart {
    const StandInPart& part;
    Matrix4x4 world;
    const Material* material;  // sub-mesh k's material (the last one when there are fewer), or null
    std::string_view mesh;     // the mesh name (a combined skinned mesh's source mesh)
    const GameObject* owner;   // the object whose renderer draws it
};

// Every shape that stands in for the enabled MeshRenderers and SkinnedMeshRenderers of `root` and of its
// active descendants (whether `root` itself is active is the caller's question); a skinned sub-mesh's parts
// ride on its bones. `missing` hears each mesh name without a stand-in. Main thread; it only reads.
void VisitStandInParts(const GameObject& root, const std::function<void(const PlacedPart&)>& visit,
                       const std::function<void(const std::string&)>& missing = {});

struct Box {
    Vector3 min, max;
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// The box, in the local space of `space`, around every shape VisitStandInParts finds under `root`; none
// when nothing of it is drawn.
std::optional<Box> StandInBounds(const GameObject& root, const Transform& space);

}  // namespace engine
