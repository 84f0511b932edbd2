#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/tables/CoinConfig.h"

namespace game {

// One coin pack of the coin section: coins and cash price "{0:N0}", the "hot" tag when `desc` is set. The
// panel sets `data` right after adding it; it draws at its first frame. A tap on "btnBuy" sends
// "Msg_ClickCoinShopCell" with the pack id. Layout parts: "num", "btnBuy" with a Text below it, "hot". Main
// thread.
class CoinShopCoinCell : public engine::Component {
public:
    CoinConfig data;

    void Awake() override;
    void Start() override;

    void Init();
    void OnClickSelf();

private:
    engine::Handle<engine::Text> num_;
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::GameObject> hot_;
};

}  // namespace game
