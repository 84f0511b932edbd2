#pragma once

namespace game {

// Makes the hunting mode's components usable in object trees described as data. Idempotent.
void RegisterHuntingComponents();

}  // namespace game
