/*
 * Builds the vertex and index lists of the primitive shapes. Flat pieces come from Cube and Cap,
 * curved ones from Revolve, which joins rings of vertices into a wall; Dome supplies the rings for
 * a capsule's ends. The helpers append to what they are given, so a cylinder is a wall followed by
 * two caps. The winding relies on the order of the corners and rings passed in.
 */
#include "app/desktop/PrimitiveMeshes.h"

#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace desktop {

namespace {

using engine::Vector3;
using Vertex = PrimitiveMesh::Vertex;

// Indices are 16 bits wide, so a mesh can hold at most 65536 vertices before the returned index
// wraps round.
uint16_t Add(PrimitiveMesh& m, Vector3 p, Vector3 n) {
    m.vertices.push_back({p, n});
    return static_cast<uint16_t>(m.vertices.size() - 1);
}

// Corners must go round the edge in order; both triangles then keep that winding.
void Quad(PrimitiveMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

void Cube(PrimitiveMesh& m) {
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a) {
        // Taking the next two axes cyclically makes u x v equal the face's own axis: for a = 1
        // (up), u is forward and v is right.
        const Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 n = axes[a] * side;
            const Vector3 c = n * 0.5f;
            const uint16_t i0 = Add(m, c - u * 0.5f - v * 0.5f, n), i1 = Add(m, c + u * 0.5f - v * 0.5f, n);
            const uint16_t i2 = Add(m, c + u * 0.5f + v * 0.5f, n), i3 = Add(m, c - u * 0.5f + v * 0.5f, n);
            if (side > 0) {
                Quad(m, i0, i1, i2, i3);
            } else {
                // On the negative side u x v points inward, so the corners are taken in reverse.
                Quad(m, i0, i3, i2, i1);
            }
        }
    }
}

// A surface of revolution round y: `profile` gives (radius, height, normal radius, normal height) per ring.
struct Ring {
    float radius, y, nr, ny;
};

// Rings must run from top to bottom, or the faces turn inward. Eight segments and five rings give
// 45 vertices and 32 quads.
void Revolve(PrimitiveMesh& m, const std::vector<Ring>& rings, int segments) {
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (const Ring& r : rings) {
        // The last step repeats the first position, so each ring has segments + 1 vertices and the
        // closing quad needs no wrap-round.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            Add(m, {r.radius * c, r.y, r.radius * sn}, Vector3{r.nr * c, r.ny, r.nr * sn}.Normalized());
        }
    }
    const int stride = segments + 1;
    for (size_t j = 0; j + 1 < rings.size(); ++j) {
        for (int s = 0; s < segments; ++s) {
            const auto at = [&](size_t ring, int step) {
                return static_cast<uint16_t>(first + ring * static_cast<size_t>(stride) +
                                             static_cast<size_t>(step));
            };
            Quad(m, at(j, s), at(j, s + 1), at(j + 1, s + 1), at(j + 1, s));
        }
    }
}

void Cap(PrimitiveMesh& m, float radius, float y, float ny, int segments) {
    const uint16_t centre = Add(m, {0, y, 0}, {0, ny, 0});
    const uint16_t first = static_cast<uint16_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        Add(m, {radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<uint16_t>(first + s), b = static_cast<uint16_t>(first + s + 1);
        // Going from x towards z turns about -y, so an upward cap takes each edge backwards.
        if (ny > 0) {
            m.indices.insert(m.indices.end(), {centre, b, a});
        } else {
            m.indices.insert(m.indices.end(), {centre, a, b});
        }
    }
}

// Half-sphere rings from the equator (at `y`) to the pole, `direction` +1 up or -1 down.
void Dome(std::vector<Ring>& rings, float radius, float y, float direction, int steps, bool skipEquator) {
    for (int i = skipEquator ? 1 : 0; i <= steps; ++i) {
        const float phi = engine::Mathf::PI / 2 * static_cast<float>(i) / static_cast<float>(steps);
        const float c = std::cos(phi), s = std::sin(phi);
        rings.push_back({radius * c, y + direction * radius * s, c, direction * s});
    }
}

}  // namespace

PrimitiveMesh MakePrimitive(engine::Primitive shape, int segments) {
    PrimitiveMesh m;
    // Steps from equator to pole, at least two: 8 segments give 2, 12 give 3.
    const int latitude = segments / 4 > 2 ? segments / 4 : 2;
    switch (shape) {
        case engine::Primitive::Cube:
            Cube(m);
            break;
        case engine::Primitive::Sphere: {
            std::vector<Ring> rings;
            // From the top pole down, as Revolve needs: with latitude 2 the angles are 90, 45, 0,
            // -45 and -90 degrees.
            for (int i = latitude * 2; i >= 0; --i) {
                const float phi =
                    engine::Mathf::PI * (static_cast<float>(i) / static_cast<float>(latitude * 2) - 0.5f);
                rings.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
            }
            Revolve(m, rings, segments);
            break;
        }
        case engine::Primitive::Cylinder:
            // Wall and caps keep separate vertices at the rim, since their normals differ there.
            Revolve(m, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, segments);
            Cap(m, 0.5f, 1, 1, segments);
            Cap(m, 0.5f, -1, -1, segments);
            break;
        case engine::Primitive::Capsule: {
            std::vector<Ring> top, rings;
            Dome(top, 0.5f, 0.5f, 1, latitude, false);
            rings.assign(top.rbegin(), top.rend());  // pole down to the upper equator
            // Both equators stay in the list; the quads between them, from y = 0.5 to -0.5, are
            // the straight wall.
            Dome(rings, 0.5f, -0.5f, -1, latitude, false);
            Revolve(m, rings, segments);
            break;
        }
        case engine::Primitive::Disc: {
            // A cylinder of radius 1 whose axis is z: built round y, then y and z swapped.
            PrimitiveMesh y;
            Revolve(y, {{1, 0.5f, 1, 0}, {1, -0.5f, 1, 0}}, segments);
            Cap(y, 1, 0.5f, 1, segments);
            Cap(y, 1, -0.5f, -1, segments);
            for (Vertex& v : y.vertices) {
                v.position = {v.position.x, v.position.z, v.position.y};
                v.normal = {v.normal.x, v.normal.z, v.normal.y};
            }
            // Swapping two axes turns each triangle inside out; exchanging two of its corners
            // turns it back.
            for (size_t i = 0; i + 2 < y.indices.size(); i += 3)
                std::swap(y.indices[i + 1], y.indices[i + 2]);  // a mirror
            m = std::move(y);
            break;
        }
    }
    return m;
}

}  // namespace desktop
