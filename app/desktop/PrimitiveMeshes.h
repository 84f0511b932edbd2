#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene3d/MeshStandIns.h"

namespace desktop {

// Triangles of one unit shape (see engine::Primitive for the sizes), with outward normals, each triangle
// wound so that (b - a) x (c - a) points outward too (a renderer culls the faces turned away).
struct PrimitiveMesh {
    struct Vertex {
        engine::Vector3 position;
        engine::Vector3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;  // three per triangle
};

// Built once; round shapes use `segments` steps round their axis (at least 3).
PrimitiveMesh MakePrimitive(engine::Primitive shape, int segments);

}  // namespace desktop
