#pragma once

namespace game {

// Makes the home subsystem's components usable in object trees described as data. Idempotent.
void RegisterHomeComponents();

}  // namespace game
