/*
 * Fills a reward card once, on its first enable, from `data` that must be set before then; later
 * enables leave its text, sprites and glow untouched.
 */
#include "src/rewards/gifts/GetRewardCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void GetRewardCard::OnEnable() {
    if (filled_) return;
    filled_ = true;
    Init();
    if (GetGameObject()->FindChild("eff")) {
        Invoke("eff", kGlowDelay, [this] {
            // The child is looked up again when the delay ends, since the one found at enable time
            // may be gone by then.
            if (engine::GameObject* eff = GetGameObject()->FindChild("eff")) eff->SetActive(true);
        });
    }
}

void GetRewardCard::Init() {
    engine::GameObject& root = *GetGameObject();
    auto* num = TemplatePart<engine::Text>(root, "num");
    const int key = ItemCategoryId(data.item_id);
    if (key == RewardData::kCoin || key == RewardData::kCash) {
        // Coins and cash stop after the number, so bg and img keep the template's pictures: 1200
        // coins read 1,200 in an English culture, while three arrows read x3.
        if (num)
            num->SetText(
                engine::NumberFormat::Format("{0:N0}", data.count, ProjectConst::GetCurrentCulture()));
        return;
    }
    const Category* category = FindItemCategory(data.item_id, "GetRewardCard");
    if (auto* bg = TemplatePart<engine::Image>(root, "bg")) bg->SetSprite(frames.For(category));
    if (auto* img = TemplatePart<engine::Image>(root, "img")) img->SetSprite("icon/" + std::to_string(key));
    if (num) num->SetText("x" + std::to_string(data.count));
}

}  // namespace game
