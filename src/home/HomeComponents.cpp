/*
 * Registers the windows, panels and cells of the home screens with the engine's component
 * registry, each under a type name. Windows go through RegisterWindow, the other components
 * straight to the registry. HomeItemCell and the equipment panels also bring a function that fills
 * members from JSON fields and answers false with an error text when a value does not fit.
 */
#include "src/home/HomeComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "src/duel/battle/ProfileEquipPanel.h"
#include "src/home/lobby/HomeGameChoosePanel.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/home/lobby/HomeItemCell.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/LobbyWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/home/login/AnnouncementWindow.h"
#include "src/home/login/HealthWindow.h"
#include "src/home/login/LicenseWindow.h"
#include "src/home/login/LoginWindow.h"
#include "src/home/profile/ChangeNationSureWindow.h"
#include "src/home/profile/FlagUpdater.h"
#include "src/home/profile/FlagWindow.h"
#include "src/home/profile/PlayerInfoComponent.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/home/profile/ResetSureWindow.h"
#include "src/home/profile/SelectHeadPanel.h"
#include "src/home/profile/SelectHeadWindow.h"
#include "src/home/profile/SingleFlag.h"
#include "src/home/profile/SingleHead.h"
#include "src/home/profile/SingleHeadFrame.h"
#include "src/home/settings/AboutWindow.h"
#include "src/home/settings/ContactWindow.h"
#include "src/home/settings/CreditsWindow.h"
#include "src/home/settings/LanguageWindow.h"
#include "src/home/settings/RateWindow.h"
#include "src/home/settings/SettingWindow.h"
#include "src/home/settings/SpecialThanksWindow.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

namespace {

// "pWindow": true marks a panel that sits in the profile window.
template <class P>
void RegisterEquipPanel(const std::string& type) {
    // P must have an inProfile member that takes a bool. The lambda captures nothing, so the same
    // reading rules serve each panel type the template is used with.
    engine::ComponentRegistry::Register<P>(type,
                                           [](P& panel, const nlohmann::json& fields, std::string& error) {
                                               const auto found = fields.find("pWindow");
                                               // The field is optional: without it the panel keeps
                                               // the inProfile value it was constructed with, and
                                               // reading succeeds. A fields value that is not a
                                               // JSON object ends here too, since find then returns
                                               // end().
                                               if (found == fields.end()) return true;
                                               // Checked first because get<bool> throws on another
                                               // JSON type. So 1 or "true" is reported through the
                                               // error text, not converted, and inProfile stays as
                                               // it was.
                                               if (!found->is_boolean()) {
                                                   error = "\"pWindow\" is not true or false";
                                                   return false;
                                               }
                                               panel.inProfile = found->template get<bool>();
                                               return true;
                                           });
}

}  // namespace

// The type names are plain strings, independent of the class names: renaming a class leaves its
// registered name as it is. A new home component needs its header included above and a line here.
void RegisterHomeComponents() {
    engine::ComponentRegistry::Register<Menu>("Menu");
    engine::ComponentRegistry::Register<HomeGameChoosePanel>("HomeGameChoosePanel");
    engine::ComponentRegistry::Register<HomeGamePanel>("HomeGamePanel");
    engine::ComponentRegistry::Register<HomeItemCell>("HomeItemCell", [](HomeItemCell& cell, const nlohmann::json& f,
                                                                       std::string& e) {
        // The reads run in this order and stop at the first that fails, so a later one cannot
        // replace its error text. If blueSprite fails, yellowSprite is not read, while greenSprite
        // has already been handled.
        return engine::PrefabFields::ReadString(f, "greenSprite", cell.greenSprite, e) &&
               engine::PrefabFields::ReadString(f, "blueSprite", cell.blueSprite, e) &&
               engine::PrefabFields::ReadString(f, "yellowSprite", cell.yellowSprite, e);
    });
    RegisterWindow<HealthWindow>("HealthWindow");
    RegisterWindow<LoginWindow>("LoginWindow");
    RegisterWindow<AnnouncementWindow>("AnnouncementWindow");
    RegisterWindow<LicenseWindow>("LicenseWindow");
    RegisterWindow<ProfileWindow>("ProfileWindow");
    RegisterWindow<ResetSureWindow>("ResetSureWindow");
    RegisterWindow<LobbyWindow>("LobbyWindow");
    // The three equipment panels share the optional "pWindow" field, so they go through the helper
    // above instead of repeating its reader.
    RegisterEquipPanel<ProfileBow>("ProfileBow");
    RegisterEquipPanel<ProfileArrow>("ProfileArrow");
    RegisterEquipPanel<ProfileSight>("ProfileSight");
    RegisterWindow<HomeWindow>("HomeWindow");
    RegisterWindow<FlagWindow>("FlagWindow");
    RegisterWindow<SelectHeadWindow>("SelectHeadWindow");
    // These components are registered without a field reader, so nothing here fills their members
    // from JSON. One that gains a configurable field needs a reader as second argument, as
    // HomeItemCell has.
    engine::ComponentRegistry::Register<SingleHead>("SingleHead");
    engine::ComponentRegistry::Register<SingleHeadFrame>("SingleHeadFrame");
    engine::ComponentRegistry::Register<SelectHeadPanel>("SelectHeadPanel");
    engine::ComponentRegistry::Register<PlayerInfoComponent>("PlayerInfoComponent");
    engine::ComponentRegistry::Register<SingleFlag>("SingleFlag");
    engine::ComponentRegistry::Register<FlagUpdater>("FlagUpdater");
    RegisterWindow<ChangeNationSureWindow>("ChangeNationSureWindow");
    RegisterWindow<ContactWindow>("ContactWindow");
    RegisterWindow<AboutWindow>("AboutWindow");
    RegisterWindow<SpecialThanksWindow>("SpecialThanksWindow");
    RegisterWindow<CreditsWindow>("CreditsWindow");
    RegisterWindow<SettingWindow>("SettingWindow");
    RegisterWindow<LanguageWindow>("LanguageWindow");
    RegisterWindow<RateWindow>("RateWindow");
}

}  // namespace game
