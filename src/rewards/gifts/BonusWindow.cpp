/*
 * Draws the bonus tab and runs its claims: the free coins, plain or multiplied by a video, and the
 * coin and cash videos. Start asks for the bonus record over the bus, Poll waits for it in
 * DataCache, and Init draws from the copy in inboxData. A claim fetches a code, plays a video
 * unless it is plain, and passes through SendClaim, OnClaim and OnClaimGranted. path_ tells which
 * claim is under way, and SDKManager::videoPos ties a finished video back to its claim.
 */
#include "src/rewards/gifts/BonusWindow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/CppBridge.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/FacebookConnect.h"
#include "src/platform/social/SocialGraph.h"
#include "src/platform/social/WechatManager.h"
#include "src/rewards/gifts/daily/DailyVideoWindow.h"
#include "src/rewards/gifts/daily/VideoTaskProgress.h"
#include "src/rewards/gifts/offers/GiftTips.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/prompts/AddCurrencyWindow.h"

namespace game {

namespace {

constexpr const char* kShareTitle = "Become an archer now!";
constexpr const char* kShareDesc = "Your friends invite you to play Varnholt!";
constexpr const char* kShareRole = "bonusShareComplete";  // the attribution role of a completed share

std::string Grouped(int64_t value) {
    return engine::NumberFormat::Format("{0:N0}", value, ProjectConst::GetCurrentCulture());
}

// The free, coin and cash videos share one placement, so one answer serves all three.
bool VideoReady() { return SDKManager::IsRewardADAvailable(BonusWindow::kPlacement); }

}  // namespace

// The multiplier starts at 2 and every bracket is tried, so the last match wins: if two brackets
// match with multiples 3 and 5, the result is 5. With no match or an empty list it stays 2.
int BonusWindow::GetRewardTimes(int64_t coins, const std::vector<VideoCoinConfig>& brackets) {
    int times = 2;
    for (const VideoCoinConfig& bracket : brackets)
        if (bracket.Matches(coins)) times = bracket.multiple;
    engine::Log::Info("GetRewardTimes ---- " + std::to_string(times));
    return times;
}

int BonusWindow::RewardTimes() const {
    const std::optional<BonusData>& record = DataCache::Instance().bonusData;
    // Before the record has arrived there are no brackets, and the multiplier is 2.
    return GetRewardTimes(UserData::GetInstance().GetCoin(), record ? record->free_coin_config
                                                                    : std::vector<VideoCoinConfig>{});
}

void BonusWindow::Awake() {
    InterstitialController::ReFresh();
    engine::GameObject& root = *GetGameObject();
    waiting_ = TemplateChildHandle(root, "waiting");
    content_ = TemplateChildHandle(root, "content");
    freeBtn_ = TemplatePartHandle<engine::Button>(root, "content/freeBtn");
    freeTime_ = TemplatePartHandle<engine::Text>(root, "content/freeBtn/freeTime");
    freeCoinObj_ = TemplateChildHandle(root, "content/FreeCoinObj");
    coinBtn_ = TemplatePartHandle<engine::Button>(root, "content/FreeCoinObj/vvedioBtn");
    coinBtnImg_ = TemplatePartHandle<engine::Image>(root, "content/FreeCoinObj/vvedioBtn");
    coinImg_ = TemplatePartHandle<engine::Image>(root, "content/FreeCoinObj/vvedioBtn/vvedioImg");
    coinEff_ = TemplateChildHandle(root, "content/FreeCoinObj/vvedioBtn/videoCoinEff");
    vedioNum_ = TemplatePartHandle<engine::Text>(root, "content/FreeCoinObj/vedioNum");
    freeCashObj_ = TemplateChildHandle(root, "content/FreeCashObj");
    cashBtn_ = TemplatePartHandle<engine::Button>(root, "content/FreeCashObj/vvedioBtnCash");
    cashBtnImg_ = TemplatePartHandle<engine::Image>(root, "content/FreeCashObj/vvedioBtnCash");
    cashImg_ = TemplatePartHandle<engine::Image>(root, "content/FreeCashObj/vvedioBtnCash/vvedioImgCash");
    cashEff_ = TemplateChildHandle(root, "content/FreeCashObj/vvedioBtnCash/videoCashEff");
    vedioNumCash_ = TemplatePartHandle<engine::Text>(root, "content/FreeCashObj/vedioNumCash");
    boxImg_ = TemplatePartHandle<engine::Image>(root, "content/videoBox/VideoBoxImg");
    boxNotGet_ = TemplateChildHandle(root, "content/videoBox/VideoBoxNotGet");
    boxGot_ = TemplateChildHandle(root, "content/videoBox/VideoBoxGot");
    boxProgressTxt_ = TemplatePartHandle<engine::Text>(root, "content/videoBox/VideoBoxProgressTxt");
    boxProgress_ = TemplatePartHandle<engine::Image>(root, "content/videoBox/VideoBoxProgress");
    log_ = TemplateChildHandle(root, "content/social/log");
    wechatLog_ = TemplateChildHandle(root, "content/social/wechatLog");
    fbShare_ = TemplateChildHandle(root, "content/social/FBshare");
    normalShare_ = TemplateChildHandle(root, "content/social/Normalshare");
    wechatShare_ = TemplateChildHandle(root, "content/social/Wechatshare");

    using Handler = void (BonusWindow::*)();
    // Each button's path is paired with its handler, so adding a button takes one row here.
    const std::pair<const char*, Handler> buttons[] = {
        {"content/freeBtn", &BonusWindow::OnClickFree},
        {"content/FreeCoinObj/vvedioBtn", &BonusWindow::OnClickVideoCoin},
        {"content/FreeCashObj/vvedioBtnCash", &BonusWindow::OnClickVideoCash},
        {"content/videoBox", &BonusWindow::OnClickVideoBox},
        {"content/social/log", &BonusWindow::OnClickFB},
        {"content/social/wechatLog", &BonusWindow::OnClickWechat},
        {"content/social/FBshare", &BonusWindow::OnClickFBShare},
        {"content/social/Normalshare", &BonusWindow::OnClickNormalShare},
        {"content/social/Wechatshare", &BonusWindow::OnClickWechatShare},
        {"content/social/appleLog", &BonusWindow::OnClickAppleLogin},
    };
    // The handler is copied into the lambda, because the array is gone once Awake returns while
    // the button can be tapped much later.
    for (const auto& [path, handler] : buttons)
        BindPartButton(root, path, [this, h = handler] { (this->*h)(); });

    // Each registration here needs its match in OnDestroy, or the bus would keep a callback into a
    // destroyed panel.
    UnsafeMsgCenter& bus = Bus();
    bus.Register(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &BonusWindow::OnVideoOver));
    bus.Register(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &BonusWindow::OnVideoStateChange));
    bus.Register(MessageDefine::Msg_WechatLogInSuccess, funmsg::Bind(this, &BonusWindow::OnWechatLogIn));
    bus.Register(MessageDefine::Msg_AppleLogInSuccess, funmsg::Bind(this, &BonusWindow::OnAppleLogInSuccess));
    bus.Register(MessageDefine::Msg_AppleLogInFail, funmsg::Bind(this, &BonusWindow::OnAppleLogInFail));
    listening_ = true;
}

void BonusWindow::OnDestroy() {
    // Nothing is removed unless Awake got as far as registering, and a second call has no effect.
    if (!listening_) return;
    listening_ = false;
    UnsafeMsgCenter& bus = Bus();
    bus.Remove(MessageDefine::Msg_VideoOver, funmsg::Bind(this, &BonusWindow::OnVideoOver));
    bus.Remove(MessageDefine::Msg_VideoStateChange, funmsg::Bind(this, &BonusWindow::OnVideoStateChange));
    bus.Remove(MessageDefine::Msg_WechatLogInSuccess, funmsg::Bind(this, &BonusWindow::OnWechatLogIn));
    bus.Remove(MessageDefine::Msg_AppleLogInSuccess, funmsg::Bind(this, &BonusWindow::OnAppleLogInSuccess));
    bus.Remove(MessageDefine::Msg_AppleLogInFail, funmsg::Bind(this, &BonusWindow::OnAppleLogInFail));
}

void BonusWindow::Start() {
    // The spinner stands in for the content until Poll has the record. The ad sections can be
    // switched on now because their parent stays hidden.
    SetShown(waiting_, true);
    SetShown(content_, false);
    const bool adsOn = SDKManager::IsAdOpen();
    SetShown(freeCashObj_, adsOn);
    SetShown(freeCoinObj_, adsOn);
    ArrangeSocial();
    // The answer is not delivered to this panel: it turns up in DataCache, where Poll looks for
    // it.
    Bus().RunListener(MessageDefine::Msg_RequestBonusInfo);
    // OnEnable can run before Start. While this flag is off it starts nothing, so the first
    // showing has one poll and not two.
    polled_ = true;
    StartRoutine(Poll());
}

// Hiding the panel (its tab switched off) stops the poll with the panel's other routines: shown again
// before the record was drawn, it polls again, or it would wait behind its spinner for good.
void BonusWindow::OnEnable() {
    if (polled_ && !inited) StartRoutine(Poll());
}

engine::Routine BonusWindow::Poll() {
    co_await engine::WaitSeconds(kFirstPollSeconds);
    while (!DataCache::Instance().bonusData) co_await engine::WaitSeconds(kPollSeconds);
    // The panel works on its own copy. A change to inboxData does not reach the cached record,
    // which is why a granted claim updates both.
    inboxData = DataCache::Instance().bonusData;
    SetShown(content_, true);
    SetShown(waiting_, false);
    Init();
}

void BonusWindow::ArrangeSocial() {
    // Everything is hidden first, so each branch below has only to name what it shows, and the
    // early return for one channel leaves all five objects hidden.
    for (const auto* object : {&log_, &wechatLog_, &fbShare_, &normalShare_, &wechatShare_})
        SetShown(*object, false);
    if (GameData::GetInstance().projectConfig.Channel == AppChannel::KESTA) return;
    if (WechatManager::IsSupportWechat()) {
        const WechatManager* wechat = WechatManager::GetInstance();
        // A missing manager counts as logged out, which shows the login button in place of the two
        // share buttons.
        const bool in = wechat && wechat->IsLoggedIn();
        SetShown(wechatLog_, !in);
        SetShown(wechatShare_, in);
        SetShown(normalShare_, in);
        return;
    }
    const bool in = SocialGraph::Instance().IsLoggedIn();
    SetShown(log_, !in);
    SetShown(fbShare_, in);
    SetShown(normalShare_, in);
}

void BonusWindow::Upload(const char* type, const std::string& channel) const {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload(type, channel);
}

// Both video buttons follow the same readiness: without an ad they are disabled, grey and without
// their effect. With `report` set, a show is uploaded for each button, but only while it can be
// tapped.
void BonusWindow::DrawVideoButtons(bool report) {
    const bool ready = VideoReady();
    // The members are references to the panel's handles, so the loop works on the real parts
    // without copying them.
    struct Button {
        engine::Handle<engine::Button>& button;
        engine::Handle<engine::Image>& face;
        engine::Handle<engine::Image>& picture;
        const char* channel;
    };
    for (const Button& b : {Button{cashBtn_, cashBtnImg_, cashImg_, "video_cash"},
                            Button{coinBtn_, coinBtnImg_, coinImg_, "video_coins"}}) {
        if (engine::Button* button = b.button.Get()) button->SetInteractable(ready);
        if (engine::Image* face = b.face.Get()) face->SetGrey(!ready);
        if (engine::Image* picture = b.picture.Get()) picture->SetGrey(!ready);
        if (ready && report) Upload("VideoButtonShow", b.channel);
    }
    SetShown(cashEff_, ready);
    SetShown(coinEff_, ready);
}

void BonusWindow::DrawVideoBox() {
    if (!inboxData) return;
    const VideoTaskProgress progress = VideoTaskProgress::Today(*inboxData);
    SetPartText(boxProgressTxt_, progress.Text());
    if (engine::Image* bar = boxProgress_.Get()) bar->SetFillAmount(progress.fill);
    SetShown(boxNotGet_, !progress.taken);
    SetShown(boxGot_, progress.taken);
}

void BonusWindow::Init() {
    if (!inboxData) return;
    DrawVideoButtons(true);
    if (engine::Button* free = freeBtn_.Get()) free->SetInteractable(inboxData->receive);
    // freeTime_ has two uses: the coin amount while the claim is open, and the countdown written
    // by Update while it is not. Nothing is written here in the second case, so the next Update
    // fills it in.
    if (inboxData->receive) SetPartText(freeTime_, Grouped(inboxData->free_coin));
    SetPartText(vedioNum_, Grouped(DataCache::Instance().GetMyConfig().reward_span));
    SetPartText(vedioNumCash_, Grouped(inboxData->video_cash));
    const std::string picture = VideoTaskProgress::BoxSprite(inboxData->video_box_quality);
    // A quality without a picture gives an empty name, and the image then keeps the one it has.
    if (engine::Image* img = boxImg_.Get(); img && !picture.empty()) img->SetSprite(picture);
    DrawVideoBox();
    // Set last, since it opens the way for Update and InitVideo and tells OnEnable that no further
    // poll is needed.
    inited = true;
}

void BonusWindow::InitVideo() {
    // An ad can change state while the record is still awaited, and there is nothing to redraw
    // then; Init will read the current state itself.
    if (!inited) return;
    SetPartText(vedioNum_, Grouped(DataCache::Instance().GetMyConfig().reward_span));
    // The record is taken afresh for the video box's progress. If the cache holds none, the
    // earlier copy stays in use.
    if (DataCache::Instance().bonusData) inboxData = DataCache::Instance().bonusData;
    DrawVideoButtons(true);
    DrawVideoBox();
}

void BonusWindow::OnVideoStateChange(const funmsg::Payload&) { InitVideo(); }

void BonusWindow::Update() {
    if (!inited || !inboxData) return;
    const engine::GameObject* content = content_.Get();
    if (content && content->ActiveSelf() && !inboxData->receive) {
        const std::optional<BonusData>& record = DataCache::Instance().bonusData;
        // The elapsed time is rounded down, so the countdown does not end early: with a reset_time
        // of 3600 and 100.7 elapsed, 3500 remain. Without a cached record reset_time counts as 0,
        // which makes the claim open as soon as this runs with no negative elapsed time.
        const int64_t left = (record ? record->reset_time : 0) -
                             static_cast<int64_t>(std::floor(TimeManager::GetBonusThroughTime()));
        if (left <= 0) {
            // Opens the claim in the panel's copy alone, and Init then enables the button and
            // replaces the countdown with the amount. If InitVideo later reloads a cached record
            // that still has `receive` off, the next Update comes through here again.
            inboxData->receive = true;
            Init();
        } else {
            SetPartText(freeTime_, GameUtil::ConvertToTimeStr(left));
        }
    }
    const engine::Button* coin = coinBtn_.Get();
    const engine::Button* cash = cashBtn_.Get();
    const bool coinOn = coin && coin->Interactable();
    const bool cashOn = cash && cash->Interactable();
    // With both video buttons on there is nothing to wait for. Otherwise readiness is asked about
    // once a second, so an ad that loads without a message still turns them on.
    if (coinOn && cashOn) return;
    counter += engine::Time::DeltaTime();
    if (counter < 1) return;
    // The count restarts from zero and drops the excess: frames of 0.4 s add up to 1.2 at the
    // third, which checks and begins again at 0.
    counter = 0;
    if (VideoReady()) InitVideo();
}

// ---- Claims.

const char* BonusWindow::TagOf(Path path) const {
    // The tag is what SDKManager::videoPos holds while this path's video is wanted. Paths without
    // a video give an empty string.
    switch (path) {
        case Path::FreeVideo:
            return kFreeTag;
        case Path::Coin:
            return kCoinTag;
        case Path::Cash:
            return kCashTag;
        default:
            return "";
    }
}

std::string BonusWindow::ChannelOf(Path path, bool reward) const {
    // Only the free video tells an offer from a reward, and it leads with the multiplier: with
    // times_ at 3 the channel is "3reward_show" before the video and "3reward_video" after it. The
    // other two paths ignore `reward`.
    switch (path) {
        case Path::FreeVideo:
            return std::to_string(times_) + (reward ? "reward_video" : "reward_show");
        case Path::Coin:
            return "video_coins";
        default:
            return "video_cash";
    }
}

void BonusWindow::ReleaseFree() {
    // Only the free paths switched this button off, so only they may give it back, and only while
    // the claim is still open. A failed coin or cash claim leaves it alone.
    if (path_ != Path::FreePlain && path_ != Path::FreeVideo) return;
    if (engine::Button* free = freeBtn_.Get()) free->SetInteractable(inboxData && inboxData->receive);
}

void BonusWindow::OnClickFree() {
    // Switched off at once, so a second tap cannot start another claim. ReleaseFree turns it on
    // again when the claim is broken off.
    if (engine::Button* free = freeBtn_.Get()) free->SetInteractable(false);
    path_ = Path::FreePlain;
    // With no ad to offer, the dialog is skipped and the single amount is claimed directly.
    if (!VideoReady()) {
        PlainClaim();
        return;
    }
    times_ = RewardTimes();
    const int n = times_;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The dialog's buttons may be pressed after this panel is gone, so they hold a handle and
    // check it. The multiplier is captured by value, which keeps the dialog's text and the events
    // below on the same number.
    ui->Show(UIWindowName::DailyVideo, true, [self = engine::Handle<BonusWindow>(this), n](BaseWindow* window) {
        auto* dialog = dynamic_cast<DailyVideoWindow*>(window);
        if (!dialog) return;
        if (n == 2) {
            dialog->SetTipInfo(Tips::Term("Bonus Double Description"), Tips::Term("new_X2"));
        } else {
            dialog->SetTipInfo(GiftTips::Format("LookNtimesReward", n), GiftTips::Format("NtimesReward", n));
        }
        dialog->OnClickLeftButton = [self] {
            if (self) self.Get()->PlainClaim();
        };
        dialog->OnClickRightButton = [self] {
            if (self) self.Get()->MultipliedClaim();
        };
    });
    Statistics::GA_DesignEvent("nreward_show");
    Statistics::GA_DesignEvent(std::to_string(n) + "reward_show");
    Upload("VideoButtonShow", std::to_string(n) + "reward_show");
}

void BonusWindow::PlainClaim() {
    path_ = Path::FreePlain;
    // For a free claim oldCoin is the amount sent to the server and later the amount shown as
    // gained.
    oldCoin = inboxData ? inboxData->free_coin : 0;
    ShowWaiting();
    RequestCode();
}

void BonusWindow::MultipliedClaim() {
    path_ = Path::FreeVideo;
    // videoPos is shared with every other user of reward videos. It is set before the code is
    // requested, so OnGetCode can tell whether someone else has taken it over in the meantime.
    SDKManager::videoPos = kFreeTag;
    ShowWaiting();
    RequestCode();
    Upload("VideoButtonClick", ChannelOf(path_, false));
}

void BonusWindow::StartVideoPath(Path path) {
    path_ = path;
    SDKManager::videoPos = TagOf(path);
    ShowWaiting();
    RequestCode();
    Upload("VideoButtonClick", ChannelOf(path, false));
}

void BonusWindow::OnClickVideoCoin() { StartVideoPath(Path::Coin); }
void BonusWindow::OnClickVideoCash() { StartVideoPath(Path::Cash); }

void BonusWindow::RequestCode() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetVertificationCode(NetCallback::Bind(this, &BonusWindow::OnGetCode));
}

void BonusWindow::OnGetCode(const NetResponse& response) {
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    engine::Handle<BonusWindow> self(this);
    if (!code) {
        CloseWaiting();
        // Retrying asks for a new code on the same path_. Declining ends the claim and gives the
        // free button back.
        Tips::OfferRetry(
            response.Error,
            [self] {
                if (!self) return;
                ShowWaiting();
                self.Get()->RequestCode();
            },
            Tips::RetryOn::Left,
            [self] {
                if (self) self.Get()->ReleaseFree();
            });
        return;
    }
    // SendClaim uses this member and not the shared static, so a code stored there by another
    // window, such as the quick opening of a box, does not change this claim.
    code_ = *code;
    HttpNetWork::vertificationCode = *code;
    // A plain claim can use its code right away. The other paths play a video first, and the code
    // waits in code_ until OnVideoOver.
    if (path_ == Path::FreePlain) {
        claimType_ = 0;
        claimAmount_ = oldCoin;
        SendClaim();
        return;
    }
    CloseWaiting();
    // The tag changed while the code was on its way, so the result of a video started now would be
    // credited to another claim. The claim is dropped and the free button released.
    if (SDKManager::videoPos != TagOf(path_)) {
        ReleaseFree();
        return;
    }
    SDKManager::ShowRewardVideo(kPlacement);
    if (path_ == Path::FreeVideo) {
        Statistics::GA_DesignEvent("nreward_video");
        Statistics::GA_DesignEvent(std::to_string(times_) + "reward_video");
    } else if (path_ == Path::Coin) {
        Statistics::GA_DesignEvent("video_coins");
    } else {
        Statistics::GA_DesignEvent("video_cash");
        Statistics::GA_DesignEvent("test_cash");
    }
}

void BonusWindow::OnVideoOver(const funmsg::Payload& payload) {
    const std::string& tag = SDKManager::videoPos;
    // The message does not say whose video ended, so the path is read back from the tag. A tag
    // from elsewhere gives None and is ignored, since other windows' videos report through the
    // same message.
    const Path path = tag == kFreeTag ? Path::FreeVideo : tag == kCoinTag ? Path::Coin : tag == kCashTag ? Path::Cash
                                                                                                     : Path::None;
    if (path == Path::None) return;
    const bool* earned = PayloadAs<bool>(payload);
    // A payload that is not a bool counts as an unearned reward, just like false. The free button
    // is released only if the ended video belongs to the claim under way.
    if (!earned || !*earned) {
        if (path == path_) ReleaseFree();
        return;
    }
    path_ = path;
    ShowWaiting();
    if (path == Path::FreeVideo) {
        times_ = RewardTimes();
        engine::Log::Info("看视频得" + std::to_string(times_) + "倍奖励");
        // The multiplied amount is both claimed and shown: 100 free coins at a multiplier of 3
        // give 300.
        oldCoin = (inboxData ? inboxData->free_coin : 0) * times_;
        claimType_ = 0;
        claimAmount_ = oldCoin;
    } else if (path == Path::Coin) {
        Statistics::GA_DesignEvent("video_coins_complete");
        getCoin = DataCache::Instance().GetMyConfig().reward_span;
        claimType_ = 1;
        claimAmount_ = getCoin;
    } else {
        Statistics::GA_DesignEvent("video_cash_complete");
        claimType_ = 2;
        // The cash claim carries no amount. What is shown to the player afterwards comes from the
        // record's video_cash.
        claimAmount_ = 0;
    }
    SendClaim();
    // Uploaded when the video has been earned, without waiting for the server's answer to the
    // claim.
    Upload("VideoReward", ChannelOf(path, true));
}

void BonusWindow::SendClaim() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetFreecoin(claimType_, claimAmount_, code_, NetCallback::Bind(this, &BonusWindow::OnClaim));
}

void BonusWindow::OnClaim(const NetResponse& response) {
    CloseWaiting();
    const std::optional<BonusCondom> reply =
        response.NetWorkError ? std::nullopt : BonusCondom::Read(response.Data, JsonMapper::Mode::Plain);
    engine::Handle<BonusWindow> self(this);
    if (!reply) {
        // No readable answer came, so the same claim can be sent again: its type and code are
        // still in the members, and no second video is needed. Declining releases the free button.
        Tips::OfferRetry(
            response.Error,
            [self] {
                BonusWindow* panel = self.Get();
                if (!panel) return;
                if (panel->claimType_ == 0) ShowWaiting();
                if (panel->claimType_ == 1)
                    panel->claimAmount_ = DataCache::Instance().GetMyConfig().reward_span;
                panel->SendClaim();
            },
            Tips::RetryOn::Right,
            [self] {
                if (self) self.Get()->ReleaseFree();
            });
        return;
    }
    // Any readable answer to a free claim, even a refusal, leaves the button off; a later Init
    // sets it again from `receive`.
    if (claimType_ == 0)
        if (engine::Button* free = freeBtn_.Get()) free->SetInteractable(false);
    // All three must hold before anything is granted: the code, the success flag and a record to
    // take the balances from. A refusal is shown as a notice, with no retry.
    if (reply->code != "200" || reply->success != "true" || !reply->data) {
        GiftTips::Notice(response.Error, claimType_ == 2 ? "Continue" : Tips::Term("Continue"));
        return;
    }
    OnClaimGranted(*reply->data);
}

void BonusWindow::OnClaimGranted(const BonusData& granted) {
    DataCache& cache = DataCache::Instance();
    if (claimType_ == 0) {
        // The cached record is updated as well as inboxData, because InitVideo copies the cache
        // back and would otherwise bring in the old reset time.
        if (cache.bonusData) {
            cache.bonusData->reset_time = granted.reset_time;
            cache.bonusData->receive = granted.receive;
        }
        // Later goes with the currency that the AddCurrencyWindow opened next is about to show,
        // and Skip with the other one. The cash branch below swaps the two.
        granted.balances.Apply("Bonus", ServerBalances::Show::Later, ServerBalances::Show::Skip);
        AddCurrencyWindow::Open(CurrencyAnimType::Coin, oldCoin);
        if (inboxData) {
            inboxData->receive = false;
            inboxData->reset_time = granted.reset_time;
        }
        TimeManager::ServerSetBonusTime();
        // With `receive` now off, this keeps the free button disabled, and Update starts writing
        // the countdown to the new reset_time.
        Init();
        // Cleared before Msg_InitDot goes out, so listeners that read the flag see the claim as
        // done.
        cache.bonus = false;
        Bus().RunListener(MessageDefine::Msg_InitDot);
        return;
    }
    if (claimType_ == 1) {
        granted.balances.Apply("Bonus", ServerBalances::Show::Later, ServerBalances::Show::Skip);
        AddCurrencyWindow::Open(CurrencyAnimType::Coin, getCoin);
    } else {
        const int cash = inboxData ? inboxData->video_cash : 0;
        granted.balances.Apply("Bonus", ServerBalances::Show::Skip, ServerBalances::Show::Later);
        AnalyticsSink::Instance().Resource({ResourceFlow::Source, "cash", static_cast<float>(cash), "cashItem", "video"});
        AddCurrencyWindow::Open(CurrencyAnimType::Cash, cash);
    }
    Bus().RunListener(MessageDefine::Msg_InitDot);
    Init();
}

// ---- Video box and social.

void BonusWindow::OnClickVideoBox() {
    engine::Log::Info("点击视频宝箱按钮");
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::VideoTask);
}

void BonusWindow::OnClickFB() {
    // A social login is started only for a player who is already logged in to the game server;
    // otherwise the tap does nothing.
    if (HttpNetWork::isLogin) FacebookConnect::LogIn();
}

void BonusWindow::OnClickFBShare() {
    Statistics::GA_DesignEvent("share");
    SDKManager::Share(UserData::GetInstance().normal_deeplink, kShareTitle, kShareDesc,
                      [](const ShareResult& result) {
                          // Completion is recorded only when the share returned no error and was
                          // not cancelled. The callback captures nothing, so it can run after the
                          // panel is gone.
                          if (!result.error.empty() || result.cancelled) return;
                          Statistics::GA_DesignEvent("share_complete");
                          Statistics::Adjust_RoleEvent(kShareRole);
                      });
}

void BonusWindow::OnClickNormalShare() {
    Statistics::GA_DesignEvent("share");
    // This share passes no result callback, so only the attempt is recorded, not its completion.
    SDKManager::ShareNormal(UserData::GetInstance().normal_deeplink, "", "");
}

void BonusWindow::OnClickWechat() {
    if (!HttpNetWork::isLogin) return;
    if (WechatManager* wechat = WechatManager::GetInstance()) wechat->Login();
}

void BonusWindow::OnClickWechatShare() {
    Statistics::GA_DesignEvent("share");
    WechatManager::Share(UserData::GetInstance().normal_deeplink, kShareTitle, kShareDesc);
}

void BonusWindow::OnClickAppleLogin() { CppBridge::AppleLogin(); }

void BonusWindow::OnWechatLogIn(const funmsg::Payload&) {
    const WechatManager* wechat = WechatManager::GetInstance();
    // The login state is checked again rather than taken from the message. loginType is set before
    // Msg_ReLogin is sent, so the new login finds the right type; when the check fails it falls
    // back to LoginCustom and no new login is asked for.
    if (wechat && wechat->IsLoggedIn()) {
        DataCache::Instance().loginType = LoginType::LoginWechat;
        Bus().RunListener(MessageDefine::Msg_ReLogin);
    } else {
        DataCache::Instance().loginType = LoginType::LoginCustom;
    }
}

void BonusWindow::OnAppleLogInSuccess(const funmsg::Payload&) {
    engine::Log::Info("apple 登录成功 bonus");
    // As with the other login, the type must be in place before Msg_ReLogin is sent.
    DataCache::Instance().loginType = LoginType::LoginApple;
    Bus().RunListener(MessageDefine::Msg_ReLogin);
}

void BonusWindow::OnAppleLogInFail(const funmsg::Payload&) { engine::Log::Info("apple 登录失败 bonus"); }

}  // namespace game
