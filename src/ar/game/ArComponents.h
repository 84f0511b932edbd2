#pragma once

namespace game {

// Makes the AR mode's components usable in object trees described as data. Idempotent.
void RegisterArComponents();

}  // namespace game
