#pragma once

#include <string>

#include "src/data/tables/Category.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

// The picture of an equipment quality among four: Normal `normal`, Rare `rare`, Epic `epic`, any other
// `other`.
const std::string& ByQuality(EquipQuality quality, const std::string& normal, const std::string& rare,
                             const std::string& epic, const std::string& other);

// The four frame pictures of an equipment reward, by the category's quality.
struct QualitySprites {
    std::string green = "equip/frame_1";
    std::string blue = "equip/frame_2";
    std::string yellow = "equip/frame_3";
    std::string red = "equip/frame_4";

    // Normal green, Rare blue, Epic yellow, any other red.
    const std::string& For(EquipQuality quality) const;
    // By the category's quality; an item missing from the table gets green.
    const std::string& For(const Category* category) const;
};

// The pictures of coins and cash as rewards.
struct CurrencySprites {
    std::string coin = "common/coin_big";
    std::string cash = "common/cash_big";

    // The coin picture for coins (800), the cash picture for anything else.
    const std::string& For(int itemId) const;
};

// The equipment category of an item id: its first three decimal digits (1234 gives 123, 123 gives 123).
int ItemCategoryId(int itemId);

// The category row of an item id; null, with a log line naming `who`, when the table lacks it: the reward
// panels then draw the green frame and no name rather than fail on an id the server sent.
const Category* FindItemCategory(int itemId, const char* who);

// The window that upgrades a category: below 200 a bow, 201 to 299 an arrow, anything else (200 too) a sight.
UIWindowName UpgradeWindowFor(int categoryId);

}  // namespace game
