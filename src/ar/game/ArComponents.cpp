/*
 * Ties the string names used in data-described object trees to the AR mode's component and window
 * types. Plain components go to the registry by name alone, and windows go through RegisterWindow.
 * Three components also pass a reader, which takes the JSON of their fields and an error string
 * and hands on whether the reading succeeded.
 */
#include "src/ar/game/ArComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARWindow.h"
#include "src/ar/game/ArSelectWindow.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/ar/game/SingleTips.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/game/multi/ArRankCell.h"
#include "src/ar/game/multi/MultiArWindow.h"
#include "src/platform/ar/ArSessionCamera.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

// The strings are the keys the data uses and are separate from the C++ names, so a renamed class
// must keep its old string or existing trees no longer find it.
void RegisterArComponents() {
    engine::ComponentRegistry::Register<ARGame>("ARGame");
    engine::ComponentRegistry::Register<ARWorldMapController>("ARWorldMapController");
    engine::ComponentRegistry::Register<ArSessionCamera>("ArSessionCamera");
    engine::ComponentRegistry::Register<GrayEffect>(
        "GrayEffect", [](GrayEffect& grey, const nlohmann::json& f, std::string& e) {
            return engine::PrefabFields::ReadString(f, "curShader", grey.curShader, e);
        });
    engine::ComponentRegistry::Register<ArrowPool>("ArrowPool");
    engine::ComponentRegistry::Register<QiqiuPool>("QiqiuPool");
    engine::ComponentRegistry::Register<Qiqiu>("Qiqiu");
    RegisterWindow<ArSelectWindow>("ArSelectWindow");
    RegisterWindow<ARWindow>("ARWindow");
    RegisterWindow<MultiArWindow>("MultiArWindow");
    engine::ComponentRegistry::Register<ArRankCell>(
        "ArRankCell", [](ArRankCell& cell, const nlohmann::json& f, std::string& e) {
            return engine::PrefabFields::ReadColor(f, "selfColor", cell.selfColor, e);
        });
    engine::ComponentRegistry::Register<SingleTips>(
        "SingleTips", [](SingleTips& tips, const nlohmann::json& f, std::string& e) {
            // The && stops at the first failure: when myNameColor cannot be read, leaveColor is
            // not tried and keeps its value.
            return engine::PrefabFields::ReadColor(f, "myNameColor", tips.myNameColor, e) &&
                   engine::PrefabFields::ReadColor(f, "leaveColor", tips.leaveColor, e);
        });
}

}  // namespace game
