#pragma once

namespace engine {

// A count bumped whenever an object changes parent or a component is added, marked for destruction or gone.
// What is cached about a hierarchy (the rigidbody above a collider) stays valid while the count is unchanged.
// Main thread only.
unsigned long long HierarchyVersion();
void HierarchyChanged();

}  // namespace engine
