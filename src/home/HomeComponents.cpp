#include "src/home/HomeComponents.h"

#include "engine/core/Prefab.h"
#include "src/home/AnnouncementWindow.h"
#include "src/home/FlagWindow.h"
#include "src/home/HealthWindow.h"
#include "src/home/HomeWindow.h"
#include "src/home/LicenseWindow.h"
#include "src/home/LoginWindow.h"
#include "src/home/Menu.h"

namespace game {

void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HealthWindow>("HealthWindow");
    engine::ComponentRegistry::Register<LoginWindow>("LoginWindow");
    engine::ComponentRegistry::Register<AnnouncementWindow>("AnnouncementWindow");
    engine::ComponentRegistry::Register<LicenseWindow>("LicenseWindow");
    engine::ComponentRegistry::Register<HomeWindow>("HomeWindow");
    engine::ComponentRegistry::Register<FlagWindow>("FlagWindow");
}

}  // namespace game
