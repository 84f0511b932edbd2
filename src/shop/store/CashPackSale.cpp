/*
 * Carries a cash pack from server answer to verified purchase on behalf of the shop that owns it.
 * Attach has to come first, because the other steps work through the handles it fills. TakeAnswer
 * copies the server state into datas_ and makes the cells, OwnTap matches a tap against those
 * cells, Sell hands the pack to the StoreSale, and Granted takes the double mark off again. Pack
 * ids count from 1 and datas_ from 0, so pack k is entry k - 1 throughout.
 */
#include "src/shop/store/CashPackSale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/cache/DataCache.h"
#include "src/data/records/PurchaseRecord.h"
#include "src/data/tables/CashConfig.h"
#include "src/data/tables/GameData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/store/CoinShopCashCell.h"

namespace game {

namespace {

// The device's sku, the pack's texts, the price in cents rounded to the nearest cent, consumable, granting
// the pack's cash (twice when doubled).
StoreSale::Product PackProduct(const CashConfig& pack, bool doubled) {
    StoreSale::Product product;
    product.identifier = CoinShopCashCell::StoreSku(pack);
    product.proName = pack.product_name;
    product.proDesc = pack.product_desc;
    // A price such as 19.99 has no exact binary form, so the product may land just below 1999, and
    // a bare cast would then cut it to 1998.
    product.amount = static_cast<int>(std::lround(pack.price * 100));
    product.consumable = 1;
    product.grant.cashNum = doubled ? pack.real_num * 2 : pack.real_num;
    return product;
}

}  // namespace

StoreSale& CashPackSale::Attach(engine::GameObject& self, const std::string& prefix, int firstChild,
                                StoreSale::Seller seller) {
    // The prefix is joined as it stands, so one that names a parent object must bring its own
    // trailing slash.
    content_ = TemplateChildHandle(self, prefix + "content");
    root_ = TemplateChildHandle(self, prefix + "content/root");
    waiting_ = TemplateChildHandle(self, prefix + "waiting");
    firstChild_ = firstChild;
    StoreSale* sale = self.GetComponent<StoreSale>();
    if (!sale) sale = self.AddComponent<StoreSale>();
    sale_ = engine::Handle<StoreSale>(sale);
    // Set here, before the move, so it holds whatever the caller put in the field.
    seller.rollCash = true;
    sale->SetSeller(std::move(seller));
    return *sale;
}

void CashPackSale::ShowWaiting() {
    SetShown(content_, false);
    SetShown(waiting_, true);
}

void CashPackSale::ShowContent() {
    SetShown(content_, true);
    SetShown(waiting_, false);
}

void CashPackSale::Ask() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestCashInfo); }

// A payload that holds no bool is Ignored and a false one is Failed; both leave datas_ and the
// cells untouched.
CashPackSale::Answer CashPackSale::TakeAnswer(const funmsg::Payload& data) {
    const bool* got = PayloadAs<bool>(data);
    if (!got) return Answer::Ignored;
    if (!*got) return Answer::Failed;
    const std::optional<std::vector<CashShopData>>& cached = DataCache::Instance().cashData;
    // An empty cache still counts as a good answer: the list becomes empty and no pack is doubled.
    datas_ = cached ? *cached : std::vector<CashShopData>{};
    // Comes after datas_ is filled, since each new cell takes its mark from there.
    MakeCells();
    return Answer::In;
}

// Pack 1 reads entry 0. With six entries, pack 7 gives index 6, which fails the range test, so a
// pack without a server entry counts as not doubled.
bool CashPackSale::IsDoubled(int id) const {
    return id >= 1 && static_cast<size_t>(id - 1) < datas_.size() &&
           datas_[static_cast<size_t>(id - 1)].is_double;
}

void CashPackSale::MakeCells() {
    engine::GameObject* container = root_.Get();
    if (!container) {
        engine::Log::Error(who_ + ": no pack container; the cash packs stay empty");
        return;
    }
    const auto& packs = GameData::GetInstance().CashData;
    for (size_t i = static_cast<size_t>(firstChild_); i < container->ChildCount(); ++i) {
        engine::GameObject& child = *container->Child(i);
        // Later answers come through here again; a child that has its cell keeps it, and only the
        // gaps are filled.
        if (child.GetComponent<CoinShopCashCell>()) continue;
        // With firstChild_ 1, child 1 gets pack 1 and child 3 gets pack 3; with firstChild_ 0,
        // child 0 gets pack 1.
        const int packId = static_cast<int>(i) - firstChild_ + 1;
        auto pack = packs.find(packId);
        if (pack == packs.end()) {
            engine::Log::Error(who_ + ": no cash pack " + std::to_string(packId) + " for the child " +
                               child.Name() + "; check config/cashconfig");
            continue;
        }
        auto* cell = child.AddComponent<CoinShopCashCell>();
        cell->data = pack->second;
        cell->isDouble = IsDoubled(packId);
        cells_.emplace_back(cell);
    }
}

// The message carries only a pack id, which cells of two shops can share, so the tapped cell
// itself is compared. It is known to be non-null by the loop, so an empty handle in cells_ can't
// match.
std::optional<int> CashPackSale::OwnTap(const funmsg::Payload& data) const {
    const int* id = PayloadAs<int>(data);
    const CoinShopCashCell* tapped = CoinShopCashCell::Tapped();
    if (!id || !tapped) return std::nullopt;
    for (const engine::Handle<CoinShopCashCell>& own : cells_)
        if (own.Get() == tapped) return *id;
    return std::nullopt;
}

void CashPackSale::Sell(int id) {
    if (SDKManager::purchasing) return;
    const auto& packs = GameData::GetInstance().CashData;
    auto pack = packs.find(id);
    StoreSale* sale = sale_.Get();
    if (pack == packs.end() || !sale) {
        engine::Log::Error(who_ + ": no cash pack " + std::to_string(id) + " to buy");
        return;
    }
    // Both ids change only after the checks, so a refused sale leaves those of the previous one.
    currentId_ = id;
    PurchaseDataCache::curPayId = currentId_;
    sale->Sell(PackProduct(pack->second, IsDoubled(id)));
}

void CashPackSale::Granted(const PurchaseRecord& entry) {
    SDKManager::CountPayEvent();
    AddCurrencyWindow::Open(CurrencyAnimType::Cash, entry.cashNum);
    // By sku: a retried verification may come after another tap.
    for (const engine::Handle<CoinShopCashCell>& handle : cells_) {
        CoinShopCashCell* cell = handle.Get();
        // Compares with the same StoreSku that PackProduct put into the product, so the two must
        // keep using one function.
        if (!cell || CoinShopCashCell::StoreSku(cell->data) != entry.identifier) continue;
        // Pack 3 clears entry 2. An id of 0 would wrap to a huge index and fail the range test
        // below.
        const size_t entryIndex = static_cast<size_t>(cell->data.id - 1);
        // The mark lives in two places: the entry decides what the next Sell grants, the cell what
        // Init draws, so both are cleared before the redraw.
        if (entryIndex < datas_.size()) datas_[entryIndex].is_double = false;
        cell->isDouble = false;
        cell->Init();
    }
}

}  // namespace game
