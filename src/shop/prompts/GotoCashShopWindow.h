#pragma once

#include "src/shop/prompts/ShopPrompt.h"

namespace game {

// The not-enough-cash prompt (window GotoCashShop): "go" leads to the cash section of the shop. Main thread.
class GotoCashShopWindow : public ShopGotoPrompt {
public:
    GotoCashShopWindow() : ShopGotoPrompt(ShopPageEnum::Cash) {}
};

}  // namespace game
