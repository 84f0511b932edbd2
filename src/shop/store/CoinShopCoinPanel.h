#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class CoinShopCoinCell;
struct NetResponse;

// The coin section of the shop page: coins for cash in one server request ("purchase/coin"), whose reply's
// balances replace the local ones. Too little cash sends the page to its cash section instead. A purchase is
// never sent twice for one tap: a transport failure while the network is reachable asks the balances first
// (LostSpend) and offers "Retry" (the whole purchase again) only when the purchase did not land; without a
// network it leads to a new login.
//
// Cells are made once, at the first frame, child i of "root" showing pack i+1. Listens from creation to
// destruction. Main thread.
class CoinShopCoinPanel : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickCell(const funmsg::Payload& data);

    int CurrentId() const { return currentId; }
    const std::vector<engine::Handle<CoinShopCoinCell>>& Cells() const { return cells; }

private:
    void Buy(int id);
    void SendBuy();
    void OnBuy(const NetResponse& response);
    // The coins of the pack bought fly in.
    void Bought();

    engine::Handle<engine::GameObject> root;
    std::vector<engine::Handle<CoinShopCoinCell>> cells;
    int currentId = 1;
    LostSpend spend_;  // the balances before the purchase in flight
};

}  // namespace game
