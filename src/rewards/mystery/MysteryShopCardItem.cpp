/*
 * Draws one discount card and runs its purchase. Bind stores a position, and SetItem, the click
 * and the answer each look the card up again through Item. A purchase goes from OnClickBuy to the
 * server and back to OnBuy, which grants the reward, marks the shared card as bought and redraws.
 * The mark lives in the shared state, so it survives a rebinding of the cell.
 */
#include "src/rewards/mystery/MysteryShopCardItem.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/RewardData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/mystery/MysteryGrant.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

void MysteryShopCardItem::Awake() {
    engine::GameObject& root = *GetGameObject();
    frameImg_ = TemplatePartHandle<engine::Image>(root, "frameImg");
    iconGo_ = TemplateChildHandle(root, "iconGo");
    iconImg_ = TemplatePartHandle<engine::Image>(root, "iconGo/iconImg");
    goldGo_ = TemplateChildHandle(root, "goldGo");
    goldImg_ = TemplatePartHandle<engine::Image>(root, "goldGo/goldImg");
    iconName_ = TemplatePartHandle<engine::Text>(root, "iconName");
    num_ = TemplatePartHandle<engine::Text>(root, "num");
    priceGo_ = TemplateChildHandle(root, "priceGo");
    price_ = TemplatePartHandle<engine::Text>(root, "priceGo/price");
    rateGo_ = TemplateChildHandle(root, "rateGo");
    rate_ = TemplatePartHandle<engine::Text>(root, "rateGo/rate");
    buyBtn_ = TemplatePartHandle<engine::Button>(root, "buyBtn");
    buyImg_ = TemplatePartHandle<engine::Image>(root, "buyBtn");
    buyText_ = TemplateChildHandle(root, "buyBtn/buyText");
    purchasedGo_ = TemplateChildHandle(root, "purchasedGo");
    if (engine::Button* b = buyBtn_.Get()) b->OnClick().AddListener([this] { OnClickBuy(); });
}

MysteryCardItem* MysteryShopCardItem::Item() const {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    // The position is checked here on every use, since Bind accepts any index and a new card row
    // may be shorter. Null means there is nothing to draw or buy.
    if (!isInited || !info || index_ >= info->cardsList.items.size()) return nullptr;
    return &info->cardsList.items[index_];
}

void MysteryShopCardItem::Bind(size_t index) {
    // Must be set before SetItem, because Item returns null without it and the first draw would be
    // skipped.
    isInited = true;
    index_ = index;
    SetItem();
}

// A cash card has no category to look up: it is drawn as coins are, with the cash picture and "CASH".
void MysteryShopCardItem::SetItem() {
    const MysteryCardItem* card = Item();
    // Without a card the cell keeps its last look.
    if (!card) return;
    engine::Image* frame = frameImg_.Get();
    const bool currency = card->itemId == RewardData::kCoin || card->itemId == RewardData::kCash;
    SetShown(iconGo_, !currency);
    SetShown(goldGo_, currency);
    if (currency) {
        if (engine::Image* img = goldImg_.Get()) img->SetSprite(currencySprites.For(card->itemId));
        if (frame) frame->SetSprite(currencyFrame);
        SetPartText(iconName_, Tips::Term(card->itemId == RewardData::kCoin ? "COIN" : "CASH"));
    } else {
        // The icon path is built from the id, so item 1203 loads "icon/1203".
        if (engine::Image* img = iconImg_.Get()) img->SetSprite("icon/" + std::to_string(card->itemId));
        const Category* category = FindItemCategory(card->itemId, "MysteryShopCardItem");
        if (frame) frame->SetSprite(frames.For(category));
        // An id without a category gets an empty name, which also clears the name left by a card
        // drawn here before.
        SetPartText(iconName_, category ? Tips::Term(category->name) : std::string());
    }
    SetPartText(num_, "X" + std::to_string(card->amount));
    SetPartText(price_, std::to_string(card->price));
    SetPartText(rate_, MysteryDiscountText(card->discount));
    SetShown(rateGo_, card->discount > 0);
    // A bought card swaps its price for the purchased parts, turns grey and takes no input. Both
    // states are written in full, so a cell rebound from a bought card to an unbought one is
    // restored.
    const bool bought = card->isBuy;
    if (engine::Button* b = buyBtn_.Get()) b->SetInteractable(!bought);
    if (frame) frame->SetGrey(bought);
    if (engine::Image* img = buyImg_.Get()) img->SetGrey(bought);
    SetShown(buyText_, bought);
    SetShown(purchasedGo_, bought);
    SetShown(priceGo_, !bought);
}

void MysteryShopCardItem::OnClickBuy() {
    const MysteryCardItem* card = Item();
    HttpNetWork* net = HttpNetWork::GetInstance();
    // The isBuy check matters beyond the disabled button, because a retry calls this method
    // directly.
    if (!card || card->isBuy || !net) return;
    if (!MysteryAffords(card->price)) return;
    ShowWaiting();
    net->RequestBuyMysteryCard(card->id, NetCallback::Bind(this, &MysteryShopCardItem::OnBuy));
}

void MysteryShopCardItem::OnBuy(const NetResponse& response) {
    CloseWaiting();
    std::optional<MysteryGetRewardItem> got = MysteryGranted<MysteryGetRewardItem>(response);
    if (!got) {
        // The handle makes the retry do nothing once the cell is gone. Going through OnClickBuy
        // repeats the bought and price checks against the state at that moment.
        MysteryOfferRetry(response.Error, [self = engine::Handle<MysteryShopCardItem>(this)] {
            if (MysteryShopCardItem* row = self.Get()) row->OnClickBuy();
        });
        return;
    }
    // The reward is granted before the card is looked up, so the player gets it even if the
    // position is no longer in the row.
    MysteryGrant(*got, true);
    if (MysteryCardItem* card = Item()) card->isBuy = true;
    SetItem();
    Statistics::GA_DesignEvent("buy_discount_store");
}

}  // namespace game
