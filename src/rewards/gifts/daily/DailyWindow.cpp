/*
 * Runs the daily claim from button to reward. Init draws the buttons and cells; a plain claim goes
 * through NormalClaim straight to SendClaim, while a video click sends the claim only when
 * OnVideoOver reports the video as earned. Both ways meet in OnGetRewardSuccess, which marks the
 * day as taken, redraws and then credits the reward. claimType carries the choice between these
 * steps and must be set before SendClaim; Retry relies on it staying unchanged. The claimable flag
 * lives in UserData, in the cache and in this panel's copy, and a claim clears all three.
 */
#include "src/rewards/gifts/daily/DailyWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/Category.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/RewardItemLook.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/daily/DailyCell.h"
#include "src/rewards/gifts/daily/DailyCell7.h"
#include "src/rewards/gifts/daily/DailyRewardCondom.h"
#include "src/rewards/gifts/daily/DailyVideoWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

namespace {

// Stored on the first successful claim, so the guide event is sent once for these settings.
constexpr const char* kFirstDaily = "FirstDaily";
constexpr int kFirstDailyGuideStep = 15;

}  // namespace

void DailyWindow::Awake() {
    engine::GameObject& root = *GetGameObject();
    // This is a copy: later changes to the cache don't reach it, which is why a claim updates
    // both.
    data = DataCache::Instance().dailyData;
    btnGet_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "btnGet"));
    getButton_ = engine::Handle<engine::Button>(TemplatePart<engine::Button>(root, "btnGet"));
    btnVideoObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnVideoObj"));
    btnVideo_ = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "btnVideoObj/btnVideo"));
    videoButton_ = engine::Handle<engine::Button>(TemplatePart<engine::Button>(root, "btnVideoObj/btnVideo"));
    videoEff_ = engine::Handle<engine::GameObject>(TemplateChild(root, "btnVideoObj/btnVideo/videoEff"));
    for (int i = 0; i < kSmallDays; ++i) {
        const std::string path = "cells/day" + std::to_string(i + 1);
        cells_[i] = engine::Handle<DailyCell>(TemplatePart<DailyCell>(root, path.c_str()));
        if (DailyCell* cell = cells_[i].Get()) cell->pWindow = this;
    }
    cell7_ = engine::Handle<DailyCell7>(TemplatePart<DailyCell7>(root, "cell7"));
    if (DailyCell7* cell = cell7_.Get()) cell->pWindow = this;
    if (engine::Button* b = getButton_.Get()) b->OnClick().AddListener([this] { OnClickObtain(); });
    if (engine::Button* b = videoButton_.Get()) b->OnClick().AddListener([this] { OnClickVideo(); });
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &DailyWindow::OnVideoOver));
    bus.Register(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &DailyWindow::OnVideoStateChange));
    listening_ = true;
}

void DailyWindow::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &DailyWindow::OnVideoOver));
    bus.Remove(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &DailyWindow::OnVideoStateChange));
}

void DailyWindow::Start() { Init(); }

const std::string& DailyWindow::FrameFor(const Category* category) const {
    // Epic and Legend share the yellow frame.
    return category ? ByQuality(category->quality, greenBg, blueBg, yellowBg, yellowBg) : greenBg;
}

const std::string& DailyWindow::IconFor(DailyEquipKind kind) const {
    switch (kind) {
        case DailyEquipKind::Bow:
            return bowSp;
        case DailyEquipKind::Arrow:
            return arrowSp;
        default:
            return sightSp;
    }
}

// Keeps the two in step: a button that is off takes no clicks and is drawn grey.
void DailyWindow::SetButton(const engine::Handle<engine::Button>& button, const engine::Handle<engine::Image>& image,
                            bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
    if (engine::Image* i = image.Get()) i->SetGrey(!on);
}

void DailyWindow::Upload(const char* type) const {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, kVideoTag);
}

// Both buttons from today's state; the double button only when its area is shown.
void DailyWindow::SetButtons() {
    const bool claimable = UserData::GetInstance().dailyRewardReceive;
    SetButton(getButton_, btnGet_, claimable);
    // The double button needs both an open claim and an available ad; the ad is not asked for once
    // the day is taken.
    const bool ready = claimable && SDKManager::IsRewardADAvailable(kPlacement);
    SetButton(videoButton_, btnVideo_, ready);
    if (engine::GameObject* eff = videoEff_.Get()) eff->SetActive(ready);
    if (ready) Upload("VideoButtonShow");
}

// Runs on start and again after a claim. With ads off the double area is hidden and its button and
// effect are switched off too, while the plain claim still works.
void DailyWindow::Init() {
    const bool adsOn = SDKManager::IsAdOpen();
    if (engine::GameObject* area = btnVideoObj_.Get()) area->SetActive(adsOn);
    if (adsOn) {
        SetButtons();
    } else {
        SetButton(getButton_, btnGet_, UserData::GetInstance().dailyRewardReceive);
        SetButton(videoButton_, btnVideo_, false);
        if (engine::GameObject* eff = videoEff_.Get()) eff->SetActive(false);
    }
    RefreshCells();
}

void DailyWindow::OnVideoStateChange(const funmsg::Payload&) {
    if (engine::GameObject* area = btnVideoObj_.Get()) area->SetActive(true);
    SetButtons();
}

// Every kCheckSeconds the panel looks whether an ad has become available since the buttons were
// drawn. It only switches the double button on; a button already on, or a day already taken, ends
// the check early.
void DailyWindow::Update() {
    count += engine::Time::DeltaTime();
    if (count < kCheckSeconds) return;
    count = 0;
    const engine::Button* video = videoButton_.Get();
    if (!UserData::GetInstance().dailyRewardReceive || !video || video->Interactable()) return;
    if (!SDKManager::IsRewardADAvailable(kPlacement)) return;
    SetButton(videoButton_, btnVideo_, true);
    if (engine::GameObject* eff = videoEff_.Get()) eff->SetActive(true);
}

void DailyWindow::RefreshCells() {
    // With 4 entries days 1 to 4 are shown and 5, 6 and 7 hidden; day 7 needs more than 6 entries,
    // which also keeps list[6] in range.
    const size_t days = data ? data->list.size() : 0;
    for (int i = 0; i < kSmallDays; ++i) {
        DailyCell* cell = cells_[i].Get();
        if (!cell) continue;
        const bool known = static_cast<size_t>(i) < days;
        cell->GetGameObject()->SetActive(known);
        if (!known) continue;
        // The reward and the day index must be in place before Init, which draws from them.
        cell->data = data->list[static_cast<size_t>(i)];
        cell->CurrentDay = i;
        cell->Init();
    }
    if (DailyCell7* cell = cell7_.Get()) {
        const bool known = days > static_cast<size_t>(kSmallDays);
        cell->GetGameObject()->SetActive(known);
        if (known) {
            cell->data = data->list[kSmallDays];
            cell->CurrentDay = kSmallDays;
            cell->Init();
        }
    }
}

// Covers the six small days. NormalClaim and OnClickVideo begin with RefreshCells, which draws the
// cells anew.
void DailyWindow::HideAllCurrent() {
    for (const auto& handle : cells_)
        if (DailyCell* cell = handle.Get()) cell->EnableCurrent(false);
}

void DailyWindow::OnClickObtain() {
    // The offer appears only if doubleTip is set and an ad is available; otherwise the click
    // claims the plain reward at once.
    if (!DataCache::Instance().doubleTip || !SDKManager::IsRewardADAvailable(kPlacement)) {
        NormalClaim();
        return;
    }
    HideAllCurrent();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The callbacks can run after this panel has been destroyed, so they hold a handle and test it
    // rather than keep a bare pointer.
    ui->Show(UIWindowName::DailyVideo, true, [self = engine::Handle<DailyWindow>(this)](BaseWindow* window) {
        auto* dialog = dynamic_cast<DailyVideoWindow*>(window);
        if (!dialog) return;
        dialog->SetTipInfo(Tips::Term("Bonus Double Description"), Tips::Term("new_X2"));
        dialog->OnClickLeftButton = [self] {
            if (self) self.Get()->NormalClaim();
        };
        dialog->OnClickRightButton = [self] {
            if (self) self.Get()->OnClickVideo();
        };
        Statistics::GA_DesignEvent("double_reward_show");
    });
}

void DailyWindow::NormalClaim() {
    RefreshCells();
    claimType = 0;
    Statistics::GA_DesignEvent("7day_bonus");
    ShowWaiting();
    SendClaim();
}

// Nothing is claimed yet: claimType 1 is kept until OnVideoOver sends the claim.
void DailyWindow::OnClickVideo() {
    RefreshCells();
    claimType = 1;
    // Set before the video starts, since OnVideoOver compares it to tell this panel's video from
    // others.
    SDKManager::videoPos = kVideoTag;
    Statistics::GA_DesignEvent(kVideoTag);
    SDKManager::ShowRewardVideo(kPlacement);
    Upload("VideoButtonClick");
}

void DailyWindow::OnVideoOver(const funmsg::Payload& payload) {
    const bool* earned = PayloadAs<bool>(payload);
    // The message may belong to a video started elsewhere, may carry no bool, or may say the
    // reward was not earned; in each case no claim is sent.
    if (SDKManager::videoPos != kVideoTag || !earned || !*earned) return;
    Statistics::GA_DesignEvent(std::string(kVideoTag) + "_complete");
    ShowWaiting();
    SendClaim();
    Upload("VideoReward");
}

void DailyWindow::Retry() {
    ShowWaiting();
    SendClaim();
}

void DailyWindow::SendClaim() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetDailyReward(claimType, NetCallback::Bind(this, &DailyWindow::OnGetRewardSuccess));
}

void DailyWindow::OnGetRewardSuccess(const NetResponse& response) {
    // Closed first, so that the overlay goes on failure as well as on success.
    CloseWaiting();
    const std::optional<DailyRewardCondom> reply =
        response.NetWorkError ? std::nullopt : DailyRewardCondom::Read(response.Data, JsonMapper::Mode::Plain);
    // A network error, an unreadable answer, a code other than 200 and missing data all count as
    // failure. The return leaves the claim flags alone, so the day stays open for Retry.
    if (!reply || reply->code != "200" || !reply->data) {
        Tips::OfferRetry(
            response.Error,
            [self = engine::Handle<DailyWindow>(this)] {
                if (self) self.Get()->Retry();
            },
            Tips::RetryOn::Right);
        return;
    }
    engine::Settings& settings = engine::Settings::Instance();
    if (!settings.HasKey(kFirstDaily)) {
        settings.SetInt(kFirstDaily, 1);
        Statistics::FastGuideEvent(kFirstDailyGuideStep);
    }
    const int daysBefore = data ? data->receive_days : 0;
    // With receive_days at 2 the event is 7day_bonus_3.
    Statistics::GA_DesignEvent("7day_bonus_" + std::to_string(daysBefore + 1));
    // The flags are cleared before Init, because DailyCell7 reads the cached one and the buttons
    // read the one in UserData.
    if (data) data->receive = false;
    if (std::optional<DailyData>& cached = DataCache::Instance().dailyData) cached->receive = false;
    UserData& user = UserData::GetInstance();
    user.dailyRewardReceive = false;
    // Sent after the flags change, so listeners that read them see the day as taken.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_InitDot);
    Init();

    const RewardData& reward = reply->data->reward;
    if (reward.item_id == RewardData::kCoin) {
        user.SetCoin(user.GetCoin() + reward.count, false);
        AddCurrencyWindow::Open(CurrencyAnimType::Coin, reward.count);
    } else if (reward.item_id == RewardData::kCash) {
        AnalyticsSink::Instance().Resource(
            {ResourceFlow::Source, "cash", static_cast<float>(reward.count), "cashItem", "daily"});
        user.SetCash(user.GetCash() + reward.count, false);
        AddCurrencyWindow::Open(CurrencyAnimType::Cash, reward.count);
    } else {
        // Any id that is neither coins nor cash is handled as an item.
        if (UIManager* ui = UIManager::Instance()) {
            // The reward is captured by value: the local name refers into reply, which is gone
            // once this method returns.
            ui->Show(UIWindowName::GetItem, false, [reward](BaseWindow* window) {
                if (auto* item = dynamic_cast<GetItemWindow*>(window)) item->reward = reward;
            });
        }
        GameData& game = GameData::GetInstance();
        game.AddItem(reward.item_id, reward.count, true);
        game.RefreshAndUpdateItemTable();
    }
}

}  // namespace game
