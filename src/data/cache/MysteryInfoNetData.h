#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// The mystery-shop state as "arcane/shop" sends it, held once in DataCache::mysteryInfo: the shop window, its
// timers, its tabs and the home button's dot all read and change that one object.

// A box offer: `boxType` 0 gold, 1 bronze (any other is not shown).
struct MysteryBoxItem {
    int boxType = 0;
    int coolDown = 0;  // bronze: 0 free opening, -1 one video opening left, above 0 seconds to the next free one
    int boxId = 0;     // sent back as "box_id"
    int remainTime = 0;
    int price = 0;      // cash for one box
    int fivePrice = 0;  // cash for five gold boxes
    float discount = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("boxType", boxType).Field("coolDown", coolDown).Field("boxId", boxId);
        r.Field("remainTime", remainTime).Field("price", price).Field("fivePrice", fivePrice);
        r.Field("discount", discount);
    }
};

// A discount card: `itemId` 800 coins, 900 cash, else an equipment category id.
struct MysteryCardItem {
    bool isBuy = false;
    int id = 0;  // sent back as "index"
    int itemId = 0;
    int amount = 0;
    int price = 0;
    float discount = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("isBuy", isBuy).Field("id", id).Field("itemId", itemId).Field("amount", amount);
        r.Field("price", price).Field("discount", discount);
    }
};

// A career bonus row: `status` 0 in progress, 1 claimable, 2 claimed; `targetType` 0 a single-player level,
// else an arena.
struct MysteryRewardItem {
    int id = 0;  // sent back as "bonus_id"
    int status = 0;
    int itemId = 0;
    int targetType = 0;
    int targetNum = 0;
    int amount = 0;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("status", status).Field("itemId", itemId).Field("targetType", targetType);
        r.Field("targetNum", targetNum).Field("amount", amount);
    }
};

struct MysteryBoxNetData {
    std::vector<MysteryBoxItem> items;

    void Map(JsonMapper::Reader& r) { r.Records("items", items); }
};

struct MysteryCardNetData {
    std::vector<MysteryCardItem> items;
    int coolDown = 0;  // seconds until the server renews the row; the shop window counts it down
    int bestDiscount = 0;
    int refreshPrice = 0;

    void Map(JsonMapper::Reader& r) {
        r.Records("items", items).Field("coolDown", coolDown).Field("bestDiscount", bestDiscount);
        r.Field("refreshPrice", refreshPrice);
    }
};

struct MysteryRewardNetData {
    std::vector<MysteryRewardItem> items;
    bool isBuy = false;  // the career bonus was bought

    void Map(JsonMapper::Reader& r) { r.Records("items", items).Field("isBuy", isBuy); }
};

struct MysteryInfoNetData {
    MysteryBoxNetData boxesList;
    MysteryCardNetData cardsList;
    MysteryRewardNetData bonusList;

    void Map(JsonMapper::Reader& r) {
        r.Record("boxesList", boxesList).Record("cardsList", cardsList).Record("bonusList", bonusList);
    }
};

}  // namespace game
