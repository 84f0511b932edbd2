/*
 * Runs a store sale from the tap to the server's verdict. Sell or Restore marks this seller and
 * calls the store, whose answer comes back as a bus message that Mine filters by mark and sku. A
 * payment becomes a journal entry, and once the write has an outcome Verify sends it to the
 * server. OnVerification then erases or keeps the entry, stores balances and informs the seller
 * through its callbacks. The entry travels by value through these steps, so a later sale that
 * replaces product_ cannot alter it.
 */
#include "src/shop/purchase/StoreSale.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/text/LocalizationTable.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/PurchaseNetData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kRetryText =
    "Verification failed, please try again.(This operation won't produce a new payment). You can also "
    "contact "
    "us to solve it. Thank you!";

std::string Translate(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

void ShowWindow(UIWindowName name, UIManager::SetupCallback setup = nullptr) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(name, false, std::move(setup));
    } else {
        engine::Log::Error("StoreSale: no window manager to show " + ToString(name));
    }
}

// The one-button dialog with a text already translated and "Continue".
void ShowNotice(const std::string& content) { Tips::Single(content, "Continue", nullptr, false); }

// Item id 0 stands for no item and is sent as empty text, not as "0".
std::string ItemText(int itemId) { return itemId == 0 ? std::string() : std::to_string(itemId); }

}  // namespace

void StoreSale::Awake() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_PaySuccess, funmsg::Bind(this, &StoreSale::OnPaySuccess));
    bus.Register(MessageDefine::Msg_PayFailed, funmsg::Bind(this, &StoreSale::OnPayFailed));
}

void StoreSale::OnDestroy() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::Msg_PaySuccess, funmsg::Bind(this, &StoreSale::OnPaySuccess));
    bus.Remove(MessageDefine::Msg_PayFailed, funmsg::Bind(this, &StoreSale::OnPayFailed));
}

void StoreSale::Mark(const Product& product) {
    // Clears the identifier of an earlier purchase, so it is not taken for this one before the
    // store answers.
    PurchaseDataCache::curPayIdentifier.clear();
    PurchaseDataCache::curPayItemId = product.grant.item_id;
    product_ = product;
    selling_ = engine::Handle<StoreSale>(this);
}

bool StoreSale::Restore(const Product& product) {
    if (SDKManager::purchasing) return false;
    Mark(product);
    SDKManager::RestoreProduct(product.identifier);
    return true;
}

bool StoreSale::Sell(const Product& product) {
    if (SDKManager::purchasing) return false;
    // Mark, controls and overlay must come before Buy: a failure reported inside that call is
    // accepted only from a marked seller, and OnPayFailed undoes the other two.
    Mark(product);
    Controls(false);
    if (seller_.busyAtTap) ShowWaiting();
    // A store that cannot answer reports the failure inside this call.
    SDKManager::Buy(product.identifier, product.proName, product.proDesc, product.amount,
                    product.grant.item_id, product.consumable);
    return true;
}

bool StoreSale::Mine(const funmsg::Payload& payload) const {
    const std::string* sku = PayloadAs<std::string>(payload);
    // All three conditions matter: the mark rules out other sellers of the same sku, and the sku
    // rules out a result for another product.
    return Marked() && sku && *sku == product_.identifier;
}

void StoreSale::Controls(bool interactable) {
    if (seller_.setControls) seller_.setControls(interactable);
}

void StoreSale::OnPayFailed(const funmsg::Payload& payload) {
    if (!Mine(payload)) return;
    // Dropping the mark first means a second result for this purchase is ignored.
    selling_ = {};
    Controls(true);
    if (seller_.busyAtTap) CloseWaiting(false);
    Tell(Stage::PayFailed);  // before the notice: a floating seller closes itself first
    ShowNotice(Translate("Purchase failed!"));
}

void StoreSale::Tell(Stage stage) {
    if (seller_.onStage) seller_.onStage(stage);
}

void StoreSale::OnPaySuccess(const funmsg::Payload& payload) {
    if (!Mine(payload)) return;
    selling_ = {};
    // Built right away, while the shared cache still holds this payment's receipt and order id.
    const PurchaseRecord entry = PurchaseJournal::MakeRecord(product_.grant);
    // The seller can be tapped again before verification ends, which is why the callbacks below
    // work from `entry` and not from product_.
    Controls(true);
    ShowWaiting();
    engine::Handle<StoreSale> self(this);
    // If the player's id cannot name a file, this callback runs inside WriteRecord, so
    // verification is requested before Stage::Paid is told.
    PurchaseJournal::WriteRecord(entry, [self, entry](bool) {
        // A seller gone meanwhile leaves the entry for the restore after the next login.
        if (StoreSale* sale = self.Get()) sale->Verify(entry);
    });
    Tell(Stage::Paid);
}

void StoreSale::Verify(const PurchaseRecord& entry) {
    const PurchaseNetData purchase{entry.oder, entry.identifier};
    HttpNetWork::GetInstance()->BuyCash(
        entry.json, ItemText(entry.item_id), entry.purchase_id, purchase,
        NetCallback(engine::Handle<engine::Object>(this),
                    [this, entry](const NetResponse& response) { OnVerification(entry, response); }));
}

void StoreSale::OnVerification(const PurchaseRecord& entry, const NetResponse& response) {
    if (response.IsError) {
        CloseWaiting(false);
        OfferRetry(entry);
        return;
    }
    std::string error;
    const std::optional<CoinShopCondom> reply = CoinShopCondom::Parse(response.Data, error);
    const std::string code = reply ? reply->code : std::string();
    // A reply that cannot be parsed has an empty code and is not settled, so its entry stays. Code
    // "13" erases the entry but still ends as Refused below.
    const bool settled = code == "200" || code == kDuplicateOrder || code == kVerificationFailed;
    if (settled) PurchaseJournal::EraseRecord(entry);
    CloseWaiting(false);
    if (code != "200") {
        if (!settled) {
            engine::Log::Warning("StoreSale: the server answered the purchase of " + entry.identifier +
                                 " with code \"" + code + "\"" + (reply ? "" : " (" + error + ")") +
                                 "; its journal entry stays for the restore after the next login");
        }
        ShowNotice(response.Error);
        Tell(Stage::Refused);
        return;
    }
    // This seller hears default balances even when the reply carries some.
    if (!seller_.storeBalances) {
        if (seller_.onVerified) seller_.onVerified(entry, CoinShopData{});
        return;
    }
    // The server has credited the order: a balance the reply leaves out is kept and asked for afresh.
    const CoinShopData balances = reply->data.value_or(CoinShopData{});
    // The exempt sku skips just the storing; onVerified still receives the balances from the
    // reply.
    if (noBalanceSku_.empty() || entry.identifier != noBalanceSku_) {
        using Show = ServerBalances::Show;
        // With the default settings, rollCoin false and rollCash true, coins are shown now and
        // cash later, leaving the cash counter for the reward pop-up.
        balances.Apply("StoreSale", seller_.rollCoin ? Show::Later : Show::Now,
                       seller_.rollCash ? Show::Later : Show::Now);
    }
    if (seller_.onVerified) seller_.onVerified(entry, balances);
}

void StoreSale::OfferRetry(const PurchaseRecord& entry) {
    // The dialog may outlast the seller, so both buttons look it up again through the handle.
    engine::Handle<StoreSale> self(this);
    Tips::Double(
        Tips::Term(kRetryText), "Retry", "Contact us",
        [self, entry] {
            StoreSale* sale = self.Get();
            if (!sale) return;
            ShowWaiting();
            // Sends the same entry again without another journal write, so retrying adds no
            // duplicate.
            sale->Verify(entry);
        },
        [self] {
            if (StoreSale* sale = self.Get()) sale->Tell(Stage::Contact);
            // Opens even when the seller is gone. The journal entry is left in place, so the
            // purchase can still be restored.
            ShowWindow(UIWindowName::Contact);
        },
        false);
}

}  // namespace game
