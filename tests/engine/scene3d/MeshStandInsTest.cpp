/*
 * Checks the table that maps mesh names to simple shapes: parsing from JSON text, lookup by exact
 * name or by pattern, and the refusal of faulty tables. Loading fills static state that Find reads
 * and Reset clears, while the names of the primitives themselves resolve without a table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene3d/MeshStandIns.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class MeshStandInsTest : public testing_support::EngineTest {};

TEST_F(MeshStandInsTest, NamedMeshesResolveToPlacedPrimitives) {
    ASSERT_EQ(MeshStandIns::LoadTableText(R"({
        "arrow": [{"parts": [{"shape": "cylinder", "position": [0, 0, 0.3], "rotation": [90, 0, 0],
                              "scale": [0.01, 0.3, 0.01]},
                             {"shape": "sphere", "color": "#ff0000", "alpha": 0.5}]}],
        "gong_*": [{"parts": [{"shape": "cube"}]}, {"parts": [{"shape": "cylinder", "bone": 1}]}],
        "gong_eff*": [{"parts": [{"shape": "capsule"}]}]
    })"),
              "");
    const MeshStandIn* arrow = MeshStandIns::Find("arrow");
    ASSERT_TRUE(arrow);
    ASSERT_EQ(arrow->subMeshes.size(), 1u);
    const auto& shaft = arrow->subMeshes[0].parts.at(0);
    EXPECT_EQ(shaft.shape, Primitive::Cylinder);
    EXPECT_FALSE(shaft.color) << "the material's colour";
    // The unit cylinder's top (0, 1, 0) turns forward: 0.3 along z from the shaft's centre.
    const Vector3 top = shaft.pose.MultiplyPoint3x4({0, 1, 0});
    EXPECT_NEAR(top.x, 0, 1e-5);
    EXPECT_NEAR(top.y, 0, 1e-5);
    EXPECT_NEAR(top.z, 0.6, 1e-5);
    const auto& head = arrow->subMeshes[0].parts.at(1);
    EXPECT_EQ(head.color, Color::Red());
    EXPECT_FLOAT_EQ(head.alpha, 0.5f);

    // Matches gong_* alone, which has two sub-meshes; the pattern gong_eff* would give one.
    EXPECT_EQ(MeshStandIns::Find("gong_101")->subMeshes.size(), 2u);
    EXPECT_EQ(MeshStandIns::Find("gong_101")->subMeshes[1].parts[0].bone, 1);
    // Both patterns fit this name, so the answer must not depend on the order of the rows.
    EXPECT_EQ(MeshStandIns::Find("gong_eff_122")->subMeshes[0].parts[0].shape, Primitive::Capsule)
        << "the longest pattern";
    EXPECT_EQ(MeshStandIns::Find("frame_wolf"), nullptr);

    for (const char* primitive : {"cube", "sphere", "cylinder", "capsule", "disc"}) {
        const MeshStandIn* self = MeshStandIns::Find(primitive);
        ASSERT_TRUE(self) << primitive;
        EXPECT_EQ(self->subMeshes.at(0).parts.at(0).shape, *PrimitiveNamed(primitive));
    }
    MeshStandIns::Reset();
    EXPECT_EQ(MeshStandIns::Find("arrow"), nullptr);
    EXPECT_NE(MeshStandIns::Find("disc"), nullptr) << "primitives need no table";
}

TEST_F(MeshStandInsTest, AFaultyTableIsRefusedWhole) {
    // Each row breaks one rule: no sub-meshes, no shape, an unknown shape, a negative bone, an
    // alpha above 1, a position of two numbers, no parts, and a row that takes a primitive's own
    // name.
    const std::vector<std::string> faulty = {
        R"("bad": [])",
        R"("bad": [{"parts": [{"scale": [1, 1, 1]}]}])",
        R"("bad": [{"parts": [{"shape": "cone"}]}])",
        R"("bad": [{"parts": [{"shape": "cube", "bone": -1}]}])",
        R"("bad": [{"parts": [{"shape": "cube", "alpha": 2}]}])",
        R"("bad": [{"parts": [{"shape": "cube", "position": [1, 2]}]}])",
        R"("bad": [{"shape": "cube"}])",
        R"("cube": [{"parts": [{"shape": "sphere"}]}])",
    };
    for (const std::string& row : faulty) {
        SCOPED_TRACE(row);
        // The valid row stands ahead of the faulty one, so a loader that stored rows as it read
        // them would leave "ok" behind.
        EXPECT_NE(MeshStandIns::LoadTableText(R"({"ok": [{"parts": [{"shape": "cube"}]}], )" + row + "}"),
                  "");
        EXPECT_EQ(MeshStandIns::Find("ok"), nullptr) << "nothing of a faulty table is kept";
    }
    // Valid JSON, but the top level has to be an object keyed by mesh name.
    EXPECT_NE(MeshStandIns::LoadTableText("[1, 2]"), "");
}

}  // namespace
