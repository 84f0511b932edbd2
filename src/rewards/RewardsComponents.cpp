#include "src/rewards/RewardsComponents.h"

#include "src/rewards/AllBonusWindow.h"
#include "src/rewards/EmailWindow.h"
#include "src/rewards/OpenBoxWindow.h"
#include "src/rewards/RandomGiftWindow.h"
#include "src/rewards/ReturnGiftWindow.h"
#include "src/rewards/RewardCashWindow.h"
#include "src/rewards/SpecialGiftWindow.h"
#include "src/rewards/WheelWindow.h"
#include "src/rewards/gifts/CDKeyWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterRewardsComponents() {
    RegisterWindow<EmailWindow>("EmailWindow");
    RegisterWindow<RewardCashWindow>("RewardCashWindow");
    RegisterWindow<OpenBoxWindow>("OpenBoxWindow");
    RegisterWindow<LuckyWheelWindow>("LuckyWheelWindow");
    RegisterWindow<LuckyWheelSuperWindow>("LuckyWheelSuperWindow");
    RegisterWindow<AllBonusWindow>("AllBonusWindow");
    RegisterWindow<RandomGiftWindow>("RandomGiftWindow");
    RegisterWindow<ReturnGiftWindow>("ReturnGiftWindow");
    RegisterWindow<SpecialGiftWindow>("SpecialGiftWindow");
    RegisterWindow<CDKeyWindow>("CDKeyWindow");
}

}  // namespace game
