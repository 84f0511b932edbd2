#pragma once

#include "src/challenge/rank/LadderBoxContents.h"
#include "src/data/cache/ShopCardsData.h"
#include "src/shell/dialogs/DialogWindow.h"

namespace game {

// The contents of a ladder place's reward box over the rankings panel (window LadderPack). The opener sets
// `slot` in the setup callback. Its panel "Bg" scales in while the window fades in; once entered the box
// animator "Bg/pack" plays "PackInfo_anim". The close button "Bg/closeBtn" and the back key (only while the
// window takes input) close it, kept in the window cache. Other parts: those of LadderBoxContents.
class LadderPackWindow : public DialogWindow {
public:
    static constexpr const char* kBoxState = "PackInfo_anim";

    const ShopCardsData& slot() const { return slot_; }
    void SetSlot(ShopCardsData slot) { slot_ = std::move(slot); }

    void Awake() override;

protected:
    void OnEnter() override;
    void OnDidEnter() override;

private:
    ShopCardsData slot_;
    LadderBoxContents contents_;
    engine::Handle<engine::Animator> boxAnim;
};

}  // namespace game
