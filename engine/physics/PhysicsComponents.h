#pragma once

namespace engine {

// Makes the colliders usable in object trees described as data. Idempotent.
void RegisterPhysicsComponents();

}  // namespace engine
