/*
 * Makes the Wi-Fi match's controller, player widget, result component and windows known by name,
 * so that layout data can create them. The match window also gets a reader for its own fields.
 */
#include "src/wifi/match/MatchComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/shell/windows/WindowTemplate.h"
#include "src/wifi/match/WifiFinalResult.h"
#include "src/wifi/match/WifiGame.h"
#include "src/wifi/match/WifiGameWindow.h"
#include "src/wifi/match/WifiOverWindow.h"

namespace game {

void RegisterWifiMatchComponents() {
    engine::ComponentRegistry::Register<WifiGame>("WifiGame");
    engine::ComponentRegistry::Register<WifiPlayerInfoComponent>("WifiPlayerInfoComponent");
    RegisterWindow<WifiOverWindow>("WifiOverWindow");
    engine::ComponentRegistry::Register<WifiFinalResult>("WifiFinalResult");
    // The reader takes both text colours from the layout's fields; if txtblue fails, txtred is not
    // tried and the reader returns false.
    RegisterWindow<WifiGameWindow>(
        "WifiGameWindow", [](WifiGameWindow& window, const nlohmann::json& fields, std::string& error) {
            return engine::PrefabFields::ReadColor(fields, "txtblue", window.txtblue, error) &&
                   engine::PrefabFields::ReadColor(fields, "txtred", window.txtred, error);
        });
}

}  // namespace game
