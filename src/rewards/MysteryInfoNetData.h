#pragma once

#include <vector>

#include "src/data/JsonMapper.h"

namespace game {

// The mystery-shop state, as far as its red dots read it. The rest joins with the mystery-shop work.
struct MysteryBoxItem {
    int boxType = 0;
    int coolDown = 0;  // 0 or -1: ready

    void Map(JsonMapper::Reader& r) { r.Field("boxType", boxType).Field("coolDown", coolDown); }
};

struct MysteryCardItem {
    bool isBuy = false;

    void Map(JsonMapper::Reader& r) { r.Field("isBuy", isBuy); }
};

struct MysteryBonusItem {
    int id = 0;
    int status = 0;  // 1: claimable

    void Map(JsonMapper::Reader& r) { r.Field("id", id).Field("status", status); }
};

template <class Item>
struct MysteryItemList {
    std::vector<Item> items;

    void Map(JsonMapper::Reader& r) { r.Records("items", items); }
};

struct MysteryInfoNetData {
    MysteryItemList<MysteryBoxItem> boxesList;
    MysteryItemList<MysteryCardItem> cardsList;
    MysteryItemList<MysteryBonusItem> bonusList;

    void Map(JsonMapper::Reader& r) {
        r.Record("boxesList", boxesList).Record("cardsList", cardsList).Record("bonusList", bonusList);
    }
};

}  // namespace game
