#include "src/platform/PlatformWindowComponents.h"

#include "engine/core/Prefab.h"
#include "src/platform/ExtendWindow.h"
#include "src/platform/Notification.h"

namespace game {

void RegisterPlatformWindowComponents() {
    engine::ComponentRegistry::Register<ExtendWindow>("ExtendWindow");
    engine::ComponentRegistry::Register<Notification>("Notification");
}

}  // namespace game
