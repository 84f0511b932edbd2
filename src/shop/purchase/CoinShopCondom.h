#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/data/player/ServerBalances.h"

namespace game {

// The balances after a server operation; those the reply has replace the local ones.
struct CoinShopData : ServerBalances {};

// The balance reply: the header and, for an accepted operation, the balances.
struct CoinShopCondom {
    std::string code;  // empty when the reply carries none
    std::string success;
    std::optional<CoinShopData> data;

    // Nullopt, with `error` saying why, when the text is not a reply object or a member has the wrong kind.
    // A balance `data` leaves out stays unset.
    static std::optional<CoinShopCondom> Parse(std::string_view text, std::string& error);
};

}  // namespace game
