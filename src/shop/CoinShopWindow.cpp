/*
 * Hands a requested shop section from a shared static to the page, once per request.
 */
#include "src/shop/CoinShopWindow.h"

#include <string>

#include "engine/core/Log.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/shell/GameSingletons.h"

namespace game {

ShopPageEnum CoinShopWindow::gotoPage = [] {
    // Registered along with the first value, so a singleton reset also drops a pending request.
    GameSingletons::OnReset([] { CoinShopWindow::gotoPage = ShopPageEnum::Normal; });
    return ShopPageEnum::Normal;
}();

void CoinShopWindow::JumpTo() {
    // Must be copied before gotoPage is reset below.
    shownSection_ = gotoPage;
    engine::Log::Info("CoinShopWindow: jumps to section " + std::to_string(static_cast<int>(gotoPage)));
    gotoPage = ShopPageEnum::Normal;
    HomeWindow::ifShopGotoPos = ShopPageEnum::Normal;
}

}  // namespace game
