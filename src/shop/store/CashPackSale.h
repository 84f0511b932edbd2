#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "src/data/CashConfig.h"
#include "src/shop/CashShopData.h"
#include "src/shop/purchase/StoreSale.h"

namespace engine {
class GameObject;
}

namespace game {

class CoinShopCashCell;
struct PurchaseRecord;

// What the cash shops (the shop page's cash section and the floating shop) share about selling a pack.
namespace CashPackSale {

// Pack `id` is doubled on its first purchase by server entry id - 1.
bool IsDoubled(const std::vector<CashShopData>& datas, int id);
// The store product of a pack: the device's sku, its texts, the price in cents rounded to the nearest cent,
// consumable, granting the pack's cash (twice when doubled).
StoreSale::Product Product(const CashConfig& pack, bool doubled);
// The packs' server state as last fetched; empty before the first answer.
std::vector<CashShopData> ServerState();
// Makes `child` the cell of pack `packId` with the double-first mark of its server entry, appended to
// `cells`; null (logged for `who`) when the pack table has no such pack.
CoinShopCashCell* AddCell(engine::GameObject& child, int packId, const std::vector<CashShopData>& datas,
                          std::vector<engine::Handle<CoinShopCashCell>>& cells, const std::string& who);
// True when `cell` is one of `cells`: a seller acts only on a tap of its own cells.
bool Owns(const std::vector<engine::Handle<CoinShopCashCell>>& cells, const CoinShopCashCell* cell);
// After a verified pack: the pay count, the cash pop-up with the cash granted, and the double-first mark of
// the entry's pack (found by its sku) cleared and redrawn.
void Granted(const PurchaseRecord& entry, const std::vector<engine::Handle<CoinShopCashCell>>& cells,
             std::vector<CashShopData>& datas);

}  // namespace CashPackSale

}  // namespace game
