/*
 * Draws one prize on the wheel from `data`, either as currency or as equipment. WheelWindow fills
 * `data` again after a refresh and calls Init, so each branch sets the colour, text, picture and
 * both frames anew and leaves nothing of the earlier prize.
 */
#include "src/rewards/wheels/WheelCell.h"

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/rewards/RewardItemLook.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void WheelCell::Init() {
    engine::GameObject& root = *GetGameObject();
    auto* img = TemplatePart<engine::Image>(root, "img");
    auto* num = TemplatePart<engine::Text>(root, "num");
    if (data.item_id == RewardData::kCoin || data.item_id == RewardData::kCash) {
        SetShown(root, "equipBg", false);
        SetShown(root, "redEquipBg", false);
        if (num) {
            num->SetColor(engine::Color::White());
            num->SetText(engine::NumberFormat::Format("{0:N0}", data.count, ProjectConst::GetCurrentCulture()));
        }
        if (img) img->SetSprite(currency.For(data.item_id));
        return;
    }
    const int key = ItemCategoryId(data.item_id);
    if (num) {
        num->SetColor(equipColor);
        num->SetText("X" + std::to_string(data.count));
    }
    if (img) img->SetSprite("icon/" + std::to_string(key));
    const Category* category = FindItemCategory(data.item_id, "WheelCell");
    // An item without a known category gives null and so gets the normal frame; a quality ranked
    // above Legend counts as Legend.
    const bool legend = category && static_cast<int>(category->quality) >= static_cast<int>(EquipQuality::Legend);
    SetShown(root, "redEquipBg", legend);
    SetShown(root, "equipBg", !legend);
}

}  // namespace game
