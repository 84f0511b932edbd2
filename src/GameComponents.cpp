/*
 * Registers the shell, home and verararo components through one call, in that order.
 */
#include "src/GameComponents.h"

#include "src/home/HomeComponents.h"
#include "src/shell/ShellComponents.h"
#include "src/verararo/VerararoComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterShellComponents();
    RegisterHomeComponents();
    RegisterVerararoComponents();
}

}  // namespace game
