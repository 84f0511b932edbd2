#pragma once

#include <optional>

#include "engine/core/Object.h"
#include "src/rewards/LoseGiftData.h"
#include "src/rewards/gifts/offers/OfferPreview.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

// The one-item offer after a lost online match (window LoseGift). Each entry shows the offer the opener set
// in `sData` (the last lost match's) at the level the player owns, with its old price and picture.
// It sells through the StoreSale on this object: the journal entry carries the item alone, and a verified
// purchase adds the item once without touching the balances, closes the window into the cache and shows
// the item pop-up. "Contact us" after a failed verification closes it into the cache too; the close button
// and the back key destroy it. Layout parts: the preview's under "Bg", "Bg/btnBuy", "btnClose". Main thread.
class LoseGiftWindow : public DialogWindow {
public:
    LoseGiftWindow() : DialogWindow(DialogLook::kExitSeconds) {}

    std::optional<LoseGiftData> sData;
    OfferPreview preview;  // its layout fields too
    bool isPurchasing = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickBuy();
    void OnClickClose() override;

protected:
    void OnEnter() override;

private:
    void OnStage(StoreSale::Stage stage);
    void OnVerified();
    void Close(bool destroy);

    engine::Handle<StoreSale> sale_;
    bool closing_ = false;
};

}  // namespace game
