/*
 * Draws one row of the career bonus list and answers its two buttons. The cell keeps just a
 * position, so each read goes through Item(), which looks the row up afresh in the shared shop
 * state; Bind has to set that position before SetItem can draw. A claim runs from OnClickGet
 * through the network request to OnGet, with claimingId_ carrying the row's identity across the
 * wait. Before the purchase the same button opens a dialog, whose right button posts the message
 * that MysteryShopRewardWindow turns into a store sale.
 */
#include "src/rewards/mystery/MysteryShopRewardItem.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/RewardData.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/rewards/gifts/offers/GiftTips.h"
#include "src/rewards/mystery/MysteryGrant.h"
#include "src/rewards/mystery/MysteryShopRewardWindow.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/rewards/mystery/MysteryTipsDoubleButtonWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Both ends count: 201 and 299 are arrows, 200 and 300 are not.
bool IsArrow(int categoryId) { return categoryId >= 201 && categoryId <= 299; }

}  // namespace

void MysteryShopRewardItem::Awake() {
    engine::GameObject& root = *GetGameObject();
    desc_ = TemplatePartHandle<engine::Text>(root, "desc");
    gotoGo_ = TemplateChildHandle(root, "gotoGo");
    getGo_ = TemplateChildHandle(root, "getGo");
    recivedGo_ = TemplateChildHandle(root, "recivedGo");
    icon_ = TemplatePartHandle<engine::Image>(root, "icon");
    numBgGo_ = TemplateChildHandle(root, "numBgGo");
    num_ = TemplatePartHandle<engine::Text>(root, "numBgGo/num");
    equipGo_ = TemplateChildHandle(root, "equipGo");
    equipFrame_ = TemplatePartHandle<engine::Image>(root, "equipGo/equipFrame");
    equip_ = TemplatePartHandle<engine::Image>(root, "equipGo/equip");
    arrowGo_ = TemplateChildHandle(root, "equipGo/arrowGo");
    arrowImg_ = TemplatePartHandle<engine::Image>(root, "equipGo/arrowGo/arrowImg");
    arrowImg1_ = TemplatePartHandle<engine::Image>(root, "equipGo/arrowGo/arrowImg1");
    equipName_ = TemplatePartHandle<engine::Text>(root, "equipGo/equipName");
    equipNum_ = TemplatePartHandle<engine::Text>(root, "equipGo/equipNum");
    dotGo_ = TemplateChildHandle(root, "dotGo");
    dotNum_ = TemplatePartHandle<engine::Text>(root, "dotGo/dotNum");
    // "gotoGo" and "getGo" are each looked up twice: above as objects that SetItem shows and
    // hides, here as buttons. A template without the button component just gets no listener.
    if (auto* b = TemplatePart<engine::Button>(root, "gotoGo"))
        b->OnClick().AddListener([this] { OnClickGoto(); });
    if (auto* b = TemplatePart<engine::Button>(root, "getGo"))
        b->OnClick().AddListener([this] { OnClickGet(); });
}

// The pointer leads into the shared vector, so it holds only until the state is replaced or its
// rows are sorted; callers fetch it again rather than store it. The bounds check covers a newer
// state with fewer rows than this cell's position.
MysteryRewardItem* MysteryShopRewardItem::Item() const {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    if (!isInited || !info || index_ >= info->bonusList.items.size()) return nullptr;
    return &info->bonusList.items[index_];
}

// isInited must be set before SetItem, because Item() answers null until then and nothing would be
// drawn.
void MysteryShopRewardItem::Bind(size_t index) {
    isInited = true;
    index_ = index;
    SetItem();
}

// Redraws everything from the bound row. Without a row it returns early and the previous picture
// stays as it was.
void MysteryShopRewardItem::SetItem() {
    const MysteryRewardItem* row = Item();
    if (!row) return;
    const char* term = row->targetType == 0                 ? kLevelTerm
                       : UserData::GetInstance().asymmetric ? kAsymmetricTerm
                                                            : kArenaTerm;
    SetPartText(desc_, GiftTips::Format(term, row->targetNum));
    // For status 0, 1 or 2 exactly one of these three parts is shown; any other status hides them
    // all.
    SetShown(gotoGo_, row->status == 0);
    SetShown(getGo_, row->status == 1);
    SetShown(recivedGo_, row->status == 2);

    // Decides between two layouts: coins and cash use "icon" and "numBgGo", anything else uses
    // "equipGo". Both sides are set on each draw because a cell is rebound to other rows.
    const bool currency = row->itemId == RewardData::kCoin || row->itemId == RewardData::kCash;
    SetShown(equipGo_, !currency);
    SetShown(numBgGo_, currency);
    if (engine::Image* icon = icon_.Get()) {
        icon->GetGameObject()->SetActive(currency);
        if (currency) icon->SetSprite(sprites.For(row->itemId));
    }
    const std::string amount = "X" + std::to_string(row->amount);
    if (currency) {
        SetPartText(num_, amount);
    } else {
        // The category may be null; the name is then emptied, so that a rebound cell does not keep
        // the name of its earlier item.
        const Category* category = FindItemCategory(row->itemId, "MysteryShopRewardItem");
        if (engine::Image* frame = equipFrame_.Get()) frame->SetSprite(equipSprites.For(category));
        SetPartText(equipName_, category ? Tips::Term(category->name) : std::string());
        SetPartText(equipNum_, amount);
        // Item 205, for example, gives "icon/205"; as it is also an arrow, "equip" is hidden and
        // both arrow images get that picture.
        const std::string picture = "icon/" + std::to_string(row->itemId);
        const bool arrow = IsArrow(row->itemId);
        SetShown(arrowGo_, arrow);
        if (engine::Image* equip = equip_.Get()) {
            equip->GetGameObject()->SetActive(!arrow);
            if (!arrow) equip->SetSprite(picture);
        }
        if (arrow) {
            for (const auto* image : {&arrowImg_, &arrowImg1_})
                if (engine::Image* img = image->Get()) img->SetSprite(picture);
        }
    }
    // The dot needs both a claimable row and a reward count above 0, so clearing the tab's count
    // hides it at the next draw even though the row is still unclaimed.
    SetShown(dotGo_, row->status == 1 && DataCache::Instance().rewardDot > 0);
    SetPartText(dotNum_, "1");
}

void MysteryShopRewardItem::OnClickGoto() {
    const MysteryRewardItem* row = Item();
    UIManager* ui = UIManager::Instance();
    if (!row || !ui) return;
    ui->Close(UIWindowName::MysteryShop, true, false);
    // Target type 0 leads to the map with the top bar; any other type leads to the lobby's match
    // page, whichever of the two arena texts SetItem chose.
    if (row->targetType == 0) {
        ui->Show(UIWindowName::Top);
        ui->Show(UIWindowName::Map);
    } else {
        Lobby::ShowWithTop(HomePageEnum::Match);
    }
}

void MysteryShopRewardItem::OnClickGet() {
    const MysteryRewardItem* row = Item();
    UIManager* ui = UIManager::Instance();
    if (!row || !ui) return;
    // The flag is read at the click, so a purchase verified while the rows are on screen takes
    // effect without drawing them again.
    if (MysteryShopRewardWindow::isbuy) {
        HttpNetWork* net = HttpNetWork::GetInstance();
        // Checked before the waiting overlay comes up: with no request sent, OnGet would never run
        // to close it.
        if (!net) return;
        ShowWaiting();
        // The id is noted rather than the position, since the rows may be sorted or replaced
        // before the answer arrives.
        claimingId_ = row->id;
        net->RequestGetMysteryReward(row->id, NetCallback::Bind(this, &MysteryShopRewardItem::OnGet));
        return;
    }
    const std::string buy = Tips::Term("Buy now") + "\n" +
                            GameData::GetInstance().GetItemPriceLocal(MysteryShopRewardWindow::identifier);
    // The caption is captured by value because the callback may run after this function has
    // returned.
    ui->Show(UIWindowName::MysteryTipsDoubleButton, false, [buy](BaseWindow* window) {
        auto* tips = dynamic_cast<MysteryTipsDoubleButtonWindow*>(window);
        if (!tips) return;
        tips->SetTipInfo(Tips::Term("Sorry not purchased bonus"), Tips::Term("No thanks"), buy);
        tips->OnClickLeftButton = nullptr;
        // The message stands in for a direct call, as the cell holds no pointer to the tab that
        // owns the sale.
        tips->OnClickRightButton = [] {
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_MysteryRewardRequstBuy);
        };
    });
}

void MysteryShopRewardItem::OnGet(const NetResponse& response) {
    // Comes first so that the overlay closes on the failing path as well as on success.
    CloseWaiting();
    std::optional<MysteryGetRewardItem> got = MysteryGranted<MysteryGetRewardItem>(response);
    if (!got || !DataCache::Instance().mysteryInfo) {
        // A vanished shop state counts as a failure too, since there is no row left to mark. The
        // dialog can outlive this cell, hence the handle; the retry goes through OnClickGet, which
        // reads the row and isbuy again.
        MysteryOfferRetry(response.Error, [self = engine::Handle<MysteryShopRewardItem>(this)] {
            if (MysteryShopRewardItem* item = self.Get()) item->OnClickGet();
        });
        return;
    }
    MysteryGrant(*got, false);
    // By id: a state that came meanwhile may have ordered the rows anew.
    for (MysteryRewardItem& claimed : DataCache::Instance().mysteryInfo->bonusList.items)
        if (claimed.id == claimingId_) claimed.status = 2;
    // Redraws this cell alone. The list is not sorted here, so a claimed row keeps its place until
    // the tab's next Init or a change of language.
    SetItem();
    UserData& user = UserData::GetInstance();
    // The status, the record and its saving all come before the message, so that the shop window
    // recounts its dots from the finished state.
    user.mysteryDot.rewardIds.push_back(claimingId_);
    user.WriteMyseteryDotRecord();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_MysteryDotRefresh);
}

}  // namespace game
