/*
 * Shows the career bonus rows and sells the product that unlocks their claims. Init copies the
 * bought flag out of the shop state, sorts the shared rows in place and then binds cells by
 * position, so list order and cell order agree. A purchase starts at the buy button or at the bus
 * message, goes through OnClickBuy to the StoreSale, and comes back through the callbacks set in
 * Awake. The static isbuy and identifier are what the row cells read to choose between claiming
 * and offering the purchase.
 */
#include "src/rewards/mystery/MysteryShopRewardWindow.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/rewards/gifts/offers/OfferSale.h"
#include "src/rewards/mystery/MysteryShopRewardItem.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

constexpr const char* kPaidEvent = "pay_career_bonus";

// Runs during static initialization; the comma expression yields true so that the call can serve
// as a bool's initializer.
[[maybe_unused]] const bool kMysteryShopRewardWindowRegistered =
    (GameSingletons::OnReset(&MysteryShopRewardWindow::ResetStatics), true);

// Null until a shop state has been stored.
MysteryRewardNetData* Bonus() {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    return info ? &info->bonusList : nullptr;
}

// Claimable first, then in progress, then claimed.
int Rank(int status) { return status == 1 ? 0 : status == 0 ? 1 : 2; }
// Rank puts every status other than 0 and 1 last, so Before must rule out unknown ones with this
// test first.
bool Known(int status) { return status >= 0 && status <= 2; }

}  // namespace

void MysteryShopRewardWindow::ResetStatics() {
    isbuy = false;
    identifier.clear();
}

bool MysteryShopRewardWindow::Before(const MysteryRewardItem& a, const MysteryRewardItem& b) {
    // Status 1 with id 9 comes before status 0 with id 2. An unknown status can close a circle: id
    // 1 with status 2 precedes id 2 with status 5, which precedes id 3 with status 1, yet that
    // last row precedes the first by rank.
    if (Known(a.status) && Known(b.status) && a.status != b.status) return Rank(a.status) < Rank(b.status);
    return a.id < b.id;
}

// An insertion sort: with a status outside 0 to 2 the order is not transitive, which std::sort may not be
// handed; a handful of rows costs nothing.
void MysteryShopRewardWindow::Sort(std::vector<MysteryRewardItem>& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        // Copied out because the shifting below overwrites its slot. Rows before i are already
        // placed, and lists of none or one skip the loop.
        MysteryRewardItem row = rows[i];
        size_t j = i;
        for (; j > 0 && Before(row, rows[j - 1]); --j) rows[j] = rows[j - 1];
        rows[j] = row;
    }
}

void MysteryShopRewardWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    // Init sets this again, as ResetStatics may have cleared it in between.
    identifier = kProduct;
    content_ = TemplateChildHandle(root, "content");
    normalDesc_ = TemplateChildHandle(root, "normalDesc");
    buyDesc_ = TemplateChildHandle(root, "buyDesc");
    buyBtn_ = TemplatePartHandle<engine::Button>(root, "normalDesc/buyBtn");
    buyNum_ = TemplatePartHandle<engine::Text>(root, "normalDesc/buyBtn/buyNum");
    if (engine::Button* b = buyBtn_.Get()) b->OnClick().AddListener([this] { OnClickBuy(); });

    // A StoreSale already on the object is reused, so the tab does not add a second one beside it.
    StoreSale* sale = root.GetComponent<StoreSale>();
    if (!sale) sale = root.AddComponent<StoreSale>();
    sale_ = engine::Handle<StoreSale>(sale);
    StoreSale::Seller seller;
    // These callbacks hold a bare `this`, which relies on the sale being a component of the same
    // object as the tab.
    seller.setControls = [this](bool on) {
        if (engine::Button* b = buyBtn_.Get()) b->SetInteractable(on);
    };
    seller.onVerified = [this](const PurchaseRecord&, const CoinShopData&) { OnVerified(); };
    seller.onStage = [this](StoreSale::Stage stage) { OnStage(stage); };
    seller.busyAtTap = true;
    seller.storeBalances = false;  // the career bonus grants no currency
    sale->SetSeller(std::move(seller));

    // Registered from Awake to OnDestroy rather than per showing, so both calls must name the same
    // message and method.
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_MysteryRewardRequstBuy,
                                         funmsg::Bind(this, &MysteryShopRewardWindow::OnRequestBuy));
    languageListener_ =
        engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalize(); });
}

void MysteryShopRewardWindow::OnDestroy() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_MysteryRewardRequstBuy,
                                       funmsg::Bind(this, &MysteryShopRewardWindow::OnRequestBuy));
    // 0 stands for no registration; resetting it afterwards keeps a second call from removing
    // anything.
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

// The explanation and the price follow each state, so a purchase verified by the restore after a login
// shows as bought at the next showing.
void MysteryShopRewardWindow::Init(MysteryRewardNetData& data) {
    // Both statics must be set before DrawDesc, which reads them, and the sort must come before
    // the cells are bound by position.
    isbuy = data.isBuy;
    identifier = kProduct;
    inited = true;
    Sort(data.items);
    DrawDesc();
    MysteryDrawCells(items, data.items.size(), content_.Get(), kRowTemplate, "MysteryShopRewardWindow");
}

void MysteryShopRewardWindow::DrawDesc() {
    SetShown(normalDesc_, !isbuy);
    SetShown(buyDesc_, isbuy);
    SetPartText(buyNum_, GameData::GetInstance().GetItemPriceLocal(identifier));
}

void MysteryShopRewardWindow::OnLocalize() {
    MysteryRewardNetData* bonus = Bonus();
    // The listener exists from Awake on, so the language can change before the first Init or
    // before any state has arrived.
    if (!inited || !bonus) return;
    Sort(bonus->items);
    MysteryDrawCells(items, bonus->items.size(), content_.Get(), kRowTemplate, "MysteryShopRewardWindow");
}

void MysteryShopRewardWindow::OnRequestBuy(const funmsg::Payload&) { OnClickBuy(); }

void MysteryShopRewardWindow::OnClickBuy() {
    StoreSale* sale = sale_.Get();
    if (!sale) return;
    StoreSale::Product product;
    product.identifier = identifier;
    // The amount comes from `price`, not from the localized price text that DrawDesc puts on the
    // button.
    product.amount = OfferSale::Cents(price);
    product.consumable = 1;
    sale->Sell(product);
}

void MysteryShopRewardWindow::OnStage(StoreSale::Stage stage) {
    // Other stages need nothing here; a failed payment must not leave its product id behind as the
    // current one.
    if (stage == StoreSale::Stage::PayFailed) PurchaseDataCache::curPayIdentifier.clear();
}

// The rows are not drawn again and the shop state keeps its flag until the next state: claims read isbuy.
void MysteryShopRewardWindow::OnVerified() {
    // From here on a click on a reached row sends the claim instead of opening the purchase
    // dialog.
    isbuy = true;
    SetShown(normalDesc_, false);
    SetShown(buyDesc_, true);
    Statistics::GA_DesignEvent(kPaidEvent);
}

std::vector<MysteryShopRewardItem*> MysteryShopRewardWindow::Items() const {
    std::vector<MysteryShopRewardItem*> out;
    // A destroyed cell yields a null entry instead of being skipped, so indices still match row
    // positions.
    for (const auto& row : items) out.push_back(row.Get());
    return out;
}

}  // namespace game
