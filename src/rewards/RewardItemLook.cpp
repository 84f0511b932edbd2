#include "src/rewards/RewardItemLook.h"

#include "engine/core/Log.h"
#include "src/data/tables/GameData.h"

namespace game {

const std::string& QualitySprites::For(const Category* category) const {
    if (!category) return green;
    switch (category->quality) {
        case EquipQuality::Normal:
            return green;
        case EquipQuality::Rare:
            return blue;
        case EquipQuality::Epic:
            return yellow;
        case EquipQuality::Legend:
            break;
    }
    return red;
}

int ItemCategoryId(int itemId) {
    const std::string digits = std::to_string(itemId);
    return itemId >= 1000 ? std::stoi(digits.substr(0, 3)) : itemId;
}

const Category* FindItemCategory(int itemId, const char* who) {
    const std::map<int, Category>& table = GameData::GetInstance().ItemData;
    const auto row = table.find(ItemCategoryId(itemId));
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
