/*
 * Chooses pictures, category rows and upgrade windows for reward items. An item id is cut down to
 * its category id, which finds the row in GameData; the row's quality then picks the frame. A null
 * row is a valid input to the frame choice.
 */
#include "src/rewards/RewardItemLook.h"

#include "engine/core/Log.h"
#include "src/data/cache/RewardData.h"
#include "src/data/tables/GameData.h"

namespace game {

const std::string& QualitySprites::For(const Category* category) const {
    return category ? For(category->quality) : green;
}

// Returns a reference to one of its arguments, not a copy, so the strings passed in must outlive
// the use of the result; a temporary would leave it dangling.
const std::string& ByQuality(EquipQuality quality, const std::string& normal, const std::string& rare,
                             const std::string& epic, const std::string& other) {
    switch (quality) {
        case EquipQuality::Normal:
            return normal;
        case EquipQuality::Rare:
            return rare;
        case EquipQuality::Epic:
            return epic;
        case EquipQuality::Legend:
            // Legend, like a value outside the enum, ends at the final return.
            break;
    }
    return other;
}

const std::string& QualitySprites::For(EquipQuality quality) const {
    return ByQuality(quality, green, blue, yellow, red);
}

const std::string& CurrencySprites::For(int itemId) const {
    return itemId == RewardData::kCoin ? coin : cash;
}

int ItemCategoryId(int itemId) {
    const std::string digits = std::to_string(itemId);
    // 12345 gives 123 and 1000 gives 100, while 800 stays 800. Negative ids also come back
    // unchanged, so the cut never meets a minus sign.
    return itemId >= 1000 ? std::stoi(digits.substr(0, 3)) : itemId;
}

const Category* FindItemCategory(int itemId, const char* who) {
    const std::map<int, Category>& table = GameData::GetInstance().ItemData;
    const auto row = table.find(ItemCategoryId(itemId));
    // The row still belongs to the table; callers must not delete it or keep it beyond the table's
    // life.
    if (row != table.end()) return &row->second;
    engine::Log::Error(std::string(who) + ": item " + std::to_string(itemId) +
                       " is not in the equipment table; shown without a name on the green frame");
    return nullptr;
}

UIWindowName UpgradeWindowFor(int categoryId) {
    if (categoryId < 200) return UIWindowName::UpgradeBow;
    if (categoryId < 300 && categoryId != 200) return UIWindowName::UpgradeArrow;
    return UIWindowName::UpgradeSight;
}

}  // namespace game
