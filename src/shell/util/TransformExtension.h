#pragma once

#include "engine/EngineFwd.h"

namespace game {

// Pose shortcuts on a transform. Main thread.
class TransformExtension {
public:
    // Replace one coordinate of the world position, keeping the other two.
    static void SetX(engine::Transform& transform, float x);
    static void SetY(engine::Transform& transform, float y);
    static void SetZ(engine::Transform& transform, float z);
    // World position zero, world rotation identity, local scale one.
    static void ResetTransformWorld(engine::Transform& transform);
    // Local position zero, local rotation identity, local scale one.
    static void ResetTransformLocal(engine::Transform& transform);
};

}  // namespace game
