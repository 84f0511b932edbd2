#include "src/shop/ShopComponents.h"

#include "src/shell/WindowTemplate.h"
#include "src/shop/CashNotEnoughWindow.h"

namespace game {

void RegisterShopComponents() { RegisterWindow<CashNotEnoughWindow>("CashNotEnoughWindow"); }

}  // namespace game
