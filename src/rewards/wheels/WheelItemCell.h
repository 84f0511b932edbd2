#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "src/data/cache/RewardData.h"
#include "src/data/tables/Category.h"
#include "src/rewards/RewardItemLook.h"

namespace game {

// One showcase item beside a wheel. Showcase lists carry category ids, so an equipment item's id is its
// category whole: the icon of that category, its translated name and the background by quality (Normal
// green, Rare blue, Epic yellow, any other red). Coins and cash show their picture, the grouped amount and
// the yellow background. Fresh before the item's first frame draws on that frame. Layout parts: "bgImg",
// "itemName", "itemImg", "coinObj", "cashObj". Main thread.
class WheelItemCell : public engine::Component {
public:
    QualitySprites backgrounds;

    void Start() override;
    void Fresh(const RewardData& reward);

    const std::optional<RewardData>& rData() const { return rData_; }
    const Category* ItemData() const { return itemData_ ? &*itemData_ : nullptr; }
    bool started() const { return started_; }

private:
    void Init();

    std::optional<RewardData> rData_;
    std::optional<Category> itemData_;  // a copy: the table is replaced whole by a later login
    bool started_ = false;
};

}  // namespace game
