/*
 * Checks that the name Target resolves to kTargetLayer, and that a mask built from that name has
 * this single layer's bit set.
 */
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Layers.h"
#include "src/verararo/VerararoComponents.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

class ShotLayerTest : public testing_support::GameTest {};

TEST_F(ShotLayerTest, GameRegistrationNamesTheLayerTheShotRayCastsAgainst) {
    EXPECT_EQ(engine::Layers::NameToLayer("Target"), kTargetLayer);
    EXPECT_EQ(engine::LayerMask::GetMask({"Target"}), 1 << kTargetLayer);
}

}  // namespace
}  // namespace game
