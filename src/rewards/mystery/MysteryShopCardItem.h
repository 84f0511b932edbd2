#pragma once

#include <cstddef>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/rewards/RewardItemLook.h"

namespace game {

struct NetResponse;

// One discount card of the mystery shop's cards tab, read from DataCache::mysteryInfo's card row at the
// position it was bound to on every use. Coins (800) and cash (900) show their picture in the coin frame,
// an equipment card its icon in the frame of its quality. A card is bought once, for cash on the server.
//
// Layout parts: "frameImg", "iconGo" (with "iconImg"), "goldGo" (with "goldImg"), "iconName", "num",
// "priceGo" (with "price" and "cashImg"), "rateGo" (with "rate"), "buyBtn" (its picture the button's own,
// with "buyText"), "purchasedGo". Main thread.
class MysteryShopCardItem : public engine::Component {
public:
    std::string currencyFrame = "equip/frame_0";
    QualitySprites frames;
    CurrencySprites currencySprites;

    void Awake() override;
    void Bind(size_t index);
    void SetItem();
    void OnClickBuy();
    void OnBuy(const NetResponse& response);

    // The bound card, or null.
    MysteryCardItem* Item() const;

private:
    engine::Handle<engine::Image> frameImg_, iconImg_, goldImg_, buyImg_;
    engine::Handle<engine::GameObject> iconGo_, goldGo_, priceGo_, rateGo_, buyText_, purchasedGo_;
    engine::Handle<engine::Text> iconName_, num_, price_, rate_;
    engine::Handle<engine::Button> buyBtn_;
    bool isInited = false;
    size_t index_ = 0;
};

}  // namespace game
