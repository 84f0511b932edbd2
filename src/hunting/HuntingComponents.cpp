/*
 * Registers three component types under the names by which object trees described as data find
 * them, the window through RegisterWindow and the others directly.
 */
#include "src/hunting/HuntingComponents.h"

#include "engine/core/Prefab.h"
#include "src/hunting/HuntingGame.h"
#include "src/hunting/HuntingGameWindow.h"
#include "src/hunting/HuntingTrigger.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterHuntingComponents() {
    engine::ComponentRegistry::Register<HuntingGame>("HuntingGame");
    RegisterWindow<HuntingGameWindow>("HuntingGameWindow");
    engine::ComponentRegistry::Register<HuntingTrigger>("HuntingTrigger");
}

}  // namespace game
