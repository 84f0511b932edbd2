#pragma once

namespace game {

// Registers the components of every subsystem for object trees described as data, and installs what the lower
// layers ask of the upper ones. The program calls it
// once at start-up, test set-up before every test; idempotent.
void RegisterGameComponents();

}  // namespace game
