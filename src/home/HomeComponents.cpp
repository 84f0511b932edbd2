#include "src/home/HomeComponents.h"

#include "engine/core/Prefab.h"
#include "src/home/HealthWindow.h"
#include "src/home/LoginWindow.h"
#include "src/home/Menu.h"
#include "src/shell/BaseWindow.h"

namespace game {

void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HealthWindow>("HealthWindow");
    engine::ComponentRegistry::Register<LoginWindow>("LoginWindow");
    // Layouts of windows whose own class comes later open as plain windows. The type is the shell's; until the
    // shell registers it, the lobby does.
    if (!engine::ComponentRegistry::Has("BaseWindow"))
        engine::ComponentRegistry::Register<BaseWindow>("BaseWindow");
}

}  // namespace game
