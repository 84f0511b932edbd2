#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/challenge/rank/LadderBoxContents.h"
#include "src/data/cache/ShopCardsData.h"

namespace game {

// A reward box's contents inside the ladder check-out window, with the ladder card bonus of the player's
// current level on the card lines. The owner sets `slot` before the panel first becomes active; the panel
// fills itself then. Parts: those of LadderBoxContents and the bonus texts "ladder_totalNum",
// "ladder_normalTotalNum", "ladder_rareNum", "ladder_epicNum", each hidden while its bonus is 0.
class LadderPackPanel : public engine::Component {
public:
    const ShopCardsData& slot() const { return slot_; }
    void SetSlot(ShopCardsData slot) { slot_ = std::move(slot); }

    void Awake() override;
    void Start() override;

private:
    void Fill();

    ShopCardsData slot_;
    LadderBoxContents contents_;
    engine::Handle<engine::Text> ladder_totalNum;
    engine::Handle<engine::Text> ladder_normalTotalNum;
    engine::Handle<engine::Text> ladder_rareNum;
    engine::Handle<engine::Text> ladder_epicNum;
};

}  // namespace game
