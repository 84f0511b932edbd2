#pragma once

#include "src/data/JsonMapper.h"

namespace game {

// One card-pack offer of the equipment shop. Its members join with the card-shop work.
struct ShopCardsData {
    void Map(JsonMapper::Reader&) {}
};

}  // namespace game
