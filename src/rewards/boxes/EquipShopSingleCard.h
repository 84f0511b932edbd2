#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/ShopCardsData.h"

namespace game {

// One card-pack cell of the shop page: its price label "price" shows `cost_cash` grouped; a tap on the
// cell's Button opens the pack's detail window (PackInfo) and reports "click_shopbox" + id. The panel sets
// `data`. Main thread.
class EquipShopSingleCard : public engine::Component {
public:
    ShopCardsData data;

    void Awake() override;
    void ShowPrice();
    void OnClick();

private:
    engine::Handle<engine::Text> price;
};

}  // namespace game
