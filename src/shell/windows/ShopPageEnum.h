#pragma once

namespace game {

// The sections of the coin shop page, top to bottom; `Normal` is the top of the page.
enum class ShopPageEnum { Normal = 0, Cash = 1, Coin = 2, Box = 3, HwBox = 4 };

}  // namespace game
