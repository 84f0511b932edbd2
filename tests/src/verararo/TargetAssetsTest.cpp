/*
 * Loads the supplied target data from the resource root and builds one target from each frame
 * kind. SetUp first registers the component types and names layer 8; the test then goes from kind
 * to name, path, template and instance before it asks the target to build itself. Surfaces 1 to 11
 * and the drone are afterwards checked by loading alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "src/verararo/VerararoComponents.h"
#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetSurface.h"
#include "tests/support/GameTest.h"

namespace {

using game::Target;

class TargetAssetsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterVerararoComponents();
        engine::Layers::SetLayerName(8, "Target");
    }
};

// Every frame kind, surface and the drone the levels can name is supplied as data and builds into a target.
TEST_F(TargetAssetsTest, EveryFrameKindBuildsFromTheSuppliedData) {
    // The loop takes BarMove as the highest value with no gaps below it, so a kind added after
    // BarMove needs this bound moved.
    for (int k = 0; k <= static_cast<int>(Target::FrameType::BarMove); ++k) {
        const std::string kind(Target::FrameTypeName(static_cast<Target::FrameType>(k)));
        auto path = Target::FrameAssetPath(kind);
        ASSERT_TRUE(path) << kind;
        auto templ = engine::Resources::Load<engine::Template>(*path);
        ASSERT_NE(templ, nullptr) << *path;
        Target* target = templ->Instantiate()->GetComponent<Target>();
        ASSERT_NE(target, nullptr) << kind;
        game::TargetInfo info;
        info.FrameType = kind;
        info.targetMoveSpeed = 1;
        info.TargetType = "Basic";
        info.TargetSurfaceType = "Basic";
        EXPECT_TRUE(target->CreateTargetInfo(info)) << kind;
    }
    // Read once after the loop, as the log still holds what an earlier kind reported.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Prefab")) << "no data refused";
    for (int n = 1; n <= 11; ++n) {
        EXPECT_NE(engine::Resources::Load<engine::Template>(Target::surfacePathPrefix + std::to_string(n)), nullptr)
            << n;
    }
    EXPECT_NE(engine::Resources::Load<engine::Template>(Target::uavPath), nullptr);
}

}  // namespace
