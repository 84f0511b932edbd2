/*
 * Calls the registration function of each subsystem in turn and then installs the layer roads, so
 * that object trees built afterwards can name these components.
 */
#include "src/startup/GameComponents.h"

#include "src/ar/game/ArComponents.h"
#include "src/career/CareerComponents.h"
#include "src/challenge/ChallengeComponents.h"
#include "src/challenge/rank/RankComponents.h"
#include "src/duel/DuelComponents.h"
#include "src/home/HomeComponents.h"
#include "src/hunting/HuntingComponents.h"
#include "src/platform/PlatformWindowComponents.h"
#include "src/rewards/RewardsComponents.h"
#include "src/shell/ShellComponents.h"
#include "src/shell/widgets/effects/EffectWidgetComponents.h"
#include "src/shell/widgets/lists/ListWidgetComponents.h"
#include "src/shop/ShopComponents.h"
#include "src/startup/DebugComponents.h"
#include "src/startup/LayerRoads.h"
#include "src/verararo/VerararoComponents.h"
#include "src/wifi/lobby/WifiLobbyComponents.h"
#include "src/wifi/match/MatchComponents.h"

namespace game {

// Since this may run repeatedly in one process, a function added to the list must tolerate being
// called again.
void RegisterGameComponents() {
    RegisterShellComponents();
    RegisterListWidgetComponents();
    RegisterEffectWidgetComponents();
    RegisterHomeComponents();
    RegisterVerararoComponents();
    RegisterDebugComponents();
    RegisterCareerComponents();
    RegisterPlatformWindowComponents();
    RegisterHuntingComponents();
    RegisterShopComponents();
    RegisterRankComponents();
    RegisterDuelComponents();
    RegisterChallengeComponents();
    RegisterRewardsComponents();
    RegisterWifiLobbyComponents();
    RegisterArComponents();
    RegisterWifiMatchComponents();
    // Not a registration: it assigns the function slots through which lower layers reach the
    // lobby, profile, analytics and network code, and has to run before those slots are used.
    InstallLayerRoads();
}

}  // namespace game
