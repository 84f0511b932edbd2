#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/data/JsonMapper.h"

namespace game {

// The balances after a server operation; they replace the local ones.
struct CoinShopData {
    int64_t current_coin = 0;
    int64_t current_cash = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("current_coin", current_coin).Field("current_cash", current_cash);
    }
};

// The balance reply: the header and, for an accepted operation, the balances.
struct CoinShopCondom {
    std::string code;  // empty when the reply carries none
    std::string success;
    std::optional<CoinShopData> data;

    // Nullopt, with `error` saying why, when the text is not a reply object, a member has the wrong kind or
    // `data` lacks a balance.
    static std::optional<CoinShopCondom> Parse(std::string_view text, std::string& error);
};

}  // namespace game
