/*
 * Walks the toggles by position, switching on the one that matches the index and skipping empty
 * handles.
 */
#include "src/shell/widgets/lists/ShopToggleGroup.h"

namespace game {

void ShopToggleGroup::RefreshToggle(int index) {
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (engine::Toggle* toggle = toggles[i].Get())
            toggle->SetIsOn(index >= 0 && static_cast<size_t>(index) == i);
    }
}

}  // namespace game
