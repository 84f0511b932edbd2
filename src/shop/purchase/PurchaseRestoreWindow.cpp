/*
 * Works through a copy of the purchase journal and asks the server again about each unsettled
 * purchase, one at a time. Restore selects an entry and PurchaseLogic sends it; OnCashSuccess then
 * grants it, skips it or offers a retry. Granted entries advance through their pop-ups by reward
 * messages handled in OnAnimOver0, and RestoreNext moves to the next older entry until RestoreOver
 * closes the window. restoreIndex, isRestoring and showingRewards_ decide which replies and
 * messages still count.
 */
#include "src/shop/purchase/PurchaseRestoreWindow.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/PurchaseNetData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "src/shop/purchase/StoreSale.h"

namespace game {

namespace {

constexpr const char* kPurchaseRestoreWindowRetryText =
    "Verification failed, please try again.(This operation won't produce a new payment). You can also "
    "contact us to solve it. Thank you!";

}  // namespace

PurchaseRestoreWindow::Kind PurchaseRestoreWindow::KindOf(const std::string& identifier) {
    // The order settles identifiers with several words: one containing both "epic" and "pack" is a
    // Pack, because "pack" is tested first.
    constexpr std::pair<const char*, Kind> kWords[] = {
        {"pack", Kind::Pack}, {"offer", Kind::Offer}, {"epic", Kind::Epic}, {"legendary", Kind::Legendary}};
    for (const auto& [word, kind] : kWords)
        if (identifier.find(word) != std::string::npos) return kind;
    return Kind::Cash;
}

void PurchaseRestoreWindow::OnEnter() {
    GatedWindow::OnEnter();
    records.clear();
    const auto& journal = UserData::GetInstance().purchaseRecordList;
    // A copy is needed because RestoreNext erases settled entries from the journal while this
    // window still walks its own list.
    if (journal && journal->list) records = *journal->list;
    ListenToRewards(true);
    if (records.empty()) {
        RestoreOver();
        return;
    }
    // Starting at the last index keeps the walk simple: with three entries it visits 2, 1 and 0,
    // and removing the current one never shifts those still to come.
    Restore(static_cast<int>(records.size()) - 1);
}

engine::Routine PurchaseRestoreWindow::EnterAnimatoion() { return FadeWindow(1, 0); }

void PurchaseRestoreWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    ListenToRewards(false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RestoreClose);
}

// Covers a window destroyed without having exited; after a normal exit this call finds listening_
// false and does nothing.
void PurchaseRestoreWindow::OnDestroy() { ListenToRewards(false); }

void PurchaseRestoreWindow::ListenToRewards(bool on) {
    // Makes repeated calls harmless, so the handler is neither registered twice nor removed twice.
    if (on == listening_) return;
    listening_ = on;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    const auto handler = funmsg::Bind(this, &PurchaseRestoreWindow::OnAnimOver0);
    if (on) {
        bus.Register(MessageDefine::Msg_RewardAnimOver, handler);
    } else {
        bus.Remove(MessageDefine::Msg_RewardAnimOver, handler);
    }
}

void PurchaseRestoreWindow::Restore(int index) {
    restoreIndex = index;
    isRestoring = true;
    // Until this entry is accepted, reward messages must not advance it.
    showingRewards_ = false;
    const PurchaseRecord& entry = Current();
    // The request itself reads the journal entry; these shared fields are set to match it and are
    // cleared again in RestoreOver.
    PurchaseDataCache::curPayIdentifier = entry.identifier;
    PurchaseDataCache::curPayItemId = entry.item_id;
    PurchaseDataCache::curPayJson = entry.json;
    PurchaseDataCache::curPayOder = entry.oder;
    PurchaseDataCache::curPaySignature = entry.signature;
    PurchaseLogic();
}

void PurchaseRestoreWindow::PurchaseLogic() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    const PurchaseRecord& entry = Current();
    // Item id 0 means no item, and then the offer id is sent empty too. An entry with item id 7
    // sends "7" together with its purchase_id.
    const bool item = entry.item_id != 0;
    net->BuyCash(entry.json, item ? std::to_string(entry.item_id) : std::string(),
                 item ? entry.purchase_id : std::string(), PurchaseNetData{entry.oder, entry.identifier},
                 NetCallback::Bind(this, &PurchaseRestoreWindow::OnCashSuccess));
}

void PurchaseRestoreWindow::ReStoreAgain() { Restore(restoreIndex); }

void PurchaseRestoreWindow::OnCashSuccess(const NetResponse& response) {
    // A reply arriving after RestoreOver must stop here, since the list may be empty and Current()
    // would index past it.
    if (!isRestoring) return;
    if (response.IsError) {
        // The dialog can outlive the window, so its buttons go through a handle and do nothing
        // once the window is gone.
        engine::Handle<PurchaseRestoreWindow> self(this);
        // A paid purchase is never dropped by a tap: "Cancel" keeps the entry for the next login.
        Tips::Double(
            Tips::Term(kPurchaseRestoreWindowRetryText), "Cancel", "Retry",
            [self] {
                if (PurchaseRestoreWindow* w = self.Get()) w->RestoreNext(false);
            },
            [self] {
                if (PurchaseRestoreWindow* w = self.Get()) w->ReStoreAgain();
            });
        return;
    }
    std::string error;
    const std::optional<CoinShopCondom> reply = CoinShopCondom::Parse(response.Data, error);
    // An unreadable reply gives an empty code, which counts as not settled, so its entry is kept.
    const std::string code = reply ? reply->code : std::string();
    if (code != "200") {
        // These two codes end the order without a grant: the entry is erased and no reward is
        // shown.
        const bool settled = code == StoreSale::kDuplicateOrder || code == StoreSale::kVerificationFailed;
        if (!settled) {
            engine::Log::Warning("PurchaseRestore: the server answered the restore of " + Current().identifier +
                                 " with code \"" + code + "\"" + (reply ? "" : " (" + error + ")") +
                                 "; its journal entry stays for the next login");
        }
        RestoreNext(settled);
        return;
    }
    const PurchaseRecord& entry = Current();
    const Kind kind = KindOf(entry.identifier);
    // Steps count from 1 to limit. For a pack, limit is 3: level 1 shows coins, 2 cash, 3 the
    // item. The other kinds have limit 1 and finish on the first reward message.
    level = 1;
    limit = StepsOf(kind);
    // Set before a pop-up opens, because OnAnimOver0 ignores reward messages while this is false.
    showingRewards_ = true;
    using Show = ServerBalances::Show;
    const CoinShopData balances = reply->data.value_or(CoinShopData{});
    switch (kind) {
        case Kind::Pack:
            // Both balances are shown later, as a coin and a cash pop-up follow; the Cash case
            // below defers just the cash figure.
            balances.Apply("PurchaseRestore", Show::Later, Show::Later, ServerBalances::Order::CashFirst);
            GameData::GetInstance().AddItem(entry.item_id, 1, true);
            AddCurrencyWindow::Open(CurrencyAnimType::Coin, entry.coinNum);
            break;
        case Kind::Offer:
        case Kind::Epic:
        case Kind::Legendary:
            GameData::GetInstance().AddItem(entry.item_id, 1, true);
            ShowItem();
            break;
        case Kind::Cash:
            ReportCashPack(entry.identifier);
            balances.Apply("PurchaseRestore", Show::Now, Show::Later, ServerBalances::Order::CashFirst);
            ShowCash(entry.cashNum);
            break;
    }
}

// The restore sets no cash-shop choice, so the pack reported is the one sold under the entry's own
// identifier; an identifier no pack carries (remove-ads, the career bonus) reports none.
void PurchaseRestoreWindow::ReportCashPack(const std::string& identifier) {
    for (const auto& [id, pack] : GameData::GetInstance().CashData) {
        if (pack.android_id == identifier || pack.ios_id == identifier) {
            // CountPayEvent takes no argument, so the pack's id is put into the cache before the
            // call.
            PurchaseDataCache::curPayId = id;
            SDKManager::CountPayEvent();
            return;
        }
    }
    engine::Log::Info("PurchaseRestore: " + identifier + " is no cash pack; no purchase analytics");
}

void PurchaseRestoreWindow::ShowItem() {
    // Captured by value, so the window setup does not depend on which entry is current when it
    // runs.
    const RewardData reward{Current().item_id, 1};
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GetItem, false, [reward](BaseWindow* window) {
            if (auto* item = dynamic_cast<GetItemWindow*>(window)) item->reward = reward;
        });
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SpecialStateChange);
}

void PurchaseRestoreWindow::ShowCash(int amount) { AddCurrencyWindow::Open(CurrencyAnimType::Cash, amount); }

void PurchaseRestoreWindow::OnAnimOver0(const funmsg::Payload&) {
    if (!isRestoring || !showingRewards_) return;
    // Tested first on purpose: with limit 1 the level is also 1, and the last branch would
    // otherwise open a cash pop-up for an entry that has finished.
    if (level == limit) {
        RestoreNext(true);
    } else if (level == 2) {
        level = 3;
        ShowItem();
    } else if (level == 1) {
        level = 2;
        ShowCash(Current().cashNum);
    }
}

void PurchaseRestoreWindow::RestoreNext(bool settled) {
    // The journal goes first, because Current() refers to the element that the next line removes.
    if (settled) PurchaseJournal::EraseRecord(Current());
    records.erase(records.begin() + restoreIndex);
    // Index 0 was the oldest entry, so nothing is left. From index 2 the walk goes on with index
    // 1, now the last element.
    if (restoreIndex - 1 < 0) {
        RestoreOver();
        return;
    }
    Restore(restoreIndex - 1);
}

void PurchaseRestoreWindow::RestoreOver() {
    // The reward listener stays registered until the window has exited; clearing these flags makes
    // it ignore messages arriving in between.
    isRestoring = false;
    showingRewards_ = false;
    PurchaseDataCache::curPayIdentifier.clear();
    PurchaseDataCache::curPayJson.clear();
    PurchaseDataCache::curPayOder.clear();
    PurchaseDataCache::curPaySignature.clear();
    PurchaseDataCache::curPayItemId = 0;
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::PurchaseRestore, true, false);
}

}  // namespace game
