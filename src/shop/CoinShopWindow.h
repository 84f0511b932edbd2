#pragma once

#include "engine/core/Component.h"
#include "src/shop/ShopPageEnum.h"

namespace game {

// The shop page on the home screen's Shop tab (a component of the page object, not a window of its own).
// So far the section hand-off: whoever sends the player to the shop sets `gotoPage` first; the first jump
// consumes it, so a later visit starts at the top unless someone asks again. Main thread.
class CoinShopWindow : public engine::Component {
public:
    static ShopPageEnum gotoPage;

    // Moves the page to `gotoPage` and sets it, and the home screen's own choice, back to Normal.
    void JumpTo();

    ShopPageEnum ShownSection() const { return shownSection_; }

private:
    ShopPageEnum shownSection_ = ShopPageEnum::Normal;
};

}  // namespace game
