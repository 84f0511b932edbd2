/*
 * Fills one showcase item with its reward, as currency or as an equipment category. Fresh stores
 * the reward and Start marks the first frame; whichever of the two comes second does the first
 * drawing, and later calls of Fresh redraw at once.
 */
#include "src/rewards/wheels/WheelItemCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void WheelItemCell::Start() {
    started_ = true;
    if (rData_) Init();
}

void WheelItemCell::Fresh(const RewardData& reward) {
    rData_ = reward;
    if (started_) Init();
}

void WheelItemCell::Init() {
    engine::GameObject& root = *GetGameObject();
    // Start tests `rData_` and Fresh assigns it before calling, which this dereference relies on.
    const RewardData& reward = *rData_;
    auto* bg = TemplatePart<engine::Image>(root, "bgImg");
    auto* name = TemplatePart<engine::Text>(root, "itemName");
    const bool coin = reward.item_id == RewardData::kCoin;
    if (coin || reward.item_id == RewardData::kCash) {
        // Drops the category of an earlier reward, so ItemData gives null for currency.
        itemData_.reset();
        SetShown(root, "coinObj", coin);
        SetShown(root, "cashObj", !coin);
        SetShown(root, "itemImg", false);
        if (name)
            name->SetText(engine::NumberFormat::Format("{0:N0}", reward.count, ProjectConst::GetCurrentCulture()));
        if (bg) bg->SetSprite(backgrounds.yellow);
        return;
    }
    const auto& table = GameData::GetInstance().ItemData;
    const auto row = table.find(reward.item_id);
    itemData_.reset();
    if (row != table.end()) itemData_ = row->second;
    // An unknown id still draws: the icon is named from the id itself, the name is empty and the
    // background is that of Legend.
    if (!itemData_)
        engine::Log::Warning("WheelItemCell: category " + std::to_string(reward.item_id) +
                             " is not in the category table; the item shows no name");
    SetShown(root, "coinObj", false);
    SetShown(root, "cashObj", false);
    SetShown(root, "itemImg", true);
    if (auto* img = TemplatePart<engine::Image>(root, "itemImg")) img->SetSprite("icon/" + std::to_string(reward.item_id));
    if (name) name->SetText(itemData_ ? engine::LocalizationTable::Instance().Translate(itemData_->name) : "");
    if (bg) {
        bg->SetSprite(backgrounds.For(itemData_ ? itemData_->quality : EquipQuality::Legend));
    }
}

}  // namespace game
