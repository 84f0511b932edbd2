#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/rewards/gifts/offers/OfferPreview.h"
#include "src/rewards/gifts/offers/OfferSale.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// The store-offer pop-up, under three names by the offer's picture frame (windows SpecialGift, GeneralGift,
// HalloweenGift). The opener sets `sData`, the offer shown, in the set-up callback; each entry counts as one
// automatic pop-up of the day and fills the view anew. The offer's time counts down once a second from the
// moment the list arrived, standing still while a purchase runs; an offer over closes the window. A purchase
// goes through the StoreSale on this object (only the view tapped answers it); a verified one grants the
// balances of the reply, then shows the coins, the cash and the item in turn and closes the window. The
// close button and the back key close it into the window cache. Layout parts: the preview's, "timeTxt",
// "btnBuy", "btnClose". Main thread.
class SpecialGiftWindow : public DialogWindow {
public:
    SpecialGiftWindow() : DialogWindow(DialogLook::kExitSeconds) {}

    std::optional<SpecialData> sData;
    OfferPreview preview;  // its layout fields too
    OfferSale sale;        // its `type` is the layout's gift type

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickBuy();
    void OnClickClose() override;
    void OnAnimOver0(const funmsg::Payload& data);

protected:
    void Listen(bool on) override;
    void OnEnter() override;

private:
    void RecordPopUp();

    engine::Handle<engine::Text> timeTxt_;
    bool closing_ = false;
};

}  // namespace game
