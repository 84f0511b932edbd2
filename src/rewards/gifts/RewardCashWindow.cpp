/*
 * Offers a reward for watching a video and claims it from the server. A click leads through
 * GetVertification to OnGetCode, which starts the video; OnVideoOver then sends the cash or coin
 * claim, whose reply handler stores the balance and opens the currency pop-up, and OnAllArrive
 * closes the window when that ends. The code and the placement tag pass through statics of
 * HttpNetWork and SDKManager, so the window keeps its own copy of the tag to recognise its video.
 * Flags guard the stages against repeated clicks and messages.
 */
#include "src/rewards/gifts/RewardCashWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace game {

namespace {

constexpr const char* kCashTag = "reward_cash";
constexpr const char* kHuntingTag = "coin_hunting_video_end";
constexpr const char* kWinTag = "pvpwin";

}  // namespace

RewardCashWindow::RewardCashWindow() { _windowLayer = UIWindowLayer::Pop; }

void RewardCashWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    title_ = Part<engine::Text>(root, "Bg/title");
    cashPanel_ = TemplateChild(root, "Bg/cashPanel");
    coinPanel_ = TemplateChild(root, "Bg/coinPanel");
    cashNum_ = Part<engine::Text>(root, "Bg/cashPanel/cashNum");
    coinNum_ = Part<engine::Text>(root, "Bg/coinPanel/coinNum");
    sureBtn_ = Part<engine::Button>(root, "Bg/sureBtn");
    // Image and button sit on the same object; OnGetCode disables the one and greys the other.
    sureImage_ = Part<engine::Image>(root, "Bg/sureBtn");
    closeBtn_ = TemplateChild(root, "Bg/closeBtn");
    BindButton("Bg/sureBtn", [this] { OnClickVideo(); });
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

// The opener's callback has run: the inputs are set.
void RewardCashWindow::Start() {
    BaseWindow::Start();
    Init();
}

std::string RewardCashWindow::GetStatisticsString() const {
    // Mode 0 with Level 3 gives "arena3_lucky_video".
    return Mode != 0 ? "single_lucky_video" : "arena" + std::to_string(Level) + "_lucky_video";
}

std::string RewardCashWindow::VideoTag() const {
    // Cash is decided first, so isHunting counts only for coins. Sets of 2 to 1 give "pvpwin"; a
    // tie gives "pvplose".
    if (!isRewardCoin) return kCashTag;
    if (isHunting) return kHuntingTag;
    return CurrentMatch::setsWon1 > CurrentMatch::setsWon2 ? kWinTag : "pvplose";
}

void RewardCashWindow::Init() {
    SetShown(cashPanel_, !isRewardCoin);
    SetShown(coinPanel_, isRewardCoin);
    if (isRewardCoin) {
        // Must come before the text is written: the label, ClaimCoins and the pop-up all use this
        // number.
        CashNum = DataCache::Instance().GetMyConfig().match_end_span;
        SetPartText(coinNum_,
                    engine::NumberFormat::Format("{0:N0}", CashNum, ProjectConst::GetCurrentCulture()));
        SetPartText(title_, Tips::Term("coinReward"));
    } else {
        SetPartText(cashNum_, "x" + std::to_string(CashNum));
        HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonShow", GetStatisticsString());
        SetPartText(title_, Tips::Term("Lucky Reward"));
    }
    SetShown(closeBtn_, false);
    // The delay runs from the first frame, whether or not a video has been started.
    Invoke("ShowClose", GameData::closeShowTime, [this] { SetShown(closeBtn_, true); });
}

// ---- Bus.

void RewardCashWindow::Listen(bool on) {
    // A repeated call with the same value is dropped, so the handlers are not registered twice.
    if (on == listening_) return;
    listening_ = on;
    using W = RewardCashWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_VideoOver, &W::OnVideoOver},
        {MessageDefine::Msg_RewardAnimOver, &W::OnAllArrive},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

// ---- Entering and leaving.

void RewardCashWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AdRewardClose);
}

void RewardCashWindow::OnClickClose() {
    if (closing_) return;
    Statistics::GA_DesignEvent(GetStatisticsString() + "_close");
    Close();
}

void RewardCashWindow::Close() {
    if (closing_) return;
    // OnClickClose and OnAllArrive can both get here. The flag is not reset, which suits a window
    // that is destroyed at every close.
    closing_ = true;
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

// ---- The code and the video.

void RewardCashWindow::OnClickVideo() {
    // videoTag_ is filled once a video has been requested, so from then on a click does nothing;
    // after a failed code request it is still empty and the player may try again.
    if (closing_ || !videoTag_.empty()) return;
    if (!isRewardCoin) HttpNetWork::GetInstance()->SendAdsUpload("VideoButtonClick", GetStatisticsString());
    GetVertification();
}

void RewardCashWindow::GetVertification() {
    // Each request raises the waiting overlay and its reply handler lowers it first, before a
    // dialog or pop-up opens.
    ShowWaiting();
    SDKManager::videoPos = VideoTag();
    HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(this, &RewardCashWindow::OnGetCode));
}

void RewardCashWindow::OnGetCode(const NetResponse& response) {
    CloseWaiting();
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        // The dialog may outlive the window, so the retry holds a handle and does nothing when the
        // window is gone.
        Tips::OfferRetry(response.Error, [self = engine::Handle<RewardCashWindow>(this)] {
            if (self) self->GetVertification();
        });
        return;
    }
    HttpNetWork::vertificationCode = *code;
    // Stored before the video is shown, so that OnVideoOver can match even an immediate result.
    videoTag_ = VideoTag();
    SDKManager::ShowRewardVideo(kVideoPlacement);
    if (videoTag_ == kCashTag) {
        Statistics::GA_DesignEvent(GetStatisticsString());
    } else if (videoTag_ == kHuntingTag) {
        Statistics::GA_DesignEvent("hunting_video_end" + std::to_string(Level));
    } else {
        Statistics::GA_DesignEvent(videoTag_);
    }
    // One video per offer, whatever its outcome.
    if (engine::Button* button = sureBtn_.Get()) button->SetInteractable(false);
    if (engine::Image* image = sureImage_.Get()) image->SetGrey(true);
}

// Only the video this window showed, earned, claims; and only once.
void RewardCashWindow::OnVideoOver(const funmsg::Payload& data) {
    const bool* earned = PayloadAs<bool>(data);
    // A payload that is not a bool counts as not earned. A different videoPos means that another
    // placement has been requested since.
    if (!earned || !*earned || videoTag_.empty() || SDKManager::videoPos != videoTag_ || claimed_) return;
    // Set before the request goes out, so a repeated message cannot claim again; retries call the
    // claim method directly and do not pass this check.
    claimed_ = true;
    if (videoTag_ == kCashTag) {
        Statistics::GA_DesignEvent(GetStatisticsString() + "_complete");
        ClaimCash();
        HttpNetWork::GetInstance()->SendAdsUpload("VideoReward", GetStatisticsString());
        return;
    }
    ClaimCoins();
    // The win or loss comes from the tag taken when the video started, not from the match score
    // now.
    if (!isHunting)
        HttpNetWork::GetInstance()->SendAdsUpload("VideoReward",
                                                  videoTag_ == kWinTag ? "video_win" : "video_lose");
}

// ---- The claims; a retry repeats the stored code, which the server has not taken when no answer came.

void RewardCashWindow::ClaimCash() {
    ShowWaiting();
    HttpNetWork::GetInstance()->GetLuckyReward(HttpNetWork::vertificationCode, Mode, Level,
                                               NetCallback::Bind(this, &RewardCashWindow::OnGetVideoRes));
}

void RewardCashWindow::OnGetVideoRes(const NetResponse& response) {
    CloseWaiting();
    // A failed request is not parsed; it ends in the same retry as an unreadable body, a code
    // other than "200" or a success other than "true".
    const std::optional<NetBaseData> header =
        response.IsError ? std::nullopt : NetBaseData::Parse(response.Data);
    if (!header || header->code != "200" || header->success != "true") {
        Tips::OfferRetry(
            response.Error,
            [self = engine::Handle<RewardCashWindow>(this)] {
                if (self) self->ClaimCash();
            },
            Tips::RetryOn::Right);
        return;
    }
    UserData& user = UserData::GetInstance();
    // The reward is added to the local balance, so 100 with a CashNum of 5 becomes 105; `false`
    // leaves the visible counter to roll with the pop-up.
    user.SetCash(user.GetCash() + CashNum, false);
    // Set before the pop-up opens, so that its end is recognised however soon it comes.
    awaitingPopup_ = true;
    AddCurrencyWindow::Open(CurrencyAnimType::Cash, CashNum);
}

void RewardCashWindow::ClaimCoins() {
    ShowWaiting();
    HttpNetWork::GetInstance()->PvpOverVideo(HttpNetWork::vertificationCode, CashNum,
                                             NetCallback::Bind(this, &RewardCashWindow::OnSureVideo));
}

void RewardCashWindow::OnSureVideo(const NetResponse& response) {
    CloseWaiting();
    std::string error;
    const std::optional<CoinShopCondom> reply =
        response.IsError ? std::nullopt : CoinShopCondom::Parse(response.Data, error);
    if (!reply || reply->code != "200") {
        Tips::OfferRetry(response.Error, [self = engine::Handle<RewardCashWindow>(this)] {
            if (self) self->ClaimCoins();
        });
        return;
    }
    // Here the balances come from the reply instead of adding CashNum, which below only sets the
    // amount the pop-up shows.
    reply->data.value_or(CoinShopData{}).Apply("RewardCash", ServerBalances::Show::Now, ServerBalances::Show::Skip);
    awaitingPopup_ = true;
    AddCurrencyWindow::Open(CurrencyAnimType::Coin, CashNum);
}

void RewardCashWindow::OnAllArrive(const funmsg::Payload&) {
    // Every listener hears the end of every currency or item pop-up, so it counts only while this
    // window waits for its own.
    if (!awaitingPopup_) return;
    awaitingPopup_ = false;
    Close();
}

}  // namespace game
