/*
 * Shows one pack's price and, on a tap, hands the pack to the detail window; both read `data`,
 * which has to be filled before ShowPrice runs.
 */
#include "src/rewards/boxes/EquipShopSingleCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/boxes/PackInfoWindow.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void EquipShopSingleCard::Awake() {
    engine::GameObject& root = *GetGameObject();
    price = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "price"));
    if (auto* button = root.GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClick(); });
}

// Needs Awake to have bound the label; before that the call changes nothing. A price of 12500
// reads "12,500" in an English culture.
void EquipShopSingleCard::ShowPrice() {
    if (engine::Text* label = price.Get())
        label->SetText(
            engine::NumberFormat::Format("{0:N0}", data.cost_cash, ProjectConst::GetCurrentCulture()));
}

void EquipShopSingleCard::OnClick() {
    if (UIManager* ui = UIManager::Instance()) {
        // The callback holds its own copy of the pack, so refilling the cell later cannot change
        // what the window receives.
        ui->Show(UIWindowName::PackInfo, true, [pack = data](BaseWindow* window) {
            if (auto* info = dynamic_cast<PackInfoWindow*>(window)) info->slot = pack;
        });
    }
    Statistics::GA_DesignEvent("click_shopbox" + std::to_string(data.id));
}

}  // namespace game
