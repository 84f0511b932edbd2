#include "src/rewards/RewardsComponents.h"

#include "src/rewards/OpenBoxWindow.h"
#include "src/rewards/RandomGiftWindow.h"
#include "src/rewards/RewardCashWindow.h"
#include "src/rewards/WheelWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterRewardsComponents() {
    RegisterWindow<RewardCashWindow>("RewardCashWindow");
    RegisterWindow<OpenBoxWindow>("OpenBoxWindow");
    RegisterWindow<RandomGiftWindow>("RandomGiftWindow");
    RegisterWindow<LuckyWheelWindow>("LuckyWheelWindow");
    RegisterWindow<LuckyWheelSuperWindow>("LuckyWheelSuperWindow");
}

}  // namespace game
