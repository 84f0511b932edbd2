#include "src/shell/ShellComponents.h"

#include "engine/core/Prefab.h"
#include "engine/ui/UiComponents.h"
#include "src/shell/UIManager.h"
#include "src/shell/UIMaskManager.h"

namespace game {

void RegisterShellComponents() {
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    engine::ComponentRegistry::Register<UIMaskManager>("UIMaskManager");
}

}  // namespace game
