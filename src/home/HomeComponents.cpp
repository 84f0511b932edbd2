#include "src/home/HomeComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "src/home/AnnouncementWindow.h"
#include "src/home/FlagWindow.h"
#include "src/home/HealthWindow.h"
#include "src/home/HomeGameChoosePanel.h"
#include "src/home/HomeGamePanel.h"
#include "src/home/HomeWindow.h"
#include "src/home/LicenseWindow.h"
#include "src/home/LobbyWindow.h"
#include "src/home/LoginWindow.h"
#include "src/home/Menu.h"
#include "src/home/ProfileEquipPanel.h"
#include "src/home/ProfileWindow.h"
#include "src/home/ResetSureWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

namespace {

// "pWindow": true marks a panel that sits in the profile window.
template <class P>
void RegisterEquipPanel(const std::string& type) {
    engine::ComponentRegistry::Register<P>(type,
                                           [](P& panel, const nlohmann::json& fields, std::string& error) {
                                               const auto found = fields.find("pWindow");
                                               if (found == fields.end()) return true;
                                               if (!found->is_boolean()) {
                                                   error = "\"pWindow\" is not true or false";
                                                   return false;
                                               }
                                               panel.inProfile = found->template get<bool>();
                                               return true;
                                           });
}

}  // namespace

void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HomeGameChoosePanel>("HomeGameChoosePanel");
    engine::ComponentRegistry::Register<HomeGamePanel>("HomeGamePanel");
    RegisterWindow<HealthWindow>("HealthWindow");
    RegisterWindow<LoginWindow>("LoginWindow");
    RegisterWindow<AnnouncementWindow>("AnnouncementWindow");
    RegisterWindow<LicenseWindow>("LicenseWindow");
    RegisterWindow<ProfileWindow>("ProfileWindow");
    RegisterWindow<ResetSureWindow>("ResetSureWindow");
    RegisterWindow<LobbyWindow>("LobbyWindow");
    RegisterEquipPanel<ProfileBow>("ProfileBow");
    RegisterEquipPanel<ProfileArrow>("ProfileArrow");
    RegisterEquipPanel<ProfileSight>("ProfileSight");
    RegisterWindow<HomeWindow>("HomeWindow");
    RegisterWindow<FlagWindow>("FlagWindow");
}

}  // namespace game
