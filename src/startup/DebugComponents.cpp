/*
 * Enters the developer tools in the component registry under their class names, the strings by
 * which data-described templates refer to them.
 */
#include "src/startup/DebugComponents.h"

#include "engine/core/Prefab.h"
#include "src/platform/ads/AdTestIntertitialSelecter.h"
#include "src/platform/ads/AdTestSelecter.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "src/shell/util/StepTaskManager.h"
#include "src/shell/widgets/effects/FPSDisplayer.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterDebugComponents() {
    engine::ComponentRegistry::Register<FPSDisplayer>("FPSDisplayer");
    engine::ComponentRegistry::Register<StepTaskManager>("StepTaskManager");
    // A window type, so it goes through RegisterWindow instead of straight to the registry.
    RegisterWindow<SelectServiceWindow>("SelectServiceWindow");
    engine::ComponentRegistry::Register<AdTestSelecter>("AdTestSelecter");
    engine::ComponentRegistry::Register<AdTestIntertitialSelecter>("AdTestIntertitialSelecter");
}

}  // namespace game
