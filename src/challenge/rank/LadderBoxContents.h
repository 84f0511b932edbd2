#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/ShopCardsData.h"

namespace game {

// The contents of a reward box as both box views draw them: coins and cards on the normal layout
// ("mormalBoxPanl/coinNum", "mormalBoxPanl/cardsNum") or the shop layout ("shopBoxPanl/coinNumShop",
// "shopBoxPanl/cardsNumShop"), the rare and epic counts ("rareNum", "epicNum", written "x" + count) and the
// box picture "pack". A box with `id` above 1000 shows the shop layout, any other the normal one.
class LadderBoxContents {
public:
    // `root` holds the parts at the paths above, each under "Bg" when the root has a child "Bg".
    void Bind(engine::GameObject& root);
    void Fill(const ShopCardsData& slot);

private:
    engine::Handle<engine::GameObject> mormalBoxPanl;
    engine::Handle<engine::GameObject> shopBoxPanl;
    engine::Handle<engine::Text> coinNum;
    engine::Handle<engine::Text> cardsNum;
    engine::Handle<engine::Text> coinNumShop;
    engine::Handle<engine::Text> cardsNumShop;
    engine::Handle<engine::Text> rareNum;
    engine::Handle<engine::Text> epicNum;
    engine::Handle<engine::Image> pack;
};

}  // namespace game
