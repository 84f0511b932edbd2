#include "src/rewards/RewardsComponents.h"

#include "src/rewards/RewardCashWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterRewardsComponents() { RegisterWindow<RewardCashWindow>("RewardCashWindow"); }

}  // namespace game
