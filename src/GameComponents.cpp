#include "src/GameComponents.h"

#include "src/home/HomeComponents.h"
#include "src/shell/ShellComponents.h"

namespace game {

void RegisterGameComponents() {
    RegisterShellComponents();
    RegisterHomeComponents();
}

}  // namespace game
