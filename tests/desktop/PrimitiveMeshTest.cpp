#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/desktop/PrimitiveMeshes.h"

using engine::Primitive;
using engine::Vector3;

namespace {

// The unit shapes the scene data is laid out for: a cylinder's stand of half-height h at height h reaches
// the ground; ring discs of scale r have radius r.
TEST(PrimitiveMeshTest, UnitShapesHaveTheSizesTheSceneDataAssumes) {
    struct Case {
        Primitive shape;
        Vector3 half;  // half the bounding box
    };
    const std::vector<Case> cases = {
        {Primitive::Cube, {0.5f, 0.5f, 0.5f}},  {Primitive::Sphere, {0.5f, 0.5f, 0.5f}},
        {Primitive::Cylinder, {0.5f, 1, 0.5f}}, {Primitive::Capsule, {0.5f, 1, 0.5f}},
        {Primitive::Disc, {1, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        for (int segments : {8, 12, 24}) {  // steps of a quarter turn reach every side of the box
            SCOPED_TRACE(testing::Message()
                         << "shape " << static_cast<int>(c.shape) << ", " << segments << " segments");
            const desktop::PrimitiveMesh mesh = desktop::MakePrimitive(c.shape, segments);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
            for (const auto& v : mesh.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
                      std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
                      std::max(hi.z, v.position.z)};
                EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
                // Outward: a normal never points back towards the shape's centre.
                EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);
            }
            for (uint16_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size());
            size_t inward = 0;
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const auto& a = mesh.vertices[mesh.indices[i]];
                const auto& b = mesh.vertices[mesh.indices[i + 1]];
                const auto& c = mesh.vertices[mesh.indices[i + 2]];
                const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
                if (face.SqrMagnitude() < 1e-12f) continue;  // a sliver at a pole
                if (Vector3::Dot(face, a.normal + b.normal + c.normal) <= 0) ++inward;
            }
            EXPECT_EQ(inward, 0u) << "every triangle is wound to face outward, or culling hides it";
            EXPECT_NEAR(hi.x, c.half.x, 1e-4f);
            EXPECT_NEAR(-lo.x, c.half.x, 1e-4f);
            EXPECT_NEAR(hi.y, c.half.y, 1e-4f);
            EXPECT_NEAR(-lo.y, c.half.y, 1e-4f);
            EXPECT_NEAR(hi.z, c.half.z, 1e-4f);
            EXPECT_NEAR(-lo.z, c.half.z, 1e-4f);
        }
    }
}

}  // namespace
