#include "src/wifi/match/MatchComponents.h"

#include "engine/core/Prefab.h"
#include "src/wifi/match/WifiGame.h"

namespace game {

void RegisterWifiMatchComponents() { engine::ComponentRegistry::Register<WifiGame>("WifiGame"); }

}  // namespace game
