#include "src/home/HomeComponents.h"

#include "engine/core/Prefab.h"
#include "src/home/AnnouncementWindow.h"
#include "src/home/FlagWindow.h"
#include "src/home/HealthWindow.h"
#include "src/home/HomeGameChoosePanel.h"
#include "src/home/HomeGamePanel.h"
#include "src/home/HomeWindow.h"
#include "src/home/LicenseWindow.h"
#include "src/home/LoginWindow.h"
#include "src/home/Menu.h"
#include "src/home/ProfileWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HomeGameChoosePanel>("HomeGameChoosePanel");
    engine::ComponentRegistry::Register<HomeGamePanel>("HomeGamePanel");
    RegisterWindow<HealthWindow>("HealthWindow");
    RegisterWindow<LoginWindow>("LoginWindow");
    RegisterWindow<AnnouncementWindow>("AnnouncementWindow");
    RegisterWindow<LicenseWindow>("LicenseWindow");
    RegisterWindow<ProfileWindow>("ProfileWindow");
    RegisterWindow<HomeWindow>("HomeWindow");
    RegisterWindow<FlagWindow>("FlagWindow");
}

}  // namespace game
