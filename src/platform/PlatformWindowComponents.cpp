#include "src/platform/PlatformWindowComponents.h"

#include "engine/core/Prefab.h"
#include "src/platform/notify/Notification.h"
#include "src/shell/windows/WindowTemplate.h"
#include "src/shop/prompts/ExtendWindow.h"

namespace game {

void RegisterPlatformWindowComponents() {
    RegisterWindow<ExtendWindow>("ExtendWindow");
    engine::ComponentRegistry::Register<Notification>("Notification");
}

}  // namespace game
