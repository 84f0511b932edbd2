#pragma once

namespace game {

// Makes the reward windows (the lucky cash offer) usable in object trees described as data. Called at
// start-up and by test set-up; idempotent.
void RegisterRewardsComponents();

}  // namespace game
