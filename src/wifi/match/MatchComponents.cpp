#include "src/wifi/match/MatchComponents.h"

#include "engine/core/Prefab.h"
#include "src/shell/WindowTemplate.h"
#include "src/wifi/WifiPlayerInfoComponent.h"
#include "src/wifi/match/WifiGame.h"
#include "src/wifi/match/WifiOverWindow.h"

namespace game {

void RegisterWifiMatchComponents() {
    engine::ComponentRegistry::Register<WifiGame>("WifiGame");
    engine::ComponentRegistry::Register<WifiPlayerInfoComponent>("WifiPlayerInfoComponent");
    RegisterWindow<WifiOverWindow>("WifiOverWindow");
}

}  // namespace game
