#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/tables/CashConfig.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// One cash pack of a cash shop (the shop page's cash section and the floating cash shop): its amount
// "{0:N0}", the store's local price of the channel's price key, the double-first mark ("+" and the amount,
// shown with `isDouble`) and the "hot" tag. The owner sets `data` and `isDouble` right after adding it; it
// draws at its first frame, redraws on Init and its price alone on "Msg_SkuGot". A tap on "btnBuy" sends
// "Msg_ClickCashShopCell" with the pack id; while that message runs, Tapped() names this cell, so each seller
// acts only on a tap of its own cells. Layout parts under its object: "num", "btnBuy" with a Text below it,
// "frame" with a Text below it, "hot". Main thread.
class CoinShopCashCell : public engine::Component {
public:
    CashConfig data;
    bool isDouble = false;

    // The cell whose tap message is being delivered; null outside of it.
    static CoinShopCashCell* Tapped() { return tapped_.Get(); }
    // The price key: `android_id` on the GooglePlay channel, `ios_id` on every other.
    static std::string PriceSku(const CashConfig& pack);
    // The store product bought: `android_id` on an Android device, `ios_id` on an iPhone; the desktop stands
    // in for a phone of the build's channel and buys the product it shows the price of (PriceSku).
    static std::string StoreSku(const CashConfig& pack);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void OnClickSelf();
    void OnGotSku(const funmsg::Payload& payload);

private:
    void DrawPrice();

    engine::Handle<engine::Text> num_;
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::GameObject> frame_;
    engine::Handle<engine::Text> frameText_;
    engine::Handle<engine::GameObject> hot_;
    static inline engine::Handle<CoinShopCashCell> tapped_;
};

}  // namespace game
