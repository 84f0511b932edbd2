#include "src/ar/game/ArComponents.h"

#include "engine/core/Prefab.h"
#include "src/ar/game/ARGame.h"
#include "src/ar/game/ARWorldMapController.h"
#include "src/ar/game/ARWindow.h"
#include "src/ar/game/ArSelectWindow.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/QiqiuPool.h"
#include "src/platform/ArSessionCamera.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterArComponents() {
    engine::ComponentRegistry::Register<ARGame>("ARGame");
    engine::ComponentRegistry::Register<ARWorldMapController>("ARWorldMapController");
    engine::ComponentRegistry::Register<ArSessionCamera>("ArSessionCamera");
    engine::ComponentRegistry::Register<GrayEffect>("GrayEffect");
    engine::ComponentRegistry::Register<ArrowPool>("ArrowPool");
    engine::ComponentRegistry::Register<QiqiuPool>("QiqiuPool");
    engine::ComponentRegistry::Register<Qiqiu>("Qiqiu");
    RegisterWindow<ArSelectWindow>("ArSelectWindow");
    RegisterWindow<ARWindow>("ARWindow");
}

}  // namespace game
