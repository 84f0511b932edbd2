#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/CashShopData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

class CoinShopCashCell;
struct PurchaseRecord;

// What the cash shops (the shop page's cash section and the floating shop) share about selling packs: the
// placeholder shown until the packs' server state is in, the cells made once from the first good answer
// (pack k on the container's child firstChild + k - 1, with the double-first mark of server entry k - 1),
// the StoreSale that buys (one purchase at a time; only the shop whose own cell was tapped buys) and the
// mark cleared after a verified pack. A plain member of its shop, attached at the shop's creation; the shop
// keeps its own bus listeners and retry timer. Main thread.
class CashPackSale {
public:
    enum class Answer { Ignored, Failed, In };

    // `who` names the shop in log lines.
    explicit CashPackSale(std::string who) : who_(std::move(who)) {}

    // Finds "<prefix>content", its container "<prefix>content/root" and "<prefix>waiting" under `self`, and
    // sells through the StoreSale on `self` (added when missing) with `seller`, the cash rolled by the
    // pop-up.
    StoreSale& Attach(engine::GameObject& self, const std::string& prefix, int firstChild,
                      StoreSale::Seller seller);
    // The placeholder up, the content down; and the other way round.
    void ShowWaiting();
    void ShowContent();
    // Asks the sync service for the packs' state ("Msg_RequestCashInfo"); the answer comes on the bus.
    void Ask();
    // The answer "Msg_RequestCashInfoComplete": on success the state is taken and the missing cells are made,
    // for the shop to finish its own parts and show the content; a failure is the shop's to ask again.
    Answer TakeAnswer(const funmsg::Payload& data);
    // The pack of a cell tap ("Msg_ClickCashShopCell") when the tapped cell is one of this shop's.
    std::optional<int> OwnTap(const funmsg::Payload& data) const;
    // Sells pack `id` unless a store purchase runs; an unknown pack is logged and not sold.
    void Sell(int id);
    // After a verified pack: the pay count, the cash pop-up with the cash granted, and the double-first mark
    // of the entry's pack (found by its sku) cleared and redrawn.
    void Granted(const PurchaseRecord& entry);

    engine::GameObject* Container() const { return root_.Get(); }
    int CurrentId() const { return currentId_; }
    const std::vector<engine::Handle<CoinShopCashCell>>& Cells() const { return cells_; }

private:
    bool IsDoubled(int id) const;
    void MakeCells();

    std::string who_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> content_;
    engine::Handle<engine::GameObject> waiting_;
    engine::Handle<StoreSale> sale_;
    std::vector<engine::Handle<CoinShopCashCell>> cells_;
    std::vector<CashShopData> datas_;
    int firstChild_ = 0;
    int currentId_ = 1;
};

}  // namespace game
