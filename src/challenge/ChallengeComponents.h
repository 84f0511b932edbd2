#pragma once

namespace game {

// Makes the challenge components usable in object trees described as data. Idempotent.
void RegisterChallengeComponents();

}  // namespace game
