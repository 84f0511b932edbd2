#include "src/platform/PlatformWindowComponents.h"

#include "engine/core/Prefab.h"
#include "src/platform/ExtendWindow.h"
#include "src/platform/Notification.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterPlatformWindowComponents() {
    RegisterWindow<ExtendWindow>("ExtendWindow");
    engine::ComponentRegistry::Register<Notification>("Notification");
}

}  // namespace game
