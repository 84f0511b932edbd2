#pragma once

namespace game {

// Registers the ranking rows and reward-box views for object trees described as data; idempotent.
void RegisterRankComponents();

}  // namespace game
