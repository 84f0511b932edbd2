/*
 * Draws one day of the daily rewards. Init shows the panel that fits the reward, writes its
 * amount, takes item sprites from the owning window and finally sets the marker and the grey state
 * from the cached daily progress. Awake has to run first, because parts without a handle are
 * skipped, and `data`, CurrentDay and pWindow must be set before Init.
 */
#include "src/rewards/gifts/daily/DailyCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/ProjectConst.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/gifts/daily/DailyWindow.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

DailyDayLook DailyDayLook::For(int today, bool claimable, int day) {
    // With today at 3 and claimable, day 2 is grey, day 3 marked and day 4 plain. Once claimed,
    // day 3 turns grey and loses its marker.
    if (day == today) return {claimable, !claimable};
    return {false, day < today};
}

void DailyDayLook::Apply(engine::GameObject& root, bool grey) {
    // The state is written to the whole subtree in both directions, so a cell filled again also
    // loses an earlier grey. Objects without an Image are passed over.
    if (auto* image = root.GetComponent<engine::Image>()) image->SetGrey(grey);
    for (size_t i = 0; i < root.ChildCount(); ++i) Apply(*root.Child(i), grey);
}

DailyEquipKind IconKindOf(int category) {
    // The bounds are exclusive: 199 is a Bow, 200 an Arrow, and 300 or more a Sight. Init keeps
    // coins and cash away from here, as their numbers would also end as Sight.
    if (category < 200) return DailyEquipKind::Bow;
    if (category < 300) return DailyEquipKind::Arrow;
    return DailyEquipKind::Sight;
}

void DailyCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    current_ = engine::Handle<engine::GameObject>(TemplateChild(root, "current"));
    num_ = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "num"));
    itemObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "itemObj"));
    coinObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "coinObj"));
    cashObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "cashObj"));
    bgFrame_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "itemObj/bgFrame"));
    itemIcon_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "itemObj/itemIcon"));
}

void DailyCell::EnableCurrent(bool on) {
    if (engine::GameObject* marker = current_.Get()) marker->SetActive(on);
}

void DailyCell::Init() {
    const bool coin = data.item_id == RewardData::kCoin;
    const bool cash = data.item_id == RewardData::kCash;
    // Exactly one of the three panels is on; all are set each time, so nothing remains from an
    // earlier reward.
    if (engine::GameObject* o = itemObj_.Get()) o->SetActive(!coin && !cash);
    if (engine::GameObject* o = coinObj_.Get()) o->SetActive(coin);
    if (engine::GameObject* o = cashObj_.Get()) o->SetActive(cash);
    engine::Text* num = num_.Get();
    if (coin || cash) {
        if (num) num->SetText(engine::NumberFormat::Format("{0:N0}", data.count, ProjectConst::GetCurrentCulture()));
    } else {
        if (num) num->SetText("X" + std::to_string(data.count));
        const int category = ItemCategoryId(data.item_id);
        // Without a window the count still appears and only the sprites stay as they were.
        if (pWindow) {
            if (engine::Image* icon = itemIcon_.Get()) icon->SetSprite(pWindow->IconFor(IconKindOf(category)));
            if (engine::Image* frame = bgFrame_.Get())
                frame->SetSprite(pWindow->FrameFor(FindItemCategory(data.item_id, "DailyCell")));
        }
    }
    const std::optional<DailyData>& daily = DataCache::Instance().dailyData;
    // With no daily data cached, the cell falls back to a default look instead of comparing days.
    const DailyDayLook look = daily ? DailyDayLook::For(daily->receive_days, daily->receive, CurrentDay)
                                    : DailyDayLook{};
    EnableCurrent(look.marker);
    DailyDayLook::Apply(*GetGameObject(), look.grey);
}

}  // namespace game
