/*
 * Draws one box offer and carries its opening from the click to the reveal. Bind stores only a
 * position and a type, and later steps fetch the offer again through Item, because the shared shop
 * state can change between a click and its answer. The click handlers and the video's end put the
 * buy way in _type before OnClickOpen sends the request, and OnSuccess reads _type again to choose
 * how to parse the answer and what to change. For bronze, coolDown drives the look: 0 is a free
 * opening, -1 an opening for a video, and a positive value a running count.
 */
#include "src/rewards/mystery/MysteryShopBoxItem.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/BatchBoxOpening.h"
#include "src/rewards/boxes/opening/BatchBoxWrapper.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/rewards/mystery/MysteryShopTips.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"

namespace game {

namespace {

// These values also index MysteryShopBoxWindow::kTemplates, so both places must agree on them.
constexpr int kGold = 0;
constexpr int kBronze = 1;

bool VideoReady() { return SDKManager::IsRewardADAvailable(MysteryShopBoxItem::kPlacement); }

void Upload(const char* type) {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, MysteryShopBoxItem::kAdChannel);
}

}  // namespace

// Each template holds the parts of its own box type only.
void MysteryShopBoxItem::Awake() {
    engine::GameObject& root = *GetGameObject();
    using Handler = void (MysteryShopBoxItem::*)();
    std::vector<std::pair<const char*, Handler>> buttons;
    // The box type is not known until Bind, so the template is recognized by its parts. Handles of
    // the other type stay empty, which is why later code branches on the type first.
    if (root.FindChild("bronzeFreeBtn")) {
        bronzeFreeBtn_ = TemplatePartHandle<engine::Button>(root, "bronzeFreeBtn");
        bronzeFree_ = TemplateChildHandle(root, "bronzeFreeBtn/bronzeFree");
        bronzeOnceAgain_ = TemplateChildHandle(root, "bronzeFreeBtn/bronzeOnceAgain");
        vedio_ = TemplatePartHandle<engine::Image>(root, "bronzeFreeBtn/bronzeOnceAgain/vedio");
        bronzeTime_ = TemplateChildHandle(root, "bronzeFreeBtn/bronzeTime");
        coolTime_ = TemplatePartHandle<engine::Text>(root, "bronzeFreeBtn/bronzeTime/coolTime");
        bronzePrice_ = TemplatePartHandle<engine::Text>(root, "bronzeBuyBtn/bronzePrice");
        buttons = {{"bronzeFreeBtn", &MysteryShopBoxItem::OnClickBronzeBtnOne},
                   {"bronzeBuyBtn", &MysteryShopBoxItem::OnClickBronzeBtnTwo}};
    } else {
        goldPriceOne_ = TemplatePartHandle<engine::Text>(root, "goldBtnOne/goldPriceOne");
        goldPriceTwo_ = TemplatePartHandle<engine::Text>(root, "goldBtnTwo/goldPriceTwo");
        goldOffGo_ = TemplateChildHandle(root, "goldOffGo");
        goldOff_ = TemplatePartHandle<engine::Text>(root, "goldOffGo/goldOff");
        buttons = {{"goldBtnOne", &MysteryShopBoxItem::OnClickGoldBtnOne},
                   {"goldBtnTwo", &MysteryShopBoxItem::OnClickGoldBtnTwo}};
    }
    dotGo_ = TemplateChildHandle(root, "dotGo");
    dotNum_ = TemplatePartHandle<engine::Text>(root, "dotGo/dotNum");
    // The handler is copied into the listener, since the buttons vector ends with this method.
    for (const auto& [path, handler] : buttons)
        if (auto* b = TemplatePart<engine::Button>(root, path))
            b->OnClick().AddListener([this, h = handler] { (this->*h)(); });

    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &MysteryShopBoxItem::OnVideoOver));
    bus.Register(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &MysteryShopBoxItem::OnVideoStateChange));
    listening_ = true;
}

void MysteryShopBoxItem::OnDestroy() {
    // The flag keeps a cell that never registered from removing listeners, and makes a second call
    // do nothing.
    if (!listening_) return;
    listening_ = false;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &MysteryShopBoxItem::OnVideoOver));
    bus.Remove(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &MysteryShopBoxItem::OnVideoStateChange));
}

// Returns null before the first Bind, without shop state, for a position past the end, or when the
// type there has changed. With two offers left, a cell bound at position 2 gets null. The pointer
// leads into the shared list, so fetch it anew in each handler instead of storing it.
MysteryBoxItem* MysteryShopBoxItem::Item() const {
    std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    if (!isInited || !info || index_ >= info->boxesList.items.size()) return nullptr;
    MysteryBoxItem& item = info->boxesList.items[index_];
    return item.boxType == boxType_ ? &item : nullptr;
}

void MysteryShopBoxItem::Bind(size_t index) {
    const std::optional<MysteryInfoNetData>& info = DataCache::Instance().mysteryInfo;
    // A bad position leaves the earlier binding and drawing as they were.
    if (!info || index >= info->boxesList.items.size()) return;
    isInited = true;
    index_ = index;
    boxType_ = info->boxesList.items[index].boxType;
    SetItem();
}

void MysteryShopBoxItem::SetItem() {
    const MysteryBoxItem* item = Item();
    if (!item) return;
    if (item->boxType == kBronze) {
        SetShown(bronzeOnceAgain_, item->coolDown == -1);
        SetShown(bronzeFree_, item->coolDown == 0);
        SetShown(bronzeTime_, item->coolDown > 0);
        if (item->coolDown > 0) SetPartText(coolTime_, GameUtil::ConvertToTimeStr(item->coolDown));
        SetPartText(bronzePrice_, std::to_string(item->price));
        // The button takes input for both 0 and -1. With coolDown 90 the time is shown, the button
        // is off and the dot is hidden.
        if (engine::Button* b = bronzeFreeBtn_.Get()) b->SetInteractable(item->coolDown <= 0);
        if (item->coolDown == -1) DrawVideo();
        SetShown(dotGo_, item->coolDown <= 0);
        SetPartText(dotNum_, "1");
        return;
    }
    SetPartText(goldPriceOne_, std::to_string(item->price));
    SetPartText(goldPriceTwo_, std::to_string(item->fivePrice));
    SetShown(goldOffGo_, item->discount > 0);
    SetPartText(goldOff_, MysteryDiscountText(item->discount));
    SetShown(dotGo_, false);
}

void MysteryShopBoxItem::DrawVideo() {
    const bool ready = VideoReady();
    if (engine::Image* icon = vedio_.Get()) icon->SetGrey(!ready);
    // Each draw with a video ready reports a show, so a redraw reports another one.
    if (ready) Upload("VideoButtonShow");
}

// The count only runs down to 0: the cell keeps its counting look (and a button without input) until it is
// drawn again.
void MysteryShopBoxItem::Update() {
    const MysteryBoxItem* item = Item();
    if (item && item->boxType == kBronze && item->coolDown > 0)
        SetPartText(coolTime_, GameUtil::ConvertToTimeStr(item->coolDown));
}

void MysteryShopBoxItem::OnClickBronzeBtnOne() {
    const MysteryBoxItem* item = Item();
    if (!item || item->boxType != kBronze) return;
    if (item->coolDown == 0) {
        _type = kFree;
        OnClickOpen();
    } else if (item->coolDown == -1) {
        _type = kVideo;
        if (!VideoReady()) return;
        // The tag has to be set before the video starts, because OnVideoOver compares it to tell
        // this shop's video from one started elsewhere.
        SDKManager::videoPos = kVideoTag;
        SDKManager::ShowRewardVideo(kPlacement);
        Upload("VideoButtonClick");
    }
}

void MysteryShopBoxItem::OnClickBronzeBtnTwo() {
    if (const MysteryBoxItem* item = Item(); item && item->boxType == kBronze) Buy(kCash, item->price);
}

void MysteryShopBoxItem::OnClickGoldBtnOne() {
    if (const MysteryBoxItem* item = Item(); item && item->boxType == kGold) Buy(kCash, item->price);
}

void MysteryShopBoxItem::OnClickGoldBtnTwo() {
    if (const MysteryBoxItem* item = Item(); item && item->boxType == kGold) Buy(kFiveGold, item->fivePrice);
}

// The way is stored before the check, but nothing is sent when MysteryAffords refuses. Five gold
// boxes go by the offer's own fivePrice, not by five times price.
void MysteryShopBoxItem::Buy(int way, int price) {
    _type = way;
    if (MysteryAffords(price)) OnClickOpen();
}

void MysteryShopBoxItem::OnVideoOver(const funmsg::Payload& payload) {
    const bool* earned = PayloadAs<bool>(payload);
    const MysteryBoxItem* item = Item();
    // A payload that isn't a bool, or is false, opens nothing. The offer is checked again because
    // the state may have changed while the video played.
    if (SDKManager::videoPos != kVideoTag || !item || item->boxType != kBronze || !earned || !*earned) return;
    _type = kVideo;
    OnClickOpen();
    Upload("VideoReward");
}

void MysteryShopBoxItem::OnVideoStateChange(const funmsg::Payload&) {
    const MysteryBoxItem* item = Item();
    if (SDKManager::videoPos == kVideoTag && item && item->boxType == kBronze && item->coolDown == -1) DrawVideo();
}

void MysteryShopBoxItem::OnClickOpen() {
    const MysteryBoxItem* item = Item();
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Both checks come before ShowWaiting, so no overlay is raised without a request whose answer
    // would close it.
    if (!item || !net) return;
    ShowWaiting();
    net->RequestOpenMysteryBox(item->boxId, _type, NetCallback::Bind(this, &MysteryShopBoxItem::OnSuccess));
}

void MysteryShopBoxItem::OnSuccess(const NetResponse& response) {
    // The overlay is closed before any early return, so a failed or outdated answer doesn't leave
    // it up.
    CloseWaiting();
    MysteryBoxItem* item = Item();
    if (!item) {
        engine::Log::Warning("mystery-shop: a box answer arrived for an offer the shop no longer lists; ignored");
        return;
    }
    // The handle gives null once the cell is destroyed, so a late retry does nothing. A retry goes
    // straight to OnClickOpen with _type unchanged: a video opening is asked for again without
    // another video.
    auto retry = [self = engine::Handle<MysteryShopBoxItem>(this)] {
        if (MysteryShopBoxItem* cell = self.Get()) cell->OnClickOpen();
    };
    const bool gold = item->boxType == kGold;
    const BoxLevel level = gold ? BoxLevel::Champion : BoxLevel::Ace;
    // Five boxes come back as a batch, not as a single OpenBoxData. This path returns early, as a
    // gold offer has no cooldown or dot to update.
    if (_type == kFiveGold) {
        std::optional<BatchBoxList> batch = MysteryGranted<BatchBoxList>(response);
        if (!batch) {
            MysteryOfferRetry(response.Error, retry);
            return;
        }
        BatchBoxOpening::ApplyAndReveal(level, *batch);
        if (gold) Statistics::GA_DesignEvent("buy_goldchest_five");
        return;
    }
    std::optional<OpenBoxData> opened = MysteryGranted<OpenBoxData>(response);
    if (!opened) {
        MysteryOfferRetry(response.Error, retry);
        return;
    }
    OpenBoxGrant::ApplyAndReveal(level, opened->reward, opened->balances);
    switch (_type) {
        case kCash:
            Statistics::GA_DesignEvent(gold ? "buy_goldchest" : "buy_bronze");
            break;
        case kVideo:
            // The video opening starts the count the server sent: a reset_time of 3600 makes
            // SetItem show the time and switch the button off.
            item->coolDown = opened->reset_time;
            Statistics::GA_DesignEvent("free_bronze_video");
            break;
        default:
            // A used free opening turns into the video offer, so the dot stays on.
            item->coolDown = -1;
            Statistics::GA_DesignEvent("free_bronze");
            break;
    }
    SetItem();
    // Sent after coolDown is written, so that listeners reading the shared state find the new
    // value.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_MysteryDotRefresh);
}

}  // namespace game
