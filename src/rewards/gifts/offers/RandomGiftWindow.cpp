/*
 * Sells one lucky box for cash or for a rewarded video, and claims it from the server. OnEnter
 * copies the offer into boxData and Init draws it. Both buttons set `typ` and go through
 * RequestCode; OnGetCode then either sends the claim (cash) or starts the video, whose end reaches
 * OnVideoOver and sends the claim from there. OnClaim applies the reward, closes the window and
 * reveals the box. `typ` and `code_` carry the state between these callbacks, so they must be set
 * before the request that relies on them.
 */
#include "src/rewards/gifts/offers/RandomGiftWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

namespace {

// Reads a plain decimal number of one to nine digits. Nine digits reach at most 999999999, so the
// int cannot overflow; an empty text, a sign, a space or a tenth digit gives nullopt. Leading
// zeros are accepted: "007" is 7.
std::optional<int> ParseItemId(const std::string& text) {
    int value = 0;
    size_t i = 0;
    for (; i < text.size() && i < 9; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (i == 0 || i != text.size()) return std::nullopt;
    return value;
}

}  // namespace

RandomGiftWindow::RandomGiftWindow() { _windowLayer = UIWindowLayer::Pop; }

void RandomGiftWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    views_.Bind(root);
    const char* coins[] = {"Bg/greenObj/coinNum1", "Bg/blueObj/coinNum2", "Bg/yellowObj/coinNum3"};
    for (int i = 0; i < 3; ++i) coinNums_[i] = engine::Handle<engine::Text>(Part<engine::Text>(root, coins[i]));
    priceTxt_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/OpenBtnObj/priceTxt"));
    videoObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/videoObj"));
    videoBtn_ = engine::Handle<engine::Button>(Part<engine::Button>(root, "Bg/videoObj"));
    videoImg_ = engine::Handle<engine::Image>(Part<engine::Image>(root, "Bg/videoObj"));
    videoTxt_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/videoObj/videoTxt"));
    videoEff_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/videoObj/videoEff"));
    closeBtn_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/closeBtn"));
    BindButton("Bg/OpenBtnObj", [this] { OnClickOpen(); });
    BindButton("Bg/videoObj", [this] { OnClickVideo(); });
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
    // Once per instance: a cached window comes back with its close button shown.
    SetShown(closeBtn_, false);
    Invoke("ShowClose", GameData::closeShowTime, [this] { SetShown(closeBtn_, true); });
}

void RandomGiftWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (RandomGiftWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_VideoStateChange, &RandomGiftWindow::OnVideoStateChange},
        {MessageDefine::Msg_VideoOver, &RandomGiftWindow::OnVideoOver},
    };
    Bus().Listen(on, this, table);
}

void RandomGiftWindow::OnEnter() {
    DialogWindow::OnEnter();
    DataCache& cache = DataCache::Instance();
    cache.day_active = false;
    // Without random data the window works on a default-made box, so the steps below need no check
    // of their own.
    boxData = cache.randomData ? cache.randomData->day_active_chest : RandomBoxData{};
    Init();
}

void RandomGiftWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath))
        InterstitialController::Show();
}

void RandomGiftWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::RandomGift, true, false);
}

void RandomGiftWindow::Init() {
    // The first three characters of the item id are its category: "1500012" is looked up as 150.
    // An id that is empty or does not start with digits finds no category and is drawn with
    // quality 0.
    const std::optional<int> item = ParseItemId(boxData.item_id.substr(0, 3));
    const Category* category = item ? FindItemCategory(*item, "RandomGiftWindow") : nullptr;
    const GiftBoxViews::Look look = views_.Draw(category ? static_cast<int>(category->quality) : 0);
    // Has to be set before the event at the end of Init, whose name begins with it, as do the
    // events in OnClaim.
    level = look.level;
    const float height = look.view == GiftBoxViews::View::Blue ? kBlueHeight : kNormalHeight;
    if (engine::RectTransform* bg = look_.Panel()) bg->SetSizeDelta({bg->SizeDelta().x, height});
    // Each look has its own coin text, so all three are filled whichever look is drawn.
    for (const auto& coin : coinNums_) SetPartText(coin, boxData.coin);
    SetPartText(priceTxt_, std::to_string(boxData.cost));
    InitVideo();
    Statistics::GA_DesignEvent(std::to_string(level) + "lucky_box_show");
}

void RandomGiftWindow::InitVideo() {
    const bool adsOn = SDKManager::IsAdOpen();
    if (!adsOn) {
        SetShown(videoObj_, false);
        SetShown(videoEff_, false);
        return;
    }
    const bool ready = SDKManager::IsRewardADAvailable(kPlacement);
    SetShown(videoObj_, true);
    // The button's input flag doubles as the "ad is ready" state: Update polls only while it is
    // off.
    if (engine::Button* button = videoBtn_.Get()) button->SetInteractable(ready);
    if (engine::Image* image = videoImg_.Get()) image->SetGrey(!ready);
    SetPartText(videoTxt_, Tips::Term(ready ? "OPEN" : "Videon in loading"));
    SetShown(videoEff_, ready);
    if (ready) Upload("VideoButtonShow");
}

void RandomGiftWindow::Update() {
    const engine::Button* button = videoBtn_.Get();
    // Polls once per second of game time for an ad that finishes loading while the window is open.
    // InitVideo then turns the button on, which ends the polling through this same check.
    if (CurState() == UIWindowState::None || !button || button->Interactable() || !SDKManager::IsAdOpen()) return;
    count += engine::Time::DeltaTime();
    if (count < 1) return;
    count = 0;
    if (SDKManager::IsRewardADAvailable(kPlacement)) InitVideo();
}

void RandomGiftWindow::OnVideoStateChange(const funmsg::Payload&) { InitVideo(); }

void RandomGiftWindow::Upload(const char* type) const {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, kAdsChannel);
}

void RandomGiftWindow::OnClickVideo() {
    typ = 1;
    // Marks the coming video as this window's. OnGetCode and OnVideoOver both compare the tag and
    // do nothing more if another place has taken it over.
    SDKManager::videoPos = kVideoTag;
    RequestCode();
    Upload("VideoButtonClick");
}

void RandomGiftWindow::OnClickOpen() {
    typ = 0;
    // Checked before any code is fetched: with a cost of 300 and 250 in hand, the window closes
    // and the shop opens at its cash section.
    if (UserData::GetInstance().GetCash() < boxData.cost) {
        OnClickClose();
        CoinShopWindow::GotoSection(ShopPageEnum::Cash);
        return;
    }
    InterstitialController::CostCashOpen();
    AnalyticsSink::Instance().DesignEvent("offer_box_cash");
    // The code answer sends the claim: the server takes each code once.
    RequestCode();
}

void RandomGiftWindow::RequestCode() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Returns before the waiting overlay goes up, since no answer would come to take it down.
    if (!net) return;
    ShowWaiting();
    net->GetVertificationCode(NetCallback::Bind(this, &RandomGiftWindow::OnGetCode));
}

void RandomGiftWindow::OnGetCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        CloseWaiting();
        // The retry may be tapped after the window is gone; the handle is then empty and nothing
        // runs.
        Tips::OfferRetry(response.Error, [self = engine::Handle<RandomGiftWindow>(this)] {
            if (self) self.Get()->RequestCode();
        });
        return;
    }
    code_ = *code;
    HttpNetWork::vertificationCode = *code;
    // A cash claim follows at once under the same waiting overlay, which OnClaim takes down. For a
    // video the overlay has to go first, so that it does not stay up behind the ad.
    if (typ == 0) {
        SendClaim();
        return;
    }
    CloseWaiting();
    if (SDKManager::videoPos != kVideoTag) return;
    SDKManager::ShowRewardVideo(kPlacement);
    AnalyticsSink::Instance().DesignEvent(kAdsChannel);
}

void RandomGiftWindow::OnVideoOver(const funmsg::Payload& data) {
    if (SDKManager::videoPos != kVideoTag) return;
    // A payload that is no bool counts as not earned. Then nothing is claimed, and the button is
    // redrawn for whatever ad is available now.
    const bool* earned = PayloadAs<bool>(data);
    if (!earned || !*earned) {
        InitVideo();
        return;
    }
    ShowWaiting();
    // Uses the code fetched before the video started.
    SendClaim();
    Upload("VideoReward");
}

void RandomGiftWindow::SendClaim() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    // The claim needs the whole item id, unlike Init, which reads only its category. An unreadable
    // id is logged and sent as 0.
    const std::optional<int> item = ParseItemId(boxData.item_id);
    if (!item) engine::Log::Error("RandomGiftWindow: the offer's item id \"" + boxData.item_id + "\" is no number");
    net->OpenRandomGift(typ, boxData.cost, item.value_or(0), code_,
                        NetCallback::Bind(this, &RandomGiftWindow::OnClaim));
}

void RandomGiftWindow::OnRetryOpen() {
    // Cash starts over, with the balance checked again and a fresh code. A video claim is sent
    // again directly, because a new code request would lead through OnGetCode to a second video.
    if (typ == 0) {
        OnClickOpen();
        return;
    }
    ShowWaiting();
    SendClaim();
}

void RandomGiftWindow::OnClaim(const NetResponse& response) {
    CloseWaiting();
    const std::optional<OpenBoxCondom> reply =
        response.NetWorkError ? std::nullopt : OpenBoxCondom::Read(response.Data, JsonMapper::Mode::Plain);
    // The data check must stay, because the reply's data is dereferenced below. Any failure leaves
    // the balances untouched and offers the retry.
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        Tips::OfferRetry(response.Error, [self = engine::Handle<RandomGiftWindow>(this)] {
            if (self) self.Get()->OnRetryOpen();
        });
        return;
    }
    const OpenBoxData& data = *reply->data;
    OpenBoxGrant::Apply(data.reward, data.balances);
    if (typ == 1) {
        Statistics::GA_DesignEvent(std::to_string(level) + "lucky_box_video");
    } else {
        // Only a cash opening records spending. Cash won is recorded for both kinds, so a box
        // bought for 300 that holds 50 logs a sink of 300 and a source of 50.
        Statistics::GA_DesignEvent(std::to_string(level) + "lucky_box_cash");
        Statistics::GA_SourceEvent(ResourceFlow::Sink, "cash", static_cast<float>(boxData.cost), "cashItem",
                                   "openBox");
    }
    if (data.reward.cash > 0)
        Statistics::GA_SourceEvent(ResourceFlow::Source, "cash", static_cast<float>(data.reward.cash), "cashItem",
                                   "openBox");
    // The balances are already applied, and this window closes before the box is revealed.
    OnClickClose();
    OpenBoxGrant::Reveal(BoxLevel::Master, data.reward);
}

}  // namespace game
