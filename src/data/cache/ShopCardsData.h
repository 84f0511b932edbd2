#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The contents of a box: a shop card pack, or a ladder place's reward box. `id` above 1000 is a shop box;
// `quality` picks the box picture; the counts are decimal integers written as text.
struct ShopCardsData {
    static constexpr int kShopBoxIdAbove = 1000;

    int id = 0;
    int quality = 0;
    std::string gold;    // coins
    std::string total;   // cards
    std::string rare;    // rare cards among them
    std::string legend;  // epic cards among them
    int cost_cash = 0;   // price of a shop pack

    bool IsShopBox() const { return id > kShopBoxIdAbove; }

    bool operator==(const ShopCardsData&) const = default;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("quality", quality).Field("gold", gold).Field("total", total);
        r.Field("rare", rare).Field("legend", legend).Field("cost_cash", cost_cash);
    }
};

}  // namespace game
