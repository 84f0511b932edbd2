#include "src/shop/store/CashPackSale.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/platform/SDKManager.h"
#include "src/shop/PurchaseRecord.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/store/CoinShopCashCell.h"

namespace game::CashPackSale {

bool IsDoubled(const std::vector<CashShopData>& datas, int id) {
    return id >= 1 && static_cast<size_t>(id - 1) < datas.size() && datas[static_cast<size_t>(id - 1)].is_double;
}

StoreSale::Product Product(const CashConfig& pack, bool doubled) {
    StoreSale::Product product;
    product.identifier = CoinShopCashCell::StoreSku(pack);
    product.proName = pack.product_name;
    product.proDesc = pack.product_desc;
    product.amount = static_cast<int>(std::lround(pack.price * 100));
    product.consumable = 1;
    product.grant.cashNum = doubled ? pack.real_num * 2 : pack.real_num;
    return product;
}

std::vector<CashShopData> ServerState() {
    const std::optional<std::vector<CashShopData>>& cached = DataCache::Instance().cashData;
    return cached ? *cached : std::vector<CashShopData>{};
}

CoinShopCashCell* AddCell(engine::GameObject& child, int packId, const std::vector<CashShopData>& datas,
                          std::vector<engine::Handle<CoinShopCashCell>>& cells, const std::string& who) {
    const auto& packs = GameData::GetInstance().CashData;
    auto pack = packs.find(packId);
    if (pack == packs.end()) {
        engine::Log::Error(who + ": no cash pack " + std::to_string(packId) + " for the child " + child.Name() +
                           "; check config/cashconfig");
        return nullptr;
    }
    auto* cell = child.AddComponent<CoinShopCashCell>();
    cell->data = pack->second;
    cell->isDouble = IsDoubled(datas, packId);
    cells.emplace_back(cell);
    return cell;
}

bool Owns(const std::vector<engine::Handle<CoinShopCashCell>>& cells, const CoinShopCashCell* cell) {
    if (!cell) return false;
    for (const engine::Handle<CoinShopCashCell>& own : cells)
        if (own.Get() == cell) return true;
    return false;
}

void Granted(const PurchaseRecord& entry, const std::vector<engine::Handle<CoinShopCashCell>>& cells,
             std::vector<CashShopData>& datas) {
    SDKManager::CountPayEvent();
    AddCurrencyWindow::Open(CurrencyAnimType::Cash, entry.cashNum);
    // By sku: a retried verification may come after another tap.
    for (const engine::Handle<CoinShopCashCell>& handle : cells) {
        CoinShopCashCell* cell = handle.Get();
        if (!cell || CoinShopCashCell::StoreSku(cell->data) != entry.identifier) continue;
        const size_t entryIndex = static_cast<size_t>(cell->data.id - 1);
        if (entryIndex < datas.size()) datas[entryIndex].is_double = false;
        cell->isDouble = false;
        cell->Init();
    }
}

}  // namespace game::CashPackSale
