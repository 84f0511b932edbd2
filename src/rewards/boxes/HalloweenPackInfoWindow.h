#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/rewards/boxes/BoxOfferWindow.h"
#include "src/rewards/boxes/HalloweenBoxSale.h"

namespace game {

// The detail window of a themed box (HalloweenPackInfo): its coins, prices, discount and guarantee line,
// the extra cards of the player's ladder level and the box's picture; "Bg/btnOpen" and "Bg/btnOpen5" buy
// one or five boxes (HalloweenBoxSale), after which it closes. The opener sets `slot` in the show callback.
// Template parts under "Bg": "coinNum", "ladder_rareNum", "ladder_epicNum", "boxAnim/boxImg", those of
// HalloweenOfferLabels, besides those of BoxOfferWindow. Main thread.
class HalloweenPackInfoWindow : public BoxOfferWindow {
public:
    HalloweenBoxData slot;
    std::string FestivalBoxSprite;  // from the layout: frame 1
    std::string GeneralBoxSprite;   // other frames

    // The extra cards of the ladder level on both lines: the nearest integer to income_add x 0.01 + 0.001,
    // of no card count (0 without a ladder rule).
    static int LadderExtra();

    void Awake() override;
    void OnClickOpen();
    void OnClickOpen5();

protected:
    void Fill() override;

private:
    HalloweenOfferLabels labels_;
    engine::Handle<engine::Text> coinNum_;
    engine::Handle<engine::Text> ladderRareNum_;
    engine::Handle<engine::Text> ladderEpicNum_;
    engine::Handle<engine::Image> boxImg_;
};

}  // namespace game
