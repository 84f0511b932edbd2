#include "src/hunting/HuntingComponents.h"

#include "engine/core/Prefab.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/hunting/HuntingTrigger.h"

namespace game {

void RegisterHuntingComponents() {
    engine::ComponentRegistry::Register<HuntingGame>("HuntingGame");
    engine::ComponentRegistry::Register<HuntingGameWindow>("HuntingGameWindow");
    engine::ComponentRegistry::Register<HuntingTrigger>("HuntingTrigger");
}

}  // namespace game
