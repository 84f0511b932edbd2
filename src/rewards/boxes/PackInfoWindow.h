#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/ShopCardsData.h"
#include "src/data/replies/NetResponse.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/BoxOfferWindow.h"

namespace game {

// The detail window of a card pack (PackInfo): what the pack holds, the extra cards of the player's ladder
// level and the price; the buy button "Bg/btnOpen" buys it for cash and reveals it in the one-box opening.
// The opener sets `slot` in the show callback. Template parts under "Bg": "coinNum", "cardsNum", "rareNum",
// "epicNum", "price", "ladder_totalNum", "ladder_rareNum", "ladder_epicNum", "boxAnim/pack" (the pack's
// picture, entry id - 1 of the layout's `sprites`), besides those of BoxOfferWindow. Main thread.
class PackInfoWindow : public BoxOfferWindow {
public:
    ShopCardsData slot;
    std::vector<std::string> sprites;  // from the layout

    // The look of a pack's reveal: 1 Diamond, 2 Ace, any other Champion.
    static BoxLevel LevelOf(int id);

    void Awake() override;
    void OnClickOpen();

protected:
    void Fill() override;

private:
    void OnBought(const NetResponse& response, const ShopCardsData& pack);

    engine::Handle<engine::Text> coinNum_;
    engine::Handle<engine::Text> cardsNum_;
    engine::Handle<engine::Text> rareNum_;
    engine::Handle<engine::Text> epicNum_;
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::Text> ladderTotalNum_;
    engine::Handle<engine::Text> ladderRareNum_;
    engine::Handle<engine::Text> ladderEpicNum_;
    engine::Handle<engine::Image> pack_;
};

}  // namespace game
