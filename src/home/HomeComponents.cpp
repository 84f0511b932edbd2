#include "src/home/HomeComponents.h"

#include "engine/core/Prefab.h"
#include "src/home/HealthWindow.h"
#include "src/home/LoginWindow.h"
#include "src/home/Menu.h"
#include "src/home/ProfileWindow.h"

namespace game {

void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HealthWindow>("HealthWindow");
    engine::ComponentRegistry::Register<LoginWindow>("LoginWindow");
    engine::ComponentRegistry::Register<ProfileWindow>("ProfileWindow");
}

}  // namespace game
