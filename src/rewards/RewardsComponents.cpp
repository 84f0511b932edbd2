#include "src/rewards/RewardsComponents.h"

#include "src/rewards/EmailWindow.h"
#include "src/rewards/RewardCashWindow.h"
#include "src/rewards/WheelWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterRewardsComponents() {
    RegisterWindow<EmailWindow>("EmailWindow");
    RegisterWindow<RewardCashWindow>("RewardCashWindow");
    RegisterWindow<LuckyWheelWindow>("LuckyWheelWindow");
    RegisterWindow<LuckyWheelSuperWindow>("LuckyWheelSuperWindow");
}

}  // namespace game
