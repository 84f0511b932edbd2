/*
 * Runs the cards page: its rows, the time left and the paid refresh. Init writes the price and
 * discount lines the first time and draws the rows on every call, while Update rewrites the time
 * from the shared row. A refresh goes from OnClickRefresh to OnRefresh, which puts the new cards
 * into the shared row and then draws from it. The rows read that same shared row, so it has to be
 * changed before they are drawn.
 */
#include "src/rewards/mystery/MysteryShopCardWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/gifts/offers/GiftTips.h"
#include "src/rewards/mystery/MysteryReplies.h"
#include "src/rewards/mystery/MysteryShopCardItem.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

// Null while there is no shop state. The pointer leads into the shared cache, so callers fetch it
// anew each time.
MysteryCardNetData* Row() {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    return info ? &info->cardsList : nullptr;
}

}  // namespace

void MysteryShopCardWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    content_ = TemplateChildHandle(root, "content");
    coolDown_ = TemplatePartHandle<engine::Text>(root, "coolDown");
    price_ = TemplatePartHandle<engine::Text>(root, "refreshBtn/price");
    discount_ = TemplatePartHandle<engine::Text>(root, "discount");
    if (auto* b = TemplatePart<engine::Button>(root, "refreshBtn")) b->OnClick().AddListener([this] { OnClickRefresh(); });
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalize(); });
}

void MysteryShopCardWindow::OnDestroy() {
    // The listener holds a bare this, so it must be removed before the window goes away. An id of
    // 0 stands for no listener, and resetting it keeps a second call from removing again.
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

void MysteryShopCardWindow::Init(const MysteryCardNetData& row) {
    if (!inited) {
        inited = true;
        if (engine::Text* t = price_.Get()) t->SetText(std::to_string(row.refreshPrice));
        DrawDiscount();
    }
    DrawRows(row.items.size());
}

void MysteryShopCardWindow::DrawDiscount() {
    const MysteryCardNetData* row = Row();
    // The row's bestDiscount is put into the localized "refresh max" text, so a language change
    // has to format the whole line again.
    if (engine::Text* t = discount_.Get(); t && row) t->SetText(GiftTips::Format("refresh max", row->bestDiscount));
}

void MysteryShopCardWindow::DrawRows(size_t count) {
    MysteryDrawCells(items, count, content_.Get(), kRowTemplate, "MysteryShopCardWindow");
}

void MysteryShopCardWindow::OnLocalize() {
    // Before the first Init there are no rows or texts to translate; Init will write them in the
    // language then current.
    if (!inited) return;
    DrawDiscount();
    // Item names are localized too, so each living row is drawn again in full.
    for (const auto& row : items)
        if (MysteryShopCardItem* item = row.Get()) item->SetItem();
}

// Below 0 the text keeps its last value while the shop asks for the new row.
void MysteryShopCardWindow::Update() {
    const MysteryCardNetData* row = Row();
    // 0 is still written, so the count visibly reaches its end before the text stops changing.
    if (!inited || !row || row->coolDown < 0) return;
    if (engine::Text* t = coolDown_.Get()) t->SetText(GameUtil::ConvertToTimeStr(row->coolDown));
}

void MysteryShopCardWindow::OnClickRefresh() {
    const MysteryCardNetData* row = Row();
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Checked before the overlay is shown, so it isn't raised without a request to close it.
    if (!row || !net) return;
    if (!MysteryAffords(row->refreshPrice)) return;
    ShowWaiting();
    net->RequestRefreshMysteryCard(NetCallback::Bind(this, &MysteryShopCardWindow::OnRefresh));
}

void MysteryShopCardWindow::OnRefresh(const NetResponse& response) {
    CloseWaiting();
    std::optional<MysteryCardRefreshData> fresh = MysteryGranted<MysteryCardRefreshData>(response);
    // Fetched after the answer arrived, not kept from the click, because the shared state may have
    // been replaced meanwhile.
    MysteryCardNetData* row = Row();
    if (!fresh || !row) {
        MysteryOfferRetry(
            response.Error,
            [self = engine::Handle<MysteryShopCardWindow>(this)] {
                if (MysteryShopCardWindow* tab = self.Get()) tab->OnClickRefresh();
            },
            true);
        return;
    }
    // Only the cards are replaced; coolDown, refreshPrice and bestDiscount keep their values. The
    // reply's list is moved from, so the count below is taken from the row.
    row->items = std::move(fresh->cardsList);
    fresh->balances.Apply("MysteryShopCard", ServerBalances::Show::Now, ServerBalances::Show::Now,
                          ServerBalances::Order::CashFirst);
    DrawRows(row->items.size());
    Statistics::GA_DesignEvent("refresh_discount_store");
}

std::vector<MysteryShopCardItem*> MysteryShopCardWindow::Items() const {
    std::vector<MysteryShopCardItem*> out;
    // A destroyed row gives a null entry, so callers must check each pointer.
    for (const auto& row : items) out.push_back(row.Get());
    return out;
}

}  // namespace game
