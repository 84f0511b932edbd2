#pragma once

namespace game {

// Makes the shell's components (window manager, mask, every shell window) usable in object trees described
// as data. Called at start-up and by test set-up; idempotent.
void RegisterShellComponents();

}  // namespace game
