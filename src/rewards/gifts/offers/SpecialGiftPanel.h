#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/rewards/gifts/offers/OfferPreview.h"
#include "src/rewards/gifts/offers/OfferSale.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A hot-offer panel of the shop page; the page sets `sData`, the offer it shows, before showing it. Filled
// when created and at each later showing; its offer's time counts down once a second (standing still while
// a purchase runs), and an offer over hides the panel with "Msg_SpecialStateChange". A purchase goes through
// the StoreSale on this object, as in the offer window; after the item pop-up a panel whose `limite` is 1 or
// less hides. The model is drawn on the layer "shop1" or "shop2" by `Index`; the camera loop is built once.
// Listens from creation to destruction; prices are redrawn on "Msg_SkuGot", texts on a language change.
// Layout parts: the preview's, "title", "timeTxt", "btnBuy". Main thread.
class SpecialGiftPanel : public engine::Component {
public:
    static constexpr const char* kLayers[] = {"shop1", "shop2"};

    std::optional<SpecialData> sData;
    OfferPreview preview;  // its layout fields too
    OfferSale sale;        // its `type` is the layout's gift type
    int Index = 0;         // layout field: 1 or 2 picks the model's layer
    bool started = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickBuy();
    void OnGotSku(const funmsg::Payload& data);
    void OnAnimOver0(const funmsg::Payload& data);
    void OnLocalized();

private:
    void Show();
    void Hide();
    void Listen(bool on);

    engine::Handle<engine::Text> title_, timeTxt_;
    int languageListener_ = 0;
};

}  // namespace game
