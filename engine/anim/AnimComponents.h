#pragma once

namespace engine {

// Makes the animator, with its controller's clips, events, states and transitions, usable in object trees
// described as data. Idempotent.
void RegisterAnimComponents();

}  // namespace engine
