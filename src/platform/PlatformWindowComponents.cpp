/*
 * Makes the Notification component known by name; the text must match the one used in scene data.
 */
#include "src/platform/PlatformWindowComponents.h"

#include "engine/core/Prefab.h"
#include "src/platform/notify/Notification.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterPlatformWindowComponents() {
    engine::ComponentRegistry::Register<Notification>("Notification");
}

}  // namespace game
