#include "src/hunting/HuntingComponents.h"

#include "engine/core/Prefab.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingGameWindow.h"

namespace game {

void RegisterHuntingComponents() {
    engine::ComponentRegistry::Register<HuntingGame>("HuntingGame");
    engine::ComponentRegistry::Register<HuntingGameWindow>("HuntingGameWindow");
}

}  // namespace game
