#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"

namespace game {

// A radio group kept by position: a carousel's page-indicator toggles follow its current page.
class ShopToggleGroup : public engine::Component {
public:
    std::vector<engine::Handle<engine::Toggle>> toggles;

    // The toggle at `index` on, every other off (an index outside the list switches all off); each toggle
    // reports its own change.
    void RefreshToggle(int index);
};

}  // namespace game
